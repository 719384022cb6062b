#pragma once
#include "kxgui/KxComboBoxPopupContainer.h"
#include "kxgui/KxCustomComboBox.h"

#include <QModelIndex>

#include <cstdint>

namespace CorvModel {
class VideoIntercomTreeModelEx;
}
namespace CorvComponent {
class VideoIntercomTreeCtrl;
}

namespace VIntercomConfigUI {

class CCommunityComboBox;

// Drop-down of the organization picker: the host organization tree, always
// fully expanded. Every click on an item is reported with the node's id and
// tree node type (256 park, 257 building, 258 unit).
class CCommunityPopTree : public KxGUI::KxComboBoxPopupContainer
{
    Q_OBJECT
public:
    CCommunityPopTree(int level, CCommunityComboBox* parent);
    ~CCommunityPopTree() override;

    void InitTree();
    void ReleaseTree();

    CorvComponent::VideoIntercomTreeCtrl* Tree() const { return m_pTree; }
    CorvModel::VideoIntercomTreeModelEx* Model() const { return m_pModel; }

signals:
    void SignalClickedNode(int64_t nNodeId, int64_t nNodeType);

public slots:
    void SlotClicked(QModelIndex index, int mouseButton);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    CorvModel::VideoIntercomTreeModelEx* m_pModel = nullptr;
    CorvComponent::VideoIntercomTreeCtrl* m_pTree = nullptr;
    int m_level = 0;
};

// Combo box whose drop-down is the organization tree. It accepts only the
// node that holds rooms at the current organization level (a unit, a
// building or the park; never building "99"), shows its name as its single
// entry and keeps its ids. Embedding dialogs call InitTree once and read the
// ids directly; a dialog showing an existing record sets text and ids itself.
class CCommunityComboBox : public KxGUI::KxCustomComboBox
{
    Q_OBJECT
public:
    explicit CCommunityComboBox(QWidget* parent = nullptr);
    ~CCommunityComboBox() override;

    void InitTree();
    void ReleaseTree();
    bool eventFilter(QObject* watched, QEvent* event) override;

    CCommunityPopTree* PopTree() const { return m_pPopTree; }
    int Level() const { return m_level; }

    int64_t selectedUnitId = -1;
    int64_t selectedBuildingId = -1;
    int64_t selectedParkId = -1;

signals:
    // Every click in the tree, accepted or not, after the picker handled it.
    void SignalClickedNode(int64_t nNodeId, int64_t nNodeType);

protected:
    void resizeEvent(QResizeEvent* event) override;

private slots:
    void OnNodeClicked(int64_t nNodeId, int64_t nNodeType);

private:
    void InitPopTree();
    void Accept(const QString& text, int64_t unitId, int64_t buildingId);

    CCommunityPopTree* m_pPopTree = nullptr;
    int m_level = 0;
};

} // namespace VIntercomConfigUI
