// A table change from the waiter main screen against the simulator: the
// change mode, the confirmation, the authorisation code the server asks for
// a table in use, and every end of the change (done, refused, quit, the
// screen shown again), after which no desk is chosen on the screen or in the
// waiter cart.
#include "WaiterTestEnv.h"

#include "WaiterOperations.h"

#include "foundation/LogFile.h"
#include "platform/ProgressOverlay.h"
#include "support/RequestText.h"
#include "waiter/WaiterMainSeatCollView.h"
#include "waiter/WaiterMainSeatInfoDataSource.h"
#include "waiter/WaiterMainSeatInfoDlgLyt.h"
#include "waiter/WaiterMainViewCtrl.h"
#include "waiter/WaiterReminderViewController.h"
#include "waiter/WiterAuthCodeViewController.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace waitertest;
using namespace testsupport::requesttext;

namespace {

class TableChangeScreen : public WaiterTest
{
protected:
    void SetUp() override
    {
        WaiterTest::SetUp();
        // A party at A01 and one at A02.
        for (const char *desk : {"A01", "A02"}) {
            // The state is set before the main screen opens, so the screen's first read of desk
            // states already shows both desks in use; a fatal failure here stops SetUp, and gtest
            // then skips the test body.
            ASSERT_TRUE(sim().restaurant().setTableState(QLatin1String(desk), QStringLiteral("占用")));
            // Each desk in use gets an empty bill; the later checks of bills.contains("A06") rest
            // on a change moving the bill to the target desk.
            sim().restaurant().bills.insert(QLatin1String(desk), possim::SimBill{});
        }
        // The helpers below dereference main without a check, so a null screen stops the test
        // here.
        main = openMain();
        ASSERT_TRUE(main);
    }

    // A01 chosen, "更换客位", then the target tapped: the confirmation is on top.
    WaiterReminderViewController *startChangeTo(const QString &target)
    {
        tapDesk(main, QStringLiteral("A01"));
        tapFunction(main, QStringLiteral("更换客位"));
        // These are EXPECTs, not ASSERTs, so a broken change mode is reported and the test still
        // goes on to tap the target.
        EXPECT_TRUE(main->isInTableChangeMode());
        EXPECT_FALSE(main->reminderView->isHidden());
        // In change mode the data source marks no desk even though A01 was just tapped; the source
        // desk is held in main->first instead, as the next line checks.
        EXPECT_EQ(main->waiterMainSeatInfoDataSource->selSeatCode, QString()) << "no desk marked";
        EXPECT_EQ(main->first->code, QStringLiteral("A01"));
        tapDesk(main, target);
        // Returns null when the confirmation is not on top; EXPECT_TRUE does not stop the test, so
        // every caller ASSERTs on the result before using it.
        auto *confirm = topAs<WaiterReminderViewController>();
        EXPECT_TRUE(confirm);
        return confirm;
    }

    // The change has ended: no mode, no reminder, no desk chosen anywhere.
    void expectEnded()
    {
        // All checks are EXPECTs, so one run reports every piece of change state left behind, not
        // only the first.
        EXPECT_FALSE(main->isInTableChangeMode());
        EXPECT_TRUE(main->reminderView->isHidden());
        EXPECT_FALSE(main->waiterMainSeatInfoDlgLyt->isSwitchTable);
        EXPECT_FALSE(main->first.has_value());
        EXPECT_EQ(main->waiterMainSeatInfoDataSource->selSeatCode, QString());
        // After the change the cart still holds a seatInfoSelected object, but with an empty code;
        // a null pointer fails this check as well.
        EXPECT_TRUE(cart().seatInfoSelected && cart().seatInfoSelected->code.isEmpty());
        // main on top means no confirmation, code pop-up or other screen is left above it.
        EXPECT_EQ(topAs<WaiterMainViewCtrl>(), main);
    }

    // Set in SetUp and null before it.
    WaiterMainViewCtrl *main = nullptr;
};

} // namespace

TEST_F(TableChangeScreen, ChangeToAFreeDeskIsConfirmedSentAndEnded)
{
    // Taken before the change so the cart's selected seat can be compared with the same object the
    // table lookup returns.
    const SeatInfoPtr a01 = table(QStringLiteral("A01"));
    WaiterReminderViewController *confirm = startChangeTo(QStringLiteral("A06"));
    ASSERT_TRUE(confirm);
    // The confirmation shows the desks' display names, not their codes A01 and A06.
    EXPECT_EQ(confirm->oldSeatName->text(), QStringLiteral("大厅1号桌"));
    EXPECT_EQ(confirm->newSeatName->text(), QStringLiteral("大厅6号桌"));
    EXPECT_EQ(cart().seatInfoSelected, a01);
    // Both ends of the change are in the cart before anything is sent.
    EXPECT_EQ(cart().seatInfoChanged, table(QStringLiteral("A06")));

    tap(confirm->confirmButton);
    ASSERT_TRUE(waitForAlert(QStringLiteral("大厅1号桌已换到大厅6号桌")));
    // Exactly one "HT" request: A06 is free, so no code is asked for and nothing is sent a second
    // time.
    const auto sent = requestsOf(QStringLiteral("HT"));
    ASSERT_EQ(sent.size(), 1);
    // The body is compared with a stored golden file as a whole, so any change in field order or
    // formatting of the request fails here.
    EXPECT_EQ(sent[0].body, golden("HT-A01-A06.txt"));
    // The simulator's own handling moved the bill to the target desk.
    EXPECT_TRUE(sim().restaurant().bills.contains(QStringLiteral("A06")));
    expectEnded();
    // The desk states are read again.
    ASSERT_TRUE(waitFor([&] { return received(QStringLiteral("BFZT")) == 2 && !main->hud; }));
    EXPECT_EQ(table(QStringLiteral("A06"))->stateInfo->stateName, QStringLiteral("占用"));
    EXPECT_EQ(table(QStringLiteral("A01"))->stateInfo->stateName, QStringLiteral("空闲"));
}

TEST_F(TableChangeScreen, TheReminderLeavesEveryDeskWithinReach)
{
    // All rectangles are mapped into the top window so the reminder and the tiles are compared in
    // one coordinate system.
    QWidget *window = platform::ScreenHost::window();
    const QRect gridBefore = main->seatColl->geometry();
    tapDesk(main, QStringLiteral("A01"));
    tapFunction(main, QStringLiteral("更换客位"));
    ASSERT_FALSE(main->reminderView->isHidden());
    const QRect reminder(main->reminderView->mapTo(window, QPoint(0, 0)), main->reminderView->size());
    // A tap anywhere on a tile of the first row reaches the tile, its top
    // edge included, and the reminder covers no tile.
    for (int item = 0; item < 4; ++item) {
        QWidget *tile = main->seatColl->cellForItem(item);
        ASSERT_TRUE(tile) << item;
        const QRect onWindow(tile->mapTo(window, QPoint(0, 0)), tile->size());
        EXPECT_FALSE(onWindow.intersects(reminder)) << item;
        // The hit test is made 6 pixels below the tile's top edge; the widget found there must be
        // the tile or one inside it, so nothing lies over the tile at that point.
        QWidget *hit = window->childAt(onWindow.center().x(), onWindow.top() + 6);
        EXPECT_TRUE(hit == tile || tile->isAncestorOf(hit)) << item;
    }
    // The grid has its whole height again once the change ends.
    tapDesk(main, QStringLiteral("A06"));
    auto *confirm = topAs<WaiterReminderViewController>();
    ASSERT_TRUE(confirm);
    tap(confirm->quitButton);
    expectEnded();
    // The grid gets back exactly the geometry it had before the change mode began.
    EXPECT_EQ(main->seatColl->geometry(), gridBefore);
}

TEST_F(TableChangeScreen, DeskInUseAsksForACodeThatIsTypedHidden)
{
    // A02 was put in use in SetUp, so the simulator answers the first request by asking for a
    // code.
    WaiterReminderViewController *confirm = startChangeTo(QStringLiteral("A02"));
    ASSERT_TRUE(confirm);
    tap(confirm->confirmButton);
    WiterAuthCodeViewController *code = nullptr;
    // The lambda assigns code by reference, so once waitFor returns true, code points to the
    // pop-up.
    ASSERT_TRUE(waitFor([&] { return (code = topAs<WiterAuthCodeViewController>()) != nullptr; }));
    EXPECT_TRUE(alertMessages().isEmpty()) << "the server's request for a code is not shown";
    // The change mode and the switch flag stay on while the code is asked for.
    EXPECT_FALSE(main->reminderView->isHidden());
    EXPECT_TRUE(main->waiterMainSeatInfoDlgLyt->isSwitchTable);
    // Password echo mode keeps the typed digits hidden on screen.
    EXPECT_EQ(code->codeTF->echoMode(), QLineEdit::Password);

    // An empty code sends nothing.
    tap(code->confirmButton);
    // The empty code is refused on the device: the "HT" count stays at the single request that
    // drew the pop-up.
    EXPECT_EQ(alertMessages(), QStringList{QStringLiteral("请输入授权码")});
    EXPECT_EQ(received(QStringLiteral("HT")), 1);

    // Cleared so that the next alert check sees only what follows.
    clearAlerts();
    typeText(code->codeTF, QStringLiteral("8888"));
    tap(code->confirmButton);
    // A target in use yields a different success message from the one a free desk gives.
    ASSERT_TRUE(waitForAlert(QStringLiteral("大厅1号桌已并入大厅2号桌")));
    const auto sent = requestsOf(QStringLiteral("HT"));
    ASSERT_EQ(sent.size(), 2);
    // The second request carries the code and both desk codes as JSON fields.
    EXPECT_EQ(sent[1].json.value("auth_code").toString(), QStringLiteral("8888"));
    EXPECT_EQ(sent[1].json.value("old_desk_no").toString(), QStringLiteral("A01"));
    EXPECT_EQ(sent[1].json.value("new_desk_no").toString(), QStringLiteral("A02"));
    expectEnded();

    // The day log holds the request without the code.
    QDir logs(LogFile::folderPath());
    // Every file in the log folder is read and joined, so the check does not depend on the log
    // file's name.
    QByteArray logged;
    for (const QString &name : logs.entryList(QDir::Files)) {
        QFile file(logs.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        logged += file.readAll();
    }
    EXPECT_TRUE(logged.contains("\"auth_code\""));
    // The key is logged, but "8888" appears nowhere in the logs.
    EXPECT_FALSE(logged.contains("8888"));
}

// The code pop-up's field gets the keyboard back from the notice of its own
// refusal of an empty code and from the one that ends its request with the
// POS down (its overlay took the keyboard first): the code is typed on
// without a tap on the field, and the pop-up stays for another try.
TEST_F(TableChangeScreen, TheCodeFieldGetsItsKeyboardBackAfterAFailure)
{
    WaiterReminderViewController *confirm = startChangeTo(QStringLiteral("A02"));
    ASSERT_TRUE(confirm);
    // Qt gives keyboard focus only to widgets of the active window, and this test checks who holds
    // the keyboard.
    ASSERT_TRUE(activateWindow());
    fingerTap(confirm->confirmButton);
    WiterAuthCodeViewController *code = nullptr;
    ASSERT_TRUE(waitFor([&] { return (code = topAs<WiterAuthCodeViewController>()) != nullptr; }));
    // Every "HT" request from here on is dropped; the first one, which drew the pop-up, has
    // already been answered.
    sim().setHandler(QStringLiteral("HT"), [](const possim::SimRequest &) { return possim::SimReply::dropped(); });
    struct Case
    {
        const char *name;
        QString typed;
        QString shown;
        int sent; // "HT" requests received by then
    };
    // The sent counts add up across cases: 1 is the request before the pop-up, and 2 adds the
    // "1234" request.
    const Case cases[] = {
        {"an empty code", QString(), QStringLiteral("请输入授权码"), 1},
        {"the POS down", QStringLiteral("1234"), QStringLiteral("换台失败"), 2},
    };
    for (const Case &c : cases) {
        // The field is emptied each round, so the expected text is c.typed plus "5".
        code->codeTF->clear();
        // The keyboard starts at the field, so the notice takes it from there and must give it
        // back.
        fingerTap(code->codeTF);
        if (!c.typed.isEmpty())
            testsupport::typeAtKeyboard(c.typed);
        fingerTap(code->confirmButton);
        platform::AlertView *notice = waitForAlert(c.shown);
        ASSERT_NE(notice, nullptr) << c.name;
        // The empty case sends nothing, so the count is still 1.
        EXPECT_EQ(received(QStringLiteral("HT")), c.sent) << c.name;
        // The notice's button is found by its object name and tapped like any other.
        fingerTap(notice->findChild<QPushButton *>(QStringLiteral("alertButton0")));
        // The field holds the keyboard again without being tapped.
        EXPECT_EQ(testsupport::keyboardHolder(), code->codeTF) << c.name;
        testsupport::typeAtKeyboard(QStringLiteral("5"));
        // For example, "1234" then "5" gives "12345", and the empty case gives just "5".
        EXPECT_EQ(code->codeTF->text(), c.typed + QStringLiteral("5")) << c.name;
        EXPECT_EQ(topAs<WiterAuthCodeViewController>(), code) << c.name;
    }
}

TEST_F(TableChangeScreen, EnterInTheCodeFieldConfirmsLikeTheButton)
{
    WaiterReminderViewController *confirm = startChangeTo(QStringLiteral("A02"));
    ASSERT_TRUE(confirm);
    tap(confirm->confirmButton);
    WiterAuthCodeViewController *code = nullptr;
    ASSERT_TRUE(waitFor([&] { return (code = topAs<WiterAuthCodeViewController>()) != nullptr; }));
    const auto pressEnter = [&code] {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        // sendEvent delivers the key press straight to the field, whatever the focus routing.
        QApplication::sendEvent(code->codeTF, &press);
    };
    // An empty field sends nothing on Enter either.
    code->codeTF->setFocus();
    pressEnter();
    EXPECT_EQ(alertMessages(), QStringList{QStringLiteral("请输入授权码")});
    // The refused Enter leaves no request in flight.
    EXPECT_TRUE(nothingInTheAir());
    EXPECT_EQ(received(QStringLiteral("HT")), 1);

    clearAlerts();
    typeText(code->codeTF, QStringLiteral("8888"));
    pressEnter();
    ASSERT_TRUE(waitForAlert(QStringLiteral("大厅1号桌已并入大厅2号桌")));
    // An ASSERT, since the next line reads the request at index 1.
    ASSERT_EQ(received(QStringLiteral("HT")), 2);
    EXPECT_EQ(requestsOf(QStringLiteral("HT"))[1].json.value("auth_code").toString(), QStringLiteral("8888"));
    expectEnded();
}

TEST_F(TableChangeScreen, RejectedCodeIsReportedAsAFailure)
{
    struct Case
    {
        const char *name;
        QString message; // what the server says to the code
        QString shown;
    };
    const Case cases[] = {
        {"with a message", QStringLiteral("授权码错误"), QStringLiteral("授权码错误")},
        {"without a message", QString(), QStringLiteral("换台失败")},
    };
    for (const Case &c : cases) {
        clearAlerts();
        // c is captured by value, so the handler keeps its case after the loop moves on. Every
        // answer has success_flag "0"; a request without a code gets the message asking for one,
        // which brings up the pop-up, and a request with a code gets the case's message.
        sim().setHandler(QStringLiteral("HT"), [c](const possim::SimRequest &request) {
            const bool withCode = !request.json.value("auth_code").toString().isEmpty();
            return possim::SimReply::json(QJsonObject{{"operation", "HT"},
                                                      {"code", request.json.value("code")},
                                                      {"machine_no", request.json.value("machine_no")},
                                                      {"success_flag", "0"},
                                                      {"auth_flg", withCode ? "0" : "0"},
                                                      {"message", withCode ? c.message : QStringLiteral("需要授权")}});
        });
        // Each round starts a fresh change from A01, which is possible because the previous round
        // ended its change.
        WaiterReminderViewController *confirm = startChangeTo(QStringLiteral("A02"));
        ASSERT_TRUE(confirm) << c.name;
        tap(confirm->confirmButton);
        WiterAuthCodeViewController *code = nullptr;
        ASSERT_TRUE(waitFor([&] { return (code = topAs<WiterAuthCodeViewController>()) != nullptr; })) << c.name;
        typeText(code->codeTF, QStringLiteral("1111"));
        // What the field holds as the pop-up goes, read before it is deleted.
        QString leftInField = code->codeTF->text();
        QObject::connect(code->codeTF, &QLineEdit::textChanged, [&leftInField](const QString &text) {
            leftInField = text;
        });
        tap(code->confirmButton);
        ASSERT_TRUE(waitForAlert(c.shown)) << c.name;
        // Only one alert: the refusal of a sent code neither opens the pop-up again nor adds a
        // second notice.
        EXPECT_EQ(alertMessages(), QStringList{c.shown}) << c.name << ": no second code pop-up, no empty notice";
        EXPECT_EQ(leftInField, QString()) << c.name << ": the code is not kept";
        expectEnded();
        // The overlay must be gone before the next round taps the screen.
        ASSERT_TRUE(waitFor([&] { return !main->hud; }));
    }
    // The confirmation's own refusal without a message reads the same.
    clearAlerts();
    // This refusal answers the first request directly, with auth_flg "1" and no message, so no
    // code pop-up comes in between.
    sim().setHandler(QStringLiteral("HT"), [](const possim::SimRequest &request) {
        return possim::SimReply::json(QJsonObject{{"operation", "HT"},
                                                  {"code", request.json.value("code")},
                                                  {"machine_no", request.json.value("machine_no")},
                                                  {"success_flag", "0"},
                                                  {"auth_flg", "1"}});
    });
    WaiterReminderViewController *confirm = startChangeTo(QStringLiteral("A03"));
    ASSERT_TRUE(confirm);
    tap(confirm->confirmButton);
    ASSERT_TRUE(waitForAlert(QStringLiteral("换台失败")));
    expectEnded();
}

TEST_F(TableChangeScreen, AnAcceptedChangeEndsItWhateverItsCodeFlag)
{
    // The code flag counts only in a refusal: an accepted change asks for no code.
    sim().setHandler(QStringLiteral("HT"), [this](const possim::SimRequest &request) {
        // The simulator's normal "HT" handling runs, so the bill really moves; only auth_flg is
        // forced into its answer.
        possim::SimReply reply = possim::operationHT(request, sim().restaurant());
        // The reply text is parsed back into an object so the field can be added.
        QJsonObject answer = QJsonDocument::fromJson(reply.text.toUtf8()).object();
        answer.insert("auth_flg", "0");
        return possim::SimReply::json(answer);
    });
    WaiterReminderViewController *confirm = startChangeTo(QStringLiteral("A06"));
    ASSERT_TRUE(confirm);
    tap(confirm->confirmButton);
    ASSERT_TRUE(waitForAlert(QStringLiteral("大厅1号桌已换到大厅6号桌")));
    // One request only: no second request is sent with a code.
    EXPECT_EQ(received(QStringLiteral("HT")), 1);
    EXPECT_TRUE(sim().restaurant().bills.contains(QStringLiteral("A06")));
    expectEnded();
    ASSERT_TRUE(waitFor([&] { return received(QStringLiteral("BFZT")) == 2 && !main->hud; }));
    EXPECT_EQ(topAs<WaiterMainViewCtrl>(), main) << "no code pop-up";
}

TEST_F(TableChangeScreen, FailedOrForeignAnswersKeepThePopUpForAnotherTry)
{
    // A single confirmation serves every case, since each failure leaves it on top.
    WaiterReminderViewController *confirm = startChangeTo(QStringLiteral("A06"));
    ASSERT_TRUE(confirm);
    struct Case
    {
        const char *name;
        std::function<possim::SimReply(const possim::SimRequest &)> reply;
        QString shown;
    };
    const Case cases[] = {
        {"dropped", [](const possim::SimRequest &) { return possim::SimReply::dropped(); }, QStringLiteral("换台失败")},
        {"not JSON", [](const possim::SimRequest &) { return possim::SimReply::plain("busy"); }, QStringLiteral("换台失败")},
        {"another device's answer",
         [](const possim::SimRequest &request) {
             // The answer's code is a fixed value instead of the request's own, which the earlier
             // handlers echo back.
             return possim::SimReply::json(QJsonObject{{"operation", "HT"},
                                                       {"code", "002"},
                                                       {"machine_no", request.json.value("machine_no")},
                                                       {"success_flag", "1"},
                                                       {"message", "换台成功"}});
         },
         QStringLiteral("换台失败，通讯协议格式错误")},
    };
    // Counts the requests sent so far, one per tap on confirm.
    int sent = 0;
    for (const Case &c : cases) {
        clearAlerts();
        sim().setHandler(QStringLiteral("HT"), c.reply);
        tap(confirm->confirmButton);
        ++sent;
        ASSERT_TRUE(waitForAlert(c.shown)) << c.name;
        EXPECT_EQ(received(QStringLiteral("HT")), sent) << c.name << ": sent once";
        EXPECT_EQ(topAs<WaiterReminderViewController>(), confirm) << c.name;
        // No overlay is left on the confirmation after the failure.
        EXPECT_FALSE(confirm->hud) << c.name;
        EXPECT_TRUE(main->isInTableChangeMode()) << c.name;
        EXPECT_FALSE(sim().restaurant().bills.contains(QStringLiteral("A06"))) << c.name;
    }
    // Confirming again sends a whole new request, which the server takes.
    clearAlerts();
    // Without a handler the simulator's default handling applies, and it accepts the change.
    sim().removeHandler(QStringLiteral("HT"));
    tap(confirm->confirmButton);
    ASSERT_TRUE(waitForAlert(QStringLiteral("大厅1号桌已换到大厅6号桌")));
    EXPECT_EQ(received(QStringLiteral("HT")), sent + 1);
    expectEnded();
}

TEST_F(TableChangeScreen, QuitAndComingBackEndTheChangeWithoutARequest)
{
    // Quitting the confirmation.
    WaiterReminderViewController *confirm = startChangeTo(QStringLiteral("A06"));
    ASSERT_TRUE(confirm);
    tap(confirm->quitButton);
    // Quitting clears the target from the cart.
    EXPECT_FALSE(cart().seatInfoChanged);
    expectEnded();

    // Quitting the code pop-up.
    confirm = startChangeTo(QStringLiteral("A02"));
    ASSERT_TRUE(confirm);
    tap(confirm->confirmButton);
    WiterAuthCodeViewController *code = nullptr;
    ASSERT_TRUE(waitFor([&] { return (code = topAs<WiterAuthCodeViewController>()) != nullptr; }));
    // A partial code is typed and then dropped by quitting.
    typeText(code->codeTF, QStringLiteral("12"));
    tap(code->quitButton);
    EXPECT_FALSE(cart().seatInfoChanged);
    expectEnded();
    // Still only the request that drew the pop-up: quitting sends nothing.
    EXPECT_EQ(received(QStringLiteral("HT")), 1);

    // The screen shown again while the change waits for its target.
    registerStandIn(QStringLiteral("WaiterFunctionZDCtl"));
    tapDesk(main, QStringLiteral("A01"));
    tapFunction(main, QStringLiteral("更换客位"));
    tapFunction(main, QStringLiteral("赠单")); // the desk is still chosen
    auto *gift = topAs<TaggedStandIn>();
    ASSERT_TRUE(gift);
    gift->dismiss(false);
    // Waiting for main to be on top again means the main screen has been shown again while the
    // change still waited for a target.
    ASSERT_TRUE(waitFor([&] { return topAs<WaiterMainViewCtrl>() == main; }));
    expectEnded();
    EXPECT_EQ(received(QStringLiteral("HT")), 1);
    // Ending the change this way shows no notice.
    EXPECT_TRUE(alertMessages().isEmpty());
}
