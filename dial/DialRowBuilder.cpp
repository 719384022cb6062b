/*
 * Turns number entries into what a table row shows, as items or as single answers. The constructor
 * loads the pictures and texts, then builds prototype items from them. MakeRow clones the
 * prototypes, FillRow rewrites existing items, and Cell answers one column and role without making
 * an item. Status and button cells come from shared prototypes in both MakeRow and Cell, but the
 * text columns are formatted separately in MakeRow, FillRow and Cell, so a change to a column's
 * text has to be made in all three.
 */
#include "DialRowBuilder.h"

#include "DialManagerConstants.h"
#include "PagedTable.h"
#include "StdText.h"
#include "uicommon/CommonFun.h"

#include <QCoreApplication>
#include <QPixmap>
#include <QStandardItem>

namespace VIntercomConfigUI {

namespace {

using Roles = KxGUI::struTreeViewData;

QString Tr(const char* text)
{
    // The context is spelled out because this is no member of the page; a text with no translation
    // comes back unchanged.
    return QCoreApplication::translate("VIntercomConfigUI::DialManager", text);
}

// A cell whose text a narrow column may cut: its tooltip is its text, so the
// two never differ (nothing else is kept for it).
class TextCell : public QStandardItem
{
public:
    TextCell() = default;
    QVariant data(int role) const override
    {
        return QStandardItem::data(role == Qt::ToolTipRole ? int(Qt::DisplayRole) : role);
    }
    // MakeRow copies through clone(); without this override the copy would be a plain
    // QStandardItem and lose the tooltip rule.
    QStandardItem* clone() const override { return new TextCell(*this); }

protected:
    TextCell(const TextCell& other) = default;
};

} // namespace

DialRowBuilder::DialRowBuilder()
{
    const QString skin = UICommonMdl::CommonFun::GetSkinPath("VIntercomConfigUI", "");
    m_modifyLooks = PagedTable::CutStrip(skin + "Modify.png", kDialButtonSide);
    m_deleteLooks = PagedTable::CutStrip(skin + "delete.png", kDialButtonSide);
    m_synchroLooks = PagedTable::CutStrip(skin + "synchro.png", kDialButtonSide);
    m_tipModify = Tr("Modify");
    m_tipDelete = Tr("Delete");
    m_tipSynchro = Tr("SynchroMailList");
    const QPixmap states(skin + "OnlineState.png");
    // If the picture can't be loaded, both icons stay null and the status cells show text only.
    if (!states.isNull()) {
        m_stateOn = QIcon(states.copy(0, 0, kDialStatusIconSide, kDialStatusIconSide));
        m_stateOff = QIcon(states.copy(kDialStatusIconSide, 0, kDialStatusIconSide, kDialStatusIconSide));
    }

    // The prototypes come after the pictures and texts because SetSipStatus, SetOnline and
    // SetButtons copy those into the items. Flags are set before cloning, so the clones inherit
    // them.
    m_plainProto.reset(new QStandardItem);
    m_plainProto->setEditable(false);
    m_textProto.reset(new TextCell);
    m_textProto->setEditable(false);
    m_noProto.reset(m_plainProto->clone());
    m_noProto->setCheckable(true);
    // The bool is also the array index: false fills slot 0 and true slot 1.
    for (bool on : {false, true}) {
        m_sipProto[on].reset(m_textProto->clone());
        SetSipStatus(m_sipProto[on].get(), on);
        m_onlineProto[on].reset(m_textProto->clone());
        SetOnline(m_onlineProto[on].get(), on);
        m_opProto[on].reset(m_plainProto->clone());
        SetButtons(m_opProto[on].get(), on);
    }
}

// Defined here, where QStandardItem is a complete type, since the unique_ptr members need that to
// delete it.
DialRowBuilder::~DialRowBuilder() = default;

QString DialRowBuilder::KindText(int kind)
{
    return Tr(SipKindText(kind));
}

QString DialRowBuilder::SipStatusText(bool registered)
{
    return registered ? Tr("Registered") : Tr("Unregistered");
}

QString DialRowBuilder::OnlineText(bool online)
{
    return online ? Tr("Online") : Tr("Offline");
}

void DialRowBuilder::SetSipStatus(QStandardItem* item, bool registered) const
{
    item->setText(SipStatusText(registered));
    item->setIcon(registered ? m_stateOn : m_stateOff);
}

void DialRowBuilder::SetOnline(QStandardItem* item, bool online) const
{
    item->setText(OnlineText(online));
    item->setIcon(online ? m_stateOn : m_stateOff);
}

void DialRowBuilder::SetButtons(QStandardItem* item, bool doorStation) const
{
    PagedTable::SetButton(item, DialButtonModify, m_modifyLooks, m_tipModify);
    PagedTable::SetButton(item, DialButtonDelete, m_deleteLooks, m_tipDelete);
    if (doorStation)
        PagedTable::SetButton(item, DialButtonSynchro, m_synchroLooks, m_tipSynchro);
}

QList<QStandardItem*> DialRowBuilder::MakeRow(const CorvModel::VIDevNumInfo& entry) const
{
    QStandardItem* no = m_noProto->clone();
    no->setData(qlonglong(entry.devId), Roles::RowIdRole);
    auto text = [this](const QString& value) {
        QStandardItem* item = m_textProto->clone();
        item->setText(value);
        return item;
    };
    // The order has to follow the DialCol constants, by which FillRow and Cell address the
    // columns. A door station picks m_opProto[1], which has three buttons; other kinds get two.
    return {no,
            text(FromStd(entry.ip)),
            text(QString::number(entry.port)),
            text(FromStd(entry.name)),
            text(KindText(entry.devType)),
            text(FromStd(entry.sipNumber)),
            m_sipProto[entry.sipRegistered]->clone(),
            m_onlineProto[entry.online]->clone(),
            m_opProto[entry.devType == ZrSdk::EM_SIPDEV_KDU]->clone()};
}

void DialRowBuilder::FillRow(const QList<QStandardItem*>& items, const CorvModel::VIDevNumInfo& entry) const
{
    // A row with too few items is left untouched, so the indexing below has an item for each
    // column.
    if (items.size() < DialColumnCount)
        return;
    items[DialColNo]->setCheckable(true);
    items[DialColNo]->setData(qlonglong(entry.devId), Roles::RowIdRole);
    items[DialColIp]->setText(FromStd(entry.ip));
    items[DialColPort]->setText(QString::number(entry.port));
    items[DialColName]->setText(FromStd(entry.name));
    items[DialColKind]->setText(KindText(entry.devType));
    items[DialColNumber]->setText(FromStd(entry.sipNumber));
    SetSipStatus(items[DialColSipStatus], entry.sipRegistered);
    SetOnline(items[DialColOnline], entry.online);
    if (entry.devType == ZrSdk::EM_SIPDEV_KDU)
        PagedTable::SetButton(items[DialColOperation], DialButtonSynchro, m_synchroLooks, m_tipSynchro);
}

QVariant DialRowBuilder::Cell(const CorvModel::VIDevNumInfo& entry, int column, int role) const
{
    // A text cell's tooltip is its text (see TextCell).
    const bool text = role == Qt::DisplayRole || role == Qt::EditRole || role == Qt::ToolTipRole;
    switch (column) {
    case DialColNo:
        // Other roles give an invalid QVariant, which leaves the number and the tick to the model.
        return role == Roles::RowIdRole ? QVariant(qlonglong(entry.devId)) : QVariant();
    case DialColIp:
        return text ? QVariant(FromStd(entry.ip)) : QVariant();
    case DialColPort:
        return text ? QVariant(QString::number(entry.port)) : QVariant();
    case DialColName:
        return text ? QVariant(FromStd(entry.name)) : QVariant();
    case DialColKind:
        return text ? QVariant(KindText(entry.devType)) : QVariant();
    case DialColNumber:
        return text ? QVariant(FromStd(entry.sipNumber)) : QVariant();
    case DialColSipStatus:
        return m_sipProto[entry.sipRegistered]->data(role);
    case DialColOnline:
        return m_onlineProto[entry.online]->data(role);
    case DialColOperation:
        return m_opProto[entry.devType == ZrSdk::EM_SIPDEV_KDU]->data(role);
    default:
        return QVariant();
    }
}

Qt::ItemFlags DialRowBuilder::Flags(int column) const
{
    // Text cells have the same flags as the plain prototype, so one item answers for columns 1 to
    // 8.
    return column == DialColNo ? m_noProto->flags() : m_plainProto->flags();
}

bool DialRowBuilder::ShowsSame(const CorvModel::VIDevNumInfo& a, const CorvModel::VIDevNumInfo& b)
{
    // Compares the row id and the fields a row draws; entries that differ only in another field,
    // such as importRejected, count as the same.
    return a.devId == b.devId && a.ip == b.ip && a.port == b.port && a.name == b.name && a.devType == b.devType &&
           a.sipNumber == b.sipNumber && a.sipRegistered == b.sipRegistered && a.online == b.online;
}

} // namespace VIntercomConfigUI
