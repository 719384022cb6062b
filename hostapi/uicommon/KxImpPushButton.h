#pragma once
#include <QPushButton>

namespace UICommonMdl {

// The common module's emphasised push button; behaves as QPushButton.
class KxImpPushButton : public QPushButton
{
    Q_OBJECT
public:
    explicit KxImpPushButton(QWidget* parent = nullptr) : QPushButton(parent) {}
    explicit KxImpPushButton(const QString& text, QWidget* parent = nullptr) : QPushButton(text, parent) {}
};

} // namespace UICommonMdl
