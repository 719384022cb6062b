#pragma once
#include <QPushButton>

namespace KxGUI {

// Host look of QPushButton; behaves exactly as QPushButton.
class KxSubPushButton : public QPushButton
{
    Q_OBJECT
public:
    explicit KxSubPushButton(QWidget* parent = nullptr) : QPushButton(parent) {}
    explicit KxSubPushButton(const QString& text, QWidget* parent = nullptr) : QPushButton(text, parent) {}
};

} // namespace KxGUI
