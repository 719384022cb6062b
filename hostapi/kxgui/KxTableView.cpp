#include "kxgui/KxTableView.h"
#include "kxgui/KxHeaderView.h"

#include <QApplication>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QToolTip>

namespace KxGUI {

namespace {

ItemPixmapValue pixmapsOf(const QModelIndex& index, int k)
{
    const QVariant v = index.data(struTreeViewData::PixmapButtonRole + k);
    if (!v.isValid())
        return {};
    return v.value<ItemPixmapValue>();
}

QSize logicalSize(const QPixmap& pm)
{
    const qreal dpr = pm.devicePixelRatio() > 0 ? pm.devicePixelRatio() : 1.0;
    return (QSizeF(pm.size()) / dpr).toSize();
}

} // namespace

// Paints the cell as Qt does, then its pixmap buttons on top.
class KxTableItemDelegate : public QStyledItemDelegate
{
public:
    explicit KxTableItemDelegate(KxTableView* view) : QStyledItemDelegate(view), m_view(view) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QVector<int> ks;
        const QVector<QRect> rects = m_view->buttonRects(index, option.rect, &ks);
        if (rects.isEmpty()) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        // Background and selection only; the buttons replace the content.
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        opt.text.clear();
        opt.icon = QIcon();
        opt.features &= ~QStyleOptionViewItem::HasCheckIndicator;
        const QWidget* w = option.widget;
        QStyle* style = w ? w->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, w);

        const bool enabled = (option.state & QStyle::State_Enabled) && (index.flags() & Qt::ItemIsEnabled);
        for (int i = 0; i < rects.size(); ++i) {
            const int k = ks.at(i);
            const ItemPixmapValue pms = pixmapsOf(index, k);
            int state = PixmapNormal;
            if (!enabled)
                state = PixmapDisabled;
            else if (m_view->m_pressButton == k && m_view->m_pressIndex == index && m_view->m_hoverButton == k
                     && m_view->m_hoverIndex == index)
                state = PixmapPressed;
            else if (m_view->m_hoverButton == k && m_view->m_hoverIndex == index)
                state = PixmapHover;
            QPixmap pm = pms.value(state);
            if (pm.isNull())
                pm = pms.value(PixmapNormal);
            if (pm.isNull() && !pms.isEmpty())
                pm = pms.first();
            if (!pm.isNull())
                painter->drawPixmap(rects.at(i), pm);
        }
    }

private:
    KxTableView* m_view;
};

KxTableView::KxTableView(QWidget* parent)
    : QTableView(parent)
{
    setHorizontalHeader(new KxHeaderView(Qt::Horizontal, this));
    setItemDelegate(new KxTableItemDelegate(this));
    setMouseTracking(true);
    viewport()->setMouseTracking(true);
}

KxTableView::~KxTableView() = default;

KxHeaderView* KxTableView::KxHeader() const
{
    return qobject_cast<KxHeaderView*>(horizontalHeader());
}

QVector<QRect> KxTableView::buttonRects(const QModelIndex& index, const QRect& cellRect, QVector<int>* ks) const
{
    QVector<QRect> rects;
    if (!index.isValid() || cellRect.isEmpty())
        return rects;
    QVector<QSize> sizes;
    QVector<int> present;
    int total = 0;
    for (int k = 0; k < struTreeViewData::MaxPixmapButtons; ++k) {
        const ItemPixmapValue pms = pixmapsOf(index, k);
        if (pms.isEmpty())
            continue;
        QPixmap pm = pms.value(PixmapNormal);
        if (pm.isNull())
            pm = pms.first();
        QSize sz = pm.isNull() ? QSize(16, 16) : logicalSize(pm);
        sizes << sz;
        present << k;
        total += sz.width();
    }
    if (present.isEmpty())
        return rects;
    total += ButtonSpacing * (present.size() - 1);

    const QVariant alignV = index.data(struTreeViewData::PixmapAlignRole);
    const Qt::Alignment align = alignV.isValid() ? Qt::Alignment(alignV.toInt()) : Qt::AlignCenter;
    int x = cellRect.left() + 2;
    if (align & Qt::AlignHCenter)
        x = cellRect.left() + (cellRect.width() - total) / 2;
    else if (align & Qt::AlignRight)
        x = cellRect.right() - 2 - total + 1;
    for (int i = 0; i < present.size(); ++i) {
        const QSize sz = sizes.at(i);
        int y = cellRect.top() + (cellRect.height() - sz.height()) / 2;
        if (align & Qt::AlignTop)
            y = cellRect.top() + 2;
        else if (align & Qt::AlignBottom)
            y = cellRect.bottom() - 2 - sz.height() + 1;
        rects << QRect(QPoint(x, y), sz);
        x += sz.width() + ButtonSpacing;
    }
    if (ks)
        *ks = present;
    return rects;
}

QRect KxTableView::PixmapButtonRect(const QModelIndex& index, int k) const
{
    if (!index.isValid() || index.model() != model())
        return QRect();
    QVector<int> ks;
    const QVector<QRect> rects = buttonRects(index, visualRect(index), &ks);
    const int i = ks.indexOf(k);
    return i < 0 ? QRect() : rects.at(i);
}

int KxTableView::PixmapButtonAt(const QPoint& pos, QModelIndex* outIndex) const
{
    const QModelIndex index = indexAt(pos);
    if (outIndex)
        *outIndex = index;
    if (!index.isValid())
        return -1;
    QVector<int> ks;
    const QVector<QRect> rects = buttonRects(index, visualRect(index), &ks);
    for (int i = 0; i < rects.size(); ++i)
        if (rects.at(i).contains(pos))
            return ks.at(i);
    return -1;
}

void KxTableView::setHover(const QModelIndex& index, int k)
{
    if (m_hoverIndex == index && m_hoverButton == k)
        return;
    const QModelIndex old = m_hoverIndex;
    m_hoverIndex = index;
    m_hoverButton = k;
    if (old.isValid())
        update(old);
    if (index.isValid())
        update(index);
}

void KxTableView::mousePressEvent(QMouseEvent* e)
{
    QModelIndex index;
    const int k = e->button() == Qt::LeftButton ? PixmapButtonAt(e->pos(), &index) : -1;
    m_pressIndex = k >= 0 ? QPersistentModelIndex(index) : QPersistentModelIndex();
    m_pressButton = k;
    setHover(index, k);
    QTableView::mousePressEvent(e);
}

void KxTableView::mouseMoveEvent(QMouseEvent* e)
{
    QModelIndex index;
    const int k = PixmapButtonAt(e->pos(), &index);
    setHover(k >= 0 ? index : QModelIndex(), k);
    QTableView::mouseMoveEvent(e);
}

void KxTableView::leaveEvent(QEvent* e)
{
    setHover(QModelIndex(), -1);
    QTableView::leaveEvent(e);
}

void KxTableView::mouseReleaseEvent(QMouseEvent* e)
{
    QModelIndex releaseIndex;
    const int k = e->button() == Qt::LeftButton ? PixmapButtonAt(e->pos(), &releaseIndex) : -1;
    const QPersistentModelIndex pressed = m_pressIndex;
    const bool buttonClick = k >= 0 && k == m_pressButton && pressed.isValid() && pressed == releaseIndex;
    m_pressIndex = QPersistentModelIndex();
    m_pressButton = -1;
    if (pressed.isValid())
        update(pressed);

    const QPersistentModelIndex clicked = indexAt(e->pos());
    const Qt::MouseButton button = e->button();
    QTableView::mouseReleaseEvent(e);   // toggles a hit check box, emits clicked()
    if (clicked.isValid())
        emit SignalClicked(clicked, int(button));
    if (buttonClick && pressed.isValid())
        emit SignalPixmapClicked(pressed, struTreeViewData::KxItemDataRole(struTreeViewData::PixmapButtonRole + k));
}

bool KxTableView::viewportEvent(QEvent* e)
{
    if (e->type() == QEvent::ToolTip) {
        auto* he = static_cast<QHelpEvent*>(e);
        QModelIndex index;
        const int k = PixmapButtonAt(he->pos(), &index);
        if (k >= 0) {
            const QString tip = index.data(struTreeViewData::PixmapTipRole + k).toString();
            if (!tip.isEmpty()) {
                QToolTip::showText(he->globalPos(), tip, viewport(), PixmapButtonRect(index, k));
                return true;
            }
        }
    }
    return QTableView::viewportEvent(e);
}

} // namespace KxGUI
