#include "kxgui/KxMessageNotify.h"
#include "kxgui/ToastColumn.h"

#include <QApplication>
#include <QMetaObject>
#include <QProgressBar>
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

void KxMessageNotify::AddTextNotification(const QString& text, QWidget* source)
{
    Record({Kind::Text, QString(), text, false});
    ShowToast(QString(), text, source);
}

void KxMessageNotify::AddPictureNotification(const QString& title, const QString& text, QWidget* source)
{
    Record({Kind::Picture, title, text, false});
    ShowToast(title, text, source);
}

void KxMessageNotify::AddRecordNotification(const QString& title, const QString& text, QWidget* source)
{
    Record({Kind::Record, title, text, false});
    ShowToast(title, text, source);
}

void KxMessageNotify::AddFileNotification(const QString& title, const QString& text, QWidget* source)
{
    Record({Kind::File, title, text, false});
    ShowToast(title, text, source);
}

void KxMessageNotify::ShowModalProgressBar(bool show, QWidget* over)
{
    {
        QMutexLocker lock(&m_mutex);
        m_calls.append({Kind::ModalProgressBar, QString(), QString(), show});
        m_progressOn = show;
    }
    UpdateProgressBar(over);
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
    UpdateProgressBar(nullptr);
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

QList<QWidget*> KxMessageNotify::Toasts() const
{
    return HaveGuiThread() ? ToastColumn::Instance()->Toasts() : QList<QWidget*>();
}

void KxMessageNotify::CloseToasts()
{
    if (HaveGuiThread())
        ToastColumn::Instance()->CloseAll();
}

void KxMessageNotify::ShowToast(const QString& title, const QString& text, QWidget* source)
{
    if (!IsToastEnabled() || !HaveGuiThread())
        return;
    // A widget is only followed from its own thread; from another one the
    // toast goes to the main window.
    const bool onGui = QThread::currentThread() == QCoreApplication::instance()->thread();
    QPointer<QWidget> raisedBy(onGui ? source : nullptr);
    OnGuiThread([title, text, raisedBy]() { ToastColumn::Instance()->Show(raisedBy, title, text, kToastMs); });
}

void KxMessageNotify::UpdateProgressBar(QWidget* over)
{
    if (!IsToastEnabled() || !HaveGuiThread())
        return;
    // As with toasts, a widget is only followed from its own thread.
    const bool onGui = QThread::currentThread() == QCoreApplication::instance()->thread();
    QPointer<QWidget> covered(onGui ? over : nullptr);
    OnGuiThread([this, covered]() {
        const bool on = IsModalProgressBarShown();
        QWidget* anchor = covered ? covered->window() : ToastColumn::HostMainWindow();
        // The box belongs to the window it blocks; another window gets its own.
        if (on && m_progress && m_progress->parentWidget() != anchor) {
            m_progress->hide();
            m_progress->deleteLater();
            m_progress = nullptr;
        }
        if (on && !m_progress) {
            auto* box = new QWidget(anchor, Qt::Dialog | Qt::FramelessWindowHint);
            box->setObjectName("KxMessageNotifyProgress");
            box->setWindowModality(Qt::ApplicationModal);
            auto* layout = new QVBoxLayout(box);
            auto* bar = new QProgressBar(box);
            bar->setRange(0, 0);
            bar->setFixedWidth(240);
            layout->addWidget(bar);
            box->adjustSize();
            m_progress = box;
        }
        if (!m_progress)
            return;
        if (!on) {
            m_progress->hide();
            return;
        }
        // Centred on what it blocks: the waiting page, or the whole window.
        QWidget* centre = covered ? covered.data() : anchor;
        const QRect rect = centre ? QRect(centre->mapToGlobal(QPoint(0, 0)), centre->size())
                                  : ToastColumn::AreaOf(nullptr).screen;
        m_progress->move(rect.center() - QPoint(m_progress->width() / 2, m_progress->height() / 2));
        m_progress->show();
    });
}

} // namespace KxGUI
