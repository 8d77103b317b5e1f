#include "basedata/BaseDataParse.h"

#include <QByteArray>

#include <cstdint>
#include <cstring>
#ifdef __SSE2__
#include <emmintrin.h>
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

bool startsWithByteOrderMark(const char *text, size_t length)
{
    return length >= 3 && static_cast<unsigned char>(text[0]) == 0xEF && std::memcmp(text, "\xEF\xBB\xBF", 3) == 0;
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
        if (*p != '\r' && *p != '\n' && *p != '\t')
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

// The rest of a string from its first backslash at p, unescaped where it
// stands (an escape never gets longer than it was written). Returns the
// byte after the closing quote and sets length, or nothing for a string
// QJsonDocument has to read: an unknown escape, a high surrogate without
// its low one, a control character, the text's end.
__attribute__((noinline)) char *unescape(char *start, char *p, uint32_t &length)
{
    char *out = p;
    for (;;) {
        const auto c = static_cast<unsigned char>(*p);
        if (c == '"') {
            length = uint32_t(out - start);
            return p + 1;
        }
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

// A string from the byte after its opening quote: the byte after its
// closing quote, with its length (in place, unescaped), or nothing.
inline char *scanString(char *p, uint32_t &length)
{
    char *const start = p;
#ifdef __SSE2__
    const __m128i quote = _mm_set1_epi8('"'), backslash = _mm_set1_epi8('\\'), control = _mm_set1_epi8(0x1F);
    for (;; p += 16) {
        const __m128i v = load16(p);
        const __m128i stop = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, quote), _mm_cmpeq_epi8(v, backslash)),
                                          _mm_cmpeq_epi8(_mm_max_epu8(v, control), control));
        if (const unsigned mask = unsigned(_mm_movemask_epi8(stop))) {
            p += __builtin_ctz(mask);
            break;
        }
    }
#else
    while (*p != '"' && *p != '\\' && static_cast<unsigned char>(*p) >= 0x20)
        ++p;
#endif
    if (*p == '"') {
        length = uint32_t(p - start);
        return p + 1;
    }
    if (*p != '\\')
        return nullptr;
    return unescape(start, p, length);
}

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

InPlaceOutcome parseInPlace(const char *text, char *start, const char *end, std::vector<Node> &nodes)
{
    char *p = skipSpace(start);
    // Whatever else the text holds, neither parser makes an object of it.
    if (*p != '{')
        return InPlaceOutcome::NotAnObject;

    uint32_t open[NESTING_LIMIT]; // the nodes of the arrays and objects not closed yet
    size_t depth = 0;
    const auto add = [&](Type type, const char *at, size_t length) {
        nodes.push_back({type, uint32_t(at - text), uint32_t(length)});
    };
    // A string from its opening quote: false when it is for QJsonDocument.
    // QJsonDocument drops a byte order mark that starts a string written
    // without escapes, and keeps an escaped one: both are left to it.
    const auto addString = [&]() {
        char *const first = p + 1;
        uint32_t length = 0;
        p = scanString(first, length);
        if (!p || startsWithByteOrderMark(first, length))
            return false;
        add(Type::String, first, length);
        return true;
    };

    open[depth++] = uint32_t(nodes.size());
    nodes.push_back({Type::Object, 0, 0});
    ++p;

objectStart:
    p = skipSpace(p);
    if (*p == '}') {
        ++p;
        goto close;
    }
member:
    if (*p != '"' || !addString())
        return InPlaceOutcome::Refused;
    p = skipSpace(p);
    if (*p != ':')
        return InPlaceOutcome::Refused;
    p = skipSpace(p + 1);
    ++nodes[open[depth - 1]].a;
    goto value;

arrayStart:
    p = skipSpace(p);
    if (*p == ']') {
        ++p;
        goto close;
    }
    ++nodes[open[depth - 1]].a;

value:
    switch (*p) {
    case '"':
        if (!addString())
            return InPlaceOutcome::Refused;
        break;
    case '{':
    case '[':
        if (depth == NESTING_LIMIT)
            return InPlaceOutcome::Refused;
        open[depth++] = uint32_t(nodes.size());
        if (*p++ == '{') {
            nodes.push_back({Type::Object, 0, 0});
            goto objectStart;
        }
        nodes.push_back({Type::Array, 0, 0});
        goto arrayStart;
    case 't':
        if (std::memcmp(p, "true", 4) != 0)
            return InPlaceOutcome::Refused;
        add(Type::True, text, 0);
        p += 4;
        break;
    case 'f':
        if (std::memcmp(p, "false", 5) != 0)
            return InPlaceOutcome::Refused;
        add(Type::False, text, 0);
        p += 5;
        break;
    case 'n':
        if (std::memcmp(p, "null", 4) != 0)
            return InPlaceOutcome::Refused;
        add(Type::Null, text, 0);
        p += 4;
        break;
    default: {
        char *const first = p;
        p = scanNumber(p);
        if (!p || !qtTakesNumber(first, size_t(p - first)))
            return InPlaceOutcome::Refused;
        add(Type::Number, first, size_t(p - first));
        break;
    }
    }

next:
    p = skipSpace(p);
    if (*p == ',') {
        p = skipSpace(p + 1);
        Node &container = nodes[open[depth - 1]];
        if (container.type == Type::Object)
            goto member;
        ++container.a;
        goto value;
    }
    if (*p != (nodes[open[depth - 1]].type == Type::Object ? '}' : ']'))
        return InPlaceOutcome::Refused;
    ++p;

close:
    nodes[open[--depth]].b = uint32_t(nodes.size());
    if (depth > 0)
        goto next;
    p = skipSpace(p);
    // A '\0' before the end stops the scans early: QJsonDocument refuses it too.
    return p == end ? InPlaceOutcome::Parsed : InPlaceOutcome::Refused;
}

} // namespace basedata
