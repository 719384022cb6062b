#include "PageModal.h"

#include <QAbstractButton>
#include <QPointer>
#include <QWidget>

namespace VIntercomConfigUI {

bool RunWithButtonsDisabled(QWidget* page, const bool& closing, const QList<QAbstractButton*>& buttons,
                            const std::function<void()>& run)
{
    QList<QPointer<QAbstractButton>> disabled;
    for (QAbstractButton* button : buttons) {
        if (!button)
            continue;
        button->setEnabled(false);
        disabled.append(button);
    }
    QPointer<QWidget> alive(page);
    run();
    if (!alive || closing)
        return false;
    for (const QPointer<QAbstractButton>& button : qAsConst(disabled))
        if (button)
            button->setEnabled(true);
    return true;
}

} // namespace VIntercomConfigUI
