// The HTTP/1.1 wire format of the POS client: request bytes and the reply
// reader, from tables of bytes.
#include "NetTestSupport.h"

#include "net/HttpWire.h"

#include "support/QtPrinters.h"

#include <QFile>
#include <gtest/gtest.h>

using httpwire::ReplyParser;
using State = httpwire::ReplyParser::State;

namespace {

// Loads an expected byte file from the test data's golden directory. If the file cannot be opened,
// it returns a fixed text instead of an empty array, so the comparison still fails and shows a
// mismatch.
QByteArray readGolden(const char *name)
{
    QFile f(QStringLiteral(MENU_TEST_DATA_DIR "/golden/") + QLatin1String(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("missing golden file");
}

// Compares the whole serialized upload with the stored golden bytes. Any change in header order,
// header spelling, line ends or default headers therefore fails here.
TEST(HttpWireRequest, UploadIsByteForByteWhatTheTabletSends)
{
    // The six upload headers in the order set, the form's content type, then
    // the client's own headers: exactly what the POS server has always read.
    const httpwire::HeaderList headers{
        {"action", "upfile"},
        {"filename", "DC_20240105123045678_001.TXT"},
        {"filetype", "tslog"},
        {"devicetype", "iosMenu"},
        {"Connection", "Keep-Alive"},
        {"Charset", "UTF-8"},
        {"Content-Type", "multipart/form-data; boundary=Boundary+A794ACFD7F68863F"},
    };
    // The body keeps its CRLF line ends as the tablet sends them. Its 23 bytes become the
    // Content-Length that the serializer adds.
    const QByteArray body = "{\r\n\"operation\":\"DC\"\r\n}\r\n";
    const QByteArray bytes = httpwire::serializeRequest(
        "POST", QUrl(QStringLiteral("http://127.0.0.1:38123/DC_20240105123045678_001.TXT")), headers, body);
    EXPECT_EQ(bytes, readGolden("upload-request.http"));
}

// Each case fixes the header order the serializer produces. Host comes first, taken from the URL.
// The caller's headers follow, without any Host or Content-Length of theirs. Then come
// Content-Length, Connection, Accept-Encoding and Accept-Language. User-Agent comes last, and only
// when the caller gave none.
TEST(HttpWireRequest, DefaultsFollowTheCallersHeaders)
{
    struct Case
    {
        const char *name;
        QByteArray method;
        QString url;
        httpwire::HeaderList headers;
        QByteArray body;
        QByteArray expected;
    };
    // Worked traces: the body "{}" gives "Content-Length: 2". A URL without a port gives a Host
    // without one. A URL without a path gives "/". An IPv6 host keeps its brackets. A POST with an
    // empty body still sends "Content-Length: 0", while a GET with an empty body sends no length.
    // A caller's "content-length: 99" and "HOST" are dropped whatever their case, but the caller's
    // User-Agent replaces the default one.
    const QList<Case> cases{
        {"JSON body", "POST", "http://10.0.0.5:36006/HYCX_x.TXT", {{"Content-Type", "application/json"}}, "{}",
         "POST /HYCX_x.TXT HTTP/1.1\r\nHost: 10.0.0.5:36006\r\nContent-Type: application/json\r\nContent-Length: 2\r\n"
         "Connection: Keep-Alive\r\nAccept-Encoding: gzip, deflate\r\nAccept-Language: en,*\r\nUser-Agent: Mozilla/5.0\r\n\r\n{}"},
        {"empty POST still has a length; port 80 is not named", "POST", "http://pos.example/%E5%9F%BA.txt", {}, "",
         "POST /%E5%9F%BA.txt HTTP/1.1\r\nHost: pos.example\r\nContent-Length: 0\r\nConnection: Keep-Alive\r\n"
         "Accept-Encoding: gzip, deflate\r\nAccept-Language: en,*\r\nUser-Agent: Mozilla/5.0\r\n\r\n"},
        {"GET with a query, no length", "GET", "http://127.0.0.1:9/G.TXT?a=b%20c", {}, "",
         "GET /G.TXT?a=b%20c HTTP/1.1\r\nHost: 127.0.0.1:9\r\nConnection: Keep-Alive\r\n"
         "Accept-Encoding: gzip, deflate\r\nAccept-Language: en,*\r\nUser-Agent: Mozilla/5.0\r\n\r\n"},
        {"no path, IPv6 host", "GET", "http://[::1]:8080", {}, "",
         "GET / HTTP/1.1\r\nHost: [::1]:8080\r\nConnection: Keep-Alive\r\n"
         "Accept-Encoding: gzip, deflate\r\nAccept-Language: en,*\r\nUser-Agent: Mozilla/5.0\r\n\r\n"},
        {"a caller's Content-Length or Host is not sent twice", "POST", "http://h:1/x",
         {{"content-length", "99"}, {"HOST", "evil"}, {"User-Agent", "tablet"}}, "ab",
         "POST /x HTTP/1.1\r\nHost: h:1\r\nUser-Agent: tablet\r\nContent-Length: 2\r\nConnection: Keep-Alive\r\n"
         "Accept-Encoding: gzip, deflate\r\nAccept-Language: en,*\r\n\r\nab"},
    };
    for (const Case &c : cases) {
        // Labels each failure with the case name, because one loop checks every case.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(httpwire::serializeRequest(c.method, QUrl(c.url), c.headers, c.body), c.expected);
    }
}

// Feeds the reply in pieces of `step` bytes (0: all at once), then an end of
// connection when asked.
ReplyParser parse(const QByteArray &bytes, int step, bool eof, qint64 limit = 1 << 20)
{
    // The limit caps the size of the decoded body. Tests that pass no limit get 1 << 20, which is
    // 1,048,576 bytes.
    ReplyParser p(limit);
    // A step of zero or less hands the parser all bytes in one feed call.
    if (step <= 0) {
        p.feed(bytes);
    } else {
        // Feeding stops as soon as the parser leaves Reading, so bytes after a finished or failed
        // reply are never pushed. mid returns a shorter last piece: 10 bytes with a step of 3 go
        // in as 3, 3, 3 and 1.
        for (qsizetype at = 0; at < bytes.size() && p.state() == State::Reading; at += step)
            p.feed(bytes.mid(at, step));
    }
    // finishAtEof reports that the connection closed. A body framed by the end of the connection
    // can only complete here, and a reply that is still unfinished at this point fails.
    if (eof)
        p.finishAtEof();
    return p;
}

// Every row is parsed whole, byte by byte and in pieces of three. The parser must therefore carry
// partial lines, CRLF pairs cut in two and half-read chunk sizes from one feed call to the next.
TEST(HttpWireReply, ReadsEveryFramingWhateverTheSplit)
{
    struct Case
    {
        const char *name;
        QByteArray bytes;
        bool eof; // the server closes after the bytes
        State state;
        int status;
        QByteArray body;
        bool keepAlive;
    };
    // Builds a gzip-coded body; 15 + 16 is the window value that these tests pair with the gzip
    // coding throughout.
    const QByteArray gz = gzip("压缩的回复 {\"success_flag\":\"1\"}", 15 + 16);
    // The rows show the parser's rules. Interim 1xx replies are skipped, but 101 fails. A 204
    // reply has no body. HTTP/1.0 keeps the connection alive only with a Keep-Alive header, and a
    // body read to the end of the connection never does. A repeated Content-Length passes only
    // when both values are equal. A reply with status 500 still completes. The status values in
    // failing rows are never checked.
    const QList<Case> cases{
        {"content length", "HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nhello", false, State::Complete, 200, "hello", true},
        {"bare LF lines, no reason", "HTTP/1.1 200\nContent-Length: 2\n\nok", false, State::Complete, 200, "ok", true},
        {"chunked with extension and trailer",
         "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5;x=1\r\nhello\r\nA\r\n, world!!!\r\n0\r\nT: 1\r\n\r\n", false,
         State::Complete, 200, "hello, world!!!", true},
        {"body to the end of the connection", "HTTP/1.1 200 OK\r\n\r\nall of it", true, State::Complete, 200, "all of it", false},
        {"interim 100 first", "HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 201 Created\r\nContent-Length: 1\r\n\r\nx", false,
         State::Complete, 201, "x", true},
        {"204 has no body", "HTTP/1.1 204 No Content\r\n\r\n", false, State::Complete, 204, "", true},
        {"connection close", "HTTP/1.1 200 OK\r\nConnection: close\r\nContent-Length: 0\r\n\r\n", false, State::Complete, 200, "", false},
        {"HTTP/1.0 without keep-alive", "HTTP/1.0 200 OK\r\nContent-Length: 0\r\n\r\n", false, State::Complete, 200, "", false},
        {"HTTP/1.0 with keep-alive", "HTTP/1.0 200 OK\r\nConnection: Keep-Alive\r\nContent-Length: 0\r\n\r\n", false,
         State::Complete, 200, "", true},
        {"same length twice", "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nContent-Length: 2\r\n\r\nab", false, State::Complete, 200, "ab", true},
        {"gzip body", "HTTP/1.1 200 OK\r\nContent-Encoding: gzip\r\nContent-Length: " + QByteArray::number(gz.size()) + "\r\n\r\n" + gz,
         false, State::Complete, 200, QStringLiteral("压缩的回复 {\"success_flag\":\"1\"}").toUtf8(), true},
        {"500 is a whole reply too", "HTTP/1.1 500 Internal Server Error\r\nContent-Length: 3\r\n\r\nbad", false, State::Complete, 500, "bad", true},
        {"not HTTP", "SSH-2.0-OpenSSH_9.2\r\n\r\n", false, State::Failed, 0, "", false},
        {"status of two digits", "HTTP/1.1 20 OK\r\n\r\n", false, State::Failed, 0, "", false},
        {"header without colon", "HTTP/1.1 200 OK\r\nbroken\r\n\r\n", false, State::Failed, 200, "", false},
        {"negative length", "HTTP/1.1 200 OK\r\nContent-Length: -1\r\n\r\n", false, State::Failed, 200, "", false},
        {"two different lengths", "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nContent-Length: 3\r\n\r\nabc", false, State::Failed, 200, "", false},
        {"bad chunk size", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\n", false, State::Failed, 200, "", false},
        {"chunk without its line end", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n2\r\nabX\r\n0\r\n\r\n", false, State::Failed, 200, "", false},
        {"closed before the body ended", "HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\nshort", true, State::Failed, 200, "", false},
        {"closed inside the headers", "HTTP/1.1 200 OK\r\nContent-Le", true, State::Failed, 200, "", false},
        {"closed with nothing said", "", true, State::Failed, 0, "", false},
        {"unknown content coding", "HTTP/1.1 200 OK\r\nContent-Encoding: br\r\nContent-Length: 1\r\n\r\nx", false, State::Failed, 200, "", false},
        {"broken gzip", "HTTP/1.1 200 OK\r\nContent-Encoding: gzip\r\nContent-Length: 4\r\n\r\nabcd", false, State::Failed, 200, "", false},
        {"switching protocols", "HTTP/1.1 101 Switching Protocols\r\n\r\n", false, State::Failed, 101, "", false},
    };
    for (const Case &c : cases) {
        // Steps 0, 1 and 3 give the same bytes three ways: in one piece, byte by byte, and in
        // pieces that split CRLF pairs and chunk headers at odd places.
        for (int step : {0, 1, 3}) {
            SCOPED_TRACE(std::string(c.name) + " in pieces of " + std::to_string(step));
            const ReplyParser p = parse(c.bytes, step, c.eof);
            // This is an ASSERT, so when the state is wrong the fields below are not read. The
            // parser's own error text is printed with the failure.
            ASSERT_EQ(p.state(), c.state) << p.errorText().toStdString();
            if (c.state == State::Complete) {
                EXPECT_EQ(p.status(), c.status);
                EXPECT_EQ(p.body(), c.body);
                EXPECT_EQ(p.keepAlive(), c.keepAlive);
            } else {
                // A failed reply must say why it failed and must expose none of the body it had
                // begun to read.
                EXPECT_FALSE(p.errorText().isEmpty());
                EXPECT_TRUE(p.body().isEmpty());
            }
        }
    }
}

// Each row goes over the 1000-byte limit in a different way. Each one must fail and leave the body
// empty.
TEST(HttpWireReply, ABodyPastTheLimitFailsHoweverItComes)
{
    const qint64 limit = 1000;
    const QByteArray big(1001, 'x');
    QByteArray chunked = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n";
    // These are eleven chunks of hex 64, which is 100 bytes each, for 1100 bytes in all. Each
    // chunk alone fits under the limit, so only the running total can trip the check.
    for (int i = 0; i < 11; ++i)
        chunked += "64\r\n" + QByteArray(100, 'y') + "\r\n";
    chunked += "0\r\n\r\n";
    // A small gzip body that inflates far past the limit.
    const QByteArray bomb = gzip(QByteArray(1 << 19, '\0'), 15 + 16);
    struct Case
    {
        const char *name;
        QByteArray bytes;
        bool eof;
    };
    const QList<Case> cases{
        {"declared length", "HTTP/1.1 200 OK\r\nContent-Length: 1001\r\n\r\n", false},
        {"huge declared length", "HTTP/1.1 200 OK\r\nContent-Length: 99999999999999999\r\n\r\n", false},
        {"chunks adding up", chunked, false},
        {"one huge chunk", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nFFFFFFFFFFFF\r\n", false},
        {"to the end of the connection", "HTTP/1.1 200 OK\r\n\r\n" + big, true},
        {"inflated", "HTTP/1.1 200 OK\r\nContent-Encoding: gzip\r\nContent-Length: " + QByteArray::number(bomb.size()) + "\r\n\r\n" + bomb, false},
        {"endless header", "HTTP/1.1 200 OK\r\nX: " + QByteArray(70 * 1024, 'h'), false},
        {"endless chunk-size line", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n" + QByteArray(70 * 1024, '0'), false},
    };
    // Checks that the compressed body is itself under the limit. The "inflated" row then fails on
    // the size after decoding, not on its declared length.
    ASSERT_LT(bomb.size(), limit);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const ReplyParser p = parse(c.bytes, 0, c.eof, limit);
        EXPECT_EQ(p.state(), State::Failed);
        EXPECT_TRUE(p.body().isEmpty());
    }
    // Exactly at the limit is fine.
    EXPECT_EQ(parse("HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\n" + QByteArray(1000, 'z'), 0, false, limit).state(),
              State::Complete);
}

// A coded body is inflated as it arrives: a body that inflates past the
// limit, or to more than 1,000 times its own size, fails as soon as it does,
// long before its last byte; one inside both bounds is read whole however
// it is cut.
TEST(HttpWireReply, AnInflatedBodyStopsAsSoonAsItPassesTheLimitOrTheRatio)
{
    // Builds a comma-separated list of varying numbers, at least 3 MiB (3,145,728 bytes) long. The
    // loop stops at the first size at or above that value, so the list stays well under 4 MiB.
    QByteArray numbers;
    for (int i = 0; numbers.size() < 3 * 1024 * 1024; ++i)
        numbers += QByteArray::number(qint64(i) * 2654435761LL % 1000003) + ',';
    struct Case
    {
        const char *name;
        QByteArray plain;
        int windowBits;
        QByteArray coding;
        qint64 limit;
        bool whole;
    };
    // Eight MiB of zeros fits the 64 MiB limit, but it compresses by far more than 1000 times, so
    // those rows fail on the ratio. The numbers fail against the 2 MiB limit and are read whole
    // under the 4 MiB limit, in each of the three coded forms.
    const QList<Case> cases{
        {"zeros, over the ratio", QByteArray(8 * 1024 * 1024, '\0'), 15 + 16, "gzip", 64 * 1024 * 1024, false},
        {"zeros as raw deflate", QByteArray(8 * 1024 * 1024, '\0'), -15, "deflate", 64 * 1024 * 1024, false},
        {"numbers, over the limit", numbers, 15 + 16, "gzip", 2 * 1024 * 1024, false},
        {"numbers as gzip", numbers, 15 + 16, "gzip", 4 * 1024 * 1024, true},
        {"numbers as zlib deflate", numbers, 15, "deflate", 4 * 1024 * 1024, true},
        {"numbers as raw deflate", numbers, -15, "deflate", 4 * 1024 * 1024, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The window value chooses the coded form: 15 + 16 for gzip, 15 for zlib deflate and -15
        // for raw deflate, matching each row's coding name.
        const QByteArray coded = gzip(c.plain, c.windowBits);
        const QByteArray reply = "HTTP/1.1 200 OK\r\nContent-Encoding: " + c.coding + "\r\nContent-Length: "
                                 + QByteArray::number(coded.size()) + "\r\n\r\n" + coded;
        ReplyParser p(c.limit);
        qsizetype fed = 0;
        // Feeds 1 KiB at a time and stops once the state leaves Reading. fed then counts how many
        // reply bytes were handed in before the parser decided.
        while (fed < reply.size() && p.state() == State::Reading) {
            p.feed(reply.mid(fed, 1024));
            fed += 1024;
        }
        if (c.whole) {
            ASSERT_EQ(p.state(), State::Complete) << p.errorText().toStdString();
            // EXPECT_TRUE is used instead of EXPECT_EQ, so a mismatch does not print arrays
            // several megabytes long.
            EXPECT_TRUE(p.body() == c.plain);
            continue;
        }
        EXPECT_EQ(p.state(), State::Failed);
        EXPECT_TRUE(p.body().isEmpty());
        // Failing before three quarters of the reply shows the check happens while the body is
        // inflated. For a reply of 10,000 bytes, failure must come before 7,500 bytes were fed.
        EXPECT_LT(fed, reply.size() * 3 / 4) << "read " << fed << " of " << reply.size() << " bytes before failing";
    }
}

// Letters that compress little: a coded body of them is nearly as long.
QByteArray scattered(qsizetype size)
{
    QByteArray out;
    out.reserve(size);
    // The fixed starting value makes every run produce the same letters.
    quint32 x = 2463534242u;
    while (out.size() < size) {
        // Three shift-and-xor steps scramble x on each round. x % 26 then picks one of the letters
        // 'a' to 'z', so the output has little repetition for a compressor to use.
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        out += char('a' + x % 26);
    }
    return out;
}

// Wraps a coded body in a reply. A chunk of zero or less frames it with Content-Length. Otherwise
// it is chunked into pieces of that many coded bytes, closed by a zero-size chunk.
QByteArray codedReply(const QByteArray &coding, const QByteArray &coded, int chunk = 0)
{
    QByteArray head = "HTTP/1.1 200 OK\r\nContent-Encoding: " + coding + "\r\n";
    if (chunk <= 0)
        return head + "Content-Length: " + QByteArray::number(coded.size()) + "\r\n\r\n" + coded;
    head += "Transfer-Encoding: chunked\r\n\r\n";
    for (qsizetype at = 0; at < coded.size(); at += chunk) {
        const QByteArray part = coded.mid(at, chunk);
        // Chunk sizes are written in hex, so a piece of 4000 bytes is announced as "fa0". The last
        // piece may be shorter than the others.
        head += QByteArray::number(part.size(), 16) + "\r\n" + part + "\r\n";
    }
    return head + "0\r\n\r\n";
}

// Every gzip member is inflated, or the reply fails; a deflate body is read
// as zlib or raw by its first two bytes, however it is cut; a body cut short
// or followed by bytes that are no member fails. The reader and
// inflateBody agree on each.
TEST(HttpWireReply, EveryGzipMemberIsInflatedAndDeflateIsToldByItsFirstTwoBytes)
{
    const QByteArray text = R"({"success_flag":"1","message":"","pad":"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx"})";
    // Checks the fixed length of 91, so that the split below gives a first part of 40 bytes and a
    // second of 51.
    ASSERT_EQ(text.size(), 91);
    const QByteArray first = text.left(40);
    const QByteArray second = text.mid(40);
    const QByteArray gz = gzip(text, 15 + 16);
    // Two gzip members placed end to end. The parser must keep inflating after the first member's
    // trailer, and the output must join both members' texts.
    const QByteArray twoMembers = gzip(first, 15 + 16) + gzip(second, 15 + 16);
    // 227 KiB of scattered letters. The ASSERT below checks that its raw deflate form is over 64
    // KiB, so the coded body crosses 64 KiB.
    const QByteArray large = scattered(227 * 1024);
    const QByteArray raw = gzip(large, -15);
    const QByteArray zlib = gzip(large, 15);
    ASSERT_GT(raw.size(), 64 * 1024);
    // 200 KiB of scattered letters followed by 100 KiB of one letter. The second member compresses
    // far more than the first, so the ratio is passed only when it is counted over the whole body.
    const QByteArray longThenShort = scattered(200 * 1024) + QByteArray(100 * 1024, 'z');
    const QByteArray bomb = gzip(QByteArray(8 * 1024 * 1024, '\0'), 15 + 16);
    struct Case
    {
        const char *name;
        QByteArray coding;
        QByteArray coded;
        std::optional<QByteArray> plain; // nothing: the reply fails
        int chunk = 0;                   // chunked in pieces of this many coded bytes
        const char *why = "";            // part of the failure's text
    };
    // "x-gzip" must be read like gzip. "\x78" gives a deflate body of a single byte, which cannot
    // supply the first two bytes that decide between zlib and raw, so that row fails.
    const QList<Case> cases{
        {"gzip, one member", "gzip", gz, text},
        {"gzip, two members", "gzip", twoMembers, text},
        {"gzip, two members in chunks of 5", "gzip", twoMembers, text, 5},
        {"gzip, three members, one empty", "x-gzip", gzip(first, 15 + 16) + gzip("", 15 + 16) + gzip(second, 15 + 16), text},
        // The ratio is of the body as a whole, not of the member read last.
        {"gzip, a long member then a short one", "gzip",
         gzip(longThenShort.left(200 * 1024), 15 + 16) + gzip(longThenShort.mid(200 * 1024), 15 + 16), longThenShort},
        {"gzip, a bomb as second member", "gzip", gzip(first, 15 + 16) + bomb, std::nullopt, 0, "超过原大小"},
        {"gzip, second member cut short", "gzip", twoMembers.chopped(4), std::nullopt},
        {"gzip, second member only begun", "gzip", gz + "\x1f", std::nullopt},
        {"gzip, bytes after the member that are no member", "gzip", gz + "trailing", std::nullopt},
        {"gzip, zeros after the member", "gzip", gz + QByteArray(8, '\0'), std::nullopt},
        {"gzip, cut inside its trailer", "gzip", gz.chopped(3), std::nullopt},
        {"raw deflate over 64 KB", "deflate", raw, large},
        {"raw deflate over 64 KB in chunks", "deflate", raw, large, 4000},
        {"zlib deflate over 64 KB", "deflate", zlib, large},
        {"raw deflate of nothing", "deflate", gzip("", -15), QByteArray()},
        {"raw deflate of a short text", "deflate", gzip(text, -15), text},
        {"zlib deflate, bytes after its end", "deflate", gzip(text, 15) + "x", std::nullopt},
        {"raw deflate, bytes after its end", "deflate", gzip(text, -15) + gzip(text, -15), std::nullopt},
        {"raw deflate cut short", "deflate", raw.chopped(1), std::nullopt},
        {"zlib deflate cut inside its check value", "deflate", zlib.chopped(2), std::nullopt},
        {"deflate of one byte", "deflate", "\x78", std::nullopt},
    };
    // A 64 MiB limit leaves every row to be decided by its format or by the ratio, not by size.
    const qint64 limit = 64 * 1024 * 1024;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray reply = codedReply(c.coding, c.coded, c.chunk);
        // A step of 70000 is larger than 64 KiB. It hands a large body over in one big piece
        // followed by a remainder, while steps of 1 and 7 cut through every header field of the
        // coded stream.
        for (int step : {0, 1, 7, 70000}) {
            SCOPED_TRACE("in pieces of " + std::to_string(step));
            const ReplyParser p = parse(reply, step, false, limit);
            if (c.plain) {
                EXPECT_EQ(p.state(), State::Complete) << p.errorText().toStdString();
                EXPECT_EQ(p.body().size(), c.plain->size());
                EXPECT_TRUE(p.body() == *c.plain);
            } else {
                EXPECT_EQ(p.state(), State::Failed) << "body of " << p.body().size() << " bytes";
                EXPECT_TRUE(p.body().isEmpty());
                // Rows without a "why" keep the empty default. contains of an empty string is true
                // for any text, so those rows check only the failure itself.
                EXPECT_TRUE(p.errorText().contains(QString::fromUtf8(c.why))) << p.errorText().toStdString();
            }
        }
        // Inflates the whole coded body at once. "x-gzip" is passed as "gzip" because only
        // "deflate" is mapped separately. The result must succeed or fail exactly as the streaming
        // reader did.
        const std::optional<QByteArray> inflated = httpwire::inflateBody(c.coded, c.coding == "deflate" ? "deflate" : "gzip", limit);
        EXPECT_EQ(inflated.has_value(), c.plain.has_value());
        if (inflated && c.plain) {
            EXPECT_TRUE(*inflated == *c.plain);
        }
    }
}

// The plain bytes of a coded body refused while they are inflated (past
// the limit, or by the sink): the reply fails once and for good, whatever
// comes after. The reader drops its inflater on failing, which must not
// pull it away under its own call.
TEST(HttpWireReply, PlainBytesRefusedWhileInflatingFailTheReply)
{
    // The text is over 300 bytes, so its plain form is larger than the 64-byte limit used below.
    const QByteArray text = QByteArray(R"({"success_flag":"1","message":"","pad":")") + QByteArray(300, 'p') + "\"}";
    for (const QByteArray &coding : {QByteArray("gzip"), QByteArray("deflate")}) {
        // gzip uses 15 + 16 and deflate uses 15, so the deflate body here is the zlib form.
        const QByteArray coded = gzip(text, coding == "gzip" ? 15 + 16 : 15);
        const QByteArray reply = codedReply(coding, coded);
        for (bool bySink : {false, true}) {
            SCOPED_TRACE(coding.toStdString() + (bySink ? ", refused by the sink" : ", past the limit"));
            // With the sink, the limit is 1 MiB, so only the sink's refusal can fail the reply.
            // Without it, 64 bytes is smaller than the plain text.
            ReplyParser p(bySink ? 1 << 20 : 64);
            int pieces = 0;
            if (bySink)
                p.setBodySink([&](const char *, qint64) { return ++pieces < 1; });
            // feed returns the parser's state after the bytes are taken in.
            EXPECT_EQ(p.feed(reply), State::Failed);
            EXPECT_TRUE(p.errorText().contains(QString::fromUtf8(bySink ? "无法保存" : "过大")))
                << p.errorText().toStdString();
            // Once failed, the parser stays failed. Later bytes and the end of the connection
            // change nothing.
            EXPECT_EQ(p.feed(coded), State::Failed);
            EXPECT_EQ(p.finishAtEof(), State::Failed);
            // The sink must be called once and never after its refusal. Past the limit, no sink
            // was set, so the count stays zero.
            EXPECT_EQ(pieces, bySink ? 1 : 0);
            EXPECT_TRUE(p.body().isEmpty());
        }
    }
}

TEST(HttpWireReply, BytesAfterTheReplyStopTheConnectionFromBeingReused)
{
    ReplyParser p(1 << 20);
    // The bytes of a second reply follow the two body bytes within the same feed call.
    p.feed("HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nokHTTP/1.1 200 OK\r\n");
    ASSERT_EQ(p.state(), State::Complete);
    EXPECT_EQ(p.body(), "ok");
    // Bytes after the first reply are kept in leftover rather than read. Because of them,
    // keepAlive turns false and the connection is not reused.
    EXPECT_EQ(p.leftover(), "HTTP/1.1 200 OK\r\n");
    EXPECT_FALSE(p.keepAlive());
}

TEST(HttpWireReply, DeflateComesAsZlibOrRaw)
{
    const QByteArray plain = "{\"success_flag\":\"1\",\"message\":\"\"}";
    for (int bits : {15, -15}) {
        SCOPED_TRACE(bits);
        // The same plain text is coded as zlib (15) and as raw deflate (-15). Both must come back
        // unchanged under the coding name "deflate".
        const auto out = httpwire::inflateBody(gzip(plain, bits), "deflate", 1000);
        ASSERT_TRUE(out.has_value());
        EXPECT_EQ(*out, plain);
    }
    // Only the first 10 bytes of a gzip stream are kept, so the stream ends early and inflateBody
    // returns no value.
    EXPECT_FALSE(httpwire::inflateBody(gzip(plain, 15 + 16).left(10), "gzip", 1000).has_value()) << "a cut stream";
}

} // namespace
