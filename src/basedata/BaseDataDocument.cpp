#include "basedata/BaseDataDocument.h"

#include "basedata/BaseDataFields.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QStringDecoder>
#include <QVariant>

#include <cmath>
#include <cstring>
#include <limits>

#ifdef __SSE2__
#define RAPIDJSON_SSE2
#endif
#include <rapidjson/reader.h>

namespace {

using Type = BaseDataDocument::Type;

// QJsonDocument nests arrays and objects 1024 deep at most. RapidJSON reads
// recursively (its iterative reader does pointer arithmetic on a null stack
// before its first push); refusing the level after that keeps the
// recursion within a few hundred kilobytes of stack.
constexpr size_t NESTING_LIMIT = 1024;

// Offsets and lengths are held in 32 bits; QJsonDocument's parser counts in
// an int and cannot read a longer text either.
constexpr qsizetype MAX_TEXT = std::numeric_limits<int>::max();

bool startsWithByteOrderMark(const char *text, size_t length)
{
    return length >= 3 && std::memcmp(text, "\xEF\xBB\xBF", 3) == 0;
}

bool isPlainInteger(QByteArrayView number)
{
    for (const char c : number) {
        if (c == '.' || c == 'e' || c == 'E')
            return false;
    }
    return true;
}

// Whether QJsonDocument takes a number that RapidJSON took (RapidJSON's
// grammar is the stricter one): it reads the text as a 64-bit integer when
// it can, else as a double, and refuses a double out of range (1e400, also
// 1e-400).
bool qtTakesNumber(const char *text, size_t length)
{
    const QByteArray number = QByteArray::fromRawData(text, qsizetype(length));
    bool ok = false;
    if (isPlainInteger(number)) {
        if (length <= 18) // 18 characters hold no integer beyond 64 bits
            return true;
        number.toLongLong(&ok);
        if (ok)
            return true;
    }
    number.toDouble(&ok);
    return ok;
}

// Writes a node per value and member name while RapidJSON reads the text.
class NodeWriter : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>, NodeWriter>
{
public:
    using Node = BaseDataDocument::Node;

    NodeWriter(std::vector<Node> &nodes, const char *text)
        : m_nodes(nodes)
        , m_text(text)
    {
    }

    bool Null() { return add(Type::Null); }
    bool Bool(bool value) { return add(value ? Type::True : Type::False); }
    bool RawNumber(const char *text, rapidjson::SizeType length, bool)
    {
        return qtTakesNumber(text, length) && add(Type::Number, text, length);
    }
    bool String(const char *text, rapidjson::SizeType length, bool) { return addText(text, length); }
    bool Key(const char *text, rapidjson::SizeType length, bool) { return addText(text, length); }
    bool StartObject() { return open(Type::Object); }
    bool EndObject(rapidjson::SizeType members) { return close(members); }
    bool StartArray() { return open(Type::Array); }
    bool EndArray(rapidjson::SizeType elements) { return close(elements); }

private:
    bool addText(const char *text, size_t length)
    {
        // QJsonDocument keeps a string written without escapes as its UTF-8
        // and drops a byte order mark at its start only when it is read
        // (escaped, the mark stays): such texts are left to it.
        if (startsWithByteOrderMark(text, length))
            return false;
        return add(Type::String, text, length);
    }
    bool add(Type type, const char *text = nullptr, size_t length = 0)
    {
        m_nodes.push_back({type, text ? uint32_t(text - m_text) : 0, uint32_t(length)});
        return true;
    }
    bool open(Type type)
    {
        if (m_open.size() == NESTING_LIMIT)
            return false;
        m_open.push_back(uint32_t(m_nodes.size()));
        m_nodes.push_back({type, 0, 0});
        return true;
    }
    bool close(rapidjson::SizeType count)
    {
        Node &container = m_nodes[m_open.back()];
        m_open.pop_back();
        container.a = count;
        container.b = uint32_t(m_nodes.size());
        return true;
    }

    std::vector<Node> &m_nodes;
    const char *m_text;
    std::vector<uint32_t> m_open; // the arrays and objects not closed yet
};

// UTF-8 that also holds lone surrogates, each as the three bytes UTF-8 would
// give its code point: how RapidJSON writes an escaped low surrogate that
// follows no high one, and how a text from QJsonDocument is kept here.
void appendWtf8(QByteArray &out, QStringView text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t c = text[i].unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            c = QChar::surrogateToUcs4(char16_t(c), text[++i].unicode());
        if (c < 0x80) {
            out.append(char(c));
        } else if (c < 0x800) {
            out.append(char(0xC0 | (c >> 6)));
            out.append(char(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            out.append(char(0xE0 | (c >> 12)));
            out.append(char(0x80 | ((c >> 6) & 0x3F)));
            out.append(char(0x80 | (c & 0x3F)));
        } else {
            out.append(char(0xF0 | (c >> 18)));
            out.append(char(0x80 | ((c >> 12) & 0x3F)));
            out.append(char(0x80 | ((c >> 6) & 0x3F)));
            out.append(char(0x80 | (c & 0x3F)));
        }
    }
}

// The text of well-formed UTF-8, or of the UTF-8 with lone surrogates that
// appendWtf8 and RapidJSON write (a surrogate's three bytes give the lone
// UTF-16 unit, as QJsonDocument keeps it). Sized exactly: no text made
// larger and shortened again.
QString textOfUtf8(const char *text, size_t length)
{
    const auto *p = reinterpret_cast<const unsigned char *>(text);
    const auto *const end = p + length;
    qsizetype units = 0;
    bool ascii = true;
    for (const unsigned char *q = p; q < end; ++q) {
        units += (*q & 0xC0) != 0x80; // every byte that starts a character
        units += *q >= 0xF0;          // and the second unit of a pair
        ascii = ascii && *q < 0x80;
    }
    QString out(units, Qt::Uninitialized);
    char16_t *to = reinterpret_cast<char16_t *>(out.data());
    char16_t *const toEnd = to + units;
    if (ascii) {
        while (p < end)
            *to++ = *p++;
        return out;
    }
    while (p < end && to < toEnd) {
        char32_t c = *p++;
        int more = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
        c &= more == 3 ? 0x07 : more == 2 ? 0x0F : more == 1 ? 0x1F : 0x7F;
        for (; more > 0 && p < end; --more)
            c = (c << 6) | (*p++ & 0x3F);
        if (c >= 0x10000 && toEnd - to >= 2) {
            *to++ = QChar::highSurrogate(c);
            *to++ = QChar::lowSurrogate(c);
        } else {
            *to++ = char16_t(c);
        }
    }
    return out;
}

// QJsonDocument's number: a 64-bit integer when the text reads as one, or a
// double that it keeps as an integer when it is whole and in range.
QJsonValue jsonNumber(QByteArrayView text)
{
    const QByteArray number = QByteArray::fromRawData(text.data(), text.size());
    bool ok = false;
    if (isPlainInteger(text)) {
        const qlonglong value = number.toLongLong(&ok);
        if (ok)
            return QJsonValue(qint64(value));
    }
    const double value = number.toDouble(&ok);
    if (std::isfinite(value) && std::trunc(value) == value && value >= -0x1p63 && value < 0x1p63)
        return QJsonValue(qint64(value));
    return QJsonValue(value);
}

} // namespace

// Short texts are made once and shared by all the values that hold them:
// the codes, flags, counts, prices and units that fill most fields ("0",
// "1", "-1", "01", "份", a kind's code, a dish's code in every list that
// names the dish). Every ASCII text of one or two characters has its own
// place; texts of up to 8 bytes are found by their bytes in a hash table.
struct BaseDataDocument::ShortTexts
{
    struct Place
    {
        uint64_t bytes = 0;
        uint32_t length = 0; // 0: free
        QString text;
    };

    QString one[128];
    QString two[128 * 128];
    std::vector<Place> places = std::vector<Place>(1u << 12);
    size_t used = 0;

    static size_t hash(uint64_t bytes, uint32_t length)
    {
        return size_t(((bytes ^ length) * 0x9E3779B97F4A7C15ull) >> 32);
    }

    // The text of 3 to 8 bytes, made by make when it is new. The text is
    // held in its place, so a look-up touches one place of the table.
    template <typename Make>
    const QString &find(uint64_t bytes, uint32_t length, Make make)
    {
        size_t mask = places.size() - 1;
        size_t at = hash(bytes, length) & mask;
        for (;; at = (at + 1) & mask) {
            Place &place = places[at];
            if (place.length == length && place.bytes == bytes)
                return place.text;
            if (place.length == 0)
                break;
        }
        if (used * 2 >= places.size()) {
            grow();
            mask = places.size() - 1;
            at = hash(bytes, length) & mask;
            while (places[at].length != 0)
                at = (at + 1) & mask;
        }
        ++used;
        places[at] = {bytes, length, make()};
        return places[at].text;
    }

private:
    void grow()
    {
        std::vector<Place> old(places.size() * 2);
        old.swap(places);
        const size_t mask = places.size() - 1;
        for (Place &place : old) {
            if (place.length == 0)
                continue;
            size_t at = hash(place.bytes, place.length) & mask;
            while (places[at].length != 0)
                at = (at + 1) & mask;
            places[at] = std::move(place);
        }
    }
};

BaseDataDocument::BaseDataDocument() = default;
BaseDataDocument::BaseDataDocument(BaseDataDocument &&) noexcept = default;
BaseDataDocument &BaseDataDocument::operator=(BaseDataDocument &&) noexcept = default;
BaseDataDocument::~BaseDataDocument() = default;

std::optional<BaseDataDocument> BaseDataDocument::read(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    file.close();
    return fromFileBytes(bytes);
}

std::optional<BaseDataDocument> BaseDataDocument::fromFileBytes(const QByteArray &bytes, Parser parser)
{
    std::optional<QByteArray> text = basedata::decodeCleanText(bytes);
    if (!text)
        return std::nullopt;
    return parse(std::move(*text), parser, [&bytes] { return basedata::decodeCleanText(bytes).value_or(QByteArray()); });
}

std::optional<BaseDataDocument> BaseDataDocument::fromJson(const QByteArray &utf8, Parser parser)
{
    // RapidJSON takes any bytes inside a string; QJsonDocument refuses
    // those that are not UTF-8. (Decoded GB 18030 is always UTF-8.)
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString decoded = decoder.decode(utf8);
    if (decoder.hasError())
        parser = Parser::Qt;
    QByteArray text = utf8;
    text.detach(); // parsed in place
    return parse(std::move(text), parser, [&utf8] { return utf8; });
}

std::optional<BaseDataDocument> BaseDataDocument::parse(QByteArray text, Parser parser,
                                                        const std::function<QByteArray()> &again)
{
    if (text.size() >= MAX_TEXT)
        return std::nullopt;
    BaseDataDocument document;
    if (parser == Parser::RapidJson) {
        switch (document.parseInPlace(std::move(text))) {
        case Outcome::Parsed:
            return document;
        case Outcome::NotAnObject:
            return std::nullopt;
        case Outcome::Refused:
            // RapidJSON wrote over the text as it went: take it anew.
            document = BaseDataDocument();
            text = again();
            break;
        }
    }
    if (!document.parseWithQt(text))
        return std::nullopt;
    return document;
}

BaseDataDocument::Outcome BaseDataDocument::parseInPlace(QByteArray text)
{
    m_text = std::move(text);
    // RapidJSON's SSE2 scans read whole aligned 16-byte blocks, past the
    // '\0' that ends the text: they must lie in the text's allocation.
    if (m_text.capacity() - m_text.size() < 32)
        m_text.reserve(m_text.size() + 32);
    char *begin = m_text.data(); // ends with the '\0' RapidJSON stops at
    const char *const end = begin + m_text.size();
    // QJsonDocument passes over a byte order mark (one more than the
    // decoding dropped) when something follows it.
    char *start = begin;
    if (end - start > 3 && std::memcmp(start, "\xEF\xBB\xBF", 3) == 0)
        start += 3;

    // About one node per 17 bytes in the server's indented files; a denser
    // text makes the list grow.
    m_nodes.reserve(size_t(m_text.size() / 16) + 16);
    NodeWriter writer(m_nodes, begin);
    rapidjson::Reader reader;
    rapidjson::InsituStringStream stream(start);
    constexpr unsigned flags =
        rapidjson::kParseInsituFlag | rapidjson::kParseNumbersAsStringsFlag;
    if (reader.Parse<flags>(stream, writer).IsError() || stream.src_ != end) // a '\0' ended the text early
        return Outcome::Refused;
    return m_nodes.front().type == Type::Object ? Outcome::Parsed : Outcome::NotAnObject;
}

bool BaseDataDocument::parseWithQt(const QByteArray &text)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return false;
    m_readByQt = true;
    m_text.clear();
    m_nodes.clear();

    const auto addText = [this](Type type, const QByteArray &bytes) {
        m_nodes.push_back({type, uint32_t(m_text.size()), uint32_t(bytes.size())});
        m_text.append(bytes);
    };
    const std::function<void(const QJsonValue &)> add = [&](const QJsonValue &value) {
        switch (value.type()) {
        case QJsonValue::Null:
        case QJsonValue::Undefined:
            m_nodes.push_back({Type::Null, 0, 0});
            break;
        case QJsonValue::Bool:
            m_nodes.push_back({value.toBool() ? Type::True : Type::False, 0, 0});
            break;
        case QJsonValue::Double:
            addText(Type::Number, value.toVariant().typeId() == QMetaType::LongLong
                                      ? QByteArray::number(value.toInteger())
                                      : QByteArray::number(value.toDouble(), 'g', QLocale::FloatingPointShortest));
            break;
        case QJsonValue::String: {
            QByteArray bytes;
            appendWtf8(bytes, value.toString());
            addText(Type::String, bytes);
            break;
        }
        case QJsonValue::Array: {
            const size_t at = m_nodes.size();
            m_nodes.push_back({Type::Array, 0, 0});
            const QJsonArray array = value.toArray();
            for (const QJsonValue &element : array)
                add(element);
            m_nodes[at].a = uint32_t(array.size());
            m_nodes[at].b = uint32_t(m_nodes.size());
            break;
        }
        case QJsonValue::Object: {
            const size_t at = m_nodes.size();
            m_nodes.push_back({Type::Object, 0, 0});
            const QJsonObject object = value.toObject();
            for (auto it = object.constBegin(); it != object.constEnd(); ++it) {
                QByteArray name;
                appendWtf8(name, it.key());
                addText(Type::String, name);
                add(it.value());
            }
            m_nodes[at].a = uint32_t(object.size());
            m_nodes[at].b = uint32_t(m_nodes.size());
            break;
        }
        }
    };
    add(QJsonValue(document.object()));
    return m_text.size() < MAX_TEXT;
}

BaseDataValue BaseDataDocument::root() const
{
    return BaseDataValue(this, m_nodes.data());
}

QString BaseDataDocument::decode(const char *bytes, uint32_t length) const
{
    return textOfUtf8(bytes, length);
}

QString BaseDataDocument::text(const Node &node) const
{
    const char *const bytes = m_text.constData() + node.a;
    const uint32_t length = node.b;
    if (length == 0) {
        // QJsonValue gives an empty text, not a null one.
        return QStringLiteral("");
    }
    if (length > 8)
        return decode(bytes, length);
    if (!m_shortTexts)
        m_shortTexts = std::make_unique<ShortTexts>();
    if (length <= 2) {
        const auto first = static_cast<unsigned char>(bytes[0]);
        const auto second = length == 2 ? static_cast<unsigned char>(bytes[1]) : 0;
        if (first < 0x80 && second < 0x80) {
            QString &shared = length == 1 ? m_shortTexts->one[first] : m_shortTexts->two[first * 128 + second];
            if (shared.isNull())
                shared = QString::fromLatin1(bytes, length);
            return shared;
        }
    }
    // The bytes as one little-endian number: two overlapping loads hold
    // the same bytes where they meet.
    uint64_t key = 0;
    if (length >= 4) {
        uint32_t low, high;
        std::memcpy(&low, bytes, 4);
        std::memcpy(&high, bytes + length - 4, 4);
        key = low | (uint64_t(high) << ((length - 4) * 8));
    } else {
        for (uint32_t i = 0; i < length; ++i)
            key |= uint64_t(static_cast<unsigned char>(bytes[i])) << (i * 8);
    }
    return m_shortTexts->find(key, length, [&] { return decode(bytes, length); });
}

double BaseDataValue::number() const
{
    return isNumber() ? jsonNumber(bytes()).toDouble() : 0.0;
}

qsizetype BaseDataValue::size() const
{
    return isArray() || isObject() ? qsizetype(m_node->a) : 0;
}

QJsonValue BaseDataValue::toJsonValue() const
{
    switch (type()) {
    case Type::Null:
        return QJsonValue(QJsonValue::Null);
    case Type::False:
        return QJsonValue(false);
    case Type::True:
        return QJsonValue(true);
    case Type::Number:
        return jsonNumber(bytes());
    case Type::String:
        return QJsonValue(text());
    case Type::Array: {
        QJsonArray array;
        for (const BaseDataValue element : elements())
            array.append(element.toJsonValue());
        return array;
    }
    case Type::Object: {
        QJsonObject object;
        for (const BaseDataValue::Member member : members()) {
            const BaseDataValue name(m_document, member.value.m_node - 1);
            object.insert(name.text(), member.value.toJsonValue()); // a repeated name: the last one stays
        }
        return object;
    }
    }
    return QJsonValue();
}
