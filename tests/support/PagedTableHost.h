#pragma once
#include "PagedTable.h"

#include <QList>
#include <QModelIndex>
#include <QStringList>
#include <QWidget>

class QPageComponent;
namespace KxGUI {
class KxSearchEdit;
class KxTableView;
}

// A bare page around a PagedTable, with the pattern's slots forwarding as
// the real pages do; the record index of every click of button 1 is kept.
class PagedTableHost : public QWidget
{
    Q_OBJECT
public:
    PagedTableHost(const QStringList& labels, int labelRole);

    VIntercomConfigUI::PagedTable* table = nullptr;
    KxGUI::KxTableView* view = nullptr;
    QPageComponent* bar = nullptr;
    KxGUI::KxSearchEdit* search = nullptr;
    QList<int> clicked;

public slots:
    void OnPagesCountChanged(int);
    void OnPageIdChanged(int id);
    void OnSignalOnPerPage(int n);
    void OnSignalOnPage(int p);
    void OnPerPage(int) {}
    void OnPage(int) {}
    void OnSignalHeadClicked(Qt::CheckState s);
    void OnClickDevSearchBtnEX(QString& k);
    void OnOperateBtnClicked(QModelIndex index, KxGUI::struTreeViewData::KxItemDataRole role);
};
