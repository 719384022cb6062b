#include "systemcommon/QPageComponent.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

namespace {
constexpr int kPageButtons = 7;
const int kPerPageChoices[] = {20, 50, 100, 200, 500};
} // namespace

QPageComponent::QPageComponent(QWidget* parent)
    : QWidget(parent)
{
    setObjectName("QPageComponent");
    auto* l = new QHBoxLayout(this);
    l->setContentsMargins(10, 8, 10, 8);
    l->setSpacing(6);

    m_summary = new QLabel(this);
    m_summary->setObjectName("labPageSummary");
    l->addWidget(m_summary);
    l->addStretch(1);

    m_perPageBox = new QComboBox(this);
    m_perPageBox->setObjectName("cmbPerPage");
    for (int n : kPerPageChoices)
        m_perPageBox->addItem(tr("%1/page").arg(n), n);
    m_perPageBox->setCurrentIndex(0);
    l->addWidget(m_perPageBox);

    m_prev = new QPushButton(QStringLiteral("<"), this);
    m_prev->setObjectName("btnPrevPage");
    m_prev->setFixedSize(28, 24);
    m_prev->setFocusPolicy(Qt::NoFocus);
    l->addWidget(m_prev);
    for (int i = 0; i < kPageButtons; ++i) {
        auto* b = new QPushButton(this);
        b->setObjectName(QString("btnPage%1").arg(i));
        b->setMinimumSize(28, 24);
        b->setFocusPolicy(Qt::NoFocus);
        b->setCheckable(true);
        l->addWidget(b);
        m_pageButtons << b;
        connect(b, &QPushButton::clicked, this, [this, b] {
            GotoPage(b->property("page").toInt());
        });
    }
    m_next = new QPushButton(QStringLiteral(">"), this);
    m_next->setObjectName("btnNextPage");
    m_next->setFixedSize(28, 24);
    m_next->setFocusPolicy(Qt::NoFocus);
    l->addWidget(m_next);

    auto* gotoLabel = new QLabel(tr("Go to"), this);
    l->addWidget(gotoLabel);
    m_goto = new QLineEdit(this);
    m_goto->setObjectName("edtGotoPage");
    m_goto->setFixedWidth(50);
    m_goto->setValidator(new QIntValidator(1, 999999, m_goto));
    l->addWidget(m_goto);
    m_gotoBtn = new QPushButton(tr("Go"), this);
    m_gotoBtn->setObjectName("btnGotoPage");
    m_gotoBtn->setFixedHeight(24);
    m_gotoBtn->setFocusPolicy(Qt::NoFocus);
    l->addWidget(m_gotoBtn);

    connect(m_prev, &QPushButton::clicked, this, [this] { GotoPage(m_curPage - 1); });
    connect(m_next, &QPushButton::clicked, this, [this] { GotoPage(m_curPage + 1); });
    auto go = [this] {
        bool ok = false;
        const int p = m_goto->text().toInt(&ok);
        if (ok)
            GotoPage(p);
    };
    connect(m_gotoBtn, &QPushButton::clicked, this, go);
    connect(m_goto, &QLineEdit::returnPressed, this, go);
    connect(m_perPageBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this](int i) {
        if (!m_updating && i >= 0)
            ChangePerPage(m_perPageBox->itemData(i).toInt());
    });
    refresh();
}

int QPageComponent::PageCount() const
{
    return std::max(1, (m_count + m_perPage - 1) / m_perPage);
}

void QPageComponent::SetCount(int rows)
{
    m_count = std::max(0, rows);
    m_curPage = std::min(m_curPage, PageCount());
    refresh();
}

void QPageComponent::SetCurPage(int page)
{
    m_curPage = std::max(1, std::min(page, PageCount()));
    refresh();
}

void QPageComponent::GotoPage(int page)
{
    page = std::max(1, std::min(page, PageCount()));
    const bool changed = page != m_curPage;
    m_curPage = page;
    refresh();
    if (changed)
        emit SignalOnPage(page);
}

void QPageComponent::ChangePerPage(int perPage)
{
    if (perPage < 1 || perPage == m_perPage)
        return;
    m_perPage = perPage;
    m_curPage = 1;
    const int i = m_perPageBox->findData(perPage);
    if (i >= 0 && i != m_perPageBox->currentIndex()) {
        m_updating = true;
        m_perPageBox->setCurrentIndex(i);
        m_updating = false;
    }
    refresh();
    emit SignalOnPerPage(perPage);
}

QString QPageComponent::SummaryText() const
{
    return m_summary->text();
}

void QPageComponent::refresh()
{
    const int pages = PageCount();
    m_summary->setText(tr("Total %1 records, page %2/%3").arg(m_count).arg(m_curPage).arg(pages));
    m_prev->setEnabled(m_curPage > 1);
    m_next->setEnabled(m_curPage < pages);

    // A window of page buttons around the current page.
    int first = std::max(1, m_curPage - kPageButtons / 2);
    int last = std::min(pages, first + kPageButtons - 1);
    first = std::max(1, last - kPageButtons + 1);
    for (int i = 0; i < m_pageButtons.size(); ++i) {
        QPushButton* b = m_pageButtons.at(i);
        const int p = first + i;
        if (p > last) {
            b->hide();
            continue;
        }
        b->setText(QString::number(p));
        b->setProperty("page", p);
        b->setChecked(p == m_curPage);
        b->show();
    }
}
