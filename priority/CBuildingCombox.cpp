#include "CBuildingCombox.h"

#include "StdText.h"

#include "corvmodel/VIParkDataManagerEx.h"
#include "kxgui/KxCheckBox.h"
#include "uicommon/CommonFun.h"
#include "zel/DPrintLog.h"

#include <QEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalBlocker>
#include <QStringList>

#include <algorithm>

namespace VIntercomConfigUI {

namespace {

// Every event of the popup list is logged: at trace level, which the host
// drops before formatting, so moving the mouse over the popup stays cheap.
constexpr int kEventLogLevel = zel::DLOG_LEVEL_TRACE;

// "CBuildingCombox::<function>：<what>" (full-width colon) in the local 8-bit
// encoding, as the host logger takes it.
QByteArray LogText(const char* function, const char* what)
{
    return (QStringLiteral("CBuildingCombox::") + QLatin1String(function) + QChar(0xFF1A) + QLatin1String(what))
        .toLocal8Bit();
}

#define BUILDING_COMBO_LOG(function, text, ...)                                                                     \
    zel::DPrintLog::instance()->Log("UI\\CBuildingCombox", __LINE__, "VIntercomConfigUI::CBuildingCombox::" function, \
                                    "", kEventLogLevel, text, __VA_ARGS__)

bool CompareBuildingName(const CorvModel::tagVIBuildingInfo& a, const CorvModel::tagVIBuildingInfo& b)
{
    return FromStd(a.name) < FromStd(b.name);
}

QCheckBox* CheckBoxOf(QListWidget* list, QListWidgetItem* item)
{
    return item ? qobject_cast<QCheckBox*>(list->itemWidget(item)) : nullptr;
}

} // namespace

CBuildingCombox::CBuildingCombox(QWidget* parent) : KxGUI::KxComboBox(parent)
{
    UICommonMdl::CommonFun::SetStyleSheet(this, QString(), "CBuildingCombox.css", "VIntercomConfigUI");
    auto* list = new QListWidget(this);
    auto* edit = new QLineEdit(this);
    edit->setReadOnly(true);
    setEditable(false);
    setModel(list->model());
    setView(list);        // QComboBox owns the view from here on (in its popup)
    setLineEdit(edit);    // and the line edit
    m_listWidget = list;
    m_lineEdit = edit;
    list->viewport()->installEventFilter(this);
    list->installEventFilter(this);
}

CBuildingCombox::~CBuildingCombox()
{
    if (!m_listWidget)
        return;
    m_listWidget->viewport()->removeEventFilter(this);
    m_listWidget->removeEventFilter(this);
    // An open popup closes without a word: whoever listens may be going too.
    if (m_listWidget->isVisible()) {
        const QSignalBlocker blocker(this);
        KxGUI::KxComboBox::hidePopup();
    }
}

bool CBuildingCombox::InitBuildingList()
{
    if (!m_listWidget)
        return true;
    m_listWidget->clear();
    std::vector<CorvModel::tagVIBuildingInfo> buildings;
    // Those the store gave are offered even when it could not give them all.
    const bool read = CorvModel::VIParkDataManagerEx::GetInstance(0)->GetAllBuilding(buildings) == 0;
    std::sort(buildings.begin(), buildings.end(), CompareBuildingName);
    for (const CorvModel::tagVIBuildingInfo& building : buildings) {
        const QString name = FromStd(building.name);
        auto* item = new QListWidgetItem(m_listWidget);
        // Not selectable: a release beside the box would otherwise pick
        // the row under the mouse and close the popup.
        item->setFlags(Qt::ItemIsEnabled);
        item->setData(BuildingNameRole, name);
        item->setData(BuildingIdRole, qint64(building.id));
        auto* box = new KxGUI::KxCheckBox(name);
        box->setFocusPolicy(Qt::NoFocus);
        m_listWidget->setItemWidget(item, box);
    }
    setCurrentIndex(-1);
    return read;
}

void CBuildingCombox::SetSelectBuilding(std::vector<std::string> names)
{
    for (int r = 0; m_listWidget && r < m_listWidget->count(); ++r) {
        QListWidgetItem* item = m_listWidget->item(r);
        QCheckBox* box = CheckBoxOf(m_listWidget, item);
        if (!box)
            continue;
        const auto named = std::find(names.begin(), names.end(), ToStd(item->data(BuildingNameRole).toString()));
        const bool check = named != names.end();
        if (check)
            names.erase(named);
        box->setChecked(check);
    }
    OnSetEditContent();
}

void CBuildingCombox::GetSelectBuilding(std::vector<std::string>& names) const
{
    names = m_checkedNames;
}

void CBuildingCombox::OnSetEditContent()
{
    m_checkedNames.clear();
    m_checkedIds.clear();
    QStringList shown;
    for (int r = 0; m_listWidget && r < m_listWidget->count(); ++r) {
        QListWidgetItem* item = m_listWidget->item(r);
        QCheckBox* box = CheckBoxOf(m_listWidget, item);
        if (!box || !box->isChecked())
            continue;
        const QString name = item->data(BuildingNameRole).toString();
        m_checkedIds.push_back(item->data(BuildingIdRole).toLongLong());
        m_checkedNames.push_back(ToStd(name));
        shown << name;
    }
    if (!m_lineEdit)
        return;
    const QString text = shown.join(QStringLiteral(", "));
    m_lineEdit->setText(text);
    m_lineEdit->setToolTip(text);
}

bool CBuildingCombox::eventFilter(QObject* watched, QEvent* event)
{
    static const QByteArray focusOutText = LogText("eventFilter", "hidePopup");
    static const QByteArray ignoreText = LogText("eventFilter", "event->ignore()");
    static const QByteArray eventText = LogText("eventFilter", "event:%d");
    if (!m_listWidget)
        return KxGUI::KxComboBox::eventFilter(watched, event);
    if (watched == m_listWidget && event->type() == QEvent::FocusOut && !m_popupOpen)
        BUILDING_COMBO_LOG("eventFilter", "%s", focusOutText.constData());
    // A press beside a row's check box must neither select the row nor
    // close the popup; the check boxes take their own presses. The press is
    // accepted: an ignored one would go on to the popup frame, which closes
    // on any press that reaches it.
    if (watched == m_listWidget->viewport() && event->type() == QEvent::MouseButtonPress) {
        BUILDING_COMBO_LOG("eventFilter", "%s", ignoreText.constData());
        event->accept();
        return true;
    }
    BUILDING_COMBO_LOG("eventFilter", eventText.constData(), int(event->type()));
    return KxGUI::KxComboBox::eventFilter(watched, event);
}

void CBuildingCombox::showPopup()
{
    KxGUI::KxComboBox::showPopup();
}

void CBuildingCombox::hidePopup()
{
    emit sigHide();
    KxGUI::KxComboBox::hidePopup();
    emit SignalSelectFinish();
    OnSetEditContent();
}

void CBuildingCombox::OnClickedEdit()
{
    static const QByteArray showText = LogText("OnClickedEdit", "showPopup");
    static const QByteArray hideText = LogText("OnClickedEdit", "hidePopup");
    if (!m_popupOpen) {
        showPopup();
        if (m_listWidget)
            m_listWidget->setFocus(Qt::OtherFocusReason);
        m_popupOpen = true;
        BUILDING_COMBO_LOG("OnClickedEdit", "%s", showText.constData());
        return;
    }
    hidePopup();
    m_popupOpen = false;
    BUILDING_COMBO_LOG("OnClickedEdit", "%s", hideText.constData());
}

} // namespace VIntercomConfigUI
