#pragma once
#include <QRadioButton>

namespace KxGUI {

// Host look of QRadioButton; behaves exactly as QRadioButton.
class KxRadioButton : public QRadioButton
{
    Q_OBJECT
public:
    explicit KxRadioButton(QWidget* parent = nullptr) : QRadioButton(parent) {}
    explicit KxRadioButton(const QString& text, QWidget* parent = nullptr) : QRadioButton(text, parent) {}
};

} // namespace KxGUI
