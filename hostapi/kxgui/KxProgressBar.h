#pragma once
#include <QProgressBar>

namespace KxGUI {

// Host look of QProgressBar; behaves exactly as QProgressBar.
class KxProgressBar : public QProgressBar
{
    Q_OBJECT
public:
    explicit KxProgressBar(QWidget* parent = nullptr) : QProgressBar(parent) {}

};

} // namespace KxGUI
