#include "uicommon/CNavigationBarCtrl.h"

#include <QAbstractButton>
#include <QPainter>
#include <QStyleOption>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace UICommonMdl {

namespace {
constexpr int kItemHeight = 56;
constexpr int kIconSize = 28;
constexpr int kPanelWidth = 190;
constexpr int kPanelFoot = 4;   // between the unfolded panel and the fold button
const QColor kBarColor(0xf3, 0xf5, 0xf8);
const QColor kHoverColor(0xe4, 0xea, 0xf2);
const QColor kCurrentColor(0xd6, 0xe4, 0xf7);
const QColor kAccentColor(0x2f, 0x7c, 0xe0);
} // namespace

// One item: the icon (and, in the panel, the text) drawn in the mode that
// matches hover and current state.
class CNavigationItem : public QAbstractButton
{
public:
    CNavigationItem(const QIcon& icon, const QString& text, bool withText, QWidget* parent)
        : QAbstractButton(parent), m_withText(withText)
    {
        setIcon(icon);
        setText(text);
        setToolTip(text);
        setCursor(Qt::PointingHandCursor);
        setAttribute(Qt::WA_Hover);
        setFixedHeight(kItemHeight);
        setFocusPolicy(Qt::NoFocus);
    }

    void SetCurrent(bool current)
    {
        m_current = current;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        const bool hover = underMouse();
        if (m_current)
            p.fillRect(rect(), kCurrentColor);
        else if (hover)
            p.fillRect(rect(), kHoverColor);
        if (m_current)
            p.fillRect(QRect(0, 0, 3, height()), kAccentColor);
        const QIcon::Mode mode = m_current ? QIcon::Selected : (hover ? QIcon::Active : QIcon::Normal);
        const QPixmap pm = icon().pixmap(QSize(kIconSize, kIconSize), mode, QIcon::Off);
        if (m_withText) {
            p.drawPixmap(16, (height() - kIconSize) / 2, pm);
            p.setPen(m_current ? kAccentColor : QColor(0x33, 0x3b, 0x45));
            p.drawText(rect().adjusted(16 + kIconSize + 12, 0, -8, 0), Qt::AlignVCenter | Qt::AlignLeft, text());
        } else {
            p.drawPixmap((width() - kIconSize) / 2, (height() - kIconSize) / 2, pm);
        }
    }

    void enterEvent(QEvent* e) override
    {
        update();
        QAbstractButton::enterEvent(e);
    }
    void leaveEvent(QEvent* e) override
    {
        update();
        QAbstractButton::leaveEvent(e);
    }

private:
    bool m_withText;
    bool m_current = false;
};

CNavigationBarCtrl::CNavigationBarCtrl(QWidget* parent) : QWidget(parent)
{
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, kBarColor);
    setPalette(pal);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 8, 0, 8);
    layout->setSpacing(0);
    m_itemLayout = new QVBoxLayout;
    m_itemLayout->setSpacing(2);
    m_itemLayout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(m_itemLayout);
    layout->addStretch(1);

    m_foldButton = new QToolButton(this);
    m_foldButton->setObjectName("btnFold");
    m_foldButton->setAutoRaise(true);
    m_foldButton->setFocusPolicy(Qt::NoFocus);
    m_foldButton->setText(QStringLiteral("\u00bb"));
    m_foldButton->setToolTip(tr("Unfold"));
    layout->addWidget(m_foldButton, 0, Qt::AlignHCenter);
    connect(m_foldButton, &QToolButton::clicked, this, [this]() { SetFolded(!m_folded); });
}

CNavigationBarCtrl::~CNavigationBarCtrl()
{
    delete m_panel;   // lives on the shade widget, not on the bar
}

void CNavigationBarCtrl::AddItem(int index, const QIcon& icon, const QString& text)
{
    if (index < 0 || index > m_items.size())
        index = m_items.size();
    m_items.insert(index, {icon, text});
    if (m_current >= index)
        ++m_current;
    Rebuild();
}

int CNavigationBarCtrl::Count() const
{
    return m_items.size();
}

QString CNavigationBarCtrl::ItemText(int index) const
{
    return index >= 0 && index < m_items.size() ? m_items[index].text : QString();
}

QIcon CNavigationBarCtrl::ItemIcon(int index) const
{
    return index >= 0 && index < m_items.size() ? m_items[index].icon : QIcon();
}

void CNavigationBarCtrl::SetCurrentIndex(int index)
{
    m_current = (index >= 0 && index < m_items.size()) ? index : -1;
    for (int i = 0; i < m_buttons.size(); ++i)
        m_buttons[i]->SetCurrent(i == m_current);
    for (int i = 0; i < m_panelButtons.size(); ++i)
        m_panelButtons[i]->SetCurrent(i == m_current);
}

int CNavigationBarCtrl::GetCurrentIndex() const
{
    return m_current;
}

void CNavigationBarCtrl::SetShadeWidgetParent(QWidget* parent)
{
    m_shadeParent = parent;
    if (m_panel)
        RebuildPanel();
}

QWidget* CNavigationBarCtrl::ShadeWidgetParent() const
{
    return m_shadeParent;
}

void CNavigationBarCtrl::SetAutoType(bool autoType)
{
    m_autoType = autoType;
}

bool CNavigationBarCtrl::AutoType() const
{
    return m_autoType;
}

bool CNavigationBarCtrl::IsFolded() const
{
    return m_folded;
}

void CNavigationBarCtrl::SetFolded(bool folded)
{
    if (folded == m_folded)
        return;
    m_folded = folded;
    m_foldButton->setText(folded ? QStringLiteral("\u00bb") : QStringLiteral("\u00ab"));
    m_foldButton->setToolTip(folded ? tr("Unfold") : tr("Fold"));
    RebuildPanel();
    emit Sigalflod(m_folded);
}

void CNavigationBarCtrl::SizeChange()
{
    ++m_sizeChanges;
    PlacePanel();
    updateGeometry();
}

int CNavigationBarCtrl::SizeChangeCount() const
{
    return m_sizeChanges;
}

QAbstractButton* CNavigationBarCtrl::ItemButton(int index) const
{
    return index >= 0 && index < m_buttons.size() ? m_buttons[index] : nullptr;
}

QAbstractButton* CNavigationBarCtrl::FoldButton() const
{
    return m_foldButton;
}

void CNavigationBarCtrl::OnItemClicked(int index)
{
    emit SignalClickedItem(index);
    if (m_autoType && !m_folded)
        SetFolded(true);
}

void CNavigationBarCtrl::Rebuild()
{
    qDeleteAll(m_buttons);
    m_buttons.clear();
    for (int i = 0; i < m_items.size(); ++i) {
        auto* button = new CNavigationItem(m_items[i].icon, m_items[i].text, false, this);
        button->setObjectName(QString("navItem%1").arg(i));
        button->SetCurrent(i == m_current);
        m_itemLayout->addWidget(button);
        connect(button, &QAbstractButton::clicked, this, [this, i]() { OnItemClicked(i); });
        m_buttons.append(button);
    }

    RebuildPanel();
}

void CNavigationBarCtrl::RebuildPanel()
{
    m_panelButtons.clear();
    if (m_panel) {
        // May run inside a click of one of the panel's own buttons.
        m_panel->hide();
        m_panel->deleteLater();
        m_panel = nullptr;
    }
    if (m_folded)
        return;
    QWidget* host = m_shadeParent ? m_shadeParent.data() : parentWidget();
    if (!host)
        return;
    m_panel = new QWidget(host);
    m_panel->setObjectName("navPanel");
    m_panel->setAutoFillBackground(true);
    m_panel->setPalette(palette());
    auto* layout = new QVBoxLayout(m_panel);
    layout->setContentsMargins(0, 8, 0, 8);
    layout->setSpacing(2);
    for (int i = 0; i < m_items.size(); ++i) {
        auto* button = new CNavigationItem(m_items[i].icon, m_items[i].text, true, m_panel);
        button->SetCurrent(i == m_current);
        layout->addWidget(button);
        connect(button, &QAbstractButton::clicked, this, [this, i]() { OnItemClicked(i); });
        m_panelButtons.append(button);
    }
    layout->addStretch(1);
    PlacePanel();
    m_panel->show();
    m_panel->raise();
}

void CNavigationBarCtrl::PlacePanel()
{
    if (!m_panel)
        return;
    // Over the bar's own icons, so that each entry shows once, and on over
    // the page as its shade; the fold button at the foot stays in reach.
    QWidget* host = m_panel->parentWidget();
    const QPoint inHost = host->mapFrom(window(), mapTo(window(), QPoint(0, 0)));
    const int height = std::max(0, m_foldButton->geometry().top() - kPanelFoot);
    m_panel->setGeometry(inHost.x(), inHost.y(), std::max(kPanelWidth, width()), height);
}

} // namespace UICommonMdl
