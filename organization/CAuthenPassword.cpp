#include "CAuthenPassword.h"
#include "ui_CAuthenPassword.h"

#include "uicommon/CommonFun.h"

#include <QRegExp>
#include <algorithm>
#include <QRegExpValidator>

namespace VIntercomConfigUI {

namespace {
// Where the host draws the error hint of a line edit.
constexpr int kHintPosition = 2;
constexpr int kPasswordLength = 6;
} // namespace

QString CAuthenPassword::HelpText()
{
    return QStringLiteral(
        "This door opening password is used to synchronize the KRU and KDU devices. After being issued, the KRU "
        "device password can be changed. On the KDU, the door can be opened by entering the \"# room number door "
        "opening password #\". The above door opening command consists of a 6-digit room number and a 6-digit door "
        "opening password. When the room number is less than 6 digits, it is necessary to enter '0' before the room "
        "number to fill in 6 digits; for example, for the room number 1601 and the door opening password 135790, "
        "enter \"# 001601135790 #\".");
}

CAuthenPassword::CAuthenPassword(QWidget* parent)
    : QWidget(parent)
    , ui(new Ui_CAuthenPassword)
{
    ui->setupUi(this);
    ui->lbIcon->hide();
    ui->lblIconPic->setToolTip(HelpText());

    auto* validator = new QRegExpValidator(QRegExp("^$|[0-9]{,8}$", Qt::CaseSensitive, QRegExp::RegExp), this);
    for (QLineEdit* edit : {static_cast<QLineEdit*>(ui->m_editPassword), static_cast<QLineEdit*>(ui->m_editConfirm)}) {
        edit->setMaxLength(kPasswordLength);
        edit->setValidator(validator);
    }
    ui->m_btnPwdAdd->setCursor(Qt::PointingHandCursor);
    ui->m_btnChange->setToolTip(tr("Modify"));
    ui->m_btnDelete->setToolTip(tr("Delete"));
    ui->wgtPassword->hide();

    connect(ui->m_btnPwdAdd, &QAbstractButton::clicked, this, &CAuthenPassword::OnBtnChangeClicked);
    connect(ui->m_btnChange, &QAbstractButton::clicked, this, &CAuthenPassword::OnBtnChangeClicked);
    connect(ui->m_btnDelete, &QAbstractButton::clicked, this, &CAuthenPassword::OnBtnDeleteClicked);
    connect(ui->m_btnOK, &QAbstractButton::clicked, this, &CAuthenPassword::OnBtnOkClicked);
    connect(ui->m_btnCancel, &QAbstractButton::clicked, this, &CAuthenPassword::OnBtnCancelClicked);

    setObjectName("CAuthenPassword");
    UICommonMdl::CommonFun::SetStyleSheet(this, QString(), "CAuthenPassword.css", "VIntercomConfigUI");
    RefreshButtons();
}

CAuthenPassword::~CAuthenPassword()
{
    delete ui;
}

QString CAuthenPassword::GetPassword() const
{
    return m_password;
}

void CAuthenPassword::SetPassword(const QString& password)
{
    if (!password.isEmpty()) {
        m_password = password;
        ui->m_editPassword->setText(password);
        ui->m_editConfirm->setText(password);
    }
    RefreshButtons();
}

void CAuthenPassword::ClearPassword()
{
    ui->wgtPassword->hide();
    m_password.clear();
    ui->m_editPassword->clear();
    ui->m_editConfirm->clear();
    RefreshButtons();
}

void CAuthenPassword::RefreshButtons()
{
    ui->m_editConfirm->showErrorHint(false, QString(), kHintPosition);
    ui->m_editPassword->showErrorHint(false, QString(), kHintPosition);
    const bool hasPassword = !m_password.isEmpty();
    ui->m_btnPwdAdd->setVisible(!hasPassword);
    ui->lbIcon->setVisible(hasPassword);
    ui->m_btnChange->setVisible(hasPassword);
    ui->m_btnDelete->setVisible(hasPassword);
}

bool CAuthenPassword::ValidatePassword()
{
    const QString newPassword = ui->m_editPassword->text();
    const QString confirm = ui->m_editConfirm->text();

    if (newPassword.isEmpty()) {
        ui->m_editPassword->setFocus();
        ui->m_editPassword->showErrorHint(true, tr("Please enter a new password."), kHintPosition);
        return false;
    }
    if (confirm.isEmpty()) {
        ui->m_editConfirm->setFocus();
        ui->m_editConfirm->showErrorHint(true, tr("Please enter confirm password."), kHintPosition);
        return false;
    }
    if (newPassword.size() != kPasswordLength) {
        ui->m_editPassword->setFocus();
        ui->m_editPassword->showErrorHint(true, tr("New password must consist of 6 numbers."), kHintPosition);
        return false;
    }
    if (newPassword != confirm) {
        ui->m_editConfirm->setFocus();
        ui->m_editConfirm->showErrorHint(true, tr("Two passwords do not match."), kHintPosition);
        return false;
    }
    QString reversed(newPassword);
    std::reverse(reversed.begin(), reversed.end());
    if (reversed == newPassword) {
        ui->m_editPassword->setFocus();
        ui->m_editConfirm->setFocus();
        ui->m_editConfirm->showErrorHint(true, tr("The password cannot be symmetrical with itself."), kHintPosition);
        return false;
    }
    return true;
}

void CAuthenPassword::OnBtnAddClicked()
{
    ui->wgtPassword->show();
}

void CAuthenPassword::OnBtnChangeClicked()
{
    ui->wgtPassword->show();
    ui->m_editPassword->clear();
    ui->m_editConfirm->clear();
}

void CAuthenPassword::OnBtnOkClicked()
{
    if (!ValidatePassword())
        return;
    ui->wgtPassword->hide();
    const QString entered = ui->m_editPassword->text();
    if (entered != m_password) {
        m_password = entered;
        emit SignalPasswordChanged();
    }
    RefreshButtons();
}

void CAuthenPassword::OnBtnCancelClicked()
{
    ui->wgtPassword->hide();
    ui->m_editPassword->setText(m_password);
    ui->m_editConfirm->setText(m_password);
    RefreshButtons();
}

void CAuthenPassword::OnBtnDeleteClicked()
{
    ui->wgtPassword->hide();
    m_password.clear();
    ui->m_editPassword->clear();
    ui->m_editConfirm->clear();
    RefreshButtons();
    emit SignalPasswordChanged();
}

} // namespace VIntercomConfigUI
