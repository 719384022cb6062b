#pragma once
#include "corvmodel/CorvModelTypes.h"
#include "kxgui/KxRoles.h"

#include <QIcon>
#include <QList>
#include <QString>
#include <QVariant>

#include <memory>

class QStandardItem;

namespace VIntercomConfigUI {

// The looks of the "Dial Manager" number table's rows: the cells of an entry
// as a listed row answers them (Cell), and rows of items for rows that show
// something else than their entry. A text cell, which a narrow column may
// cut, gives its text as its tooltip, in both kinds of row. Items are cloned
// from prototypes: a clone shares the prototype's data until it is changed,
// so the buttons' pictures and tooltips and the status looks are held once,
// not per row. The strips are cut once.
class DialRowBuilder
{
public:
    DialRowBuilder();
    ~DialRowBuilder();

    // The nine cells of an entry; "No." and the check state come from the
    // model (NumberedCheckModel), the entry's device id is the row id.
    QList<QStandardItem*> MakeRow(const CorvModel::VIDevNumInfo& entry) const;
    // Columns 1 to 8 from the entry. Column 0 (check state, "No.") is left as
    // it is; the address-book button is added for a door station and left
    // in place otherwise.
    void FillRow(const QList<QStandardItem*>& items, const CorvModel::VIDevNumInfo& entry) const;

    // A cell of the entry's row in a role, as its item would hold it ("No."
    // and the check state are the model's).
    QVariant Cell(const CorvModel::VIDevNumInfo& entry, int column, int role) const;
    Qt::ItemFlags Flags(int column) const;
    // The two entries' rows look the same.
    static bool ShowsSame(const CorvModel::VIDevNumInfo& a, const CorvModel::VIDevNumInfo& b);

    // Translated in the page's context.
    static QString KindText(int kind);
    static QString SipStatusText(bool registered);
    static QString OnlineText(bool online);

private:
    void SetSipStatus(QStandardItem* item, bool registered) const;
    void SetOnline(QStandardItem* item, bool online) const;
    void SetButtons(QStandardItem* item, bool doorStation) const;

    KxGUI::ItemPixmapValue m_modifyLooks, m_deleteLooks, m_synchroLooks;
    QString m_tipModify, m_tipDelete, m_tipSynchro;
    QIcon m_stateOn, m_stateOff;     // registered / online, and the opposite
    std::unique_ptr<QStandardItem> m_plainProto, m_noProto;
    std::unique_ptr<QStandardItem> m_textProto;   // a text cell: its tooltip is its text
    std::unique_ptr<QStandardItem> m_sipProto[2], m_onlineProto[2], m_opProto[2];   // [false], [true]
};

} // namespace VIntercomConfigUI
