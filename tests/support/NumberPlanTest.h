#pragma once
#include "DialPageFixture.h"

#include <QString>
#include <QTemporaryDir>

#include <memory>

// Base of the number-plan test classes on the "Dial Manager" page: a fresh
// folder for the workbooks of each test, and a site for imports.
class NumberPlanTest : public DialPageTest
{
    Q_OBJECT

protected:
    QString Path(const QString& name) const;
    // The page over a host with a park, building "1" and its unit "1".
    DialPageFixture& MakeSite();

private slots:
    void init();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
};
