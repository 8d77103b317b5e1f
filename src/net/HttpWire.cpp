#include "net/HttpWire.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>

namespace httpwire {

namespace {

constexpr qint64 kMaxHeadBytes = 64 * 1024;
// Room reserved ahead for a declared body; a server that declares more than
// it sends must not make us hold the whole amount.
constexpr qint64 kMaxReserve = 64 * 1024 * 1024;

// Failures met in several places, in the tablet's language.
QString cannotInflate() { return QStringLiteral("回复内容无法解压"); }
QString headTooLong() { return QStringLiteral("回复头过长"); }
QString badChunk() { return QStringLiteral("回复的分块无效"); }
QString bodyOver(qint64 maxBody) { return QStringLiteral("回复过大（超过 %1 字节）").arg(maxBody); }

bool isToken(const QByteArray &name)
{
    if (name.isEmpty())
        return false;
    for (char c : name) {
        const auto u = static_cast<unsigned char>(c);
        if (u <= 32 || u >= 127 || std::strchr("()<>@,;:\\\"/[]?={}", c) != nullptr)
            return false;
    }
    return true;
}

// The comma-separated tokens of a header value, lower case, trimmed.
QList<QByteArray> tokens(const QByteArray &value)
{
    QList<QByteArray> out;
    for (const QByteArray &part : value.split(',')) {
        const QByteArray t = part.trimmed().toLower();
        if (!t.isEmpty())
            out.append(t);
    }
    return out;
}

bool hasHeader(const HeaderList &headers, const QByteArray &name)
{
    return std::any_of(headers.begin(), headers.end(),
                       [&](const auto &h) { return h.first.compare(name, Qt::CaseInsensitive) == 0; });
}

} // namespace

QByteArray hostHeader(const QUrl &url)
{
    QByteArray host = url.host(QUrl::FullyEncoded).toUtf8();
    if (host.contains(':'))
        host = '[' + host + ']';
    const int port = url.port(80);
    if (port != 80)
        host += ':' + QByteArray::number(port);
    return host;
}

QByteArray requestTarget(const QUrl &url)
{
    QByteArray target = url.path(QUrl::FullyEncoded).toUtf8();
    if (target.isEmpty())
        target = "/";
    if (url.hasQuery())
        target += '?' + url.query(QUrl::FullyEncoded).toUtf8();
    return target;
}

QByteArray headerValue(const HeaderList &headers, const QByteArray &name)
{
    for (const auto &h : headers) {
        if (h.first.compare(name, Qt::CaseInsensitive) == 0)
            return h.second;
    }
    return {};
}

QByteArray serializeRequest(const QByteArray &method, const QUrl &url, const HeaderList &headers,
                            const QByteArray &body)
{
    QByteArray out;
    out.reserve(512 + body.size());
    out += method + ' ' + requestTarget(url) + " HTTP/1.1\r\n";
    out += "Host: " + hostHeader(url) + "\r\n";
    for (const auto &h : headers) {
        if (h.first.compare("Content-Length", Qt::CaseInsensitive) == 0
            || h.first.compare("Host", Qt::CaseInsensitive) == 0)
            continue; // ours, from the body and the address
        out += h.first + ": " + h.second + "\r\n";
    }
    if (method == "POST" || method == "PUT" || !body.isEmpty())
        out += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
    if (!hasHeader(headers, "Connection"))
        out += "Connection: Keep-Alive\r\n";
    if (!hasHeader(headers, "Accept-Encoding"))
        out += QByteArray("Accept-Encoding: ") + kAcceptEncoding + "\r\n";
    if (!hasHeader(headers, "Accept-Language"))
        out += QByteArray("Accept-Language: ") + kAcceptLanguage + "\r\n";
    if (!hasHeader(headers, "User-Agent"))
        out += QByteArray("User-Agent: ") + kUserAgent + "\r\n";
    out += "\r\n";
    out += body;
    return out;
}

// ---- inflating a coded body ------------------------------------------------

// Undoes a gzip or deflate coding as the coded bytes arrive, handing the
// plain bytes on in pieces of at most kPiece.
//
// gzip: every member is inflated (a body may be several members one after
// another); bytes after a member that do not begin a whole member fail.
// deflate: meant to be a zlib stream, but servers also send raw deflate; the
// first two bytes tell them apart (held until both are there). Bytes after
// the end of a deflate stream fail: nothing unverified is handed on.
// The size bound of kMaxInflateRatio holds over the whole body.
class Inflater
{
public:
    using Out = std::function<bool(const char *data, qint64 size)>;

    explicit Inflater(bool gzip) : m_gzip(gzip), m_out(new char[kPiece])
    {
        if (gzip)
            start(15 + 16);
    }
    ~Inflater()
    {
        if (m_started)
            inflateEnd(&m_z);
    }
    Inflater(const Inflater &) = delete;
    Inflater &operator=(const Inflater &) = delete;

    // False when the bytes are broken, inflate past kMaxInflateRatio times
    // the coded bytes read, go on after the end of the stream, or out
    // refuses a piece.
    bool feed(const char *data, qint64 size, const Out &out)
    {
        if (m_failed)
            return false;
        if (size <= 0)
            return true;
        if (!m_started) {
            // A deflate body: the first two bytes decide how it is read.
            if (!m_held) {
                m_first = data[0];
                m_held = true;
                ++data;
                --size;
                if (size == 0)
                    return true;
            }
            if (!start(looksLikeZlib(m_first, data[0]) ? 15 : -15))
                return false;
            m_held = false;
            if (!run(&m_first, 1, out))
                return false;
        }
        return run(data, size, out);
    }
    // The coded stream ended (its last gzip member whole), with nothing after it.
    bool ended() const { return m_ended; }
    QString error() const { return m_error; }

private:
    static constexpr qint64 kPiece = 64 * 1024;

    // A zlib header: compression method 8 (deflate), a window of at most
    // 32 KB, and the two bytes a multiple of 31 when read as one number.
    static bool looksLikeZlib(char first, char second)
    {
        const auto cmf = static_cast<unsigned char>(first);
        const auto flg = static_cast<unsigned char>(second);
        return (cmf & 0x0f) == 8 && (cmf >> 4) <= 7 && (cmf * 256 + flg) % 31 == 0;
    }

    bool start(int windowBits)
    {
        m_started = inflateInit2(&m_z, windowBits) == Z_OK;
        return m_started || failWith(cannotInflate());
    }

    bool run(const char *data, qint64 size, const Out &out)
    {
        while (size > 0) {
            if (m_ended && !nextMember())
                return false;
            const uInt step = uInt(std::min<qint64>(size, 1 << 30));
            m_z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data));
            m_z.avail_in = step;
            const bool ok = inflateInput(out);
            const qint64 used = qint64(step) - qint64(m_z.avail_in);
            data += used;
            size -= used;
            if (!ok)
                return false;
            if (used == 0 && !m_ended)
                return failWith(cannotInflate()); // no progress
        }
        return true;
    }

    // Inflates what m_z holds until it is used up or the stream ends.
    bool inflateInput(const Out &out)
    {
        for (;;) {
            m_z.next_out = reinterpret_cast<Bytef *>(m_out.get());
            m_z.avail_out = uInt(kPiece);
            const int rc = inflate(&m_z, Z_NO_FLUSH);
            const qint64 produced = kPiece - qint64(m_z.avail_out);
            if (rc != Z_OK && rc != Z_STREAM_END && rc != Z_BUF_ERROR)
                return failWith(cannotInflate());
            if (produced > 0) {
                m_plain += produced;
                if (m_plain > kMaxInflateRatio * (m_codedBefore + qint64(m_z.total_in)))
                    return failWith(QStringLiteral("回复内容解压后超过原大小的 %1 倍")
                                        .arg(kMaxInflateRatio));
                if (!out(m_out.get(), produced))
                    return failWith(QString());
            }
            if (rc == Z_STREAM_END) {
                m_ended = true;
                return true;
            }
            if (m_z.avail_in == 0 && m_z.avail_out != 0)
                return true; // everything read; more coded bytes are needed
            if (produced == 0 && rc == Z_BUF_ERROR)
                return true;
        }
    }

    // Bytes follow the end of the stream: another gzip member, or a failure.
    bool nextMember()
    {
        if (!m_gzip)
            return failWith(QStringLiteral("回复内容在压缩数据之后仍有数据"));
        m_codedBefore += qint64(m_z.total_in);
        if (inflateReset(&m_z) != Z_OK)
            return failWith(cannotInflate());
        m_ended = false;
        return true;
    }

    bool failWith(const QString &why)
    {
        m_failed = true;
        m_error = why;
        return false;
    }

    z_stream m_z{};
    bool m_gzip;
    std::unique_ptr<char[]> m_out;
    bool m_started = false; // m_z is set up (a deflate body waits for its first two bytes)
    bool m_held = false;    // m_first holds the first byte of a deflate body
    char m_first = 0;
    bool m_ended = false;
    bool m_failed = false;
    qint64 m_codedBefore = 0; // coded bytes of the gzip members before the current one
    qint64 m_plain = 0;
    QString m_error;
};

// ---- reply reader ----------------------------------------------------------

ReplyParser::ReplyParser(qint64 maxBodyBytes, bool headRequest) : m_maxBody(maxBodyBytes), m_head(headRequest) {}
ReplyParser::~ReplyParser() = default;
ReplyParser::ReplyParser(ReplyParser &&) noexcept = default;
ReplyParser &ReplyParser::operator=(ReplyParser &&) noexcept = default;

void ReplyParser::fail(const QString &why)
{
    if (m_state != State::Reading)
        return;
    m_state = State::Failed;
    m_error = why;
    m_body = QByteArray();
    m_buffer.clear();
    m_pos = 0;
    m_inflater.reset();
}

bool ReplyParser::takeLine(QByteArray &line)
{
    const bool inHead = m_step == Step::StatusLine || m_step == Step::Headers || m_step == Step::Trailers;
    const qsizetype end = m_buffer.indexOf('\n', m_pos);
    if (end < 0) {
        // A line that never ends (a chunk-size line included) is bounded too.
        if (m_headBytes + (m_buffer.size() - m_pos) > kMaxHeadBytes)
            fail(headTooLong());
        return false;
    }
    if (inHead) {
        m_headBytes += end + 1 - m_pos;
        if (m_headBytes > kMaxHeadBytes) {
            fail(headTooLong());
            return false;
        }
    }
    qsizetype len = end - m_pos;
    if (len > 0 && m_buffer[end - 1] == '\r')
        --len;
    line = m_buffer.mid(m_pos, len);
    m_pos = end + 1;
    return true;
}

bool ReplyParser::parseStatusLine(const QByteArray &line)
{
    // HTTP/1.x SP 3DIGIT [SP reason]
    if (!line.startsWith("HTTP/1.") || line.size() < 12 || line[8] != ' ')
        return false;
    const char minor = line[7];
    if (minor < '0' || minor > '9')
        return false;
    int status = 0;
    for (int i = 9; i < 12; ++i) {
        if (line[i] < '0' || line[i] > '9')
            return false;
        status = status * 10 + (line[i] - '0');
    }
    if (status < 100 || (line.size() > 12 && line[12] != ' '))
        return false;
    m_minor = minor - '0';
    m_status = status;
    m_reason = line.mid(13);
    return true;
}

bool ReplyParser::parseHeaderLine(const QByteArray &line)
{
    const qsizetype colon = line.indexOf(':');
    if (colon <= 0)
        return false;
    const QByteArray name = line.left(colon);
    if (!isToken(name))
        return false;
    m_headers.append({name, line.mid(colon + 1).trimmed()});
    return true;
}

void ReplyParser::headersDone()
{
    if (m_status >= 100 && m_status < 200) {
        if (m_status == 101) {
            fail(QStringLiteral("服务器意外切换了协议"));
            return;
        }
        // An interim reply: the real one follows.
        m_headers.clear();
        m_status = 0;
        m_reason.clear();
        m_step = Step::StatusLine;
        return;
    }

    const QList<QByteArray> connection = tokens(headerValue(m_headers, "Connection"));
    m_keepAlive = m_minor >= 1 ? !connection.contains("close") : connection.contains("keep-alive");

    if (m_head || m_status == 204 || m_status == 304) {
        complete();
        return;
    }
    if (hasHeader(m_headers, "Transfer-Encoding")) {
        QList<QByteArray> codings;
        for (const auto &h : m_headers) {
            if (h.first.compare("Transfer-Encoding", Qt::CaseInsensitive) == 0)
                codings += tokens(h.second);
        }
        if (!codings.isEmpty() && codings.last() == "chunked") {
            if (codings.size() > 1) {
                fail(QStringLiteral("不支持的传输编码"));
                return;
            }
            if (startDecoding())
                m_step = Step::ChunkSize;
            return;
        }
        m_keepAlive = false;
        if (startDecoding())
            m_step = Step::BodyToEof;
        return;
    }
    qint64 length = -1;
    for (const auto &h : m_headers) {
        if (h.first.compare("Content-Length", Qt::CaseInsensitive) != 0)
            continue;
        const QByteArray v = h.second.trimmed();
        bool digits = !v.isEmpty() && v.size() <= 18
                      && std::all_of(v.begin(), v.end(), [](char c) { return c >= '0' && c <= '9'; });
        const qint64 value = digits ? v.toLongLong() : -1;
        if (!digits || (length >= 0 && value != length)) {
            fail(QStringLiteral("回复的内容长度无效"));
            return;
        }
        length = value;
    }
    if (length < 0) {
        m_keepAlive = false;
        if (startDecoding())
            m_step = Step::BodyToEof;
        return;
    }
    if (length > m_maxBody) {
        fail(QStringLiteral("回复过大（%1 字节）").arg(length));
        return;
    }
    if (!startDecoding())
        return;
    if (!m_inflater && !m_sink)
        m_body.reserve(qsizetype(std::min(length, kMaxReserve)));
    m_remaining = length;
    if (length == 0) {
        complete();
        return;
    }
    m_step = Step::FixedBody;
}

// A body follows: sets up the undoing of its content coding, if any.
bool ReplyParser::startDecoding()
{
    const QByteArray coding = headerValue(m_headers, "Content-Encoding").trimmed().toLower();
    if (coding.isEmpty() || coding == "identity")
        return true;
    if (coding != "gzip" && coding != "x-gzip" && coding != "deflate") {
        fail(QStringLiteral("不支持的内容编码：%1").arg(QString::fromLatin1(coding)));
        return false;
    }
    m_inflater = std::make_unique<Inflater>(coding != "deflate");
    return true;
}

bool ReplyParser::appendBody(const char *data, qint64 size)
{
    if (!m_inflater)
        return keepBody(data, size);
    if (m_codedSize + size > m_maxBody) {
        fail(bodyOver(m_maxBody));
        return false;
    }
    m_codedSize += size;
    // Held here while it hands on plain bytes: keepBody may fail the reply,
    // which drops m_inflater, and the inflater must outlive its own call.
    std::unique_ptr<Inflater> inflater = std::move(m_inflater);
    if (!inflater->feed(data, size, [this](const char *plain, qint64 n) { return keepBody(plain, n); })) {
        if (m_state == State::Reading)
            fail(inflater->error());
        return false;
    }
    m_inflater = std::move(inflater);
    return true;
}

bool ReplyParser::keepBody(const char *data, qint64 size)
{
    if (m_bodySize + size > m_maxBody) {
        fail(bodyOver(m_maxBody));
        return false;
    }
    m_bodySize += size;
    if (m_sink) {
        if (!m_sink(data, size)) {
            fail(QStringLiteral("回复无法保存"));
            return false;
        }
        return true;
    }
    // Room grows by doubling (up to the limit), so a long body is not moved
    // again and again.
    const qint64 needed = m_bodySize;
    if (needed > m_body.capacity())
        m_body.reserve(qsizetype(std::min(std::max(needed, 2 * qint64(m_body.capacity())), m_maxBody)));
    m_body.append(data, qsizetype(size));
    return true;
}

void ReplyParser::complete()
{
    if (m_inflater) {
        if (!m_inflater->ended()) {
            fail(cannotInflate()); // the coded stream stops short
            return;
        }
        m_inflater.reset();
    }
    m_state = State::Complete;
    m_leftover = m_buffer.mid(m_pos);
    m_buffer.clear();
    m_pos = 0;
}

ReplyParser::State ReplyParser::feed(const QByteArray &bytes)
{
    if (m_state != State::Reading) {
        if (m_state == State::Complete)
            m_leftover += bytes;
        return m_state;
    }
    m_received += bytes.size();
    if (m_pos == m_buffer.size()) {
        m_buffer = bytes;
        m_pos = 0;
    } else {
        m_buffer += bytes;
    }

    while (m_state == State::Reading) {
        switch (m_step) {
        case Step::StatusLine: {
            // Blank lines before a status line are skipped.
            QByteArray line;
            if (!takeLine(line))
                goto wait;
            if (line.isEmpty())
                break;
            if (!parseStatusLine(line)) {
                fail(QStringLiteral("服务器的回复无效"));
                break;
            }
            m_step = Step::Headers;
            break;
        }
        case Step::Headers: {
            QByteArray line;
            if (!takeLine(line))
                goto wait;
            if (line.isEmpty()) {
                headersDone();
                break;
            }
            if (!parseHeaderLine(line))
                fail(QStringLiteral("回复头无效"));
            break;
        }
        case Step::FixedBody:
        case Step::ChunkData: {
            // A body of known length, or one chunk of a chunked body.
            const qint64 n = std::min<qint64>(m_remaining, m_buffer.size() - m_pos);
            if (n == 0)
                goto wait;
            if (!appendBody(m_buffer.constData() + m_pos, n))
                break;
            m_pos += n;
            m_remaining -= n;
            if (m_remaining == 0) {
                if (m_step == Step::FixedBody)
                    complete();
                else
                    m_step = Step::ChunkDataEnd;
            }
            break;
        }
        case Step::ChunkSize: {
            QByteArray line;
            if (!takeLine(line))
                goto wait;
            const qsizetype semi = line.indexOf(';');
            const QByteArray hex = (semi >= 0 ? line.left(semi) : line).trimmed();
            if (hex.isEmpty() || hex.size() > 15) {
                fail(badChunk());
                break;
            }
            bool ok = false;
            const qint64 size = hex.toLongLong(&ok, 16);
            if (!ok || size < 0) {
                fail(badChunk());
                break;
            }
            if ((m_inflater ? m_codedSize : m_bodySize) + size > m_maxBody) {
                fail(bodyOver(m_maxBody));
                break;
            }
            m_remaining = size;
            m_step = size == 0 ? Step::Trailers : Step::ChunkData;
            break;
        }
        case Step::ChunkDataEnd: {
            QByteArray line;
            if (!takeLine(line))
                goto wait;
            if (!line.isEmpty()) {
                fail(badChunk());
                break;
            }
            m_step = Step::ChunkSize;
            break;
        }
        case Step::Trailers: {
            QByteArray line;
            if (!takeLine(line))
                goto wait;
            if (line.isEmpty())
                complete();
            break;
        }
        case Step::BodyToEof: {
            const qint64 n = m_buffer.size() - m_pos;
            if (n == 0)
                goto wait;
            if (!appendBody(m_buffer.constData() + m_pos, n))
                break;
            m_pos += n;
            break;
        }
        }
    }
    return m_state;

wait:
    // Drop what has been read so the buffer holds only what is still needed.
    if (m_pos > 0) {
        m_buffer.remove(0, m_pos);
        m_pos = 0;
    }
    return m_state;
}

ReplyParser::State ReplyParser::finishAtEof()
{
    if (m_state != State::Reading)
        return m_state;
    if (m_step == Step::BodyToEof) {
        m_keepAlive = false;
        complete();
        return m_state;
    }
    fail(nothingReceived() ? QStringLiteral("连接已关闭") : QStringLiteral("回复未完成时连接已关闭"));
    return m_state;
}

std::optional<QByteArray> inflateBody(const QByteArray &coded, const QByteArray &coding, qint64 maxBytes)
{
    Inflater inflater(coding != "deflate");
    QByteArray out;
    const bool ok = inflater.feed(coded.constData(), coded.size(), [&](const char *data, qint64 size) {
        if (qint64(out.size()) + size > maxBytes)
            return false;
        out.append(data, qsizetype(size));
        return true;
    });
    if (!ok || !inflater.ended())
        return std::nullopt;
    return out;
}

} // namespace httpwire
