/*
 * Keeps the device choice in vectors of its own and shows it through one list model that holds
 * either a single summary entry or the popup rows. Entry 0 of m_allItems and m_itemChecked stands
 * for "All", and a position in them is also the popup row. AddDevItem fills the vectors, showPopup
 * builds the rows from them, OnChecked records the clicks, and hidePopup turns the result into
 * m_checkedItems and a new summary. m_popupRows tells what the model holds and must change
 * together with its contents.
 */
#include "CDevNameComboBox.h"

#include "CTypeLabel.h"

#include "uicommon/CommonFun.h"

#include <QListWidget>
#include <QScrollBar>
#include <QStyleOptionComboBox>
#include <QStylePainter>

namespace VIntercomConfigUI {

namespace {
constexpr int kAllRow = 0;
constexpr int64_t kAllId = -1;
constexpr int kPopupRowHeight = 20;
} // namespace

CDevNameComboBox::CDevNameComboBox(QWidget* parent) : QSkinCombox(parent)
{
    UICommonMdl::CommonFun::SetStyleSheet(this, QString(), "CDevNameComboBox.css", "VIntercomConfigUI");
    m_listWidget = new QListWidget(this);
    setModel(m_listWidget->model());
    setView(m_listWidget);
    // Scrolling brings rows without a label into view, and they get one then.
    connect(m_listWidget->verticalScrollBar(), &QScrollBar::valueChanged, this,
            &CDevNameComboBox::CreateVisibleLabels);
    ClearItems();
    m_checkedItems.clear();
}

// The list widget belongs to the popup container, which the base deletes.
CDevNameComboBox::~CDevNameComboBox() = default;

void CDevNameComboBox::ClearItems()
{
    clear();
    m_checkedCount = 0;
    m_checkedItems.clear();
    m_allItems.clear();
    m_itemChecked.clear();
    m_indexOfId.clear();
    // A ShowSummary call still in the queue then finds nothing to do and leaves the "All" row
    // alone.
    m_summaryPending = false;
    AddItemRaw(kAllRow, tr("All"), kAllId);
    m_popupRows = true;
}

void CDevNameComboBox::AddItemRaw(int number, const QString& text, int64_t id)
{
    m_allItems.push_back({text, id});
    m_itemChecked.push_back(false);
    AddPopupRow(text, number, false);
}

void CDevNameComboBox::AddPopupRow(const QString& text, int number, bool checked)
{
    QListWidgetItem* item = AppendPopupItem();
    auto* label = new CTypeLabel(text, this, number);
    label->SetChecked(checked);
    m_listWidget->setItemWidget(item, label);
    connect(label, qOverload<int, bool>(&CTypeLabel::clicked), this, &CDevNameComboBox::OnChecked);
}

QListWidgetItem* CDevNameComboBox::AppendPopupItem()
{
    auto* item = new QListWidgetItem;
    item->setFlags(Qt::ItemIsEnabled);
    item->setSizeHint(QSize(width(), kPopupRowHeight));
    m_listWidget->addItem(item);
    return item;
}

void CDevNameComboBox::AddDevItem(const QString& name, int64_t id, bool checked)
{
    if (id == kAllId || m_indexOfId.contains(id))
        return;
    // The size before the push is the new entry's position: with "All" and two devices present,
    // the next device gets 3.
    m_indexOfId.insert(id, int(m_allItems.size()));
    m_allItems.push_back({name, id});
    m_itemChecked.push_back(checked);
    if (checked) {
        m_checkedItems.push_back({name, id});
        ++m_checkedCount;
    }
    ScheduleSummary();
}

void CDevNameComboBox::SetDevItemText(const QString& name, int64_t id)
{
    // An unknown id gives -1 and "All" is never in the hash, so an index below 1 means there is no
    // device to rename.
    const int index = m_indexOfId.value(id, -1);
    if (index < 1 || m_allItems[size_t(index)].name == name)
        return;
    m_allItems[size_t(index)].name = name;
    // While closed the model has one entry, so a device's index falls outside it and the summary
    // entry is not overwritten.
    if (index < count())
        setItemText(index, name);
    for (DevNameItem& item : m_checkedItems)
        if (item.id == id) {
            item.name = name;
            break;
        }
}

void CDevNameComboBox::RemoveDevItem(int64_t id)
{
    const int index = m_indexOfId.value(id, -1);
    if (index < 1)
        return;
    if (m_itemChecked[size_t(index)])
        --m_checkedCount;
    m_allItems.erase(m_allItems.begin() + index);
    m_itemChecked.erase(m_itemChecked.begin() + index);
    if (index < count())
        removeItem(index);
    for (auto it = m_checkedItems.begin(); it != m_checkedItems.end(); ++it)
        if (it->id == id) {
            m_checkedItems.erase(it);
            break;
        }
    // Entries behind the erased one have moved up, so the hash needs their new positions: of
    // entries 1, 2 and 3, removing 2 turns 3 into 2.
    RebuildIdIndex();
}

void CDevNameComboBox::RebuildIdIndex()
{
    m_indexOfId.clear();
    for (size_t i = 1; i < m_allItems.size(); ++i)
        m_indexOfId.insert(m_allItems[i].id, int(i));
}

CTypeLabel* CDevNameComboBox::RowLabel(int row) const
{
    QListWidgetItem* item = m_listWidget->item(row);
    return item ? qobject_cast<CTypeLabel*>(m_listWidget->itemWidget(item)) : nullptr;
}

// --- the summary -----------------------------------------------------------------------

void CDevNameComboBox::ScheduleSummary()
{
    // The popup rows give way to one blank entry at once, because SetShownText later writes into
    // entry 0.
    if (m_popupRows || count() != 1)
        ReplaceEntries(QString());
    if (m_summaryPending)
        return;
    m_summaryPending = true;
    QMetaObject::invokeMethod(this, &CDevNameComboBox::ShowSummary, Qt::QueuedConnection);
}

void CDevNameComboBox::ShowSummary()
{
    // If the popup was opened before the queued call ran, entry 0 is the "All" row and must keep
    // its text.
    if (!m_summaryPending || m_popupRows)
        return;
    m_summaryPending = false;
    SetShownText(SummaryText());
}

void CDevNameComboBox::SetShownText(const QString& text)
{
    setItemText(0, text);
    setToolTip(text);
}

QString CDevNameComboBox::ShownText()
{
    // Does the queued work now, so that the caller does not read the blank entry.
    ShowSummary();
    return count() > 0 ? itemText(0) : QString();
}

QString CDevNameComboBox::SummaryText() const
{
    // Tested first: with no devices, 0 + 1 equals the one entry in m_allItems, and the next test
    // would answer "All".
    if (m_checkedItems.empty())
        return tr("None");
    if (m_checkedItems.size() + 1 == m_allItems.size())
        return tr("All");
    QString summary;
    for (const DevNameItem& item : m_checkedItems) {
        if (!summary.isEmpty())
            summary.append(QLatin1Char(';'));
        summary.append(item.name);
    }
    return summary.trimmed();
}

void CDevNameComboBox::ReplaceEntries(const QString& text)
{
    clear();
    addItem(text);
    setToolTip(text);
    m_popupRows = false;
}

void CDevNameComboBox::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    painter.setPen(palette().color(QPalette::Text));
    QStyleOptionComboBox option;
    initStyleOption(&option);
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    // The text is cut in the style option alone; the model's entry stays whole.
    const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    // A pixel each side, as the styles draw the label inside the field.
    option.currentText = fontMetrics().elidedText(option.currentText, Qt::ElideRight, field.width() - 2);
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}

// --- the popup ---------------------------------------------------------------------------

void CDevNameComboBox::showPopup()
{
    RebuildPopup();
    QSkinCombox::showPopup();
    // CreateVisibleLabels needs a visible list whose rows have positions, so the layout and the
    // labels come after the base has opened the popup.
    m_listWidget->doItemsLayout();
    CreateVisibleLabels();
}

void CDevNameComboBox::hidePopup()
{
    // Asked before the base hides the list. If the list is hidden already, there are no clicks to
    // take over and the last choice stays.
    if (m_listWidget->isVisible())
        UpdateCheckedText();
    QSkinCombox::hidePopup();
}

// Makes one bare row per entry and leaves the labels to CreateVisibleLabels. The count is taken
// afresh from the flags, and "All" starts checked when there is at least one device and none is
// unchecked.
void CDevNameComboBox::RebuildPopup()
{
    m_summaryPending = false;
    clear();
    m_popupRows = true;
    const int devices = DeviceCount();
    m_checkedCount = 0;
    for (size_t i = 1; i < m_itemChecked.size(); ++i)
        m_checkedCount += m_itemChecked[i] ? 1 : 0;
    m_itemChecked[kAllRow] = devices > 0 && m_checkedCount == devices;
    for (size_t i = 0; i < m_allItems.size(); ++i)
        AppendPopupItem();
    m_listWidget->scrollToTop();
}

CTypeLabel* CDevNameComboBox::CreateRowLabel(int row)
{
    QListWidgetItem* item = m_listWidget->item(row);
    if (!item || row >= int(m_allItems.size()))
        return nullptr;
    auto* label = new CTypeLabel(m_allItems[size_t(row)].name, this, row);
    label->SetChecked(m_itemChecked[size_t(row)]);
    m_listWidget->setItemWidget(item, label);
    connect(label, qOverload<int, bool>(&CTypeLabel::clicked), this, &CDevNameComboBox::OnChecked);
    return label;
}

void CDevNameComboBox::CreateVisibleLabels()
{
    if (!m_popupRows || !m_listWidget->isVisible() || m_listWidget->count() == 0)
        return;
    QWidget* viewport = m_listWidget->viewport();
    // Looks for the rows just inside the upper and lower edge. With rows of 20 pixels, a viewport
    // 200 high and scrolled to the top gives rows 0 and 9, so ten labels are made.
    const QModelIndex top = m_listWidget->indexAt(QPoint(1, 1));
    const QModelIndex bottom = m_listWidget->indexAt(QPoint(1, viewport->height() - 1));
    const int first = top.isValid() ? top.row() : 0;
    // No row at the lower edge means the list ends above it.
    const int last = bottom.isValid() ? bottom.row() : m_listWidget->count() - 1;
    for (int row = first; row <= last; ++row)
        if (!RowLabel(row))
            CreateRowLabel(row);
}

// Updates the flags, the count and the labels that exist; a row without a label takes its flag
// over in CreateRowLabel. CheckedItems keeps the former choice until hidePopup.
void CDevNameComboBox::OnChecked(int nItemNum, bool bChecked)
{
    if (nItemNum < 0 || nItemNum >= int(m_itemChecked.size()))
        return;
    const int devices = DeviceCount();
    if (nItemNum == kAllRow) {
        std::fill(m_itemChecked.begin(), m_itemChecked.end(), char(bChecked));
        for (int row = 0; row < m_listWidget->count(); ++row)
            if (CTypeLabel* label = RowLabel(row))
                label->SetChecked(bChecked);
        m_checkedCount = bChecked ? devices : 0;
        return;
    }
    // A click reporting the state already held must not be counted twice.
    if (bool(m_itemChecked[size_t(nItemNum)]) != bChecked) {
        m_itemChecked[size_t(nItemNum)] = bChecked;
        m_checkedCount += bChecked ? 1 : -1;
    }
    // With three devices, checking the third brings the count to 3 and checks "All"; unchecking
    // one brings it to 2 and clears "All".
    const bool all = m_checkedCount != 0 && m_checkedCount == devices;
    m_itemChecked[kAllRow] = all;
    if (CTypeLabel* label = RowLabel(kAllRow))
        label->SetChecked(all);
}

void CDevNameComboBox::UpdateCheckedText()
{
    m_checkedItems.clear();
    if (!m_listWidget || !model())
        return;
    const int devices = DeviceCount();
    QString summary;
    // Zero comes first, since without devices it would equal the device count too.
    if (m_checkedCount == 0) {
        summary = tr("None");
    } else if (m_checkedCount == devices) {
        summary = tr("All");
        m_checkedItems.assign(m_allItems.begin() + 1, m_allItems.end());
    } else {
        for (size_t i = 1; i < m_allItems.size(); ++i) {
            if (!m_itemChecked[i])
                continue;
            if (!summary.isEmpty())
                summary.append(QLatin1Char(';'));
            summary.append(m_allItems[i].name);
            m_checkedItems.push_back(m_allItems[i]);
        }
        summary = summary.trimmed();
    }
    ReplaceEntries(summary);
    m_summaryPending = false;
}

} // namespace VIntercomConfigUI
