#pragma once
#include "corvmodel/CorvModelTypes.h"
#include "FloatFormDialog.h"

#include <QString>
#include <QTextCursor>

#include <cstdint>

class Ui_ManulAddRoomEx;

namespace UICommonMdl {
class CFloatDialog;
}

namespace VIntercomConfigUI {

class BuildingManager;

// Add or edit one room. The dialog object itself is never shown: its form
// lives on a floating frame that slides in over the page on exec() and out
// on OK, Cancel, the frame's close button or when the page is hidden.
// exec() answers 1 after a successful save, 0 otherwise.
//
// The page creates it once and reuses it: SetMode(-1, 0) + exec() to add,
// SetMode(id, 1) + LoadRoom(row) + exec() to edit.
class ManulAddRoomEx : public FloatFormDialog
{
    Q_OBJECT
public:
    ManulAddRoomEx(int roomId, QWidget* parent, BuildingManager* ownerPage);
    ~ManulAddRoomEx() override;

    void SetMode(int64_t roomId, int mode);
    void LoadRoom(const CorvModel::VIRoomNumInfo& row);
    bool Save();
    void ClearFields();

    int DialogMode() const { return dialogMode; }
    int64_t EditRoomId() const { return editRoomId; }

public slots:
    void OnBtnAddClicked();
    void OnTextEditChanged();
    void OnSelectTreeNode(int64_t nNodeId, int64_t nNodeType);

private:
    bool Commit() override { return Save(); }
    void InitUi();
    void ShowAddMode();
    void ShowEditMode();
    bool SaveNew(const QString& organization, const QString& number, const QString& name, const QString& password,
                 const QString& remark);
    bool SaveEdit(const QString& organization, const QString& number, const QString& name, const QString& password,
                  const QString& remark);

    BuildingManager* ownerPage = nullptr;
    int dialogMode = 0;
    int OrganizationLevel = 0;
    int64_t editRoomId = -1;
    QString lastRemark;
    QTextCursor remarkCursor;
    Ui_ManulAddRoomEx* ui = nullptr;
};

} // namespace VIntercomConfigUI
