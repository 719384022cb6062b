#pragma once
#include "kxgui/KxRoles.h"

#include <cstdint>
#include <string>

class QStandardItem;
class QStandardItemModel;

namespace VIntercomConfigUI {

// The rows of the chosen-target table of the "Priority Manager" page: the
// call targets in priority order, each with Up, Down and Delete buttons. Up
// on the first row and Down on the last look disabled; a click acts by the
// row's position whatever the look. The model belongs to the page.
class SelectedTargetTable
{
public:
    SelectedTargetTable() = default;
    // Loads the button pictures from the skin folder.
    explicit SelectedTargetTable(QStandardItemModel* model);

    int RowCount() const;
    int64_t TargetAt(int row) const;   // RowIdRole of the row
    void AddSelectedRow(int64_t id, const std::string& name);
    // Removes a row, handing its target and name back; false when there is none.
    bool TakeTarget(int row, int64_t& id, std::string& name);
    // The looks of the ends after rows came or went.
    void UpdateMoveButtons();
    // Moves a row one place up or down, keeping the ends' looks.
    void MoveSelectedRow(int from, int to);

    // The looks of a row's button cell; nothing on a null item.
    void SetUpButton(QStandardItem* item, bool enabled);
    void SetDownButton(QStandardItem* item, bool enabled);

private:
    QStandardItem* ButtonsAt(int row) const;

    QStandardItemModel* m_model = nullptr;
    KxGUI::ItemPixmapValue m_up, m_down, m_upDisabled, m_downDisabled, m_delete;
};

} // namespace VIntercomConfigUI
