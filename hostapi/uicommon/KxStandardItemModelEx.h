#pragma once
#include <QStandardItemModel>

namespace UICommonMdl {

// Item model of the host's check tables. With the check flag set, column 0
// is user-checkable on every row. Header sections keep whatever data roles
// are set on them (Qt::CheckStateRole of section 0 included) and answer an
// invalid QVariant for a role never set.
class KxStandardItemModelEx : public QStandardItemModel
{
    Q_OBJECT
public:
    explicit KxStandardItemModelEx(int rows = 0, int columns = 0, bool checkFlag = false, QObject* parent = nullptr);

    bool CheckFlag() const { return m_checkFlag; }
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    bool m_checkFlag = false;
};

} // namespace UICommonMdl
