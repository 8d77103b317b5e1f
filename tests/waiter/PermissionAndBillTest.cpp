// The waiter main screen's permission check before opening a table or
// returning dishes, and the bill load into the waiter cart before ordering,
// against the simulator: what each answer opens or shows, and how many
// requests the simulator received.
#include "WaiterTestEnv.h"

#include "model/FoodInfoOper.h"
#include "platform/ProgressOverlay.h"
#include "waiter/KTNumberView.h"
#include "waiter/WaiterFuncKTCtl.h"
#include "waiter/WaiterMainViewCtrl.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>

using namespace waitertest;

namespace {

// Builds a reply handler that first echoes the request's operation, code and machine_no and then
// adds the given fields. A field with the same key replaces the echoed value. An empty object
// gives a reply that is only the echo, with no success_flag.
possim::Handler answerWith(QJsonObject fields)
{
    // The fields are captured by value, so the handler stays usable after the case array or the
    // temporary object that built it is gone.
    return [fields](const possim::SimRequest &request) {
        QJsonObject reply{{"operation", request.json.value("operation")},
                          {"code", request.json.value("code")},
                          {"machine_no", request.json.value("machine_no")}};
        // Fields are inserted after the echo, so a caller can also override operation, code or
        // machine_no.
        for (auto it = fields.begin(); it != fields.end(); ++it)
            reply.insert(it.key(), it.value());
        return possim::SimReply::json(reply);
    };
}

// Every test starts on the waiter main screen, which the fixture opens after registering the two
// screens that the flows under test push.
class PermissionAndBill : public WaiterTest
{
protected:
    void SetUp() override
    {
        WaiterTest::SetUp();
        // The tests recognise the kind-list menu and the returns screen by checking the top
        // screen's objectName against these two names, rather than driving the real screens.
        registerStandIn(QStringLiteral("MainMenuViewCtl"));
        registerStandIn(QStringLiteral("WaiterFunctionTDCtl"));
        main = openMain();
        // An assert inside SetUp stops the test before its body can run with a null main.
        ASSERT_TRUE(main);
    }

    WaiterMainViewCtrl *main = nullptr;
};

} // namespace

// The whole opening path runs in order: the permission check, the open-table screen, the KT
// request, then the bill query, then the menu.
TEST_F(PermissionAndBill, GrantedOpeningOpensTheTableAndGoesOnToTheMenu)
{
    tapDesk(main, QStringLiteral("A12"));
    tapFunction(main, QStringLiteral("开台"));
    // The overlay text is read straight after the tap, before any waiting, because the check is
    // still in flight at that point.
    EXPECT_EQ(platform::ProgressOverlay::textHistory().last(), QStringLiteral("正在检查权限..."));
    WaiterFuncKTCtl *open = nullptr;
    // topAs casts the screen on top to the given type, so this waits until the open-table screen
    // has been pushed.
    ASSERT_TRUE(waitFor([&] { return (open = topAs<WaiterFuncKTCtl>()) != nullptr; }));
    EXPECT_FALSE(main->hud);
    EXPECT_EQ(received(QStringLiteral("QXJY")), 1);
    // value(0) yields a default request when nothing was recorded, so a missing request fails the
    // comparison instead of reading out of range.
    EXPECT_EQ(requestsOf(QStringLiteral("QXJY")).value(0).json.value("module_id").toString(), QStringLiteral("177"));
    EXPECT_EQ(open->atitleLabel->text(), QStringLiteral("开台<A12-大厅12号桌>"));
    EXPECT_EQ(open->tableCode, QStringLiteral("A12"));
    EXPECT_EQ(open->waiterCode, QStringLiteral("W01"));
    EXPECT_EQ(open->stateName, QStringLiteral("空闲"));
    EXPECT_TRUE(cart().isFromMain);

    // Button 2 of the first pad leads to a manNumberArray of {"1": "2"} after commit, which the
    // check below expects.
    tap(open->pads()[0]->myButton(2));
    tap(open->commitButton);
    // Opened: the desk's bill is read into the cart and the kind-list menu opens.
    TaggedStandIn *menu = nullptr;
    ASSERT_TRUE(waitFor([&] { return (menu = topAs<TaggedStandIn>()) != nullptr; }));
    EXPECT_EQ(menu->objectName(), QStringLiteral("MainMenuViewCtl"));
    EXPECT_TRUE(menu->property("isFromMain").toBool());
    EXPECT_TRUE(cart().isFromMain);
    // Each of KT and ZDCX must have been sent exactly once, so a retry or a doubled bill load
    // fails here.
    EXPECT_EQ(received(QStringLiteral("KT")), 1);
    EXPECT_EQ(received(QStringLiteral("ZDCX")), 1);
    EXPECT_EQ(requestsOf(QStringLiteral("ZDCX"))[0].json.value("desk_no").toString(), QStringLiteral("A12"));
    EXPECT_EQ(cart().orderMode, QStringLiteral("2"));
    EXPECT_EQ(cart().manNumberArray, (QMap<QString, QString>{{"1", "2"}}));
    EXPECT_EQ(cart().userName, QStringLiteral("W01"));
    // The last overlay text is the bill query's, which shows the bill load ran after the
    // permission check.
    EXPECT_EQ(platform::ProgressOverlay::textHistory().last(), QStringLiteral("正在查询账单..."));
    EXPECT_TRUE(alertMessages().isEmpty());
}

// Returns send a different module_id than opening (179 rather than 177) and go straight to their
// own screen.
TEST_F(PermissionAndBill, ReturnsOpenTheirScreenWhenGranted)
{
    tapDesk(main, QStringLiteral("A01"));
    tapFunction(main, QStringLiteral("退单"));
    TaggedStandIn *returns = nullptr;
    ASSERT_TRUE(waitFor([&] { return (returns = topAs<TaggedStandIn>()) != nullptr; }));
    EXPECT_EQ(returns->objectName(), QStringLiteral("WaiterFunctionTDCtl"));
    EXPECT_EQ(received(QStringLiteral("QXJY")), 1);
    EXPECT_EQ(requestsOf(QStringLiteral("QXJY")).value(0).json.value("module_id").toString(), QStringLiteral("179"));
}

// Each case answers the returns check in a way that grants nothing. Each expects its own alert and
// expects the main screen to stay on top with the desk still chosen.
TEST_F(PermissionAndBill, PermissionAnswersThatGrantNothing)
{
    struct Case
    {
        const char *name;
        // With grantedModules for "001" holding only 177, the simulator's own answer to a 179
        // request refuses.
        possim::Handler reply; // none: the simulator's own
        QString shown;
    };
    const Case cases[] = {
        {"refused with a message: the fixed text", {}, QStringLiteral("无此使用权限呦！")},
        {"no success_flag", answerWith({}), QStringLiteral("无此使用权限呦！")},
        {"granted to another device",
         [](const possim::SimRequest &request) {
             // The code is fixed rather than echoed from the request, so the reply does not match
             // what was asked and counts as a protocol error.
             return possim::SimReply::json(QJsonObject{{"operation", "QXJY"},
                                                       {"code", "002"},
                                                       {"machine_no", request.json.value("machine_no")},
                                                       {"success_flag", "1"}});
         },
         QStringLiteral("权限查询失败，通讯协议格式错误")},
        {"granted without an echo",
         [](const possim::SimRequest &) { return possim::SimReply::json(QJsonObject{{"success_flag", "1"}}); },
         QStringLiteral("权限查询失败，通讯协议格式错误")},
        {"not JSON", [](const possim::SimRequest &) { return possim::SimReply::plain("<html>busy</html>"); },
         QStringLiteral("权限查询失败！")},
        {"dropped", [](const possim::SimRequest &) { return possim::SimReply::dropped(); },
         QStringLiteral("权限查询结果数据异常")},
    };
    sim().restaurant().grantedModules[QStringLiteral("001")] = {QStringLiteral("177")};
    int sent = 0;
    for (const Case &c : cases) {
        clearAlerts();
        // Only a non-empty handler replaces the current one. This works because the empty case
        // comes first, before any handler has been set.
        if (c.reply)
            sim().setHandler(QStringLiteral("QXJY"), c.reply);
        tapDesk(main, QStringLiteral("A01"));
        tapFunction(main, QStringLiteral("退单"));
        // The simulator's count accumulates across cases, so after the nth case it must equal n; a
        // case that asked twice would break every later check.
        ++sent;
        // An assert stops at the first case whose alert never shows, since later cases rely on the
        // main screen being back in front.
        ASSERT_TRUE(waitForAlert(c.shown)) << c.name;
        EXPECT_EQ(received(QStringLiteral("QXJY")), sent) << c.name << ": asked once";
        EXPECT_EQ(topAs<WaiterMainViewCtrl>(), main) << c.name;
        // A failed answer must still take down the progress overlay.
        EXPECT_TRUE(platform::ProgressOverlay::visibleOverlays().isEmpty()) << c.name;
        EXPECT_EQ(main->first->code, QStringLiteral("A01")) << c.name << ": the desk stays chosen";
    }
}

TEST_F(PermissionAndBill, OrderingLoadsTheBillAndKeepsTheLinesAddedHere)
{
    // A line added on this device and a line of an earlier bill.
    const FoodItemPtr tofu = menu().foodInfoOper->findFoodItemByItemCode(QStringLiteral("1023"));
    // Two lines of the same dish are built. The first keeps the default submitFlag, as if added
    // here. The second is marked with submitFlag 2, as if from an earlier bill.
    ShopCartInfoPtr local = cart().shopCartAllInfoOf(tofu);
    local->num = 1;
    cart().insert(local);
    ShopCartInfoPtr old = cart().shopCartAllInfoOf(tofu);
    old->num = 3;
    old->submitFlag = QStringLiteral("2");
    cart().insert(old);
    ASSERT_EQ(cart().shopCartAllArr.size(), 2u);

    // The bill holds two items. Only 1021 should reach the cart; 9999 is not expected to appear.
    sim().setHandler(QStringLiteral("ZDCX"),
                     answerWith({{"success_flag", "1"},
                                 {"self_help_money", "0"},
                                 {"desk_no", "V01"},
                                 {"open_desk_time", "2024-01-05 12:00:00"},
                                 {"open_desk_user", "W02"},
                                 {"request", QStringLiteral("靠窗")},
                                 {"order_mode", "2"},
                                 {"customer_type_number_list",
                                  QJsonArray{QJsonObject{{"customer_type_no", "1"}, {"customer_type_number", "3"}},
                                             QJsonObject{{"customer_type_no", "2"}, {"customer_type_number", "2"}}}},
                                 {"item_list", QJsonArray{QJsonObject{{"no", "1021"},
                                                                      {"number", "2"},
                                                                      {"send_mode", "2"},
                                                                      {"order_emp", "W02"}},
                                                          QJsonObject{{"no", "9999"}, {"number", "1"}}}}}));
    tapDesk(main, QStringLiteral("V01"));
    tapFunction(main, QStringLiteral("点菜"));
    TaggedStandIn *menuScreen = nullptr;
    ASSERT_TRUE(waitFor([&] { return (menuScreen = topAs<TaggedStandIn>()) != nullptr; }));
    EXPECT_EQ(menuScreen->objectName(), QStringLiteral("MainMenuViewCtl"));
    // The count is 2: the local line plus the bill's 1021 line. The old tofu line and the 9999
    // item are both gone.
    ASSERT_EQ(cart().shopCartAllArr.size(), 2u) << "the local line and the bill's line";
    // Pointer equality shows the local line object itself is kept, ahead of the bill's line.
    EXPECT_EQ(cart().shopCartAllArr[0], local);
    const ShopCartInfoPtr billLine = cart().shopCartAllArr[1];
    EXPECT_EQ(billLine->foodItem->code, QStringLiteral("1021"));
    // The bill's line takes submitFlag 2, its send_mode as sendFlag and its order_emp as userName.
    EXPECT_EQ(billLine->submitFlag, QStringLiteral("2"));
    EXPECT_EQ(billLine->sendFlag, QStringLiteral("2"));
    EXPECT_EQ(billLine->userName, QStringLiteral("W02"));
    EXPECT_EQ(cart().custInputMemo, QStringLiteral("靠窗"));
    // The cart's user becomes the bill's open_desk_user, W02, not the W01 of the opening test.
    EXPECT_EQ(cart().userName, QStringLiteral("W02"));
    // Each customer_type_no maps to its customer_type_number, giving {"1": "3", "2": "2"}.
    EXPECT_EQ(cart().manNumberArray, (QMap<QString, QString>{{"1", "3"}, {"2", "2"}}));
    EXPECT_TRUE(cart().perNum.isEmpty());
    EXPECT_EQ(received(QStringLiteral("ZDCX")), 1);
    EXPECT_TRUE(alertMessages().isEmpty());
}

// Each case fails the bill load in a different way. Each expects exactly one alert, no menu and an
// empty cart.
TEST_F(PermissionAndBill, FailedBillLoadShowsWhyAndOpensNoMenu)
{
    struct Case
    {
        const char *name;
        possim::Handler reply;
        QString shown;
    };
    const Case cases[] = {
        {"refused without a message", answerWith({{"success_flag", "0"}, {"message", ""}}), QStringLiteral("账单查询失败")},
        {"refused with a message", answerWith({{"success_flag", "0"}, {"message", QStringLiteral("桌台已结账")}}),
         QStringLiteral("桌台已结账")},
        {"another device's bill",
         [](const possim::SimRequest &request) {
             // The operation matches, but machine_no is fixed rather than echoed, so the reply
             // names a device other than the one that asked.
             return possim::SimReply::json(QJsonObject{{"operation", "ZDCX"},
                                                       {"code", request.json.value("code")},
                                                       {"machine_no", "0000000001"},
                                                       {"success_flag", "1"},
                                                       {"order_mode", "1"},
                                                       {"item_list", QJsonArray{}}});
         },
         QStringLiteral("账单查询失败，通讯协议格式错误")},
        {"not JSON", [](const possim::SimRequest &) { return possim::SimReply::plain("oops"); },
         QStringLiteral("账单查询失败，JSON 格式错误")},
        {"dropped", [](const possim::SimRequest &) { return possim::SimReply::dropped(); },
         QStringLiteral("账单查询结果数据异常")},
    };
    const FoodItemPtr tofu = menu().foodInfoOper->findFoodItemByItemCode(QStringLiteral("1023"));
    int sent = 0;
    for (const Case &c : cases) {
        clearAlerts();
        // An earlier-bill line is re-added each round because the previous failure emptied the
        // cart. This way every case checks the clearing afresh.
        ShopCartInfoPtr old = cart().shopCartAllInfoOf(tofu);
        old->num = 3;
        old->submitFlag = QStringLiteral("2");
        cart().insert(old);
        sim().setHandler(QStringLiteral("ZDCX"), c.reply);
        tapDesk(main, QStringLiteral("A02"));
        tapFunction(main, QStringLiteral("点菜"));
        ++sent;
        ASSERT_TRUE(waitForAlert(c.shown)) << c.name;
        // The list must hold only this alert, so a second alert for the same failure fails the
        // case.
        EXPECT_EQ(alertMessages(), QStringList{c.shown}) << c.name;
        EXPECT_EQ(received(QStringLiteral("ZDCX")), sent) << c.name << ": asked once";
        EXPECT_EQ(topAs<WaiterMainViewCtrl>(), main) << c.name << ": no menu";
        // Even a failed load leaves none of the earlier bill's lines in the cart.
        EXPECT_TRUE(cart().shopCartAllArr.empty()) << c.name << ": the earlier bill's lines are gone";
        EXPECT_TRUE(platform::ProgressOverlay::visibleOverlays().isEmpty()) << c.name;
    }
}
