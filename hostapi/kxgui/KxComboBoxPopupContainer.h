#pragma once
#include <QWidget>

namespace KxGUI {

// Popup window of a KxCustomComboBox. Constructed with the combo box as
// parent, it is a Qt::Popup window, so a press outside it closes (hides) it.
// It is never deleted by the combo box.
class KxComboBoxPopupContainer : public QWidget
{
    Q_OBJECT
public:
    explicit KxComboBoxPopupContainer(QWidget* parent = nullptr);
    ~KxComboBoxPopupContainer() override;

signals:
    void SignalPopupHidden();

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
};

} // namespace KxGUI
