#pragma once
#include "FloatFormDialog.h"
#include "corvmodel/CorvModelTypes.h"

#include <QMap>
#include <QString>
#include <QStringList>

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

    BuildingManager* ownerPage = nullptr;
    int OrganizationLevel = 0;
    Ui_CBatchAddOrganization* ui = nullptr;
};

} // namespace VIntercomConfigUI
