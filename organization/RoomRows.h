#pragma once
#include "NumberedCheckModel.h"

#include "corvmodel/CorvModelTypes.h"
#include "kxgui/KxRoles.h"

#include <QHash>
#include <QIcon>
#include <QList>
#include <QPixmap>
#include <QString>
#include <QVariant>
#include <QVector>

#include <memory>
#include <string>
#include <vector>

class QStandardItem;

namespace VIntercomConfigUI {

class PagedTable;

// The room cache of the "Building Manager" page and the room table's source
// rows, kept in step: entry i is source row i (whose "No." is i + 1), and a
// room id finds its index. Every change runs on the GUI thread (the SDK
// thread never touches it), so it takes no lock.
//
// The rows are listed rows of the source model (NumberedCheckModel): their
// cells are answered from the entries, in the looks of the row layout, so a
// room costs its entry and a few pointers, not six items. A row made to show
// something else than its entry (UpdateRow with another entry, AppendRow
// alone) gets items of its own, cloned from prototypes that hold the
// buttons' pictures, tips and status looks once.
class RoomRows : public RowCells
{
public:
    explicit RoomRows(PagedTable* table);
    ~RoomRows() override;
    RoomRows(const RoomRows&) = delete;
    RoomRows& operator=(const RoomRows&) = delete;

    int Size() const { return int(m_entries.size()); }
    bool Contains(int index) const { return index >= 0 && index < Size(); }
    const CorvModel::VIRoomNumInfo& At(int index) const { return m_entries[size_t(index)]; }
    // The cache index of the room; -1 when it is not listed. A hint that
    // holds the room answers at once.
    int IndexOf(int roomId, int hint = -1) const;
    // Ticked rows, ascending.
    QVector<int> CheckedIndexes() const;

    // --- entries and rows together -------------------------------------------
    void Reset(std::vector<CorvModel::VIRoomNumInfo> entries);
    void Append(const CorvModel::VIRoomNumInfo& entry);
    void Replace(int index, const CorvModel::VIRoomNumInfo& entry);
    // A status the store now holds, shown when the room (same number) is listed.
    void SetStatus(int roomId, const std::string& roomNumber, int status, const std::string& details);
    void Erase(int index);
    // Erases many (ascending): the rows by runs (or at once, see
    // PagedTable::RemoveSourceRows), then the cache compacted in one pass.
    void EraseAll(const QVector<int>& indexes);
    void Clear();

    // --- rows alone ------------------------------------------------------------
    // A row of items after the listed ones, drawn from the entry.
    void AppendRow(const CorvModel::VIRoomNumInfo& entry);
    // The row's columns 1 to 5 show the entry (the number and check state stay).
    void UpdateRow(int row, const CorvModel::VIRoomNumInfo& entry);

    // --- RowCells: the cells of listed rows ------------------------------------
    QVariant CellData(int row, int column, int role) const override;
    Qt::ItemFlags CellFlags(int column) const override;

private:
    // Index of the look of a status: 0 Issuing, 1 Not Issued, 2 Issued, 3 Issue failed.
    static int StatusLook(int downStatus);
    QString StatusText(int downStatus, const std::string& errorDetails) const;
    static bool ShowsSame(const CorvModel::VIRoomNumInfo& a, const CorvModel::VIRoomNumInfo& b);
    // The row gets items drawn from the entry, keeping its check state.
    void GiveRowItems(int row, const CorvModel::VIRoomNumInfo& entry);
    void RemoveRow(int row);
    void LoadLooks();
    void BuildPrototypes();
    void SetRowButtons(QStandardItem* item) const;
    void SetStatusCell(QStandardItem* item, int downStatus, const std::string& errorDetails) const;
    QList<QStandardItem*> MakeRowItems(const CorvModel::VIRoomNumInfo& entry) const;
    // The indexes of the entries from `first` on moved; they are found again
    // on the next lookup that needs them (a run of erases costs one pass).
    void IndexFrom(int first);
    void RefreshIndex() const;

    PagedTable* m_table;
    std::vector<CorvModel::VIRoomNumInfo> m_entries;
    mutable QHash<int32_t, int> m_index;   // room id -> cache index
    mutable int m_staleFrom = -1;          // entries from here on may be indexed at old places

    KxGUI::ItemPixmapValue m_modifyPixmaps, m_deletePixmaps, m_syncPixmaps;
    QPixmap m_statusIcons[3];   // Issued, Issuing / Not Issued, Issue failed
    QString m_tipModify, m_tipDelete, m_tipSync;
    QString m_statusTexts[4];      // by StatusLook
    QVariant m_statusIconOf[4];    // by StatusLook
    std::unique_ptr<QStandardItem> m_plainProto, m_noProto, m_opProto, m_statusProto[4];
};

} // namespace VIntercomConfigUI
