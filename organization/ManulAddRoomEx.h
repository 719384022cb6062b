#pragma once
#include "kxgui/KxCustomDialog.h"
#include "corvmodel/CorvModelTypes.h"
#include "FloatFrameDialog.h"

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
class ManulAddRoomEx : public KxGUI::KxCustomDialog
{
    Q_OBJECT
public:
    ManulAddRoomEx(int roomId, QWidget* parent, BuildingManager* ownerPage);
    ~ManulAddRoomEx() override;

    bool eventFilter(QObject* watched, QEvent* event) override;
    int exec() override;

    void SetMode(int64_t roomId, int mode);
    void LoadRoom(const CorvModel::VIRoomNumInfo& row);
    bool Save();
    void ClearFields();

    // For tests and the page: the frame that carries the form.
    UICommonMdl::CFloatDialog* FloatDialog() const { return floatFrame.Frame(); }
    int DialogMode() const { return dialogMode; }
    int64_t EditRoomId() const { return editRoomId; }

signals:
    void SignalCloseWgtDis();
    void sgnEnableParentWgt(bool enable);

public slots:
    void OnBtnAddClicked();
    void OnAnimationFinished();
    void OnBtnCancelClicked();
    void OnTextEditChanged();
    void OnSelectTreeNode(int64_t nNodeId, int64_t nNodeType);

private:
    void InitUi();
    void ShowAddMode();
    void ShowEditMode();
    void CloseFrame(int result);
    bool SaveNew(const QString& organization, const QString& number, const QString& name, const QString& password,
                 const QString& remark);
    bool SaveEdit(const QString& organization, const QString& number, const QString& name, const QString& password,
                  const QString& remark);

    FloatFrameDialog floatFrame;
    BuildingManager* ownerPage = nullptr;
    int dialogMode = 0;
    int OrganizationLevel = 0;
    int64_t editRoomId = -1;
    QString lastRemark;
    QTextCursor remarkCursor;
    Ui_ManulAddRoomEx* ui = nullptr;
};

} // namespace VIntercomConfigUI
