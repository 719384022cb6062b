#pragma once
#include <QLineEdit>

namespace VIntercomConfigUI {

// A line edit that reports left-button presses.
class CBuildingLineEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit CBuildingLineEdit(QWidget* parent = nullptr) : QLineEdit(parent) {}

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
};

} // namespace VIntercomConfigUI
