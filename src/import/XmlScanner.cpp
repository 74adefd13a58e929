/*
 * Splits XML that arrives in pieces into tokens that the caller pulls one by one. addData()
 * appends bytes to m_buffer and moves m_checked over those that are valid; next() reads from m_pos
 * up to m_checked and no further. A token that is cut short gives NeedData and leaves m_pos at its
 * start, so it is scanned again after the next addData(). Open element names and declared prefixes
 * are kept on stacks, which a start tag pushes and its end tag pops. An error is final: m_failed
 * stays set.
 */
#include "import/XmlScanner.h"

#include <cstring>

namespace {

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool isNameStart(char c)
{
    const auto u = static_cast<unsigned char>(c);
    // Bytes from 0x80 up all count as name characters, so a name in another script is taken whole
    // without being decoded. The colon counts too; the prefix is split off later.
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || u == '_' || u == ':' || u >= 0x80;
}

bool isNameChar(char c)
{
    return isNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.';
}

// Leaves out the control characters except tab, line feed and carriage return, the surrogates, and
// U+FFFE and U+FFFF. It serves both raw bytes and numeric references, so a reference to character
// 0 is refused as well.
bool isXmlChar(uint code)
{
    return code == 0x9 || code == 0xA || code == 0xD || (code >= 0x20 && code <= 0xD7FF)
           || (code >= 0xE000 && code <= 0xFFFD) || (code >= 0x10000 && code <= 0x10FFFF);
}

// The code must have passed isXmlChar(). The euro sign, 0x20AC, takes the third branch: 0xE0 | 0x2
// = 0xE2, 0x80 | 0x02 = 0x82, 0x80 | 0x2C = 0xAC.
void appendUtf8(QByteArray &out, uint code)
{
    if (code < 0x80) {
        out.append(char(code));
    } else if (code < 0x800) {
        out.append(char(0xC0 | (code >> 6)));
        out.append(char(0x80 | (code & 0x3F)));
    } else if (code < 0x10000) {
        out.append(char(0xE0 | (code >> 12)));
        out.append(char(0x80 | ((code >> 6) & 0x3F)));
        out.append(char(0x80 | (code & 0x3F)));
    } else {
        out.append(char(0xF0 | (code >> 18)));
        out.append(char(0x80 | ((code >> 12) & 0x3F)));
        out.append(char(0x80 | ((code >> 6) & 0x3F)));
        out.append(char(0x80 | (code & 0x3F)));
    }
}

// A reference's name, between & and ;, appended as its character: false for one XML does
// not define or a number no character has.
bool appendReference(QByteArray &out, QByteArrayView name)
{
    if (name == "lt")
        out.append('<');
    else if (name == "gt")
        out.append('>');
    else if (name == "amp")
        out.append('&');
    else if (name == "apos")
        out.append('\'');
    else if (name == "quot")
        out.append('"');
    else if (name.size() > 1 && name.front() == '#') {
        // Only a small x marks a hexadecimal number; after a capital X the digit loop meets a
        // letter it does not take and refuses the reference.
        const bool hex = name.at(1) == 'x';
        const QByteArrayView digits = name.sliced(hex ? 2 : 1);
        // Eight hexadecimal digits just fill 32 bits, so the sum below cannot wrap round to a
        // character that is allowed.
        if (digits.isEmpty() || digits.size() > 8)
            return false;
        uint code = 0;
        for (const char c : digits) {
            int digit = -1;
            if (c >= '0' && c <= '9')
                digit = c - '0';
            else if (hex && c >= 'a' && c <= 'f')
                digit = c - 'a' + 10;
            else if (hex && c >= 'A' && c <= 'F')
                digit = c - 'A' + 10;
            if (digit < 0)
                return false;
            // For "#x20AC" the code grows 0x2, 0x20, 0x20A, 0x20AC.
            code = code * (hex ? 16 : 10) + uint(digit);
        }
        if (!isXmlChar(code))
            return false;
        appendUtf8(out, code);
    } else {
        return false;
    }
    return true;
}

bool isDeclarationValue(QByteArrayView name, QByteArrayView value)
{
    if (value.isEmpty())
        return false;
    if (name == "version") {
        // At least one digit must follow "1.", hence the three bytes.
        if (value.size() < 3 || !value.startsWith("1."))
            return false;
        for (const char c : value.sliced(2)) {
            if (c < '0' || c > '9')
                return false;
        }
        return true;
    }
    if (name == "standalone")
        return value == "yes" || value == "no";
    // What is left is the encoding's name: "UTF-8" passes, "8859-1" does not. Only its form is
    // checked; addData() reads the bytes as UTF-8 whatever the name says.
    const char first = value.front();
    if (!((first >= 'a' && first <= 'z') || (first >= 'A' && first <= 'Z')))
        return false;
    for (const char c : value) {
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')
              || c == '.' || c == '_' || c == '-'))
            return false;
    }
    return true;
}

// What follows "<?xml" up to "?>": a version, then perhaps an encoding and standalone, in
// that order, each after a blank.
bool isDeclaration(QByteArrayView rest)
{
    static const char *const names[] = {"version", "encoding", "standalone"};
    qsizetype p = 0;
    // The index of the first name still allowed. After the version it is 1; a standalone that
    // follows directly moves it past the encoding to 2 and then to 3, after which no further name
    // is accepted.
    int next = 0;
    for (;;) {
        const qsizetype blanks = p;
        while (p < rest.size() && isSpace(rest.at(p)))
            ++p;
        // The end is reached with or without trailing blanks, but the version must have been seen.
        if (p == rest.size())
            return next > 0;
        // Two parts with no blank between them, such as a closing quote directly followed by
        // "encoding".
        if (p == blanks)
            return false;
        qsizetype nameTo = p;
        while (nameTo < rest.size() && rest.at(nameTo) >= 'a' && rest.at(nameTo) <= 'z')
            ++nameTo;
        const QByteArrayView name = rest.sliced(p, nameTo - p);
        while (next < 3 && name != names[next]) {
            // Only the version must be there.
            if (next == 0)
                return false;
            ++next;
        }
        // The loop above ends either on a match or here, when the name is unknown, repeated or out
        // of order.
        if (next == 3)
            return false;
        ++next;
        p = nameTo;
        while (p < rest.size() && isSpace(rest.at(p)))
            ++p;
        if (p == rest.size() || rest.at(p) != '=')
            return false;
        ++p;
        while (p < rest.size() && isSpace(rest.at(p)))
            ++p;
        if (p == rest.size() || (rest.at(p) != '"' && rest.at(p) != '\''))
            return false;
        // The value ends at the same kind of quote that opened it; isDeclarationValue() rejects
        // the other kind inside it.
        const qsizetype close = rest.indexOf(rest.at(p), p + 1);
        if (close < 0 || !isDeclarationValue(name, rest.sliced(p + 1, close - p - 1)))
            return false;
        p = close + 1;
    }
}

} // namespace

// The euro sign's bytes E2 82 AC add 1, 0 and 0; the bytes F0 9F 98 80 add 2, 0, 0 and 0, as that
// character needs a surrogate pair.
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

// Moves the buffer's bytes, so views handed out before, such as an attribute's value, must not be
// used after this call.
void XmlScanner::addData(QByteArrayView bytes)
{
    if (m_failed)
        return;
    // Bytes already read are dropped first, so the buffer holds little more than the unfinished
    // token and the new piece. m_dropped keeps count, so that m_dropped + m_pos remains the offset
    // in the document.
    if (m_pos > 0) {
        m_buffer.remove(0, m_pos);
        m_checked -= m_pos;
        m_dropped += m_pos;
        m_pos = 0;
    }
    m_buffer.append(bytes);
    // The byte order mark is looked for once three bytes are here, however small the pieces. It is
    // not added to m_dropped, so a declaration right after it still stands at offset 0.
    if (!m_started && m_buffer.size() >= 3) {
        m_started = true;
        if (m_buffer.startsWith("\xEF\xBB\xBF")) {
            m_buffer.remove(0, 3);
            m_checked = 0;
        }
    }

    // Every byte is checked once, as it comes: UTF-8, and a character XML allows.
    const auto *data = reinterpret_cast<const unsigned char *>(m_buffer.constData());
    const qsizetype size = m_buffer.size();
    qsizetype p = m_checked;
    while (p < size) {
        // Eight bytes at a time for plain ASCII. A tab gives 0x09 - 0x20 = 0xE9, whose high bit
        // sends the group to the single-byte path below, where tabs and line ends are allowed.
        // memcpy is used because the position need not be aligned.
        if (size - p >= 8) {
            quint64 eight;
            std::memcpy(&eight, data + p, 8);
            const quint64 high = 0x8080808080808080ULL;
            // No byte of the eight above 0x7F and none below 0x20.
            if (!(eight & high) && !((eight - 0x2020202020202020ULL) & ~eight & high)) {
                p += 8;
                continue;
            }
        }
        const unsigned char b = data[p];
        if (b < 0x80) {
            if (b < 0x20 && b != '\t' && b != '\n' && b != '\r') {
                m_failed = true;
                return;
            }
            ++p;
            continue;
        }
        int length = 0;
        uint code = 0;
        // C0 and C1 could only begin overlong forms, F5 and above lie past U+10FFFF, and 80 to BF
        // are continuations without a lead; all of them end in the last branch.
        if (b >= 0xC2 && b <= 0xDF) {
            length = 2;
            code = b & 0x1F;
        } else if (b >= 0xE0 && b <= 0xEF) {
            length = 3;
            code = b & 0x0F;
        } else if (b >= 0xF0 && b <= 0xF4) {
            length = 4;
            code = b & 0x07;
        } else {
            m_failed = true;
            return;
        }
        // A character cut by the end of the piece stays unchecked, and so unread, until its other
        // bytes come. It must break and not return, so that m_checked is still stored.
        if (size - p < length)
            break;
        for (int i = 1; i < length; ++i) {
            if ((data[p + i] & 0xC0) != 0x80) {
                m_failed = true;
                return;
            }
            code = (code << 6) | (data[p + i] & 0x3F);
        }
        // Refuses overlong forms and surrogates: E0 80 AF gives 0x2F, below 0x800, and ED A0 80
        // gives 0xD800. Overlong forms of two bytes were ruled out by the lead byte.
        if ((length == 3 && code < 0x800) || (length == 4 && code < 0x10000)
            || !isXmlChar(code)) {
            m_failed = true;
            return;
        }
        p += length;
    }
    m_checked = p;
}

// The position is one in m_buffer, not one relative to from. -1 says only that it is not among the
// checked bytes yet, so callers answer NeedData.
qsizetype XmlScanner::find(QByteArrayView what, qsizetype from) const
{
    if (from >= m_checked)
        return -1;
    const qsizetype at = QByteArrayView(m_buffer.constData() + from, m_checked - from).indexOf(what);
    return at < 0 ? -1 : from + at;
}

// The end of the name that starts at from; from itself when none does, m_checked when the
// name may go on in bytes not yet here.
qsizetype XmlScanner::nameEnd(qsizetype from) const
{
    if (from >= m_checked || !isNameStart(m_buffer.at(from)))
        return from;
    qsizetype p = from + 1;
    while (p < m_checked && isNameChar(m_buffer.at(p)))
        ++p;
    return p;
}

// The name without its prefix; false for a name a namespace-aware reader refuses.
bool XmlScanner::setLocalName(qsizetype from, qsizetype to)
{
    // "x:row" gives "row"; ":row", "x:", "a:b:c" and "x:1" are refused.
    const QByteArrayView qualified(m_buffer.constData() + from, to - from);
    const qsizetype colon = qualified.indexOf(':');
    if (colon < 0) {
        m_name = qualified;
        return true;
    }
    const QByteArrayView local = qualified.sliced(colon + 1);
    if (colon == 0 || local.isEmpty() || local.contains(':') || !isNameStart(local.front()))
        return false;
    m_name = local;
    return true;
}

// The bytes [from, to) as a text or an attribute's value: references resolved, line ends
// made one line feed (in a value every blank a space); into m_text, or the value's place.
bool XmlScanner::characters(qsizetype from, qsizetype to, bool attribute, bool cdata)
{
    const char *data = m_buffer.constData();
    const QByteArrayView span(data + from, to - from);
    // Most spans need no change and are used where they lie in m_buffer; only the others are
    // copied into m_resolved. CDATA has no references, but its line ends are still normalized.
    const bool plain = !span.contains('\r') && (cdata || !span.contains('&'))
                       && (!attribute || (!span.contains('\n') && !span.contains('\t')));
    if (plain) {
        if (attribute) {
            // Values are kept as offsets, with a flag for the buffer they lie in, because
            // m_resolved may move in memory as later values are appended. The caller must have
            // appended the attribute already.
            m_attributes.back().resolved = false;
            m_attributes.back().valueFrom = from;
            m_attributes.back().valueTo = to;
        } else {
            m_text = span;
        }
        return true;
    }
    const qsizetype start = m_resolved.size();
    for (qsizetype p = from; p < to; ++p) {
        const char c = data[p];
        if (c == '&' && !cdata) {
            qsizetype semicolon = p + 1;
            while (semicolon < to && data[semicolon] != ';')
                ++semicolon;
            // The character goes in as it is, without the blank handling below, so a line feed
            // written as a reference stays a line feed even in a value.
            if (semicolon >= to
                || !appendReference(m_resolved, QByteArrayView(data + p + 1, semicolon - p - 1)))
                return false;
            // Left on the semicolon; the loop's own step moves past it.
            p = semicolon;
        } else if (c == '\r') {
            // A carriage return and line feed become one character: a line feed in a text, a space
            // in a value. The pair cannot be split between pieces, since the span is complete up
            // to its closing mark.
            m_resolved.append(attribute ? ' ' : '\n');
            if (p + 1 < to && data[p + 1] == '\n')
                ++p;
        } else if (attribute && (c == '\n' || c == '\t')) {
            m_resolved.append(' ');
        } else {
            m_resolved.append(c);
        }
    }
    if (attribute) {
        m_attributes.back().resolved = true;
        m_attributes.back().valueFrom = start;
        m_attributes.back().valueTo = m_resolved.size();
    } else {
        m_text = QByteArrayView(m_resolved.constData() + start, m_resolved.size() - start);
    }
    return true;
}

// Prefixes play no part in the match: if a tag has both id and r:id, the one written first is
// returned. Namespace declarations are passed over. The view holds until the buffers next change.
QByteArrayView XmlScanner::attribute(QByteArrayView localName) const
{
    for (const Attribute &a : m_attributes) {
        if (a.declaration)
            continue;
        const QByteArrayView local(m_buffer.constData() + a.localFrom, a.nameTo - a.localFrom);
        if (local == localName)
            return valueOf(a);
    }
    return QByteArrayView();
}

QByteArrayView XmlScanner::valueOf(const Attribute &a) const
{
    const char *base = a.resolved ? m_resolved.constData() : m_buffer.constData();
    return QByteArrayView(base + a.valueFrom, a.valueTo - a.valueFrom);
}

// The prefixes the element declares are bound for it and what it holds; every prefix its
// name and attributes use must be bound, as a namespace-aware reader requires.
bool XmlScanner::bindPrefixes(qsizetype nameFrom, qsizetype nameTo)
{
    const char *data = m_buffer.constData();
    int declared = 0;
    for (const Attribute &a : m_attributes) {
        // A plain xmlns sets the default namespace and so binds no prefix.
        if (!a.declaration || a.localFrom == a.nameFrom)
            continue;
        // A prefix cannot be bound to an empty namespace; only the default one may be emptied.
        if (valueOf(a).isEmpty())
            return false;
        m_prefixes.append(QByteArray(data + a.localFrom, a.nameTo - a.localFrom));
        ++declared;
    }
    // Runs after the element's own declarations are added, so a tag may use a prefix that it
    // declares itself. Only the names of prefixes are stored, so this tells that one is bound, not
    // to what.
    const auto bound = [&](qsizetype from, qsizetype to) {
        const QByteArrayView name(data + from, to - from);
        const qsizetype colon = name.indexOf(':');
        if (colon < 0)
            return true;
        const QByteArrayView prefix = name.first(colon);
        // This prefix is bound by the namespace standard itself and needs no declaration.
        if (prefix == "xml")
            return true;
        for (qsizetype i = m_prefixes.size() - 1; i >= 0; --i) {
            if (m_prefixes.at(i) == prefix)
                return true;
        }
        return false;
    };
    if (!bound(nameFrom, nameTo))
        return false;
    for (const Attribute &a : m_attributes) {
        if (!a.declaration && !bound(a.nameFrom, a.nameTo))
            return false;
    }
    // An empty element never reaches endTag(), so its prefixes are taken off at once. For others
    // the count is pushed even when it is 0, as endTag() takes one count for every open name.
    if (m_pendingEnd)
        m_prefixes.resize(m_prefixes.size() - declared);
    else
        m_declaredCounts.append(declared);
    return true;
}

XmlScanner::Token XmlScanner::fail()
{
    m_failed = true;
    return m_token = Token::Error;
}

// Called with m_pos on the opening bracket. m_pos and the stacks change only once the whole tag is
// here, which is what lets a NeedData simply start again.
XmlScanner::Step XmlScanner::startTag()
{
    m_attributes.clear();
    m_resolved.truncate(0);
    // A document has one root, so nothing may open after it.
    if (m_rootClosed || (m_openStarts.isEmpty() && m_rootSeen))
        return Step::Bad;
    const char *data = m_buffer.constData();
    const qsizetype nameFrom = m_pos + 1;
    const qsizetype nameTo = nameEnd(nameFrom);
    if (nameTo == nameFrom)
        return m_checked <= nameFrom ? Step::NeedData : Step::Bad;
    qsizetype p = nameTo;
    for (;;) {
        const qsizetype blanksFrom = p;
        while (p < m_checked && isSpace(data[p]))
            ++p;
        if (p >= m_checked)
            return Step::NeedData;
        if (data[p] == '>' || data[p] == '/') {
            if (data[p] == '/') {
                if (p + 1 >= m_checked)
                    return Step::NeedData;
                if (data[p + 1] != '>')
                    return Step::Bad;
                // Must be set before bindPrefixes(), which reads it. next() then gives the
                // matching EndElement without reading a byte, and the name is not put on the
                // stack.
                m_pendingEnd = true;
                ++p;
            }
            if (!setLocalName(nameFrom, nameTo) || !bindPrefixes(nameFrom, nameTo))
                return Step::Bad;
            m_rootSeen = true;
            if (!m_pendingEnd) {
                // The open names lie end to end in one string: "a" and then "b:c" make "ab:c" with
                // the starts 0 and 1.
                m_openStarts.append(m_open.size());
                m_open.append(data + nameFrom, nameTo - nameFrom);
            }
            m_pos = p + 1;
            return Step::Token;
        }
        // An attribute, after at least one blank.
        if (p == blanksFrom)
            return Step::Bad;
        const qsizetype attributeTo = nameEnd(p);
        if (attributeTo == p)
            return Step::Bad;
        // The name touches the end of the checked bytes and may go on in the next piece. For the
        // element's own name the test for p after the blanks covers this.
        if (attributeTo >= m_checked)
            return Step::NeedData;
        Attribute a;
        a.nameFrom = p;
        a.nameTo = attributeTo;
        const QByteArrayView qualified(data + p, attributeTo - p);
        const qsizetype colon = qualified.indexOf(':');
        // For "xmlns:x" this is the place of the "x"; without a colon it equals nameFrom, by which
        // bindPrefixes() knows the default declaration.
        a.localFrom = colon < 0 ? p : p + colon + 1;
        a.declaration = qualified == "xmlns" || qualified.startsWith("xmlns:");
        if (colon == 0 || a.localFrom == attributeTo
            || qualified.sliced(a.localFrom - p).contains(':'))
            return Step::Bad;
        // Compares names with their prefixes, so a:id and b:id may stand in one tag.
        for (const Attribute &other : m_attributes) {
            if (QByteArrayView(data + other.nameFrom, other.nameTo - other.nameFrom) == qualified)
                return Step::Bad;
        }
        p = attributeTo;
        while (p < m_checked && isSpace(data[p]))
            ++p;
        if (p >= m_checked)
            return Step::NeedData;
        if (data[p] != '=')
            return Step::Bad;
        ++p;
        while (p < m_checked && isSpace(data[p]))
            ++p;
        if (p >= m_checked)
            return Step::NeedData;
        const char quote = data[p];
        if (quote != '"' && quote != '\'')
            return Step::Bad;
        // A value may hold a closing bracket, so the tag's end cannot be searched for directly;
        // values are skipped from quote to quote.
        const void *close = std::memchr(data + p + 1, quote, size_t(m_checked - p - 1));
        if (!close)
            return Step::NeedData;
        const qsizetype valueTo = static_cast<const char *>(close) - data;
        if (std::memchr(data + p + 1, '<', size_t(valueTo - p - 1)))
            return Step::Bad;
        // Appended first, since characters() writes the value's place into the last attribute.
        m_attributes.append(a);
        if (!characters(p + 1, valueTo, true, false))
            return Step::Bad;
        p = valueTo + 1;
    }
}

// Pops what startTag() pushed: the name, its start and the prefixes declared there. All three must
// go together, or later tags would be matched against the wrong element.
XmlScanner::Step XmlScanner::endTag()
{
    const char *data = m_buffer.constData();
    const qsizetype nameFrom = m_pos + 2;
    const qsizetype nameTo = nameEnd(nameFrom);
    if (nameTo == nameFrom)
        return m_checked <= nameFrom ? Step::NeedData : Step::Bad;
    qsizetype p = nameTo;
    while (p < m_checked && isSpace(data[p]))
        ++p;
    if (p >= m_checked)
        return Step::NeedData;
    if (data[p] != '>' || m_openStarts.isEmpty())
        return Step::Bad;
    const qsizetype openFrom = m_openStarts.constLast();
    const QByteArrayView open(m_open.constData() + openFrom, m_open.size() - openFrom);
    // Compared with the prefix included, so a:row does not close b:row even if both prefixes mean
    // the same namespace.
    if (open != QByteArrayView(data + nameFrom, nameTo - nameFrom) || !setLocalName(nameFrom, nameTo))
        return Step::Bad;
    m_open.truncate(openFrom);
    m_openStarts.removeLast();
    m_prefixes.resize(m_prefixes.size() - m_declaredCounts.takeLast());
    if (m_openStarts.isEmpty())
        m_rootClosed = true;
    m_pos = p + 1;
    return Step::Token;
}

// What starts with '<' at m_pos.
XmlScanner::Step XmlScanner::markup()
{
    const char *data = m_buffer.constData();
    const qsizetype held = m_checked - m_pos;
    const QByteArrayView here(data + m_pos, held);
    // Too few bytes yet to tell a comment, CDATA or declaration apart.
    const auto partly = [&](QByteArrayView opening) {
        return held < opening.size() && opening.startsWith(here);
    };
    if (held < 2)
        return Step::NeedData;
    if (here.startsWith("</")) {
        m_token = Token::EndElement;
        return endTag();
    }
    if (here.startsWith("<?")) {
        // An instruction is handled only when it is here whole, so the tests below need not ask
        // for more data.
        const qsizetype close = find("?>", m_pos + 2);
        if (close < 0)
            return Step::NeedData;
        const qsizetype targetTo = nameEnd(m_pos + 2);
        const QByteArrayView target(data + m_pos + 2, targetTo - m_pos - 2);
        if (target.isEmpty() || target.contains(':'))
            return Step::Bad;
        // The declaration comes first of all, before any other byte.
        if (target.compare("xml", Qt::CaseInsensitive) == 0 && (target != "xml" || m_dropped + m_pos > 0))
            return Step::Bad;
        // The target must be followed by a blank or directly by the end.
        if (targetTo < close && !isSpace(data[targetTo]))
            return Step::Bad;
        if (target == "xml" && !isDeclaration(QByteArrayView(data + targetTo, close - targetTo)))
            return Step::Bad;
        m_pos = close + 2;
        return Step::Skipped;
    }
    // Must stand before the refusal of document types below, or a comment cut after its first dash
    // would be taken for one.
    if (partly("<!--") || partly("<![CDATA["))
        return Step::NeedData;
    if (here.startsWith("<!--")) {
        // XML allows two dashes in a comment only at its end, so the first pair found must be
        // followed by the closing bracket.
        const qsizetype dashes = find("--", m_pos + 4);
        if (dashes < 0)
            return Step::NeedData;
        if (dashes + 2 >= m_checked)
            return Step::NeedData;
        if (data[dashes + 2] != '>')
            return Step::Bad;
        m_pos = dashes + 3;
        return Step::Skipped;
    }
    if (here.startsWith("<![CDATA[")) {
        // CDATA is text, which only an element may hold.
        if (m_openStarts.isEmpty())
            return Step::Bad;
        // Nine is the length of the opening. An empty section still gives a Characters token, with
        // an empty text.
        const qsizetype close = find("]]>", m_pos + 9);
        if (close < 0)
            return Step::NeedData;
        m_resolved.truncate(0);
        if (!characters(m_pos + 9, close, false, true))
            return Step::Bad;
        m_pos = close + 3;
        m_token = Token::Characters;
        return Step::Token;
    }
    // A document type, whose entities the formats never use.
    if (here.startsWith("<!"))
        return Step::Bad;
    m_token = Token::StartElement;
    return startTag();
}

XmlScanner::Token XmlScanner::next()
{
    if (m_failed)
        return m_token = Token::Error;
    // The second half of an empty element. The name set by its start tag stays as it was, and a
    // root that is itself empty is closed here.
    if (m_pendingEnd) {
        m_pendingEnd = false;
        m_attributes.clear();
        if (m_openStarts.isEmpty())
            m_rootClosed = true;
        return m_token = Token::EndElement;
    }
    const char *data = m_buffer.constData();
    for (;;) {
        // All checked bytes are used up. With m_ended set, NeedData means that the document was
        // cut short: an element is still open, no root came, or the last character is incomplete.
        if (m_pos >= m_checked) {
            // After the root only blanks, comments and instructions, to the last byte.
            if (m_rootClosed && m_ended && m_checked == m_buffer.size())
                return m_token = Token::EndDocument;
            return m_token = Token::NeedData;
        }
        if (data[m_pos] != '<') {
            if (m_openStarts.isEmpty()) {
                // Outside the root only blanks.
                if (!isSpace(data[m_pos]))
                    return fail();
                ++m_pos;
                continue;
            }
            // Text is given only once the bracket after it is here, so a run comes whole and a
            // reference in it is not cut. Comments and CDATA still divide it: text, CDATA and text
            // give three tokens.
            const void *lt = std::memchr(data + m_pos, '<', size_t(m_checked - m_pos));
            if (!lt)
                return m_token = Token::NeedData;
            const qsizetype to = static_cast<const char *>(lt) - data;
            m_resolved.truncate(0);
            if (!characters(m_pos, to, false, false))
                return fail();
            m_pos = to;
            return m_token = Token::Characters;
        }
        const qsizetype at = m_pos;
        switch (markup()) {
        case Step::Token:
            return m_token;
        // Comments and instructions give no token; m_pos is already past them.
        case Step::Skipped:
            continue;
        case Step::NeedData:
            // Back to the opening bracket, with the half-read attributes dropped, so that the next
            // try starts clean.
            m_pos = at;
            m_pendingEnd = false;
            m_attributes.clear();
            return m_token = Token::NeedData;
        case Step::Bad:
            return fail();
        }
    }
}
