/*
 * Overrides the alignment when a cell is read, so one stored on an item has no effect; other roles
 * go to the base model.
 */
#include "CIEFileListStandleItemModel.h"

namespace VIntercomConfigUI {

CIEFileListStandleItemModel::CIEFileListStandleItemModel(QObject* parent) : KxGUI::KxStandardItemModel(parent)
{
}

QVariant CIEFileListStandleItemModel::data(const QModelIndex& index, int role) const
{
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignCenter);
    return KxGUI::KxStandardItemModel::data(index, role);
}

} // namespace VIntercomConfigUI
