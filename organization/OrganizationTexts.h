#pragma once
#include <QHash>
#include <QPair>
#include <QString>

#include <cstdint>
#include <vector>

namespace CorvModel {
class VIParkDataManagerEx;
struct tagVIRoomInfo;
struct VIRoomNumInfo;
}

namespace VIntercomConfigUI {

// The organization texts of many rooms from one read of the organization,
// the same texts GetRoomOrganazation gives room by room.
class OrganizationTexts
{
public:
    bool Load(CorvModel::VIParkDataManagerEx* store);
    QString Text(const CorvModel::tagVIRoomInfo& room) const;

    // The room-table entries of the rooms, in order: "Organization" is the
    // room's organization text, `separator` and its number. The rooms' texts
    // move into the entries (no second copy of them is made). `complete`,
    // when given, tells whether every text could be read.
    static std::vector<CorvModel::VIRoomNumInfo> RoomEntries(CorvModel::VIParkDataManagerEx* store,
                                                            std::vector<CorvModel::tagVIRoomInfo>&& rooms,
                                                            const QString& separator, bool* complete = nullptr);

private:
    int m_level = 0;
    int64_t m_firstPark = -1;
    QHash<int64_t, QString> m_parks;
    QHash<int64_t, QPair<QString, int64_t>> m_buildings;
    QHash<int64_t, QPair<QString, int64_t>> m_units;
};

} // namespace VIntercomConfigUI
