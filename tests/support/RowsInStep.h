#pragma once
#include <QString>
#include <QtTest>

// Fails the test unless a page fixture's list and its table rows are in step:
// the fixture's RowsInStep(QString* why) answers false with a message.
#define VERIFY_ROWS_IN_STEP(fixture)                                                                     \
    do {                                                                                                 \
        QString rowsWhy_;                                                                                \
        QVERIFY2((fixture).RowsInStep(&rowsWhy_), qPrintable(rowsWhy_));                                 \
    } while (false)
