#pragma once
#include "DialPageFixture.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <map>
#include <string>

class QComboBox;
class QLabel;
class QLineEdit;
namespace VIntercomConfigUI {
class CCommunityComboBox;
class CTreeComboBox;
class ManulAddDeviceEx;
}

// The "Dial Manager" page and its add/edit device dialog over an
// organization of the level:
//   level 0  buildings "1", "3", "5" with unit "2" each, building "3" also
//            unit "4" (no rooms), building "99" with unit "1"; rooms 3#2: 101,
//            102; 5#2: 0101, 1201; 1#2: 301
//   level 1  buildings "1", "3", "5", "7" (no rooms), "99"; rooms 3: 101,
//            102; 5: 0101, 1201; 1: 301
//   level 2  rooms 12, 101, 102 in the park
// and online host devices without a number: door stations of sub-types 2
// ("KDU"), 1, 4, 5 and 3, an indoor monitor, a management station, an access
// controller; an offline door station.
//
// The dialog runs modally: the With... calls run `body` inside it and cancel
// it afterwards unless the body closed it.
class DeviceDialogSite
{
public:
    explicit DeviceDialogSite(int level);

    DialPageFixture fx;
    HostFixture& host;
    int level = 0;
    std::map<std::string, int64_t> devices;   // "door", "villa", "apartment", "confirm", "sub3", "monitor",
                                              // "kmu", "access", "offline"

    int64_t BuildingId(const std::string& name) const;
    int64_t UnitId(const std::string& building, const std::string& unit) const;
    // The room under its node ("3#2", "5" or "" by the level).
    int64_t RoomId(const std::string& node, const std::string& number) const;

    // false when the dialog did not open.
    bool WithAddDialog(const std::function<void()>& body);
    bool WithEditDialog(int viewRow, const std::function<void()>& body);

    VIntercomConfigUI::ManulAddDeviceEx* Dialog() const;
    QWidget* Form() const;   // the frame's central widget
    QComboBox* Kinds() const;
    QStringList KindTexts() const;
    VIntercomConfigUI::CTreeComboBox* DevicePicker() const;
    VIntercomConfigUI::CCommunityComboBox* Organization() const;
    QComboBox* Rooms() const;
    QLineEdit* Edit(const char* objectName) const;
    QLabel* Label(const char* objectName) const;
    QString Number() const;   // lineEditNumber

    // The operator's steps, through the widgets.
    bool PickDevice(int64_t devId);
    bool ChooseKind(const QString& text);
    // A node of the organization picker by its tree type (256, 257, 258).
    bool ChooseNode(int treeType, int64_t id);
    // The node that holds rooms at the level ("3#2", "5" or "" for the park).
    bool ChooseRoomNode(const std::string& node);
    bool ChooseRoom(const QString& number);
    void Type(const char* editName, const QString& text);
    // Clicks Add / Save; true when the dialog closed with success.
    bool PressSave();

private:
    bool RunDialog(const std::function<void()>& open, const std::function<void()>& body);
};
