#pragma once
#include "kxgui/KxDialog.h"

#include <memory>

namespace Ui {
class VariableOptionsSelectionBox;
}

namespace SystemCommon {

// The host's result box: a title (KxDialog::SetTitle), a short text, the
// full text below it to scroll through, and one or two buttons. exec()
// answers 1 for the first button, 2 for the second, 0 when the box is closed.
// In script mode (SelectionBoxScript) it shows nothing: the call is recorded
// and answered from the script.
class VariableOptionsSelectionBox : public KxGUI::KxDialog
{
    Q_OBJECT
public:
    enum Answer
    {
        Closed = 0,
        FirstButton = 1,
        SecondButton = 2,
    };

    explicit VariableOptionsSelectionBox(QWidget* parent = nullptr);
    ~VariableOptionsSelectionBox() override;

    // The text above: its first lines, the rest marked with an ellipsis.
    void SetTipText(const QString& text);
    // The whole text, in a read-only area that scrolls (hidden when empty).
    void SetFullTip(const QString& text);
    // An empty second text leaves one button.
    void SetButtonText(const QString& first, const QString& second);

    QString TipText() const { return m_tipText; }
    QString FullTip() const { return m_fullTip; }

public slots:
    int exec() override;

private:
    std::unique_ptr<Ui::VariableOptionsSelectionBox> m_ui;
    QString m_tipText;
    QString m_fullTip;
    QString m_first;
    QString m_second;
};

} // namespace SystemCommon
