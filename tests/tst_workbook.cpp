// The host's workbook writer and reader: what the writer puts in a file is
// what our reader and an independent reader (openpyxl) find there; the
// reader reads what another program wrote; failures leave nothing behind.
#include "WorkbookFiles.h"

#include "systemcommon/CXlntExcelAPI.h"
#include "systemcommon/CXlsxSheetReader.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QtTest>

#include <memory>

namespace {

// The longest text the tests expect back from one cell. The data row that writes 32777 characters
// expects 32767 of them back.
const int kCellLimit = 32767;
// Compared as a plain string, so the two leading alpha digits and the upper case matter as much as
// the colour.
const char* const kHeaderFill = "FFD9D9D9";

// Searches the dump's cell list from the front and returns the first match. An absent cell gives
// an empty object whose values read as "", false or 0, so a check for false alone would also pass
// on a missing cell; compare a type or value as well.
QJsonObject CellAt(const QJsonObject& dump, const QString& ref)
{
    for (const QJsonValue& v : dump.value(QStringLiteral("cells")).toArray())
        if (v.toObject().value(QStringLiteral("ref")).toString() == ref)
            return v.toObject();
    return QJsonObject();
}

QStringList PartFiles(const QString& folder)
{
    // QDir leaves dot files out unless QDir::Hidden is given, so a leftover part file with a
    // leading dot would otherwise go unseen.
    return QDir(folder).entryList({QStringLiteral("*.part")}, QDir::Files | QDir::Hidden);
}

// A file that cannot be opened gives the same empty array as an empty file, so compare the result
// with non-empty content only.
QByteArray FileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A plan of one sheet for xlsx_tool.py write: [ref, value] pairs.
QJsonObject Sheet(const QString& title, const QJsonArray& cells)
{
    return QJsonObject{{"title", title}, {"cells", cells}};
}

} // namespace

// QtTest runs each private slot as a test, and a slot with the _data suffix fills the table that
// the slot of the same name fetches row by row.
class TestWorkbook : public QObject
{
    Q_OBJECT

private:
    // Exists only between init() and cleanup(); Path() and Folder() dereference it without a
    // check, so they must not be called outside a running test.
    std::unique_ptr<WorkbookSite> m_site;

    QString Path(const QString& name) const { return m_site->Path(name); }
    QString Folder() const { return m_site->dir.path(); }

private slots:
    // QtTest calls init() and cleanup() around every data row, not just every test function, so no
    // row works in the site of the row before.
    void init() { m_site.reset(new WorkbookSite); }
    void cleanup() { m_site.reset(); }

    // Every text as a text cell, as both readers see it; the styles there.
    void writtenTextsReadBackByBothReaders_data()
    {
        // The input is raw bytes because one row is not valid UTF-8 and could not pass through a
        // QString unchanged.
        QTest::addColumn<QByteArray>("written");
        QTest::addColumn<QString>("read");
        QTest::newRow("room with leading zero") << QByteArray("0101") << "0101";
        QTest::newRow("unit 09") << QByteArray("09") << "09";
        QTest::newRow("port") << QByteArray("5060") << "5060";
        QTest::newRow("number with hashes") << QByteArray("5#0101#5") << "5#0101#5";
        QTest::newRow("long digits") << QByteArray("888888112") << "888888112";
        QTest::newRow("unicode") << QByteArray("Zo\xC3\xAB \xE5\x8C\x97\xE4\xBA\xAC") << QString::fromUtf8("Zoë 北京");
        QTest::newRow("markup") << QByteArray("a&b<c>\"'") << "a&b<c>\"'";
        QTest::newRow("outer spaces") << QByteArray("  Gate 1 ") << "  Gate 1 ";
        QTest::newRow("line break") << QByteArray("two\nlines") << "two\nlines";
        // A hex escape takes in every hex digit that follows; it ends at 01 here because l is not
        // one. XML 1.0 cannot hold this character, so it has to be gone before the cell is
        // written.
        QTest::newRow("control character dropped") << QByteArray("ct\x01l") << "ctl";
        // The byte FF never occurs in UTF-8; the expected EF BF BD is U+FFFD, the replacement
        // character.
        QTest::newRow("invalid UTF-8 replaced") << QByteArray("a\xFFz") << QString::fromUtf8("a\xEF\xBF\xBDz");
        QTest::newRow("cut at the cell limit") << QByteArray(kCellLimit + 10, 'x') << QString(kCellLimit, 'x');
    }
    void writtenTextsReadBackByBothReaders()
    {
        QFETCH(QByteArray, written);
        QFETCH(QString, read);
        const QString path = Path("texts.xlsx");
        CXlntExcelAPI writer;
        QVERIFY(writer.OpenExcel(path.toStdString(), true, ""));
        // The property calls act on the cells set after them, so their order decides the styles
        // checked below: A1 gets the header look, B2 the context look.
        writer.SetCellHeaderProperty();
        QVERIFY(writer.SetCellValue(1, 1, "Header"));
        writer.SetCellContextProperty();
        QVERIFY(writer.SetCellValue(2, 2, written.toStdString()));
        QVERIFY(writer.Save());
        QVERIFY(PartFiles(Folder()).isEmpty());

        QString error;
        const QMap<int, QStringList> rows = WorkbookFiles::ReadSheet(path, &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        // Rows are keyed from 1 but the list inside a row counts from 0, so row 2, index 1 is cell
        // B2. A missing row or column yields an empty string and fails the comparison instead of
        // crashing.
        QCOMPARE(rows.value(2).value(1), read);

        const QJsonObject dump = WorkbookFiles::Dump(path, &error);
        QVERIFY2(!dump.isEmpty(), qPrintable(error));
        const QJsonObject cell = CellAt(dump, "B2");
        QCOMPARE(cell.value("type").toString(), QString("s"));
        QCOMPARE(cell.value("value").toString(), read);
        QCOMPARE(cell.value("bold").toBool(), false);
        QCOMPARE(cell.value("border").toString(), QString("thin"));
        // "@" is the spreadsheet text format; together with type "s" it keeps 0101 from becoming
        // the number 101.
        QCOMPARE(cell.value("format").toString(), QString("@"));
        const QJsonObject header = CellAt(dump, "A1");
        QCOMPARE(header.value("bold").toBool(), true);
        QCOMPARE(header.value("fill").toString(), QString(kHeaderFill));
        QCOMPARE(header.value("border").toString(), QString("thin"));
        // A lower bound only, since the texts run from 2 to 32767 characters. A missing width
        // reads as 0 and fails.
        QVERIFY(dump.value("widths").toObject().value("B").toDouble() >= 8.0);
    }

    // A workbook another program wrote: shared strings (one of rich-text
    // runs), numbers typed as numbers, cells and rows left out, and its
    // sheet parts named against their order.
    void otherProgramsWorkbookRead()
    {
        // JSON strings stand for text cells and JSON numbers for numeric ones. B1, the whole of
        // row 2 and A4 to L4 are left out on purpose, and A1 and A5 hold the same text so that
        // they can share one string.
        const QJsonArray first{QJsonArray{"A1", "0101"},  QJsonArray{"C1", "Rich Name"}, QJsonArray{"A3", 8000},
                               QJsonArray{"B3", 1.5},     QJsonArray{"C3", 8000.0},      QJsonArray{"D3", true},
                               QJsonArray{"E3", 100000000000.0}, QJsonArray{"M4", "last"}, QJsonArray{"A5", "0101"}};
        const QJsonArray second{QJsonArray{"A1", "second sheet"}};
        // With the sheet parts swapped, a reader that picks the first sheet by part name would
        // land on "Other". The first rich-text run ends in a space that must survive when the runs
        // are joined.
        const QJsonObject plan{{"sheets", QJsonArray{Sheet("Numbers", first), Sheet("Other", second)}},
                               {"shared_strings", true},
                               {"swap_sheet_parts", true},
                               {"rich", QJsonObject{{"text", "Rich Name"}, {"runs", QJsonArray{"Rich ", "Name"}}}}};
        const QString path = Path("other.xlsx");
        QString error;
        QVERIFY2(WorkbookFiles::RunToolWithJson("write", QJsonDocument(plan), {path}, &error), qPrintable(error));

        CXlsxSheetReader reader;
        QVERIFY2(reader.Open(path), qPrintable(reader.ErrorString()));
        QCOMPARE(reader.SheetName(), QString("Numbers"));
        reader.Close();
        const QMap<int, QStringList> rows = WorkbookFiles::ReadSheet(path, &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QCOMPARE(rows.keys(), (QList<int>{1, 3, 4, 5}));
        // The gap at B1 is filled with an empty string so that C1 keeps index 2; the list ends at
        // the last cell present.
        QCOMPARE(rows.value(1), (QStringList{"0101", "", "Rich Name"}));
        // Numbers come back without a trailing .0 or an exponent, and a boolean as TRUE.
        QCOMPARE(rows.value(3), (QStringList{"8000", "1.5", "8000", "TRUE", "100000000000"}));
        QStringList last;
        // M is the 13th column, so twelve empty cells come before it.
        for (int i = 0; i < 12; ++i)
            last << QString();
        last << "last";
        QCOMPARE(rows.value(4), last);
        QCOMPARE(rows.value(5), QStringList{"0101"});   // the same shared string twice

        // The independent reader sees the same sheet and its types.
        const QJsonObject dump = WorkbookFiles::Dump(path, &error);
        QVERIFY2(!dump.isEmpty(), qPrintable(error));
        QCOMPARE(dump.value("sheet").toString(), QString("Numbers"));
        QCOMPARE(CellAt(dump, "C1").value("value").toString(), QString("Rich Name"));
        // Type "n" shows that A3 is stored as a number, so the "8000" above is text our reader
        // made from it.
        QCOMPARE(CellAt(dump, "A3").value("type").toString(), QString("n"));
        QCOMPARE(CellAt(dump, "A5").value("value").toString(), QString("0101"));
    }

    // Cells our writer leaves out are empty; rows without cells are absent.
    void sparseCellsOfOurWriter()
    {
        const QString path = Path("sparse.xlsx");
        CXlntExcelAPI writer;
        QVERIFY(writer.OpenExcel(path.toStdString(), true, "Plan"));
        QVERIFY(writer.SetCellValue(2, 3, "x"));
        QVERIFY(writer.SetCellValue(5, 1, "y"));
        QVERIFY(writer.SetCellValue(5, 13, "z"));
        QVERIFY(writer.Save());
        QStringList five{"y"};
        // Eleven blanks stand for columns 2 to 12, between "y" in column 1 and "z" in column 13.
        for (int i = 0; i < 11; ++i)
            five << QString();
        five << "z";
        const QMap<int, QStringList> rows = WorkbookFiles::ReadSheet(path);
        QCOMPARE(rows.keys(), (QList<int>{2, 5}));
        QCOMPARE(rows.value(2), (QStringList{"", "", "x"}));
        QCOMPARE(rows.value(5), five);
        CXlsxSheetReader reader;
        QVERIFY(reader.Open(path));
        QCOMPARE(reader.SheetName(), QString("Plan"));
    }

    // Rows go in order (constant memory): an earlier row, a cell outside the
    // sheet or a closed writer refuse the cell.
    void cellsTheWriterRefuses()
    {
        CXlntExcelAPI writer;
        QVERIFY(!writer.SetCellValue(1, 1, "closed"));
        QVERIFY(!writer.Save());
        QVERIFY(writer.OpenExcel(Path("order.xlsx").toStdString(), true, ""));
        // The refusal must not disturb the file already open: the cells below still go to
        // order.xlsx.
        QVERIFY(!writer.OpenExcel(Path("second.xlsx").toStdString(), true, ""));   // one file at a time
        QVERIFY(writer.SetCellValue(5, 2, "b"));
        QVERIFY(writer.SetCellValue(5, 1, "a"));     // same row, any column
        QVERIFY(!writer.SetCellValue(4, 1, "earlier row"));
        QVERIFY(!writer.SetCellValue(0, 1, "row 0"));
        QVERIFY(!writer.SetCellValue(6, 0, "column 0"));
        // XFD is column 24*676 + 6*26 + 4 = 16384, so 16385 is the first one outside the sheet.
        QVERIFY(!writer.SetCellValue(6, 16385, "past XFD"));
        // Also shows that the refused cells before it left the writer usable, and that rows may be
        // skipped freely going forward.
        QVERIFY(writer.SetCellValue(1048576, 16384, "last cell"));
        QVERIFY(writer.Save());
        const QMap<int, QStringList> rows = WorkbookFiles::ReadSheet(Path("order.xlsx"));
        QCOMPARE(rows.value(5), (QStringList{"a", "b"}));
        QVERIFY(!rows.contains(4));
        // One cell in the last column is enough for a full-width list: 16383 blanks and the text.
        QCOMPARE(rows.value(1048576).size(), 16384);
    }

    // The simulation fails the nth open or save; each failure leaves the
    // file as it was, and the writer goes on with the next file.
    void nthOpenOrSaveFails_data()
    {
        QTest::addColumn<int>("failOpen");
        QTest::addColumn<int>("failSave");
        QTest::addColumn<QList<bool>>("saved");   // per file, three files
        // The counts start at 1, and 0 means no simulated failure. Here the second OpenExcel
        // fails, so only the middle file is missing.
        QTest::newRow("second open") << 2 << 0 << QList<bool>{true, false, true};
        QTest::newRow("first open") << 1 << 0 << QList<bool>{false, true, true};
        QTest::newRow("first save") << 0 << 1 << QList<bool>{false, true, true};
        QTest::newRow("third save") << 0 << 3 << QList<bool>{true, true, false};
    }
    void nthOpenOrSaveFails()
    {
        QFETCH(int, failOpen);
        QFETCH(int, failSave);
        QFETCH(QList<bool>, saved);
        const QString old = Path("2_plan.xlsx");
        {
            // The inner block closes the file, and so flushes it, before the writer works on the
            // same path.
            QFile f(old);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("old content");
        }
        HostFixture::Workbooks()->FailOpen(failOpen);
        HostFixture::Workbooks()->FailSave(failSave);
        CXlntExcelAPI writer;
        const QStringList names{"plan.xlsx", "1_plan.xlsx", "2_plan.xlsx"};
        for (int i = 0; i < names.size(); ++i) {
            // An open writer refuses another OpenExcel, so each file starts from a reset one
            // whatever happened to the file before.
            writer.Reset();
            const bool opened = writer.OpenExcel(Path(names[i]).toStdString(), true, "");
            // The chain stops at the first failure, so Save is not reached after a failed open.
            const bool ok = opened && writer.SetCellValue(1, 1, names[i].toStdString()) && writer.Save();
            QCOMPARE(ok, saved[i]);
            if (ok)
                QCOMPARE(WorkbookFiles::ReadSheet(Path(names[i])).value(1), QStringList{names[i]});
        }
        QVERIFY(PartFiles(Folder()).isEmpty());
        // Only the "third save" row gets here; in the others the third file was saved over the old
        // content.
        if (!saved[2])
            QCOMPARE(FileBytes(old), QByteArray("old content"));
        // Nothing stood under the first name beforehand, so a failed first file must not exist at
        // all.
        QCOMPARE(QFile::exists(Path(names[0])), saved[0]);
        // Failed opens count too: the "second open" row also expects 3. The reads through
        // ReadSheet do not.
        QCOMPARE(HostFixture::Workbooks()->OpenCount(), 3);
        QCOMPARE(HostFixture::Workbooks()->OpenedPaths().back(), Path(names[2]).toStdString());
    }

    // Opens a real writer cannot do.
    void openRefused_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("create");
        QTest::newRow("no such folder") << "missing/plan.xlsx" << true;
        QTest::newRow("a folder of that name") << "folder" << true;
        QTest::newRow("no file name") << "folder/" << true;
        QTest::newRow("editing an existing file") << "plan.xlsx" << false;
    }
    void openRefused()
    {
        QFETCH(QString, path);
        QFETCH(bool, create);
        // mkdir returns false for a folder that already exists, so this relies on each data row
        // having a new site.
        QVERIFY(QDir(Folder()).mkdir("folder"));
        CXlntExcelAPI writer;
        QVERIFY(!writer.OpenExcel(Path(path).toStdString(), create, ""));
        QVERIFY(!writer.LastError().empty());
        QVERIFY(!writer.IsOpen());
        QVERIFY(PartFiles(Folder()).isEmpty());
        QVERIFY(writer.OpenExcel(Path("after.xlsx").toStdString(), true, ""));   // still usable
    }

    // A saved file replaces the old one and keeps its permissions; an
    // unsaved writer leaves nothing.
    void saveReplacesAndDiscardLeavesNothing()
    {
        const QString path = Path("plan.xlsx");
        {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("old");
        }
        const QFile::Permissions perms = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup;
        QVERIFY(QFile::setPermissions(path, perms));
        {
            CXlntExcelAPI writer;
            QVERIFY(writer.OpenExcel(path.toStdString(), true, ""));
            QVERIFY(writer.SetCellValue(1, 1, "new"));
            QVERIFY(writer.Save());
        }
        QCOMPARE(WorkbookFiles::ReadSheet(path).value(1), QStringList{"new"});
        // QFile::permissions also reports the current user's bits, which perms lacks: 0x6640
        // masked with 0x7077 gives 0x6040, equal to the bits set above.
        const QFile::Permissions ownerGroupOther(0x7077);   // the user bits repeat the owner's
        QCOMPARE(QFile::permissions(path) & ownerGroupOther, perms & ownerGroupOther);
        {
            // The writer goes out of scope without Save, so its destructor has to discard the file
            // before the checks below.
            CXlntExcelAPI writer;
            QVERIFY(writer.OpenExcel(Path("unsaved.xlsx").toStdString(), true, ""));
            QVERIFY(writer.SetCellValue(1, 1, "never saved"));
        }
        QVERIFY(!QFile::exists(Path("unsaved.xlsx")));
        QVERIFY(PartFiles(Folder()).isEmpty());
    }

    // What is no readable workbook is said to be so, never read half.
    void brokenWorkbooks_data()
    {
        QTest::addColumn<QJsonObject>("parts");   // empty: a plain text file
        // True means the damage lies in the sheet's rows, so Open succeeds and the error shows
        // only while reading.
        QTest::addColumn<bool>("opens");
        // The argument continues an already started sheet, so a well-formed one must itself close
        // sheetData and worksheet.
        const auto book = [](const QString& sheet) { return WorkbookFiles::MinimalWorkbookParts(sheet); };
        const QJsonObject whole = book("</sheetData></worksheet>");
        QTest::newRow("not a zip") << QJsonObject() << false;
        QTest::newRow("zip of something else") << QJsonObject{{"readme.txt", "hello"}} << false;
        QJsonObject noSheet = whole;
        noSheet.remove("xl/worksheets/s.xml");
        QTest::newRow("no sheet part") << noSheet << false;
        // With t="s" the 3 is an index into the shared strings, not a value; an index without a
        // string must be an error and not an empty cell.
        QTest::newRow("missing shared string")
            << book("<row r=\"1\"><c r=\"A1\" t=\"s\"><v>3</v></c></row></sheetData></worksheet>") << true;
        QTest::newRow("rows out of order")
            << book("<row r=\"2\"><c r=\"A2\"><v>1</v></c></row><row r=\"1\"><c r=\"A1\"><v>1</v></c></row>"
                    "</sheetData></worksheet>")
            << true;
        // The text stops inside an open element, so the parser meets the end of the document too
        // early.
        QTest::newRow("cut off XML") << book("<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>x") << true;
    }
    void brokenWorkbooks()
    {
        QFETCH(QJsonObject, parts);
        QFETCH(bool, opens);
        const QString path = Path("broken.xlsx");
        QString error;
        if (parts.isEmpty()) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("IP,Port\n10.0.0.1,8000\n");
        } else {
            QVERIFY2(WorkbookFiles::RunToolWithJson("rawzip", QJsonDocument(parts), {path}, &error), qPrintable(error));
        }
        CXlsxSheetReader reader;
        QCOMPARE(reader.Open(path), opens);
        if (opens) {
            int row = 0;
            QStringList cells;
            // ReadRow returns false at the end of the sheet and on an error alike, so the loop has
            // to run out before HasError can tell which it was.
            while (reader.ReadRow(row, cells)) {
            }
        }
        QVERIFY(reader.HasError());
        QVERIFY(!reader.ErrorString().isEmpty());
    }
};

// The class with Q_OBJECT is declared in this .cpp, so the moc output must be included after it;
// otherwise its meta-object is undefined at link time.
QTEST_MAIN(TestWorkbook)
#include "tst_workbook.moc"
