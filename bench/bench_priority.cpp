// The building combo box of the "Priority Manager" page logs every event of
// its popup list. Mouse moves over an open popup of 100 and 1,000 buildings
// (positions spread over the whole list, scrolled through it), with those
// lines at trace level as the module logs them (the host drops them before
// formatting) and, for comparison, with the threshold lowered so that every
// line is formatted and written to a log file.
//
// Reference: the same moves over the same open popup of a plain combo box
// (same list widget, items, check boxes, read-only line edit and style
// sheet, no event filter), which is what the operator's mouse costs anyway. Each time is the
// median of seven runs, figure and reference taken in turn.
#include "HostFixture.h"

#include "CBuildingCombox.h"
#include "zel/DPrintLog.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

using VIntercomConfigUI::CBuildingCombox;

namespace {

constexpr int kMoves = 20000;

// Moves the mouse over the list: down the visible rows, scrolling a page on
// after each sweep, so every row of the list is passed over.
double MoveOver(QListWidget* list)
{
    QWidget* viewport = list->viewport();
    QScrollBar* bar = list->verticalScrollBar();
    const int height = qMax(1, viewport->height());
    const int x = viewport->width() - 4;   // beside the boxes' text: the viewport gets the move
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < kMoves; ++i) {
        const int y = (i * 7) % height;
        if (y < 7)
            bar->setValue(bar->value() + bar->pageStep() > bar->maximum() ? 0 : bar->value() + bar->pageStep());
        QMouseEvent move(QEvent::MouseMove, QPointF(x, y), viewport->mapToGlobal(QPoint(x, y)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &move);
    }
    return double(timer.nsecsElapsed()) / 1e6;
}

// A plain combo box with the list the building combo box builds.
std::unique_ptr<QComboBox> PlainCombo(int buildings, const QString& styleSheet)
{
    auto combo = std::make_unique<QComboBox>();
    combo->setStyleSheet(styleSheet);
    auto* list = new QListWidget(combo.get());
    combo->setModel(list->model());
    combo->setView(list);
    auto* edit = new QLineEdit(combo.get());
    edit->setReadOnly(true);
    combo->setLineEdit(edit);
    for (int b = 0; b < buildings; ++b) {
        auto* item = new QListWidgetItem(list);
        item->setFlags(Qt::ItemIsEnabled);
        item->setData(VIntercomConfigUI::BuildingNameRole, QString::number(b + 1));
        list->setItemWidget(item, new QCheckBox(QString::number(b + 1)));
    }
    return combo;
}

template <class Combo>
double OpenAndMove(Combo& combo, QListWidget* list)
{
    combo.resize(200, 26);
    combo.show();
    combo.showPopup();
    QApplication::processEvents();
    const double ms = MoveOver(list);
    combo.hidePopup();
    combo.hide();
    return ms;
}

constexpr int kRuns = 7;

// Median times of the figure and the reference, run in turn.
std::pair<double, double> Medians(const std::function<double()>& figure, const std::function<double()>& reference)
{
    std::vector<double> f, r;
    for (int i = 0; i < kRuns; ++i) {
        r.push_back(reference());
        f.push_back(figure());
    }
    std::sort(f.begin(), f.end());
    std::sort(r.begin(), r.end());
    return {f[kRuns / 2], r[kRuns / 2]};
}

void Line(const char* what, int buildings, double ms, double referenceMs)
{
    std::printf("%-52s buildings=%-5d moves=%d  time=%9.3f ms  reference=%9.3f ms  ratio=%6.2f\n", what, buildings,
                kMoves, ms, referenceMs, referenceMs > 0 ? ms / referenceMs : 0.0);
    std::fflush(stdout);
}

void Measure(HostFixture& host, int buildings, const QString& logFile)
{
    for (int b = 0; b < buildings; ++b)
        host.AddBuilding(std::to_string(b + 1));
    CBuildingCombox combo;
    combo.InitBuildingList();
    std::unique_ptr<QComboBox> plain = PlainCombo(buildings, combo.styleSheet());
    auto* plainList = static_cast<QListWidget*>(plain->view());
    const auto figure = [&combo] { return OpenAndMove(combo, combo.ListWidget()); };
    const auto reference = [&plain, plainList] { return OpenAndMove(*plain, plainList); };

    zel::DPrintLog* log = zel::DPrintLog::instance();
    reference();   // warm-up of both
    figure();
    auto times = Medians(figure, reference);
    Line("popup mouse moves, event lines at trace (dropped)", buildings, times.first, times.second);

    log->SetLogFile(logFile);
    log->SetThreshold(zel::DLOG_LEVEL_TRACE);
    times = Medians(figure, reference);
    Line("popup mouse moves, every event line written", buildings, times.first, times.second);
    log->SetThreshold(zel::DLOG_LEVEL_DEBUG);
    log->SetLogFile(QString());
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QTemporaryDir logDir;
    for (int buildings : {100, 1000}) {
        HostFixture host(0);
        host.AddPark("Park");
        Measure(host, buildings, logDir.filePath(QStringLiteral("host.log")));
    }
    return 0;
}
