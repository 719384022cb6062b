#include "kxgui/KxMessageNotify.h"

#include <QApplication>
#include <QLabel>
#include <QMetaObject>
#include <QProgressBar>
#include <QScreen>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

namespace KxGUI {

namespace {
constexpr int kToastMs = 4000;

bool HaveGuiThread()
{
    return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
}

// Runs f on the GUI thread (at once when already there).
template <typename F>
void OnGuiThread(F f)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (QThread::currentThread() == app->thread())
        f();
    else
        QMetaObject::invokeMethod(app, f, Qt::QueuedConnection);
}
} // namespace

KxMessageNotify* KxMessageNotify::GetInstance()
{
    static KxMessageNotify instance;
    return &instance;
}

void KxMessageNotify::Record(const Call& call)
{
    QMutexLocker lock(&m_mutex);
    m_calls.append(call);
}

void KxMessageNotify::AddTextNotification(const QString& text)
{
    Record({Kind::Text, QString(), text, false});
    ShowToast(QString(), text);
}

void KxMessageNotify::AddPictureNotification(const QString& title, const QString& text)
{
    Record({Kind::Picture, title, text, false});
    ShowToast(title, text);
}

void KxMessageNotify::AddRecordNotification(const QString& title, const QString& text)
{
    Record({Kind::Record, title, text, false});
    ShowToast(title, text);
}

void KxMessageNotify::AddFileNotification(const QString& title, const QString& text)
{
    Record({Kind::File, title, text, false});
    ShowToast(title, text);
}

void KxMessageNotify::ShowModalProgressBar(bool show)
{
    {
        QMutexLocker lock(&m_mutex);
        m_calls.append({Kind::ModalProgressBar, QString(), QString(), show});
        m_progressOn = show;
    }
    UpdateProgressBar();
}

bool KxMessageNotify::IsModalProgressBarShown() const
{
    QMutexLocker lock(&m_mutex);
    return m_progressOn;
}

QList<KxMessageNotify::Call> KxMessageNotify::Calls() const
{
    QMutexLocker lock(&m_mutex);
    return m_calls;
}

QStringList KxMessageNotify::Texts() const
{
    QMutexLocker lock(&m_mutex);
    QStringList texts;
    for (const Call& call : m_calls) {
        if (call.kind != Kind::ModalProgressBar)
            texts.append(call.text);
    }
    return texts;
}

void KxMessageNotify::Clear()
{
    {
        QMutexLocker lock(&m_mutex);
        m_calls.clear();
        m_progressOn = false;
    }
    UpdateProgressBar();
}

void KxMessageNotify::SetToastEnabled(bool enabled)
{
    QMutexLocker lock(&m_mutex);
    m_toastEnabled = enabled;
}

bool KxMessageNotify::IsToastEnabled() const
{
    QMutexLocker lock(&m_mutex);
    return m_toastEnabled;
}

void KxMessageNotify::ShowToast(const QString& title, const QString& text)
{
    if (!IsToastEnabled() || !HaveGuiThread())
        return;
    OnGuiThread([title, text]() {
        auto* toast = new QLabel;
        toast->setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
        toast->setAttribute(Qt::WA_DeleteOnClose);
        toast->setAttribute(Qt::WA_ShowWithoutActivating);
        toast->setStyleSheet("QLabel{background:#333b45;color:#ffffff;padding:10px 16px;border-radius:4px;}");
        toast->setText(title.isEmpty() ? text.toHtmlEscaped()
                                       : QString("<b>%1</b><br>%2").arg(title.toHtmlEscaped(), text.toHtmlEscaped()));
        toast->setTextFormat(Qt::RichText);
        toast->adjustSize();
        QWidget* anchor = QApplication::activeWindow();
        QRect area = anchor ? anchor->frameGeometry()
                            : (QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableGeometry() : QRect(0, 0, 800, 600));
        toast->move(area.right() - toast->width() - 16, area.bottom() - toast->height() - 16);
        toast->show();
        QTimer::singleShot(kToastMs, toast, &QWidget::close);
    });
}

void KxMessageNotify::UpdateProgressBar()
{
    if (!IsToastEnabled() || !HaveGuiThread())
        return;
    OnGuiThread([this]() {
        const bool on = IsModalProgressBarShown();
        if (on && !m_progress) {
            auto* box = new QWidget(QApplication::activeWindow(), Qt::Dialog | Qt::FramelessWindowHint);
            box->setWindowModality(Qt::ApplicationModal);
            auto* layout = new QVBoxLayout(box);
            auto* bar = new QProgressBar(box);
            bar->setRange(0, 0);
            bar->setFixedWidth(240);
            layout->addWidget(bar);
            m_progress = box;
        }
        if (!m_progress)
            return;
        if (on)
            m_progress->show();
        else
            m_progress->hide();
    });
}

} // namespace KxGUI
