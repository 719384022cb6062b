#pragma once
#include <QPushButton>

namespace KxGUI {

// Host look of QPushButton; behaves exactly as QPushButton.
class KxPushButton : public QPushButton
{
    Q_OBJECT
public:
    explicit KxPushButton(QWidget* parent = nullptr) : QPushButton(parent) {}
    explicit KxPushButton(const QString& text, QWidget* parent = nullptr) : QPushButton(text, parent) {}
};

} // namespace KxGUI
