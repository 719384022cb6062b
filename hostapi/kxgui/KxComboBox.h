#pragma once
#include <QComboBox>

namespace KxGUI {

// Host look of QComboBox; behaves exactly as QComboBox.
class KxComboBox : public QComboBox
{
    Q_OBJECT
public:
    explicit KxComboBox(QWidget* parent = nullptr) : QComboBox(parent) {}

};

} // namespace KxGUI
