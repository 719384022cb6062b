#pragma once
#include <QMap>
#include <QMetaType>
#include <QPixmap>

namespace KxGUI {

// Item data roles understood by the host's views and tree models.
struct struTreeViewData
{
    enum KxItemDataRole
    {
        RowIdRole = 60,               // a row's record id
        HeaderSectionFlagRole = 367,  // 1 on every header section of a host table
        PixmapAlignRole = 426,        // alignment of the pixmap buttons of a cell
        PixmapButtonRole = 436,       // 436 + k: pictures of button k (ItemPixmapValue)
        PixmapButtonRole1 = 437,
        PixmapButtonRole2 = 438,
        PixmapButtonRole3 = 439,
        PixmapButtonRole4 = 440,
        PixmapTipRole = 466,          // 466 + k: tooltip of button k
        PixmapTipRole1 = 467,
        PixmapTipRole2 = 468,
        PixmapTipRole3 = 469,
        PixmapTipRole4 = 470,
        TreeIdRole = 1057,            // node / device id (int64)
        TreeNodeTypeRole = 1058       // one of TreeNodeType
    };

    enum TreeNodeType
    {
        TreeNodePark = 256,
        TreeNodeBuilding = 257,
        TreeNodeUnit = 258
    };

    // Number of pixmap buttons a cell can carry (roles 436..440).
    static constexpr int MaxPixmapButtons = 5;
};

// The looks of one pixmap button: 0 normal, 1 hover, 2 pressed, 3 disabled.
using ItemPixmapValue = QMap<int, QPixmap>;

enum ItemPixmapState
{
    PixmapNormal = 0,
    PixmapHover = 1,
    PixmapPressed = 2,
    PixmapDisabled = 3
};

} // namespace KxGUI

Q_DECLARE_METATYPE(KxGUI::ItemPixmapValue)
Q_DECLARE_METATYPE(KxGUI::struTreeViewData::KxItemDataRole)
