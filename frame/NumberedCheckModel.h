#pragma once
#include "uicommon/KxStandardItemModelEx.h"

#include <QVector>

namespace VIntercomConfigUI {

// The source model of a paged table whose column 0 shows "No." (source row
// + 1) with a check box. Both are answered by the model rather than stored
// in the items: they follow the rows through insertions and removals by
// construction, and changing them never makes QStandardItem look for its
// own position, which costs a scan after rows above it were removed.
// Read and set them through data()/setData() (or a proxy), not
// QStandardItem::checkState().
class NumberedCheckModel : public UICommonMdl::KxStandardItemModelEx
{
    Q_OBJECT
public:
    explicit NumberedCheckModel(int columns);

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    Qt::CheckState CheckState(int row) const;
    // Sets the state of the rows (ascending) and announces each run of
    // consecutive changed rows once.
    void SetCheckStates(const QVector<int>& rows, Qt::CheckState state);
    // "No." of the rows from `first` on changed (rows above were removed).
    void AnnounceNumbersFrom(int first);

private:
    QVector<quint8> m_checks;
};

} // namespace VIntercomConfigUI
