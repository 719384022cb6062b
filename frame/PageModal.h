#pragma once
#include <QList>

#include <functional>

class QAbstractButton;
class QWidget;

namespace VIntercomConfigUI {

// Runs a page's modal dialog (`run` calls its exec) with some of the page's
// buttons disabled. The host may delete the page while the dialog runs, and
// the page's destructor sets `closing` first thing: the buttons are enabled
// again only while the page is there and not closing, and the answer tells
// the caller whether it may still touch the page.
bool RunWithButtonsDisabled(QWidget* page, const bool& closing, const QList<QAbstractButton*>& buttons,
                            const std::function<void()>& run);

} // namespace VIntercomConfigUI
