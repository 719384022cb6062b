#pragma once
#include "VIMessage.h"

#include <QObject>
#include <QString>
#include <QVector>

#include <memory>

class QEventLoop;

namespace VIntercomConfigUI {

// Copies media files into the ftp folder on a thread of its own, so that a
// few hundred MiB do not stop the window; `finished` comes on the thread
// that started the job. The thread works only on what it was handed: the
// job (and its owner) may go while it runs; Cancel, or destroying the job,
// stops it after the current slice without leaving a partial copy, and a
// job destroyed before it finished takes the copies it made with it.
class MediaCopyJob : public QObject
{
    Q_OBJECT
public:
    struct Copy
    {
        QString source;
        QString target;
    };

    explicit MediaCopyJob(QObject* parent = nullptr);
    ~MediaCopyJob() override;

    // Copies in order and stops at the first failure.
    void Start(const QVector<Copy>& copies);
    // Copies every file of `files` whose copy is missing into the ftp folder
    // under a new name and sets its ftppath, waiting in an event loop
    // meanwhile. All or nothing: when one fails, no copy this call made is
    // left and `files` stays as it was; false, with the file's name and the
    // reason. False with no name when the job was destroyed while it waited
    // (then nothing of the caller may be touched).
    bool CopyMissing(QList<VIMessageFile>& files, QString* failedName, QString* error);
    void Cancel();
    bool IsRunning() const { return m_running; }

    // After finished: how many copies were made (in order), and why the
    // next one failed (empty when all were made).
    int CopiesMade() const { return m_made; }
    QString Error() const { return m_error; }
    QString FailedSource() const { return m_failedSource; }

signals:
    void finished(bool ok);

private:
    struct State;
    void OnThreadFinished();

    std::shared_ptr<State> m_state;
    QEventLoop* m_wait = nullptr;
    bool m_running = false;
    int m_made = 0;
    QString m_error;
    QString m_failedSource;
};

} // namespace VIntercomConfigUI
