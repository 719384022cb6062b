#include "MediaCopyJob.h"

#include "FtpFolder.h"

#include <QThread>

#include <atomic>

namespace VIntercomConfigUI {

// What the thread and the job share; the thread keeps it alive until it ends.
struct MediaCopyJob::State
{
    QVector<Copy> copies;
    std::atomic<bool> cancel{false};
    int made = 0;          // written by the thread, read after it finished
    QString error;
    QString failedSource;
};

MediaCopyJob::MediaCopyJob(QObject* parent) : QObject(parent)
{
}

MediaCopyJob::~MediaCopyJob()
{
    Cancel();
}

void MediaCopyJob::Start(const QVector<Copy>& copies)
{
    if (m_running)
        return;
    m_state = std::make_shared<State>();
    m_state->copies = copies;
    m_running = true;
    m_made = 0;
    m_error.clear();
    m_failedSource.clear();
    std::shared_ptr<State> state = m_state;
    QThread* thread = QThread::create([state] {
        for (const Copy& copy : qAsConst(state->copies)) {
            QString error;
            if (!FtpFolder::CopyFile(copy.source, copy.target, state->cancel, &error)) {
                state->error = error;
                state->failedSource = copy.source;
                return;
            }
            ++state->made;
        }
    });
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    connect(thread, &QThread::finished, this, &MediaCopyJob::OnThreadFinished);
    thread->start();
}

void MediaCopyJob::Cancel()
{
    if (m_state)
        m_state->cancel = true;
}

void MediaCopyJob::OnThreadFinished()
{
    if (!m_running)
        return;
    m_running = false;
    m_made = m_state->made;
    m_error = m_state->error;
    m_failedSource = m_state->failedSource;
    emit finished(m_error.isEmpty() && m_made == m_state->copies.size());
}

} // namespace VIntercomConfigUI
