// The host's workbook writer and reader beside the libraries they wrap, with
// the same rows: the three header rows of the number-plan layout, then 13
// text cells per row (address, name, kind, number, states, login, number
// parts), every row different.
//
//   write   ours: CXlntExcelAPI (open, header and content styles, SetCellValue
//           per cell, Save). Reference: libxlsxwriter called directly in its
//           constant-memory mode with the same two formats and cells.
//           50,000 and 100,001 rows; time and the growth of the resident set
//           (peak minus the start), which must not grow with the rows.
//   read    ours: CXlsxSheetReader over the 50,000-row file, every row's cells
//           as texts. Reference: minizip's unzip API inflating the sheet part
//           in the reader's chunks into QXmlStreamReader, reading the text of
//           every cell, nothing else.
//
// Each measurement runs in a child process of its own, so that each peak is
// its own; times are the median of three runs.
//
// Run: build/bin/bench_workbook [folder for the files]
#include "BenchTools.h"
#include "WorkbookReference.h"
#include "systemcommon/CXlntExcelAPI.h"
#include "systemcommon/CXlsxSheetReader.h"
#include "systemcommon/VIConfigLayout.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int kColumns = BenchWorkbook::kColumns;
constexpr int kRuns = 3;
using Row = BenchWorkbook::Row;

const char* const kKinds[] = {"KDU", "KRU", "FENCE", "KMU", "VILLA", "2nd Confirm", "Apartment KDU"};

// Row i of the plan: texts that differ from row to row over the whole sheet.
void RowTexts(int i, Row& row)
{
    char buf[64];
    const int building = i % 98 + 1, unit = i / 98 % 80 + 1, room = i % 9999 + 1, ext = i % 100;
    std::snprintf(buf, sizeof buf, "10.%d.%d.%d", i / 65536 % 256, i / 256 % 256, i % 256);
    row[0] = buf;
    row[1] = "8000";
    std::snprintf(buf, sizeof buf, "Device %06d", i);
    row[2] = buf;
    row[3] = kKinds[i % 7];
    std::snprintf(buf, sizeof buf, "%d#%d#%04d#%d", building, unit, room, ext);
    row[4] = buf;
    row[5] = i % 2 ? "Registered" : "Unregistered";
    row[6] = i % 3 ? "Online" : "Offline";
    row[7] = "admin";
    std::snprintf(buf, sizeof buf, "pw%06d", i);
    row[8] = buf;
    row[9] = std::to_string(building);
    row[10] = std::to_string(unit);
    std::snprintf(buf, sizeof buf, "%04d", room);
    row[11] = buf;
    row[12] = std::to_string(ext);
}

struct Measure
{
    double ms = 0;
    long growthKb = 0;
};

// Runs work in a child process: its time and how far its resident set grew.
Measure InChild(const std::function<bool()>& work)
{
    int fds[2];
    if (pipe(fds) != 0)
        return {};
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        const long start = Bench::StatusKb("VmRSS:");
        QElapsedTimer t;
        t.start();
        const bool ok = work();
        Measure m;
        m.ms = ok ? double(t.nsecsElapsed()) / 1e6 : -1;
        m.growthKb = Bench::StatusKb("VmHWM:") - start;
        const ssize_t written = write(fds[1], &m, sizeof m);
        _exit(written == ssize_t(sizeof m) ? 0 : 1);
    }
    close(fds[1]);
    Measure m;
    const ssize_t got = read(fds[0], &m, sizeof m);
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    return got == ssize_t(sizeof m) ? m : Measure{-1, 0};
}

// Median time and largest growth of kRuns runs.
Measure Repeat(const std::function<bool()>& work)
{
    std::vector<double> times;
    Measure worst;
    for (int r = 0; r < kRuns; ++r) {
        const Measure m = InChild(work);
        times.push_back(m.ms);
        worst.growthKb = std::max(worst.growthKb, m.growthKb);
    }
    std::sort(times.begin(), times.end());
    worst.ms = times[kRuns / 2];
    return worst;
}

bool WriteOurs(const QString& path, int rows)
{
    CXlntExcelAPI writer;
    if (!writer.OpenExcel(path.toStdString(), true, std::string()))
        return false;
    VIConfigLayout::WriteQuillorHeader(writer, "Y", "Y");
    Row row;
    for (int i = 0; i < rows; ++i) {
        RowTexts(i, row);
        for (int c = 0; c < kColumns; ++c)
            writer.SetCellValue(VIConfigLayout::kFirstEntryRow + i, c + 1, row[size_t(c)]);
    }
    return writer.Save();
}

// libxlsxwriter directly: the same formats, header texts and cells.
bool WriteReference(const QString& path, int rows)
{
    return BenchWorkbook::WriteDirect(path, rows, RowTexts);
}

bool ReadOurs(const QString& path, int expectedRows)
{
    CXlsxSheetReader reader;
    if (!reader.Open(path))
        return false;
    int row = 0, rows = 0;
    qint64 chars = 0;
    QStringList cells;
    while (reader.ReadRow(row, cells)) {
        ++rows;
        for (const QString& c : cells)
            chars += c.size();
    }
    return !reader.HasError() && rows == expectedRows + VIConfigLayout::kHeaderRow && chars > 0;
}

// The sheet part unzipped and every cell's text read, nothing else.
bool ReadReference(const QString& path, int expectedRows)
{
    return BenchWorkbook::ReadEveryCell(path, expectedRows);
}

void Line(const char* what, int rows, const Measure& ours, const Measure& reference, bool memory)
{
    std::printf("%-30s rows=%-7d ours=%9.1f ms  reference=%9.1f ms  ratio=%5.2f", what, rows, ours.ms, reference.ms,
                reference.ms > 0 ? ours.ms / reference.ms : 0.0);
    if (memory)
        std::printf("   memory growth ours=%7ld KB  reference=%7ld KB", ours.growthKb, reference.growthKb);
    std::printf("\n");
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir temp;
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : temp.path();
    QDir().mkpath(folder);
    const QString ours = QDir(folder).filePath("ours.xlsx");
    const QString reference = QDir(folder).filePath("reference.xlsx");
    for (int rows : {50000, 100001}) {
        const Measure mine = Repeat([&] { return WriteOurs(ours, rows); });
        const Measure lib = Repeat([&] { return WriteReference(reference, rows); });
        Line("write 13 text cells per row", rows, mine, lib, true);
    }
    const int readRows = 50000;
    if (!WriteOurs(ours, readRows))
        return 1;
    const Measure mine = Repeat([&] { return ReadOurs(ours, readRows); });
    const Measure lib = Repeat([&] { return ReadReference(ours, readRows); });
    Line("read every cell", readRows, mine, lib, true);
    return 0;
}
