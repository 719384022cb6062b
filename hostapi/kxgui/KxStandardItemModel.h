#pragma once
#include <QStandardItemModel>

namespace KxGUI {

// The host's item model; a QStandardItemModel whose data() callers may override.
class KxStandardItemModel : public QStandardItemModel
{
    Q_OBJECT
public:
    explicit KxStandardItemModel(QObject* parent = nullptr) : QStandardItemModel(parent) {}
    KxStandardItemModel(int rows, int columns, QObject* parent = nullptr) : QStandardItemModel(rows, columns, parent) {}
};

} // namespace KxGUI
