#pragma once
#include "WidgetDriver.h"

#include <QAbstractItemView>
#include <QSize>
#include <QStandardItem>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

// A window holding one tree combo box (a picker whose popup is a tree), as
// an embedding dialog builds it: at the top of the window, its tree built
// (InitTree), shown.
template <class Combo>
struct ComboWindow
{
    QWidget window;
    Combo* combo = nullptr;

    explicit ComboWindow(const QSize& windowSize, const QSize& comboSize = QSize())
    {
        auto* layout = new QVBoxLayout(&window);
        combo = new Combo(&window);
        if (comboSize.isValid())
            combo->setFixedSize(comboSize);
        layout->addWidget(combo);
        layout->addStretch();
        combo->InitTree();
        window.resize(windowSize);
        window.show();
        window.activateWindow();
        QTest::qWaitForWindowExposed(&window);
    }

    // Opens the popup and clicks the item of its tree view as the operator does.
    bool ClickInPopup(QAbstractItemView* view, QStandardItem* item, Qt::MouseButton button = Qt::LeftButton)
    {
        return WidgetDriver::ClickInComboPopup(combo, view, item, button);
    }
};
