/*
 * Item model that can make its first column user-checkable through the flags it reports.
 */
#include "uicommon/KxStandardItemModelEx.h"

namespace UICommonMdl {

KxStandardItemModelEx::KxStandardItemModelEx(int rows, int columns, bool checkFlag, QObject* parent)
    : QStandardItemModel(rows, columns, parent)
    , m_checkFlag(checkFlag)
{
}

Qt::ItemFlags KxStandardItemModelEx::flags(const QModelIndex& index) const
{
    // The base flags are kept and only the checkable bit is added, so an item's own settings still
    // hold.
    Qt::ItemFlags f = QStandardItemModel::flags(index);
    if (m_checkFlag && index.isValid() && index.column() == 0)
        f |= Qt::ItemIsUserCheckable;
    return f;
}

} // namespace UICommonMdl
