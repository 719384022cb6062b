#pragma once
#include "systemcommon/QSkinCombox.h"

#include <QHash>
#include <QString>

#include <cstdint>
#include <vector>

class QListWidget;
class QListWidgetItem;

namespace VIntercomConfigUI {

class CTypeLabel;

// One device of the combo box: its name and its host device id (64 bits,
// as the host gives it: two ids that share their low 32 bits are two devices).
struct DevNameItem
{
    QString name;
    int64_t id = 0;
};

// Multi-select combo box of the message editor's target devices. Its popup
// lists an "All" row and one row per device, each a check box with the
// device's name; closed, it shows a summary of the choice: "All", "None" or
// the checked names joined with ";".
//
// The choice is kept per entry (by position, found by id), never read back
// from the summary: names such as "All", "None", names with ";" or spaces,
// or two devices of one name cannot change which devices are chosen.
//
// One model serves both faces: closed it holds the summary entry, open the
// popup rows. Popup rows get their CTypeLabel when they come into view, so
// that a popup of many thousand devices opens at once.
class CDevNameComboBox : public QSkinCombox
{
    Q_OBJECT
public:
    explicit CDevNameComboBox(QWidget* parent = nullptr);
    ~CDevNameComboBox() override;

    void ClearItems();
    // Adds a device; nothing when an entry with the id is there already.
    void AddDevItem(const QString& name, int64_t id, bool checked);
    // Renames / removes the first entry with the id (and its check).
    void SetDevItemText(const QString& name, int64_t id);
    void RemoveDevItem(int64_t id);

    // The checked devices in row order, as of the last close of the popup or
    // the last AddDevItem.
    const std::vector<DevNameItem>& CheckedItems() const { return m_checkedItems; }
    // The text the closed combo box shows (entry 0).
    QString ShownText();
    int CheckedCount() const { return m_checkedCount; }
    int DeviceCount() const { return int(m_allItems.size()) - 1; }

    void showPopup() override;
    void hidePopup() override;

    // The popup view and the label of a popup row (null while not built).
    QListWidget* ListWidget() const { return m_listWidget; }
    CTypeLabel* RowLabel(int row) const;

public slots:
    void OnChecked(int nItemNum, bool bChecked);

protected:
    // The summary ends before the arrow, cut with an ellipsis when it is
    // longer (the tooltip holds it whole).
    void paintEvent(QPaintEvent* event) override;

private:
    void AddItemRaw(int number, const QString& text, int64_t id);
    void AddPopupRow(const QString& text, int number, bool checked);
    QListWidgetItem* AppendPopupItem();
    CTypeLabel* CreateRowLabel(int row);
    void CreateVisibleLabels();
    void RebuildPopup();
    void UpdateCheckedText();
    void RebuildIdIndex();
    // The summary of the choice, shown once the current work is done (many
    // adds in a row build it once).
    void ScheduleSummary();
    void ShowSummary();
    QString SummaryText() const;
    void ReplaceEntries(const QString& text);
    void SetShownText(const QString& text);

    std::vector<DevNameItem> m_checkedItems;
    QListWidget* m_listWidget = nullptr;
    int m_checkedCount = 0;
    std::vector<DevNameItem> m_allItems;     // entry 0: "All" (id -1)
    std::vector<char> m_itemChecked;         // per entry of m_allItems
    QHash<qint64, int> m_indexOfId;          // device id -> entry of m_allItems
    bool m_popupRows = false;                // the model holds the popup rows
    bool m_summaryPending = false;
};

} // namespace VIntercomConfigUI
