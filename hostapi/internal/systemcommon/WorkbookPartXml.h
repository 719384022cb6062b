#pragma once
#ifndef CORVHOST_INTERNAL
#error "the host stand-in's internals are for the stand-in, its simulation, the tests, the benchmarks and the demo host"
#endif
#include <QByteArray>
#include <QString>
#include <QXmlStreamReader>

#include <functional>

class WorkbookReadFailure;

// One part of a workbook as XML tokens. The part is inflated a chunk at a
// time and fed to QXmlStreamReader, so no part is ever held whole, and the
// read stops at the first bound passed (WorkbookLimits): the part's inflated
// size, the bytes of one token (a text, a tag with its attributes, a
// comment: the stream reader holds a token whole before it reports it), the
// elements open at once, a cell's text. A document type declaration counts
// as damage: no workbook part has one, and it could declare entities.
class WorkbookPartXml
{
public:
    // Reads up to size inflated bytes into buffer: their count, 0 at the end
    // of the part, -1 when it cannot be read.
    using ReadBytes = std::function<qint64(char* buffer, qint64 size)>;

    WorkbookPartXml(const QString& partName, ReadBytes read, WorkbookReadFailure& failure);

    // The next token. Invalid after EndDocument, and at a failure (set).
    QXmlStreamReader::TokenType Next();
    const QXmlStreamReader& Xml() const { return m_xml; }
    QStringRef Name() const { return m_xml.name(); }
    int Depth() const { return m_depth; }   // elements open, the current one included

    // At a StartElement: appends its text up to its EndElement (the reader is
    // left there). false when it holds an element, or when text would pass
    // maxChars ("a cell holds more than ..."), failure set.
    bool AppendText(QString& text, int maxChars);

    // At a StartElement: on to its EndElement.
    bool Skip();

private:
    QXmlStreamReader::TokenType Track(QXmlStreamReader::TokenType token);
    bool Feed();

    QString m_part;
    ReadBytes m_read;
    WorkbookReadFailure& m_failure;
    QXmlStreamReader m_xml;
    QByteArray m_chunk;
    qint64 m_inflated = 0;
    qint64 m_sinceToken = 0;   // bytes fed since the last token
    int m_depth = 0;
    bool m_ended = false;      // the part gave its last byte
    bool m_done = false;       // EndDocument reported
};
