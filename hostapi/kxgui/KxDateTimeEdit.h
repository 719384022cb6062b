#pragma once
#include <QDateTimeEdit>

namespace KxGUI {

// Date-time editor of the host: shows "yyyy-MM-dd HH:mm:ss".
class KxDateTimeEdit : public QDateTimeEdit
{
    Q_OBJECT
public:
    explicit KxDateTimeEdit(QWidget* parent = nullptr) : QDateTimeEdit(parent)
    {
        setDisplayFormat("yyyy-MM-dd HH:mm:ss");
    }
    explicit KxDateTimeEdit(const QDateTime& dt, QWidget* parent = nullptr) : QDateTimeEdit(dt, parent)
    {
        setDisplayFormat("yyyy-MM-dd HH:mm:ss");
    }
};

} // namespace KxGUI
