/*
 * Packs the strings into one UTF-8 buffer and records only where each ends, so a string starts
 * where the one before it stopped.
 */
#include "systemcommon/WorkbookSharedStrings.h"

#include "systemcommon/WorkbookLimits.h"
#include "systemcommon/WorkbookReadFailure.h"

using namespace WorkbookLimits;

bool WorkbookSharedStrings::Append(const QString& text, WorkbookReadFailure& failure)
{
    if (m_ends.size() >= size_t(kMaxSharedStrings))
        return failure.TooLarge(
            QStringLiteral("the workbook holds more than %1 shared strings").arg(kMaxSharedStrings));
    const QByteArray utf8 = text.toUtf8();
    if (qint64(m_text.size()) + utf8.size() > kMaxSharedBytes)
        return failure.TooLarge(QStringLiteral("the shared strings hold more than %1 bytes").arg(kMaxSharedBytes));
    m_text.append(utf8);
    m_ends.push_back(quint32(m_text.size()));
    return true;
}

void WorkbookSharedStrings::Finish()
{
    m_text.squeeze();
}

QString WorkbookSharedStrings::At(int index) const
{
    // After "ab" and "cde" the ends are 2 and 5, so At(1) starts at 2 and takes 3 bytes.
    const quint32 start = index > 0 ? m_ends[size_t(index - 1)] : 0;
    return QString::fromUtf8(m_text.constData() + start, int(m_ends[size_t(index)] - start));
}

void WorkbookSharedStrings::Clear()
{
    // Fresh objects release the storage; clear() on the vector would keep its capacity.
    m_text = QByteArray();
    std::vector<quint32>().swap(m_ends);
}
