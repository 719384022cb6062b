#include "kxgui/KxHeaderView.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionButton>
#include <QStyleOptionHeader>

namespace KxGUI {

KxHeaderView::KxHeaderView(Qt::Orientation orientation, QWidget* parent)
    : QHeaderView(orientation, parent)
{
    setSectionsClickable(true);
    setHighlightSections(false);
}

KxHeaderView::~KxHeaderView()
{
    for (const auto& c : m_connections)
        disconnect(c);
}

void KxHeaderView::SetAutoChangeCheckbox(bool autoChange)
{
    m_auto = autoChange;
    if (m_auto)
        SyncFromRows();
}

void KxHeaderView::setModel(QAbstractItemModel* m)
{
    for (const auto& c : m_connections)
        disconnect(c);
    m_connections.clear();
    QHeaderView::setModel(m);
    if (!m)
        return;
    auto rowsChanged = [this] { onRowsChanged(); };
    m_connections << connect(m, &QAbstractItemModel::dataChanged, this,
                             [this](const QModelIndex& tl, const QModelIndex& br, const QVector<int>& roles) {
                                 if (tl.column() > 0 || br.column() < 0)
                                     return;
                                 if (!roles.isEmpty() && !roles.contains(Qt::CheckStateRole))
                                     return;
                                 onRowsChanged();
                             });
    m_connections << connect(m, &QAbstractItemModel::rowsInserted, this, rowsChanged);
    m_connections << connect(m, &QAbstractItemModel::rowsRemoved, this, rowsChanged);
    m_connections << connect(m, &QAbstractItemModel::modelReset, this, rowsChanged);
    m_connections << connect(m, &QAbstractItemModel::layoutChanged, this, rowsChanged);
}

bool KxHeaderView::HasCheckBox() const
{
    return model() && model()->headerData(0, orientation(), Qt::CheckStateRole).isValid();
}

Qt::CheckState KxHeaderView::HeaderCheckState() const
{
    if (!model())
        return Qt::Unchecked;
    const QVariant v = model()->headerData(0, orientation(), Qt::CheckStateRole);
    return v.isValid() ? static_cast<Qt::CheckState>(v.toInt()) : Qt::Unchecked;
}

QRect KxHeaderView::checkBoxRectIn(const QRect& sectionRect) const
{
    QStyleOptionButton opt;
    opt.initFrom(this);
    const QRect ind = style()->subElementRect(QStyle::SE_CheckBoxIndicator, &opt, this);
    const QSize sz = ind.size().isValid() && !ind.isEmpty() ? ind.size() : QSize(13, 13);
    return QRect(sectionRect.left() + 4, sectionRect.top() + (sectionRect.height() - sz.height()) / 2,
                 sz.width(), sz.height());
}

QRect KxHeaderView::CheckBoxRect() const
{
    if (!HasCheckBox() || isSectionHidden(0) || count() == 0)
        return QRect();
    const int pos = sectionViewportPosition(0);
    const int size = sectionSize(0);
    QRect section = orientation() == Qt::Horizontal ? QRect(pos, 0, size, viewport()->height())
                                                    : QRect(0, pos, viewport()->width(), size);
    return checkBoxRectIn(section);
}

void KxHeaderView::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const
{
    if (logicalIndex != 0 || !HasCheckBox()) {
        QHeaderView::paintSection(painter, rect, logicalIndex);
        return;
    }
    // Section 0: the frame, then the label moved right of the check box.
    QStyleOptionHeader opt;
    initStyleOption(&opt);
    opt.rect = rect;
    opt.section = logicalIndex;
    opt.text = model()->headerData(logicalIndex, orientation(), Qt::DisplayRole).toString();
    const QVariant align = model()->headerData(logicalIndex, orientation(), Qt::TextAlignmentRole);
    opt.textAlignment = align.isValid() ? Qt::Alignment(align.toInt()) : defaultAlignment();
    painter->save();
    style()->drawControl(QStyle::CE_HeaderSection, &opt, painter, this);
    const QRect box = checkBoxRectIn(rect);
    QStyleOptionHeader label = opt;
    label.rect = rect.adjusted(box.right() - rect.left() + 4, 0, 0, 0);
    style()->drawControl(QStyle::CE_HeaderLabel, &label, painter, this);

    QStyleOptionButton cb;
    cb.initFrom(this);
    cb.rect = box;
    switch (HeaderCheckState()) {
    case Qt::Checked: cb.state |= QStyle::State_On; break;
    case Qt::PartiallyChecked: cb.state |= QStyle::State_NoChange; break;
    default: cb.state |= QStyle::State_Off; break;
    }
    cb.state |= QStyle::State_Enabled;
    style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &cb, painter, this);
    painter->restore();
}

void KxHeaderView::mousePressEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton && CheckBoxRect().contains(e->pos())) {
        m_pressedOnBox = true;
        e->accept();
        return;
    }
    m_pressedOnBox = false;
    QHeaderView::mousePressEvent(e);
}

void KxHeaderView::mouseMoveEvent(QMouseEvent* e)
{
    if (m_pressedOnBox) {
        e->accept();
        return;
    }
    QHeaderView::mouseMoveEvent(e);
}

void KxHeaderView::mouseDoubleClickEvent(QMouseEvent* e)
{
    // A fast second click on the box is a second toggle, not a double click.
    if (e->button() == Qt::LeftButton && CheckBoxRect().contains(e->pos())) {
        m_pressedOnBox = true;
        e->accept();
        return;
    }
    QHeaderView::mouseDoubleClickEvent(e);
}

void KxHeaderView::mouseReleaseEvent(QMouseEvent* e)
{
    if (!m_pressedOnBox) {
        QHeaderView::mouseReleaseEvent(e);
        return;
    }
    m_pressedOnBox = false;
    e->accept();
    if (e->button() != Qt::LeftButton || !CheckBoxRect().contains(e->pos()))
        return;
    const Qt::CheckState next = HeaderCheckState() == Qt::Checked ? Qt::Unchecked : Qt::Checked;
    if (m_auto) {
        applyToAllRows(next);
        if (model())
            model()->setHeaderData(0, orientation(), next, Qt::CheckStateRole);
    }
    viewport()->update();
    emit SignalHeadClicked(next);
}

void KxHeaderView::applyToAllRows(Qt::CheckState state)
{
    QAbstractItemModel* m = model();
    if (!m)
        return;
    m_applying = true;
    const int rows = m->rowCount();
    for (int r = 0; r < rows; ++r) {
        const QModelIndex idx = m->index(r, 0);
        if (!(m->flags(idx) & Qt::ItemIsUserCheckable) && !m->data(idx, Qt::CheckStateRole).isValid())
            continue;
        if (m->data(idx, Qt::CheckStateRole).toInt() != state)
            m->setData(idx, state, Qt::CheckStateRole);
    }
    m_applying = false;
}

void KxHeaderView::onRowsChanged()
{
    if (m_applying || !m_auto)
        return;
    SyncFromRows();
}

void KxHeaderView::SyncFromRows()
{
    QAbstractItemModel* m = model();
    if (!m || !HasCheckBox())
        return;
    // Stops as soon as both a ticked and an unticked row were seen.
    bool anyOn = false, anyOff = false;
    const int rows = m->rowCount();
    for (int r = 0; r < rows && !(anyOn && anyOff); ++r) {
        const QVariant v = m->data(m->index(r, 0), Qt::CheckStateRole);
        if (!v.isValid())
            continue;
        const int s = v.toInt();
        if (s == Qt::Checked)
            anyOn = true;
        else if (s == Qt::PartiallyChecked)
            anyOn = anyOff = true;
        else
            anyOff = true;
    }
    const Qt::CheckState state = anyOn ? (anyOff ? Qt::PartiallyChecked : Qt::Checked) : Qt::Unchecked;
    if (HeaderCheckState() != state) {
        m_applying = true;
        m->setHeaderData(0, orientation(), state, Qt::CheckStateRole);
        m_applying = false;
        viewport()->update();
    }
}

} // namespace KxGUI
