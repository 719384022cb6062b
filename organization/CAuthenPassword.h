#pragma once
#include <QString>
#include <QWidget>

class Ui_CAuthenPassword;

namespace VIntercomConfigUI {

// The door-opening password of one room: six digits, or none.
// The panel only holds the text; its owner reads it with GetPassword when it
// saves and resets it with ClearPassword / SetPassword before every use.
class CAuthenPassword : public QWidget
{
    Q_OBJECT
public:
    explicit CAuthenPassword(QWidget* parent = nullptr);
    ~CAuthenPassword() override;

    QString GetPassword() const;
    // An empty text keeps the stored password.
    void SetPassword(const QString& password);
    void ClearPassword();

    // The example shown in the help tooltip. It is deliberately not the
    // installation's default password, which is a secret.
    static QString HelpText();

signals:
    void SignalPasswordChanged();

public slots:
    void OnBtnAddClicked();
    void OnBtnDeleteClicked();
    void OnBtnChangeClicked();
    void OnBtnOkClicked();
    void OnBtnCancelClicked();

private:
    void RefreshButtons();
    bool ValidatePassword();

    Ui_CAuthenPassword* ui = nullptr;
    QString m_password;
};

} // namespace VIntercomConfigUI
