#pragma once
#include "kxgui/KxRoles.h"

#include <QPersistentModelIndex>
#include <QTableView>

namespace KxGUI {

class KxHeaderView;

// Table view of the host. Besides QTableView it
//  - draws up to five pixmap buttons per cell from PixmapButtonRole + k
//    (an ItemPixmapValue: 0 normal, 1 hover, 2 pressed, 3 disabled), with the
//    tooltip PixmapTipRole + k and the alignment PixmapAlignRole;
//  - emits SignalPixmapClicked(index of its model, PixmapButtonRole + k) when
//    a button is pressed and released with the left mouse button;
//  - emits SignalClicked(index, button) after every mouse click on a cell.
//    The click is first handled by Qt, so a column-0 check box the click hit
//    has already toggled when SignalClicked arrives; SignalPixmapClicked
//    comes after SignalClicked.
// Its horizontal header is a KxHeaderView.
class KxTableView : public QTableView
{
    Q_OBJECT
public:
    explicit KxTableView(QWidget* parent = nullptr);
    ~KxTableView() override;

    KxHeaderView* KxHeader() const;

    // Rectangle (viewport coordinates) of pixmap button k of the cell, or a
    // null rectangle when the cell has no such button or is not laid out.
    QRect PixmapButtonRect(const QModelIndex& index, int k) const;
    // Button under a viewport position: its number, or -1.
    int PixmapButtonAt(const QPoint& viewportPos, QModelIndex* index = nullptr) const;

    // Spacing between two buttons of a cell.
    static constexpr int ButtonSpacing = 6;

signals:
    void SignalPixmapClicked(const QModelIndex& index, KxGUI::struTreeViewData::KxItemDataRole role);
    void SignalClicked(const QModelIndex& index, int button);

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void leaveEvent(QEvent* e) override;
    bool viewportEvent(QEvent* e) override;

private:
    friend class KxTableItemDelegate;
    QVector<QRect> buttonRects(const QModelIndex& index, const QRect& cellRect, QVector<int>* ks = nullptr) const;
    void setHover(const QModelIndex& index, int k);

    QPersistentModelIndex m_hoverIndex;
    int m_hoverButton = -1;
    QPersistentModelIndex m_pressIndex;
    int m_pressButton = -1;
};

} // namespace KxGUI
