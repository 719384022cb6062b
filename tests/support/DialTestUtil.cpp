/*
 * Gives the page tests a view of the host's state and a few steps through modal dialogs. The
 * readers return copies of what is held at the moment of the call, so a test has to read again
 * after each step. CoreMark() and CoreCallsSince() belong together: take the mark before the step
 * and pass it in afterwards. OpenForEditing() and ChooseImport() hand WidgetDriver::RunInModal()
 * one callback that opens the dialog and one that acts inside it.
 */
#include "DialTestUtil.h"

#include "DialManagerConstants.h"
#include "HostFixture.h"
#include "TableDriver.h"
#include "WidgetDriver.h"

#include "CImportChoiceDlg.h"

#include "corvmodel/VideoTalkDataManager.h"
#include "kxgui/KxMessageBox.h"
#include "kxgui/KxMessageNotify.h"

#include <QMessageBox>
#include <QMetaObject>
#include <QtTest>

#include <algorithm>

namespace DialTestUtil {

// The header repeats these two values as plain numbers without including the message box's header;
// the build stops here if the two drift apart.
static_assert(kOk == KxGUI::KxMessageBox::Ok && kCancel == KxGUI::KxMessageBox::Cancel, "message-box answers");
const QString kInTalk =
    QStringLiteral("The device is performing an intercom service, and the operation cannot be performed");

bool OpenForEditing(const TableDriver& table, int viewRow)
{
    // The click on Modify does not return while the modal dialog is open, so Cancel has to be
    // clicked from the second callback.
    return WidgetDriver::RunInModal(
        [&] { table.ClickButton(viewRow, VIntercomConfigUI::DialButtonModify); },
        [](QWidget* modal) { WidgetDriver::ClickButton(modal, QStringLiteral("btnCancel")); });
}

QStringList Notes()
{
    return KxGUI::KxMessageNotify::GetInstance()->Texts();
}

QStringList BoxTexts()
{
    QStringList texts;
    for (const KxGUI::KxMessageBox::Call& c : KxGUI::KxMessageBox::Calls())
        texts << c.text;
    return texts;
}

std::vector<CorvModel::VIDevNumInfo> Stored()
{
    std::vector<CorvModel::VIDevNumInfo> records;
    CorvModel::VideoTalkDataManager::GetInstance()->QueryVIDevNum(CorvModel::VideoTalkDataManager::kQueryDevNum,
                                                                   records);
    return records;
}

// Returns the first record with this id. Since unbound records carry -1 too, asking for -1 can
// return a real record and not just the empty default.
CorvModel::VIDevNumInfo StoredOf(int64_t devId)
{
    for (const auto& r : Stored())
        if (r.devId == devId)
            return r;
    return CorvModel::VIDevNumInfo();
}

std::string CoreNumberOf(int64_t devId)
{
    std::string number;
    ZrSdk::CVideoIntercomServerCore::Instance(0)->GetNumForDevId(devId, number);
    return number;
}

size_t CoreMark()
{
    return HostFixture::Sip()->SipDevCalls().size();
}

std::vector<ZrSdk::tagSIP_NUMADNDEV_INFO> CoreCallsSince(size_t mark)
{
    const auto all = HostFixture::Sip()->SipDevCalls();
    // The mark is capped at the list's size so that the start never lies past the end: with 5
    // calls recorded, mark 3 gives the last two and mark 9 gives none.
    return std::vector<ZrSdk::tagSIP_NUMADNDEV_INFO>(all.begin() + long(std::min(mark, all.size())), all.end());
}

// A failed QCOMPARE records the failure and returns from this helper only, so the later fields go
// unchecked and the calling test function runs on.
void VerifyRequest(const ZrSdk::tagSIP_NUMADNDEV_INFO& r, int operate, const std::string& number, int type,
                   const std::string& password, const std::string& ip, int64_t devId, int changeFlag)
{
    QCOMPARE(r.operate, operate);
    QCOMPARE(r.number, number);
    QCOMPARE(r.type, type);
    QCOMPARE(r.password, password);
    QCOMPARE(r.ip, ip);
    QCOMPARE(r.devId, devId);
    QCOMPARE(int(r.reserved), 0);
    QCOMPARE(int(r.changeFlag), changeFlag);
}

std::shared_ptr<bool> EveryYield(QObject* context, std::function<void()> probe)
{
    auto on = std::make_shared<bool>(true);
    auto step = std::make_shared<std::function<void()>>();
    // The step refers to itself through a weak pointer, because a shared one would form a cycle
    // and never be freed. Between runs the queued call is what keeps the step alive.
    std::weak_ptr<std::function<void()>> self = step;
    *step = [context, on, probe, self] {
        // Clearing the flag ends the chain at the next turn: nothing more is posted, and the step
        // is freed with its last queued call.
        if (!*on)
            return;
        probe();
        // The queued connection puts the next run into a later turn of the event loop. When
        // `context` is destroyed, its pending call is dropped and the chain ends as well.
        if (auto next = self.lock())
            QMetaObject::invokeMethod(context, [next] { (*next)(); }, Qt::QueuedConnection);
    };
    QMetaObject::invokeMethod(context, [step] { (*step)(); }, Qt::QueuedConnection);
    return on;
}

bool IsBox(QWidget* widget, const QString& text)
{
    // The cast gives null for a null widget and for any other class, so both answer false.
    auto* box = qobject_cast<QMessageBox*>(widget);
    return box && box->text() == text;
}

bool ChooseImport(QWidget* page, const QString& choiceButton)
{
    // The last callback accepts only the import choice dialog, as the cast gives null for any
    // other widget.
    return WidgetDriver::RunInModal([page] { WidgetDriver::ClickButton(page, QStringLiteral("btnImport")); },
                                    [choiceButton](QWidget* dialog) { WidgetDriver::ClickButton(dialog, choiceButton); },
                                    [](QWidget* w) { return qobject_cast<VIntercomConfigUI::CImportChoiceDlg*>(w); });
}

} // namespace DialTestUtil
