#pragma once
#include <QByteArray>
#include <QEvent>

// Modules of the host client, as the window-recovery service numbers them.
enum eModuleIndex
{
    eModuleIndex_Unknown = 0,
    eModuleIndex_VIntercomConfig = 65,
};

// What a module hands back when the host asks how to restore one of its
// sub-windows after a restart. The host owns the object it receives.
class QRecoverSubWndBase
{
public:
    QRecoverSubWndBase(int param, eModuleIndex moduleIndex, const QByteArray& className, bool visible);
    virtual ~QRecoverSubWndBase();

    int GetParam() const { return m_param; }
    eModuleIndex GetModuleIndex() const { return m_moduleIndex; }
    QByteArray GetClassName() const { return m_className; }
    bool IsVisible() const { return m_visible; }

private:
    int m_param;
    eModuleIndex m_moduleIndex;
    QByteArray m_className;
    bool m_visible;
};

// The host's query for a window-recovery object, sent to a module page.
class RecoverSubWndEvent : public QEvent
{
public:
    static constexpr int EventType = 1001;
    static constexpr int RequestCode = 106;     // "give me your recovery object"

    RecoverSubWndEvent(int code, int param, QRecoverSubWndBase** result);

    int code;
    int param;
    QRecoverSubWndBase** result;
};
