#pragma once
#ifndef CORVHOST_INTERNAL
#error "the host stand-in's internals are for the stand-in, its simulation, the tests, the benchmarks and the demo host"
#endif
#include <QByteArray>
#include <QString>

#include <vector>

class WorkbookReadFailure;

// A workbook's shared-string table, kept compact: the texts one after the
// other in UTF-8 and where each ends, about 4 bytes per string beside its
// text (a list of QStrings costs some 50), within the table's bounds.
class WorkbookSharedStrings
{
public:
    // false, with the failure set, past the count or size bound.
    bool Append(const QString& text, WorkbookReadFailure& failure);
    void Finish();                    // gives back what growing left over

    int Count() const { return int(m_ends.size()); }
    QString At(int index) const;      // 0 <= index < Count()
    void Clear();                     // and frees the memory

private:
    QByteArray m_text;
    std::vector<quint32> m_ends;
};
