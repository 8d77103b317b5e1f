#include "basedata/BaseDataDocument.h"

#include "basedata/BaseDataFields.h"
#include "basedata/BaseDataParse.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QStringDecoder>
#include <QVariant>

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cmath>
#ifdef __SSE2__
#include <emmintrin.h>
#endif
#include <cstring>
#include <limits>

namespace {

using Type = BaseDataDocument::Type;


bool isPlainInteger(QByteArrayView number)
{
    for (const char c : number) {
        if (c == '.' || c == 'e' || c == 'E')
            return false;
    }
    return true;
}

// UTF-8 that also holds lone surrogates, each as the three bytes UTF-8 would
// give its code point: how the in-place parser writes an escaped low surrogate that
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

// The bits set in a 16-bit mask (without relying on a POPCNT instruction).
int bitCount(unsigned mask)
{
    static constexpr auto BITS = [] {
        std::array<uint8_t, 256> bits{};
        for (unsigned i = 1; i < 256; ++i)
            bits[i] = uint8_t((i & 1) + bits[i / 2]);
        return bits;
    }();
    return BITS[mask & 0xFF] + BITS[(mask >> 8) & 0xFF];
}

// The text of well-formed UTF-8, or of the UTF-8 with lone surrogates that
// appendWtf8 and the in-place parser write (a surrogate's three bytes give
// the lone UTF-16 unit, as QJsonDocument keeps it). Sized exactly: no text
// made larger and shortened again. The 16 bytes after the text are read
// (never used): they must belong to the same allocation.
QString textOfUtf8(const char *text, size_t length)
{
    const auto *p = reinterpret_cast<const unsigned char *>(text);
    const auto *const end = p + length;
    qsizetype units = 0;
    bool ascii = true;
#ifdef __SSE2__
    // Sixteen bytes at a time: every byte that starts a character is a
    // unit, and a four-byte character is two.
    const __m128i continuation = _mm_set1_epi8(char(0xC0)), beforeFour = _mm_set1_epi8(char(0xEF));
    for (size_t i = 0; i < length; i += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(text + i));
        const size_t count = std::min<size_t>(length - i, 16);
        const unsigned valid = (1u << count) - 1;
        const unsigned high = unsigned(_mm_movemask_epi8(v)) & valid;
        units += qsizetype(count);
        if (!high)
            continue;
        ascii = false;
        // As signed bytes: 0x80-0xBF are below -64 (0xC0), 0xF0-0xFF above -17 (0xEF).
        const unsigned following = unsigned(_mm_movemask_epi8(_mm_cmplt_epi8(v, continuation))) & valid;
        const unsigned four = unsigned(_mm_movemask_epi8(_mm_cmpgt_epi8(v, beforeFour))) & high;
        units += bitCount(four) - bitCount(following);
    }
#else
    for (const unsigned char *q = p; q < end; ++q) {
        units += (*q & 0xC0) != 0x80; // every byte that starts a character
        units += *q >= 0xF0;          // and the second unit of a pair
        ascii = ascii && *q < 0x80;
    }
#endif
    QString out(units, Qt::Uninitialized);
    char16_t *to = reinterpret_cast<char16_t *>(out.data());
    char16_t *const toEnd = to + units;
    if (ascii) {
#ifdef __SSE2__
        const __m128i zero = _mm_setzero_si128();
        for (; end - p >= 16; p += 16, to += 16) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
            _mm_storeu_si128(reinterpret_cast<__m128i *>(to), _mm_unpacklo_epi8(v, zero));
            _mm_storeu_si128(reinterpret_cast<__m128i *>(to + 8), _mm_unpackhi_epi8(v, zero));
        }
#endif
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
// names the dish). Every ASCII character has its own place; texts of up to
// 8 bytes are found by their bytes in a hash table.
struct BaseDataDocument::ShortTexts
{
    // A place of the table: the bytes of a text and where its QString is
    // held (16 bytes: the table of a large menu's tens of thousands of
    // codes stays small).
    struct Place
    {
        uint64_t bytes = 0;
        uint32_t length = 0; // 0: free
        uint32_t index = 0;  // in texts
    };

    QString one[128];
    std::vector<Place> places;
    std::vector<QString> texts;

    // Sized for about one short text in 16 nodes at first: a large menu's
    // table is not made again and again as it grows.
    explicit ShortTexts(size_t nodes)
        : places(std::max<size_t>(size_t(1) << 12, std::bit_ceil(nodes / 16)))
    {
        texts.reserve(places.size() / 2);
    }

    static size_t hash(uint64_t bytes, uint32_t length)
    {
        return size_t(((bytes ^ length) * 0x9E3779B97F4A7C15ull) >> 32);
    }

    // The text of 2 to 8 bytes, made by make when it is new.
    template <typename Make>
    const QString &find(uint64_t bytes, uint32_t length, Make make)
    {
        size_t mask = places.size() - 1;
        size_t at = hash(bytes, length) & mask;
        for (;; at = (at + 1) & mask) {
            const Place &place = places[at];
            if (place.length == length && place.bytes == bytes)
                return texts[place.index];
            if (place.length == 0)
                break;
        }
        if (texts.size() * 2 >= places.size()) {
            grow();
            mask = places.size() - 1;
            at = hash(bytes, length) & mask;
            while (places[at].length != 0)
                at = (at + 1) & mask;
        }
        places[at] = {bytes, length, uint32_t(texts.size())};
        texts.push_back(make());
        return texts.back();
    }

private:
    void grow()
    {
        std::vector<Place> old(places.size() * 2);
        old.swap(places);
        const size_t mask = places.size() - 1;
        for (const Place &place : old) {
            if (place.length == 0)
                continue;
            size_t at = hash(place.bytes, place.length) & mask;
            while (places[at].length != 0)
                at = (at + 1) & mask;
            places[at] = place;
        }
    }
};

BaseDataDocument::BaseDataDocument()
{
    static std::atomic<uint64_t> last{0};
    m_serial = ++last;
}
BaseDataDocument::BaseDataDocument(BaseDataDocument &&) noexcept = default;
BaseDataDocument &BaseDataDocument::operator=(BaseDataDocument &&) noexcept = default;
BaseDataDocument::~BaseDataDocument() = default;

std::optional<BaseDataDocument> BaseDataDocument::read(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // The file is decoded from a mapping of it rather than from a copy: its
    // megabytes are not copied, their pages come in a few dozen at a time,
    // and they leave the process as soon as the text is decoded, before the
    // parse and the catalogues need memory.
    const auto decodeFile = [&file]() -> std::optional<QByteArray> {
        const qint64 size = file.size();
        if (size > 0 && size < MAX_TEXT) {
            if (uchar *mapped = file.map(0, size)) {
                std::optional<QByteArray> text =
                    basedata::decodeCleanText(QByteArrayView(reinterpret_cast<const char *>(mapped), size));
                file.unmap(mapped);
                return text;
            }
        }
        file.seek(0);
        return basedata::decodeCleanText(file.readAll());
    };
    std::optional<QByteArray> text = decodeFile();
    if (!text)
        return std::nullopt;
    return parse(std::move(*text), Parser::InPlace, [&decodeFile] { return decodeFile().value_or(QByteArray()); });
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
    // The in-place parser takes any bytes inside a string; QJsonDocument refuses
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
    if (parser == Parser::InPlace) {
        switch (document.parseInPlace(std::move(text))) {
        case Outcome::Parsed:
            return document;
        case Outcome::NotAnObject:
            return std::nullopt;
        case Outcome::Refused:
            // The parser wrote over the text as it went: take it anew.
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
    // The parser's scans read 16 bytes at a time, past the '\0' that ends
    // the text: they must lie in the text's allocation.
    if (m_text.capacity() - m_text.size() < 2 * basedata::IN_PLACE_READ_AHEAD)
        m_text.reserve(m_text.size() + 2 * basedata::IN_PLACE_READ_AHEAD);
    char *begin = m_text.data();
    const char *const end = begin + m_text.size();
    // QJsonDocument passes over a byte order mark (one more than the
    // decoding dropped) when something follows it.
    char *start = begin;
    if (end - start > 3 && std::memcmp(start, "\xEF\xBB\xBF", 3) == 0)
        start += 3;

    // About one node per 17 bytes in the server's indented files; a denser
    // text makes the list grow.
    m_nodes.reserve(size_t(m_text.size() / 16) + 16);
    basedata::preferLargePages(m_nodes.data(), m_nodes.capacity() * sizeof(Node));
    size_t kept = 0;
    switch (basedata::parseInPlace(begin, start, end, m_nodes, kept)) {
    case basedata::InPlaceOutcome::Parsed:
        break;
    case basedata::InPlaceOutcome::NotAnObject:
        return Outcome::NotAnObject;
    case basedata::InPlaceOutcome::Refused:
        return Outcome::Refused;
    }
    // Only the strings and numbers are left, at the front: the rest of the
    // text (its blanks, quotes and punctuation, the repeats of the member
    // names) goes back to the system before the catalogues are built. The
    // bytes read past the last text stay in the allocation.
    m_text.resize(qsizetype(kept) + basedata::IN_PLACE_READ_AHEAD);
    m_text.squeeze();
    m_text.truncate(qsizetype(kept));
    return Outcome::Parsed;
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
            m_nodes[at].setB(uint32_t(m_nodes.size()));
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
            m_nodes[at].setB(uint32_t(m_nodes.size()));
            break;
        }
        }
    };
    add(QJsonValue(document.object()));
    m_text.reserve(m_text.size() + basedata::IN_PLACE_READ_AHEAD); // textOfUtf8 reads past a text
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
    const uint32_t length = node.b();
    if (length == 0) {
        // QJsonValue gives an empty text, not a null one.
        return QStringLiteral("");
    }
    if (length > 8)
        return decode(bytes, length);
    if (!m_shortTexts)
        m_shortTexts = std::make_unique<ShortTexts>(m_nodes.size());
    if (length == 1 && static_cast<unsigned char>(bytes[0]) < 0x80) {
        QString &shared = m_shortTexts->one[static_cast<unsigned char>(bytes[0])];
        if (shared.isNull())
            shared = QString::fromLatin1(bytes, 1);
        return shared;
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
