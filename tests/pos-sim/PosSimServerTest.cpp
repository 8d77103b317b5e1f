/*
 * Exercises the POS simulator server end to end over real sockets. Each test of the fixture starts
 * a PosSimServer on a port the system picks, serving a fresh temporary folder. The cases talk to
 * it through RawHttpClient with hand-built HTTP bytes. Handlers and intercepts are installed
 * before the request is sent, and the server's recorded requests, counts and restaurant are read
 * back afterwards to see what it parsed and answered. The last case runs the built pos-sim program
 * instead of the class, and finds its port from the line the program prints.
 */
#include "PosSimServer.h"
#include "SimOperations.h"
#include "SimTestClient.h"

#include "platform/TextCodec.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace possim;

namespace {

// Parses a reply body as JSON; a body that is not a JSON object yields an empty object, so lookups
// on it return empty strings rather than failing.
QJsonObject bodyObject(const RawResponse &r)
{
    return QJsonDocument::fromJson(r.body).object();
}

class PosSimServerTest : public ::testing::Test
{
protected:
    // Points the server at the temporary folder before starting it, then starts on port 0 so the
    // system picks a free port; the nonzero port() check shows the chosen port is reported back. A
    // failed assertion here ends the test before any exchange.
    void SetUp() override
    {
        ASSERT_TRUE(data.isValid());
        server.setDataDir(data.path());
        ASSERT_TRUE(server.start(0));
        ASSERT_NE(server.port(), 0);
    }

    // Writes a file into the folder the server serves; the QFile closes when it leaves scope, so
    // the bytes are on disk before the next request.
    void writeData(const QString &name, const QByteArray &bytes)
    {
        QFile f(QDir(data.path()).filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    // Sends one request on a new connection and reads one response. EXPECT rather than ASSERT lets
    // a failed connect carry on, and it then shows up as an incomplete response.
    RawResponse exchange(const QByteArray &request)
    {
        RawHttpClient client(server.port());
        EXPECT_TRUE(client.connected());
        client.write(request);
        return client.read();
    }

    // Declared before server, so the server is destroyed first and the folder it serves is removed
    // only after it.
    QTemporaryDir data;
    PosSimServer server;
};

// One request text in CR LF lines with a Chinese memo, so its GB 18030 and UTF-8 bytes differ and
// the decoding can be checked.
const QByteArray kRequestLines = QStringLiteral("{\r\n\"operation\":\"DC\",\r\n\"code\":\"001\",\r\n"
                                                "\"machine_no\":\"00ABCDEF12\",\r\n\"memo\":\"少辣\"\r\n}\r\n")
                                     .toUtf8();

TEST_F(PosSimServerTest, RecordsARequestTextExactlyAndDecodesItAsGb18030)
{
    // The body goes out as GB 18030, as the app uploads it. The multipart Content-Type below is
    // sent although the body is a bare request text, and the case expects it to be read as request
    // text all the same.
    const QByteArray body = platform::encodeGb18030(QString::fromUtf8(kRequestLines));
    ASSERT_NE(body, kRequestLines); // the Chinese memo differs between the encodings
    QString seenMemo;
    // The handler sees the decoded JSON, so the memo it captures checks the decoding and not just
    // the raw bytes.
    server.setHandler("DC", [&](const SimRequest &r) {
        seenMemo = r.json.value("memo").toString();
        return SimReply::json(envelope(r, true));
    });

    const RawResponse reply = exchange(rawPost("/DC_20240105123045678_001.TXT", body,
                                               {{"action", "upfile"},
                                                {"filename", "DC_20240105123045678_001.TXT"},
                                                {"Content-Type", "multipart/form-data; boundary=Boundary+0123456789ABCDEF"}}));

    ASSERT_TRUE(reply.complete);
    EXPECT_EQ(reply.status, 200);
    EXPECT_EQ(bodyObject(reply).value("success_flag").toString(), "1");
    EXPECT_EQ(bodyObject(reply).value("machine_no").toString(), "00ABCDEF12");
    EXPECT_EQ(seenMemo, QStringLiteral("少辣"));

    // Besides the reply, the recorded request keeps the raw target, the path without its leading
    // slash, the exact body bytes and the text decoded from them.
    ASSERT_EQ(server.requestCount(), 1);
    const SimRequest r = server.lastRequest();
    EXPECT_EQ(r.method, "POST");
    EXPECT_EQ(r.target, "/DC_20240105123045678_001.TXT");
    EXPECT_EQ(r.path, "DC_20240105123045678_001.TXT");
    EXPECT_EQ(r.kind, SimRequest::Kind::RequestText);
    EXPECT_EQ(r.body, body);
    EXPECT_EQ(r.contentLength(), body.size());
    EXPECT_EQ(r.header("FILENAME"), "DC_20240105123045678_001.TXT"); // names compare without case
    EXPECT_TRUE(r.textValid);
    EXPECT_EQ(r.text, QString::fromUtf8(kRequestLines));
    EXPECT_EQ(r.operation(), "DC");
}

// Every case posts to the same path, so the answer has to follow the JSON operation field and not
// the file name. With an application/json Content-Type the body is read as UTF-8, and each reply,
// refused or not, repeats the operation and machine_no.
TEST_F(PosSimServerTest, ReadsAJsonDictionaryAsUtf8AndAnswersTheMemberOperations)
{
    struct Case
    {
        QJsonObject request;
        QString flag;
        QString message;
    };
    const QJsonObject identity{{"code", "001"}, {"machine_no", "00ABCDEF12"}};
    // Takes the object by value and adds the shared code and machine_no, leaving the caller's
    // literal unchanged.
    auto with = [&](QJsonObject o) {
        for (auto it = identity.begin(); it != identity.end(); ++it)
            o.insert(it.key(), it.value());
        return o;
    };
    const QList<Case> cases{
        {with({{"operation", "HYCX"}, {"number", "13800000001"}}), "1", ""},
        {with({{"operation", "HYCX"}, {"number", "999"}}), "0", "会员不存在"},
        {with({{"operation", "LSXF"}, {"card_no", "8800001"}}), "1", ""},
        {with({{"operation", "LSXF"}, {"card_no", ""}}), "0", "请先登录会员"},
        {with({{"operation", "DYDC"}, {"desk_id", "7"}, {"desk_no", "A07"}}), "1", ""},
        {with({{"operation", "IOSBSQC"}, {"desk_id", ""}}), "0", "请先选择桌台"},
        {with({{"operation", "NOPE"}}), "0", "暂不支持此操作"},
    };
    for (const Case &c : cases) {
        const QByteArray body = QJsonDocument(c.request).toJson(QJsonDocument::Compact);
        const RawResponse reply = exchange(rawPost("/HYCX_1.TXT", body, {{"Content-Type", "application/json"}}));
        SCOPED_TRACE(body.toStdString());
        ASSERT_TRUE(reply.complete);
        const QJsonObject o = bodyObject(reply);
        EXPECT_EQ(o.value("success_flag").toString(), c.flag);
        EXPECT_EQ(o.value("message").toString(), c.message);
        EXPECT_EQ(o.value("operation").toString(), c.request.value("operation").toString());
        EXPECT_EQ(o.value("machine_no").toString(), "00ABCDEF12");
        EXPECT_EQ(server.lastRequest().kind, SimRequest::Kind::JsonDictionary);
    }
    // Only the DYDC case printed a desk; the refused IOSBSQC case left no entry, so the list holds
    // the single desk_id 7.
    EXPECT_EQ(server.restaurant().printedDesks, QStringList{"7"});

    // A charset parameter on the Content-Type and indented rather than compact JSON must still be
    // read as a dictionary; the known number returns its card and two tickets.
    const RawResponse member = exchange(rawPost(
        "/x", QJsonDocument(with({{"operation", "HYCX"}, {"number", "13800000001"}})).toJson(),
        {{"Content-Type", "application/json; charset=utf-8"}}));
    EXPECT_EQ(bodyObject(member).value("card_no").toString(), "8800001");
    EXPECT_EQ(bodyObject(member).value("member_tikcet_list").toArray().size(), 2);
}

TEST_F(PosSimServerTest, ReadsByContentLengthAcrossSplitWritesAndKeepsTheConnection)
{
    RawHttpClient client(server.port());
    // Each body is 20 ASCII bytes, the same in GB 18030, so the last 5 bytes of the first request
    // all lie in its body.
    const QByteArray first = rawPost("/a.TXT", platform::encodeGb18030(QStringLiteral("{\"operation\":\"X1\"}\r\n")));
    const QByteArray second = rawPost("/b.TXT", platform::encodeGb18030(QStringLiteral("{\"operation\":\"X2\"}\r\n")));
    // The first request arrives in three pieces, the second right behind it.
    client.write(first.left(10));
    // With a condition that never holds, the call runs to its 50 ms limit, giving the server time
    // to read each piece on its own.
    testsupport::waitUntil([] { return false; }, 50);
    client.write(first.mid(10, first.size() - 15));
    testsupport::waitUntil([] { return false; }, 50);
    EXPECT_EQ(server.requestCount(), 0); // the body is not complete yet
    // The last body bytes and the whole second request arrive in one write, so the server has to
    // split them by Content-Length.
    client.write(first.right(5) + second);

    const RawResponse a = client.read();
    const RawResponse b = client.read();
    ASSERT_TRUE(a.complete);
    ASSERT_TRUE(b.complete);
    EXPECT_EQ(bodyObject(a).value("operation").toString(), "X1");
    EXPECT_EQ(bodyObject(b).value("operation").toString(), "X2");
    ASSERT_EQ(server.requestCount(), 2);
    // One connection id and one connection in all show that the server kept the connection open
    // after the first reply.
    EXPECT_EQ(server.requests()[0].connectionId, server.requests()[1].connectionId);
    EXPECT_EQ(server.connectionCount(), 1);
}

TEST_F(PosSimServerTest, KeepsABoundedNumberOfRequestsButCountsThemAll)
{
    // At most two recorded requests are kept, while requestCount and uploadCount go on counting
    // each request.
    server.setKeptRequests(2);
    RawHttpClient client(server.port());
    for (const char *name : {"/a.TXT", "/b.TXT", "/b.TXT"}) {
        client.write(rawPost(name, platform::encodeGb18030(QStringLiteral("{\"operation\":\"X1\"}\r\n"))));
        ASSERT_TRUE(client.read().complete);
    }
    EXPECT_EQ(server.requestCount(), 3);
    EXPECT_EQ(server.uploadCount(QStringLiteral("a.TXT")), 1);
    EXPECT_EQ(server.uploadCount(QStringLiteral("b.TXT")), 2);
    const auto kept = server.requests();
    ASSERT_EQ(kept.size(), 2);
    // The posts are a, b, b, so both kept entries are b and the first request, a, has been dropped
    // from the front.
    EXPECT_EQ(kept[0].path, QStringLiteral("b.TXT"));
    EXPECT_EQ(server.lastRequest().path, QStringLiteral("b.TXT"));

    server.setKeptRequests(0); // the simulator program keeps none
    client.write(rawPost("/c.TXT", platform::encodeGb18030(QStringLiteral("{\"operation\":\"X1\"}\r\n"))));
    ASSERT_TRUE(client.read().complete);
    // With none kept, requests() is empty while the counts still advance: 4 requests in all and
    // one upload of c.TXT.
    EXPECT_TRUE(server.requests().isEmpty());
    EXPECT_EQ(server.requestCount(), 4);
    EXPECT_EQ(server.uploadCount(QStringLiteral("c.TXT")), 1);
}

TEST_F(PosSimServerTest, EmptyLinesBeforeARequestLineAreIgnored)
{
    RawHttpClient client(server.port());
    // A client that ends its POST body with an extra CR LF, then a second request.
    client.write("\r\n" + rawPost("/a.TXT", "{\"operation\":\"X1\"}") + "\r\n");
    client.write("\r\n" + rawPost("/b.TXT", "{\"operation\":\"X2\"}"));
    const RawResponse a = client.read();
    const RawResponse b = client.read();
    EXPECT_EQ(a.status, 200);
    EXPECT_EQ(b.status, 200);
    EXPECT_EQ(bodyObject(a).value("operation").toString(), "X1");
    EXPECT_EQ(bodyObject(b).value("operation").toString(), "X2");
    EXPECT_EQ(server.requestCount(), 2);
}

TEST_F(PosSimServerTest, NothingIsReadOrAnsweredOnAConnectionItCut)
{
    server.setHandler("CUT", [](const SimRequest &) { return SimReply::dropped(); });
    // A request pipelined behind one whose connection is cut never arrived.
    RawHttpClient client(server.port());
    // Both requests go out in one write; requestCount 1 shows the request behind the cut was never
    // read or answered.
    client.write(rawPost("/cut", "{\"operation\":\"CUT\"}") + rawPost("/behind", "{\"operation\":\"X\"}"));
    EXPECT_TRUE(client.read(2000).closed);
    EXPECT_EQ(server.requestCount(), 1);
}

TEST_F(PosSimServerTest, ServesFilesByNameAndAnswersNotReadyTheGivenNumberOfTimes)
{
    // The base-data file must come back byte for byte as GB 18030; the picture holds a zero byte,
    // hence the explicit length of 7.
    writeData(QStringLiteral("基础数据.txt"), platform::encodeGb18030(QStringLiteral("{\"a\":\"菜\"}")));
    writeData(QStringLiteral("p.jpg"), QByteArray("\xff\xd8\xff\x00jpg", 7));
    // The first two fetches of this name get a not-ready reply with status 200 and success_flag 0;
    // the third gets the file.
    server.setNotReady(QStringLiteral("基础数据.txt"), 2);

    // The non-ASCII name travels as percent-encoded UTF-8, and the recorded path is the decoded
    // name.
    const QByteArray target = "/" + QStringLiteral("基础数据.txt").toUtf8().toPercentEncoding();
    for (int i = 0; i < 2; ++i) {
        const RawResponse r = exchange(rawPost(target, {}));
        EXPECT_EQ(r.status, 200);
        EXPECT_TRUE(r.body.contains(R"(success_flag":"0)")) << r.body.constData();
    }
    const RawResponse file = exchange(rawPost(target, {}));
    EXPECT_EQ(file.body, platform::encodeGb18030(QStringLiteral("{\"a\":\"菜\"}")));
    EXPECT_EQ(server.lastRequest().kind, SimRequest::Kind::FileFetch);
    EXPECT_EQ(server.lastRequest().path, QStringLiteral("基础数据.txt"));

    const RawResponse picture = exchange(rawPost("/p.jpg", {}));
    EXPECT_EQ(picture.body, QByteArray("\xff\xd8\xff\x00jpg", 7));
    // The Content-Type follows the .jpg extension.
    EXPECT_EQ(picture.header("Content-Type"), "image/jpeg");

    EXPECT_EQ(exchange(rawPost("/missing.txt", {})).status, 404);
    // An encoded ../ must not reach outside the data folder; it gets 404 like a missing file.
    EXPECT_EQ(exchange(rawPost("/..%2Fescape.txt", {})).status, 404);

    // -1 keeps the name not ready; the case expects the not-ready reply on each of three fetches,
    // although config.dat was never written.
    server.setNotReady(QStringLiteral("config.dat"), -1);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(exchange(rawPost("/config.dat", {})).body.contains(R"(success_flag":"0)"));
}

TEST_F(PosSimServerTest, ReplyKnobs)
{
    const QString text = QStringLiteral("{\"message\":\"欢迎\"}");
    struct Case
    {
        const char *name;
        SimReply reply;
        int status;
        QByteArray body;
        bool closed;
    };
    // Each case pairs one reply option with the expected status, body and close. A dropped
    // connection leaves status 0 and closed true, and a redirect or a suppressed body gives an
    // empty body.
    const QList<Case> cases{
        {"utf8", SimReply::plain(text), 200, text.toUtf8(), false},
        {"gb18030", SimReply::plain(text, ReplyEncoding::Gb18030), 200, platform::encodeGb18030(text), false},
        {"status 500", SimReply::withStatus(500, QStringLiteral("boom")), 500, "boom", false},
        {"empty", [&] { SimReply r = SimReply::plain(text); r.emptyBody = true; return r; }(), 200, "", false},
        {"redirect", SimReply::redirect("http://127.0.0.1:1/elsewhere"), 302, "", false},
        {"dropped", SimReply::dropped(), 0, "", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The handler captures the current case by reference and is replaced before each exchange,
        // so each call returns that case's reply.
        server.setHandler("K", [&](const SimRequest &) { return c.reply; });
        const RawResponse r = exchange(rawPost("/k", "{\"operation\":\"K\"}"));
        EXPECT_EQ(r.closed, c.closed);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.body, c.body);
    }
    server.setHandler("K", [](const SimRequest &) { return SimReply::redirect("http://127.0.0.1:1/elsewhere"); });
    // The redirect target is checked here as the Location header, since the table compares only
    // status and body.
    EXPECT_EQ(exchange(rawPost("/k", "{\"operation\":\"K\"}")).header("Location"), "http://127.0.0.1:1/elsewhere");

    server.setHandler("K", [&](const SimRequest &) { return SimReply::plain(text, ReplyEncoding::Invalid); });
    const RawResponse invalid = exchange(rawPost("/k", "{\"operation\":\"K\"}"));
    // ReplyEncoding::Invalid sends bytes that decodeReply cannot turn into text, so it returns no
    // value.
    EXPECT_FALSE(platform::decodeReply(invalid.body).has_value());

    server.setHandler("K", [&](const SimRequest &) { return SimReply::delayed(300, SimReply::plain(text)); });
    QElapsedTimer timer;
    timer.start();
    const RawResponse late = exchange(rawPost("/k", "{\"operation\":\"K\"}"));
    EXPECT_TRUE(late.complete);
    // 290 rather than 300 leaves room for timer rounding.
    EXPECT_GE(timer.elapsed(), 290);
}

TEST_F(PosSimServerTest, InterceptAnswersAnyRequestFirst)
{
    writeData(QStringLiteral("p.jpg"), "jpg");
    // The intercept is asked before files and handlers. Returning nullopt lets the request go on
    // to normal handling, so p.jpg, which exists, gets 503 while a missing file still gets 404.
    server.setIntercept([](const SimRequest &r) -> std::optional<SimReply> {
        if (r.path == QLatin1String("p.jpg"))
            return SimReply::withStatus(503);
        return std::nullopt;
    });
    EXPECT_EQ(exchange(rawPost("/p.jpg", {})).status, 503);
    EXPECT_EQ(exchange(rawPost("/missing", {})).status, 404);
}

TEST_F(PosSimServerTest, BadRequestsAreRefusedAndStopCutsOpenConnections)
{
    // A request line that is not HTTP gets 400. A chunked body without Content-Length gets 411,
    // since bodies are read only by length. Bytes that are not GB 18030 get 400.
    EXPECT_EQ(exchange("GARBAGE\r\n\r\n").status, 400);
    EXPECT_EQ(exchange("POST /x HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n0\r\n\r\n").status, 411);
    EXPECT_EQ(exchange(rawPost("/x", QByteArray("\xff\xff", 2))).status, 400); // not GB 18030

    // The reply is held back 5 seconds. Waiting until the request is recorded makes stop() run
    // while that reply is still pending, and the client must see the close within 2 seconds.
    server.setHandler("S", [](const SimRequest &) { return SimReply::delayed(5000, SimReply::plain("late")); });
    RawHttpClient client(server.port());
    client.write(rawPost("/s", "{\"operation\":\"S\"}"));
    ASSERT_TRUE(testsupport::waitUntil([&] { return server.lastRequest().operation() == "S"; }));
    server.stop();
    EXPECT_TRUE(client.read(2000).closed);
    EXPECT_FALSE(server.isListening());
}

TEST(PosSimProgram, StartsFromTheCommandLineAndAnswers)
{
    QTemporaryDir data;
    QFile f(QDir(data.path()).filePath("config.dat"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("cfg");
    f.close();

    // MENU_BINARY_DIR comes from the build, and the program has to be built already for this case
    // to run.
    const QString program = QStringLiteral(MENU_BINARY_DIR "/tools/pos-sim/pos-sim");
    ASSERT_TRUE(QFileInfo::exists(program)) << "build the pos-sim target first";
    QProcess process;
    // --not-ready config.dat=1 makes the first fetch of config.dat answer not ready and the next
    // one serve the file written above.
    process.start(program,
                  {"--port", "0", "--data-dir", data.path(), "--not-ready", "config.dat=1"});
    ASSERT_TRUE(process.waitForStarted(3000));
    QByteArray banner;
    ASSERT_TRUE(testsupport::waitUntil([&] {
        banner += process.readAllStandardOutput();
        return banner.contains('\n');
    }));
    const QRegularExpressionMatch m = QRegularExpression("127\\.0\\.0\\.1:(\\d+)").match(QString::fromUtf8(banner));
    ASSERT_TRUE(m.hasMatch()) << banner.constData();
    const quint16 port = quint16(m.captured(1).toUInt());

    RawHttpClient first(port);
    first.write(rawPost("/config.dat", {}));
    EXPECT_TRUE(first.read().body.contains(R"(success_flag":"0)"));
    // The second fetch uses a connection of its own and returns the three bytes cfg, so the
    // not-ready count is kept across connections.
    RawHttpClient second(port);
    second.write(rawPost("/config.dat", {}));
    EXPECT_EQ(second.read().body, "cfg");

    // Kills the program so it does not outlive the test, then waits for it to end.
    process.kill();
    process.waitForFinished(3000);
}

} // namespace
