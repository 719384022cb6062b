#pragma once
#include "MessageConstants.h"
#include "VIMessage.h"

#include "kxgui/KxCustomDialog.h"
#include "kxgui/KxRoles.h"

#include <QModelIndex>

#include <cstdint>

class QStandardItemModel;
class Ui_CDevBatchProgressDlg;

namespace VIntercomConfigUI {

// The send result of each target device of one message, with a resend
// button for every device that answered with an error. The page fills it
// and refreshes it while it is open; a resend goes out as
// signalAgainSendMessage.
class CDevBatchProgressDlg : public KxGUI::KxCustomDialog
{
    Q_OBJECT
public:
    explicit CDevBatchProgressDlg(QWidget* parent = nullptr);
    ~CDevBatchProgressDlg() override;

    void SetSendResults(const VIMessage* message);
    void ClearResults();

    // Views for tests.
    QStandardItemModel* ResultModel() const { return resultModel; }
    int DeviceCount() const { return deviceCount; }
    int AnsweredCount() const { return answeredCount; }

signals:
    void signalAgainSendMessage(int64_t nMsgId, int64_t nDevID);

public slots:
    void OnOkBtnClicked();
    void SlotPixmapClicked(QModelIndex index, KxGUI::struTreeViewData::KxItemDataRole role);

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void InitTable();
    // "No." and "Result" as wide as their texts, "Device" as its longest
    // name within what the view leaves; "Operation" takes the rest.
    void FitColumns();
    // The width the column needs to show its widest text (found while the
    // rows are made) whole; at least the header's.
    int NeededWidth(int column) const;

    Ui_CDevBatchProgressDlg* ui = nullptr;
    QStandardItemModel* resultModel = nullptr;
    int32_t deviceCount = 0;
    int32_t answeredCount = 0;
    int32_t messageId = 0;
    int m_widestRow[ResultColumnCount] = {-1, -1, -1, -1};   // by the text's advance
};

} // namespace VIntercomConfigUI
