/*
 * Keeps at most one message page alive on top of the host and files the base class sets up.
 * BuildPage replaces the previous page, and the lookups search the current one by object name.
 * After DestroyPage, Button answers null.
 */
#include "MessagePage.h"

#include "InformationSend.h"
#include "MessageConstants.h"

#include "kxgui/KxTableView.h"

#include <QCoreApplication>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTest>

using VIntercomConfigUI::InformationSend;

MessagePage::~MessagePage()
{
    // Runs before the base destructor, so the page goes while the host still exists.
    DestroyPage();
}

InformationSend* MessagePage::BuildPage()
{
    DestroyPage();
    m_page = new InformationSend;
    m_page->resize(1000, 700);
    m_page->show();
    if (!QTest::qWaitForWindowExposed(m_page))
        qWarning("MessagePage: the page was not shown");
    return m_page;
}

void MessagePage::DestroyPage()
{
    delete m_page;
    m_page = nullptr;
    // Lets events still queued run now, so they do not spill into the next page.
    QCoreApplication::processEvents();
}

QPushButton* MessagePage::Button(const QString& objectName) const
{
    return m_page ? m_page->findChild<QPushButton*>(objectName) : nullptr;
}

TableDriver MessagePage::Table() const
{
    return TableDriver(m_page ? m_page->findChild<KxGUI::KxTableView*>("tabviewDevice") : nullptr, nullptr, nullptr,
                       VIntercomConfigUI::MsgColOperation);
}

qint64 MessagePage::RowId(int row) const
{
    return Table().Source()->index(row, 0).data(Qt::UserRole).toLongLong();
}

void MessagePage::TickRows(const QList<int>& rows) const
{
    for (int row : rows)
        Table().TickRow(row);
}

bool MessagePage::DeliverAnswers(int timeoutMs)
{
    return HostFixture::WaitHostIdle(timeoutMs);
}
