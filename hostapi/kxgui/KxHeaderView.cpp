/*
 * Keeps a check box in header section 0 in step with the check states of the top-level rows in
 * column 0. Model signals update a per-row cache and three counters, and publishState derives the
 * header value from the counters and writes it to the model, which holds the only copy of it. A
 * click runs the other way: it writes the rows, then the header, then emits the signal. m_applying
 * is set during the header's own writes so that the signals they cause do not publish again.
 * Outside auto mode the cache is not maintained.
 */
#include "kxgui/KxHeaderView.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionButton>
#include <QStyleOptionHeader>

#include <algorithm>

namespace KxGUI {

KxHeaderView::KxHeaderView(Qt::Orientation orientation, QWidget* parent)
    : QHeaderView(orientation, parent)
{
    setSectionsClickable(true);
    setHighlightSections(false);
}

KxHeaderView::~KxHeaderView()
{
    // The members are destroyed before the QObject base would drop these connections, so a model
    // that outlives the header must not reach the handlers any more.
    for (const auto& c : m_connections)
        disconnect(c);
}

void KxHeaderView::SetAutoChangeCheckbox(bool autoChange)
{
    if (m_auto == autoChange)
        return;
    m_auto = autoChange;
    // The cache is not updated in manual mode, so switching back needs a full scan of the rows.
    if (m_auto)
        SyncFromRows();
    else
        m_rowStates.clear();
}

void KxHeaderView::setModel(QAbstractItemModel* m)
{
    for (const auto& c : m_connections)
        disconnect(c);
    // Connections to the previous model go first; its signals would otherwise change counters that
    // now describe another model.
    m_connections.clear();
    QHeaderView::setModel(m);
    m_rowStates.clear();
    m_on = m_off = m_partial = 0;
    if (!m)
        return;
    auto rebuild = [this] {
        if (m_auto)
            SyncFromRows();
    };
    m_connections << connect(m, &QAbstractItemModel::dataChanged, this, &KxHeaderView::onDataChanged);
    m_connections << connect(m, &QAbstractItemModel::rowsInserted, this, &KxHeaderView::onRowsInserted);
    m_connections << connect(m, &QAbstractItemModel::rowsAboutToBeRemoved, this,
                             &KxHeaderView::onRowsAboutToBeRemoved);
    // The removed rows have already left the counters in onRowsAboutToBeRemoved. Publishing waits
    // until the model has finished the removal, because it writes to the model.
    m_connections << connect(m, &QAbstractItemModel::rowsRemoved, this, [this] { publishState(); });
    m_connections << connect(m, &QAbstractItemModel::modelReset, this, rebuild);
    m_connections << connect(m, &QAbstractItemModel::layoutChanged, this, rebuild);
    m_connections << connect(m, &QAbstractItemModel::rowsMoved, this, rebuild);
    m_connections << connect(m, &QAbstractItemModel::headerDataChanged, this,
                             [this](Qt::Orientation o, int first, int) {
                                 // A range that covers section 0 starts at 0. In auto mode a
                                 // header state written by other code is replaced here by the one
                                 // the rows give.
                                 if (o == orientation() && first == 0)
                                     publishState();
                             });
    if (m_auto)
        rebuildCache();
}

int KxHeaderView::stateOf(const QVariant& v)
{
    // -1 stands for a row without a check state; countState leaves such rows out of all three
    // counters.
    return v.isValid() ? v.toInt() : -1;
}

void KxHeaderView::countState(int state, int delta)
{
    switch (state) {
    case Qt::Unchecked: m_off += delta; break;
    case Qt::PartiallyChecked: m_partial += delta; break;
    case Qt::Checked: m_on += delta; break;
    default: break;
    }
}

// Reads every top-level row once. Afterwards the three counters equal the tally of m_rowStates,
// and each handler that changes an entry must adjust both together.
void KxHeaderView::rebuildCache()
{
    m_rowStates.clear();
    m_on = m_off = m_partial = 0;
    QAbstractItemModel* m = model();
    if (!m)
        return;
    const int rows = m->rowCount();
    m_rowStates.resize(rows);
    for (int r = 0; r < rows; ++r) {
        const int s = stateOf(m->data(m->index(r, 0), Qt::CheckStateRole));
        m_rowStates[r] = qint8(s);
        countState(s, 1);
    }
}

void KxHeaderView::onDataChanged(const QModelIndex& tl, const QModelIndex& br, const QVector<int>& roles)
{
    // Only top-level rows are cached, and a range that starts right of column 0 cannot contain the
    // check state.
    if (!m_auto || tl.parent().isValid() || tl.column() > 0)
        return;
    // An empty role list means that any role may have changed.
    if (!roles.isEmpty() && !roles.contains(Qt::CheckStateRole))
        return;
    QAbstractItemModel* m = model();
    const int last = std::min(br.row(), int(m_rowStates.size()) - 1);
    for (int r = std::max(0, tl.row()); r <= last; ++r) {
        const int s = stateOf(m->data(m->index(r, 0), Qt::CheckStateRole));
        if (s == m_rowStates.at(r))
            continue;
        // Take the old state out, then add the new one: a row going from unchecked to checked
        // lowers m_off by 1 and raises m_on by 1.
        countState(m_rowStates.at(r), -1);
        countState(s, 1);
        m_rowStates[r] = qint8(s);
    }
    // During applyToAllRows the counters still follow each row; only the publishing is held back.
    if (!m_applying)
        publishState();
}

void KxHeaderView::onRowsInserted(const QModelIndex& parent, int first, int last)
{
    if (!m_auto || parent.isValid())
        return;
    // An insertion beyond the cached end means the cache does not match the model, so it is read
    // afresh.
    if (first > m_rowStates.size()) {
        rebuildCache();
    } else {
        QAbstractItemModel* m = model();
        // Placeholders shift the later entries first. Inserting rows 2 to 4 adds three entries,
        // and the old entry 2 becomes entry 5.
        m_rowStates.insert(first, last - first + 1, qint8(-1));
        for (int r = first; r <= last; ++r) {
            const int s = stateOf(m->data(m->index(r, 0), Qt::CheckStateRole));
            m_rowStates[r] = qint8(s);
            countState(s, 1);
        }
    }
    publishState();
}

// Runs while the rows still exist, but takes their states from the cache, so the model is not
// queried.
void KxHeaderView::onRowsAboutToBeRemoved(const QModelIndex& parent, int first, int last)
{
    if (!m_auto || parent.isValid())
        return;
    last = std::min(last, int(m_rowStates.size()) - 1);
    if (first > last)
        return;
    for (int r = first; r <= last; ++r)
        countState(m_rowStates.at(r), -1);
    m_rowStates.remove(first, last - first + 1);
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

// Painting and hit testing both use this rectangle, so a click lands on what is drawn. It sits 4
// pixels from the left edge and is centred vertically: a 13-pixel box in a 25-pixel section starts
// 6 pixels down. If the style gives no usable size, 13 by 13 is used.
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
    // QRect::right() is the last pixel inside. For a section at 0 the 13-pixel box covers 4 to 16,
    // so the label starts at 20.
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
        // The base class does not see this press, so the click neither sorts nor resizes a
        // section. The matching move and release are kept from it too.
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
    // Releasing outside the box cancels the toggle.
    if (e->button() != Qt::LeftButton || !CheckBoxRect().contains(e->pos()))
        return;
    const Qt::CheckState next = HeaderCheckState() == Qt::Checked ? Qt::Unchecked : Qt::Checked;
    if (m_auto) {
        // Rows come before the header. A model that emits headerDataChanged triggers publishState,
        // and with old counters, say three unchecked rows, that would put Unchecked straight back.
        // If a row refuses the new state, the same path turns the header partial.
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
        const QVariant cur = m->data(idx, Qt::CheckStateRole);
        // A row without a check state is left alone unless its flags let the user check it.
        if (!cur.isValid() && !(m->flags(idx) & Qt::ItemIsUserCheckable))
            continue;
        if (!cur.isValid() || cur.toInt() != state)
            m->setData(idx, state, Qt::CheckStateRole);
    }
    m_applying = false;
}

void KxHeaderView::SyncFromRows()
{
    rebuildCache();
    publishState();
}

void KxHeaderView::publishState()
{
    QAbstractItemModel* m = model();
    if (!m_auto || m_applying || !m || !HasCheckBox())
        return;
    Qt::CheckState state = Qt::Unchecked;
    // Two checked and one unchecked give PartiallyChecked, three checked give Checked. A single
    // partial row is enough for PartiallyChecked. With no counted rows the result is Unchecked.
    if (m_on + m_partial > 0)
        state = (m_off + m_partial == 0) ? Qt::Checked : Qt::PartiallyChecked;
    if (HeaderCheckState() != state) {
        // The write can come back through headerDataChanged; the flag stops that nested call.
        m_applying = true;
        m->setHeaderData(0, orientation(), state, Qt::CheckStateRole);
        m_applying = false;
        viewport()->update();
    }
}

} // namespace KxGUI
