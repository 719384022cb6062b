#pragma once
#include <QLineEdit>

class QAction;

namespace KxGUI {

// Search field: Enter or the magnifier button emits SignalSearchBtnClicked
// with a copy of the text, which the receiver may change freely.
class KxSearchEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit KxSearchEdit(QWidget* parent = nullptr);

    void ClearTextContent();
    QAction* SearchAction() const { return m_search; }

signals:
    void SignalSearchBtnClicked(QString& keyword);

public slots:
    void TriggerSearch();

private:
    QAction* m_search = nullptr;
};

} // namespace KxGUI
