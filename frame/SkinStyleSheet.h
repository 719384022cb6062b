#pragma once
#include <QString>

class QWidget;

namespace VIntercomConfigUI {

// Gives the widget the style sheet file named after its object name with
// ".qss" appended, from the module's skin folder `skinFolder`. A file that
// cannot be read leaves the widget's style sheet alone; answers whether it
// was read.
bool LoadOwnStyleSheet(QWidget* widget, const QString& skinFolder = QStringLiteral("VIntercomConfigUI"));

} // namespace VIntercomConfigUI
