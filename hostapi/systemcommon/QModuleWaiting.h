#pragma once
#include <QWidget>

class QTimer;

// Busy indicator that covers its parent widget with a spinning mark.
class QModuleWaiting : public QWidget
{
    Q_OBJECT
public:
    explicit QModuleWaiting(QWidget* parent = nullptr);

    void StartWaiting();
    void StopWaiting();
    bool IsWaiting() const { return m_waiting; }

protected:
    void paintEvent(QPaintEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void fitParent();

    QTimer* m_timer = nullptr;
    int m_angle = 0;
    bool m_waiting = false;
};
