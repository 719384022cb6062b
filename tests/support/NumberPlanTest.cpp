/*
 * Gives each test its own temporary folder, made in init, so Path may be used only after init has
 * run.
 */
#include "NumberPlanTest.h"

#include <QTest>

QString NumberPlanTest::Path(const QString& name) const
{
    return m_dir->filePath(name);
}

DialPageFixture& NumberPlanTest::MakeSite()
{
    DialPageFixture& fx = Make();
    const int64_t park = fx.Host().AddPark();
    fx.Host().AddUnit(fx.Host().AddBuilding("1", park), "1");
    return fx;
}

void NumberPlanTest::init()
{
    m_dir.reset(new QTemporaryDir);
    QVERIFY(m_dir->isValid());
}
