#pragma once
#include "kxgui/KxStandardItemModel.h"

namespace VIntercomConfigUI {

// Rows of the message editor's file list: every cell centred.
class CIEFileListStandleItemModel : public KxGUI::KxStandardItemModel
{
    Q_OBJECT
public:
    explicit CIEFileListStandleItemModel(QObject* parent = nullptr);
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
};

} // namespace VIntercomConfigUI
