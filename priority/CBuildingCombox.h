#pragma once
#include "kxgui/KxComboBox.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPointer>

#include <cstdint>
#include <string>
#include <vector>

namespace VIntercomConfigUI {

// Item data of a building row of the popup list.
enum BuildingItemRole : int
{
    BuildingNameRole = 0x400001,   // QString
    BuildingIdRole = 0x400002      // 64-bit id
};

// Combo box of the "Priority Manager" page for choosing buildings: its popup
// is a list with a check box per building of the park; the read-only line
// edit shows the checked names joined with ", " (also as its tooltip). A
// toggled box never closes the popup, and the choice is taken over when the
// popup closes (or by SetSelectBuilding).
//
// The list widget (the popup view) and the line edit belong to QComboBox,
// which deletes them with the combo box, open popup included.
class CBuildingCombox : public KxGUI::KxComboBox
{
    Q_OBJECT
public:
    explicit CBuildingCombox(QWidget* parent = nullptr);
    ~CBuildingCombox() override;

    // Rebuilds the list from the host store, textual order, nothing checked.
    // The vectors stay: follow it with SetSelectBuilding.
    // False when the store could not give every building (those it gave are listed).
    bool InitBuildingList();
    // Checks exactly the rows named (each name at most one row), then
    // OnSetEditContent.
    void SetSelectBuilding(std::vector<std::string> names);
    // The checked names as of the last OnSetEditContent.
    void GetSelectBuilding(std::vector<std::string>& names) const;

    bool eventFilter(QObject* watched, QEvent* event) override;
    void showPopup() override;
    void hidePopup() override;

    QListWidget* ListWidget() const { return m_listWidget; }
    QLineEdit* LineEdit() const { return m_lineEdit; }

signals:
    void SignalSelectFinish();
    void sigHide();

public slots:
    void OnSetEditContent();
    void OnClickedEdit();

private:
    QPointer<QListWidget> m_listWidget;
    QPointer<QLineEdit> m_lineEdit;
    std::vector<std::string> m_checkedNames;
    std::vector<int64_t> m_checkedIds;
    bool m_popupOpen = false;
};

} // namespace VIntercomConfigUI
