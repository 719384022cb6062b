#include "StoreReadNotice.h"

#include "kxgui/KxMessageNotify.h"
#include "zel/DPrintLog.h"

namespace VIntercomConfigUI {

QString StoreReadNotice::Text()
{
    return tr("The list could not be read completely from the store.");
}

void StoreReadNotice::Tell(const char* sourceFile, const char* function, const char* operation)
{
    zel::DPrintLog::instance()->Log(sourceFile, __LINE__, function, "", zel::DLOG_LEVEL_NORMAL,
                                    "The list could not be read completely from the store: %s", operation);
    KxGUI::KxMessageNotify::GetInstance()->AddTextNotification(Text());
}

} // namespace VIntercomConfigUI
