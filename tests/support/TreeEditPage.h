#pragma once
#include "HostFixture.h"
#include "WidgetDriver.h"

#include "BuildingManager.h"
#include "CNewNodeNameDlg.h"
#include "corvcomponent/VideoIntercomTreeCtrl.h"
#include "corvmodel/VideoIntercomTreeModelEx.h"
#include "kxgui/KxMessageBox.h"
#include "kxgui/KxMessageNotify.h"
#include "kxgui/KxRoles.h"
#include "zel/DPrintLog.h"

#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItem>
#include <QTest>
#include <QTreeView>

#include <memory>

// What a node-name dialog was opened with; the dialog is cancelled.
struct OpenedDialog
{
    bool opened = false;
    int kind = -1;
    int64_t id = -2;
    QString placeholder;
};


// The tree-editing page: a park with buildings "1" and "99" (units "1" and
// "2" in building "1" at level 0), the page shown, notifications and log
// cleared. Test classes derive from it.
struct TreeEditPage
{
    using Roles = KxGUI::struTreeViewData;

    std::unique_ptr<HostFixture> host;
    std::unique_ptr<VIntercomConfigUI::BuildingManager> page;
    int64_t b1 = -1, b99 = -1, u1 = -1, u2 = -1;

    void Build(int level, bool withOrganization = true)
    {
        host.reset(new HostFixture(level));
        host->AddPark("Park");
        if (withOrganization) {
            b1 = host->AddBuilding("1");
            b99 = host->AddBuilding("99");
            if (level == 0) {
                u1 = host->AddUnit(b1, "1");
                u2 = host->AddUnit(b1, "2");
            }
        }
        page.reset(new VIntercomConfigUI::BuildingManager);
        page->resize(1200, 700);
        page->show();
        QVERIFY(QTest::qWaitForWindowExposed(page.get()));
        KxGUI::KxMessageNotify::GetInstance()->Clear();
        zel::DPrintLog::instance()->ClearRecent();
    }
    CorvComponent::VideoIntercomTreeCtrl* Tree() const
    {
        return page->findChild<CorvComponent::VideoIntercomTreeCtrl*>("treePark");
    }
    QPushButton* Button(const char* name) const { return page->findChild<QPushButton*>(name); }
    bool Select(int treeType, int64_t id)
    {
        for (int i = 0; i < 100 && !Tree()->Model()->FindNode(treeType, id); ++i)
            QTest::qWait(10);
        QStandardItem* item = Tree()->Model()->FindNode(treeType, id);
        if (!item)
            return false;
        Tree()->SetSelectedItem(item);
        return Tree()->GetSelectedItem() != nullptr;
    }
    void SelectNothing() { Tree()->TreeView()->selectionModel()->clear(); }
    bool Selection(const QString& which)
    {
        if (which == "none") {
            SelectNothing();
            return true;
        }
        if (which == "park")
            return Select(Roles::TreeNodePark, 1);
        if (which == "b1")
            return Select(Roles::TreeNodeBuilding, b1);
        if (which == "b99")
            return Select(Roles::TreeNodeBuilding, b99);
        if (which == "u2")
            return Select(Roles::TreeNodeUnit, u2);
        return false;
    }
    // Clicks the button; a node-name dialog that opens is recorded and cancelled.
    OpenedDialog ClickWatchingDialog(const char* button)
    {
        OpenedDialog seen;
        WidgetDriver::RunInModal(
            [&] { WidgetDriver::ClickButton(page.get(), button); },
            [&](QWidget* modal) {
                auto* dialog = qobject_cast<VIntercomConfigUI::CNewNodeNameDlg*>(modal);
                seen.opened = true;
                seen.kind = dialog->NodeType();
                seen.id = dialog->NodeId();
                seen.placeholder = dialog->findChild<QLineEdit*>("edtName")->placeholderText();
                WidgetDriver::PressCancel(dialog);
            },
            [](QWidget* w) { return qobject_cast<VIntercomConfigUI::CNewNodeNameDlg*>(w) != nullptr; });
        return seen;
    }
    // Clicks the button and saves the dialog with the name.
    bool ClickAndSave(const char* button, const QString& name)
    {
        return WidgetDriver::RunInModal(
            [&] { WidgetDriver::ClickButton(page.get(), button); },
            [&](QWidget* modal) {
                auto* dialog = qobject_cast<VIntercomConfigUI::CNewNodeNameDlg*>(modal);
                WidgetDriver::TypeInto(dialog->findChild<QLineEdit*>("edtName"), name);
                WidgetDriver::PressOk(dialog);
            },
            [](QWidget* w) { return qobject_cast<VIntercomConfigUI::CNewNodeNameDlg*>(w) != nullptr; });
    }
    void AnswerDelete(int answer) { KxGUI::KxMessageBox::EnqueueAnswer(answer); }
};
