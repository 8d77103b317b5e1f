// The JSON-dictionary client and the member and table-service requests.
#include "NetTestSupport.h"

#include "SimOperations.h"
#include "foundation/MenuTools.h"
#include "foundation/VornsKeyChainHelper.h"
#include "model/ConsumeHistoryModel.h"
#include "model/MenuData.h"
#include "model/UserInfoModel.h"
#include "net/HttpWorkTool.h"
#include "net/NetUtil.h"
#include "platform/SettingsStore.h"
#include "support/LanguageChecks.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <gtest/gtest.h>

using possim::ReplyEncoding;
using possim::SimReply;
using possim::SimRequest;

namespace {

// Collects what a request's callbacks report. text holds the argument of the last callback, and
// total() is what run waits on.
struct TextOutcome
{
    int successes = 0;
    int failures = 0;
    QString text;
    int total() const { return successes + failures; }
};

class HttpWorkToolTest : public NetFixture
{
protected:
    // Every test starts with the same device identity: the keychain value ABCDEF12 and device
    // number 007. The member record is replaced with an empty one and MenuData is cleared, so no
    // member and no table are carried over from an earlier test.
    void SetUp() override
    {
        NetFixture::SetUp();
        VornsKeyChainHelper::save(QStringLiteral("ABCDEF12"), QStringLiteral("DEV_TAG"));
        platform::SettingsStore::setValue(QStringLiteral("SYS_DEVNO"), QStringLiteral("007"));
        UserInfoModel::setShareInstance(std::make_shared<UserInfoModel>());
        MenuData::sharedInstance().clear();
    }

    // Checks the three keys that every request to the POS carries. machine_no is expected to be
    // "00ABCDEF12", built from the keychain value saved in SetUp.
    static void expectIdentity(const QJsonObject &body, const QString &operation)
    {
        EXPECT_EQ(body.value("operation").toString(), operation);
        EXPECT_EQ(body.value("code").toString(), QStringLiteral("007"));
        EXPECT_EQ(body.value("machine_no").toString(), QStringLiteral("00ABCDEF12"));
    }

    // Hands the call a success callback and a failure callback that count into out. It waits until
    // either one has fired, then calls settle() before returning. Tests can therefore check that
    // exactly one callback came.
    template <typename Call>
    TextOutcome run(Call call)
    {
        TextOutcome out;
        call([&](const QString &t) { ++out.successes; out.text = t; }, [&](const QString &t) { ++out.failures; out.text = t; });
        EXPECT_TRUE(testsupport::waitUntil([&] { return out.total() > 0; }));
        settle();
        return out;
    }

    // Logs in through loginWithNumber. On success it passes the member's card_no on as the text
    // and, when asked, hands the member record back to the caller.
    TextOutcome login(const QString &number, std::shared_ptr<UserInfoModel> *member = nullptr)
    {
        return run([&](auto ok, auto fail) {
            HttpWorkTool::shareInstance().loginWithNumber(
                number,
                [ok, member](const std::shared_ptr<UserInfoModel> &m) {
                    // By the time the success block runs, the shared member instance must already
                    // be the record it receives.
                    EXPECT_EQ(UserInfoModel::shareInstance(), m); // replaced before the block runs
                    if (member)
                        *member = m;
                    ok(m->card_no);
                },
                fail);
        });
    }
};

// The simulator's member for this number has card 8800001 and two tickets. The request must be a
// POST of UTF-8 JSON with exactly four keys: operation, code, machine_no and number.
TEST_F(HttpWorkToolTest, MemberLoginSendsExactlyFourKeysAsUtf8Json)
{
    std::shared_ptr<UserInfoModel> member;
    const TextOutcome out = login(QStringLiteral("13800000001"), &member);
    ASSERT_EQ(out.successes, 1);
    EXPECT_EQ(out.text, QStringLiteral("8800001"));
    ASSERT_TRUE(member);
    EXPECT_EQ(member->name, QStringLiteral("林晓"));
    EXPECT_EQ(member->member_tikcet_list.size(), 2u);
    EXPECT_EQ(member->card_status_list.size(), 2u);

    const SimRequest r = sim->lastRequest();
    EXPECT_EQ(r.method, "POST");
    EXPECT_EQ(r.kind, SimRequest::Kind::JsonDictionary);
    EXPECT_TRUE(r.header("Content-Type").startsWith("application/json"));
    EXPECT_TRUE(r.textValid);
    EXPECT_EQ(r.json.size(), 4);
    expectIdentity(r.json, QStringLiteral("HYCX"));
    EXPECT_EQ(r.json.value("number").toString(), QStringLiteral("13800000001"));
    EXPECT_EQ(r.path, HttpWorkTool::requestFileHYCX());
    // The path is "HYCX_", then 17 digits, then the device number 007 and ".TXT".
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^HYCX_\\d{17}_007\\.TXT$")).match(r.path).hasMatch()) << r.path.toStdString();
}

// The device number is changed between the two logins. Both requests still go to the same path,
// while the body's code follows the new value.
TEST_F(HttpWorkToolTest, TwoMemberRequestsOfOneRunShareOnePath)
{
    login(QStringLiteral("13800000001"));
    settle(5);
    platform::SettingsStore::setValue(QStringLiteral("SYS_DEVNO"), QStringLiteral("008"));
    login(QStringLiteral("13800000001"));
    const auto requests = sim->requests();
    ASSERT_EQ(requests.size(), 2);
    EXPECT_EQ(requests[0].path, requests[1].path);
    EXPECT_EQ(requests[1].json.value("code").toString(), QStringLiteral("008")); // the body is always current
}

// Sends an upload first, through the client whose request carries the action, filename, filetype
// and devicetype headers. None of these headers may then appear on the JSON request that follows.
TEST_F(HttpWorkToolTest, NoHeaderOfTheRequestTextClientReachesTheseRequests)
{
    int done = 0;
    NetUtil::create()->upAndDownFile(QStringLiteral("KT_1_007.TXT"), QStringLiteral("tslog"), "{}\r\n",
                                     [&](const QString &) { ++done; }, [&] { ++done; });
    ASSERT_TRUE(testsupport::waitUntil([&] { return done == 1; }));
    login(QStringLiteral("13800000001"));
    const SimRequest r = sim->lastRequest();
    EXPECT_FALSE(r.hasHeader("action"));
    EXPECT_FALSE(r.hasHeader("filename"));
    EXPECT_FALSE(r.hasHeader("filetype"));
    EXPECT_FALSE(r.hasHeader("devicetype"));
}

// Only the string "1" in success_flag counts as success. On refusal, a string message becomes the
// failure text, even when it is empty. A numeric flag or a non-string message gives one fixed
// text. A GB18030 reply, text that is not JSON, a JSON array and an empty body all give another
// fixed text.
TEST_F(HttpWorkToolTest, RepliesAreJudgedBySuccessFlagAndMessageAlone)
{
    struct Case
    {
        const char *name;
        SimReply reply;
        int successes;
        QString text;
    };
    auto json = [](const char *text) { return SimReply::plain(QString::fromUtf8(text)); };
    const QList<Case> cases{
        {"only success_flag 1", json(R"({"success_flag":"1"})"), 1, QStringLiteral("打印客用单成功")},
        {"flag 1, other device", json(R"({"success_flag":"1","machine_no":"x"})"), 1, QStringLiteral("打印客用单成功")},
        {"flag as the number 1", json(R"({"success_flag":1})"), 0, QStringLiteral("暂未开通此功能")},
        {"flag 0 with message", json(R"({"success_flag":"0","message":"打印机缺纸"})"), 0, QStringLiteral("打印机缺纸")},
        {"flag 0, empty message", json(R"({"success_flag":"0","message":""})"), 0, QString()},
        {"flag 0, message a number", json(R"({"success_flag":"0","message":5})"), 0, QStringLiteral("暂未开通此功能")},
        {"no flag", json(R"({"message":"维护中"})"), 0, QStringLiteral("维护中")},
        {"gb18030 reply", SimReply::plain(QStringLiteral(R"({"success_flag":"0","message":"维护中"})"), ReplyEncoding::Gb18030), 0,
         QStringLiteral("服务器返回数据格式错误")},
        {"not JSON", json("<html>busy</html>"), 0, QStringLiteral("服务器返回数据格式错误")},
        {"a list", json("[]"), 0, QStringLiteral("服务器返回数据格式错误")},
        {"empty body", [] { SimReply r; r.emptyBody = true; return r; }(), 0, QStringLiteral("服务器返回数据格式错误")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The handler returns this row's reply. The requests are cleared, so requestCount measures
        // this row alone.
        sim->setHandler("DYDC", [&](const SimRequest &) { return c.reply; });
        sim->clearRequests();
        const TextOutcome out = run([](auto ok, auto fail) { HttpWorkTool::shareInstance().printDeskContent(ok, fail); });
        // Exactly one request per row shows that a refused or unreadable reply is not retried.
        EXPECT_EQ(sim->requestCount(), 1); // a refused or unreadable reply is not asked again
        EXPECT_EQ(out.successes, c.successes);
        EXPECT_EQ(out.failures, 1 - c.successes);
        EXPECT_EQ(out.text, c.text);
    }
}

TEST_F(HttpWorkToolTest, ARefusedLoginKeepsTheMemberRecord)
{
    const auto before = UserInfoModel::shareInstance();
    before->card_no = QStringLiteral("8800009");
    // The flag here is the number 1, not the string, so the login is refused.
    sim->setHandler("HYCX", [](const SimRequest &) { return SimReply::plain(R"({"success_flag":1})"); });
    const TextOutcome out = login(QStringLiteral("13800000001"));
    EXPECT_EQ(sim->requestCount(), 1);
    EXPECT_EQ(out.failures, 1);
    EXPECT_EQ(out.text, QStringLiteral("暂未开通此功能"));
    // A refused login leaves the same record in place, and its card number stays as it was.
    EXPECT_EQ(UserInfoModel::shareInstance(), before);
    EXPECT_EQ(before->card_no, QStringLiteral("8800009"));

    // An accepted reply that lacks member keys still replaces the record.
    sim->setHandler("HYCX", [](const SimRequest &) { return SimReply::plain(R"({"success_flag":"1","name":"王"})"); });
    // A reply accepted with only a name replaces the record, leaving card_no empty.
    EXPECT_EQ(login(QStringLiteral("1")).successes, 1);
    EXPECT_NE(UserInfoModel::shareInstance(), before);
    EXPECT_EQ(UserInfoModel::shareInstance()->name, QStringLiteral("王"));
    EXPECT_TRUE(UserInfoModel::shareInstance()->card_no.isEmpty());
}

// Each row makes the IOSBSQC request fail in a different way. The failure callback must fire once
// with a non-empty text that is not the success text.
TEST_F(HttpWorkToolTest, TransferFailuresCallFailureOnceWithTheirDescription)
{
    // Each description is in Chinese, the tablet's language; only the
    // address and the server's own reason phrase of a refused status are not.
    struct Case
    {
        const char *name;
        std::function<void()> arrange;
        // arrivals is one request by default. The closed-port row expects zero, because nothing
        // reaches the simulator.
        int arrivals = 1;        // requests the simulator must have seen
        const char *exact = "";  // the whole description, when it is fixed
        const char *server = ""; // the server's reason phrase in it
    };
    const QList<Case> cases{
        {"status 500", [&] { sim->setHandler("IOSBSQC", [](const SimRequest &) { return SimReply::withStatus(500, R"({"success_flag":"1"})"); }); },
         1, "", "Internal Server Error"},
        {"status 302", [&] { sim->setHandler("IOSBSQC", [](const SimRequest &) { return SimReply::redirect("http://127.0.0.1:1/"); }); },
         1, "", "Found"},
        {"dropped", [&] { sim->setHandler("IOSBSQC", [](const SimRequest &) { return SimReply::dropped(); }); }},
        {"closed without an answer", [&] { sim->setHandler("IOSBSQC", [](const SimRequest &) { return SimReply::closedWithoutAnswer(); }); },
         1, "连接已关闭"},
        {"no HTTP reply", [&] { sim->setHandler("IOSBSQC", [](const SimRequest &) { return SimReply::garbage("SUCCESS\r\n\r\n"); }); },
         1, "服务器的回复无效"},
        {"reply cut by a reset", [&] { sim->setHandler("IOSBSQC", [](const SimRequest &) {
             return SimReply::cutByReset("HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n{\"success_flag\""); }); },
         1, "回复未完成时连接被重置"},
        {"time-out", [&] {
             // A 200 ms time-out is set against a reply held back for 1500 ms, so the request
             // times out first.
             HttpWorkTool::setTimeout(200);
             sim->setHandler("IOSBSQC", [](const SimRequest &) { return SimReply::delayed(1500, SimReply::plain(R"({"success_flag":"1"})")); }); },
         1, "操作超时"},
        {"closed port", [&] { pointAtClosedPort(); }, 0, "连接被拒绝"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        c.arrange();
        sim->clearRequests();
        const TextOutcome out = run([](auto ok, auto fail) { HttpWorkTool::shareInstance().qicaiDeskOperation(ok, fail); });
        EXPECT_EQ(out.failures, 1);
        EXPECT_EQ(out.successes, 0);
        EXPECT_FALSE(out.text.isEmpty());
        EXPECT_NE(out.text, QStringLiteral("起菜成功"));
        // Counting the uploads to the IOSBSQC path shows that no failed transfer was sent a second
        // time.
        EXPECT_EQ(sim->uploadCount(HttpWorkTool::requestFileIOSBSQC()), c.arrivals);
        if (*c.exact)
            EXPECT_EQ(out.text, QString::fromUtf8(c.exact));
        QString ours = out.text;
        // For a refused status, the text is made of a fixed prefix, the request URL, a fixed
        // middle part and the server's reason phrase. For status 500, the text ends with "
        // Internal Server Error".
        if (*c.server) {
            const QString url = QStringLiteral("http://") + MenuTools::getTotalIP() + QLatin1Char('/')
                + HttpWorkTool::requestFileIOSBSQC();
            const QString tail = QStringLiteral(" 时出错 - 服务器已回复：");
            EXPECT_TRUE(ours.startsWith(QStringLiteral("传输 ") + url + tail)) << ours.toStdString();
            EXPECT_TRUE(ours.endsWith(QLatin1Char(' ') + QLatin1String(c.server))) << ours.toStdString();
            // Removes the URL and the trailing reason phrase, so the remaining text can be checked
            // for Chinese alone.
            ours.remove(url).chop(int(qstrlen(c.server)));
        }
        EXPECT_TRUE(testsupport::speaksChinese(ours));
    }
}

// With no table chosen, DYDC is still sent once: five keys, with desk_id and desk_no empty, and
// then a failure. Once seat 17 / A07 is set, DYDC carries both values. IOSBSQC sends four keys
// with no desk_no, and the simulator records desk 17 as called up.
TEST_F(HttpWorkToolTest, TableServiceRequestsCarryTheChosenTable)
{
    // No table chosen: the empty table record's texts.
    TextOutcome out = run([](auto ok, auto fail) { HttpWorkTool::shareInstance().printDeskContent(ok, fail); });
    QJsonObject body = sim->lastRequest().json;
    EXPECT_EQ(body.size(), 5);
    expectIdentity(body, QStringLiteral("DYDC"));
    EXPECT_EQ(body.value("desk_id").toString(), QString());
    EXPECT_EQ(body.value("desk_no").toString(), QString());
    EXPECT_EQ(sim->requestCount(), 1);
    EXPECT_EQ(out.failures, 1);
    EXPECT_EQ(out.text, QStringLiteral("请先选择桌台"));

    auto seat = std::make_shared<SeatInfo>();
    seat->id = QStringLiteral("17");
    seat->code = QStringLiteral("A07");
    MenuData::sharedInstance().shopCartOper->seatInfoSelected = seat;

    out = run([](auto ok, auto fail) { HttpWorkTool::shareInstance().printDeskContent(ok, fail); });
    body = sim->lastRequest().json;
    EXPECT_EQ(out.text, QStringLiteral("打印客用单成功"));
    EXPECT_EQ(body.value("desk_id").toString(), QStringLiteral("17"));
    EXPECT_EQ(body.value("desk_no").toString(), QStringLiteral("A07"));
    EXPECT_EQ(sim->lastRequest().path, HttpWorkTool::requestFileDYDC());

    out = run([](auto ok, auto fail) { HttpWorkTool::shareInstance().qicaiDeskOperation(ok, fail); });
    body = sim->lastRequest().json;
    EXPECT_EQ(out.text, QStringLiteral("起菜成功"));
    EXPECT_EQ(body.size(), 4);
    expectIdentity(body, QStringLiteral("IOSBSQC"));
    EXPECT_EQ(body.value("desk_id").toString(), QStringLiteral("17"));
    EXPECT_EQ(sim->lastRequest().path, HttpWorkTool::requestFileIOSBSQC());
    EXPECT_EQ(sim->restaurant().calledUpDesks, QStringList{"17"});
}

// The success block reports the history's success_flag as its text and keeps the history for the
// checks that follow.
TEST_F(HttpWorkToolTest, HistoryOfTheLoggedInMember)
{
    std::shared_ptr<ConsumeHistoryModel> history;
    auto ask = [&] {
        return run([&](auto ok, auto fail) {
            HttpWorkTool::shareInstance().getConsumeHistoryList(
                [ok, &history](const std::shared_ptr<ConsumeHistoryModel> &h) {
                    history = h;
                    ok(h->success_flag);
                },
                fail);
        });
    };
    // Nobody logged in: card_no goes out empty.
    TextOutcome out = ask();
    // With nobody logged in, card_no goes out as an empty string within four keys, and the request
    // fails.
    EXPECT_EQ(sim->lastRequest().json.value("card_no").toString(), QString());
    EXPECT_EQ(sim->lastRequest().json.size(), 4);
    EXPECT_EQ(sim->requestCount(), 1);
    EXPECT_EQ(out.failures, 1);

    ASSERT_EQ(login(QStringLiteral("13800000001")).successes, 1);
    const auto member = UserInfoModel::shareInstance();
    out = ask();
    ASSERT_EQ(out.successes, 1);
    const QJsonObject body = sim->lastRequest().json;
    expectIdentity(body, QStringLiteral("LSXF"));
    EXPECT_EQ(body.value("card_no").toString(), QStringLiteral("8800001"));
    EXPECT_EQ(sim->lastRequest().path, HttpWorkTool::requestFileLSXF());
    ASSERT_TRUE(history);
    EXPECT_EQ(history->operation, QStringLiteral("LSXF"));
    ASSERT_EQ(history->consume_list.size(), 2u);
    EXPECT_EQ(history->consume_list[0]->item_list.size(), 2u);
    // Fetching the history leaves the same member record in place.
    EXPECT_EQ(UserInfoModel::shareInstance(), member); // the member record is not touched
}

// Each request writes three log entries: the path, the parameters and the reply. For a member
// login, the number is masked but keeps its last four digits. The reply entry keeps only the five
// envelope keys, so neither the card nor the name appears.
TEST_F(HttpWorkToolTest, TheDayLogHoldsPathParametersAndReplyWithMemberDataMasked)
{
    const qsizetype before = logEntries().size();
    ASSERT_EQ(login(QStringLiteral("13800000001")).successes, 1);
    const QStringList entries = logEntries().mid(before);
    ASSERT_EQ(entries.size(), 3);
    EXPECT_EQ(entries[0], HttpWorkTool::requestFileHYCX());
    const QJsonObject params = QJsonDocument::fromJson(entries[1].toUtf8()).object();
    EXPECT_EQ(params.value("operation").toString(), QStringLiteral("HYCX"));
    EXPECT_EQ(params.value("machine_no").toString(), QStringLiteral("00ABCDEF12"));
    EXPECT_FALSE(entries[1].contains(QStringLiteral("13800000001")));
    EXPECT_TRUE(params.value("number").toString().endsWith(QStringLiteral("0001")));
    const QJsonObject reply = QJsonDocument::fromJson(entries[2].toUtf8()).object();
    EXPECT_EQ(reply.value("success_flag").toString(), QStringLiteral("1"));
    EXPECT_EQ(reply.keys(), (QStringList{"code", "machine_no", "message", "operation", "success_flag"}));
    EXPECT_FALSE(entries.join('\n').contains(QStringLiteral("8800001")));
    EXPECT_FALSE(entries.join('\n').contains(QStringLiteral("林晓")));

    // A table-service reply is logged whole.
    const qsizetype mark = logEntries().size();
    // This sets the id on the seat record that MenuData holds after clear(). The no-table case
    // above shows that record is present, with an empty desk_id.
    MenuData::sharedInstance().shopCartOper->seatInfoSelected->id = QStringLiteral("3");
    run([](auto ok, auto fail) { HttpWorkTool::shareInstance().qicaiDeskOperation(ok, fail); });
    const QStringList more = logEntries().mid(mark);
    ASSERT_EQ(more.size(), 3);
    EXPECT_EQ(QJsonDocument::fromJson(more[1].toUtf8()).object().value("desk_id").toString(), QStringLiteral("3"));
    EXPECT_EQ(QJsonDocument::fromJson(more[2].toUtf8()).object().value("operation").toString(), QStringLiteral("IOSBSQC"));
}

// Logs in first, so that the history request carries card 8800001. Only the entries written after
// that point are checked.
TEST_F(HttpWorkToolTest, TheHistoryIsLoggedWithTheCardMaskedAndTheEnvelopeOnly)
{
    ASSERT_EQ(login(QStringLiteral("13800000001")).successes, 1);
    const qsizetype before = logEntries().size();
    const TextOutcome out = run([](auto ok, auto fail) {
        HttpWorkTool::shareInstance().getConsumeHistoryList(
            [ok](const std::shared_ptr<ConsumeHistoryModel> &h) { ok(QString::number(h->consume_list.size())); },
            fail);
    });
    ASSERT_EQ(out.successes, 1);
    EXPECT_EQ(out.text, QStringLiteral("2"));
    const QStringList entries = logEntries().mid(before);
    ASSERT_EQ(entries.size(), 3);
    EXPECT_EQ(entries[0], HttpWorkTool::requestFileLSXF());
    const QJsonObject params = QJsonDocument::fromJson(entries[1].toUtf8()).object();
    EXPECT_EQ(params.value("operation").toString(), QStringLiteral("LSXF"));
    // The logged card_no differs from the real one but keeps its last four digits, 0001.
    EXPECT_NE(params.value("card_no").toString(), QStringLiteral("8800001"));
    EXPECT_TRUE(params.value("card_no").toString().endsWith(QStringLiteral("0001")));
    const QJsonObject reply = QJsonDocument::fromJson(entries[2].toUtf8()).object();
    EXPECT_EQ(reply.value("success_flag").toString(), QStringLiteral("1"));
    // Every key of the logged reply must be one of the five envelope keys.
    for (const QString &key : reply.keys())
        EXPECT_TRUE(QStringList({"operation", "code", "machine_no", "success_flag", "message"}).contains(key))
            << key.toStdString();
    // Neither the card nor the visits and their dishes reach the log.
    const QString all = entries.join('\n');
    // Neither the card number, nor the dish names, nor the amount from the simulator's history may
    // appear anywhere in the three entries.
    for (const char *secret : {"8800001", "宫保鸡丁", "清蒸鲈鱼", "635.50"})
        EXPECT_FALSE(all.contains(QString::fromUtf8(secret))) << secret;
}

TEST_F(HttpWorkToolTest, OnlyTheHeadOfALongReplyIsLogged)
{
    // The member policy logs the envelope alone, the other requests the
    // reply: either way a long text leaves only its head and its length.
    const QString message(100000, QLatin1Char('x'));
    const QString reply = QStringLiteral(R"({"success_flag":"0","message":"%1"})").arg(message);
    sim->setHandler("HYCX", [&](const SimRequest &) { return SimReply::plain(reply); });
    sim->setHandler("DYDC", [&](const SimRequest &) { return SimReply::plain(reply); });
    const QList<std::function<TextOutcome()>> calls{
        [&] { return login(QStringLiteral("13800000001")); },
        [&] { return run([](auto ok, auto fail) { HttpWorkTool::shareInstance().printDeskContent(ok, fail); }); },
    };
    for (const auto &call : calls) {
        const qsizetype before = logEntries().size();
        const TextOutcome out = call();
        EXPECT_EQ(out.failures, 1);
        const QStringList entries = logEntries().mid(before);
        ASSERT_EQ(entries.size(), 3);
        // A cut entry ends with a note giving the full length. The whole entry stays under the cap
        // plus 40 characters.
        EXPECT_TRUE(entries[2].endsWith(QStringLiteral(" characters in all)"))) << entries[2].right(40).toStdString();
        EXPECT_LT(entries[2].size(), NetUtil::kMaxLoggedChars + 40);
    }
}

TEST_F(HttpWorkToolTest, ACompleteUrlIsUsedUnchanged)
{
    // Every request gets this reply, whatever its path.
    sim->setIntercept([](const SimRequest &) -> std::optional<SimReply> {
        return SimReply::plain(R"({"success_flag":"1","url":"ok"})");
    });
    const QString url = QStringLiteral("http://127.0.0.1:%1/kq5server/dbi/feedback/uploadlogfeedbackjson").arg(sim->port());
    const HttpWorkTool::Params params{{"log", "UEsDBA=="}, {"code", "007"}};

    QJsonObject got;
    HttpWorkTool::shareInstance().uploadTextZip(url, params, [&](const QJsonObject &o) { got = o; }, [](const QString &) {});
    ASSERT_TRUE(testsupport::waitUntil([&] { return !got.isEmpty(); }));
    SimRequest r = sim->lastRequest();
    EXPECT_EQ(r.method, "POST");
    // The full URL's path is used as the request target, not a generated file name.
    EXPECT_EQ(r.target, "/kq5server/dbi/feedback/uploadlogfeedbackjson");
    EXPECT_EQ(r.json.value("log").toString(), QStringLiteral("UEsDBA=="));

    got = {};
    // For GET, the parameters move into the query and the body stays empty.
    HttpWorkTool::shareInstance().requestWithURL(RequestType::GET, url, params, [&](const QJsonObject &o) { got = o; },
                                                 [](const QString &) {});
    ASSERT_TRUE(testsupport::waitUntil([&] { return !got.isEmpty(); }));
    r = sim->lastRequest();
    EXPECT_EQ(r.method, "GET");
    EXPECT_TRUE(r.body.isEmpty());
    // code comes before log in the query, although log was listed first. The '=' signs of the
    // value are encoded as %3D.
    EXPECT_EQ(r.target, "/kq5server/dbi/feedback/uploadlogfeedbackjson?code=007&log=UEsDBA%3D%3D");
}

TEST(RequestTypeRaw, RoundTrips)
{
    EXPECT_EQ(rawValue(RequestType::GET), QStringLiteral("GET"));
    EXPECT_EQ(rawValue(RequestType::POST), QStringLiteral("POST"));
    EXPECT_EQ(requestTypeFromRaw(QStringLiteral("POST")), RequestType::POST);
    EXPECT_EQ(requestTypeFromRaw(QStringLiteral("GET")), RequestType::GET);
    // The lookup is case-sensitive: "post" gives no value.
    EXPECT_FALSE(requestTypeFromRaw(QStringLiteral("post")).has_value());
}

} // namespace
