/*
 * Shows the organization tree with a text filter and keeps one node selected across model
 * rebuilds. Before a rebuild the model's signal makes the control note the selected node's type
 * and id; afterwards OnModelReloaded looks that node up, falls back to the first row and applies
 * the search again. Searching only hides rows in the view, so the model stays untouched. Selection
 * lives in the view's selection model, and clicks are reported separately through an event filter.
 */
#include "corvcomponent/VideoIntercomTreeCtrl.h"

#include "corvcomponent/TreeClickFilter.h"
#include "corvcomponent/TreeModelSwitch.h"
#include "corvmodel/VideoIntercomTreeModelEx.h"
#include "kxgui/KxRoles.h"
#include "kxgui/KxSearchEdit.h"

#include <QHeaderView>
#include <QStandardItem>
#include <QTreeView>
#include <QVBoxLayout>

namespace CorvComponent {

using Roles = KxGUI::struTreeViewData;

VideoIntercomTreeCtrl::VideoIntercomTreeCtrl(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    m_search = new KxGUI::KxSearchEdit(this);
    m_search->setObjectName("treeSearchEdit");
    m_view = new QTreeView(this);
    m_view->setObjectName("treeView");
    m_view->setHeaderHidden(true);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->setUniformRowHeights(true);
    m_view->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(m_search);
    layout->addWidget(m_view);
    // Clicks of every mouse button are reported (the view's clicked() only
    // reports the left one); the item was selected by the press already.
    auto* clicks = new TreeClickFilter(m_view);
    connect(clicks, &TreeClickFilter::Clicked, this, &VideoIntercomTreeCtrl::SignalClicked);
    connect(m_search, &QLineEdit::textChanged, this, &VideoIntercomTreeCtrl::ApplySearch);
}

VideoIntercomTreeCtrl::~VideoIntercomTreeCtrl()
{
    // The model may outlive the view or die with this widget's children.
    if (m_model)
        disconnect(m_model, nullptr, this, nullptr);
    m_model = nullptr;
}

void VideoIntercomTreeCtrl::SetVisibleSearchEdit(bool visible)
{
    m_searchVisible = visible;
    m_search->setVisible(visible);
    // Clearing the text emits textChanged, which runs ApplySearch and shows all rows again;
    // otherwise a filter would stay active with no visible field to remove it.
    if (!visible && !m_search->text().isEmpty())
        m_search->clear();
}

void VideoIntercomTreeCtrl::AddDeviceWhiteList(int deviceType) { m_whiteList.insert(deviceType); }
void VideoIntercomTreeCtrl::SetFilterUnknownDevice(bool filter) { m_filterUnknown = filter; }
void VideoIntercomTreeCtrl::SetDeviceManager(CorvLogic::IDeviceManager* deviceManager) { m_deviceManager = deviceManager; }
void VideoIntercomTreeCtrl::HideNodeDevice(bool hide) { m_hideDevices = hide; }

void VideoIntercomTreeCtrl::SetModel(CorvModel::VideoIntercomTreeModelEx* model)
{
    if (!SwitchTreeModel(this, m_view, m_model, model))
        return;
    connect(model, &CorvModel::VideoIntercomTreeModelEx::SignalReloaded, this,
            &VideoIntercomTreeCtrl::OnModelReloaded);
    // Remember the selected node across a rebuild.
    connect(model, &CorvModel::VideoIntercomTreeModelEx::SignalAboutToReload, this, [this] {
        // Type and id are stored instead of the item pointer, because the rebuild may delete the
        // item. With nothing selected the saved values stay as they are.
        if (QStandardItem* item = GetSelectedItem()) {
            m_savedType = item->data(Roles::TreeNodeTypeRole).toInt();
            m_savedId = item->data(Roles::TreeIdRole).toLongLong();
        }
    });
    SelectFirstIfNone();
    ExpandAllItem();
}

void VideoIntercomTreeCtrl::OnModelReloaded()
{
    // A saved type of -1 means that no node was noted before the rebuild.
    if (m_model && m_savedType >= 0) {
        if (QStandardItem* item = m_model->FindNode(m_savedType, m_savedId))
            SetSelectedItem(item);
    }
    // Reset so that a later rebuild without a selection does not bring back an outdated node.
    m_savedType = -1;
    m_savedId = -1;
    SelectFirstIfNone();
    // Hidden state belongs to the old rows, so new ones would appear unfiltered despite the text
    // in the field.
    if (!m_search->text().isEmpty())
        ApplySearch(m_search->text());
}

void VideoIntercomTreeCtrl::SelectFirstIfNone()
{
    if (!m_model || GetSelectedItem() || m_model->rowCount() == 0)
        return;
    SetSelectedItem(m_model->item(0));
}

void VideoIntercomTreeCtrl::ExpandAllItem(QStandardItem* item)
{
    if (!m_model)
        return;
    if (!item) {
        m_view->expandAll();
        return;
    }
    const QModelIndex index = m_model->indexFromItem(item);
    if (index.isValid())
        m_view->expandRecursively(index);
}

QStandardItem* VideoIntercomTreeCtrl::GetSelectedItem() const
{
    if (!m_model || !m_view->selectionModel())
        return nullptr;
    const QModelIndexList rows = m_view->selectionModel()->selectedRows(0);
    if (rows.isEmpty())
        return nullptr;
    return m_model->itemFromIndex(rows.first());
}

QStandardItem* VideoIntercomTreeCtrl::GetItem(const QModelIndex& index) const
{
    if (!m_model || !index.isValid() || index.model() != m_model)
        return nullptr;
    return m_model->itemFromIndex(index);
}

void VideoIntercomTreeCtrl::SetSelectedItem(QStandardItem* item)
{
    if (!m_model || !item || item->model() != m_model)
        return;
    const QModelIndex index = m_model->indexFromItem(item);
    // Whole rows are selected because GetSelectedItem asks for selected rows, which leaves out
    // rows that are only partly selected.
    m_view->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void VideoIntercomTreeCtrl::ApplySearch(const QString& text)
{
    if (!m_model)
        return;
    // Runs for empty text too, as this is what makes the hidden rows visible again; only a real
    // search expands the tree.
    FilterRows(QModelIndex(), text.trimmed());
    if (!text.trimmed().isEmpty())
        m_view->expandAll();
}

// Hides the rows under parent that neither match nor hold a match; answers
// whether any row stays visible.
bool VideoIntercomTreeCtrl::FilterRows(const QModelIndex& parent, const QString& text)
{
    bool any = false;
    const int rows = m_model->rowCount(parent);
    for (int r = 0; r < rows; ++r) {
        const QModelIndex index = m_model->index(r, 0, parent);
        const bool self = text.isEmpty() || index.data().toString().contains(text, Qt::CaseInsensitive);
        // Below a matching row the text is dropped, so its whole subtree shows. Searching "b1" in
        // Park > B1 > U1 shows U1 because B1 matches, and Park because it holds B1. The call must
        // not be skipped for a match, or rows hidden by an earlier search would stay hidden.
        const bool below = FilterRows(index, self ? QString() : text);
        const bool visible = self || below;
        m_view->setRowHidden(r, parent, !visible);
        // No early exit on the first visible row, since every sibling still needs its own hidden
        // state set.
        any = any || visible;
    }
    return any;
}

} // namespace CorvComponent
