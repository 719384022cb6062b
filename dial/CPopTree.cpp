#include "CPopTree.h"

#include "CTreeComboBox.h"
#include "SkinStyleSheet.h"
#include "TreeComboPopup.h"
#include "VIConfigSearchTree.h"

#include <QMouseEvent>

namespace VIntercomConfigUI {

CPopTree::CPopTree(CTreeComboBox* parent) : KxGUI::KxComboBoxPopupContainer(parent)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setObjectName(QStringLiteral("CPopTree"));
    LoadOwnStyleSheet(this);
}

CPopTree::~CPopTree() = default;

void CPopTree::InitTree()
{
    if (searchTree)
        return;
    searchTree = new VIConfigSearchTree(this);
    searchTree->setGeometry(0, 0, width(), height());
    connect(searchTree, &VIConfigSearchTree::SignalClickedDevice, this, &CPopTree::SignalClickedDevice);
}

void CPopTree::mousePressEvent(QMouseEvent* event)
{
    KeepPressFromReopening(this, event);
    QWidget::mousePressEvent(event);
}

void CPopTree::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (searchTree)
        searchTree->setGeometry(0, 0, width(), height());
}

} // namespace VIntercomConfigUI
