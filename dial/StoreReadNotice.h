#pragma once
#include <QCoreApplication>
#include <QString>

namespace VIntercomConfigUI {

// A store read that answered false: the list it gave may be partial. The
// operator is told (a text notification, as the other pages do) and the
// read is logged with the source file and function of its caller.
class StoreReadNotice
{
    Q_DECLARE_TR_FUNCTIONS(VIntercomConfigUI::DialManager)

public:
    static QString Text();
    // `operation` is the store's call that failed.
    static void Tell(const char* sourceFile, const char* function, const char* operation);
};

} // namespace VIntercomConfigUI
