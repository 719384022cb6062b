/*
 * Turns a workbook part into XML tokens, inflating another chunk only when QXmlStreamReader runs
 * dry. Next drives the loop, Feed supplies the bytes, and Track keeps the depth by which
 * AppendText and Skip find their closing tag. They all report through one shared failure object,
 * and once it is set Next yields only Invalid.
 */
#include "systemcommon/WorkbookPartXml.h"

#include "systemcommon/WorkbookLimits.h"
#include "systemcommon/WorkbookReadFailure.h"

using namespace WorkbookLimits;

WorkbookPartXml::WorkbookPartXml(const QString& partName, ReadBytes read, WorkbookReadFailure& failure)
    : m_part(partName), m_read(std::move(read)), m_failure(failure)
{
}

QXmlStreamReader::TokenType WorkbookPartXml::Next()
{
    while (!m_done && !m_failure.Failed()) {
        const QXmlStreamReader::TokenType token = m_xml.readNext();
        if (token != QXmlStreamReader::Invalid) {
            m_sinceToken = 0;
            return Track(token);
        }
        // A premature end only means that the reader wants more data, and it resumes after
        // addData. Once the part has given its last byte, the same error means the XML is cut
        // short.
        if (m_xml.error() != QXmlStreamReader::PrematureEndOfDocumentError || m_ended) {
            m_failure.Damaged(QStringLiteral("the part %1 is broken: %2").arg(m_part, m_xml.errorString()));
            break;
        }
        if (!Feed())
            break;
    }
    return QXmlStreamReader::Invalid;
}

QXmlStreamReader::TokenType WorkbookPartXml::Track(QXmlStreamReader::TokenType token)
{
    switch (token) {
    case QXmlStreamReader::StartElement:
        if (++m_depth > kMaxDepth) {
            m_failure.TooLarge(
                QStringLiteral("an element of the part %1 is nested more than %2 deep").arg(m_part).arg(kMaxDepth));
            return QXmlStreamReader::Invalid;
        }
        break;
    case QXmlStreamReader::EndElement:
        --m_depth;
        break;
    case QXmlStreamReader::DTD:
        m_failure.Damaged(QStringLiteral("the part %1 declares a document type").arg(m_part));
        return QXmlStreamReader::Invalid;
    case QXmlStreamReader::EndDocument:
        m_done = true;
        break;
    default:
        break;
    }
    return token;
}

// One more chunk for the stream reader, within the bounds.
bool WorkbookPartXml::Feed()
{
    // Checked before the read and counted in chunks: 16 full chunks make exactly 1,048,576 bytes
    // and pass, a 17th is still fed, and the 18th is refused.
    if (m_sinceToken > kMaxTokenBytes)
        return m_failure.TooLarge(
            QStringLiteral("the part %1 holds a text or tag longer than %2 bytes").arg(m_part).arg(kMaxTokenBytes));
    m_chunk.resize(kChunkBytes);
    const qint64 n = m_read(m_chunk.data(), m_chunk.size());
    if (n < 0)
        return m_failure.Damaged(QStringLiteral("the part %1 cannot be read").arg(m_part));
    if (n == 0) {
        // Still true, so that Next asks the reader once more; m_ended then turns a repeated
        // premature end into damage instead of an endless loop.
        m_ended = true;
        return true;
    }
    m_inflated += n;
    if (m_inflated > kMaxPartBytes)
        return m_failure.TooLarge(
            QStringLiteral("the part %1 inflates to more than %2 bytes").arg(m_part).arg(kMaxPartBytes));
    m_sinceToken += n;
    m_chunk.resize(int(n));
    m_xml.addData(m_chunk);
    return true;
}

bool WorkbookPartXml::AppendText(QString& text, int maxChars)
{
    const int depth = m_depth;
    for (;;) {
        const QXmlStreamReader::TokenType token = Next();
        if (token == QXmlStreamReader::Invalid)
            return false;
        // Track has already lowered the depth here: entered at depth 3, the element's own end tag
        // leaves 2.
        if (token == QXmlStreamReader::EndElement && m_depth < depth)
            return true;
        if (token == QXmlStreamReader::StartElement)
            return m_failure.Damaged(QStringLiteral("the part %1 has an element inside a text").arg(m_part));
        if (token != QXmlStreamReader::Characters && token != QXmlStreamReader::EntityReference)
            continue;
        // One text can arrive as several tokens, so the bound counts what is already in text,
        // including anything the caller passed in.
        if (text.size() + m_xml.text().size() > maxChars)
            return m_failure.TooLarge(QStringLiteral("a cell holds more than %1 characters").arg(maxChars));
        text.append(m_xml.text());
    }
}

bool WorkbookPartXml::Skip()
{
    const int depth = m_depth;
    for (;;) {
        const QXmlStreamReader::TokenType token = Next();
        if (token == QXmlStreamReader::Invalid)
            return false;
        if (token == QXmlStreamReader::EndElement && m_depth < depth)
            return true;
    }
}
