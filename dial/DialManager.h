#pragma once
#include "DialNumberList.h"
#include "HostSubscription.h"

#include "corvlogic/ICorvLogicObserver.h"
#include "corvmodel/CorvModelTypes.h"
#include "kxgui/KxRoles.h"
#include "sdk/ZrSdkTypes.h"
#include "videointercom/CVideoIntercomServerCore.h"
#include "zel/DMutex.h"

#include <QMetaObject>
#include <QModelIndex>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QVector>
#include <QWidget>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class Ui_DialManager;
class QAbstractButton;
class DialRegisterSipManager;
namespace KxGUI {
class KxProgressBar;
}
namespace CorvModel {
class VideoTalkDataManager;
}
namespace ZrSdk {
class IZRSDKDevConfig;
}
namespace VIConfig_ImportOrExport {
class ImportOrExportVIConfig;
}

namespace VIntercomConfigUI {

class DevicePlacement;
class PagedTable;
class DialRowBuilder;
class ManulAddDeviceEx;

// Page 1, "Dial Manager": the host devices that have a SIP number, one row
// per number, and the number operations (add, change, delete) that the
// add/edit device dialog and the row buttons call.
//
//   DialManager.cpp         frame, table and rows, paging, search, header tick, status prompt
//   DialManagerNumbers.cpp  the number operations, the row buttons, the deletes
//   DialManagerLive.cpp     live registration from the SIP core, the host's device events
//   ManulAddDeviceEx        the add/edit device dialog ("Add", Modify)
//   DialNumberList          the list the table shows (entry i is source row i), found by device
//   DialRowBuilder          the cells of a row
//   DialManagerExport.cpp   "Export": the ticked entries into number-plan workbooks (NumberPlanExport)
//   DialManagerImport.cpp   "Import": the template copy, the import (ImportDropRules), the hand-over
//                           to the host, the progress and the reported entries (DevicePlacement)
//   DialManagerPush.cpp     the address-book push of a door station (AddressBookCollector)
//
class DialManager : public QWidget, public CorvLogic::ICorvLogicObserver
{
    Q_OBJECT
public:
    explicit DialManager(QWidget* parent = nullptr);
    ~DialManager() override;

    // Host events reach the page through the main page instead.
    int OnLogicEvent(CorvLogicEvent* event) override;
    int OnDeviceStateEvent(CorvLogicEvent* event) override;

    // --- table (DialManager.cpp) -------------------------------------------------
    // The list and the table again from the host's stored numbers.
    void LoadDialTable();
    // The host's SIP server status, once per page life: at the first visit at
    // which the host has a status text.
    void ShowSipServerStatus();
    void AppendRow(CorvModel::VIDevNumInfo entry);
    void UpdateRow(int row, CorvModel::VIDevNumInfo& entry);
    void RenumberRows();
    void RemoveTableRow(int row);
    void RemoveTableRowLocked(int i);
    void PlaceProgressBar();
    void ShowProgressBar();
    ZrSdk::CVideoIntercomServerCore* SipServerCore() const { return m_sipCore; }

    // --- number operations (DialManagerNumbers.cpp) --------------------------------
    // false when refused (nothing changed); the refusal is notified.
    bool AddDevNum(int64_t devId, std::string number, int kind, std::string sipPassword);
    // Applies an edit to the entry opened by EditRow. false when refused or
    // when the change could not be made (the old number is then kept).
    bool ModifyDevNum(std::string name, std::string number, int kind, std::string sipPassword);
    // The entry's number leaves the SIP core, the stored records and, with
    // its device, the organization. Does not renumber.
    void DeleteDevNum(int index);
    void EditRow(int index);
    // Undoes the last edit ModifyDevNum applied (the old number, kind,
    // password and name; not the organization). false when there was none
    // or the old number could not be given back (told).
    bool RevertModify();
    // A number just given to a device leaves the SIP core, the store and the
    // table again (the organization is left alone). false when the store
    // keeps it (told) or the device has no entry.
    bool WithdrawNumber(int64_t devId);

    // --- export, import and the address-book push -------------------------------------
    // Writes the entries at these list indexes (DialManagerExport.cpp).
    void ExportDialTable(QString path, std::vector<int> rows);
    // Places a reported entry's device in the organization (DialManagerImport.cpp).
    void HandleImportDeviceOrganization(CorvModel::tagVIParkInfo& park, CorvModel::VIDevNumInfo& entry);
    // The address book of the door station of entry `index` (DialManagerPush.cpp).
    void SynchroMailList(int index, bool flag);
    // false when nothing was sent (no device configuration, unknown device).
    bool SendSynchroMailList(int64_t devId, std::vector<std::string> numbers, bool flag);
    bool IsImporting() const { return importing; }
    const QTimer& Watchdog() const { return watchdog; }

    // Read-only views for tests and benchmarks.
    int NumberCount() const { return numberList.Size(); }
    CorvModel::VIDevNumInfo NumberAt(int i) const
    {
        return numberList.IsIndex(i) ? numberList.At(i) : CorvModel::VIDevNumInfo();
    }
    PagedTable* Table() const { return m_table; }
    // The add/edit device dialog; null until "Add" or Modify first opened it.
    ManulAddDeviceEx* DeviceDialog() const { return m_deviceDialog; }

    // --- live registration and device state (DialManagerLive.cpp) --------------------
    // The SIP core's thread: a number's registration state to the GUI thread.
    static void OnSipServerNotify(const ZrSdk::tagServerCallBackNotifyParam& param, void* user);
    void OnDeviceAdded(int iResult, int64_t devUniqueID);
    void OnDeviceDeleted(int iResult, int64_t devUniqueID);
    void OnDeviceOnlineChanged(int64_t devUniqueID, bool isOnline);
    void OnDeviceModified(int64_t devUniqueID, const std::string& name, const std::string& ip, int port);

signals:
    void sgnVIClientStateChanage(int64_t devUniqueID, bool isOnline);
    void sgnImportExcelFinished();

public slots:
    void OnVIClientStateChanage(int64_t devUniqueID, bool isOnline);
    // paging, search and the header tick (DialManager.cpp)
    void OnPagesCountChanged(int nPages);
    void OnPageIdChanged(int nPageId);
    void OnSignalOnPerPage(int iCount);
    void OnSignalOnPage(int iPage);
    void OnSignalHeadClicked(Qt::CheckState enumCheckState);
    void OnClickDevSearchBtnEX(QString& strKeyword);
    QString ReplaceStr(QString& strKeyword);
    void slotInsertDialTable(std::vector<CorvModel::VIDevNumInfo> tempImportDevNumInfoPool);
    void slotImportExcelFinished();
    void OnCheckBoxStateChanged(QModelIndex first, QModelIndex last);
    // buttons (DialManagerNumbers.cpp)
    void OnBtnAddClicked();
    void OnBtnDelClicked();
    void OnBtnDelClickedEx();
    void OnOperateBtnClicked(QModelIndex miItem, KxGUI::struTreeViewData::KxItemDataRole enumItemRole);
    void OnPerPage(int iCount);
    void OnPage(int iPage);
    void OnBtnImport();
    void OnBtnExport();
    void ImportVIConfigBrio();
    void ImportVIConfig();
    void CreateImportTemplate();
    std::vector<CorvModel::VIDevNumInfo> mergeMap(std::vector<CorvModel::VIDevNumInfo> mapSrc,
                                                  std::vector<CorvModel::VIDevNumInfo>& mapDst);
    void AdjustingMemoryData();
    void OnUpdateCheckState();
    void StopProgressBar();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void InitTableView();
    void InitButtonIcons();
    QList<QAbstractButton*> OperationButtons() const;
    // The add/edit device dialog for a device (mode 0 add, 1 edit, with the
    // entry whose number it edits), made on first use and kept; runs with
    // the page's buttons disabled.
    void RunDeviceDialog(int64_t devId, int mode, const CorvModel::VIDevNumInfo* entry = nullptr);

    // --- DialManagerNumbers.cpp ---
    bool IsDeviceInTalk(int64_t devId) const;
    // A copy of entry `index`; false when there is none.
    bool EntryAt(int index, CorvModel::VIDevNumInfo* entry);
    // Notifies and answers true when the device is in a call.
    bool RefusedInTalk(int64_t devId);
    // SIP core, stored record and organization placement of an entry go.
    void DeleteHostNumber(const CorvModel::VIDevNumInfo& entry);
    void WithdrawFromCore(const CorvModel::VIDevNumInfo& entry);
    void ReplaceSameAddress(const CorvModel::VIDevNumInfo& entry);
    // The record leaves the store, then its number the core; false (told)
    // when the store keeps it.
    bool ForgetStoredNumber(const CorvModel::VIDevNumInfo& held);
    void TellDialRegister(const CorvModel::VIDevNumInfo& entry);
    // The entry removed for a change of number back at `index`, everywhere;
    // false (told) when the core or the store refuses it: nothing is written.
    bool RestoreNumber(int index, const CorvModel::VIDevNumInfo& entry,
                       const std::vector<std::pair<int64_t, int>>& placements);
    void DeleteRowWithConfirmation(int index);

    // --- DialManagerLive.cpp ---
    // The host's address of a device; false when the host gives none.
    static bool DeviceAddress(int64_t devId, std::string* ip);
    // The entry a device's state goes to; -1 when none.
    int EntryForDevice(int64_t devId) const;
    void CorrectKind(int64_t devId, CorvModel::VIDevNumInfo& entry);
    void InsertTableRow(int row, const CorvModel::VIDevNumInfo& entry);
    // Takes the entries at these indexes (ascending) and their rows out together.
    void RemoveEntries(const QVector<int>& indexes);

    // --- DialManagerExport.cpp, DialManagerImport.cpp ---
    QVector<DialNumberList::Key> CheckedKeys();
    void ExportEntries(const QString& path, const QVector<DialNumberList::Key>& keys);
    // One confirmation naming every file an export of `entries` from `path`
    // would replace; true to go on (also when none exists).
    bool ConfirmReplacing(const QString& path, int entries);
    void ImportWorkbook(bool brio);
    void ShowImportResult(const QString& text);
    // The bar and the watchdog go; the import is idle again.
    void EndImportProgress();
    void PlaceReported(DevicePlacement& placement, int64_t parkId, const CorvModel::VIDevNumInfo& entry);
    void NotifyUnplaced();

    Ui_DialManager* ui = nullptr;
    PagedTable* m_table = nullptr;   // source model, sort-filter proxy, page proxy
    std::unique_ptr<DialRowBuilder> m_rows;
    ManulAddDeviceEx* m_deviceDialog = nullptr;   // owned
    QMetaObject::Connection m_checkConnection;   // page proxy dataChanged -> OnCheckBoxStateChanged

    zel::DMutex listMutex;
    DialNumberList numberList;
    std::vector<CorvModel::VIDevNumInfo> importPool;
    CorvModel::VideoTalkDataManager* m_dataManager = nullptr;
    ZrSdk::CVideoIntercomServerCore* m_sipCore = nullptr;
    ZrSdk::IZRSDKDevConfig* m_devConfig = nullptr;
    // The entry opened for editing: its index then, and what finds it again.
    int editRow = -1;
    DialNumberList::Key m_editKey;
    // What the last ModifyDevNum changed, for RevertModify.
    struct AppliedEdit
    {
        bool valid = false;
        bool renumbered = false;
        bool renamed = false;
        int index = -1;
        CorvModel::VIDevNumInfo entry;   // as it was
    };
    AppliedEdit m_applied;
    KxGUI::KxProgressBar* m_progressBar = nullptr;
    QTimer watchdog;
    bool closing = false;
    int m_organizationLevel = 0;
    DialRegisterSipManager* m_dialRegister = nullptr;
    bool importing = false;
    int importTotal = 0;
    int importDone = 0;
    int importRefused = 0;   // devices the host refused at the last hand-over
    bool sipStatusPending = true;
    bool m_listComplete = true;   // the last LoadDialTable read every stored number
    std::unique_ptr<VIConfig_ImportOrExport::ImportOrExportVIConfig> m_importer;
    bool m_exporting = false;
    QStringList m_unplaced;   // reported entries not placed in the organization, not told yet

    // Host registrations, last: they go first, before what their callbacks
    // touch (the destructor releases them earlier still).
    ObserverSubscription m_observer;
    SipCallbackSubscription m_sipCallback;
};

} // namespace VIntercomConfigUI
