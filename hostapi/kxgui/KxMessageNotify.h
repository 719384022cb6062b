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

    void AddTextNotification(const QString& text);
    void AddPictureNotification(const QString& title, const QString& text);
    void AddRecordNotification(const QString& title, const QString& text);
    void AddFileNotification(const QString& title, const QString& text);
    // Blocks the operator's input while on. May be switched on or off several
    // times in a row; the last call wins.
    void ShowModalProgressBar(bool show);
    bool IsModalProgressBarShown() const;

    QList<Call> Calls() const;
    QStringList Texts() const;          // the text of every notification call, in order
    void Clear();                       // forgets the calls and switches the bar off

    void SetToastEnabled(bool enabled);
    bool IsToastEnabled() const;

private:
    KxMessageNotify() = default;
    void Record(const Call& call);
    void ShowToast(const QString& title, const QString& text);
    void UpdateProgressBar();

    mutable QMutex m_mutex;
    QList<Call> m_calls;
    bool m_progressOn = false;
    bool m_toastEnabled = false;
    QPointer<QWidget> m_progress;
};

} // namespace KxGUI
