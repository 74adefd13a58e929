#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <functional>

// The namespaces of a workbook's parts that the readers look for, each in its transitional
// and its Strict spelling.
enum class XmlSpace : quint8 {
    None,          // no namespace
    Sheet,         // the workbook, its sheets, texts and styles
    Relationships, // the r:id of a sheet
    Package,       // the relationship parts
    Other,
};

// One element start, element end or run of text, valid during the handler's call.
class XmlEvent
{
public:
    enum class Kind : quint8 { Start, End, Text };

    Kind kind() const { return m_kind; }
    bool isStart(XmlSpace space, QByteArrayView local) const
    {
        return m_kind == Kind::Start && named(space, local);
    }
    bool isEnd(XmlSpace space, QByteArrayView local) const
    {
        return m_kind == Kind::End && named(space, local);
    }
    bool isText() const { return m_kind == Kind::Text; }
    // The element's name without its namespace.
    QByteArrayView localName() const { return m_local; }
    XmlSpace space() const { return m_space; }
    // The value of the start tag's attribute of that local name in that namespace; empty
    // when it has none.
    QByteArrayView attribute(QByteArrayView local, XmlSpace space = XmlSpace::None) const;
    // A piece of the text; one text may come in several pieces.
    QByteArrayView text() const { return m_text; }

private:
    friend class XmlPartReader;
    bool named(XmlSpace space, QByteArrayView local) const
    {
        return m_local == local && this->space() == space;
    }

    Kind m_kind = Kind::Text;
    XmlSpace m_space = XmlSpace::None;
    QByteArrayView m_uri;
    QByteArrayView m_local;
    const char *const *m_attributes = nullptr;
    QByteArrayView m_text;
};

// Returns false to stop the reading.
using XmlEventHandler = std::function<bool(const XmlEvent &)>;

// One XML document read by libexpat as its bytes come in, with namespaces: a prefix must be
// declared, names come as namespace and local name. A document type is refused (the formats
// hold none, and its entities could make a small part expand), and so is anything that is
// not well-formed. UTF-8, UTF-16 and ISO-8859-1 are read, and any 8-bit encoding whose name
// Qt knows; another encoding is refused by its name.
class XmlPartReader
{
public:
    // Incomplete: the last bytes came before the document's end.
    enum class Status { Reading, Done, Stopped, Damaged, Incomplete, UnknownEncoding };

    // firstBytes: the document's start, by which a declaration that says UTF-16 over
    // single-byte text is read as the UTF-8 it is.
    XmlPartReader(XmlEventHandler handler, QByteArrayView firstBytes);
    ~XmlPartReader();
    XmlPartReader(const XmlPartReader &) = delete;
    XmlPartReader &operator=(const XmlPartReader &) = delete;

    // Room for the next size bytes to be written straight into the reader's buffer.
    char *buffer(int size);
    // Reads the size bytes written into buffer(); last when the document ends with them.
    Status parse(int size, bool last);
    // Copies the bytes in and reads them.
    Status feed(QByteArrayView bytes, bool last);

    // How many bytes the next piece should at least be: as many as have come since the last
    // event, so that a token that spans many pieces is not read again from its start at each
    // of them more often than the pieces double.
    qint64 nextPieceBytes(qint64 usual) const;
    // The name of the encoding that was refused.
    QByteArray unknownEncoding() const { return m_unknownEncoding; }

private:
    static void start(void *self, const char *name, const char **attributes);
    static void end(void *self, const char *name);
    static void text(void *self, const char *text, int length);
    static void declaration(void *self, const char *version, const char *encoding,
                            int standalone);
    static void documentType(void *self, const char *, const char *, const char *, int);
    static int encoding(void *self, const char *name, void *info);
    void element(XmlEvent::Kind kind, const char *name, const char **attributes);
    void deliver();
    void refuse();
    Status finish(int result);

    void *m_parser = nullptr;
    XmlEventHandler m_handler;
    XmlEvent m_event;
    // The namespace of the last element, which most elements share.
    QByteArray m_lastUri;
    XmlSpace m_lastSpace = XmlSpace::None;
    bool m_stopped = false;
    bool m_refused = false;
    bool m_eventSeen = false;
    qint64 m_quietBytes = 0;
    QByteArray m_unknownEncoding;
};

// How many UTF-16 units the UTF-8 text makes.
qsizetype utf16Length(QByteArrayView utf8);
