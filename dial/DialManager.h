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
#include <QVector>
#include <QWidget>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class Ui_DialManager;
class QAbstractButton;
class QTimer;
class DialRegisterSipManager;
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

class DialImportSession;
class DialLiveState;
class DialNumberHost;
class DialNumberRows;
class PagedTable;
class ManulAddDeviceEx;

// Page 1, "Dial Manager": the host devices that have a SIP number, one row
// per number, and the number operations (add, change, delete) that the
// add/edit device dialog and the row buttons call.
//
// Where each concern lives:
//   DialManager.cpp         frame and table, paging, search, header tick, status prompt, and the
//                           live state's and the import's slots, forwarded
//   DialManagerNumbers.cpp  the number operations: add, change (and its undoing), delete, the dialog
//   DialManagerDelete.cpp   the row buttons, the row delete and the delete of checked rows
//   DialManagerExport.cpp   "Export": the ticked entries into number-plan workbooks (NumberPlanExport)
//   DialManagerImport.cpp   "Import": the choice, the template copy, the page's side of an import
//   DialManagerPush.cpp     the address-book push of a door station (AddressBookCollector)
// and the classes it is built from:
//   DialNumberRows     the number list and the table's rows as one (rows answered from the list)
//   DialNumberHost     a number at the SIP core, in the store and at the dial register
//   SameAddressMerge   a number given or reported at a listed address takes its entries' place
//   DialLiveState      registration and device state on the GUI thread
//   DialImportSession  an import: pool, hand-over, progress and watchdog, reports, result
//   ManulAddDeviceEx   the add/edit device dialog ("Add", Modify)
//   frame/PagedTable   the paged, searchable table (chain, pager, search, header tick, widths)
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
    // A row of its own after the listed ones, drawn from the entry.
    void AppendRow(CorvModel::VIDevNumInfo entry);
    // The row shows the entry in columns 1 to 8 (check state and "No." stay).
    void UpdateRow(int row, CorvModel::VIDevNumInfo& entry);
    void RenumberRows();
    // The row goes with its entry: rows are answered from the list.
    void RemoveTableRow(int row);
    void PlaceProgressBar();
    void ShowProgressBar();
    ZrSdk::CVideoIntercomServerCore* SipServerCore() const { return m_sipCore; }

    // --- number operations (DialManagerNumbers.cpp) --------------------------------
    // false when refused (nothing changed); the refusal is notified.
    bool AddDevNum(int64_t devId, std::string number, int kind, std::string sipPassword);
    // Applies an edit to the entry opened by EditRow. false when refused or
    // when the change could not be made (the old number is then kept, or
    // told lost). Tells "edit is succeed", or leaves it to the device
    // dialog's save (FinishDialogSave).
    bool ModifyDevNum(std::string name, std::string number, int kind, std::string sipPassword);
    // The entry's number leaves the stored records, the SIP core and, with
    // its device, the organization. Does not renumber. false (nothing
    // changed, not told) when the store keeps the record or there is no
    // such entry.
    bool DeleteDevNum(int index);
    void EditRow(int index);
    // Undoes the last edit ModifyDevNum applied (the old number, kind,
    // password and name; not the organization). false when there was none
    // or the old number could not be given back (not told: the dialog says
    // what stands).
    bool RevertModify();
    // A number just given to a device leaves the SIP core, the store and the
    // table again (the organization is left alone). false when the store
    // keeps it (told) or the device has no entry.
    bool WithdrawNumber(int64_t devId);
    // The device dialog's save, around its number operation and placement:
    // while it is open, what only a save that stands may do waits for
    // FinishDialogSave, since the placement may yet be refused and the
    // number undone: the entries at the new number's address giving way
    // (AddDevNum lists the new entry beside them), the dial register
    // learning it, ModifyDevNum's "edit is succeed". `stands`: the number
    // and the placement stand; otherwise the dialog has undone the number.
    void BeginDialogSave();
    void FinishDialogSave(bool stands);

    // --- export, import and the address-book push -------------------------------------
    // Writes the entries at these list indexes (DialManagerExport.cpp).
    void ExportDialTable(QString path, std::vector<int> rows);
    // Places a reported entry's device in the organization (DialManagerImport.cpp).
    void HandleImportDeviceOrganization(CorvModel::tagVIParkInfo& park, CorvModel::VIDevNumInfo& entry);
    // The address book of the door station of entry `index` (DialManagerPush.cpp).
    void SynchroMailList(int index, bool flag);
    // false when nothing was sent (no device configuration, unknown device).
    bool SendSynchroMailList(int64_t devId, std::vector<std::string> numbers, bool flag);
    bool IsImporting() const;
    const QTimer& Watchdog() const;

    // Read-only views for tests and benchmarks.
    int NumberCount() const;
    CorvModel::VIDevNumInfo NumberAt(int i) const;
    PagedTable* Table() const { return m_table; }
    // The add/edit device dialog; null until "Add" or Modify first opened it.
    ManulAddDeviceEx* DeviceDialog() const { return m_deviceDialog; }

    // --- live registration and device state (DialLiveState) --------------------------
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
    // buttons (DialManagerNumbers.cpp, DialManagerDelete.cpp)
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
    // the page's buttons disabled. false when the page went meanwhile.
    bool RunDeviceDialog(int64_t devId, int mode, const CorvModel::VIDevNumInfo* entry = nullptr);
    // After the dialog: the page `shownPage` again, or with `followEntry`
    // the page that holds the entry; its row scrolled to when it is shown.
    void KeepInView(const DialNumberList::Key& key, int shownPage, bool followEntry);

    // --- DialManagerNumbers.cpp, DialManagerDelete.cpp ---
    bool IsDeviceInTalk(int64_t devId) const;
    // A copy of entry `index`; false when there is none.
    bool EntryAt(int index, CorvModel::VIDevNumInfo* entry);
    // Notifies and answers true when the device is in a call.
    bool RefusedInTalk(int64_t devId);
    // A number that stands: the entries of its address give way to the
    // listed entry, the dial register learns it.
    void SettleNumber(const CorvModel::VIDevNumInfo& entry);
    // The entry removed for a change of number back at `index`, everywhere;
    // false (not told) when the core or the store refuses it: nothing is written.
    bool RestoreNumber(int index, const CorvModel::VIDevNumInfo& entry,
                       const std::vector<std::pair<int64_t, int>>& placements);
    void DeleteRowWithConfirmation(int index);
    // The keys and rows of the checked entries; false (told) when one of
    // their devices is in a call.
    bool CheckedEntries(QVector<DialNumberList::Key>* keys, QVector<int>* rows);

    // --- DialManagerExport.cpp, DialManagerImport.cpp ---
    QVector<DialNumberList::Key> CheckedKeys();
    void ExportEntries(const QString& path, const QVector<DialNumberList::Key>& keys);
    // One confirmation naming every file an export of `entries` from `path`
    // would replace; true to go on (also when none exists).
    bool ConfirmReplacing(const QString& path, int entries);
    void ImportWorkbook(bool brio);

    Ui_DialManager* ui = nullptr;
    PagedTable* m_table = nullptr;   // source model, sort-filter proxy, page proxy
    std::unique_ptr<DialNumberRows> m_rows;   // the number list and its rows
    ManulAddDeviceEx* m_deviceDialog = nullptr;   // owned
    QMetaObject::Connection m_checkConnection;   // page proxy dataChanged -> OnCheckBoxStateChanged

    zel::DMutex listMutex;   // guards the list (m_rows)
    CorvModel::VideoTalkDataManager* m_dataManager = nullptr;
    ZrSdk::CVideoIntercomServerCore* m_sipCore = nullptr;
    ZrSdk::IZRSDKDevConfig* m_devConfig = nullptr;
    DialRegisterSipManager* m_dialRegister = nullptr;
    std::unique_ptr<DialNumberHost> m_host;
    std::unique_ptr<DialLiveState> m_live;
    std::unique_ptr<VIConfig_ImportOrExport::ImportOrExportVIConfig> m_importer;
    std::unique_ptr<DialImportSession> m_import;

    // The entry opened for editing: its index then, and what finds it again.
    int editRow = -1;
    DialNumberList::Key m_editKey;
    DialNumberList::Key m_added;   // the entry the last AddDevNum made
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
    // The device dialog's save in progress, and what waits for it to stand.
    struct DialogSave
    {
        bool open = false;
        bool edited = false;   // ModifyDevNum applied an edit
        bool added = false;    // AddDevNum gave `entry` its number
        CorvModel::VIDevNumInfo entry;
    };
    DialogSave m_save;

    bool closing = false;
    int m_organizationLevel = 0;
    bool sipStatusPending = true;
    bool m_listComplete = true;   // the last LoadDialTable read every stored number
    bool m_exporting = false;

    // Host registrations, last: they go first, before what their callbacks
    // touch (the destructor releases them earlier still).
    ObserverSubscription m_observer;
    SipCallbackSubscription m_sipCallback;
};

} // namespace VIntercomConfigUI
