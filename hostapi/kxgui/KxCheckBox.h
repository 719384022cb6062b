#pragma once
#include <QCheckBox>

namespace KxGUI {

// Host look of QCheckBox; behaves exactly as QCheckBox.
class KxCheckBox : public QCheckBox
{
    Q_OBJECT
public:
    explicit KxCheckBox(QWidget* parent = nullptr) : QCheckBox(parent) {}
    explicit KxCheckBox(const QString& text, QWidget* parent = nullptr) : QCheckBox(text, parent) {}
    // QCheckBox::setChecked from code emits toggled()/stateChanged() but never clicked().
};

} // namespace KxGUI
