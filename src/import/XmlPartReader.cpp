/*
 * Turns libexpat's callbacks into events for one handler and its outcome into a Status. Bytes
 * enter through buffer() and parse(), or through feed(); during that call expat runs the static
 * functions, which fill the one m_event and pass it to deliver(). Whatever a callback decides
 * (stopped, refused, encoding unknown) is kept in a member, and finish() reads those members
 * before it asks expat for an error. The views in an event point into expat's memory, so a handler
 * must copy what it keeps.
 */
#include "import/XmlPartReader.h"

#include <QStringDecoder>

#include <cstring>

#include <expat.h>

namespace {

// Between a name's namespace and its local name; no name or namespace of a well-formed
// document holds it.
constexpr char Separator = '\x01';

struct KnownSpace
{
    XmlSpace space;
    QByteArrayView uri;
};

// Two addresses may give the same XmlSpace, so a caller asking for Sheet matches either spelling.
// They are compared byte for byte; an address that differs in case or by a final slash becomes
// Other.
constexpr KnownSpace KnownSpaces[] = {
    {XmlSpace::Sheet, "http://schemas.openxmlformats.org/spreadsheetml/2006/main"},
    {XmlSpace::Sheet, "http://purl.oclc.org/ooxml/spreadsheetml/main"},
    {XmlSpace::Relationships,
     "http://schemas.openxmlformats.org/officeDocument/2006/relationships"},
    {XmlSpace::Relationships, "http://purl.oclc.org/ooxml/officeDocument/relationships"},
    {XmlSpace::Package, "http://schemas.openxmlformats.org/package/2006/relationships"},
};

XmlSpace spaceOf(QByteArrayView uri)
{
    // None means that the name has no namespace at all, which callers must be able to tell from
    // one that is merely not in the table.
    if (uri.isEmpty())
        return XmlSpace::None;
    for (const KnownSpace &known : KnownSpaces) {
        if (known.uri == uri)
            return known.space;
    }
    return XmlSpace::Other;
}

// Splits expat's "namespace<separator>local" into its parts.
void splitName(const char *name, QByteArrayView &uri, QByteArrayView &local)
{
    // The first separator is the only one, as no name holds it: "urn:x", the separator and "row"
    // give the namespace "urn:x" and the local name "row".
    const char *separator = std::strchr(name, Separator);
    if (!separator) {
        uri = QByteArrayView();
        local = QByteArrayView(name, qsizetype(std::strlen(name)));
        return;
    }
    uri = QByteArrayView(name, separator - name);
    local = QByteArrayView(separator + 1, qsizetype(std::strlen(separator + 1)));
}

// "1.0" and "1.1" pass; "1.", "2.0" and "1.0a" do not. The tests run left to right, so no byte
// after the terminating zero is read.
bool isVersionOne(const char *version)
{
    // VersionNum: "1." followed by digits.
    if (!version || version[0] != '1' || version[1] != '.' || version[2] == '\0')
        return false;
    for (const char *p = version + 2; *p; ++p) {
        if (*p < '0' || *p > '9')
            return false;
    }
    return true;
}

// A declaration read in single bytes that says UTF-16: a writer that made its text in
// UTF-16 and saved it in UTF-8 leaves that word behind.
bool saysUtf16OverSingleBytes(QByteArrayView start)
{
    // A byte order mark, or a zero byte beside the first bracket, shows text that really is
    // UTF-16, whose declaration must stand. The patterns with a zero need their length given, as a
    // bare literal would end at the zero.
    if (start.startsWith("\xFF\xFE") || start.startsWith("\xFE\xFF")
        || start.startsWith(QByteArrayView("<\0", 2))
        || start.startsWith(QByteArrayView("\0<", 2)))
        return false;
    if (start.startsWith("\xEF\xBB\xBF"))
        start = start.sliced(3);
    if (!start.startsWith("<?xml"))
        return false;
    const qsizetype close = start.indexOf("?>");
    // Upper case makes the search blind to case, so "utf-16" is found too. If the declaration's
    // end is not within the first bytes, all of them are searched.
    const QByteArray declaration =
        (close < 0 ? start : start.first(close)).toByteArray().toUpper();
    qsizetype at = declaration.indexOf("ENCODING");
    if (at < 0)
        return false;
    // Eight is the length of "ENCODING". The skipping is loose about blanks and equals signs,
    // since expat checks the declaration's form itself.
    at += 8;
    while (at < declaration.size() && (declaration.at(at) == ' ' || declaration.at(at) == '='
                                       || declaration.at(at) == '\t'))
        ++at;
    if (at >= declaration.size() || (declaration.at(at) != '"' && declaration.at(at) != '\''))
        return false;
    const QByteArrayView name = QByteArrayView(declaration).sliced(at + 1);
    // A prefix is enough, so that UTF-16LE and UTF-16BE count as well.
    return name.startsWith("UTF-16") || name.startsWith("UTF16");
}

} // namespace

// Counts from the lead bytes alone, so the input must be valid UTF-8: a one-byte, a two-byte and a
// four-byte character, seven bytes in all, give 1 + 1 + 2 = 4 units.
qsizetype utf16Length(QByteArrayView utf8)
{
    qsizetype units = 0;
    for (const char c : utf8) {
        const auto u = static_cast<unsigned char>(c);
        // Every byte but a continuation starts a character; four-byte ones take two units.
        units += (u & 0xC0) != 0x80;
        units += u >= 0xF0;
    }
    return units;
}

QByteArrayView XmlEvent::attribute(QByteArrayView local, XmlSpace space) const
{
    if (m_kind != Kind::Start || !m_attributes)
        return QByteArrayView();
    // expat's array alternates names and values and ends with a null name, hence the step of two.
    // An absent attribute gives a null view; one that is there but empty gives an empty view that
    // is not null.
    for (const char *const *a = m_attributes; *a; a += 2) {
        const char *name = *a;
        if (space == XmlSpace::None) {
            // An attribute without a prefix has no namespace and comes as its bare name.
            if (std::strncmp(name, local.data(), size_t(local.size())) == 0
                && name[local.size()] == '\0')
                return QByteArrayView(a[1], qsizetype(std::strlen(a[1])));
            continue;
        }
        QByteArrayView uri;
        QByteArrayView bare;
        splitName(name, uri, bare);
        // The local name is compared first because it is cheaper than looking the namespace up in
        // the table.
        if (bare == local && !uri.isEmpty() && spaceOf(uri) == space)
            return QByteArrayView(a[1], qsizetype(std::strlen(a[1])));
    }
    return QByteArrayView();
}

XmlPartReader::XmlPartReader(XmlEventHandler handler, QByteArrayView firstBytes)
    : m_handler(std::move(handler))
{
    // A null encoding lets expat go by the byte order mark and the declaration; a name given here
    // overrides the declaration. If no parser can be made, m_parser stays null and parse() and
    // feed() answer Damaged.
    XML_Parser parser =
        XML_ParserCreateNS(saysUtf16OverSingleBytes(firstBytes) ? "UTF-8" : nullptr, Separator);
    m_parser = parser;
    if (!parser)
        return;
    XML_SetUserData(parser, this);
    XML_SetElementHandler(parser, &XmlPartReader::start, &XmlPartReader::end);
    XML_SetCharacterDataHandler(parser, &XmlPartReader::text);
    XML_SetXmlDeclHandler(parser, &XmlPartReader::declaration);
    XML_SetStartDoctypeDeclHandler(parser, &XmlPartReader::documentType);
    // The lambda only converts the table's type, so that the header can declare encoding() without
    // including expat. expat asks it just for encodings it does not know itself.
    XML_SetUnknownEncodingHandler(
        parser,
        [](void *self, const XML_Char *name, XML_Encoding *info) {
            return XmlPartReader::encoding(self, name, info);
        },
        this);
}

XmlPartReader::~XmlPartReader()
{
    if (m_parser)
        XML_ParserFree(static_cast<XML_Parser>(m_parser));
}

// The bytes written here must be handed over by parse() next, with a size no larger than the one
// asked for. Null when expat can give no room.
char *XmlPartReader::buffer(int size)
{
    return m_parser ? static_cast<char *>(XML_GetBuffer(static_cast<XML_Parser>(m_parser), size))
                    : nullptr;
}

XmlPartReader::Status XmlPartReader::parse(int size, bool last)
{
    if (!m_parser)
        return Status::Damaged;
    // Cleared before the call because deliver() sets it during the call; the quiet bytes then
    // start again from zero or grow by this piece.
    m_eventSeen = false;
    const int result = XML_ParseBuffer(static_cast<XML_Parser>(m_parser), size, last);
    m_quietBytes = m_eventSeen ? 0 : m_quietBytes + size;
    return finish(result);
}

XmlPartReader::Status XmlPartReader::feed(QByteArrayView bytes, bool last)
{
    if (!m_parser)
        return Status::Damaged;
    m_eventSeen = false;
    const int result = XML_Parse(static_cast<XML_Parser>(m_parser), bytes.data(),
                                 int(bytes.size()), last);
    m_quietBytes = m_eventSeen ? 0 : m_quietBytes + bytes.size();
    return finish(result);
}

// The order matters: stopping the parser, or refusing its encoding, makes expat report an error
// too, which would otherwise come out as Damaged. As the members stay set, later calls give the
// same answer.
XmlPartReader::Status XmlPartReader::finish(int result)
{
    if (m_stopped)
        return Status::Stopped;
    if (!m_unknownEncoding.isEmpty())
        return Status::UnknownEncoding;
    if (m_refused)
        return Status::Damaged;
    if (result != XML_STATUS_OK) {
        // These errors mean that the bytes ended too early. expat reports NO_ELEMENTS also when
        // elements are still open at the end of the last piece.
        switch (XML_GetErrorCode(static_cast<XML_Parser>(m_parser))) {
        case XML_ERROR_NO_ELEMENTS:
        case XML_ERROR_UNCLOSED_TOKEN:
        case XML_ERROR_PARTIAL_CHAR:
        case XML_ERROR_UNCLOSED_CDATA_SECTION:
            return Status::Incomplete;
        default:
            return Status::Damaged;
        }
    }
    XML_ParsingStatus status;
    XML_GetParsingStatus(static_cast<XML_Parser>(m_parser), &status);
    return status.parsing == XML_FINISHED ? Status::Done : Status::Reading;
}

qint64 XmlPartReader::nextPieceBytes(qint64 usual) const
{
    // With a usual piece of 64 KiB and no event, the pieces run 64, 64, 128, 256 KiB and so on;
    // the first event brings the size back to 64.
    return qMax(usual, m_quietBytes);
}

void XmlPartReader::deliver()
{
    // expat may still make some callbacks after XML_StopParser, so this keeps the handler from
    // being called again once it has returned false.
    if (m_stopped || m_refused)
        return;
    m_eventSeen = true;
    if (!m_handler(m_event)) {
        m_stopped = true;
        XML_StopParser(static_cast<XML_Parser>(m_parser), XML_FALSE);
    }
}

void XmlPartReader::refuse()
{
    // The first decision wins, so a reader is either stopped or refused, not both.
    if (m_refused || m_stopped)
        return;
    m_refused = true;
    XML_StopParser(static_cast<XML_Parser>(m_parser), XML_FALSE);
}

void XmlPartReader::element(XmlEvent::Kind kind, const char *name, const char **attributes)
{
    m_event.m_kind = kind;
    // Most elements share the namespace of the one before: compared with it first, which
    // also tells where the local name starts.
    const qsizetype known = m_lastUri.size();
    // With "urn:x" remembered, the separator must stand at index 5 and the local name starts at 6;
    // "urn:xy" fails there and takes the slow path. An empty namespace is looked up afresh.
    if (known > 0 && std::strncmp(name, m_lastUri.constData(), size_t(known)) == 0
        && name[known] == Separator) {
        m_event.m_uri = QByteArrayView(name, known);
        m_event.m_local = QByteArrayView(name + known + 1,
                                         qsizetype(std::strlen(name + known + 1)));
        m_event.m_space = m_lastSpace;
    } else {
        splitName(name, m_event.m_uri, m_event.m_local);
        m_event.m_space = spaceOf(m_event.m_uri);
        // Copied, because the name belongs to expat and is gone after the callback.
        m_lastUri = m_event.m_uri.toByteArray();
        m_lastSpace = m_event.m_space;
    }
    m_event.m_attributes = attributes;
    deliver();
}

void XmlPartReader::start(void *self, const char *name, const char **attributes)
{
    static_cast<XmlPartReader *>(self)->element(XmlEvent::Kind::Start, name, attributes);
}

void XmlPartReader::end(void *self, const char *name)
{
    static_cast<XmlPartReader *>(self)->element(XmlEvent::Kind::End, name, nullptr);
}

void XmlPartReader::text(void *self, const char *text, int length)
{
    auto *reader = static_cast<XmlPartReader *>(self);
    XmlEvent &event = reader->m_event;
    event.m_kind = XmlEvent::Kind::Text;
    event.m_space = XmlSpace::None;
    // expat's text has no terminating zero; the length alone bounds it.
    event.m_text = QByteArrayView(text, length);
    event.m_attributes = nullptr;
    reader->deliver();
}

void XmlPartReader::declaration(void *self, const char *version, const char *, int)
{
    // expat checks the declaration's form and its standalone; the version it leaves open.
    if (version && !isVersionOne(version))
        static_cast<XmlPartReader *>(self)->refuse();
}

void XmlPartReader::documentType(void *self, const char *, const char *, const char *, int)
{
    // expat calls this before it reads the internal subset, so parsing stops before an entity is
    // declared.
    static_cast<XmlPartReader *>(self)->refuse();
}

int XmlPartReader::encoding(void *self, const char *name, void *table)
{
    auto *info = static_cast<XML_Encoding *>(table);
    auto *reader = static_cast<XmlPartReader *>(self);
    // An 8-bit encoding is a table of 256 characters, each byte one of them.
    QStringDecoder decoder(name);
    bool singleBytes = decoder.isValid();
    for (int byte = 0; byte < 256 && singleBytes; ++byte) {
        const char one = char(byte);
        // Every byte must be decoded on its own, without state left by the one before.
        decoder.resetState();
        const QString decoded = decoder.decode(QByteArrayView(&one, 1));
        if (decoded.size() == 1 && !decoded.at(0).isSurrogate() && !decoder.hasError()
            && decoded.at(0) != QChar::ReplacementCharacter)
            info->map[byte] = decoded.at(0).unicode();
        else if (byte < 0x80)
            singleBytes = false; // not ASCII at its base, as XML's markup needs
        else if (decoded.isEmpty())
            singleBytes = false; // the byte begins a character of several (GBK, EUC-KR...)
        else
            info->map[byte] = -1;
        // Bytes below 0x80 must stand for themselves, or expat could not find the markup; an
        // EBCDIC table fails here.
        if (byte < 0x80 && info->map[byte] != byte)
            singleBytes = false;
    }
    if (!singleBytes) {
        reader->m_unknownEncoding = QByteArray(name);
        return XML_STATUS_ERROR;
    }
    // convert serves only encodings with characters of several bytes, and the table filled above
    // marks none.
    info->data = nullptr;
    info->convert = nullptr;
    info->release = nullptr;
    return XML_STATUS_OK;
}
