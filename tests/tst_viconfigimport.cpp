// The host's number-plan parsers: Quillor (the export layout) and Corvane
// Brio, good and bad rows, refused files, the messages, and the template.
#include "WorkbookFiles.h"

#include "corvlogic/IDeviceManager.h"
#include "systemcommon/ImportOrExportVIConfig.h"
#include "systemcommon/QSystem.h"
#include "systemcommon/VIConfigLayout.h"

#include <QFile>
#include <QJsonArray>
#include <QtTest>

#include <memory>

using CorvModel::VIDevNumInfo;
using VIConfig_ImportOrExport::ImportOrExportVIConfig;

namespace {

const char* const kPassword = "Secr3t!pw";

// A data row as the export writes it.
QStringList ExportRow(const QString& ip, const QString& type, const QString& number, const QStringList& parts,
                      const QString& name = "Device")
{
    QStringList row{ip, "8000", name, type, number, "Unregistered", "Offline", "admin", kPassword};
    return row + parts;
}

std::vector<VIDevNumInfo> Entries(const ImportOrExportVIConfig& parser)
{
    std::vector<VIDevNumInfo> entries;
    parser.GetVec(entries);
    return entries;
}

// The fields an import fills, for comparing entries of two parses.
QString Describe(const VIDevNumInfo& e)
{
    return QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8|%9")
        .arg(QString::fromStdString(e.ip))
        .arg(e.port)
        .arg(QString::fromStdString(e.name))
        .arg(e.devType)
        .arg(QString::fromStdString(e.sipNumber))
        .arg(QString::fromStdString(e.loginUser) + "/" + QString::fromStdString(e.loginPassword))
        .arg(QString::fromStdString(e.buildingName) + "/" + QString::fromStdString(e.unitName))
        .arg(QString::number(e.addFlag1) + "/" + QString::number(e.addFlag2) + "/" + QString::number(e.typeFixEnable))
        .arg(e.importRejected);
}

QStringList Describe(const std::vector<VIDevNumInfo>& entries)
{
    QStringList out;
    for (const auto& e : entries)
        out << Describe(e);
    return out;
}

} // namespace

class TestVIConfigImport : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<WorkbookSite> m_site;

    QString Path(const QString& name) const { return m_site->Path(name); }
    void SetLevel(int level) { m_site->host.SetOrganizationLevel(level); }

    QString Quillor(const QList<QStringList>& rows, const QString& b = "Y", const QString& u = "Y")
    {
        const QString path = Path("quillor.xlsx");
        return WorkbookFiles::WriteQuillor(path, b, u, rows) ? path : QString();
    }

private slots:
    void init() { m_site.reset(new WorkbookSite); }
    void cleanup() { m_site.reset(); }

    // Rows of every kind at every level become entries with the names,
    // device kind and flags the host's add-device call needs.
    void quillorRows_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<QStringList>("row");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("building");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<int>("deviceType");
        QTest::addColumn<int>("subType");
        QTest::newRow("L0 KDU") << 0 << ExportRow("10.0.0.1", "KDU", "3#2#8007", {"3", "2", "8007", ""}) << 0 << "3"
                                << "2" << int(EM_DEVICE_TYPE_KDU) << int(EM_KDU_SUBTYPE_UNIT);
        QTest::newRow("L0 KRU") << 0 << ExportRow("10.0.0.2", "KRU", "3#2#101#0", {"3", "2", "101", "0"}) << 1
                                << "3" << "2" << int(EM_DEVICE_TYPE_KRU) << 0;
        QTest::newRow("L0 KRU without extension")
            << 0 << ExportRow("10.0.0.3", "KRU", "1#2#301", {"1", "2", "301", ""}) << 1 << "1" << "2"
            << int(EM_DEVICE_TYPE_KRU) << 0;
        QTest::newRow("L0 2nd confirm") << 0 << ExportRow("10.0.0.4", "2nd Confirm", "3#2#101#250", {}) << 5 << "3"
                                        << "2" << int(EM_DEVICE_TYPE_KDU) << int(EM_KDU_SUBTYPE_2ND_CONFIRM);
        QTest::newRow("L0 villa") << 0 << ExportRow("10.0.0.5", "VILLA", "4#1#8001", {"4", "1", "8001", ""}) << 4
                                  << "4" << "1" << int(EM_DEVICE_TYPE_KDU) << int(EM_KDU_SUBTYPE_VILLA);
        QTest::newRow("L0 fence") << 0 << ExportRow("10.0.0.6", "FENCE", "99#09#8003", {"99", "09", "8003", ""})
                                  << 2 << "99" << "09" << int(EM_DEVICE_TYPE_KDU) << int(EM_KDU_SUBTYPE_UNIT);
        QTest::newRow("L0 KMU") << 0 << ExportRow("10.0.0.7", "KMU", "888888112", {"", "", "", ""}) << 3 << ""
                                << "" << int(EM_DEVICE_TYPE_KMU) << 0;
        QTest::newRow("L1 KRU") << 1 << ExportRow("10.0.1.1", "KRU", "5#0101#5", {"5", "", "0101", "5"}) << 1 << "5"
                                << "" << int(EM_DEVICE_TYPE_KRU) << 0;
        QTest::newRow("L1 KDU") << 1 << ExportRow("10.0.1.2", "KDU", "5#8001", {"5", "", "8001", ""}) << 0 << "5"
                                << "" << int(EM_DEVICE_TYPE_KDU) << int(EM_KDU_SUBTYPE_UNIT);
        QTest::newRow("L1 apartment any case")
            << 1 << ExportRow("10.0.1.3", "apartment kdu", "7#8012", {"7", "", "8012", ""}) << 6 << "7" << ""
            << int(EM_DEVICE_TYPE_KDU) << int(EM_KDU_SUBTYPE_APARTMENT);
        QTest::newRow("L1 fence") << 1 << ExportRow("10.0.1.4", "FENCE", "99#09#8003", {"99", "09", "8003", ""})
                                  << 2 << "99" << "09" << int(EM_DEVICE_TYPE_KDU) << int(EM_KDU_SUBTYPE_UNIT);
        QTest::newRow("L2 2nd confirm") << 2 << ExportRow("10.0.2.1", "2nd Confirm", "12#250", {"", "", "12", "250"})
                                        << 5 << "" << "" << int(EM_DEVICE_TYPE_KDU) << int(EM_KDU_SUBTYPE_2ND_CONFIRM);
        QTest::newRow("L2 KMU") << 2 << ExportRow("10.0.2.2", "KMU", "888888101", {"", "", "888888101", ""}) << 3
                                << "" << "" << int(EM_DEVICE_TYPE_KMU) << 0;
        QTest::newRow("L2 KRU letters in room")
            << 2 << ExportRow("10.0.2.3", "KRU", "A12#3", {"", "", "A12", "3"}) << 1 << "" << ""
            << int(EM_DEVICE_TYPE_KRU) << 0;
    }
    void quillorRows()
    {
        QFETCH(int, level);
        QFETCH(QStringList, row);
        QFETCH(int, kind);
        QFETCH(QString, building);
        QFETCH(QString, unit);
        QFETCH(int, deviceType);
        QFETCH(int, subType);
        SetLevel(level);
        const QString flags[3][2] = {{"Y", "Y"}, {"Y", "N"}, {"N", "N"}};
        ImportOrExportVIConfig parser;
        QVERIFY(parser.InnerImportVIConfig(Quillor({row}, flags[level][0], flags[level][1])));
        QCOMPARE(parser.GetErrorMsg(), QString());
        const auto entries = Entries(parser);
        QCOMPARE(int(entries.size()), 1);
        const VIDevNumInfo& e = entries[0];
        QVERIFY(!e.importRejected);
        QCOMPARE(e.devId, int64_t(-1));
        QCOMPARE(QString::fromStdString(e.ip), row[0]);
        QCOMPARE(e.port, 8000);
        QCOMPARE(e.devType, kind);
        QCOMPARE(QString::fromStdString(e.sipNumber), row[4]);
        QCOMPARE(e.loginUser, std::string("admin"));
        QCOMPARE(e.loginPassword, std::string(kPassword));
        QCOMPARE(QString::fromStdString(e.buildingName), building);
        QCOMPARE(QString::fromStdString(e.unitName), unit);
        QCOMPARE(e.addFlag1, deviceType);
        QCOMPARE(e.addFlag2, subType);
        QCOMPARE(e.typeFixEnable, deviceType == EM_DEVICE_TYPE_KDU ? 1 : 0);
    }

    // A row the host cannot add is a rejected entry with a line naming its
    // row and why; the rows around it are read as usual.
    void quillorBadRows_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<QStringList>("row");
        QTest::addColumn<QString>("why");
        QTest::newRow("IP out of range") << 0 << ExportRow("10.0.0.256", "KDU", "1#1#8001", {}) << "IP address";
        QTest::newRow("IP with leading zero") << 0 << ExportRow("010.0.0.1", "KDU", "1#1#8001", {}) << "IP address";
        QTest::newRow("no IP") << 0 << ExportRow("", "KDU", "1#1#8001", {}) << "IP address";
        QStringList port0 = ExportRow("10.0.0.9", "KDU", "1#1#8001", {});
        port0[1] = "0";
        QTest::newRow("port 0") << 0 << port0 << "port";
        QStringList bigPort = port0;
        bigPort[1] = "70000";
        QTest::newRow("port too large") << 0 << bigPort << "port";
        QTest::newRow("blank name") << 0 << ExportRow("10.0.0.9", "KDU", "1#1#8001", {}, "   ") << "name is empty";
        QTest::newRow("unknown kind") << 0 << ExportRow("10.0.0.9", "Doorbell", "1#1#8001", {}) << "not known";
        QTest::newRow("level 1 number at level 0") << 0 << ExportRow("10.0.0.9", "KRU", "5#0101#5", {})
                                                   << "does not fit";
        QTest::newRow("extension with leading zero") << 1 << ExportRow("10.0.0.9", "KRU", "5#0101#05", {})
                                                     << "does not fit";
        QTest::newRow("station not 80NN") << 0 << ExportRow("10.0.0.9", "KDU", "1#1#7001", {}) << "does not fit";
        QTest::newRow("2nd confirm extension 199") << 2 << ExportRow("10.0.0.9", "2nd Confirm", "12#199", {})
                                                   << "does not fit";
        QTest::newRow("fence of another building") << 0 << ExportRow("10.0.0.9", "FENCE", "98#09#8001", {})
                                                   << "does not fit";
        QTest::newRow("KMU of eight digits") << 2 << ExportRow("10.0.0.9", "KMU", "88888811", {}) << "does not fit";
        QTest::newRow("monitor in building 99") << 1 << ExportRow("10.0.0.9", "KRU", "99#0101#1", {})
                                                << "building 99";
        QTest::newRow("building column disagrees")
            << 1 << ExportRow("10.0.0.9", "KRU", "5#0101#5", {"6", "", "0101", "5"}) << "does not match";
        QTest::newRow("room typed as a number")
            << 1 << ExportRow("10.0.0.9", "KRU", "5#0101#5", {"5", "", "101", "5"}) << "does not match";
    }
    void quillorBadRows()
    {
        QFETCH(int, level);
        QFETCH(QStringList, row);
        QFETCH(QString, why);
        SetLevel(level);
        const QString numbers[3] = {"1#1#8002", "1#8002", "8002"};
        const QStringList good = ExportRow("10.9.9.9", "KDU", numbers[level], {});
        ImportOrExportVIConfig parser;
        QVERIFY(parser.InnerImportVIConfig(Quillor({good, row, good}, "", "")));
        const auto entries = Entries(parser);
        QCOMPARE(int(entries.size()), 3);
        QVERIFY(!entries[0].importRejected);
        QVERIFY(entries[1].importRejected);
        QVERIFY(!entries[2].importRejected);
        const QString message = parser.GetErrorMsg();
        QVERIFY2(message.startsWith("Row 5: ") && message.contains(why), qPrintable(message));
        QVERIFY(!message.contains("\r\n"));
        QVERIFY(!message.contains(kPassword));
    }

    // Files that are not a Quillor number plan give nothing and say why.
    void quillorFileRefused_data()
    {
        QTest::addColumn<QList<QStringList>>("rows");   // from row 1
        QTest::addColumn<QString>("why");
        const QStringList headers = VIConfigLayout::QuillorHeaderCells();
        const QStringList entry = ExportRow("10.0.0.1", "KDU", "1#1#8001", {});
        QTest::newRow("no header block") << QList<QStringList>{entry} << "row 1";
        QTest::newRow("flag not Y or N") << QList<QStringList>{{"Building", "Yes"}, {"Unit", "Y"}, headers, entry}
                                         << "row 1";
        QTest::newRow("unit row missing") << QList<QStringList>{{"Building", "Y"}, {}, headers, entry} << "row 2";
        QStringList renamed = headers;
        renamed[4] = "Number";
        QTest::newRow("a header renamed") << QList<QStringList>{{"Building", "Y"}, {"Unit", "Y"}, renamed, entry}
                                          << "row 3";
        QTest::newRow("a Brio sheet") << QList<QStringList>{{"Device Name", "IP Address", "Device Type", "SIP Number"}}
                                      << "row 1";
    }
    void quillorFileRefused()
    {
        QFETCH(QList<QStringList>, rows);
        QFETCH(QString, why);
        const QString path = Path("other.xlsx");
        QVERIFY(WorkbookFiles::WriteRows(path, rows));
        ImportOrExportVIConfig parser;
        QVERIFY(!parser.InnerImportVIConfig(path));
        QVERIFY(Entries(parser).empty());
        const QString message = parser.GetErrorMsg();
        QVERIFY2(message.contains("\"other.xlsx\" is not a Quillor number plan") && message.contains(why),
                 qPrintable(message));
    }

    void fileThatIsNoWorkbook()
    {
        const QString path = Path("plan.xlsx");
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("10.0.0.1;8000;Gate\n");
        f.close();
        ImportOrExportVIConfig parser;
        QVERIFY(!parser.InnerImportVIConfig(path));
        QVERIFY(parser.GetErrorMsg().startsWith("The file \"plan.xlsx\" cannot be read as a workbook"));
        QVERIFY(!parser.InnerImportVIConfigBrio(Path("missing.xlsx")));
        QVERIFY(parser.GetErrorMsg().startsWith("The file \"missing.xlsx\" cannot be read as a workbook"));
    }

    // Flags of another level are said once; numbers are checked against
    // this system's levels.
    void quillorFlagsOfAnotherLevel()
    {
        SetLevel(0);
        const QList<QStringList> rows{ExportRow("10.0.0.1", "KRU", "5#0101#5", {"5", "", "0101", "5"}),
                                      ExportRow("10.0.0.2", "FENCE", "99#09#8001", {"99", "09", "8001", ""})};
        ImportOrExportVIConfig parser;
        QVERIFY(parser.InnerImportVIConfig(Quillor(rows, "Y", "N")));
        const QStringList lines = parser.GetErrorMsg().split("\r\n");
        QCOMPARE(lines.size(), 2);
        QVERIFY2(lines[0].contains("building level Y and unit level N, this system has Y and Y"), qPrintable(lines[0]));
        QVERIFY(lines[1].startsWith("Row 4: "));
        const auto entries = Entries(parser);
        QVERIFY(entries[0].importRejected);
        QVERIFY(!entries[1].importRejected);   // fence numbers are the same at every level
    }

    // Each parse starts with no entries and no messages; the module's own
    // lines go into the same text.
    void messagesClearedBeforeEachParse()
    {
        ImportOrExportVIConfig parser;
        parser.AddErrorMsg("SIP number: 1#1#8001 already exists");
        parser.AddErrorMsg("second");
        QCOMPARE(parser.GetErrorMsg(), QString("SIP number: 1#1#8001 already exists\r\nsecond"));
        QVERIFY(!parser.InnerImportVIConfig(Path("missing.xlsx")));
        QVERIFY(!parser.GetErrorMsg().contains("already exists"));
        QVERIFY(parser.InnerImportVIConfig(Quillor({ExportRow("10.0.0.1", "KDU", "1#1#8001", {})})));
        QCOMPARE(parser.GetErrorMsg(), QString());
        QCOMPARE(int(Entries(parser).size()), 1);
        QVERIFY(parser.InnerImportVIConfig(Quillor({})));
        QVERIFY(Entries(parser).empty());
        QCOMPARE(parser.GetErrorMsg(), QString("The file \"quillor.xlsx\" holds no entries."));
        parser.ClearErrorMsg();
        QCOMPARE(parser.GetErrorMsg(), QString());
    }

    // Many refused rows: the first ones named, the rest counted.
    void rowMessagesCapped()
    {
        QList<QStringList> rows;
        const int bad = ImportOrExportVIConfig::kMaxRowMessages + 50;
        for (int i = 0; i < bad; ++i)
            rows << ExportRow("10.0.0.1", "Doorbell", "1#1#8001", {});
        ImportOrExportVIConfig parser;
        QVERIFY(parser.InnerImportVIConfig(Quillor(rows)));
        QCOMPARE(int(Entries(parser).size()), bad);
        const QStringList lines = parser.GetErrorMsg().split("\r\n");
        QCOMPARE(lines.size(), ImportOrExportVIConfig::kMaxRowMessages + 1);
        QCOMPARE(lines.last(), QString("50 more rows were refused."));
    }

    // The same plan written by another program (numbers typed as numbers,
    // texts in a shared-string table, empty cells left out) parses the same.
    void otherProgramsQuillorParsesTheSame()
    {
        SetLevel(1);
        const QList<QStringList> rows{ExportRow("10.0.1.1", "KRU", "5#0101#5", {"5", "", "0101", "5"}),
                                      ExportRow("10.0.1.2", "KDU", "5#8001", {"5", "", "8001", ""}),
                                      ExportRow("10.0.1.3", "FENCE", "99#09#8003", {"99", "09", "8003", ""})};
        ImportOrExportVIConfig ours;
        QVERIFY(ours.InnerImportVIConfig(Quillor(rows, "Y", "N")));

        QJsonArray cells{QJsonArray{"A1", "Building"}, QJsonArray{"B1", "Y"}, QJsonArray{"A2", "Unit"},
                         QJsonArray{"B2", "N"}};
        const QStringList headers = VIConfigLayout::QuillorHeaderCells();
        for (int c = 0; c < headers.size(); ++c)
            cells.append(QJsonArray{QString(QChar('A' + c)) + "3", headers[c]});
        for (int r = 0; r < rows.size(); ++r) {
            for (int c = 0; c < rows[r].size(); ++c) {
                const QString ref = QString(QChar('A' + c)) + QString::number(r + 4);
                bool number = false;
                const int value = rows[r][c].toInt(&number);
                if (rows[r][c].isEmpty())
                    continue;   // left out, as spreadsheet programs do
                if (number && !rows[r][c].startsWith('0'))
                    cells.append(QJsonArray{ref, value});   // 8000, 5, 8001 as numbers
                else
                    cells.append(QJsonArray{ref, rows[r][c]});
            }
        }
        const QJsonObject plan{{"sheets", QJsonArray{QJsonObject{{"title", "Plan"}, {"cells", cells}}}},
                               {"shared_strings", true}};
        const QString other = Path("other.xlsx");
        QString error;
        QVERIFY2(WorkbookFiles::RunToolWithJson("write", QJsonDocument(plan), {other}, &error), qPrintable(error));
        ImportOrExportVIConfig theirs;
        QVERIFY(theirs.InnerImportVIConfig(other));
        QCOMPARE(theirs.GetErrorMsg(), ours.GetErrorMsg());
        QCOMPARE(Describe(Entries(theirs)), Describe(Entries(ours)));
        QCOMPARE(int(Entries(ours).size()), 3);
    }

    // The shipped template is the Quillor header block with open flags; a
    // template filled in a spreadsheet program imports at any level.
    void templateIsTheHeaderBlock()
    {
        const QString path = QSystem::GetInstance()->importTemplatePath;
        QVERIFY2(QFile::exists(path), qPrintable(path));
        const QMap<int, QStringList> rows = WorkbookFiles::ReadSheet(path);
        QCOMPARE(rows.keys(), (QList<int>{1, 2, 3}));
        QCOMPARE(rows.value(1), QStringList{"Building"});
        QCOMPARE(rows.value(2), QStringList{"Unit"});
        QCOMPARE(rows.value(3), VIConfigLayout::QuillorHeaderCells());

        ImportOrExportVIConfig parser;
        QVERIFY(parser.InnerImportVIConfig(path));
        QVERIFY(Entries(parser).empty());
        QVERIFY(parser.GetErrorMsg().contains("holds no entries"));

        SetLevel(2);
        const QJsonArray filled{QJsonArray{"10.0.0.1", "8000", "Lobby", "KRU", "0101#1"},
                                QJsonArray{"10.0.0.2", "8000", "Gate", "KDU", "8001"}};
        const QString rowsPath = WorkbookFiles::WriteJson(Path("rows.json"), QJsonDocument(filled));
        QString error;
        QVERIFY2(WorkbookFiles::RunTool({"append", path, Path("filled.xlsx"), rowsPath}, nullptr, &error),
                 qPrintable(error));
        QVERIFY(parser.InnerImportVIConfig(Path("filled.xlsx")));
        QCOMPARE(parser.GetErrorMsg(), QString());
        const auto entries = Entries(parser);
        QCOMPARE(int(entries.size()), 2);
        QCOMPARE(entries[0].sipNumber, std::string("0101#1"));
        QCOMPARE(entries[1].devType, int(ZrSdk::EM_SIPDEV_KDU));
    }

    // Corvane Brio: headers found by name in any order, the port optional.
    void brioRows()
    {
        SetLevel(1);
        const QList<QStringList> rows{
            {"Notes", "SIP Number", "IP Address", "Device Name", "device type", "Port", "Password", "User Name",
             "Building"},
            {"first", "5#0101#5", "10.0.3.1", "Flat 101", "KRU", "", "pw1", "admin", "5"},
            {"", "5#8001", "10.0.3.2", "Gate", "KDU", "8010", "pw2", "admin", "6"},
            {},
            {"", "99#09#8002", "10.0.3.3", "Fence", "FENCE", "8000", "pw3", "", ""}};
        const QString path = Path("brio.xlsx");
        QVERIFY(WorkbookFiles::WriteRows(path, rows));
        ImportOrExportVIConfig parser;
        QVERIFY(parser.InnerImportVIConfigBrio(path));
        const auto entries = Entries(parser);
        QCOMPARE(int(entries.size()), 3);
        QVERIFY(!entries[0].importRejected);
        QCOMPARE(entries[0].port, VIConfigLayout::kBrioDefaultPort);
        QCOMPARE(entries[0].name, std::string("Flat 101"));
        QCOMPARE(entries[0].loginPassword, std::string("pw1"));
        QCOMPARE(entries[0].buildingName, std::string("5"));
        QVERIFY(entries[1].importRejected);   // building 6 against number 5#8001
        QVERIFY(!entries[2].importRejected);
        QCOMPARE(entries[2].port, 8000);
        QVERIFY2(parser.GetErrorMsg().startsWith("Row 3: the SIP number \"5#8001\" does not match"),
                 qPrintable(parser.GetErrorMsg()));

        QVERIFY(WorkbookFiles::WriteRows(path, {{"Device Name", "IP Address", "SIP Number"}}));
        QVERIFY(!parser.InnerImportVIConfigBrio(path));
        QCOMPARE(parser.GetErrorMsg(),
                 QString("The file \"brio.xlsx\" is not a Corvane Brio number plan: it has no column \"Device Type\"."));
        QVERIFY(Entries(parser).empty());
    }

    // A sheet that breaks off after some rows gives nothing at all.
    void damagedSheetImportsNothing()
    {
        QString sheet = "<row r=\"1\"><c t=\"inlineStr\"><is><t>Device Name</t></is></c><c t=\"inlineStr\"><is><t>IP Address"
                 "</t></is></c><c t=\"inlineStr\"><is><t>Device Type</t></is></c><c t=\"inlineStr\"><is><t>SIP "
                 "Number</t></is></c></row>";
        sheet += "<row r=\"2\"><c t=\"inlineStr\"><is><t>Gate</t></is></c><c t=\"inlineStr\"><is><t>10.0.0.1</t></is>"
                 "</c><c t=\"inlineStr\"><is><t>KMU</t></is></c><c><v>888888101</v></c></row><row r=\"3\"><c>";
        const QString path = Path("cut.xlsx");
        QString error;
        QVERIFY2(WorkbookFiles::RunToolWithJson("rawzip", QJsonDocument(WorkbookFiles::MinimalWorkbookParts(sheet)),
                                                {path}, &error),
                 qPrintable(error));
        ImportOrExportVIConfig parser;
        QVERIFY(!parser.InnerImportVIConfigBrio(path));
        QVERIFY(Entries(parser).empty());
        QVERIFY2(parser.GetErrorMsg().startsWith("The file \"cut.xlsx\" is damaged"), qPrintable(parser.GetErrorMsg()));
        QVERIFY(parser.GetErrorMsg().endsWith("nothing was imported."));
    }
};

QTEST_MAIN(TestVIConfigImport)
#include "tst_viconfigimport.moc"
