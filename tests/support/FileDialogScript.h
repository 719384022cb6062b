#pragma once
#include <QList>
#include <QString>

#include <functional>
#include <memory>

// Answers the module's one-file save and open dialogs (FileChooser) in place
// of the operator while it lives: each dialog takes the next answer of its
// queue (an empty queue cancels) and is recorded.
class FileDialogScript
{
public:
    struct Call
    {
        bool save = false;
        QString caption;
        QString dir;      // the proposed name or start path
        QString filter;
    };

    FileDialogScript();
    ~FileDialogScript();
    FileDialogScript(const FileDialogScript&) = delete;
    FileDialogScript& operator=(const FileDialogScript&) = delete;

    void AnswerSave(const QString& path);
    void AnswerOpen(const QString& path);
    // Runs inside the next dialog, as the operator's other clicks would
    // while a real one is open.
    void DuringNextDialog(std::function<void()> action);
    QList<Call> Calls() const;

private:
    struct State;
    std::shared_ptr<State> m_state;
};
