#pragma once
#include "NewNodeType.h"

#include "kxgui/KxCustomDialog.h"

#include <QString>
#include <cstdint>

class Ui_NewNodeNameDlg;

namespace VIntercomConfigUI {

// Asks for the name of a new organization node or the new name of one:
// the park's name, a building's number or a unit's number. On Save it checks
// the name against the organization and the priority rules and emits
// signaRenameNode; the receiver stores the change. Deletes itself on close.
class CNewNodeNameDlg : public KxGUI::KxCustomDialog
{
    Q_OBJECT
public:
    CNewNodeNameDlg(QWidget* parent, EM_NEW_NODE_TYPE emNodeType, int64_t nUniqueID, const QString& strText);
    ~CNewNodeNameDlg() override;

    static bool IsBlankName(const QString& strName);

    EM_NEW_NODE_TYPE NodeType() const { return m_nodeType; }
    int64_t NodeId() const { return m_nodeId; }

signals:
    void signaRenameNode(EM_NEW_NODE_TYPE emNodeType, int64_t nUniqueID, QString strNode);

public slots:
    void OnBtnSave();
    void OnBtnCancel();
    void OnTextChanged(QString strText);

private:
    // The first failing check's message; empty when the name may be saved.
    QString CheckName(const QString& name) const;
    QString CheckBuildingRename(const QString& name) const;
    QString CheckUnitAdd(const QString& name) const;
    QString CheckUnitRename(const QString& name) const;

    Ui_NewNodeNameDlg* ui = nullptr;
    EM_NEW_NODE_TYPE m_nodeType;
    int64_t m_nodeId;
};

} // namespace VIntercomConfigUI
