/*
 * Runs XmlPartReader and QXmlStreamReader over the same documents and compares what they report.
 * Both results are reduced to a list of strings, built with startTag() and addText(): tags, joined
 * texts and a closing word, "end", "incomplete" or "error". qtTokens() gives the expected list and
 * readerTokens() the reader's own, with the document cut into pieces of a given size; the
 * comparing tests repeat this for sizes from one byte up to the whole document. Further tests
 * check the reader alone on namespaces, declared encodings and the piece sizes it asks for, and
 * utf16Length() against QString.
 */
#include "import/XmlPartReader.h"

#include <QXmlStreamReader>
#include <QtTest>

// The reader against Qt's own on the same documents, fed in pieces of every size: the same
// elements, attributes and texts, and the same documents refused.

namespace {

// The attributes the documents below use; each start tag shows those it has.
const QList<QByteArray> Attributes = {"r", "t", "s", "a", "b", "id", "name", "space"};

// Consecutive texts are one: where a reader splits them is its own affair.
void addText(QStringList &tokens, const QString &text)
{
    // A tag's token begins with <, so the prefix tells the two kinds apart whatever the text
    // holds. The pieces "x ", "&" and " y" end up as the single token "text:x & y".
    if (!tokens.isEmpty() && tokens.last().startsWith(QLatin1String("text:")))
        tokens.last() += text;
    else
        tokens.append(QStringLiteral("text:") + text);
}

QString startTag(const QString &name, const QList<QPair<QByteArray, QString>> &attributes)
{
    QString tag = QLatin1Char('<') + name;
    // The two-argument arg() fills both places in one pass, so a value that itself holds %1 or %2
    // is written unchanged. Element c with r of 1 gives <c r=[1]>.
    for (const auto &[attribute, value] : attributes)
        tag += QStringLiteral(" %1=[%2]").arg(QString::fromLatin1(attribute), value);
    return tag + QLatin1Char('>');
}

// readNext() runs until Qt reports the end or a fault; atEnd() is true after either. Comments,
// instructions, the declaration and a document type add no token.
QStringList qtTokens(const QByteArray &document)
{
    QXmlStreamReader xml(document);
    QStringList tokens;
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType type = xml.readNext();
        if (type == QXmlStreamReader::StartElement) {
            QList<QPair<QByteArray, QString>> attributes;
            // The outer loop runs over the fixed list, so attributes come out in its order and not
            // the document's: t="s" r="1" is written with r first. readerTokens() uses the same
            // order, without which equal tags would compare unequal.
            for (const QByteArray &a : Attributes) {
                for (const QXmlStreamAttribute &given : xml.attributes()) {
                    // name() leaves out the prefix, so r:id is found as id.
                    if (given.name() == QLatin1String(a))
                        attributes.append({a, given.value().toString()});
                }
            }
            tokens.append(startTag(xml.name().toString(), attributes));
        } else if (type == QXmlStreamReader::EndElement) {
            tokens.append(QStringLiteral("</") + xml.name().toString() + QLatin1Char('>'));
        } else if (type == QXmlStreamReader::Characters) {
            // Qt reports a CDATA section as Characters too, so its content joins the text around
            // it.
            addText(tokens, xml.text().toString());
        } else if (type == QXmlStreamReader::EndDocument) {
            tokens.append(QStringLiteral("end"));
        }
    }
    // A document that merely stops too soon is kept apart from one with a fault in it, because
    // refusesAsQtDoes() compares this last word.
    if (xml.hasError()) {
        tokens.append(xml.error() == QXmlStreamReader::PrematureEndOfDocumentError
                          ? QStringLiteral("incomplete")
                          : QStringLiteral("error"));
    }
    return tokens;
}

// Turns the reader's events and its last status into the same tokens as qtTokens(). The piece must
// be at least 1: with 0 nothing would be fed and the loop would not move on.
QStringList readerTokens(const QByteArray &document, qsizetype piece)
{
    QStringList tokens;
    const auto handler = [&](const XmlEvent &event) {
        if (event.kind() == XmlEvent::Kind::Start) {
            QList<QPair<QByteArray, QString>> attributes;
            for (const QByteArray &a : Attributes) {
                // An empty value and no attribute read alike here; the documents give
                // every attribute they have a value.
                QByteArrayView value = event.attribute(a);
                // The first lookup finds an attribute without a namespace, the second one whose
                // namespace counts as Other, such as urn:r below. One in XmlSpace::Relationships
                // would be found by neither, so the compared documents must not use such an
                // attribute.
                if (value.isEmpty())
                    value = event.attribute(a, XmlSpace::Other);
                if (!value.isEmpty())
                    attributes.append({a, QString::fromUtf8(value)});
            }
            tokens.append(startTag(QString::fromUtf8(event.localName()), attributes));
        } else if (event.kind() == XmlEvent::Kind::End) {
            tokens.append(QStringLiteral("</") + QString::fromUtf8(event.localName())
                          + QLatin1Char('>'));
        } else {
            addText(tokens, QString::fromUtf8(event.text()));
        }
        return true;
    };
    // The constructor gets the same bytes that the first feed() gets again below. qMin keeps
    // first() within a document shorter than the piece, the empty one included.
    XmlPartReader reader(handler, QByteArrayView(document).first(qMin(piece, document.size())));
    qsizetype fed = 0;
    for (;;) {
        // Five bytes in pieces of 2 go in as 2, 2 and 1, the third marked last. Eight bytes in
        // pieces of 4 have the second marked last, so no empty piece follows. An empty document is
        // one piece of no bytes, last at once.
        const qsizetype size = qMin(piece, document.size() - fed);
        const bool last = fed + size >= document.size();
        const XmlPartReader::Status status =
            reader.feed(QByteArrayView(document).sliced(fed, size), last);
        fed += size;
        if (status == XmlPartReader::Status::Done) {
            tokens.append(QStringLiteral("end"));
            break;
        }
        if (status == XmlPartReader::Status::Incomplete) {
            tokens.append(QStringLiteral("incomplete"));
            break;
        }
        // Whatever is left besides Reading, such as Damaged or UnknownEncoding, becomes the one
        // word "error", as qtTokens() makes no finer difference either.
        if (status != XmlPartReader::Status::Reading) {
            tokens.append(QStringLiteral("error"));
            break;
        }
        // The last piece is in and the reader still waits for more, so the document stopped too
        // soon. Without this exit the loop would go on feeding empty pieces.
        if (last) {
            tokens.append(QStringLiteral("incomplete"));
            break;
        }
    }
    return tokens;
}

} // namespace

// QtTest calls a slot ending in _data first, then the slot of the same name once for each row it
// added.
class TestXmlPartReader : public QObject
{
    Q_OBJECT

private slots:
    void readsAsQtDoes_data();
    void readsAsQtDoes();
    void refusesAsQtDoes_data();
    void refusesAsQtDoes();
    void departsFromQt_data();
    void departsFromQt();
    void namespacesAndAttributes();
    void encodings_data();
    void encodings();
    void longTokenAsksForLargerPieces();
    void utf16Length_data();
    void utf16Length();
};

void TestXmlPartReader::readsAsQtDoes_data()
{
    // Rows here must be documents Qt accepts; readsAsQtDoes() checks that first. An attribute
    // missing from the Attributes list, such as spans or nama, leaves nothing in the tokens, so
    // its value goes uncompared.
    QTest::addColumn<QByteArray>("document");
    QTest::newRow("a sheet's row")
        << QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n"
                      "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/"
                      "main\" xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/"
                      "relationships\"><sheetData><row r=\"1\" spans=\"1:2\"><c r=\"A1\" "
                      "t=\"s\"><v>0</v></c><c r=\"B1\" s=\"3\"><v>12.5</v></c></row>"
                      "</sheetData></worksheet>");
    QTest::newRow("byte order mark") << QByteArray("\xEF\xBB\xBF<?xml version=\"1.0\"?><a/>");
    QTest::newRow("elements closed at once, nested") << QByteArray("<a><b/><c r=\"1\"/></a>");
    QTest::newRow("references in texts and values")
        << QByteArray("<a r=\"&lt;&amp;&gt;&quot;&apos;\">x &amp; y &#233;&#xe9;&#x1F600;"
                      "&#65;&#x000041;</a>");
    // XML turns \r\n and a lone \r into \n, so the text is "1\n2\n3\n4\n\n". Small pieces also cut
    // between the \r and its \n, which must still give one line end.
    QTest::newRow("line ends in texts") << QByteArray("<a>1\r\n2\r3\n4\r\n\r\n</a>");
    // Literal tabs and line ends in a value become blanks, \r\n a single one: r reads "1 2 3 4 5
    // 6". Those written as character references in t stay what they are.
    QTest::newRow("blanks in values")
        << QByteArray("<a r=\"1\t2\n3\r\n4\r5  6\" t=\"&#10;&#9;&#13;\"/>");
    // Inside the section &amp; stays five characters and "]] ]>" does not end it, so the text is
    // "x<b>&amp;]] ]>\ny" in one token.
    QTest::newRow("CDATA") << QByteArray("<a>x<![CDATA[<b>&amp;]] ]>\r\n]]>y</a>");
    // Neither comments nor instructions split the text: the x and the y around <?target?> become
    // "text:xy".
    QTest::newRow("comments and instructions")
        << QByteArray("<!-- before --><?pi data?><a><!--- in - side -->x<?target?>y</a>"
                      "<!-- after -->");
    QTest::newRow("quotes, blanks around the equals sign")
        << QByteArray("<a r = 'it\"s' t\n=\n\"b'c\" ></a >");
    QTest::newRow("prefixes declared")
        << QByteArray("<x:a xmlns:x=\"urn:x\" xmlns:r=\"urn:r\"><x:b r:id=\"rId1\" name=\"n\"/>"
                      "<c xml:space=\"preserve\"> k </c></x:a>");
    // The prefix q is bound to u, then to w inside the second b. Tokens hold local names only, so
    // this row shows that the names are accepted, not which namespace they got.
    QTest::newRow("prefixes bound where declared")
        << QByteArray("<a xmlns:q=\"u\"><q:b q:r=\"1\" xmlns:p=\"v\" p:t=\"2\"><p:c/></q:b>"
                      "<b xmlns:q=\"w\"><q:c/></b></a>");
    QTest::newRow("declaration in full")
        << QByteArray("<?xml  version = '1.0'  encoding=\"utf-8\" standalone='no' ?><a/>");
    // Pieces of one or two bytes cut through the three bytes of the euro sign and the four of the
    // emoji, so a character must survive being split between two feeds.
    QTest::newRow("text beyond ASCII, names too")
        << QByteArray("<tabel nama=\"x\"><kolom-é r=\"\xE2\x82\xAC\">Rp \xE2\x82\xAC "
                      "\xF0\x9F\x98\x80 \xC3\xA9</kolom-é></tabel>");
    QTest::newRow("blanks only between elements") << QByteArray("<a>\n  <b>\t</b>\n</a>\n\n");
    QTest::newRow("empty text between tags") << QByteArray("<a><b></b>z</a>");
    // A tag ends at the first > outside quotes; a search for the nearest > would stop within the
    // value a/>b.
    QTest::newRow("a value holding > and /") << QByteArray("<a r=\"a/>b\" t='>'/>");
}

void TestXmlPartReader::readsAsQtDoes()
{
    QFETCH(QByteArray, document);
    const QStringList expected = qtTokens(document);
    // Without this check a document that both refuse would pass as read alike.
    QVERIFY2(expected.last() == QLatin1String("end"), qPrintable(expected.join(u' ')));
    // Running through all sizes puts a cut at each byte position of the document; the last size
    // feeds it whole.
    for (qsizetype piece = 1; piece <= document.size(); ++piece)
        QCOMPARE(readerTokens(document, piece), expected);
}

void TestXmlPartReader::refusesAsQtDoes_data()
{
    QTest::addColumn<QByteArray>("document");
    QTest::newRow("tags crossed") << QByteArray("<a><b></a></b>");
    // Both prefixes stand for the same namespace, yet an end tag has to repeat the name as it was
    // written.
    QTest::newRow("end of another prefix") << QByteArray("<x:a xmlns:x=\"u\" xmlns:y=\"u\"></y:a>");
    QTest::newRow("second root") << QByteArray("<a/><b/>");
    QTest::newRow("text outside the root") << QByteArray("<a/>x");
    QTest::newRow("control character after the root") << QByteArray("<a/>\x01");
    QTest::newRow("element after the root") << QByteArray("<a></a><!-- x --><b/>");
    QTest::newRow("text before the root") << QByteArray("x<a/>");
    QTest::newRow("< in a value") << QByteArray("<a r=\"<\"/>");
    QTest::newRow("entity never declared") << QByteArray("<a>&nbsp;</a>");
    QTest::newRow("reference not ended") << QByteArray("<a>&amp</a>");
    QTest::newRow("& alone") << QByteArray("<a>x & y</a>");
    QTest::newRow("reference to no character") << QByteArray("<a>&#0;</a>");
    QTest::newRow("reference to a surrogate") << QByteArray("<a>&#xD800;</a>");
    QTest::newRow("reference past Unicode") << QByteArray("<a>&#x110000;</a>");
    QTest::newRow("reference without digits") << QByteArray("<a>&#x;</a>");
    QTest::newRow("control character") << QByteArray("<a>x\x01y</a>");
    QTest::newRow("control character in a value") << QByteArray("<a r=\"\x1F\"/>");
    // C3 opens a character of two bytes, and 28 cannot continue it.
    QTest::newRow("not UTF-8") << QByteArray("<a>\xC3\x28</a>");
    QTest::newRow("Latin-1 byte") << QByteArray("<a>caf\xE9</a>");
    // C0 AF would decode to the slash, which UTF-8 must write as the single byte 2F; the next row
    // spells the same character in three bytes.
    QTest::newRow("overlong") << QByteArray("<a>\xC0\xAF</a>");
    QTest::newRow("overlong of three") << QByteArray("<a>\xE0\x80\xAF</a>");
    // ED A0 80 would decode to U+D800, half of a UTF-16 pair and no character by itself.
    QTest::newRow("surrogate in UTF-8") << QByteArray("<a>\xED\xA0\x80</a>");
    QTest::newRow("U+FFFE") << QByteArray("<a>\xEF\xBF\xBE</a>");
    QTest::newRow("attribute twice") << QByteArray("<a r=\"1\" r=\"2\"/>");
    QTest::newRow("attributes without a blank") << QByteArray("<a r=\"1\"t=\"2\"/>");
    QTest::newRow("value without quotes") << QByteArray("<a r=1/>");
    QTest::newRow("attribute without a value") << QByteArray("<a r/>");
    QTest::newRow("-- in a comment") << QByteArray("<a><!-- x -- y --></a>");
    // One blank before the declaration is enough, since it may stand only at the very start.
    QTest::newRow("declaration not first") << QByteArray(" <?xml version=\"1.0\"?><a/>");
    QTest::newRow("declaration inside") << QByteArray("<a><?xml version=\"1.0\"?></a>");
    QTest::newRow("CDATA outside the root") << QByteArray("<![CDATA[x]]><a/>");
    QTest::newRow("blank after <") << QByteArray("< a/>");
    QTest::newRow("name starting with a digit") << QByteArray("<1a/>");
    QTest::newRow("/ before the end") << QByteArray("<a / >");
    QTest::newRow("end tag with attributes") << QByteArray("<a></a r=\"1\">");
    QTest::newRow("prefix never declared") << QByteArray("<x:a><x:b r=\"1\"/></x:a>");
    QTest::newRow("attribute's prefix never declared") << QByteArray("<a q:r=\"1\"/>");
    QTest::newRow("prefix declared by a sibling")
        << QByteArray("<a><b xmlns:q=\"u\" q:r=\"1\"/><q:c/></a>");
    QTest::newRow("prefix declared empty") << QByteArray("<a xmlns:q=\"\"/>");
    QTest::newRow("two colons in a name") << QByteArray("<a xmlns:q=\"u\"><q:b:c/></a>");
    QTest::newRow("two colons in an attribute") << QByteArray("<a xml:sp:ace=\"1\"/>");
    QTest::newRow("instruction named with a colon") << QByteArray("<?p:i x?><a/>");
    QTest::newRow("declaration without a version") << QByteArray("<?xml encoding=\"UTF-8\"?><a/>");
    // XML fixes the order as version, encoding, standalone.
    QTest::newRow("declaration in another order")
        << QByteArray("<?xml version=\"1.0\" standalone=\"yes\" encoding=\"UTF-8\"?><a/>");
    QTest::newRow("declaration standing alone as maybe")
        << QByteArray("<?xml version=\"1.0\" standalone=\"maybe\"?><a/>");
    QTest::newRow("declaration of version 2") << QByteArray("<?xml version=\"2.0\"?><a/>");
    QTest::newRow("declaration with a word of its own")
        << QByteArray("<?xml version=\"1.0\" mode=\"x\"?><a/>");
    QTest::newRow("no root") << QByteArray("<!-- x -->");
    QTest::newRow("empty") << QByteArray();
    // From here on the documents stop before their end. Which of the two words each one gives is
    // not written down here but taken from Qt's answer.
    QTest::newRow("root not closed") << QByteArray("<a><b/>");
    QTest::newRow("cut in a tag") << QByteArray("<a><b r=\"1");
    QTest::newRow("cut in a text") << QByteArray("<a>xyz");
    QTest::newRow("cut in a comment") << QByteArray("<a><!-- x");
    QTest::newRow("cut in a character") << QByteArray("<a>\xE2\x82");
}

void TestXmlPartReader::refusesAsQtDoes()
{
    QFETCH(QByteArray, document);
    const QStringList expected = qtTokens(document);
    // Qt may leave no token at all, so isEmpty() is asked before last().
    QVERIFY2(expected.isEmpty() || expected.last() != QLatin1String("end"),
             qPrintable(expected.join(u' ')));
    // The lower bound of 1 gives the empty document its one run; its size alone would skip the
    // loop and test nothing.
    for (qsizetype piece = 1; piece <= qMax<qsizetype>(1, document.size()); ++piece) {
        const QStringList got = readerTokens(document, piece);
        // The tokens before the fault may come in pieces of other sizes; what ends the
        // reading does not.
        QCOMPARE(got.last(), expected.isEmpty() ? QStringLiteral("incomplete") : expected.last());
    }
}

void TestXmlPartReader::departsFromQt_data()
{
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<QStringList>("tokens");
    // The formats never hold a document type; its entities are a way to make a small file
    // expand without end.
    QTest::newRow("document type")
        << QByteArray("<!DOCTYPE a [<!ENTITY e \"x\">]><a>&e;</a>") << QStringList{"error"};
}

void TestXmlPartReader::departsFromQt()
{
    QFETCH(QByteArray, document);
    QFETCH(QStringList, tokens);
    // Fails if Qt ever comes to the same answer, when the row would belong with the others.
    QVERIFY(qtTokens(document) != tokens);
    // The whole list is compared, so the refusal has to come before any element or text is
    // reported.
    for (qsizetype piece = 1; piece <= document.size(); ++piece)
        QCOMPARE(readerTokens(document, piece), tokens);
}

// Names come as namespace and local name; attributes are found in their namespace.
void TestXmlPartReader::namespacesAndAttributes()
{
    const QByteArray document =
        "<s:sst xmlns:s=\"http://purl.oclc.org/ooxml/spreadsheetml/main\" "
        "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\" "
        "xmlns:o=\"urn:other\" xmlns=\"http://schemas.openxmlformats.org/package/2006/"
        "relationships\"><s:si r:id=\"rel\" id=\"plain\" o:id=\"other\"/><Relationship/>"
        "<o:si/><none xmlns=\"\"/></s:sst>";
    QStringList seen;
    XmlPartReader reader([&](const XmlEvent &event) {
        if (event.kind() != XmlEvent::Kind::Start)
            return true;
        seen << QStringLiteral("%1:%2").arg(int(event.space())).arg(
            QString::fromUtf8(event.localName()));
        // The space is asked for as well as the name, so o:si adds no attribute line. An attribute
        // without a prefix has no namespace, even on an element that has one: id is "plain" by
        // default, and the last lookup, under Sheet, finds nothing.
        if (event.localName() == "si" && event.space() == XmlSpace::Sheet)
            seen << QString::fromUtf8(event.attribute("id")) + QLatin1Char('/')
                    + QString::fromUtf8(event.attribute("id", XmlSpace::Relationships))
                    + QLatin1Char('/') + QString::fromUtf8(event.attribute("id", XmlSpace::Other))
                    + QLatin1Char('/') + QString::fromUtf8(event.attribute("id", XmlSpace::Sheet));
        return true;
    }, document);
    QCOMPARE(reader.feed(document, true), XmlPartReader::Status::Done);
    const auto name = [](XmlSpace space, const char *local) {
        return QStringLiteral("%1:%2").arg(int(space)).arg(QLatin1String(local));
    };
    // The ids line ends in a slash because of that empty fourth lookup.
    QCOMPARE(seen, (QStringList{name(XmlSpace::Sheet, "sst"), name(XmlSpace::Sheet, "si"),
                                QStringLiteral("plain/rel/other/"),
                                name(XmlSpace::Package, "Relationship"),
                                name(XmlSpace::Other, "si"), name(XmlSpace::None, "none")}));
}

void TestXmlPartReader::encodings_data()
{
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("text");
    using S = XmlPartReader::Status;
    // Byte 80 is the euro sign in windows-1252 but a control character in ISO-8859-1, so the text
    // shows which table was used.
    QTest::newRow("windows-1252, which expat does not know")
        << QByteArray("<?xml version=\"1.0\" encoding=\"windows-1252\"?><a>\x80 caf\xE9</a>")
        << int(S::Done) << QString::fromUtf8("\xE2\x82\xAC caf\xC3\xA9");
    QTest::newRow("ISO-8859-1") << QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>"
                                              "<a>caf\xE9</a>")
                                << int(S::Done) << QString::fromUtf8("caf\xC3\xA9");
    // The declaration cannot be true, as it was itself read from single bytes. C3 A9 must come out
    // as one é, hence as UTF-8.
    QTest::newRow("UTF-16 said over single bytes")
        << QByteArray("<?xml version=\"1.0\" encoding=\"UTF-16\"?><a>caf\xC3\xA9</a>")
        << int(S::Done) << QString::fromUtf8("caf\xC3\xA9");
    // The encoding is known here, so the fault is Damaged and not UnknownEncoding. The empty text
    // is not compared, as encodings() looks at it only after Done.
    QTest::newRow("a control character in an 8-bit text")
        << QByteArray("<?xml version=\"1.0\" encoding=\"windows-1252\"?><a>\x01</a>")
        << int(S::Damaged) << QString();
    QTest::newRow("an encoding of several bytes a character")
        << QByteArray("<?xml version=\"1.0\" encoding=\"Shift_JIS\"?><a>x</a>")
        << int(S::UnknownEncoding) << QString();
    QTest::newRow("a name no one knows")
        << QByteArray("<?xml version=\"1.0\" encoding=\"x-tidak-ada\"?><a>x</a>")
        << int(S::UnknownEncoding) << QString();
    // ASCII at their base, their other characters of two or three bytes: "\u4E2D\u6587".
    QTest::newRow("GBK") << QByteArray("<?xml version=\"1.0\" encoding=\"GBK\"?><a>"
                                       "\xD6\xD0\xCE\xC4</a>")
                         << int(S::UnknownEncoding) << QString();
    QTest::newRow("EUC-JP") << QByteArray("<?xml version=\"1.0\" encoding=\"EUC-JP\"?><a>"
                                          "\xC3\xE6\xCA\xB8</a>")
                            << int(S::UnknownEncoding) << QString();
    QTest::newRow("Big5") << QByteArray("<?xml version=\"1.0\" encoding=\"Big5\"?><a>"
                                        "\xA4\xA4\xA4\xE5</a>")
                          << int(S::UnknownEncoding) << QString();
    // The declared name decides, not the content: plain ASCII is refused as well.
    QTest::newRow("EUC-KR, only ASCII in it")
        << QByteArray("<?xml version=\"1.0\" encoding=\"EUC-KR\"?><a>x</a>")
        << int(S::UnknownEncoding) << QString();
}

void TestXmlPartReader::encodings()
{
    QFETCH(QByteArray, document);
    QFETCH(int, status);
    QFETCH(QString, text);
    QString got;
    XmlPartReader reader([&](const XmlEvent &event) {
        if (event.isText())
            got += QString::fromUtf8(event.text());
        return true;
    }, document);
    QCOMPARE(int(reader.feed(document, true)), status);
    if (status == int(XmlPartReader::Status::Done))
        QCOMPARE(got, text);
    // The name must come back as the document spells it, quotes around it: "Shift_JIS" is found,
    // while an empty name would look for "" and fail.
    if (status == int(XmlPartReader::Status::UnknownEncoding))
        QVERIFY(document.contains("\"" + reader.unknownEncoding() + "\""));
}

// A token that no piece ends asks for pieces as large as what came since the last event, so
// that reading it again from its start at each piece costs no more than twice its size.
void TestXmlPartReader::longTokenAsksForLargerPieces()
{
    // One start tag with 20000 attributes makes a token of about 209,000 bytes. Pieces of 1024
    // would number 205; if each is as large as all before it, the total passes the end at about
    // the ninth.
    QByteArray document = "<a><b";
    // The number keeps the attribute names apart, since a name given twice is refused.
    for (int i = 0; i < 20000; ++i)
        document += " x" + QByteArray::number(i) + "=\"1\"";
    document += "/></a>";
    int starts = 0;
    XmlPartReader reader([&](const XmlEvent &event) {
        starts += event.kind() == XmlEvent::Kind::Start;
        return true;
    }, document.first(64));
    constexpr qint64 usual = 1024;
    qint64 fed = 0;
    int pieces = 0;
    XmlPartReader::Status status = XmlPartReader::Status::Reading;
    while (status == XmlPartReader::Status::Reading) {
        // The size is asked for anew before each feed and cut to what remains, so only the final
        // piece may fall below the usual size.
        const qint64 size = qMin(reader.nextPieceBytes(usual), document.size() - fed);
        QVERIFY(size >= qMin(usual, document.size() - fed));
        status = reader.feed(QByteArrayView(document).sliced(fed, size),
                             fed + size == document.size());
        fed += size;
        ++pieces;
    }
    QCOMPARE(status, XmlPartReader::Status::Done);
    QCOMPARE(starts, 2);
    // Doubling pieces: a few dozen, not the hundreds of pieces of the usual size.
    QVERIFY2(pieces < 2 * 20, qPrintable(QString::number(pieces)));
}

void TestXmlPartReader::utf16Length_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << QString();
    QTest::newRow("ASCII") << QStringLiteral("Kode barang");
    QTest::newRow("two bytes") << QStringLiteral("caf\u00e9 \u00fc");
    QTest::newRow("three bytes") << QStringLiteral("Rp \u20ac \u4e2d\u6587");
    // Each of the two outer characters takes four bytes in UTF-8 and two units in UTF-16, so 11
    // bytes count as 7 units.
    QTest::newRow("four bytes, two units") << QString::fromUtf8("\xF0\x9F\x98\x80 x \xF0\x90\x80\x80");
}

void TestXmlPartReader::utf16Length()
{
    QFETCH(QString, text);
    // The :: is needed because the slot of the same name hides the free function inside the class.
    // QString::size() counts UTF-16 units, which makes it the measure.
    QCOMPARE(::utf16Length(text.toUtf8()), text.size());
}

// Nothing here needs a window, so the test runs on a QCoreApplication without a display.
QTEST_GUILESS_MAIN(TestXmlPartReader)
#include "tst_xmlpartreader.moc"
