/*
 * Installs save and open hooks in FileChooser that answer from scripted queues. The hooks share
 * one State with the script object, so it stays alive for as long as either needs it. The
 * destructor sets empty hooks and does not bring back earlier ones, so two scripts must not
 * overlap.
 */
#include "FileDialogScript.h"

#include "FileChooser.h"

#include <QStringList>

using VIntercomConfigUI::FileChooser;

struct FileDialogScript::State
{
    QStringList saves;
    QStringList opens;
    QList<Call> calls;
    std::function<void()> during;

    QString Answer(bool save, const QString& caption, const QString& dir, const QString& filter)
    {
        // Recorded before the action runs, so Calls() read from inside the action already includes
        // this dialog.
        calls.append(Call{save, caption, dir, filter});
        if (during) {
            // Taken out and cleared first, so the action runs once and may set the one for a later
            // dialog.
            const std::function<void()> action = std::move(during);
            during = nullptr;
            action();
        }
        // The queue is read after the action, so an answer added by it still counts.
        QStringList& queue = save ? saves : opens;
        return queue.isEmpty() ? QString() : queue.takeFirst();
    }
};

FileDialogScript::FileDialogScript() : m_state(std::make_shared<State>())
{
    const std::shared_ptr<State> state = m_state;
    FileChooser::SetSaveFileNameHook([state](QWidget*, const QString& caption, const QString& dir, const QString& filter) {
        return state->Answer(true, caption, dir, filter);
    });
    FileChooser::SetOpenFileNameHook([state](QWidget*, const QString& caption, const QString& dir, const QString& filter) {
        return state->Answer(false, caption, dir, filter);
    });
}

FileDialogScript::~FileDialogScript()
{
    FileChooser::SetSaveFileNameHook({});
    FileChooser::SetOpenFileNameHook({});
}

void FileDialogScript::AnswerSave(const QString& path)
{
    m_state->saves.append(path);
}

void FileDialogScript::AnswerOpen(const QString& path)
{
    m_state->opens.append(path);
}

void FileDialogScript::DuringNextDialog(std::function<void()> action)
{
    m_state->during = std::move(action);
}

QList<FileDialogScript::Call> FileDialogScript::Calls() const
{
    return m_state->calls;
}
