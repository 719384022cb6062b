#pragma once
#include <QString>
#include <QWidget>

class QLabel;
namespace KxGUI {
class KxCheckBox;
}

namespace VIntercomConfigUI {

// One row of the device combo box's popup: a check box and the row's text.
// A press anywhere on the row outside the check box toggles it too.
class CTypeLabel : public QWidget
{
    Q_OBJECT
public:
    // The number a label has that reports only clicked(bool).
    static constexpr int kUnnumbered = -1;

    CTypeLabel(const QString& text, QWidget* parent, int number);

    QString GetText() const;
    int Number() const { return m_number; }
    bool IsChecked() const;
    // Sets the box without any signal.
    void SetChecked(bool checked);
    KxGUI::KxCheckBox* CheckBox() const { return m_checkBox; }

signals:
    void clicked(bool bChecked);
    void clicked(int nItemNum, bool bChecked);

public slots:
    void OnCheckboxClicked(bool bChecked);

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    KxGUI::KxCheckBox* m_checkBox = nullptr;
    QLabel* m_label = nullptr;
    int m_number = 0;   // 0: the "All" row
};

} // namespace VIntercomConfigUI
