#pragma once
#include <QWidget>

class QHBoxLayout;

// Cell container for table rows: widgets added with AddItem sit side by side,
// centred in the cell.
class CTableOperWidget : public QWidget
{
public:
    explicit CTableOperWidget(QWidget* parent = nullptr);
    void AddItem(QWidget* item);
    int ItemCount() const;

private:
    QHBoxLayout* m_layout = nullptr;
};
