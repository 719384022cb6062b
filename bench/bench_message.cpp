// The "Message Manager" page at scale. One line per figure, beside a
// reference measured in the same run:
//  - opening the message editor (edit mode, half the devices chosen) with
//    1,000, 10,000 and 50,000 placed devices (and none: what building and
//    showing the dialog costs by itself: no reference work, so no ratio);
//    reference: the same host reads
//    (store device list, type, door-station sub-type, name) filling a plain
//    QStandardItemModel with the same names and checks;
//  - opening and closing the device combo box's popup with 10,000 devices,
//    half checked; reference: a plain combo box with the page's style sheet
//    over a lazy list model of the same 10,001 checkable rows ("All" and the
//    devices; a row's data is made only when the view asks for it, as the
//    page makes a row's label only when it shows), opened, closed, its
//    checked names joined and shown as the closed box's one entry;
//  - dispatching a text message to 10,000 devices (and 1,000) and handling
//    their answers until StopProgressBar; reference: the same requests to
//    the SDK stand-in from a loop, their answers queued from the SDK thread
//    to a slot that records each device's result in a map, the results then
//    written as the page writes its file when the wait ends;
//  - SaveMessages and LoadMessages of 10 messages x 10,000 devices;
//    reference: QXmlStreamWriter (into a QSaveFile, as the page writes) /
//    QXmlStreamReader over the same elements and attributes (the device texts
//    built and split the same way);
//  - the result dialog with 10,000 rows; reference: a QStandardItemModel of
//    the same four columns (names from the device manager, the resend
//    button's data on failed rows, the name and result texts as tooltips)
//    shown in a plain QTableView whose device column is sized to the
//    longest name;
//  - the editor's OK copying 4 x 100 MiB of media; reference: QFile::copy of
//    the same files on the GUI thread, each copy synced to disk as the
//    editor's QSaveFile commit does. Both print their longest GUI stretch.
// Targets: each within 2x its reference, no GUI stretch over 200 ms.
#include "MessagePage.h"
#include "WidgetDriver.h"

#include "CDevBatchProgressDlg.h"
#include "CDevNameComboBox.h"
#include "CInformationEdit.h"
#include "FtpFolder.h"
#include "InformationSend.h"
#include "MessageConstants.h"
#include "MessageFile.h"
#include "PluginApiTable.h"
#include "StdText.h"

#include "corvlogic/IDeviceManager.h"
#include "corvmodel/VIParkDataManagerEx.h"
#include "uicommon/CommonFun.h"
#include "kxgui/KxMessageNotify.h"
#include "kxgui/KxTableView.h"
#include "sdk/IZRSDK.h"
#include "sim/SdkControl.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QListView>
#include <QSaveFile>
#include <QStyledItemDelegate>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <map>
#include <mutex>
#include <set>

#include <unistd.h>

using namespace VIntercomConfigUI;

namespace {

void Line(const char* what, int size, double value, double reference)
{
    std::printf("%-46s size=%-7d figure=%9.1f ms  reference=%9.1f ms  ratio=%5.2f\n", what, size, value, reference,
                reference > 0 ? value / reference : 0.0);
    std::fflush(stdout);
}

// A figure whose reference does no work (nothing to compare it with).
void LineWithoutRatio(const char* what, int size, double value, double reference)
{
    std::printf("%-46s size=%-7d figure=%9.1f ms  reference=%9.1f ms  ratio=  n/a\n", what, size, value, reference);
    std::fflush(stdout);
}

void Stretch(const char* what, int size, double figure, double reference)
{
    std::printf("%-46s size=%-7d longest GUI stretch=%7.1f ms  reference=%7.1f ms\n", what, size, figure, reference);
    std::fflush(stdout);
}

double Ms(const QElapsedTimer& t)
{
    return double(t.nsecsElapsed()) / 1e6;
}

// The longest time the event loop did not turn while `run` worked (run
// enters the loop itself, for example through a dialog's exec).
double LongestStretch(const std::function<void()>& run)
{
    QElapsedTimer since;
    double longest = 0;
    QTimer probe;
    probe.setInterval(2);
    QObject::connect(&probe, &QTimer::timeout, [&] {
        longest = std::max(longest, Ms(since));
        since.restart();
    });
    since.start();
    probe.start();
    run();
    longest = std::max(longest, Ms(since));
    return longest;
}

// n placed devices: even ids door stations of sub-type 2, odd ids indoor monitors.
std::vector<int64_t> AddDevices(MessageSite& site, int n)
{
    std::vector<int64_t> ids;
    ids.reserve(size_t(n));
    for (int i = 0; i < n; ++i) {
        const std::string ip = "10." + std::to_string(i / 65536) + "." + std::to_string(i / 256 % 256) + "." +
                               std::to_string(i % 256);
        ids.push_back(i % 2 ? site.AddIndoorMonitor("Monitor " + std::to_string(i), ip)
                            : site.AddDoorStation("Door " + std::to_string(i), ip));
    }
    return ids;
}

VIMessage MessageTo(int64_t id, const std::vector<int64_t>& devices, int every = 1)
{
    VIMessage m = MessageSite::TextMessage(id, QString("Message %1").arg(id), {});
    for (size_t i = 0; i < devices.size(); i += size_t(every))
        m.devices[devices[i]] = VIMsgDevState();
    return m;
}

double ReferenceWrite(const QString& path, const std::list<VIMessage>& list)
{
    QElapsedTimer t;
    t.start();
    // Through a QSaveFile, as the page writes (its commit syncs to disk).
    QSaveFile file(path);
    file.open(QIODevice::WriteOnly);
    QXmlStreamWriter w(&file);
    w.setAutoFormatting(true);
    w.writeStartDocument();
    w.writeStartElement("MessageList");
    w.writeAttribute("MessageCount", QString::number(list.size()));
    for (const VIMessage& m : list) {
        w.writeStartElement("Message");
        QString device;
        for (const auto& e : m.devices)
            device += QString::number(e.first) + ',' + QString::number(e.second.state) + ',' +
                      QString::number(e.second.ret) + '|';
        const QString attributes[][2] = {{"id", QString::number(m.id)},
                                         {"theme", m.theme},
                                         {"type", QString::number(m.type)},
                                         {"once", m.once ? "1" : "0"},
                                         {"durationTime", QString::number(m.durationTime)},
                                         {"content", m.content},
                                         {"beginTime", m.beginTime},
                                         {"endTime", m.endTime},
                                         {"published", m.published ? "1" : "0"},
                                         {"device", device}};
        for (const auto& a : attributes)
            w.writeAttribute(a[0], a[1]);
        w.writeStartElement("FilePathList");
        w.writeEndElement();
        w.writeEndElement();
    }
    w.writeEndElement();
    w.writeEndDocument();
    file.commit();
    return Ms(t);
}

// --- opening the editor -------------------------------------------------------------------

double OpenEditor(QWidget* parent, const VIMessage& record)
{
    QElapsedTimer t;
    t.start();
    auto* dialog = new CInformationEdit(parent);
    dialog->SetMessage(record);
    double shown = 0;
    QTimer::singleShot(0, dialog, [&] {
        shown = Ms(t);
        dialog->reject();
    });
    dialog->exec();
    const int offered = dialog->findChild<CDevNameComboBox*>("comboBox")->DeviceCount();
    delete dialog;
    if (offered != int(record.devices.size()) * 2 && !record.devices.empty())
        std::printf("the editor offered %d devices\n", offered);
    return shown;
}

double ReadDevicesIntoModel(const VIMessage& record)
{
    QElapsedTimer t;
    t.start();
    QStandardItemModel model;
    std::set<int64_t> ids;
    CorvModel::VIParkDataManagerEx::GetInstance(0)->GetAllDevice(ids);
    CorvLogic::IDeviceManager* devices = PluginApiTable::deviceManager;
    for (int64_t id : ids) {
        const int type = devices->GetDeviceType(id);
        if (type == EM_DEVICE_TYPE_KDU) {
            CorvLogic::IDevice* device = devices->GetDevice(id);
            auto* door = dynamic_cast<CorvLogic::IDeviceKDU*>(device);
            const bool offered = door && door->GetSubType() == EM_KDU_SUBTYPE_UNIT;
            if (device)
                device->Release();
            if (!offered)
                continue;
        } else if (type != EM_DEVICE_TYPE_KRU) {
            continue;
        }
        tagDeviceInfo info;
        if (devices->GetDeviceInfo(id, info) != 0)
            continue;
        auto* item = new QStandardItem(FromStd(info.name));
        item->setData(QVariant::fromValue<qint64>(id));
        item->setCheckState(record.devices.count(id) ? Qt::Checked : Qt::Unchecked);
        model.appendRow(item);
    }
    return Ms(t);
}

void BenchEditor(int n)
{
    MessageSite site;
    const std::vector<int64_t> ids = AddDevices(site, n);
    const VIMessage record = MessageTo(1, ids, 2);
    QWidget parent;
    parent.show();
    ReadDevicesIntoModel(record);   // warms the store's pages for both
    const double figure = OpenEditor(&parent, record);
    const double reference = ReadDevicesIntoModel(record);
    if (n == 0)
        LineWithoutRatio("open the editor (edit mode)", n, figure, reference);
    else
        Line("open the editor (edit mode)", n, figure, reference);
}

// --- the combo box popup ------------------------------------------------------------------------

// The reference popup's rows: open, the "All" row and one checkable row per
// device, each made when the view asks; closed, the one summary entry. An
// open row's name is drawn by NameDelegate, not given as the item's text:
// the page's rows show their names in labels too, so neither combo box
// measures 10,001 texts to size its popup.
class LazyCheckModel : public QAbstractListModel
{
public:
    static constexpr int NameRole = Qt::UserRole + 1;

    std::vector<QString> names;   // row 0: "All"
    std::vector<char> checked;
    QString summary;
    bool open = false;

    void SetOpen(bool value)
    {
        beginResetModel();
        open = value;
        endResetModel();
    }
    int rowCount(const QModelIndex& parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : open ? int(names.size()) : 1;
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!open)
            return role == Qt::DisplayRole ? QVariant(summary) : QVariant();
        const size_t row = size_t(index.row());
        if (role == NameRole)
            return names[row];
        if (role == Qt::CheckStateRole)
            return checked[row] ? Qt::Checked : Qt::Unchecked;
        return QVariant();
    }
    Qt::ItemFlags flags(const QModelIndex&) const override { return Qt::ItemIsEnabled | Qt::ItemIsUserCheckable; }
};

class NameDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        const QVariant name = index.data(LazyCheckModel::NameRole);
        if (name.isValid()) {
            option->features |= QStyleOptionViewItem::HasDisplay;
            option->text = name.toString();
        }
    }
};

void BenchPopup(int n)
{
    QWidget window;
    window.resize(400, 300);
    window.show();
    CDevNameComboBox combo(&window);
    combo.setGeometry(10, 10, 250, 26);
    combo.ClearItems();
    for (int i = 1; i <= n; ++i)
        combo.AddDevItem(QString("Device %1").arg(i), i, i % 2 == 0);
    combo.ShownText();
    QElapsedTimer t;
    t.start();
    combo.showPopup();
    combo.hidePopup();
    const double figure = Ms(t);

    // The same rows, as the combo box holds them before it opens.
    LazyCheckModel rows;
    rows.names.push_back(QStringLiteral("All"));
    rows.checked.push_back(false);
    for (int i = 1; i <= n; ++i) {
        rows.names.push_back(QString("Device %1").arg(i));
        rows.checked.push_back(i % 2 == 0);
    }
    QComboBox plain(&window);
    plain.setGeometry(10, 50, 250, 26);
    // The same look: the style sheet styles every row the popup lays out.
    UICommonMdl::CommonFun::SetStyleSheet(&plain, QString(), "CDevNameComboBox.css", "VIntercomConfigUI");
    auto* list = new QListView(&plain);
    list->setUniformItemSizes(true);
    list->setItemDelegate(new NameDelegate(list));
    plain.setModel(&rows);
    plain.setView(list);
    t.restart();
    rows.SetOpen(true);
    plain.showPopup();
    plain.hidePopup();
    QString joined;
    for (size_t r = 1; r < rows.names.size(); ++r)
        if (rows.checked[r])
            joined += (joined.isEmpty() ? QString() : QStringLiteral(";")) + rows.names[r];
    rows.summary = joined;
    rows.SetOpen(false);
    const double reference = Ms(t);
    if (plain.itemText(0) != joined)
        std::printf("the reference popup shows no summary\n");
    Line("open and close the device popup (half checked)", n, figure, reference);
}

// --- sending and answers --------------------------------------------------------------------------

// The reference receiver: answers queued from the SDK thread into a map.
class AnswerSink : public QObject
{
    Q_OBJECT
public:
    std::map<int64_t, int> results;
    int expected = 0;
    QEventLoop* loop = nullptr;

    static int Callback(int, ZrSdk::ZRSDKCBMessage* message, void* user)
    {
        auto* sink = static_cast<AnswerSink*>(user);
        if (message && message->code == ZrSdk::EM_SDK_MSG_TEXTMSG_RESULT) {
            const int64_t id = QByteArray::fromStdString(ZrSdk::MessageIdOf(message)).toLongLong();
            emit sink->Answer(id, message->devId, message->errorCode);
        }
        return 1;
    }

signals:
    void Answer(int64_t msgId, int64_t devId, int ret);

public slots:
    void OnAnswer(int64_t, int64_t devId, int ret)
    {
        results[devId] = ret;
        if (int(results.size()) == expected && loop)
            loop->quit();
    }
};

void BenchSend(int n)
{
    MessagePage fx;
    const std::vector<int64_t> ids = AddDevices(fx, n);
    ZrSdk::SdkDeviceScript instant;
    instant.delayMs = 0;
    fx.Host().Sdk()->SetDefaultScript(instant);
    fx.WriteMessageFile({MessageTo(1, ids)}, 1);
    InformationSend* page = fx.BuildPage();

    // The page: the row's Send button until the wait ends.
    QElapsedTimer t;
    t.start();
    QEventLoop waitEnd;
    QTimer watch;
    watch.setInterval(1);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (!page->IsWaiting())
            waitEnd.quit();
    });
    double pageStretch = LongestStretch([&] {
        fx.Table().ClickButton(0, MsgButtonSend);
        watch.start();
        waitEnd.exec();
    });
    const double figure = Ms(t);
    if (page->ReceivedResults() != n)
        std::printf("the page counted %d answers of %d\n", page->ReceivedResults(), n);
    fx.DestroyPage();

    // Reference: the same requests and answers without the page.
    AnswerSink sink;
    sink.expected = n;
    QObject::connect(&sink, &AnswerSink::Answer, &sink, &AnswerSink::OnAnswer);
    ZrSdk::IZRSDKFuncBase* function = PluginApiTable::sdkFuncProvider->GetFunction(ZrSdk::EM_SDK_FUNC_DEVCONTROL);
    auto* control = dynamic_cast<ZrSdk::IZRSDKDevControl*>(function);
    function->RegisterCallback(&AnswerSink::Callback, &sink);
    QEventLoop loop;
    sink.loop = &loop;
    t.restart();
    double referenceStretch = LongestStretch([&] {
        const std::string theme = "Message 1", content = "Message 1 text", msgId = "1";
        for (int64_t id : ids) {
            std::vector<std::string> numbers{std::string()};
            control->SendTextMsg(id, 1714550400, 2029910400, theme.c_str(), content.c_str(), &numbers, msgId);
        }
        loop.exec();
    });
    function->UnregisterCallback(&AnswerSink::Callback, &sink);
    // The page writes the results when its wait ends; so does the reference.
    VIMessage results = MessageTo(1, ids);
    for (auto& e : results.devices)
        e.second = {sink.results[e.first] ? MsgStateFailed : MsgStateSuccess, sink.results[e.first]};
    const double received = Ms(t);
    const QString resultsPath = MessageFile::DefaultPath() + ".reference";
    ReferenceWrite(resultsPath, {results});   // the page replaces a file that is there already
    const double reference = received + ReferenceWrite(resultsPath, {results});
    Line("send to every device and handle the answers", n, figure, reference);
    Stretch("send to every device and handle the answers", n, pageStretch, referenceStretch);
}

// --- the message file ---------------------------------------------------------------------------

std::list<VIMessage> BigList(int messages, int devices)
{
    std::list<VIMessage> list;
    for (int m = 1; m <= messages; ++m) {
        VIMessage message = MessageSite::TextMessage(m, QString("Message %1 & more").arg(m), {});
        for (int d = 1; d <= devices; ++d)
            message.devices[int64_t(d) * 3] = {d % 3, d % 3 == 2 ? 11 : (d % 3 == 1 ? 0 : -1)};
        list.push_back(message);
    }
    return list;
}

double ReferenceRead(const QString& path, size_t& devices)
{
    QElapsedTimer t;
    t.start();
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    QXmlStreamReader r(&file);
    std::list<std::map<int64_t, std::pair<int, int>>> maps;
    while (!r.atEnd()) {
        if (r.readNext() != QXmlStreamReader::StartElement || r.name() != QLatin1String("Message"))
            continue;
        const QXmlStreamAttributes a = r.attributes();
        for (const char* name : {"id", "theme", "type", "once", "durationTime", "content", "beginTime", "endTime",
                                 "published"})
            a.value(QLatin1String(name)).toString();
        maps.emplace_back();
        for (const QString& piece : a.value(QLatin1String("device")).toString().split('|')) {
            const QStringList fields = piece.split(',');
            if (fields.size() == 3)
                maps.back()[fields[0].toLongLong()] = {fields[1].toInt(), fields[2].toInt()};
        }
    }
    devices = 0;
    for (const auto& m : maps)
        devices += m.size();
    return Ms(t);
}

void BenchFile(int messages, int devices)
{
    MessagePage fx;
    fx.WriteMessageFile(BigList(messages, devices), messages);
    InformationSend* page = fx.BuildPage();
    const QString path = MessageFile::DefaultPath();

    QElapsedTimer t;
    t.start();
    page->SaveMessages();
    const double save = Ms(t);
    ReferenceWrite(path + ".reference", BigList(messages, devices));   // replaced below, as the page's file is
    const double saveReference = ReferenceWrite(path + ".reference", BigList(messages, devices));
    Line("SaveMessages (10 messages)", messages * devices, save, saveReference);

    // LoadMessages reads the file into the page's list and repairs the ids.
    t.restart();
    std::list<VIMessage> list;
    int64_t counter = 0;
    MessageFile file;
    file.Load(path, list, counter);
    MessageFile::RepairIds(list, counter);
    const double load = Ms(t);
    size_t read = 0;
    const double loadReference = ReferenceRead(path + ".reference", read);
    Line("LoadMessages (10 messages)", messages * devices, load, loadReference);
    if (read != size_t(messages) * size_t(devices) || list.size() != size_t(messages))
        std::printf("read %zu devices and %zu messages\n", read, list.size());
}

// --- the result dialog -------------------------------------------------------------------------

void BenchResults(int n)
{
    MessageSite site;
    const std::vector<int64_t> ids = AddDevices(site, n);
    VIMessage record = MessageTo(1, ids);
    int i = 0;
    for (auto& e : record.devices)
        e.second = {i % 3, i % 3 == 2 ? 7 : 0}, ++i;

    QElapsedTimer t;
    t.start();
    CDevBatchProgressDlg dialog;
    dialog.SetSendResults(&record);
    dialog.show();
    QCoreApplication::processEvents();
    const double figure = Ms(t);
    dialog.hide();

    t.restart();
    QStandardItemModel model(0, 4);
    model.setHorizontalHeaderLabels({"No.", "Device", "Result", "Operation"});
    QTableView view;
    const QPixmap strip(UICommonMdl::CommonFun::GetSkinPath("VIntercomConfigUI", "") + "publish.png");
    KxGUI::ItemPixmapValue looks;
    for (int k = 0; k < 4; ++k)
        looks.insert(k, strip.copy(k * 18, 0, 18, 18));
    int number = 0;
    for (const auto& e : record.devices) {
        tagDeviceInfo info;
        PluginApiTable::deviceManager->GetDeviceInfo(e.first, info);
        auto* name = new QStandardItem(FromStd(info.name));
        name->setToolTip(name->text());
        auto* result = new QStandardItem(e.second.state == 1   ? "success"
                                         : e.second.state == 2 ? "Failed!"
                                                               : "Not sent");
        result->setToolTip(result->text());
        QList<QStandardItem*> row{new QStandardItem(QString::number(++number)), name, result};
        if (e.second.state == 2) {
            auto* op = new QStandardItem;
            op->setData(QVariant::fromValue(looks), KxGUI::struTreeViewData::PixmapButtonRole);
            op->setData("Send", KxGUI::struTreeViewData::PixmapTipRole);
            op->setData(QVariant::fromValue<qint64>(e.first), Qt::UserRole);
            row << op;
        }
        model.appendRow(row);
    }
    view.setModel(&model);
    view.resize(680, 420);
    // The device column as wide as its longest name.
    int widest = 0;
    for (int r = 0; r < model.rowCount(); ++r)
        widest = std::max(widest, view.fontMetrics().horizontalAdvance(model.index(r, 1).data().toString()));
    view.setColumnWidth(1, widest + 8);
    view.show();
    QCoreApplication::processEvents();
    Line("the result dialog", n, figure, Ms(t));
}

// --- media copies ------------------------------------------------------------------------------------

void BenchCopies(int files, int mib)
{
    MessageSite site;
    const int64_t door = site.AddDoorStation("Door", "10.0.0.1");
    VIMessage video = MessageSite::TextMessage(1, "Clips", {door});
    video.type = MsgTypeAudioVideo;
    QStringList sources;
    for (int i = 0; i < files; ++i) {
        const QString path = site.MakeFile(QString("clip%1.dav").arg(i), 0);
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        const QByteArray chunk(1 << 20, char('a' + i));
        for (int m = 0; m < mib; ++m)
            file.write(chunk);
        file.close();
        sources << path;
        video.files.append({path, QString()});
    }
    QWidget parent;
    parent.show();
    auto* dialog = new CInformationEdit(&parent);
    dialog->SetMessage(video);
    QElapsedTimer t;
    double figure = 0, stretch = 0;
    WidgetDriver::RunInModal([&] { dialog->exec(); },
                             [&](QWidget*) {
                                 t.start();
                                 stretch = LongestStretch([&] { WidgetDriver::PressOk(dialog); });
                                 figure = Ms(t);
                             });
    delete dialog;

    FtpFolder::Ensure();
    t.restart();
    const double referenceStretch = LongestStretch([&] {
        for (int i = 0; i < files; ++i) {
            const QString target = QString("./VideoIntercom/ftp/reference%1.dav").arg(i);
            QFile::copy(sources[i], target);
            QFile copy(target);
            if (copy.open(QIODevice::ReadWrite))
                ::fsync(copy.handle());
        }
    });
    const double reference = Ms(t);
    Line("editor OK copying media (MiB in total)", files * mib, figure, reference);
    Stretch("editor OK copying media (MiB in total)", files * mib, stretch, referenceStretch);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    KxGUI::KxMessageNotify::GetInstance()->SetToastEnabled(false);
    {
        // The process's first dialog pays for style and font set-up once.
        MessageSite site;
        QWidget parent;
        parent.show();
        OpenEditor(&parent, VIMessage());
    }
    for (int n : {0, 1000, 10000, 50000})
        BenchEditor(n);
    BenchPopup(10000);
    for (int n : {1000, 10000})
        BenchSend(n);
    BenchFile(10, 10000);
    BenchResults(10000);
    BenchCopies(4, 100);
    return 0;
}

#include "bench_message.moc"
