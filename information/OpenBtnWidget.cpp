#include "OpenBtnWidget.h"

#include "uicommon/CommonFun.h"

#include <QLabel>
#include <QObject>
#include <QPushButton>

namespace VIntercomConfigUI {

namespace {
constexpr int kCellSide = 18;
} // namespace

OpenBtnWidget::OpenBtnWidget(QWidget* parent, bool withButton) : CTableOperWidget(parent)
{
    if (withButton) {
        deleteButton = new QPushButton(this);
        deleteButton->setFocusPolicy(Qt::NoFocus);
        deleteButton->setToolTip(QObject::tr("Delete"));
        deleteButton->setObjectName("delelFileBtn");
        deleteButton->setFixedSize(kCellSide, kCellSide);
        AddItem(deleteButton);
    } else {
        blankLabel = new QLabel(this);
        blankLabel->setFixedSize(kCellSide, kCellSide);
        blankLabel->setStyleSheet("background:transparent;");
        AddItem(blankLabel);
    }
    setObjectName("OpenBtnWidget");
    QString sheet;
    if (UICommonMdl::CommonFun::loadStyleSheet(
            UICommonMdl::CommonFun::GetSkinPath("ACSManagerUI", objectName() + ".qss"), sheet))
        setStyleSheet(sheet);
}

OpenBtnWidget::~OpenBtnWidget()
{
    delete deleteButton;
    delete blankLabel;
}

} // namespace VIntercomConfigUI
