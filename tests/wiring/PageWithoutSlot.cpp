// Must not compile: the paged table wires a page's slots by member pointer,
// and this page's "OnPage" was renamed.
#include "PagedTable.h"

#include <QModelIndex>
#include <QWidget>

namespace {

struct RenamedSlotPage : QWidget
{
    void OnPagesCountChanged(int) {}
    void OnPageIdChanged(int) {}
    void OnSignalOnPerPage(int) {}
    void OnSignalOnPage(int) {}
    void OnPerPage(int) {}
    void OnPageChanged(int) {}   // was OnPage
    void OnSignalHeadClicked(Qt::CheckState) {}
    void OnClickDevSearchBtnEX(QString&) {}
    void OnOperateBtnClicked(QModelIndex, KxGUI::struTreeViewData::KxItemDataRole) {}
};

} // namespace

void WireRenamedSlotPage(RenamedSlotPage* page, const VIntercomConfigUI::PagedTable::Widgets& widgets)
{
    new VIntercomConfigUI::PagedTable(page, widgets, {QStringLiteral("No.")});
}
