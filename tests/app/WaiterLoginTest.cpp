// The waiter login dialog over the cover screen, against the POS simulator.
#include "AppTestEnv.h"

#include "app/AppImages.h"
#include "app/CoverViewCtl.h"
#include "waiter/WaiterMainViewCtrl.h"
#include "app/WaiterLoginViewCtl.h"
#include "foundation/Constance.h"
#include "foundation/LogFile.h"
#include "foundation/MenuTools.h"
#include "foundation/Preference.h"
#include "model/MenuData.h"
#include "platform/Alert.h"
#include "platform/SettingsStore.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include "platform/ProgressOverlay.h"
#include "support/ScreenWaits.h"
#include "support/WaiterLoginTyping.h"

using namespace apptest;

namespace {

// Typed into the password field by several tests. PasswordStaysOutOfSettingsAndLog searches the
// settings file and every log file for its UTF-8 bytes, so it must not appear there through any
// other path.
const QString kPassword = QStringLiteral("Secret#9x");

// Each test starts from a fresh cover screen as the root, with menu mode off, and reaches the
// waiter login dialog through the cover's start button or through WaiterLoginViewCtl::presentFrom.
class WaiterLoginScreen : public AppTest
{
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        // Menu mode is switched off before the cover is created, so the cover sees that mode from
        // the start.
        Constance::setMENU_MODE(false);
        cover = new CoverViewCtl;
        cover->makeRoot();
        // Tests begin only once the cover is on screen and its hud is gone. A failed ASSERT in
        // SetUp stops the test before its body runs.
        ASSERT_TRUE(waitFor([this] { return !cover->hud && cover->isOnScreen(); }));
    }

    // Taps the cover's start button and waits for a WaiterLoginViewCtl to be the top screen. It
    // returns nullptr if none appears. It uses EXPECT rather than ASSERT because gtest's ASSERT
    // macros can only be used in functions returning void, so callers assert on the result
    // themselves.
    WaiterLoginViewCtl *openLogin()
    {
        tap(cover->btnStartUse);
        EXPECT_TRUE(waitFor([] { return topAs<WaiterLoginViewCtl>() != nullptr; }));
        return topAs<WaiterLoginViewCtl>();
    }

    // The DL handler: the reply the test wants, built on the request's identity.
    void answerLogin(const QString &flag, const QString &message, QJsonObject extra = {})
    {
        // Replaces any earlier DL handler, so every later login request gets this reply. flag,
        // message and extra are captured by value, so the handler outlives this call.
        // QJsonObject::insert overwrites envelope keys that share a name with a key in extra.
        sim().setHandler(QStringLiteral("DL"), [flag, message, extra](const possim::SimRequest &r) {
            QJsonObject reply = envelopeFor(r, flag, message);
            for (auto it = extra.begin(); it != extra.end(); ++it)
                reply.insert(it.key(), it.value());
            return possim::SimReply::json(reply);
        });
    }

    // Returns an empty string when no alert is up, so a comparison with the expected text fails
    // instead of crashing.
    static QString alertText()
    {
        platform::AlertView *alert = platform::Alerts::topAlert();
        return alert ? alert->message() : QString();
    }

    // A QPointer, so it reads as null once the cover is deleted.
    QPointer<CoverViewCtl> cover;
};

// Concatenates every file in the log folder, in entryList order, and skips files that fail to
// open. Tests can then search the whole log without knowing which day's file got the line.
QByteArray allDayLogs()
{
    QByteArray all;
    const QDir dir(LogFile::folderPath());
    for (const QString &name : dir.entryList(QDir::Files)) {
        QFile file(dir.filePath(name));
        if (file.open(QIODevice::ReadOnly))
            all += file.readAll();
    }
    return all;
}

} // namespace

TEST_F(WaiterLoginScreen, EmptyAccountIsRefusedWithoutRequest)
{
    WaiterLoginViewCtl *login = openLogin();
    ASSERT_NE(login, nullptr);
    EXPECT_TRUE(login->editWaiterCode->text().isEmpty());
    tap(login->btnLogin);
    // Checked right after the tap with no wait, so the empty-account check must raise its alert
    // synchronously, before any request.
    EXPECT_EQ(alertText(), QStringLiteral("账号不能为空"));
    EXPECT_EQ(requestCount(QStringLiteral("DL")), 0);
    // The refused attempt must not store the account.
    EXPECT_FALSE(platform::SettingsStore::contains(QStringLiteral("WaiterCode")));
}

TEST_F(WaiterLoginScreen, RefusalShowsDefaultTextAndKeepsWaiterMode)
{
    // The reply refuses with an empty message but still carries waiter_mode, is_open_self and
    // user_name. The checks below show that a refusal applies none of them.
    answerLogin(QStringLiteral("0"), QString(),
                QJsonObject{{"waiter_mode", "0"}, {"is_open_self", "true"}, {"user_name", "张三"}});
    // Preset to "false" so that applying the reply's "true" would be visible.
    MenuTools::setCustomValue(QStringLiteral("is_open_self"), QStringLiteral("false"));
    WaiterLoginViewCtl *login = openLogin();
    ASSERT_NE(login, nullptr);
    bool called = false;
    // Replaces the success callback so the test can see whether a refusal reports success.
    login->waiterLoginSuccess = [&called](const QString &, const QString &) { called = true; };
    login->editWaiterCode->setText(QStringLiteral("W01"));
    login->editWaiterPwd->setText(kPassword);
    tap(login->btnLogin);
    ASSERT_TRUE(waitFor([] { return platform::Alerts::topAlert() != nullptr; }));
    EXPECT_EQ(alertText(), QStringLiteral("登录失败"));
    EXPECT_FALSE(called);
    EXPECT_EQ(top(), login) << "the dialog stays open after a refusal";
    // waiter_mode keeps the "1" it had before the login, although the reply says "0".
    EXPECT_EQ(MenuData::sharedInstance().shopCartOper->waiter_mode, QStringLiteral("1"));
    EXPECT_EQ(MenuTools::getCustomValue().value(QStringLiteral("is_open_self")), QStringLiteral("false"));
    EXPECT_TRUE(MenuData::sharedInstance().shopCartOper->userCode.isEmpty());
    EXPECT_EQ(requestCount(QStringLiteral("DL")), 1);

    // The server's own message is shown as it stands.
    platform::Alerts::dismissAll();
    answerLogin(QStringLiteral("0"), QStringLiteral("密码错误"));
    // The dialog is still open, so the return key in the password field sends a second login that
    // reaches the new handler. This raises the DL count from 1 to 2.
    pressReturn(login->editWaiterPwd);
    ASSERT_TRUE(waitFor([] { return platform::Alerts::topAlert() != nullptr; }));
    EXPECT_EQ(alertText(), QStringLiteral("密码错误"));
    EXPECT_EQ(requestCount(QStringLiteral("DL")), 2);
}

// The login ends both fields' editing as its overlay comes up; after a
// failure, the notice tapped away gives the keyboard back to the field that
// had it when 登录 (or the return key) was pressed, and the next keys go on
// into that field only. An empty account leaves it in the account field.
TEST_F(WaiterLoginScreen, AfterAFailedLoginTheFieldThatHadTheKeyboardHasItBack)
{
    // Each case sets the reply, the text of the notice it should raise, which field holds the
    // keyboard, and whether the return key or the 登录 tap sends the login.
    struct Case
    {
        const char *name;
        std::function<possim::SimReply(const possim::SimRequest &)> reply;
        QString shown;
        bool inPassword; // the keyboard was in the password field, else in the account field
        bool byReturn;   // the return key of the password field sent it
    };
    const auto refused = [](const possim::SimRequest &r) {
        return possim::SimReply::json(envelopeFor(r, QStringLiteral("0"), QStringLiteral("密码错误")));
    };
    // A dropped reply gives no answer at all, which raises the network-failure notice.
    const auto dropped = [](const possim::SimRequest &) { return possim::SimReply::dropped(); };
    const Case cases[] = {
        {"refused, from the password", refused, QStringLiteral("密码错误"), true, false},
        {"refused, from the account", refused, QStringLiteral("密码错误"), false, false},
        {"the POS down, from the password", dropped, QStringLiteral("网络异常，登录失败，请重试！"), true, false},
        {"the POS down, from the account", dropped, QStringLiteral("网络异常，登录失败，请重试！"), false, false},
        {"the POS down, by the return key", dropped, QStringLiteral("网络异常，登录失败，请重试！"), true, true},
    };
    WaiterLoginViewCtl *login = openLogin();
    ASSERT_NE(login, nullptr);
    // Real key and tap events reach the fields only once the window is active.
    ASSERT_TRUE(testsupport::activateWindow());
    // The dialog stays open across all cases, so the DL count only grows. sent is the total
    // expected after each case.
    int sent = 0;
    for (const Case &c : cases) {
        sim().setHandler(QStringLiteral("DL"), c.reply);
        QLineEdit *field = c.inPassword ? login->editWaiterPwd : login->editWaiterCode;
        // The fields are retyped for every case, since each case expects "W01" and "12" again.
        // Example: with the keyboard in the password field, the extra "3" gives W01 and 123. With
        // the keyboard in the account field, it gives W013 and 12.
        testsupport::typeWaiterLogin(login, QStringLiteral("W01"), QStringLiteral("12"), field);
        if (c.byReturn)
            QTest::keyClick(login->window()->windowHandle(), Qt::Key_Return);
        else
            testsupport::fingerTap(login->btnLogin);
        platform::AlertView *notice = testsupport::waitForAlert(c.shown);
        ASSERT_NE(notice, nullptr) << c.name;
        EXPECT_EQ(requestCount(QStringLiteral("DL")), ++sent) << c.name;
        // alertButton0 is the notice's first button; tapping it closes the notice.
        testsupport::fingerTap(notice->findChild<QPushButton *>(QStringLiteral("alertButton0")));
        EXPECT_EQ(testsupport::keyboardHolder(), field) << c.name;
        testsupport::typeAtKeyboard(QStringLiteral("3"));
        EXPECT_EQ(login->editWaiterCode->text(), c.inPassword ? QStringLiteral("W01") : QStringLiteral("W013"))
            << c.name;
        EXPECT_EQ(login->editWaiterPwd->text(), c.inPassword ? QStringLiteral("123") : QStringLiteral("12")) << c.name;
    }

    // Nothing sent: the notice leaves the keyboard where the login put it.
    login->editWaiterCode->clear();
    testsupport::fingerTap(login->editWaiterPwd);
    testsupport::fingerTap(login->btnLogin);
    platform::AlertView *empty = testsupport::waitForAlert(QStringLiteral("账号不能为空"));
    ASSERT_NE(empty, nullptr);
    testsupport::fingerTap(empty->findChild<QPushButton *>(QStringLiteral("alertButton0")));
    EXPECT_EQ(testsupport::keyboardHolder(), login->editWaiterCode);
    testsupport::typeAtKeyboard(QStringLiteral("W"));
    EXPECT_EQ(login->editWaiterCode->text(), QStringLiteral("W"));
    // The count is unchanged, so the empty-account refusal sent nothing.
    EXPECT_EQ(requestCount(QStringLiteral("DL")), sent);
}

TEST_F(WaiterLoginScreen, ForeignReplyIsNotALogin)
{
    // The reply says "1" but overrides machine_no. The dialog must treat it as a protocol error
    // and apply nothing from it, including its waiter_mode.
    sim().setHandler(QStringLiteral("DL"), [](const possim::SimRequest &r) {
        QJsonObject reply = envelopeFor(r, QStringLiteral("1"));
        reply["machine_no"] = "0000000000";
        reply["waiter_mode"] = "0";
        return possim::SimReply::json(reply);
    });
    WaiterLoginViewCtl *login = openLogin();
    login->editWaiterCode->setText(QStringLiteral("W01"));
    tap(login->btnLogin);
    ASSERT_TRUE(waitFor([] { return platform::Alerts::topAlert() != nullptr; }));
    EXPECT_EQ(alertText(), QStringLiteral("登录失败，通讯协议格式错误"));
    EXPECT_EQ(MenuData::sharedInstance().shopCartOper->waiter_mode, QStringLiteral("1"));
    EXPECT_EQ(requestCount(QStringLiteral("DL")), 1);
}

TEST_F(WaiterLoginScreen, AcceptedLoginLeadsToWaiterMainScreenLater)
{
    answerLogin(QStringLiteral("1"), QString(),
                QJsonObject{{"user_name", "张三"}, {"waiter_mode", "0"}, {"is_open_self", "true"}});
    WaiterLoginViewCtl *login = openLogin();
    ASSERT_NE(login, nullptr);
    login->editWaiterCode->setText(QStringLiteral("W01"));
    login->editWaiterPwd->setText(kPassword);
    // Called directly, not through a tap. From its initial off state this turns remember-password
    // on, which the FixPwd preference check at the end relies on.
    login->onBtnFixWaiterPwdClick();
    QPointer<WaiterLoginViewCtl> guard(login);
    QElapsedTimer sinceTap;
    // Started before the tap, so the measured time can only overstate the delay of the main
    // screen.
    sinceTap.start();
    tap(login->btnLogin);

    // The dialog closes and leaves the cover on top before the waiter main screen appears. The
    // check also requires that no alert was ever raised.
    ASSERT_TRUE(waitFor([cover = cover] { return top() == cover; })) << "the dialog closes itself";
    EXPECT_TRUE(platform::Alerts::history().isEmpty());
    const ShopCartOper &cart = *MenuData::sharedInstance().shopCartOper;
    EXPECT_EQ(cart.userCode, QStringLiteral("W01"));
    EXPECT_EQ(cart.waiter_mode, QStringLiteral("0"));
    // The accepted login stores the account, the reply's waiter_mode and is_open_self, and the
    // auto-login state.
    EXPECT_TRUE(cart.isAutoLogin());
    EXPECT_EQ(MenuTools::getCustomValue().value(QStringLiteral("is_open_self")), QStringLiteral("true"));

    // Measured from the tap, which comes before the login's answer: a busy
    // machine makes the wait longer, never shorter.
    ASSERT_TRUE(waitFor([] { return topAs<WaiterMainViewCtrl>() != nullptr; }));
    EXPECT_GE(sinceTap.elapsed(), 400) << "the waiter main screen waits 0.4 seconds";
    auto *main = topAs<WaiterMainViewCtrl>();
    // The main screen gets the typed account and the user_name from the reply.
    EXPECT_EQ(main->waiterCode, QStringLiteral("W01"));
    EXPECT_EQ(main->waiterName, QStringLiteral("张三"));

    // The account fills the next dialog, with the keyboard in the password field.
    EXPECT_EQ(Preference::getInfoStr(QStringLiteral("WaiterCode")), QStringLiteral("W01"));
    EXPECT_TRUE(Preference::getInfoBool(QStringLiteral("FixPwd")));
}

TEST_F(WaiterLoginScreen, PasswordStaysOutOfSettingsAndLog)
{
    // A password left in the settings by an earlier version goes at the next login.
    Preference::commitInfo(QStringLiteral("WaiterPwd"), QStringLiteral("old-secret"));
    answerLogin(QStringLiteral("1"), QString(), QJsonObject{{"user_name", "张三"}});
    WaiterLoginViewCtl *login = openLogin();
    login->editWaiterCode->setText(QStringLiteral("W01"));
    login->editWaiterPwd->setText(kPassword);
    tap(login->btnLogin);
    ASSERT_TRUE(waitFor([] { return topAs<WaiterMainViewCtrl>() != nullptr; }));

    // The server receives the password as typed (the waiter main screen's
    // own requests follow the login).
    possim::SimRequest request;
    // The loop keeps the last DL request. Requests the main screen sends after the login have
    // other operations and are skipped.
    for (const possim::SimRequest &received : sim().requests()) {
        if (received.operation() == QLatin1String("DL"))
            request = received;
    }
    EXPECT_EQ(request.json.value("user_password").toString(), kPassword);
    EXPECT_EQ(request.json.value("user_no").toString(), QStringLiteral("W01"));

    // The settings file is read as raw bytes, so a password kept under any key, or in any form the
    // store writes as plain text, would show up.
    QFile settings(platform::SettingsStore::filePath());
    ASSERT_TRUE(settings.open(QIODevice::ReadOnly));
    const QByteArray stored = settings.readAll();
    EXPECT_FALSE(stored.contains(kPassword.toUtf8()));
    EXPECT_FALSE(stored.contains("old-secret"));
    // The old key must be gone, not just emptied.
    EXPECT_FALSE(stored.contains("WaiterPwd"));
    EXPECT_TRUE(stored.contains("WaiterCode"));

    const QByteArray log = allDayLogs();
    // The request body is logged with no space after the colon; this check depends on that compact
    // JSON form.
    EXPECT_TRUE(log.contains("\"user_no\":\"W01\"")) << "the request is logged";
    EXPECT_FALSE(log.contains(kPassword.toUtf8())) << "but not its password";
}

TEST_F(WaiterLoginScreen, TransferFailureKeepsDialogOpen)
{
    sim().setHandler(QStringLiteral("DL"), [](const possim::SimRequest &) { return possim::SimReply::dropped(); });
    WaiterLoginViewCtl *login = openLogin();
    login->editWaiterCode->setText(QStringLiteral("W01"));
    tap(login->btnLogin);
    // The wait is given 15000 ms so the failure notice for the dropped reply has time to appear.
    ASSERT_TRUE(waitFor([] { return platform::Alerts::topAlert() != nullptr; }, 15000));
    EXPECT_EQ(alertText(), QStringLiteral("网络异常，登录失败，请重试！"));
    EXPECT_EQ(top(), login);
    // The progress hud is gone after the failure, and the dialog is still on top for another try.
    EXPECT_FALSE(login->hud);
    EXPECT_EQ(requestCount(QStringLiteral("DL")), 1); // the cut-off login is not sent again
}

TEST_F(WaiterLoginScreen, ReturnKeysAndMessagePanel)
{
    Preference::commitInfo(QStringLiteral("WaiterCode"), QStringLiteral("W07"));
    // Presented directly with these flags and an empty success callback. The message panel shows
    // its first text view and hides the second. The account comes from the stored WaiterCode, the
    // password field is empty, and remember-password is off.
    WaiterLoginViewCtl *login = WaiterLoginViewCtl::presentFrom(cover, true, false, {});
    ASSERT_NE(login, nullptr);
    ASSERT_TRUE(waitFor([login] { return login->isOnScreen(); }));
    EXPECT_FALSE(login->viewmessage->isHidden());
    EXPECT_FALSE(login->textViewmessage->isHidden());
    EXPECT_TRUE(login->textViewmessage2->isHidden());
    EXPECT_EQ(login->editWaiterCode->text(), QStringLiteral("W07"));
    EXPECT_TRUE(login->editWaiterPwd->text().isEmpty());
    EXPECT_FALSE(login->fixPwd);
    // Return in the account field sends nothing, unlike return in the password field.
    pressReturn(login->editWaiterCode);
    EXPECT_EQ(requestCount(QStringLiteral("DL")), 0) << "return in the account field only moves on";

    // Closing reports nothing to the presenter.
    bool called = false;
    // Set after presentation, so closing with btnClose is checked against a live callback.
    login->waiterLoginSuccess = [&called](const QString &, const QString &) { called = true; };
    tap(login->btnClose);
    ASSERT_TRUE(waitFor([this] { return top() == cover; }));
    EXPECT_FALSE(called);
}

TEST_F(WaiterLoginScreen, RememberPasswordTogglesFromTheBoxAndTheLabel)
{
    WaiterLoginViewCtl *login = openLogin();
    ASSERT_NE(login, nullptr);
    // Compares the check mark's pixmap, pixel for pixel, with the expected picture for the
    // selected or unselected state.
    const auto shows = [login](bool selected) {
        return login->imgCheckRemenberPwd->pixmap().toImage() == AppImages::rememberPassword(selected).toImage();
    };
    ASSERT_TRUE(shows(false));
    // A tap on the box lands on the check mark itself (nothing covers it).
    QWidget *window = login->window();
    const QPoint box = login->imgCheckRemenberPwd->mapTo(window, login->imgCheckRemenberPwd->rect().center());
    // childAt confirms that no other widget covers the box's center, so a tap there reaches the
    // check mark itself.
    ASSERT_EQ(window->childAt(box), login->imgCheckRemenberPwd);

    // A tap on the box, then on the label button, then on the box again turns the setting on, off
    // and on. The box and the label toggle the same fixPwd.
    tap(login->imgCheckRemenberPwd);
    EXPECT_TRUE(login->fixPwd);
    EXPECT_TRUE(shows(true));
    tap(login->btnFixWaiterPwd);
    EXPECT_FALSE(login->fixPwd);
    EXPECT_TRUE(shows(false));
    tap(login->imgCheckRemenberPwd);
    EXPECT_TRUE(login->fixPwd);

    answerLogin(QStringLiteral("0"), QStringLiteral("密码错误"));
    login->editWaiterCode->setText(QStringLiteral("W01"));
    tap(login->btnLogin);
    ASSERT_TRUE(waitFor([] { return platform::Alerts::topAlert() != nullptr; }));
    // The remember-password choice is stored even when the login is refused.
    EXPECT_TRUE(Preference::getInfoBool(QStringLiteral("FixPwd")));
}

TEST_F(WaiterLoginScreen, ReplyAfterTheDialogClosedChangesNothing)
{
    sim().setHandler(QStringLiteral("DL"), [](const possim::SimRequest &r) {
        QJsonObject reply = envelopeFor(r, QStringLiteral("1"));
        reply["user_name"] = "张三";
        reply["waiter_mode"] = "0";
        // The answer comes 300 ms after the request, leaving time to close the dialog while it is
        // on its way.
        return possim::SimReply::delayed(300, possim::SimReply::json(reply));
    });
    bool called = false;
    WaiterLoginViewCtl *login =
        WaiterLoginViewCtl::presentFrom(cover, false, false, [&called](const QString &, const QString &) { called = true; });
    ASSERT_TRUE(waitFor([login] { return login->isOnScreen(); }));
    login->editWaiterCode->setText(QStringLiteral("W01"));
    tap(login->btnLogin);
    // The request must have reached the simulator before the dialog is closed, so the reply is
    // truly in flight.
    ASSERT_TRUE(waitFor([this] { return requestCount(QStringLiteral("DL")) == 1; }));
    QPointer<WaiterLoginViewCtl> guard(login);
    login->dismiss(false);
    ASSERT_TRUE(waitFor([guard] { return guard.isNull(); }));
    // 600 ms is longer than the 300 ms delay, so the late reply arrives during the spin. It must
    // call nothing, change nothing in the cart and raise no alert.
    spin(600);
    EXPECT_FALSE(called);
    EXPECT_EQ(MenuData::sharedInstance().shopCartOper->waiter_mode, QStringLiteral("1"));
    EXPECT_TRUE(MenuData::sharedInstance().shopCartOper->userCode.isEmpty());
    EXPECT_EQ(top(), cover);
    EXPECT_TRUE(platform::Alerts::history().isEmpty());
}
