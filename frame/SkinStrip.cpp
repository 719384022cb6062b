/*
 * Cuts the leftmost square out of each strip image and sets it as the button's icon.
 */
#include "SkinStrip.h"

#include "uicommon/CommonFun.h"

#include <QAbstractButton>
#include <QIcon>
#include <QPixmap>

namespace VIntercomConfigUI {

void SetStripIcons(const QList<QPair<QAbstractButton*, QString>>& buttons, int side)
{
    const QString skin = UICommonMdl::CommonFun::GetSkinPath("VIntercomConfigUI", "");
    for (const auto& button : buttons) {
        const QPixmap strip(skin + button.second);
        // A null button or unreadable image skips just its own pair.
        if (!strip.isNull() && button.first)
            button.first->setIcon(QIcon(strip.copy(0, 0, side, side)));
    }
}

} // namespace VIntercomConfigUI
