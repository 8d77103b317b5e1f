// The waiter functions that the main screen runs itself: the bill's
// send-order screen, the gift screen, printing the guest bill and calling
// up dishes through the table-service client, each against the simulator.
#include "WaiterTestEnv.h"

#include "SimOperations.h"
#include "dish/CollectionView.h"
#include "platform/ProgressOverlay.h"
#include "sendorder/SenderPaperViewCtl.h"
#include "support/LanguageChecks.h"
#include "waiter/WaiterFunctionTDCtl.h"
#include "waiter/WaiterMainSeatInfoDlgLyt.h"
#include "waiter/WaiterMainViewCtrl.h"

#include <QJsonObject>
#include <QPointer>
#include <utility>

using namespace waitertest;

namespace {

// Empty fixture: these tests share WaiterTest's setup and helpers under a suite name of their own.
class WaiterFunctions : public WaiterTest
{
};

} // namespace

// Prints the guest bill and calls up dishes for desk V02, each once with success and once with
// failure, and checks the alerts, the requests and the desk choice.
TEST_F(WaiterFunctions, PrintAndCallUpTellTheirOutcome)
{
    WaiterMainViewCtrl *main = openMain();
    ASSERT_TRUE(main);
    // Every desk function needs a chosen desk; without one the main screen only asks for a desk
    // and sends nothing.
    tapDesk(main, QStringLiteral("V02"));

    tapFunction(main, QStringLiteral("打印客单"));
    ASSERT_TRUE(waitForAlert(QStringLiteral("打印客用单成功")));
    // The simulator's restaurant keeps its own record of the printed desk, and that record is
    // compared exactly as it stands.
    EXPECT_EQ(sim().restaurant().printedDesks, QStringList{QStringLiteral("DV02")});
    // One tap sends exactly one request under this operation code, posted as a JSON dictionary.
    const auto print = requestsOf(QStringLiteral("DYDC"));
    ASSERT_EQ(print.size(), 1);
    EXPECT_EQ(print[0].kind, possim::SimRequest::Kind::JsonDictionary);
    EXPECT_EQ(print[0].json.value("desk_no").toString(), QStringLiteral("V02"));
    // The request names the device through machine_no, which must equal the test environment's
    // kDevTag.
    EXPECT_EQ(print[0].json.value("machine_no").toString(), kDevTag);

    // Alerts are cleared before each step so that waitForAlert only matches the message of the
    // step that follows.
    clearAlerts();
    tapFunction(main, QStringLiteral("起菜"));
    ASSERT_TRUE(waitForAlert(QStringLiteral("起菜成功")));
    EXPECT_EQ(sim().restaurant().calledUpDesks, QStringList{QStringLiteral("DV02")});
    // Unlike the print request, the call-up request carries no desk_no field.
    EXPECT_FALSE(requestsOf(QStringLiteral("IOSBSQC"))[0].json.contains("desk_no"));

    // A refusal without a message, and a dropped transfer.
    clearAlerts();
    // From here the simulator answers the print request with success_flag "0" and no message,
    // echoing only the operation; the screen then shows its fixed "not opened" text.
    sim().setHandler(QStringLiteral("DYDC"), [](const possim::SimRequest &request) {
        return possim::SimReply::json(QJsonObject{{"operation", request.json.value("operation")}, {"success_flag", "0"}});
    });
    tapFunction(main, QStringLiteral("打印客单"));
    ASSERT_TRUE(waitForAlert(QStringLiteral("暂未开通此功能")));
    clearAlerts();
    // The call-up transfer is dropped, so no reply ever arrives.
    sim().setHandler(QStringLiteral("IOSBSQC"), [](const possim::SimRequest &) { return possim::SimReply::dropped(); });
    tapFunction(main, QStringLiteral("起菜"));
    // Only the arrival of some alert is awaited, because its text for a dropped transfer is not
    // fixed here; it just must not be the success text.
    ASSERT_TRUE(waitFor([] { return !alertMessages().isEmpty(); }));
    EXPECT_NE(alertMessages().first(), QStringLiteral("起菜成功"));
    // Each function was sent twice: once when it succeeded and once when it failed.
    EXPECT_EQ(received(QStringLiteral("DYDC")), 2);
    // A count of two for the call-up also proves the dropped request was not retried.
    EXPECT_EQ(received(QStringLiteral("IOSBSQC")), 2) << "a failed call-up is not sent again";
    // first holds the chosen desk; a failed function leaves it set.
    EXPECT_TRUE(main->first) << "the desk stays chosen";
}

// The POS down: printing the guest bill and calling up dishes tell why in
// the tablet's language, and nothing reaches the POS.
TEST_F(WaiterFunctions, WithThePosDownPrintAndCallUpSpeakChinese)
{
    // The simulator is stopped after the desk is chosen, so both functions meet a refused
    // connection.
    WaiterMainViewCtrl *main = openMain();
    ASSERT_TRUE(main);
    tapDesk(main, QStringLiteral("V02"));
    // The port is kept so the simulator can be started again on the same address for the counts
    // below.
    const quint16 port = sim().port();
    sim().stop();
    // Each function runs in turn; SCOPED_TRACE labels any failure with the function's title.
    for (const char *function : {"打印客单", "起菜"}) {
        SCOPED_TRACE(function);
        clearAlerts();
        tapFunction(main, QString::fromUtf8(function));
        ASSERT_TRUE(waitFor([] { return !alertMessages().isEmpty(); }));
        // Exactly one alert, the connection-refused text, is shown, and no success message follows
        // it.
        EXPECT_EQ(alertMessages(), QStringList{QStringLiteral("连接被拒绝")});
        EXPECT_TRUE(testsupport::speaksChinese(alertMessages().value(0)));
        EXPECT_TRUE(main->first) << "the desk stays chosen";
    }
    // Once the simulator is restarted, zero counts show that neither request reached it while it
    // was down.
    ASSERT_TRUE(sim().start(port));
    EXPECT_EQ(received(QStringLiteral("DYDC")), 0);
    EXPECT_EQ(received(QStringLiteral("IOSBSQC")), 0);
}

// Desk A05 is occupied and holds an empty bill, so the send-order screen's bill query has
// something to answer.
TEST_F(WaiterFunctions, BillEmptiesTheCartAndOpensTheSendOrderScreenWithItsButtons)
{
    ASSERT_TRUE(sim().restaurant().setTableState(QStringLiteral("A05"), QStringLiteral("占用")));
    sim().restaurant().bills.insert(QStringLiteral("A05"), possim::SimBill{});
    WaiterMainViewCtrl *main = openMain();
    ASSERT_TRUE(main);
    tapDesk(main, QStringLiteral("A05"));
    // A line not yet sent is dropped too.
    ShopCartInfoPtr line = cart().shopCartAllInfoOf(menu().foodInfoOper->findFoodItemByItemCode(QStringLiteral("1021")));
    line->num = 2;
    cart().insert(line);
    ASSERT_EQ(cart().shopCartArr.size(), 1u);
    // isFromMain is set so the test can show that opening the bill clears it.
    cart().isFromMain = true;

    tapFunction(main, QStringLiteral("账单查询"));
    // The bill function pushes the send-order screen directly on top of the main screen.
    auto *bill = topAs<SenderPaperViewCtl>();
    ASSERT_TRUE(bill);
    EXPECT_TRUE(bill->selectAndBack);
    EXPECT_FALSE(cart().isFromMain);
    // The unsent line is discarded together with the rest of the cart before the screen reads the
    // bill.
    EXPECT_TRUE(cart().shopCartArr.empty());
    EXPECT_EQ(cart().seatInfoSelected, table(QStringLiteral("A05"))) << "the screen reads the desk's bill";
    // The screen reads the bill itself and shows its add and return buttons.
    ASSERT_TRUE(waitFor([&] { return received(QStringLiteral("ZDCX")) == 1 && !bill->hud; }));
    EXPECT_EQ(requestsOf(QStringLiteral("ZDCX"))[0].json.value("desk_no").toString(), QStringLiteral("A05"));
    EXPECT_FALSE(bill->selectItemButton->isHidden());
    EXPECT_FALSE(bill->backItemButton->isHidden());
}

// While the send-order screen's bill answer is held back, the screen is closed; the next screen
// that loads the bill must hold the bill only once after the late answer arrives.
TEST_F(WaiterFunctions, LateBillOfAClosedSendOrderScreenIsNotLoadedAfterTheNextScreensOwn)
{
    registerStandIn(QStringLiteral("MainMenuViewCtl"));
    ASSERT_TRUE(sim().restaurant().setTableState(QStringLiteral("A05"), QStringLiteral("占用")));
    // A05's bill has one line: item 1021 with quantity 2 and unit code "-1". The cart sizes below
    // count this line.
    possim::SimBill bill;
    possim::SimBillLine chicken;
    chicken.itemNo = QStringLiteral("1021");
    chicken.unitCode = QStringLiteral("-1");
    chicken.quantity = 2;
    bill.lines << chicken;
    sim().restaurant().bills.insert(QStringLiteral("A05"), bill);
    bool delayNext = false;
    int lateAnswers = 0;
    // The handler builds the default simulator answer. When delayNext is set, std::exchange clears
    // the flag and the answer is sent 400 ms late, so only the first ZDCX query after the flag is
    // set gets delayed.
    sim().setHandler(QStringLiteral("ZDCX"), [&](const possim::SimRequest &request) {
        const possim::SimReply answer = possim::defaultOperations().value(request.operation())(request, sim().restaurant());
        if (!std::exchange(delayNext, false))
            return answer;
        ++lateAnswers;
        return possim::SimReply::delayed(400, answer);
    });
    WaiterMainViewCtrl *main = openMain();
    ASSERT_TRUE(main);

    // Each screen that reads the bill into the cart after the send-order
    // screen has gone: the kind-list menu's bill load and the return screen.
    struct Case
    {
        // Title of the function tapped on the main screen after the send-order screen has closed.
        const char *function;
        const char *operation; // what the screen asks for the bill with
        // Tells when that next screen is on top and ready.
        std::function<bool()> shown;
    };
    // For "点菜", ZDCX is not delayed because the send-order screen's query already cleared
    // delayNext; "退单" reads its bill through TCCX and is ready once its overlay has gone.
    const Case cases[] = {
        {"点菜", "ZDCX", [] { return topAs<TaggedStandIn>() != nullptr; }},
        {"退单", "TCCX",
         [] {
             auto *returns = topAs<WaiterFunctionTDCtl>();
             return returns && !returns->hud;
         }},
    };
    for (const Case &c : cases) {
        tapDesk(main, QStringLiteral("A05"));
        delayNext = true;
        // Baseline count, so the wait below sees exactly the send-order screen's own query.
        const int queries = received(QStringLiteral("ZDCX"));
        tapFunction(main, QStringLiteral("账单查询"));
        // The QPointer becomes null when the screen is deleted, so the later wait can detect that
        // it is gone.
        const QPointer<SenderPaperViewCtl> screen(topAs<SenderPaperViewCtl>());
        ASSERT_TRUE(screen) << c.function;
        // The query must have reached the simulator before the dismiss, so its 400 ms answer is
        // already on the way.
        ASSERT_TRUE(waitFor([&] { return received(QStringLiteral("ZDCX")) == queries + 1; })) << c.function;
        // Returning to the main screen triggers a desk-state refresh; this count lets the wait
        // below see it.
        const int refreshes = received(QStringLiteral("BFZT"));
        screen->dismiss(false); // gone before its bill arrived
        ASSERT_TRUE(waitFor([&] { return !screen; })) << c.function;
        // The main screen refreshes its desks as it comes back.
        ASSERT_TRUE(waitFor([&] { return received(QStringLiteral("BFZT")) > refreshes && !main->hud; }))
            << c.function;

        const int asked = received(QLatin1String(c.operation));
        tapDesk(main, QStringLiteral("A05"));
        tapFunction(main, QString::fromUtf8(c.function));
        // The next screen must be up and must have sent exactly one query of its own.
        ASSERT_TRUE(waitFor(c.shown)) << c.function;
        EXPECT_EQ(received(QLatin1String(c.operation)), asked + 1) << c.function;
        // The cart holds the single bill line from the next screen's own load.
        ASSERT_EQ(cart().shopCartAllArr.size(), 1u) << c.function;
        // 600 ms outlasts the 400 ms delay, so the closed screen's answer arrives during this
        // spin.
        spin(600); // the closed screen's bill arrives meanwhile
        // A count still at one shows the late answer from the closed screen added nothing to the
        // cart.
        EXPECT_EQ(cart().shopCartAllArr.size(), 1u) << c.function << ": the bill once";
        platform::Screen *next = platform::ScreenHost::topScreen();
        next->dismiss(false);
        // The next screen is dismissed and the test waits for the main screen, so the following
        // case starts from the board.
        ASSERT_TRUE(waitFor([&] { return topAs<WaiterMainViewCtrl>() == main && !main->hud; })) << c.function;
    }
    // Exactly one delayed answer per case.
    EXPECT_EQ(lateAnswers, 2);
}

TEST_F(WaiterFunctions, GiftOpensItsScreenWithoutACheck)
{
    registerStandIn(QStringLiteral("WaiterFunctionZDCtl"));
    WaiterMainViewCtrl *main = openMain();
    ASSERT_TRUE(main);
    tapDesk(main, QStringLiteral("T01"));
    tapFunction(main, QStringLiteral("赠单"));
    auto *gift = topAs<TaggedStandIn>();
    ASSERT_TRUE(gift);
    EXPECT_EQ(gift->objectName(), QStringLiteral("WaiterFunctionZDCtl"));
    // No QXJY request is sent, so the gift screen opens without the check that other functions run
    // first.
    EXPECT_EQ(received(QStringLiteral("QXJY")), 0);

    // Back on the main screen the desk states are read again.
    gift->dismiss(false);
    // Two BFZT requests are expected: one when the main screen opened and one when it came back.
    ASSERT_TRUE(waitFor([&] { return received(QStringLiteral("BFZT")) == 2 && !main->hud; }));
    // The refresh on return clears the chosen desk.
    EXPECT_FALSE(main->first);
}
