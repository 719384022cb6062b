#pragma once
#include "FloatFormDialog.h"
#include "corvmodel/CorvModelTypes.h"

#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>

class Ui_CBatchAddOrganization;
class QLineEdit;

namespace UICommonMdl {
class CFloatDialog;
}

namespace VIntercomConfigUI {

class BuildingManager;

// Creates a run of buildings, the same run of units in each and the same run
// of rooms in each unit (or building, or the park, by the organization
// level) in one host batch. Shown on a floating frame over the page.
class CBatchAddOrganization : public FloatFormDialog
{
    Q_OBJECT
public:
    CBatchAddOrganization(QWidget* parent, BuildingManager* owner);
    ~CBatchAddOrganization() override;

    void ShowAddMode();
    bool DoBatchAdd();
    void ClearEdits();

    // "start", "start + 1", ... as decimal texts.
    static QStringList NumberNames(int start, int quantity);
    // Prefix of the start text followed by its digit tail counted up.
    static QStringList RoomNames(const QString& start, int quantity);
    static QString RoomName(const QString& start, int index);

public slots:
    void OnBtnOKClicked();
    void OnTextBuildingEditChanged(QString strInput);
    void OnTextUnitEditChanged(QString strInput);
    void OnTextRoomEditChanged(QString strInput);
    void OnCheckBoxBuilding();
    void OnCheckBoxUnit();
    void OnCheckBoxRoom();

private:
    bool Commit() override { return DoBatchAdd(); }
    void InitUi();
    // Row checks: the first problem's message (and the edit it belongs to).
    QString CheckNumberRow(QLineEdit* start, QLineEdit* count, int maximum, const QString& emptyStart,
                           const QString& emptyCount, const QString& tooHigh, QLineEdit** at) const;
    QString CheckBuildingRow(QLineEdit** at) const;
    QString CheckUnitRow(QLineEdit** at) const;
    // May cut the start edit to five characters (a start ending in a letter).
    QString CheckRoomRow(QLineEdit** at);
    void ShowTip(QLineEdit* at, const QString& text);

    // What DoBatchAdd hands to the host, and which rows it used.
    struct BatchRequest
    {
        QMap<CorvModel::EM_NODE_TYPE, QStringList> names;
        bool useBuildings = false, useUnits = false, useRooms = false;
        int Count(CorvModel::EM_NODE_TYPE kind) const;
    };
    using RowCheck = std::function<QString(QLineEdit**)>;
    bool CollectRow(BatchRequest* request, CorvModel::EM_NODE_TYPE kind, const RowCheck& check,
                    const std::function<QStringList()>& names);
    bool CollectRequest(BatchRequest* request);
    bool WithinTotals(const BatchRequest& request);
    bool AnyLevelTicked() const;
    bool SendRequest(const BatchRequest& request);

    BuildingManager* ownerPage = nullptr;
    int OrganizationLevel = 0;
    Ui_CBatchAddOrganization* ui = nullptr;
};

} // namespace VIntercomConfigUI
