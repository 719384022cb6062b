#include "MediaCopyJob.h"

#include "FtpFolder.h"

#include <QEventLoop>
#include <QFileInfo>
#include <QPointer>
#include <QThread>

#include <atomic>
#include <mutex>

namespace VIntercomConfigUI {

// What the thread and the job share; the thread keeps it alive until it ends.
struct MediaCopyJob::State
{
    QVector<Copy> copies;
    std::atomic<bool> cancel{false};
    int made = 0;          // written by the thread, read after it finished
    QString error;
    QString failedSource;

    // Copies nobody will take: the job went before it had the result.
    // Whichever comes last, the thread's end or the job's, removes them.
    std::mutex mutex;
    bool done = false;
    bool abandoned = false;

    void RemoveMade()
    {
        for (int k = 0; k < made; ++k)
            FtpFolder::RemoveCopy(copies[k].target);
        made = 0;
    }
};

MediaCopyJob::MediaCopyJob(QObject* parent) : QObject(parent)
{
}

MediaCopyJob::~MediaCopyJob()
{
    Cancel();
    if (m_state && m_running) {
        std::lock_guard<std::mutex> lock(m_state->mutex);
        m_state->abandoned = true;
        if (m_state->done)
            m_state->RemoveMade();
    }
    if (m_wait)
        m_wait->quit();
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
                break;
            }
            ++state->made;
        }
        std::lock_guard<std::mutex> lock(state->mutex);
        state->done = true;
        if (state->abandoned)
            state->RemoveMade();
    });
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    connect(thread, &QThread::finished, this, &MediaCopyJob::OnThreadFinished);
    thread->start();
}

bool MediaCopyJob::CopyMissing(QList<VIMessageFile>& files, QString* failedName, QString* error)
{
    if (!FtpFolder::Ensure(error)) {
        if (failedName)
            *failedName = FtpFolder::Path();
        return false;
    }
    QVector<Copy> copies;
    QVector<int> entries;
    for (int i = 0; i < files.size(); ++i) {
        // Only a copy in the folder counts: a name elsewhere gets a new one.
        if (FtpFolder::HoldsCopy(files[i].second))
            continue;
        copies.append({files[i].first, FtpFolder::NewCopyName(files[i].first)});
        entries.append(i);
    }
    if (copies.isEmpty())
        return true;

    QPointer<MediaCopyJob> alive(this);
    QEventLoop loop;
    m_wait = &loop;
    connect(this, &MediaCopyJob::finished, &loop, &QEventLoop::quit);
    Start(copies);
    loop.exec();
    if (!alive)
        return false;
    m_wait = nullptr;
    if (m_made < copies.size()) {
        for (int k = 0; k < m_made; ++k)
            FtpFolder::RemoveCopy(copies[k].target);
        if (failedName)
            *failedName = QFileInfo(m_failedSource).fileName();
        if (error)
            *error = m_error;
        return false;
    }
    for (int k = 0; k < copies.size(); ++k)
        files[entries[k]].second = copies[k].target;
    return true;
}

void MediaCopyJob::Cancel()
{
    if (m_state)
        m_state->cancel = true;
}

void MediaCopyJob::OnThreadFinished()
{
    // The thread has ended: what it wrote is all there.
    if (!m_running)
        return;
    m_running = false;
    m_made = m_state->made;
    m_error = m_state->error;
    m_failedSource = m_state->failedSource;
    emit finished(m_error.isEmpty() && m_made == m_state->copies.size());
}

} // namespace VIntercomConfigUI
