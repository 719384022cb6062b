#pragma once
// Helpers of the "Dial Manager" tests: what the host was told and holds.
#include "corvmodel/CorvModelTypes.h"
#include "videointercom/CVideoIntercomServerCore.h"

#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QObject;
class QWidget;
class TableDriver;

namespace DialTestUtil {

// Answers of the host's message box, and the refusal for a device in a call.
constexpr int kOk = 0x400;
constexpr int kCancel = 0x400000;
extern const QString kInTalk;

QStringList Notes();        // texts of the host notifications, in order
QStringList BoxTexts();     // texts of the message boxes, in order

std::vector<CorvModel::VIDevNumInfo> Stored();       // the stored dial records
CorvModel::VIDevNumInfo StoredOf(int64_t devId);     // devId -1 when there is none
std::string CoreNumberOf(int64_t devId);             // empty when the SIP core has none

// The SIP core's record of OperateOneSipDev calls: its size now, and the
// calls made since an earlier size.
size_t CoreMark();
std::vector<ZrSdk::tagSIP_NUMADNDEV_INFO> CoreCallsSince(size_t mark);
// Fails the test unless the request carries these fields (the byte after
// the operation 0).
void VerifyRequest(const ZrSdk::tagSIP_NUMADNDEV_INFO& r, int operate, const std::string& number, int type,
                   const std::string& password, const std::string& ip, int64_t devId, int changeFlag);

// Runs `probe` at every turn of the event loop from now on (posted again
// after each run) until the returned flag is cleared.
std::shared_ptr<bool> EveryYield(QObject* context, std::function<void()> probe);

// Clicks Modify on a view row and answers the add/edit device dialog that
// opens with Cancel: the entry stays opened for editing. False when no
// dialog opened.
bool OpenForEditing(const TableDriver& table, int viewRow);

// The widget is a message box showing this text.
bool IsBox(QWidget* widget, const QString& text);

// Clicks "Import" on the page and, in the choice dialog that opens, the
// button of that object name ("btnCreateTemplate", "btnImportFile",
// "btnImportFileBrio"); returns when the page's import slot has returned.
// False when no choice dialog opened.
bool ChooseImport(QWidget* page, const QString& choiceButton);

} // namespace DialTestUtil
