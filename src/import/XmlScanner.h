#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QVarLengthArray>

// Reads the XML of a workbook's parts as the zip inflates them, several times quicker than
// Qt's reader, whose general reading cost most of a big sheet's preview. It gives elements,
// their attributes and texts, with references, CDATA and line ends resolved; comments and
// processing instructions are passed over. It reads UTF-8 only: a part in another encoding
// is turned into UTF-8 before it is handed in.
//
// Anything not well-formed ends in Error: a document type, an entity never declared,
// unbalanced tags, a second root, a byte that is not UTF-8, a character XML does not allow.
// A document that stops before its root closes asks for more data to the end. Names come
// without their prefix, as a namespace-aware reader gives them; a prefix must be declared,
// and the declarations are not among the attributes.
class XmlScanner
{
public:
    enum class Token { StartElement, EndElement, Characters, EndDocument, NeedData, Error };

    void addData(QByteArrayView bytes);
    // No more bytes come: what is left unread stays unread, and next() asks for data.
    void endOfData() { m_ended = true; }
    bool atEndOfData() const { return m_ended; }
    Token next();

    bool isStartElement() const { return m_token == Token::StartElement; }
    bool isEndElement() const { return m_token == Token::EndElement; }
    bool isCharacters() const { return m_token == Token::Characters; }
    // Valid until the next call of next() or addData().
    QByteArrayView name() const { return m_name; }
    QByteArrayView text() const { return m_text; }
    // Empty when the element has no such attribute.
    QByteArrayView attribute(QByteArrayView localName) const;

private:
    enum class Step { Token, Skipped, NeedData, Bad };

    Step markup();
    Step startTag();
    Step endTag();
    bool characters(qsizetype from, qsizetype to, bool attribute, bool cdata);
    qsizetype nameEnd(qsizetype from) const;
    bool setLocalName(qsizetype from, qsizetype to);
    qsizetype find(QByteArrayView what, qsizetype from) const;
    bool bindPrefixes(qsizetype nameFrom, qsizetype nameTo);
    Token fail();

    struct Attribute
    {
        qsizetype nameFrom = 0;
        qsizetype nameTo = 0;
        qsizetype localFrom = 0;
        bool declaration = false;
        bool resolved = false;
        qsizetype valueFrom = 0;
        qsizetype valueTo = 0;
    };
    QByteArrayView valueOf(const Attribute &a) const;

    QByteArray m_buffer;
    // Bytes before m_pos are read; bytes from m_checked on are not yet known to be UTF-8.
    qsizetype m_pos = 0;
    qsizetype m_checked = 0;
    // Bytes read and dropped from the buffer's front.
    qint64 m_dropped = 0;
    bool m_ended = false;
    bool m_failed = false;
    bool m_started = false;
    bool m_rootSeen = false;
    bool m_rootClosed = false;
    bool m_pendingEnd = false;

    // The qualified names of the open elements, one after another.
    QByteArray m_open;
    QList<qsizetype> m_openStarts;
    // The prefixes bound, and how many of them each open element declared.
    QList<QByteArray> m_prefixes;
    QList<int> m_declaredCounts;

    Token m_token = Token::NeedData;
    QByteArrayView m_name;
    QByteArrayView m_text;
    QVarLengthArray<Attribute, 8> m_attributes;
    // Texts and values whose references were resolved.
    QByteArray m_resolved;
};

// How many UTF-16 units the UTF-8 text makes.
qsizetype utf16Length(QByteArrayView utf8);
