// Must not compile: the paged table wires a page's slots by member pointer,
// and this page's row-button slot takes a row number instead of the view's
// index and the button's role.
#include "PagedTable.h"

#include <QModelIndex>
#include <QWidget>

namespace {

struct OtherSignaturePage : QWidget
{
    void OnPagesCountChanged(int) {}
    void OnPageIdChanged(int) {}
    void OnSignalOnPerPage(int) {}
    void OnSignalOnPage(int) {}
    void OnPerPage(int) {}
    void OnPage(int) {}
    void OnSignalHeadClicked(Qt::CheckState) {}
    void OnClickDevSearchBtnEX(QString&) {}
    void OnOperateBtnClicked(int) {}
};

} // namespace

void WireOtherSignaturePage(OtherSignaturePage* page, const VIntercomConfigUI::PagedTable::Widgets& widgets)
{
    new VIntercomConfigUI::PagedTable(page, widgets, {QStringLiteral("No.")});
}
