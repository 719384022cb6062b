/*
 * Edits the rows of a two-column item model: the target's name with its id under RowIdRole, and a
 * cell with three buttons. Rows are appended with enabled looks, and UpdateMoveButtons then
 * corrects those at the ends; TakeTarget calls it itself, an append leaves it to the caller.
 * MoveSelectedRow repairs the looks as it goes. The button pictures are loaded in the constructor
 * that takes the model, so a default-constructed object has neither pictures nor model.
 */
#include "SelectedTargetTable.h"

#include "PagedTable.h"
#include "PriorityGroupConstants.h"
#include "StdText.h"

#include "uicommon/CommonFun.h"

#include <QCoreApplication>
#include <QStandardItemModel>

namespace VIntercomConfigUI {

namespace {

using Roles = KxGUI::struTreeViewData;

// The page's texts.
QString Text(const char* text)
{
    return QCoreApplication::translate("VIntercomConfigUI::PriorityGroup", text);
}

// All four looks of a button from its disabled picture.
KxGUI::ItemPixmapValue DisabledLooks(const KxGUI::ItemPixmapValue& looks)
{
    KxGUI::ItemPixmapValue disabled;
    for (int k = KxGUI::PixmapNormal; k <= KxGUI::PixmapDisabled; ++k)
        disabled.insert(k, looks.value(KxGUI::PixmapDisabled));
    return disabled;
}

QStandardItem* PlainItem(const QString& text = QString())
{
    auto* item = new QStandardItem(text);
    item->setEditable(false);
    return item;
}

} // namespace

SelectedTargetTable::SelectedTargetTable(QStandardItemModel* model) : m_model(model)
{
    const QString skin = UICommonMdl::CommonFun::GetSkinPath("VIntercomConfigUI", "");
    m_up = PagedTable::LoadLooks(skin + "list_up");
    m_down = PagedTable::LoadLooks(skin + "list_down");
    m_upDisabled = DisabledLooks(m_up);
    m_downDisabled = DisabledLooks(m_down);
    m_delete = PagedTable::CutStrip(skin + "delete.png", kButtonIconSide);
}

int SelectedTargetTable::RowCount() const
{
    return m_model ? m_model->rowCount() : 0;
}

// Gives 0 for a row that does not exist, as an invalid index yields an empty variant. A model must
// be set.
int64_t SelectedTargetTable::TargetAt(int row) const
{
    return m_model->index(row, SelectedColName).data(Roles::RowIdRole).toLongLong();
}

QStandardItem* SelectedTargetTable::ButtonsAt(int row) const
{
    return m_model->item(row, SelectedColOperation);
}

void SelectedTargetTable::AddSelectedRow(int64_t id, const std::string& name)
{
    QStandardItem* target = PlainItem(FromStd(name));
    target->setData(qint64(id), Roles::RowIdRole);
    QStandardItem* buttons = PlainItem();
    PagedTable::SetButton(buttons, SelectedButtonUp, m_up, Text("UP"));
    PagedTable::SetButton(buttons, SelectedButtonDown, m_down, Text("DOWN"));
    PagedTable::SetButton(buttons, SelectedButtonDelete, m_delete, Text("Delete"));
    m_model->appendRow({target, buttons});
}

bool SelectedTargetTable::TakeTarget(int row, int64_t& id, std::string& name)
{
    QStandardItem* target = m_model->item(row, SelectedColName);
    if (!target)
        return false;
    // Read before removeRow, which deletes the row's items.
    id = target->data(Roles::RowIdRole).toLongLong();
    name = ToStd(target->text());
    m_model->removeRow(row);
    UpdateMoveButtons();
    return true;
}

void SelectedTargetTable::SetUpButton(QStandardItem* item, bool enabled)
{
    if (!item)
        return;
    PagedTable::SetButton(item, SelectedButtonUp, enabled ? m_up : m_upDisabled, Text("UP"));
    item->setData(enabled, Qt::UserRole);
}

void SelectedTargetTable::SetDownButton(QStandardItem* item, bool enabled)
{
    if (!item)
        return;
    PagedTable::SetButton(item, SelectedButtonDown, enabled ? m_down : m_downDisabled, Text("Down"));
    item->setData(enabled, Qt::UserRole);
}

// Touches just the first, the last and the last but one row; the latter because it was last, with
// Down disabled, before an append. Call it after each single append: with A, B and then C, D added
// at once, only C at n - 2 would get Down back, and B would keep its disabled look.
void SelectedTargetTable::UpdateMoveButtons()
{
    const int n = RowCount();
    if (n == 0)
        return;
    // With one row both ends are the same row, so Up and Down are both disabled and the n >= 2
    // steps are skipped.
    SetUpButton(ButtonsAt(0), false);
    if (n >= 2)
        SetDownButton(ButtonsAt(0), true);
    SetDownButton(ButtonsAt(n - 1), false);
    if (n >= 2) {
        SetUpButton(ButtonsAt(n - 1), true);
        SetDownButton(ButtonsAt(n - 2), true);
    }
}

void SelectedTargetTable::MoveSelectedRow(int from, int to)
{
    const int n = RowCount();
    if (from == to || from < 0 || from >= n || to < 0 || to >= n)
        return;
    // takeRow hands the items over without deleting them and the rows below move up by one, so
    // each ButtonsAt call until insertRow counts the table without this row.
    QList<QStandardItem*> taken = m_model->takeRow(from);
    QStandardItem* buttons = taken.value(SelectedColOperation);
    if (from < to) {
        if (from == 0) {
            SetUpButton(buttons, true);
            SetUpButton(ButtonsAt(0), false);
        }
        // With three rows and a move from 1 to 2, the former last row sits at 1 once the moved row
        // is taken, hence ButtonsAt(from).
        if (to + 1 == n) {
            SetDownButton(buttons, false);
            SetDownButton(ButtonsAt(from), true);   // the former last row
        }
    } else {
        if (from == n - 1) {
            SetDownButton(buttons, true);
            SetDownButton(ButtonsAt(to), false);    // the row that becomes the last
        }
        if (to == 0) {
            SetUpButton(buttons, false);
            SetUpButton(ButtonsAt(0), true);
        }
    }
    m_model->insertRow(to, taken);
}

} // namespace VIntercomConfigUI
