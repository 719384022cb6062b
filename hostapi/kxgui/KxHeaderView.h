#pragma once
#include <QHeaderView>
#include <QMetaObject>
#include <QPointer>

namespace KxGUI {

// Horizontal header that draws a check box in section 0 when the model answers
// a Qt::CheckStateRole header value for it.
//
// Auto mode (the default): the header keeps that value in step with the
// column-0 check states of the rows (none 0, some 1, all 2) and a click on the
// box ticks or unticks every row. Manual mode: a click only emits
// SignalHeadClicked; the owner sets rows and header itself.
// The state emitted is Unchecked when the box was Checked, Checked otherwise
// (so a partial box becomes Checked).
class KxHeaderView : public QHeaderView
{
    Q_OBJECT
public:
    explicit KxHeaderView(Qt::Orientation orientation = Qt::Horizontal, QWidget* parent = nullptr);
    ~KxHeaderView() override;

    void SetAutoChangeCheckbox(bool autoChange);
    bool IsAutoChangeCheckbox() const { return m_auto; }

    void setModel(QAbstractItemModel* model) override;

    // True when section 0 carries a header check state.
    bool HasCheckBox() const;
    Qt::CheckState HeaderCheckState() const;
    // Rectangle of the check box in the header's viewport coordinates (null
    // when section 0 has no check state or is hidden).
    QRect CheckBoxRect() const;

    // Recomputes the header state from the rows (auto mode only).
    void SyncFromRows();

signals:
    void SignalHeadClicked(Qt::CheckState state);

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

private:
    QRect checkBoxRectIn(const QRect& sectionRect) const;
    void applyToAllRows(Qt::CheckState state);
    // Row state cache: one entry per top-level row (-1 no check state), so
    // that a change costs the changed rows only, not a scan of the table.
    static int stateOf(const QVariant& v);
    void countState(int state, int delta);
    void rebuildCache();
    void onDataChanged(const QModelIndex& tl, const QModelIndex& br, const QVector<int>& roles);
    void onRowsInserted(const QModelIndex& parent, int first, int last);
    void onRowsAboutToBeRemoved(const QModelIndex& parent, int first, int last);
    void publishState();

    QVector<qint8> m_rowStates;
    int m_on = 0, m_off = 0, m_partial = 0;

    bool m_auto = true;
    bool m_pressedOnBox = false;
    bool m_applying = false;
    QList<QMetaObject::Connection> m_connections;
};

} // namespace KxGUI
