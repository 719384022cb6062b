#include "DialManager.h"
#include "ui_DialManager.h"

#include "CImportChoiceDlg.h"
#include "DialImportSession.h"
#include "FileChooser.h"
#include "PageModal.h"
#include "SaveFileCommit.h"
#include "kxgui/KxMessageBox.h"
#include "kxgui/KxMessageNotify.h"
#include "systemcommon/QSystem.h"
#include "zel/DPrintLog.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QPointer>
#include <QSaveFile>

// "Import": the choice, the template copy, and the page's side of an import
// (its file dialog, its button, its slots); the import itself is a
// DialImportSession.

namespace VIntercomConfigUI {

namespace {

const char kStartName[] = QT_TRANSLATE_NOOP("VIntercomConfigUI::DialManager", "VIConfig List Template");
const char kFilter[] = QT_TRANSLATE_NOOP("VIntercomConfigUI::DialManager", "EXCEL files (*.xlsx)");

QString General(const char* text)
{
    return QCoreApplication::translate("QObject", text);
}

void LogCopy(const QString& text)
{
    zel::DPrintLog::instance()->Log("DialManager", __LINE__, "VIntercomConfigUI::DialManager::CreateImportTemplate", "",
                                    zel::DLOG_LEVEL_NORMAL, "%s", qUtf8Printable(text));
}

// Once the copy is whole: owner-writable and dated now (the birth time
// cannot be set on Linux file systems: it stays as the system makes it).
// False when the system refuses either, with the reason logged.
bool FinishCopy(const QString& target)
{
    QFile copy(target);
    if (!copy.setPermissions(copy.permissions() | QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        LogCopy(QString("The owner rights of the template copy %1 could not be set: %2")
                    .arg(target, copy.errorString()));
        return false;
    }
    const QDateTime now = QDateTime::currentDateTime();
    if (!copy.open(QIODevice::ReadWrite) || !copy.setFileTime(now, QFileDevice::FileModificationTime) ||
        !copy.setFileTime(now, QFileDevice::FileAccessTime)) {
        LogCopy(QString("The times of the template copy %1 could not be set: %2").arg(target, copy.errorString()));
        return false;
    }
    return true;
}

// The bytes as the file at `path`, whole or not at all (an older file
// stays as it was); false with the reason.
bool WriteWhole(const QString& path, const QByteArray& bytes, QString* reason)
{
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly)) {
        *reason = out.errorString();
        return false;
    }
    if (!SaveFileCommit::WriteAll(out, bytes.constData(), bytes.size(), reason)) {
        out.cancelWriting();
        return false;
    }
    return SaveFileCommit::Commit(out, reason);
}

// The template as a new file at `target` (replacing one the dialog asked
// about); false when it could not be written whole (an older file stays).
bool CopyTemplate(const QString& source, const QString& target)
{
    QFile in(source);
    if (!in.exists() || !in.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = in.readAll();
    if (in.error() != QFileDevice::NoError)
        return false;
    QString reason;
    if (!WriteWhole(target, bytes, &reason)) {
        LogCopy(QString("The template copy %1 could not be written: %2").arg(target, reason));
        return false;
    }
    return FinishCopy(target);
}

} // namespace

// --- the choice ---------------------------------------------------------------------

void DialManager::OnBtnImport()
{
    RunWithButtonsDisabled(this, closing, OperationButtons(), [this] {
        CImportChoiceDlg dialog;   // no parent: for this use only
        QPointer<DialManager> self(this);
        if (dialog.exec() != QDialog::Accepted || !self)
            return;
        switch (dialog.choice) {
        case CImportChoiceDlg::ChoiceCreateTemplate: CreateImportTemplate(); break;
        case CImportChoiceDlg::ChoiceImportQuillor: ImportVIConfig(); break;
        case CImportChoiceDlg::ChoiceImportBrio: ImportVIConfigBrio(); break;
        default: break;
        }
    });
}

void DialManager::CreateImportTemplate()
{
    QPointer<DialManager> self(this);
    const QString target = FileChooser::GetSaveFileName(this, tr("Save as..."), tr(kStartName), tr(kFilter));
    if (!self || target.isEmpty())
        return;
    if (!CopyTemplate(QSystem::GetInstance()->importTemplatePath, target)) {
        KxGUI::KxMessageBox::ShowInformation(this, General("Prompt"), tr("Create template file failed."),
                                             KxGUI::KxMessageBox::Notice);
        return;
    }
    KxGUI::KxMessageNotify::GetInstance()->AddFileNotification(tr("It's successful to create."), target);
}

// --- the import ---------------------------------------------------------------------

void DialManager::ImportVIConfig()
{
    ImportWorkbook(false);
}

void DialManager::ImportVIConfigBrio()
{
    ImportWorkbook(true);
}

void DialManager::ImportWorkbook(bool brio)
{
    m_import->Pool().clear();
    QPointer<DialManager> self(this);
    const QString path =
        FileChooser::GetOpenFileName(this, brio ? tr("Select a File") : tr("Select File"), tr(kStartName), tr(kFilter));
    if (!self)
        return;
    if (path.isEmpty()) {
        ui->btnImport->setEnabled(true);
        return;
    }
    // The drop rules compare with every listed number: a list read in part
    // is read again, and without it nothing is imported.
    if (!m_listComplete)
        LoadDialTable();
    if (!m_listComplete) {
        ui->btnImport->setEnabled(true);
        return;
    }
    ui->btnImport->setEnabled(false);
    DialImportSession::PageSteps steps;
    steps.handOver = [this] { emit sgnImportExcelFinished(); };
    steps.idle = [this] { ui->btnImport->setEnabled(true); };
    m_import->Import(path, brio, steps);
}

// --- the hand-over and what the host reports back -------------------------------------

void DialManager::slotImportExcelFinished()
{
    m_import->HandOver();
}

void DialManager::slotInsertDialTable(std::vector<CorvModel::VIDevNumInfo> tempImportDevNumInfoPool)
{
    m_import->Report(std::move(tempImportDevNumInfoPool));
}

void DialManager::HandleImportDeviceOrganization(CorvModel::tagVIParkInfo& park, CorvModel::VIDevNumInfo& entry)
{
    m_import->Place(park, entry);
}

} // namespace VIntercomConfigUI
