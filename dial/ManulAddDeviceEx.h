#pragma once
#include "FloatFormDialog.h"
#include "corvmodel/CorvModelTypes.h"

#include <QString>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class Ui_ManulAddDeviceEx;
class QWidget;

namespace VIntercomConfigUI {

class DialManager;
struct DeviceKindOffer;

// Add or edit the SIP number of one host device and place the device in the
// organization. Like every floating-form dialog it is never shown itself:
// its form slides in over the page on exec() and out on Add/Save, Cancel,
// the frame's close button or when the page is hidden.
//
//   ManulAddDeviceEx.cpp        frame, modes, the device and its kinds
//   ManulAddDeviceExSave.cpp    Save: the checks, the placement node, the number and the placement
//   ManulAddDeviceExNumber.cpp  the number: kind change, node, room, digits, extension, SetEditData
//   SipNumberRules              the number layout the number slots compose and parse with
//   DeviceKindOffer             which kinds a device may be
//
// The page creates it once and reuses it: SetSipServer once; SetMode(-1, 0)
// + exec() to add; SetMode(id, 1) + SetEditData(...) + exec() to edit.
class ManulAddDeviceEx : public FloatFormDialog
{
    Q_OBJECT
public:
    ManulAddDeviceEx(QWidget* parent, DialManager* owner);
    ~ManulAddDeviceEx() override;

    void InitUi();
    void SetSipServer(std::string address, int port);
    // Resets every input but the two pickers' trees: mode 0 add, 1 edit.
    void SetMode(int64_t nDeviceID, int mode);
    void ShowAddMode();
    void ShowEditMode();
    // The checks in order, then the page's number operation and the
    // placement; false keeps the dialog open with its input.
    bool Save();
    // Edit mode: the entry's device, number, kind and SIP password.
    void SetEditData(std::string number, int kind, std::string password);
    void ResetOrganizationToPark();
    // A translated name of a host device category (1 to 26); for the
    // access-control category the device's type text decides. Empty for
    // codes without a name.
    QString GetDeviceCategoryName(int category, const QString& typeText) const;

    // Read-only views for tests.
    int64_t DeviceId() const { return deviceId; }
    int DialogMode() const { return dialogMode; }
    QString NumberPrefix() const { return numberPrefix; }

public slots:
    void OnBtnAddClicked();
    void OnSelectDevice(int64_t nDeviceID, int nDevType, int& nRealType);
    void OnSelectDeviceEX(int64_t nDeviceID);
    void OnCmbCurrentIndexChanged(int nIndex);
    void OnSelectTreeNode(int64_t nNodeId, int64_t nNodeType);
    void OnCmbRoomSelectChanged(int iIndex);
    void OnEditChanged(QString strInput);
    void OnEditNum1EditingFinish(QString qstrText);
    void OnEditNum2EditingFinish(QString qstrText);

private:
    // Where Save places the device: a node of the store (EM_NODE_TYPE, id).
    struct Placement
    {
        int nodeType = -1;
        int64_t nodeId = -1;
    };

    bool Commit() override { return Save(); }
    void InitNumberFields();
    // The kind of the current kind text; false when the text has none.
    bool CurrentKind(int* kind) const;
    QString KindText(int kind) const;
    void OfferKinds(const DeviceKindOffer& offer);
    bool CheckInput(int kind);
    bool FindPlacement(int kind, Placement* placement);
    bool SaveEdit(int kind, const Placement& placement);
    bool SaveAdd(int kind, const Placement& placement);

    // --- ManulAddDeviceExNumber.cpp ---
    QString ParkName() const;
    // The rooms of a node (the park: every room); false (told) when the
    // store could not read them all.
    bool RoomsOf(int64_t nodeId, int nodeType, std::vector<CorvModel::tagVIRoomInfo>& rooms) const;
    void ShowOrganization(const QString& text);
    void ShowKindFields(int kind);
    void FillRooms(const std::vector<CorvModel::tagVIRoomInfo>& rooms);
    // The extension field of a room device's kind.
    QString RoomExtension(int kind) const;
    // Finds the stored number's building, unit and room; false when the
    // organization lacks one of them. Sets the picker's ids and text and the
    // room list.
    bool ShowStoredNode(int kind, const QString& building, const QString& unit, const QString& room);

    DialManager* ownerPage = nullptr;
    int64_t deviceId = -1;
    std::string editedNumber;   // edit mode: the number the entry had
    int dialogMode = 0;
    std::string sipServerIp;
    int sipServerPort = 0;
    std::map<QString, int> kindByText;
    QString numberPrefix;
    int OrganizationLevel = 0;
    Ui_ManulAddDeviceEx* ui = nullptr;
};

} // namespace VIntercomConfigUI
