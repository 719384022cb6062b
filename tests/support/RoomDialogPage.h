#pragma once
#include "BuildingPageFixture.h"
#include "HostFixture.h"
#include "WidgetDriver.h"

#include "BuildingManager.h"
#include "BuildingManagerConstants.h"
#include "CAuthenPassword.h"
#include "CCommunityComboBox.h"
#include "ManulAddRoomEx.h"
#include "corvcomponent/VideoIntercomTreeCtrl.h"
#include "corvmodel/VideoIntercomTreeModelEx.h"
#include "kxgui/KxTableView.h"
#include "uicommon/CFloatDialog.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStandardItem>
#include <QTest>
#include <QTextEdit>
#include <QTreeView>

#include <functional>

// The page over the seeded park of BuildingPageFixture (buildings "1" to
// "3", units "1" and "2", rooms 101, 102, 201, 202 in each unit at level 0),
// with a building "99" (and its unit "1" at level 0) added.
struct RoomPage
{
    BuildingPageFixture fx;
    HostFixture& host;
    VIntercomConfigUI::BuildingManager* page = nullptr;
    int64_t b3 = -1, b99 = -1, u1 = -1, u2 = -1, u99 = -1;

    explicit RoomPage(int level) : fx(level), host(fx.Host())
    {
        b3 = fx.BuildingId("3");
        u1 = fx.UnitId("3", "1");
        u2 = fx.UnitId("3", "2");
        b99 = host.AddBuilding("99");
        if (level == 0)
            u99 = host.AddUnit(b99, "1");
        fx.RecreatePage();
        page = fx.Page();
    }

    CorvComponent::VideoIntercomTreeCtrl* tree() const
    {
        return page->findChild<CorvComponent::VideoIntercomTreeCtrl*>("treePark");
    }
    KxGUI::KxTableView* table() const { return page->findChild<KxGUI::KxTableView*>("tabviewDevice"); }
    VIntercomConfigUI::ManulAddRoomEx* dialog() const { return page->findChild<VIntercomConfigUI::ManulAddRoomEx*>(); }
    UICommonMdl::CFloatDialog* frame() const { return dialog() ? dialog()->FloatDialog() : nullptr; }
    VIntercomConfigUI::CCommunityComboBox* picker() const
    {
        return frame()->findChild<VIntercomConfigUI::CCommunityComboBox*>("comboBoxOrganization");
    }
    QLineEdit* number() const { return frame()->findChild<QLineEdit*>("lineEditRoomID"); }
    QLineEdit* name() const { return frame()->findChild<QLineEdit*>("lineEditRoomName"); }
    QTextEdit* remark() const { return frame()->findChild<QTextEdit*>("lineEditRemark"); }
    VIntercomConfigUI::CAuthenPassword* password() const
    {
        return frame()->findChild<VIntercomConfigUI::CAuthenPassword*>("m_pPassword");
    }

    int rows() const { return fx.FilteredRows(); }
    QString cell(int row, int column) const { return fx.FilteredColumn(column).value(row); }

    // Types like QTest::keyClicks, also characters that have no key.
    static void typeText(QWidget* edit, const QString& text)
    {
        WidgetDriver::TypeInto(edit, text, false);
    }

    static void clickTreeItem(QTreeView* view, QStandardItem* item)
    {
        view->scrollTo(item->index());
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, view->visualRect(item->index()).center());
    }

    // Selects a node in the page's tree (the table then lists its rooms).
    void selectNode(int treeType, int64_t id) { QVERIFY(fx.ClickTreeNode(treeType, id)); }

    // Picks a node in the dialog's picker as the operator does.
    void pick(int treeType, int64_t id)
    {
        VIntercomConfigUI::CCommunityComboBox* combo = picker();
        combo->showPopup();
        if (!QTest::qWaitForWindowExposed(combo->PopTree()))
            qWarning("picker popup not exposed");
        clickTreeItem(combo->PopTree()->Tree()->TreeView(), combo->PopTree()->Model()->FindNode(treeType, id));
    }

    void setPassword(const QString& text)
    {
        VIntercomConfigUI::CAuthenPassword* p = password();
        WidgetDriver::ClickButton(p, p->GetPassword().isEmpty() ? "m_btnPwdAdd" : "m_btnChange");
        WidgetDriver::TypeInto(p->findChild<QLineEdit*>("m_editPassword"), text);
        WidgetDriver::TypeInto(p->findChild<QLineEdit*>("m_editConfirm"), text);
        WidgetDriver::ClickButton(p, "m_btnOK");
    }

    // Runs `open` (which opens the dialog modally) with `body` acting in the
    // open frame. A body that does not close the frame itself (answers false)
    // is followed by Cancel.
    bool run(const std::function<void()>& open, const std::function<bool()>& body)
    {
        return WidgetDriver::RunInModal(open, [this, body](QWidget*) {
            if (!body())
                WidgetDriver::ClickButton(frame(), "btnCancel");
        });
    }
    void openAdd() { WidgetDriver::ClickButton(page, "btnAdd"); }
    void openEdit(int row) { fx.ClickRowButton(row, VIntercomConfigUI::RoomButtonModify); }
};

