#pragma once
#include <QString>

// The host's settings singleton. Fields are plain members: the host writes
// them from its system configuration, the module only reads them.
class QSystem
{
public:
    static QSystem* GetInstance();

    unsigned char buildingEnable = 1;   // building level enabled
    unsigned char unitEnable = 1;       // unit level enabled
    QString sipServerStatus;            // status text of the host's SIP server
    int deviceAutoLogin = 1;            // 0 = off
    QString importTemplatePath = DefaultImportTemplatePath();   // the host's number-plan import template
    int recoveryMode = 0;               // window-recovery mode; 4 = recover sub-windows

    // Back to the values of a fresh host (tests).
    void Reset();

    // "Template/VIConfig List Template.xlsx" beside the host library, where
    // the build writes it.
    static QString DefaultImportTemplatePath();

private:
    QSystem() = default;
};
