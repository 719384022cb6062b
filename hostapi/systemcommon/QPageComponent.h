#pragma once
#include <QWidget>

class QComboBox;
class QLabel;
class QPushButton;
class QLineEdit;

// Page bar under a paged table: rows-per-page selector, previous / page
// number / next buttons, a "go to" field and a summary label.
//
// SetCount and SetCurPage only update the bar; SignalOnPage (1-based) and
// SignalOnPerPage are emitted for the operator's actions only, so a model
// that answers them by calling SetCurPage back does not loop.
class QPageComponent : public QWidget
{
    Q_OBJECT
public:
    static constexpr int DefaultPerPage = 20;   // same as KxGUI::KxSPageProxyModel

    explicit QPageComponent(QWidget* parent = nullptr);

    void SetCount(int rows);
    void SetCurPage(int page);   // 1-based; clamped to the pages there are

    int Count() const { return m_count; }
    int CurPage() const { return m_curPage; }
    int PerPage() const { return m_perPage; }
    int PageCount() const;
    QString SummaryText() const;

    // The operator's actions, also callable from code (they emit).
    void GotoPage(int page);
    void ChangePerPage(int perPage);

signals:
    void SignalOnPerPage(int perPage);
    void SignalOnPage(int page);

private:
    void refresh();

    int m_count = 0;
    int m_curPage = 1;
    int m_perPage = DefaultPerPage;
    bool m_updating = false;
    QComboBox* m_perPageBox = nullptr;
    QPushButton* m_prev = nullptr;
    QPushButton* m_next = nullptr;
    QList<QPushButton*> m_pageButtons;
    QLineEdit* m_goto = nullptr;
    QPushButton* m_gotoBtn = nullptr;
    QLabel* m_summary = nullptr;
};
