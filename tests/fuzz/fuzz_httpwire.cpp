// The reply reader of the transport with its inflater.
//
// Input: a mode byte, an options byte, then the data.
// Mode bit 0 clear: the data is a reply as it comes off a connection. Read
// whole and in pieces (into a body sink), it gives the same reply, unless
// the pieces met the inflation ratio at another point; a body never passes
// the limit. inflateBody agrees with the reader on the data as a coded body.
// Mode bit 0 set: the data is a plain body, coded (gzip of one to three
// members, zlib or raw deflate) and framed by Content-Length or chunks, cut
// short or followed by bytes when the options say so. Read in pieces, a
// whole coded body gives the plain body back (refused only when it inflates
// to many times its size); a cut one fails; a deflate body with bytes after
// it fails; a complete reply never holds less than the plain body.
// The rest of the mode byte sets the size of the pieces.
#include "FuzzSupport.h"

#include "net/HttpWire.h"

#include <zlib.h>

#include <algorithm>

using httpwire::ReplyParser;
using State = ReplyParser::State;

namespace {

struct Reading
{
    State state = State::Reading;
    int status = 0;
    QByteArray reason;
    httpwire::HeaderList headers;
    QByteArray body;
    bool keepAlive = false;
    QByteArray leftover;
    QString error;
};

bool refusedForRatio(const Reading &r)
{
    return r.state == State::Failed && r.error.contains(QLatin1String("times its size"));
}

// Feeds bytes in pieces of `piece` (0: at once), then an end of connection;
// with a sink when asked.
Reading read(const QByteArray &bytes, qsizetype piece, qint64 limit, bool head, bool sink)
{
    ReplyParser parser(limit, head);
    QByteArray sunk;
    if (sink) {
        parser.setBodySink([&sunk](const char *data, qint64 size) {
            sunk.append(data, qsizetype(size));
            return true;
        });
    }
    if (piece <= 0) {
        parser.feed(bytes);
    } else {
        for (qsizetype at = 0; at < bytes.size(); at += piece)
            parser.feed(bytes.mid(at, piece));
    }
    parser.finishAtEof();
    if (sink && !parser.body().isEmpty())
        fuzzsupport::fail("a reader with a sink kept a body", bytes);
    Reading r{parser.state(), parser.status(),    parser.reason(), parser.headers(),
              sink ? sunk : parser.body(), parser.keepAlive(), parser.leftover(), parser.errorText()};
    if (r.state == State::Failed && r.error.isEmpty())
        fuzzsupport::fail("a failed reply without a reason", bytes);
    if (r.state == State::Complete && r.body.size() > limit)
        fuzzsupport::fail("a body past the limit", bytes, QByteArray::number(r.body.size()));
    return r;
}

void compare(const Reading &a, const Reading &b, const QByteArray &bytes)
{
    if (a.state != b.state) {
        if (refusedForRatio(a) || refusedForRatio(b))
            return; // the ratio is checked where the pieces end
        fuzzsupport::fail("read whole and in pieces, the reply ends differently", bytes,
                          (a.error + QLatin1String(" / ") + b.error).toUtf8());
    }
    if (a.state != State::Complete)
        return;
    if (a.status != b.status || a.reason != b.reason || a.headers != b.headers || a.keepAlive != b.keepAlive
        || a.leftover != b.leftover)
        fuzzsupport::fail("read whole and in pieces, the reply differs", bytes);
    if (a.body != b.body)
        fuzzsupport::fail("read whole and in pieces, the body differs", a.body, b.body);
}

// plain coded with zlib at `level`; windowBits as for deflateInit2.
QByteArray code(const QByteArray &plain, int windowBits, int level)
{
    z_stream z{};
    if (deflateInit2(&z, level, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        fuzzsupport::fail("deflateInit2");
    QByteArray out(qsizetype(deflateBound(&z, uLong(plain.size()))) + 64, '\0');
    z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(plain.constData()));
    z.avail_in = uInt(plain.size());
    z.next_out = reinterpret_cast<Bytef *>(out.data());
    z.avail_out = uInt(out.size());
    if (deflate(&z, Z_FINISH) != Z_STREAM_END)
        fuzzsupport::fail("deflate did not finish");
    out.resize(qsizetype(z.total_out));
    deflateEnd(&z);
    return out;
}

void readAsReply(const QByteArray &data, quint8 options, qsizetype piece)
{
    const qint64 limits[] = {qint64(1) << 20, 0, 64, qint64(data.size()) / 2};
    const qint64 limit = limits[options & 3];
    const bool head = (options & 4) != 0;
    const Reading whole = read(data, 0, limit, head, false);
    compare(whole, read(data, piece, limit, head, true), data);

    // The data as a coded body: the reader and inflateBody agree.
    const QByteArray coding = (options & 8) != 0 ? "deflate" : "gzip";
    const QByteArray reply = "HTTP/1.1 200 OK\r\nContent-Encoding: " + coding + "\r\nContent-Length: "
                             + QByteArray::number(data.size()) + "\r\n\r\n" + data;
    const Reading coded = read(reply, 0, qint64(1) << 20, false, false);
    const std::optional<QByteArray> inflated = httpwire::inflateBody(data, coding, qint64(1) << 20);
    if (inflated.has_value() != (coded.state == State::Complete))
        fuzzsupport::fail("the reader and inflateBody disagree on a coded body", data);
    if (inflated && *inflated != coded.body)
        fuzzsupport::fail("the reader and inflateBody inflate differently", *inflated, coded.body);
}

void readCoded(const QByteArray &plain, quint8 options, qsizetype piece)
{
    // options: bits 0-1 coding (gzip, zlib, raw, gzip), 2-3 the number of
    // gzip members or the deflate level, 4 chunked, 5-6 damage (none, none,
    // cut, bytes after), 7 a body sink.
    const int kind = options & 3;
    const bool gzip = kind == 0 || kind == 3;
    const int level = gzip ? 6 : (options >> 2 & 3) * 3; // 0: stored blocks
    const int members = gzip ? 1 + (options >> 2 & 3) % 3 : 1;
    const int windowBits = gzip ? 15 + 16 : kind == 1 ? 15 : -15;
    const bool chunked = (options & 16) != 0;
    const int damage = options >> 5 & 3;

    QByteArray coded;
    for (int m = 0; m < members; ++m) {
        const qsizetype from = plain.size() * m / members;
        const qsizetype to = plain.size() * (m + 1) / members;
        coded += code(plain.mid(from, to - from), windowBits, level);
    }
    QByteArray sent = coded;
    if (damage == 2)
        sent.chop(1 + qsizetype(plain.size() % std::max<qsizetype>(1, qMin<qsizetype>(coded.size() - 1, 8))));
    if (damage == 3)
        sent += plain.isEmpty() ? QByteArray("x") : plain.left(1 + plain.size() % 16);

    QByteArray reply = "HTTP/1.1 200 OK\r\nContent-Encoding: " + QByteArray(gzip ? "gzip" : "deflate") + "\r\n";
    if (chunked) {
        reply += "Transfer-Encoding: chunked\r\n\r\n";
        const qsizetype chunk = 1 + plain.size() % 97;
        for (qsizetype at = 0; at < sent.size(); at += chunk) {
            const QByteArray part = sent.mid(at, chunk);
            reply += QByteArray::number(part.size(), 16) + "\r\n" + part + "\r\n";
        }
        reply += "0\r\n\r\n";
    } else {
        reply += "Content-Length: " + QByteArray::number(sent.size()) + "\r\n\r\n" + sent;
    }

    const Reading r = read(reply, piece, qint64(1) << 24, false, (options & 128) != 0);
    if (damage < 2) {
        if (r.state == State::Complete && r.body != plain)
            fuzzsupport::fail("a coded body inflates to other bytes", plain, r.body);
        if (r.state != State::Complete && !(refusedForRatio(r) && plain.size() > 100 * coded.size()))
            fuzzsupport::fail("a whole coded body was refused", plain, r.error.toUtf8());
    } else if (damage == 2) {
        if (r.state == State::Complete)
            fuzzsupport::fail("a coded body cut short was read as whole", plain, r.body);
    } else if (r.state == State::Complete) {
        // Bytes after a gzip body may only be read as a further member.
        if (!gzip)
            fuzzsupport::fail("bytes after a deflate body were let through", plain, r.body);
        if (!r.body.startsWith(plain))
            fuzzsupport::fail("a gzip body followed by bytes lost part of itself", plain, r.body);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    fuzzsupport::start(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 2)
        return 0;
    const quint8 mode = data[0];
    const quint8 options = data[1];
    const QByteArray rest(reinterpret_cast<const char *>(data + 2), qsizetype(size - 2));
    const qsizetype piece = 1 + (mode >> 1) % 64;
    if ((mode & 1) == 0)
        readAsReply(rest, options, piece);
    else
        readCoded(rest, options, piece);
    return 0;
}
