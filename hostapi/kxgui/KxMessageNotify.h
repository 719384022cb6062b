#pragma once
#include <QList>
#include <QMutex>
#include <QPointer>
#include <QString>

class QWidget;

namespace KxGUI {

// The host's notification area. Every call is recorded in order (tests read
// the record); a small toast is shown only when toasts are enabled, which the
// demo host does and tests do not.
//
// A toast shows over the window of the widget that raised it (`source`), or
// over the host's main window when none is given: in that window's
// bottom-right corner, on its screen, clear of the frames and dialogs open
// over it; several stack upwards. The modal progress bar shows centred on
// the widget it covers (`over`: the page that waits), or on the host's main
// window when none is given.
class KxMessageNotify
{
public:
    enum class Kind { Text, Picture, Record, File, ModalProgressBar };

    struct Call
    {
        Kind kind = Kind::Text;
        QString title;     // empty for text notifications
        QString text;
        bool on = false;   // ModalProgressBar only
    };

    static KxMessageNotify* GetInstance();
    static KxMessageNotify* instance() { return GetInstance(); }

    void AddTextNotification(const QString& text, QWidget* source = nullptr);
    void AddPictureNotification(const QString& title, const QString& text, QWidget* source = nullptr);
    void AddRecordNotification(const QString& title, const QString& text, QWidget* source = nullptr);
    void AddFileNotification(const QString& title, const QString& text, QWidget* source = nullptr);
    // Blocks the operator's input while on. May be switched on or off several
    // times in a row; the last call wins.
    void ShowModalProgressBar(bool show, QWidget* over = nullptr);
    bool IsModalProgressBarShown() const;

    QList<Call> Calls() const;
    QStringList Texts() const;          // the text of every notification call, in order
    void Clear();                       // forgets the calls and switches the bar off

    void SetToastEnabled(bool enabled);
    bool IsToastEnabled() const;
    // The toasts shown now, oldest first (GUI thread); CloseToasts closes them.
    QList<QWidget*> Toasts() const;
    void CloseToasts();

private:
    KxMessageNotify() = default;
    void Record(const Call& call);
    void ShowToast(const QString& title, const QString& text, QWidget* source);
    void UpdateProgressBar(QWidget* over);

    mutable QMutex m_mutex;
    QList<Call> m_calls;
    bool m_progressOn = false;
    bool m_toastEnabled = false;
    QPointer<QWidget> m_progress;
};

} // namespace KxGUI
