// The "Dial Manager" number list's lookups (an entry by its key, the first of
// an IP, every entry of an address) answer as a scan of the entries would,
// through every change the page makes (appends, insertions, replacements,
// erasures of one or many, a new list), whichever lookups ran in between.
#include "DialNumberList.h"

#include <QtTest>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

using VIntercomConfigUI::DialNumberList;
using CorvModel::VIDevNumInfo;

namespace {

// A small deterministic generator: the same script on every run.
class Script
{
public:
    explicit Script(uint32_t seed) : m_state(seed) {}
    int Next(int bound)
    {
        m_state = m_state * 1664525u + 1013904223u;
        return int((m_state >> 8) % uint32_t(bound));
    }

private:
    uint32_t m_state;
};

// Entries from small pools, so that devices, numbers and addresses repeat.
VIDevNumInfo MakeEntry(Script& s)
{
    VIDevNumInfo e;
    e.devId = s.Next(4) == 0 ? -1 : 100 + s.Next(12);
    e.sipNumber = "1#1#" + std::to_string(s.Next(10));
    e.ip = "10.0.0." + std::to_string(s.Next(8));
    e.port = 8000 + s.Next(2);
    e.name = "e" + std::to_string(s.Next(1000));
    return e;
}

int ScanFind(const std::vector<VIDevNumInfo>& entries, const DialNumberList::Key& key)
{
    for (int i = 0; i < int(entries.size()); ++i)
        if (DialNumberList::Matches(key, entries[size_t(i)]))
            return i;
    return -1;
}

int ScanFirstOfIp(const std::vector<VIDevNumInfo>& entries, const std::string& ip)
{
    for (int i = 0; i < int(entries.size()); ++i)
        if (entries[size_t(i)].ip == ip)
            return i;
    return -1;
}

QVector<int> ScanAddress(const std::vector<VIDevNumInfo>& entries, const std::string& ip, int port)
{
    QVector<int> found;
    for (int i = 0; i < int(entries.size()); ++i)
        if (entries[size_t(i)].ip == ip && entries[size_t(i)].port == port)
            found.append(i);
    return found;
}

enum Lookups : int
{
    LookAll = 0,     // every kind of lookup after each change
    LookKeys = 1,    // entries by key only (the IP index stays unbuilt)
    LookIps = 2,     // the first of an IP only (the other indexes stay unbuilt)
    LookSeldom = 3   // every kind, after one change in seven
};

} // namespace

class TestDialNumberList : public QObject
{
    Q_OBJECT

private slots:
    void lookupsFollowEveryChange_data();
    void lookupsFollowEveryChange();
};

void TestDialNumberList::lookupsFollowEveryChange_data()
{
    QTest::addColumn<uint>("seed");
    QTest::addColumn<int>("lookups");
    QTest::addColumn<bool>("largeErasures");   // erasures of dozens of entries at once
    QTest::newRow("every lookup after each change") << 1u << int(LookAll) << false;
    QTest::newRow("keys only") << 2u << int(LookKeys) << false;
    QTest::newRow("first of an IP only") << 3u << int(LookIps) << false;
    QTest::newRow("seldom looked up") << 4u << int(LookSeldom) << false;
    QTest::newRow("large erasures") << 5u << int(LookAll) << true;
}

void TestDialNumberList::lookupsFollowEveryChange()
{
    QFETCH(uint, seed);
    QFETCH(int, lookups);
    QFETCH(bool, largeErasures);
    Script s(seed);
    DialNumberList list;
    for (int step = 0; step < 3000; ++step) {
        const int op = s.Next(20);
        const int size = list.Size();
        if (op < 6 || size == 0) {
            list.Append(MakeEntry(s));
        } else if (op < 8) {
            list.Insert(s.Next(size + 1), MakeEntry(s));
        } else if (op < 11) {
            // A new state (the indexes keep their keys) or a new address or number.
            VIDevNumInfo e = list.At(s.Next(size));
            const int i = s.Next(size);
            if (s.Next(2) == 0)
                e = MakeEntry(s);
            else
                e.sipRegistered = !e.sipRegistered;
            list.Replace(i, e);
        } else if (op < 15) {
            list.Erase(s.Next(size));
        } else if (op < 19) {
            QVector<int> gone;
            const int wanted = largeErasures ? s.Next(std::max(1, size / 2)) + 1 : s.Next(3) + 1;
            for (int i = 0; i < size && gone.size() < wanted; ++i)
                if (s.Next(size) < wanted * 2)
                    gone.append(i);
            list.EraseSorted(gone);
        } else if (s.Next(10) == 0) {
            std::vector<VIDevNumInfo> fresh;
            for (int n = s.Next(40); n > 0; --n)
                fresh.push_back(MakeEntry(s));
            list.Assign(fresh);
        }
        if (lookups == LookSeldom && s.Next(7) != 0)
            continue;

        const std::vector<VIDevNumInfo>& entries = list.Entries();
        const QString where = QString("step %1").arg(step);
        if (lookups != LookIps) {
            for (int64_t dev = 100; dev < 112; ++dev) {
                const DialNumberList::Key key{dev, std::string()};
                QVERIFY2(list.Find(key) == ScanFind(entries, key), qPrintable(where));
                // A hint that holds the key is the answer, whichever entry of the key it is.
                const int hint = entries.empty() ? -1 : s.Next(int(entries.size()));
                const bool atHint = hint >= 0 && DialNumberList::Matches(key, entries[size_t(hint)]);
                QVERIFY2(list.Find(key, hint) == (atHint ? hint : ScanFind(entries, key)), qPrintable(where));
            }
            for (int n = 0; n < 10; ++n) {
                const DialNumberList::Key key{-1, "1#1#" + std::to_string(n)};
                QVERIFY2(list.Find(key) == ScanFind(entries, key), qPrintable(where));
            }
        }
        if (lookups != LookKeys) {
            for (int ip = 0; ip < 8; ++ip) {
                const std::string text = "10.0.0." + std::to_string(ip);
                QVERIFY2(list.FirstOfIp(text) == ScanFirstOfIp(entries, text), qPrintable(where));
            }
        }
        if (lookups == LookAll || lookups == LookSeldom) {
            for (int ip = 0; ip < 8; ++ip)
                for (int port = 8000; port < 8002; ++port) {
                    const std::string text = "10.0.0." + std::to_string(ip);
                    QVERIFY2(list.IndexesOfAddress(text, port) == ScanAddress(entries, text, port),
                             qPrintable(where));
                }
        }
    }
}

QTEST_MAIN(TestDialNumberList)
#include "tst_dialnumberlist.moc"
