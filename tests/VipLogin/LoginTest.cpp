// The member login: the two checks of the typed number, the member query it
// sends, what a refused or failed login shows, and what a successful one
// writes into the member record and tells its opener.
#include "VipTestEnv.h"

#include "VipLogin/VipLoginViewController.h"
#include "cart/ShopCartOper.h"
#include "cart/VipScreensLink.h"
#include "model/MenuData.h"
#include "model/UserInfoModel.h"
#include "net/HttpWorkTool.h"
#include "net/MemberLogin.h"
#include "platform/ProgressOverlay.h"
#include "platform/QtTranslations.h"
#include "support/LanguageChecks.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

using namespace viptest;
using possim::SimReply;
using possim::SimRequest;

namespace {

// Fixture for the login screen; gtest builds a fresh one for each test, so the counters and
// captured values start at zero and empty.
class MemberLoginTest : public VipTest
{
protected:
    // The login screen over the root, with counters for its two callbacks.
    VipLoginViewController *openLogin(bool fromMenuModel)
    {
        // present can return null; every caller asserts on the result.
        auto *login = present<VipLoginViewController>();
        if (!login)
            return nullptr;
        // The flag is set before any login can run, since a successful login copies it into the
        // new record.
        login->isLoginFromMenuModel = fromMenuModel;
        const QPointer<VipLoginViewController> guard(login);
        // The QPointer guard lets the callback tell whether the login still exists; a raw pointer
        // would dangle once the screen is destroyed.
        login->callBackBlock = [this, guard] {
            ++callBacks;
            // The member is bound before the opener hears of it, and the
            // login closes only once the opener has been told.
            callBackSawCard = UserInfoModel::shareInstance()->card_no;
            // Records what holds at the moment of the callback, so the success test can check the
            // order: record bound first, then the callback, then the close.
            callBackWhileShown = guard && guard->isOnScreen();
        };
        login->closeViewBlock = [this] { ++closeViews; };
        return login;
    }
    // Sets the text directly rather than typing it, then taps the login button; no key events are
    // sent.
    static void typeAndLogIn(VipLoginViewController *login, const QString &number)
    {
        login->loginTextField->setText(number);
        tap(login->loginButton);
    }
    int callBacks = 0;
    int closeViews = 0;
    QString callBackSawCard;
    bool callBackWhileShown = false;
};

} // namespace

TEST_F(MemberLoginTest, NumberCheckLettersAndDigitsOnly)
{
    struct Case
    {
        const char *typed;
        // Also the expected result of checkText for the typed string.
        const char *alert; // "" when the number goes out
    };
    // The empty string gets the please-enter alert. Any character outside ASCII A–Z, a–z and 0–9
    // gets the letters-or-digits alert, including spaces, '.', '-', Chinese and full-width digits.
    // '/', ':', '@', '[', '`' and '{' sit just outside the three ranges.
    const Case cases[] = {
        {"", "请输入号码"},
        {"   ", "只能输入字母或数字"},
        {" 13800000001", "只能输入字母或数字"},
        {"138.0", "只能输入字母或数字"},
        {"138-0001", "只能输入字母或数字"},
        {"会员8800001", "只能输入字母或数字"},
        {"１３８", "只能输入字母或数字"}, // full-width digits
        // The characters just outside the three ranges, then the ranges' ends.
        {"12/", "只能输入字母或数字"},
        {"12:", "只能输入字母或数字"},
        {"@12", "只能输入字母或数字"},
        {"[12", "只能输入字母或数字"},
        {"`12", "只能输入字母或数字"},
        {"{12", "只能输入字母或数字"},
        {"AZaz09", ""},
        {"A12b", ""},
        {"13900000002", ""},
    };
    auto *login = openLogin(true);
    ASSERT_NE(login, nullptr);
    const QPointer<VipLoginViewController> guard(login);
    int sent = 0;
    for (const Case &c : cases) {
        // Only the last case logs in successfully and closes the screen, so the login must still
        // exist at the start of each case.
        ASSERT_TRUE(guard);
        platform::Alerts::clearHistory();
        const QString typed = QString::fromUtf8(c.typed);
        // The pure check, called without the screen, must give the same alert the screen shows.
        EXPECT_EQ(MemberLogin::checkText(MemberLogin::checkNumber(typed)), QString::fromUtf8(c.alert)) << c.typed;
        typeAndLogIn(login, typed);
        if (*c.alert) {
            EXPECT_EQ(alertMessages(), QStringList{QString::fromUtf8(c.alert)}) << c.typed;
            // A refused number gets no progress overlay: it is stopped before any request goes
            // out.
            EXPECT_TRUE(platform::ProgressOverlay::visibleOverlays().isEmpty()) << c.typed;
            EXPECT_EQ(login->loginTextField->text(), typed) << "the number stays typed";
            platform::Alerts::dismissAll();
        } else {
            ++sent;
            // Wait until the request has arrived and the overlay has gone again, that is, until
            // the reply has been handled.
            ASSERT_TRUE(waitFor([&] {
                return sim().requestCount() == sent && platform::ProgressOverlay::visibleOverlays().isEmpty();
            })) << c.typed;
            // The number goes out unchanged, case included.
            EXPECT_EQ(sim().lastRequest().json.value("number").toString(), typed) << "sent as typed";
            if (typed == QLatin1String("A12b") || typed == QLatin1String("AZaz09")) {
                EXPECT_EQ(alertMessages(), QStringList{QStringLiteral("会员不存在")}) << "the server's refusal";
            }
            platform::Alerts::dismissAll();
        }
        // Numbers refused by the check send nothing, so the count equals the numbers that passed
        // so far.
        EXPECT_EQ(sim().requestCount(), sent) << c.typed;
    }
    // The only callback comes from the last case.
    ASSERT_TRUE(waitFor([this] { return callBacks == 1; }));
    EXPECT_EQ(callBacks, 1) << "13900000002 is a member";
}

TEST_F(MemberLoginTest, SendsTheMemberQueryAsAJsonBody)
{
    auto *login = openLogin(false);
    ASSERT_NE(login, nullptr);
    typeAndLogIn(login, QStringLiteral("VIP0003"));
    ASSERT_TRUE(waitFor([this] { return callBacks == 1; }));

    // The overlay was shown exactly once, with the logging-in text.
    EXPECT_EQ(platform::ProgressOverlay::textHistory(), QStringList{QStringLiteral("正在登录...")});
    ASSERT_EQ(sim().requestCount(), 1);
    const SimRequest r = sim().lastRequest();
    EXPECT_EQ(r.method, "POST");
    EXPECT_EQ(r.kind, SimRequest::Kind::JsonDictionary);
    EXPECT_EQ(r.path, HttpWorkTool::requestFileHYCX());
    // Key order is free in a JSON dictionary: the keys and their values.
    QJsonObject expected{{"operation", "HYCX"}, {"code", "001"}, {"machine_no", "000AB34567"}, {"number", "VIP0003"}};
    // QJsonObject equality also rules out any extra key.
    EXPECT_EQ(r.json, expected);
}

TEST_F(MemberLoginTest, RefusedOrFailedLoginKeepsTheScreenAndTheMember)
{
    struct Case
    {
        const char *name;
        SimReply reply;
        QString alert;
    };
    // Only the string "1" counts as success: a numeric 1 is refused with the default alert. "0"
    // without a message gets the same default alert, "0" with a message shows that message, and a
    // body that is not JSON gets the format-error alert.
    const QList<Case> cases{
        {"success_flag as the number 1", SimReply::plain(R"({"success_flag":1,"card_no":"9"})"),
         QStringLiteral("暂未开通此功能")},
        {"refused without message", SimReply::plain(R"({"success_flag":"0"})"), QStringLiteral("暂未开通此功能")},
        {"refused with message", SimReply::plain(R"({"success_flag":"0","message":"会员卡已冻结"})"),
         QStringLiteral("会员卡已冻结")},
        {"not JSON", SimReply::plain(QStringLiteral("<html>")), QStringLiteral("服务器返回数据格式错误")},
    };
    // The record from before the login; no failure may replace it or change its card number.
    const auto before = UserInfoModel::shareInstance();
    before->card_no = QStringLiteral("7700001"); // a member logged in before
    auto *login = openLogin(true);
    ASSERT_NE(login, nullptr);
    int sent = 0;
    for (const Case &c : cases) {
        // The reply is copied into the handler, so the lambda does not depend on the loop
        // variable.
        sim().setHandler(QStringLiteral("HYCX"), [reply = c.reply](const SimRequest &) { return reply; });
        platform::Alerts::clearHistory();
        typeAndLogIn(login, QStringLiteral("13800000001"));
        ++sent;
        // The reply is handled asynchronously, so wait for the alert to appear.
        ASSERT_TRUE(waitFor([] { return !platform::Alerts::history().isEmpty(); })) << c.name;
        EXPECT_EQ(alertMessages(), QStringList{c.alert}) << c.name;
        EXPECT_EQ(platform::Alerts::history().first().title, QStringLiteral("通知"));
        EXPECT_TRUE(platform::ProgressOverlay::visibleOverlays().isEmpty()) << c.name;
        // One request per tap: a failure is not retried.
        EXPECT_EQ(sim().requestCount(), sent) << c.name << ": one request, no resend";
        // Compares the shared pointers: the very same record object.
        EXPECT_EQ(UserInfoModel::shareInstance(), before) << c.name;
        EXPECT_EQ(before->card_no, QStringLiteral("7700001")) << c.name;
        EXPECT_EQ(top(), login) << c.name << ": the login stays open";
        EXPECT_EQ(login->loginTextField->text(), QStringLiteral("13800000001"));
        platform::Alerts::dismissAll();
    }

    // A dropped connection: its description, and still one request.
    sim().setHandler(QStringLiteral("HYCX"), [](const SimRequest &) { return SimReply::dropped(); });
    platform::Alerts::clearHistory();
    typeAndLogIn(login, QStringLiteral("13800000001"));
    ASSERT_TRUE(waitFor([] { return !platform::Alerts::history().isEmpty(); }));
    EXPECT_FALSE(alertMessages().first().isEmpty());
    EXPECT_EQ(sim().requestCount(), sent + 1);
    EXPECT_EQ(top(), login);
    EXPECT_EQ(callBacks, 0);
    EXPECT_EQ(closeViews, 0);
}

// The POS down: the notice tells why in the tablet's language. Without Qt's
// catalogue it tells the same in English, and the login works on as before.
TEST_F(MemberLoginTest, WithThePosDownTheNoticeSpeaksChinese)
{
    // The tests after this one see Qt in Chinese again, whatever happens here.
    struct Reinstall
    {
        ~Reinstall() { platform::installQtTranslations(); }
    } reinstall;
    // An empty temporary directory: a translations folder that holds no catalogue.
    QTemporaryDir noTranslations;
    ASSERT_TRUE(noTranslations.isValid());
    struct Case
    {
        const char *name;
        QString translations; // Qt's own folder when empty
        QString notice;
    };
    const QList<Case> cases{
        {"with Qt's catalogue", QString(), QStringLiteral("连接被拒绝")},
        {"without it", noTranslations.path(), QStringLiteral("Connection refused")},
    };
    auto *login = openLogin(false);
    ASSERT_NE(login, nullptr);
    // Saved so the simulator can restart on the same port the app sends to.
    const quint16 port = sim().port();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The install must report success only for Qt's own folder and failure for the empty one.
        EXPECT_EQ(platform::installQtTranslations(c.translations), c.translations.isEmpty());
        // With the simulator stopped, the login's connection is refused.
        sim().stop();
        platform::Alerts::clearHistory();
        typeAndLogIn(login, QStringLiteral("13800000001"));
        ASSERT_TRUE(waitFor([] { return !platform::Alerts::history().isEmpty(); }));
        EXPECT_EQ(alertMessages(), QStringList{c.notice});
        if (c.translations.isEmpty())
            EXPECT_TRUE(testsupport::speaksChinese(alertMessages().value(0)));
        EXPECT_TRUE(platform::ProgressOverlay::visibleOverlays().isEmpty());
        EXPECT_EQ(top(), login) << "the login stays open";
        platform::Alerts::dismissAll();

        // The POS back: the same login goes through.
        ASSERT_TRUE(sim().start(port));
        typeAndLogIn(login, QStringLiteral("VIP0003"));
        ASSERT_TRUE(waitFor([this] { return callBacks == 1; }));
        // Only the second login reached the simulator.
        EXPECT_EQ(sim().requestCount(), 1) << "the refused login never arrived";
        // A successful login closes the screen, so the counters and requests are reset and a new
        // login is opened for the next case.
        callBacks = 0;
        sim().clearRequests();
        login = openLogin(false);
        ASSERT_NE(login, nullptr);
    }
}

TEST_F(MemberLoginTest, SuccessBindsTheMemberToTheWaiterCartTableThenCallsBackAndCloses)
{
    const SeatInfoPtr table = std::make_shared<SeatInfo>();
    table->code = QStringLiteral("A01");
    struct Case
    {
        bool fromMenuModel;
        SeatInfoPtr selected;
    };
    // From the menu model with a table chosen, not from it with a table chosen, and with no table
    // chosen.
    for (const Case &c : {Case{true, table}, Case{false, table}, Case{false, nullptr}}) {
        callBacks = 0;
        closeViews = 0;
        // A fresh record for each case, so the replacement check compares against this case's
        // record and not one from an earlier case.
        UserInfoModel::setShareInstance(std::make_shared<UserInfoModel>());
        const auto before = UserInfoModel::shareInstance();
        // The waiter cart's chosen table; a success stores this same pointer in the new record.
        MenuData::sharedInstance().shopCartOper->seatInfoSelected = c.selected;
        auto *login = openLogin(c.fromMenuModel);
        ASSERT_NE(login, nullptr);
        const QPointer<VipLoginViewController> guard(login);
        typeAndLogIn(login, QStringLiteral("13800000001"));
        // The guard also covers a login destroyed outright instead of just hidden.
        ASSERT_TRUE(waitFor([guard] { return !guard || !guard->isOnScreen(); }));
        EXPECT_TRUE(waitFor([&] { return callBacks > 0; }));
        // Time for a stray second callback or a late alert to show up before the counts are
        // checked.
        spin(20); // a second call back or an alert would come now

        const auto member = UserInfoModel::shareInstance();
        EXPECT_NE(member, before) << "the login replaces the record";
        // The card number the simulator gives for 13800000001.
        EXPECT_EQ(member->card_no, QStringLiteral("8800001"));
        EXPECT_EQ(member->isLoginFromMenuModel, c.fromMenuModel);
        EXPECT_EQ(member->seatInfo, c.selected) << "the very table object of the waiter cart";
        EXPECT_EQ(callBacks, 1);
        EXPECT_EQ(callBackSawCard, QStringLiteral("8800001"));
        // The callback ran while the login was still on screen, so before it closed.
        EXPECT_TRUE(callBackWhileShown);
        // A successful login calls back but does not call closeView.
        EXPECT_EQ(closeViews, 0);
        EXPECT_EQ(top(), root());
        EXPECT_TRUE(alertMessages().isEmpty());
    }
    // One member query per case.
    EXPECT_EQ(requestCount(QStringLiteral("HYCX")), 3);
}

TEST_F(MemberLoginTest, CloseButtonCallsCloseViewOnly)
{
    const auto before = UserInfoModel::shareInstance();
    auto *login = openLogin(true);
    ASSERT_NE(login, nullptr);
    login->loginTextField->setText(QStringLiteral("13800000001"));
    // Closing with a number typed calls closeView once, never calls back and sends no request.
    tap(login->closeBtn);
    EXPECT_EQ(closeViews, 1);
    EXPECT_EQ(callBacks, 0);
    ASSERT_TRUE(waitFor([this] { return top() == root(); }));
    EXPECT_EQ(UserInfoModel::shareInstance(), before);
    // The record the test started with still has no card number.
    EXPECT_TRUE(before->card_no.isEmpty());
    EXPECT_EQ(sim().requestCount(), 0);
}

TEST_F(MemberLoginTest, OpenerPresentsTheNextScreenOnceTheLoginHasClosed)
{
    // This local counter shadows the fixture member of the same name.
    int closeViews = 0;
    QPointer<platform::Screen> loginSeen;
    bool loginGoneWhenCalled = false;
    int afterLogins = 0;
    // Opens the login over the root with the from-menu flag set and two callbacks: one for
    // closing, one after a login.
    VipLoginOpening *opening = VipScreensLink::presentLogin(
        root(), true, [&] { ++closeViews; },
        [&] {
            ++afterLogins;
            // At the after-login call the root must be on top and the login destroyed or off
            // screen.
            loginGoneWhenCalled = top() == root() && (!loginSeen || !loginSeen->isOnScreen());
        });
    ASSERT_NE(opening, nullptr);
    // A QPointer, so the after-login check sees null once the login is destroyed.
    loginSeen = opening;
    auto *login = qobject_cast<VipLoginViewController *>(opening);
    ASSERT_NE(login, nullptr);
    EXPECT_TRUE(login->isLoginFromMenuModel);
    // The flag is also readable as a Qt property.
    EXPECT_EQ(login->property("isLoginFromMenuModel").toBool(), true);
    EXPECT_EQ(login->presentationStyle(), platform::PresentationStyle::Custom);
    // Wait until the presentation has finished before typing.
    ASSERT_TRUE(waitFor([login] { return login->isOnScreen(); }));
    typeAndLogIn(login, QStringLiteral("13900000002"));
    ASSERT_TRUE(waitFor([&] { return afterLogins == 1; }));
    EXPECT_TRUE(loginGoneWhenCalled) << "the opener's next screen must not go up over the closing login";
    EXPECT_EQ(closeViews, 0);
    // Time for a second after-login call, which must not come.
    spin(30);
    EXPECT_EQ(afterLogins, 1);
}

// The number refused, by the check or by the server, or its request lost
// with the server down (the overlay took the keyboard first), the notice
// tapped away gives the number field the keyboard back: the next key typed
// goes on into the number.
TEST_F(MemberLoginTest, TheRefusalNoticeGivesTheNumberItsKeyboardBack)
{
    struct Case
    {
        const char *typed;
        bool serverDown;
        QString notice; // empty: the transport's own description
        int requests;   // the simulator's count after the login
    };
    // The request counts add up over the cases: the server refusal sends one, the check refusal
    // sends none, so the count stays 1, and the dropped request makes it 2.
    const Case cases[] = {
        {"A12b", false, QStringLiteral("会员不存在"), 1},
        {"12-3", false, QStringLiteral("只能输入字母或数字"), 1},
        {"A12c", true, QString(), 2},
    };
    auto *login = openLogin(true);
    ASSERT_NE(login, nullptr);
    // Keyboard focus only moves within an active window.
    ASSERT_TRUE(testsupport::activateWindow());
    for (const Case &c : cases) {
        // The dropped handler is set only for the last case, so nothing after it sees it.
        if (c.serverDown)
            sim().setHandler(QStringLiteral("HYCX"), [](const SimRequest &) { return SimReply::dropped(); });
        login->loginTextField->clear();
        // A real finger tap, so the field takes the keyboard the way a user gives it.
        testsupport::fingerTap(login->loginTextField);
        testsupport::typeAtKeyboard(QString::fromLatin1(c.typed));
        testsupport::fingerTap(login->loginButton);
        platform::AlertView *notice = nullptr;
        // The transport's text is not known in advance, so any top alert is taken.
        if (c.notice.isEmpty())
            ASSERT_TRUE(waitFor([&] { return (notice = platform::Alerts::topAlert()) != nullptr; })) << c.typed;
        else
            notice = testsupport::waitForAlert(c.notice);
        ASSERT_NE(notice, nullptr) << c.typed;
        // While the notice is up, the number field does not hold the keyboard.
        EXPECT_NE(testsupport::keyboardHolder(), login->loginTextField) << c.typed;
        // The notice's first button, found by object name.
        testsupport::fingerTap(notice->findChild<QPushButton *>(QStringLiteral("alertButton0")));
        EXPECT_EQ(testsupport::keyboardHolder(), login->loginTextField) << c.typed;
        testsupport::typeAtKeyboard(QStringLiteral("9"));
        // The key goes on after the text already typed, not into an emptied field.
        EXPECT_EQ(login->loginTextField->text(), QString::fromLatin1(c.typed) + QLatin1Char('9')) << c.typed;
        EXPECT_EQ(sim().requestCount(), c.requests) << c.typed;
    }
}
