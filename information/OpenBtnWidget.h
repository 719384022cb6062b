#pragma once
#include "systemcommon/CTableOperWidget.h"

class QLabel;
class QPushButton;

namespace VIntercomConfigUI {

// The delete cell of a row of the message editor's file list: an 18x18
// delete button (or a blank of the same size), styled by the host's
// "ACSManagerUI" sheet "OpenBtnWidget.qss".
class OpenBtnWidget : public CTableOperWidget
{
public:
    OpenBtnWidget(QWidget* parent, bool withButton);
    ~OpenBtnWidget() override;

    QPushButton* DeleteButton() const { return deleteButton; }

private:
    QPushButton* deleteButton = nullptr;
    QLabel* blankLabel = nullptr;
};

} // namespace VIntercomConfigUI
