/*
 * Builds the dialog under test over a fresh host and gives short ways to reach its child widgets
 * by object name, to fill its six edit fields and to count what the store holds. Build must run
 * first: the widget lookups go through dialog, which is null until then.
 */
#pragma once
#include "DialogTestUtil.h"
#include "HostFixture.h"

#include "BuildingManager.h"
#include "CBatchAddOrganization.h"
#include "corvmodel/VIParkDataManagerEx.h"
#include "kxgui/KxCheckBox.h"
#include "kxgui/KxMessageNotify.h"
#include "uicommon/CFloatDialog.h"

#include <QLineEdit>
#include <QStringList>

#include <memory>
#include <vector>

// The batch-creation dialog over a page with the park alone, in add mode;
// notifications and tooltips cleared. Test classes derive from it.
struct BatchAddPage
{
    // Declared before page and so destroyed after it: the page goes while its host still exists.
    std::unique_ptr<HostFixture> host;
    std::unique_ptr<VIntercomConfigUI::BuildingManager> page;
    VIntercomConfigUI::CBatchAddOrganization* dialog = nullptr;

    void Build(int level)
    {
        host.reset(new HostFixture(level));
        host->AddPark("Park");
        page.reset(new VIntercomConfigUI::BuildingManager);
        page->resize(1200, 800);
        page->show();
        dialog = new VIntercomConfigUI::CBatchAddOrganization(page.get(), page.get());
        dialog->ShowAddMode();
        // Drops whatever the set-up left on screen, so that a test finds just the messages it
        // causes itself.
        KxGUI::KxMessageNotify::GetInstance()->Clear();
        DialogTestUtil::ClearTip();
    }
    QWidget* Form() const { return dialog->FloatDialog()->GetCentralWidget(); }
    QLineEdit* Edit(const char* name) const { return Form()->findChild<QLineEdit*>(name); }
    KxGUI::KxCheckBox* Box(const char* name) const { return Form()->findChild<KxGUI::KxCheckBox*>(name); }
    QWidget* Row(const char* name) const { return Form()->findChild<QWidget*>(name); }
    // Values go in the order of edits; "-" leaves a field as it is, a short list leaves the rest
    // alone, and values past the sixth are ignored. {"2", "-", "1"} sets lineEditBuildingNo to 2
    // and lineEditUnitNo to 1.
    void Fill(const QStringList& values)
    {
        const char* edits[] = {"lineEditBuildingNo", "lineEditCount1", "lineEditUnitNo",
                               "lineEditCount2",     "lineEditRoomNo", "lineEditCount3"};
        for (int i = 0; i < values.size() && i < 6; ++i)
            if (values[i] != "-")
                Edit(edits[i])->setText(values[i]);
    }
    // Any word other than "buildings" or "units" counts rooms, a misspelt one too.
    static int Count(const char* what)
    {
        CorvModel::VIParkDataManagerEx* store = HostFixture::Store();
        if (QByteArray(what) == "buildings") {
            std::vector<CorvModel::tagVIBuildingInfo> v;
            store->GetAllBuilding(v);
            return int(v.size());
        }
        if (QByteArray(what) == "units") {
            std::vector<CorvModel::tagVIUnitInfo> v;
            store->GetAllUnits(v);
            return int(v.size());
        }
        std::vector<CorvModel::tagVIRoomInfo> v;
        store->GetAllRooms(v);
        return int(v.size());
    }
};
