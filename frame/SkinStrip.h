#pragma once
#include <QList>
#include <QPair>
#include <QString>

class QAbstractButton;

namespace VIntercomConfigUI {

// Each button shows the first `side` x `side` frame of its strip image
// (a file of the module's skin folder) as its icon; a missing image leaves
// the button without one.
void SetStripIcons(const QList<QPair<QAbstractButton*, QString>>& buttons, int side);

} // namespace VIntercomConfigUI
