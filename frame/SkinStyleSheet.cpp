/*
 * Reads a skin file into a local string and applies it only on success.
 */
#include "SkinStyleSheet.h"

#include "uicommon/CommonFun.h"

#include <QWidget>

namespace VIntercomConfigUI {

bool LoadOwnStyleSheet(QWidget* widget, const QString& skinFolder)
{
    if (!widget)
        return false;
    // The object name must be set before the call.
    const QString path = UICommonMdl::CommonFun::GetSkinPath(skinFolder, widget->objectName() + QStringLiteral(".qss"));
    QString sheet;
    if (!UICommonMdl::CommonFun::loadStyleSheet(path, sheet))
        return false;
    widget->setStyleSheet(sheet);
    return true;
}

} // namespace VIntercomConfigUI
