/*
 * Reads and writes XML property lists as QVariant trees: parse checks the plist root and hands its
 * single child to the recursive readValue, and serialize writes the DTD and plist wrapper around
 * the recursive writeValue. Any malformed or unknown element makes the whole read give nothing
 * rather than a partial tree. readFile and writeFile add file access, the latter through the
 * platform's atomic write.
 */
#include "cart/PropertyList.h"

#include "platform/AppFolders.h"

#include <QDateTime>
#include <QFile>
#include <QStringList>
#include <QTimeZone>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace PropertyList {

namespace {

// Reads the value whose start element the reader is on; leaves the reader
// on its end element. depth counts the arrays and dicts around it: a file
// nested deeper than MAX_DEPTH is refused before the recursion can exhaust
// the stack.
std::optional<QVariant> readValue(QXmlStreamReader &xml, int depth)
{
    const QStringView name = xml.name();
    if (name == u"string" || name == u"key")
        return QVariant(xml.readElementText());
    if (name == u"real") {
        bool ok = false;
        // Surrounding whitespace is trimmed; text that is still no number fails the whole
        // document, not just this value.
        const double d = xml.readElementText().trimmed().toDouble(&ok);
        return ok ? std::optional<QVariant>(QVariant(d)) : std::nullopt;
    }
    if (name == u"integer") {
        bool ok = false;
        const qlonglong n = xml.readElementText().trimmed().toLongLong(&ok);
        return ok ? std::optional<QVariant>(QVariant(n)) : std::nullopt;
    }
    if (name == u"true" || name == u"false") {
        const bool value = name == u"true";
        // The element is empty, so it is skipped to leave the reader on its end element as the
        // caller expects.
        xml.skipCurrentElement();
        return QVariant(value);
    }
    if (name == u"date") {
        const QDateTime t = QDateTime::fromString(xml.readElementText().trimmed(), Qt::ISODate);
        return t.isValid() ? std::optional<QVariant>(QVariant(t)) : std::nullopt;
    }
    if (name == u"data") {
        const QString text = xml.readElementText();
        QString compact;
        // Whitespace is dropped first, since base64 inside a data element may be wrapped over
        // lines and indented.
        for (QChar c : text) {
            if (!c.isSpace())
                compact += c;
        }
        return QVariant(QByteArray::fromBase64(compact.toLatin1()));
    }
    // Checked before descending: with MAX_DEPTH 64 and the root at depth 0, the 65th nested
    // container fails instead of recursing further.
    if ((name == u"array" || name == u"dict") && depth >= MAX_DEPTH)
        return std::nullopt;
    if (name == u"array") {
        QVariantList list;
        while (xml.readNextStartElement()) {
            std::optional<QVariant> v = readValue(xml, depth + 1);
            if (!v)
                return std::nullopt;
            list.append(*v);
        }
        // readNextStartElement returns false both at the end element and on an error, so the error
        // is checked separately.
        if (xml.hasError())
            return std::nullopt;
        return QVariant(list);
    }
    if (name == u"dict") {
        QVariantMap map;
        while (xml.readNextStartElement()) {
            // Each entry must be a key followed by a value; a value without a key, or a key as the
            // last child, rejects the dict.
            if (xml.name() != u"key")
                return std::nullopt;
            const QString key = xml.readElementText();
            if (!xml.readNextStartElement())
                return std::nullopt;
            std::optional<QVariant> v = readValue(xml, depth + 1);
            if (!v)
                return std::nullopt;
            // A repeated key keeps the last value, since insert replaces.
            map.insert(key, *v);
        }
        if (xml.hasError())
            return std::nullopt;
        return QVariant(map);
    }
    return std::nullopt;
}

// A text element. A carriage return is written as the reference &#13;:
// written raw, a reader turns it into a line feed.
void writeText(QXmlStreamWriter &xml, const QString &element, const QString &text)
{
    xml.writeStartElement(element);
    // e.g. "a\r\nb" splits to "a" and "\nb", written as a, then &#13;, then the line feed as text.
    const QStringList parts = text.split(QLatin1Char('\r'));
    for (qsizetype i = 0; i < parts.size(); ++i) {
        if (i > 0)
            xml.writeEntityReference(QStringLiteral("#13"));
        if (!parts[i].isEmpty())
            xml.writeCharacters(parts[i]);
    }
    xml.writeEndElement();
}

void writeValue(QXmlStreamWriter &xml, const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::QVariantList:
        xml.writeStartElement(QStringLiteral("array"));
        for (const QVariant &v : value.toList())
            writeValue(xml, v);
        xml.writeEndElement();
        break;
    case QMetaType::QVariantMap: {
        xml.writeStartElement(QStringLiteral("dict"));
        const QVariantMap map = value.toMap();
        // QVariantMap iterates in key order, so dict keys are written sorted whatever order they
        // were read in.
        for (auto it = map.constBegin(); it != map.constEnd(); ++it) {
            writeText(xml, QStringLiteral("key"), it.key());
            writeValue(xml, it.value());
        }
        xml.writeEndElement();
        break;
    }
    case QMetaType::Bool:
        xml.writeEmptyElement(value.toBool() ? QStringLiteral("true") : QStringLiteral("false"));
        break;
    case QMetaType::Float:
    case QMetaType::Double:
        // Seventeen significant digits let a double read back to the same value.
        xml.writeTextElement(QStringLiteral("real"), QString::number(value.toDouble(), 'g', 17));
        break;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        xml.writeTextElement(QStringLiteral("integer"), QString::number(value.toLongLong()));
        break;
    case QMetaType::QDateTime:
        xml.writeTextElement(QStringLiteral("date"),
                             value.toDateTime().toUTC().toString(Qt::ISODate));
        break;
    case QMetaType::QByteArray:
        xml.writeTextElement(QStringLiteral("data"), QString::fromLatin1(value.toByteArray().toBase64()));
        break;
    default:
        // Any other type is written as its text form, so it reads back as a string.
        writeText(xml, QStringLiteral("string"), value.toString());
        break;
    }
}

} // namespace

std::optional<QVariant> parse(const QByteArray &bytes)
{
    QXmlStreamReader xml(bytes);
    if (!xml.readNextStartElement() || xml.name() != u"plist")
        return std::nullopt;
    // The plist element must hold a value; an empty plist is refused.
    if (!xml.readNextStartElement())
        return std::nullopt;
    std::optional<QVariant> root = readValue(xml, 0);
    if (!root || xml.hasError())
        return std::nullopt;
    // Nothing but the end of the plist element may follow.
    while (!xml.atEnd()) {
        xml.readNext();
        // A second value after the root makes the document unreadable.
        if (xml.isStartElement())
            return std::nullopt;
    }
    if (xml.hasError())
        return std::nullopt;
    return root;
}

std::optional<QVariant> readFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return parse(file.readAll());
}

QByteArray serialize(const QVariant &root)
{
    QByteArray out;
    QXmlStreamWriter xml(&out);
    xml.setAutoFormatting(true);
    xml.setAutoFormattingIndent(-1); // tabs, as the platform writes them
    xml.writeStartDocument();
    xml.writeDTD(QStringLiteral("<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
                                "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">"));
    xml.writeStartElement(QStringLiteral("plist"));
    xml.writeAttribute(QStringLiteral("version"), QStringLiteral("1.0"));
    writeValue(xml, root);
    xml.writeEndElement();
    xml.writeEndDocument();
    return out;
}

bool writeFile(const QString &path, const QVariant &root)
{
    return platform::writeFileAtomically(path, serialize(root));
}

} // namespace PropertyList
