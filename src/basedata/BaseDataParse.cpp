#include "basedata/BaseDataParse.h"

#include <QByteArray>

#include <algorithm>
#include <cstdint>
#include <cstring>
#ifdef __SSE2__
#include <emmintrin.h>
#endif
#ifdef __linux__
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace basedata {

namespace {

using Node = BaseDataDocument::Node;
using Type = BaseDataDocument::Type;

// QJsonDocument nests arrays and objects 1024 deep at most.
constexpr size_t NESTING_LIMIT = 1024;

bool isDigit(char c)
{
    return static_cast<unsigned char>(c - '0') < 10;
}

// (Its first byte is read even when it is empty: the text goes on.)
bool startsWithByteOrderMark(const char *text, size_t length)
{
    return static_cast<unsigned char>(text[0]) == 0xEF && length >= 3 && std::memcmp(text, "\xEF\xBB\xBF", 3) == 0;
}

bool isPlainInteger(const char *text, size_t length)
{
    for (size_t i = 0; i < length; ++i) {
        if (text[i] == '.' || text[i] == 'e' || text[i] == 'E')
            return false;
    }
    return true;
}

// Whether QJsonDocument takes a number of the strict grammar: it reads the
// text as a 64-bit integer when it can, else as a double, and refuses a
// double out of range (1e400, also 1e-400).
bool qtTakesNumber(const char *text, size_t length)
{
    const QByteArray number = QByteArray::fromRawData(text, qsizetype(length));
    bool ok = false;
    if (isPlainInteger(text, length)) {
        if (length <= 18) // 18 characters hold no integer beyond 64 bits
            return true;
        number.toLongLong(&ok);
        if (ok)
            return true;
    }
    number.toDouble(&ok);
    return ok;
}

#ifdef __SSE2__
__m128i load16(const char *p)
{
    return _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
}
#endif

// The first byte at or after p that is no JSON whitespace. The '\0' at
// the text's end stops the scan.
inline char *skipSpace(char *p)
{
    if (static_cast<unsigned char>(*p) > ' ')
        return p;
#ifdef __SSE2__
    // The server's files are indented: runs of a dozen spaces and more,
    // between which the other blanks are rare.
    const __m128i space = _mm_set1_epi8(' ');
    for (;;) {
        const unsigned other = ~unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(load16(p), space))) & 0xFFFFu;
        if (!other) {
            p += 16;
            continue;
        }
        p += __builtin_ctz(other);
        if (static_cast<unsigned char>(*p) > ' ' || (*p != '\r' && *p != '\n' && *p != '\t'))
            return p;
        ++p;
    }
#else
    while (*p == ' ' || *p == '\r' || *p == '\n' || *p == '\t')
        ++p;
    return p;
#endif
}

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The four hex digits at p, or -1.
int hex4(const char *p)
{
    int value = 0;
    for (int i = 0; i < 4; ++i) {
        const int digit = hexDigit(p[i]);
        if (digit < 0)
            return -1;
        value = value * 16 + digit;
    }
    return value;
}

// A code point's UTF-8; a lone surrogate gets the three bytes of its code
// point, as QJsonDocument's lone UTF-16 unit is kept (see textOfUtf8).
char *putUtf8(char *out, uint32_t c)
{
    if (c < 0x80) {
        *out++ = char(c);
    } else if (c < 0x800) {
        *out++ = char(0xC0 | (c >> 6));
        *out++ = char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        *out++ = char(0xE0 | (c >> 12));
        *out++ = char(0x80 | ((c >> 6) & 0x3F));
        *out++ = char(0x80 | (c & 0x3F));
    } else {
        *out++ = char(0xF0 | (c >> 18));
        *out++ = char(0x80 | ((c >> 12) & 0x3F));
        *out++ = char(0x80 | ((c >> 6) & 0x3F));
        *out++ = char(0x80 | (c & 0x3F));
    }
    return out;
}

// The rest of a string from its first backslash at p, unescaped to out
// (never ahead of p: an escape never gets longer than it was written).
// Returns the byte after the closing quote and moves out past the string,
// or nothing for a string QJsonDocument has to read: an unknown escape, a
// high surrogate without its low one, a control character, the text's end.
__attribute__((noinline)) char *unescape(char *p, char *&out)
{
    for (;;) {
        const auto c = static_cast<unsigned char>(*p);
        if (c == '"')
            return p + 1;
        if (c < 0x20)
            return nullptr;
        if (c != '\\') {
            *out++ = char(c);
            ++p;
            continue;
        }
        switch (p[1]) {
        case '"':
        case '\\':
        case '/':
            *out++ = p[1];
            break;
        case 'b':
            *out++ = '\b';
            break;
        case 'f':
            *out++ = '\f';
            break;
        case 'n':
            *out++ = '\n';
            break;
        case 'r':
            *out++ = '\r';
            break;
        case 't':
            *out++ = '\t';
            break;
        case 'u': {
            int code = hex4(p + 2);
            if (code < 0)
                return nullptr;
            if (code >= 0xD800 && code <= 0xDBFF) {
                if (p[6] != '\\' || p[7] != 'u')
                    return nullptr;
                const int low = hex4(p + 8);
                if (low < 0xDC00 || low > 0xDFFF)
                    return nullptr;
                code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
                p += 6;
            }
            out = putUtf8(out, uint32_t(code));
            p += 6;
            continue;
        }
        default:
            return nullptr;
        }
        p += 2;
    }
}

// A string from the byte after its opening quote, unescaped and moved
// down to out (never ahead of p), out moved past it: the byte after its
// closing quote, or nothing.
__attribute__((always_inline)) inline char *scanString(char *p, char *&out)
{
#ifdef __SSE2__
    const __m128i quote = _mm_set1_epi8('"'), backslash = _mm_set1_epi8('\\'), control = _mm_set1_epi8(0x1F);
    const auto stops = [&](__m128i v) {
        return unsigned(_mm_movemask_epi8(
            _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, quote), _mm_cmpeq_epi8(v, backslash)),
                         _mm_cmpeq_epi8(_mm_max_epu8(v, control), control))));
    };
    if (p - out >= 16) {
        // Sixteen bytes at a time are copied before they are looked at:
        // the copy lands on bytes already read.
        for (;; p += 16, out += 16) {
            const __m128i v = load16(p);
            _mm_storeu_si128(reinterpret_cast<__m128i *>(out), v);
            if (const unsigned mask = stops(v)) {
                const int count = __builtin_ctz(mask);
                p += count;
                out += count;
                break;
            }
        }
    } else {
        char *const first = p;
        for (;; p += 16) {
            if (const unsigned mask = stops(load16(p))) {
                p += __builtin_ctz(mask);
                break;
            }
        }
        std::memmove(out, first, size_t(p - first));
        out += p - first;
    }
#else
    while (*p != '"' && *p != '\\' && static_cast<unsigned char>(*p) >= 0x20)
        *out++ = *p++;
#endif
    if (*p == '"')
        return p + 1;
    if (*p != '\\')
        return nullptr;
    return unescape(p, out);
}

// Member names repeat in every element of a list: each name is kept once
// in the text, and its later copies point at the first. A name is found
// by its length and its first and last eight bytes (all of a name of up to
// sixteen); a longer one is compared whole.
class NameTable
{
public:
    // The offset of the name at bytes (already written at the end of the
    // kept text, at offset), or offset when it is new.
    __attribute__((always_inline)) uint32_t keep(const char *text, const char *bytes, uint32_t length, uint32_t offset)
    {
        if (length == 0)
            return offset;
        uint64_t head = 0, tail = 0;
        if (length >= 8) {
            std::memcpy(&head, bytes, 8);
            std::memcpy(&tail, bytes + length - 8, 8);
        } else {
            std::memcpy(&head, bytes, 8); // the bytes after the name are in the text too
            head &= (uint64_t(1) << (length * 8)) - 1;
        }
        Place &place = m_places[((head * 0x9E3779B97F4A7C15ull) ^ (tail + length)) >> (64 - BITS)];
        if (place.length == length && place.head == head && place.tail == tail
            && (length <= 16 || std::memcmp(text + place.offset, bytes, length) == 0))
            return place.offset;
        place = {head, tail, length, offset};
        return offset;
    }

private:
    static constexpr int BITS = 8;
    struct Place
    {
        uint64_t head = 0, tail = 0;
        uint32_t length = 0, offset = 0;
    };
    Place m_places[1 << BITS];
};

// A number of the strict grammar -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)?:
// the byte after it, or nothing.
inline char *scanNumber(char *p)
{
    if (*p == '-')
        ++p;
    if (*p == '0') {
        ++p;
    } else if (isDigit(*p)) {
        while (isDigit(*p))
            ++p;
    } else {
        return nullptr;
    }
    if (*p == '.') {
        ++p;
        if (!isDigit(*p))
            return nullptr;
        while (isDigit(*p))
            ++p;
    }
    if (*p == 'e' || *p == 'E') {
        ++p;
        if (*p == '+' || *p == '-')
            ++p;
        if (!isDigit(*p))
            return nullptr;
        while (isDigit(*p))
            ++p;
    }
    return p;
}

} // namespace

void preferLargePages(void *data, size_t size)
{
#ifdef MADV_HUGEPAGE
    constexpr uintptr_t LARGE_PAGE = uintptr_t(2) << 20;
    const auto page = uintptr_t(sysconf(_SC_PAGESIZE));
    const uintptr_t begin = (reinterpret_cast<uintptr_t>(data) + page - 1) & ~(page - 1);
    const uintptr_t end = (reinterpret_cast<uintptr_t>(data) + uintptr_t(size)) & ~(page - 1);
    if (page > 0 && end > begin + 2 * LARGE_PAGE)
        madvise(reinterpret_cast<void *>(begin), end - begin, MADV_HUGEPAGE);
#else
    Q_UNUSED(data);
    Q_UNUSED(size);
#endif
}

InPlaceOutcome parseInPlace(char *text, char *start, const char *end, BaseDataDocument::NodeList &nodes,
                            size_t &kept)
{
    char *p = skipSpace(start);
    // Whatever else the text holds, neither parser makes an object of it.
    if (*p != '{')
        return InPlaceOutcome::NotAnObject;

    uint32_t open[NESTING_LIMIT]; // the nodes of the arrays and objects not closed yet
    size_t depth = 0;
    char *out = text; // where the next string or number is kept
    NameTable names;

    // Nodes are written straight into the list's room, which grows when it
    // runs out; the list is cut to what was written on the way out.
    const size_t before = nodes.size();
    nodes.resize(std::max(nodes.capacity(), before + 16));
    Node *base = nodes.data();
    Node *cursor = base + before;
    Node *limit = base + nodes.size();
    const auto grow = [&]() __attribute__((noinline)) {
        const size_t written = size_t(cursor - base);
        nodes.resize(nodes.size() * 2);
        base = nodes.data();
        cursor = base + written;
        limit = base + nodes.size();
    };
    const auto add = [&](Type type, uint32_t offset, size_t length) __attribute__((always_inline)) {
        if (cursor == limit) [[unlikely]]
            grow();
        *cursor++ = Node(type, offset, uint32_t(length));
    };
    const auto finish = [&](InPlaceOutcome outcome) {
        nodes.resize(size_t(cursor - base));
        return outcome;
    };
    // A string from its opening quote: false when it is for QJsonDocument.
    // QJsonDocument drops a byte order mark that starts a string written
    // without escapes, and keeps an escaped one: both are left to it.
    const auto addString = [&](bool name) __attribute__((always_inline)) {
        char *const first = out;
        p = scanString(p + 1, out);
        const auto length = uint32_t(out - first);
        if (!p || startsWithByteOrderMark(first, length))
            return false;
        const auto offset = uint32_t(first - text);
        if (!name) {
            add(Type::String, offset, length);
            return true;
        }
        const uint32_t kept = names.keep(text, first, length, offset);
        if (kept != offset)
            out = first; // kept before
        add(Type::String, kept, length);
        return true;
    };

    open[depth++] = uint32_t(cursor - base);
    add(Type::Object, 0, 0);
    ++p;

objectStart:
    p = skipSpace(p);
    if (*p == '}') {
        ++p;
        goto close;
    }
member:
    if (*p != '"' || !addString(true))
        return finish(InPlaceOutcome::Refused);
    if (*p != ':') {
        p = skipSpace(p);
        if (*p != ':')
            return finish(InPlaceOutcome::Refused);
    }
    p = skipSpace(p + 1);
    ++base[open[depth - 1]].a;
    goto value;

arrayStart:
    p = skipSpace(p);
    if (*p == ']') {
        ++p;
        goto close;
    }
    ++base[open[depth - 1]].a;

value:
    switch (*p) {
    case '"':
        if (!addString(false))
            return finish(InPlaceOutcome::Refused);
        break;
    case '{':
    case '[':
        if (depth == NESTING_LIMIT)
            return finish(InPlaceOutcome::Refused);
        open[depth++] = uint32_t(cursor - base);
        if (*p++ == '{') {
            add(Type::Object, 0, 0);
            goto objectStart;
        }
        add(Type::Array, 0, 0);
        goto arrayStart;
    case 't':
        if (std::memcmp(p, "true", 4) != 0)
            return finish(InPlaceOutcome::Refused);
        add(Type::True, 0, 0);
        p += 4;
        break;
    case 'f':
        if (std::memcmp(p, "false", 5) != 0)
            return finish(InPlaceOutcome::Refused);
        add(Type::False, 0, 0);
        p += 5;
        break;
    case 'n':
        if (std::memcmp(p, "null", 4) != 0)
            return finish(InPlaceOutcome::Refused);
        add(Type::Null, 0, 0);
        p += 4;
        break;
    default: {
        char *const first = p;
        p = scanNumber(p);
        if (!p || !qtTakesNumber(first, size_t(p - first)))
            return finish(InPlaceOutcome::Refused);
        const size_t length = size_t(p - first);
        std::memmove(out, first, length);
        add(Type::Number, uint32_t(out - text), length);
        out += length;
        break;
    }
    }

next:
    p = skipSpace(p);
    if (*p == ',') {
        p = skipSpace(p + 1);
        Node &container = base[open[depth - 1]];
        if (container.type() == Type::Object)
            goto member;
        ++container.a;
        goto value;
    }
    if (*p != (base[open[depth - 1]].type() == Type::Object ? '}' : ']'))
        return finish(InPlaceOutcome::Refused);
    ++p;

close:
    base[open[--depth]].setB(uint32_t(cursor - base));
    if (depth > 0)
        goto next;
    p = skipSpace(p);
    // A '\0' before the end stops the scans early: QJsonDocument refuses it too.
    if (p != end)
        return finish(InPlaceOutcome::Refused);
    kept = size_t(out - text);
    return finish(InPlaceOutcome::Parsed);
}

} // namespace basedata
