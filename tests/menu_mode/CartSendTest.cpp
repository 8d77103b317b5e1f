// The page-mode cart screen's table picker and send road against the POS
// simulator: the table states, the send checks, the waiter login, "KT" for a
// free table, "DC", the order's outcomes and the retry. Counts what the
// simulator received.
#include "CartScreenEnv.h"

#include "app/WaiterLoginViewCtl.h"
#include "foundation/MenuTools.h"
#include "menu_mode/MMShopCartCollView.h"
#include "menu_mode/MMShopCartPkgHCell.h"
#include "menu_mode/MMShopCartViewCtl.h"
#include "menu_mode/SeatGroupCell.h"
#include "menu_mode/SeatGroupHeadView.h"
#include "model/SeatInfoOper.h"
#include "model/UserInfoModel.h"
#include "package/MMPackageCollCell.h"
#include "package/MMPackageViewCtl.h"
#include "package/PackageGridView.h"
#include "platform/ProgressOverlay.h"
#include "support/ScreenWaits.h"
#include "support/ScreenshotDir.h"
#include "support/SetMealCells.h"
#include "support/SimulatorHelpers.h"
#include "support/WaiterLoginTyping.h"

#include <QJsonObject>
#include <algorithm>
#include <climits>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace mmcarttest;

namespace {

// Builds a reply that echoes the request's operation, code and machine_no, with the given
// success_flag and message (empty by default). The tests pass "0" for a refusal, or overwrite one
// echoed field to get a reply that does not match its request.
QJsonObject envelope(const possim::SimRequest &request, const QString &flag, const QString &message = QString())
{
    return QJsonObject{{"operation", request.json.value("operation").toString()},
                       {"code", request.json.value("code").toString()},
                       {"machine_no", request.json.value("machine_no").toString()},
                       {"success_flag", flag},
                       {"message", message}};
}

class CartSend : public CartScreenTest
{
protected:
    // Set by open() and null before it. Every helper below dereferences it, so open() must run
    // first.
    MMShopCartViewCtl *screen = nullptr;

    void open() { screen = openCart(); }

    // Opens the table picker and waits until it shows (or an alert came).
    bool openPicker()
    {
        tap(screen->btnDesk);
        // This is also true when an alert came up instead of the picker. Callers check for
        // themselves whether seatGroupView is visible.
        return waitFor([this] { return !screen->hud && (!screen->seatGroupView->isHidden() || topAlert()); });
    }
    // The tile of the table in the picker; nullptr when it is not offered.
    SeatGroupCell *tile(const QString &code) const
    {
        // Walks the groups by section index s and their tables by item index i. The cell is then
        // taken from seatGroupColl at that same section and item, which relies on the view keeping
        // seatGroupArray's order.
        for (size_t s = 0; s < screen->seatGroupArray.size(); ++s) {
            const auto &tables = screen->seatGroupArray[s]->seatInfoArr;
            for (size_t i = 0; i < tables.size(); ++i) {
                if (tables[i]->code == code)
                    return qobject_cast<SeatGroupCell *>(screen->seatGroupColl->cellForItem(int(s), int(i)));
            }
        }
        return nullptr;
    }
    void chooseTable(const QString &code)
    {
        // An ASSERT inside this void helper only returns from the helper, and the test goes on.
        // Callers that must stop on failure need to check HasFatalFailure or act on the state
        // themselves.
        ASSERT_TRUE(openPicker());
        SeatGroupCell *cell = tile(code);
        ASSERT_TRUE(cell) << code.toStdString();
        tap(cell);
        // Tapping an offered tile is expected to pick it and close the picker at once.
        ASSERT_TRUE(screen->seatGroupView->isHidden());
    }
    // Send, then the waiter login with W01.
    void sendAndLogIn()
    {
        tap(screen->btnSend);
        ASSERT_TRUE(loginAs(QStringLiteral("W01"), QStringLiteral("1234")));
    }
    possim::SimRequest lastOf(const QString &operation) const
    {
        // Keeps overwriting found, so it returns the last request of that operation. When there is
        // none it returns a default-constructed SimRequest.
        possim::SimRequest found;
        for (const possim::SimRequest &request : m_simRequests())
            if (request.operation() == operation)
                found = request;
        return found;
    }
    // sim() is reached through a const_cast so that const helpers such as lastOf can read the
    // request list.
    QList<possim::SimRequest> m_simRequests() const { return const_cast<CartSend *>(this)->sim().requests(); }
    bool loginOnTop() const { return qobject_cast<WaiterLoginViewCtl *>(platform::ScreenHost::topScreen()); }
    // A saved line of 宫保鸡丁 for two at the free table A03, sent and logged
    // in, the first "DC" dropped on its way: the alert that reports it.
    platform::AlertView *sendWithTheFirstOrderDropped()
    {
        add(QStringLiteral("1021"));
        cart().writePList();
        open();
        chooseTable(QStringLiteral("A03"));
        typeText(screen->manCountTextField, QStringLiteral("2"));
        // Only the first "DC" is dropped: ordersSeen counts each "DC" request. Returning nullopt
        // lets the simulator answer every other request, and every later order, as usual.
        sim().setIntercept([this](const possim::SimRequest &r) -> std::optional<possim::SimReply> {
            if (r.operation() == QStringLiteral("DC") && ++ordersSeen == 1)
                return possim::SimReply::dropped();
            return std::nullopt;
        });
        sendAndLogIn();
        // Returns null when the alert never shows. Callers ASSERT on it before using it.
        return waitForAlert(QStringLiteral("下单失败"));
    }
    // Counts "DC" requests seen by the intercept. The fixture is rebuilt for each test, so it
    // starts at 0 every time.
    int ordersSeen = 0;
};

} // namespace

// ---- Table picker ----------------------------------------------------------------

TEST_F(CartSend, PickerOffersFreeOccupiedAndPrepaidTablesByGroup)
{
    add(QStringLiteral("1021"));
    ASSERT_TRUE(sim().restaurant().setTableState(QStringLiteral("A02"), QStringLiteral("占用")));
    ASSERT_TRUE(sim().restaurant().setTableState(QStringLiteral("V03"), QStringLiteral("预付")));
    // A02 is occupied, V03 prepaid and V02 reserved. Only the reserved one should be left out of
    // the picker.
    ASSERT_TRUE(sim().restaurant().setTableState(QStringLiteral("V02"), QStringLiteral("预订")));
    open();
    ASSERT_TRUE(openPicker());
    ASSERT_FALSE(screen->seatGroupView->isHidden());
    // Three groups come back from the query, one section each. Z01 belongs to none of them.
    ASSERT_EQ(screen->seatGroupArray.size(), 3u);
    EXPECT_EQ(screen->seatGroupColl->numberOfSections(), 3);
    auto *header = qobject_cast<SeatGroupHeadView *>(screen->seatGroupColl->headerView(1));
    ASSERT_TRUE(header);
    EXPECT_EQ(header->nameLabel->text(), QStringLiteral("包间"));
    // Four 170-wide tiles plus three 10-wide gaps: 680 + 30 = 710 wide, at a height of 40.
    EXPECT_EQ(header->size(), QSize(4 * 170 + 3 * 10, 40)) << "over a line of four tiles";
    EXPECT_EQ(screen->seatGroupColl->cellForItem(0, 0)->size(), QSize(170, 72));
    EXPECT_TRUE(tile(QStringLiteral("A02")));
    EXPECT_TRUE(tile(QStringLiteral("V03")));
    EXPECT_FALSE(tile(QStringLiteral("V02"))) << "a reserved table is not offered";
    EXPECT_FALSE(tile(QStringLiteral("Z01"))) << "a table of no listed group";
    // The tile's shown colour must be the one SeatGroupCell derives from that table's state info.
    EXPECT_EQ(tile(QStringLiteral("A02"))->shownBackground(),
              SeatGroupCell::backgroundColor(*table(QStringLiteral("A02"))->stateInfo));

    // The table button again closes the picker without a query.
    tap(screen->btnDesk);
    EXPECT_TRUE(screen->seatGroupView->isHidden());
    // Still 1: the query came from opening the picker, and closing it sends none.
    EXPECT_EQ(received("BFZT"), 1);

    chooseTable(QStringLiteral("V03"));
    EXPECT_EQ(screen->selectDeskLabel->text(), QStringLiteral("兰亭"));
    EXPECT_EQ(cart().seatInfoSelected, table(QStringLiteral("V03")));
    // chooseTable opens the picker again, and that second opening brings a second "BFZT".
    EXPECT_EQ(received("BFZT"), 2);
}

// Each group's orange header stands over its tiles, as wide as their lines:
// from the first tile's left edge to the right end of a full line, also
// over a group whose tiles do not fill one line.
TEST_F(CartSend, PickerGroupHeadersAreAsWideAsTheirRows)
{
    add(QStringLiteral("1021"));
    // 包间 keeps two tables on offer: V03 to V06 are reserved.
    for (const char *code : {"V03", "V04", "V05", "V06"})
        ASSERT_TRUE(sim().restaurant().setTableState(QLatin1String(code), QStringLiteral("预订")));
    open();
    ASSERT_TRUE(openPicker());
    ASSERT_FALSE(screen->seatGroupView->isHidden());
    MMShopCartCollView *picker = screen->seatGroupColl;
    ASSERT_EQ(picker->numberOfSections(), 3);

    struct Group
    {
        QString name;
        int tiles;
    };
    const Group groups[] = {{QStringLiteral("大厅"), 12}, {QStringLiteral("包间"), 2}, {QStringLiteral("露台"), 6}};
    // A full line of tiles: the widest one laid out.
    int fullLeft = INT_MAX;
    int fullRight = 0;
    for (int s = 0; s < picker->numberOfSections(); ++s) {
        for (int i = 0; i < picker->numberOfItems(s); ++i) {
            fullLeft = std::min(fullLeft, picker->cellForItem(s, i)->geometry().left());
            fullRight = std::max(fullRight, picker->cellForItem(s, i)->geometry().right());
        }
    }
    // QRect::right() is inclusive, hence the + 1. The span must be 4 * 170 + 3 * 10 = 710.
    ASSERT_EQ(fullRight - fullLeft + 1, 4 * 170 + 3 * 10) << "four tiles make a line";
    for (int s = 0; s < 3; ++s) {
        SCOPED_TRACE(groups[s].name.toStdString());
        auto *header = qobject_cast<SeatGroupHeadView *>(picker->headerView(s));
        ASSERT_TRUE(header);
        EXPECT_EQ(header->nameLabel->text(), groups[s].name);
        ASSERT_EQ(picker->numberOfItems(s), groups[s].tiles);
        // A default QRect is null, so uniting each tile's geometry into it gives the bounding box
        // of that group's tiles alone.
        QRect tiles;
        for (int i = 0; i < picker->numberOfItems(s); ++i)
            tiles |= picker->cellForItem(s, i)->geometry();
        const QRect head = header->geometry();
        EXPECT_EQ(head.height(), 40);
        EXPECT_EQ(head.left(), tiles.left());
        EXPECT_EQ(head.left(), fullLeft);
        EXPECT_EQ(head.right(), fullRight);
        EXPECT_LE(head.bottom(), tiles.top()) << "above its tiles";
        // Only a group of four or more tiles fills a line. 包间's two tiles end before its header
        // does, so the header's right edge is checked against the full line only.
        if (groups[s].tiles >= 4) {
            EXPECT_EQ(head.right(), tiles.right());
        }
        // The header must lie wholly inside the picker's content widget, starting from its origin.
        EXPECT_TRUE(QRect(QPoint(0, 0), picker->widget()->size()).contains(head));
    }
    spin(50);
    ASSERT_TRUE(platform::ScreenHost::window()->grab().save(testsupport::screenshotDir()
                                                             + QStringLiteral("/mm-table-picker-headers.png")));
}

TEST_F(CartSend, PickerFailuresLeaveItClosed)
{
    add(QStringLiteral("1021"));
    open();
    struct Case
    {
        std::function<possim::SimReply(const possim::SimRequest &)> reply;
        QString notice;
    };
    const Case cases[] = {
        {[](const possim::SimRequest &) { return possim::SimReply::dropped(); }, QStringLiteral("桌台状态查询失败，请重试")},
        {[](const possim::SimRequest &) { return possim::SimReply::plain(QStringLiteral("<html>")); },
         QStringLiteral("桌台状态查询失败，JSON 格式错误")},
        {[](const possim::SimRequest &r) {
             // The echoed machine_no is overwritten with another value, so the reply no longer
             // matches its request.
             QJsonObject reply = envelope(r, QStringLiteral("1"));
             reply.insert("machine_no", QStringLiteral("0000000001"));
             return possim::SimReply::json(reply);
         },
         QStringLiteral("桌台状态查询失败，通讯协议格式错误")},
    };
    int queries = 0;
    for (const Case &c : cases) {
        // Each case replaces the "BFZT" handler before the picker is opened again.
        sim().setHandler(QStringLiteral("BFZT"), c.reply);
        ASSERT_TRUE(openPicker());
        ASSERT_TRUE(waitForAlert(c.notice)) << c.notice.toStdString();
        EXPECT_TRUE(screen->seatGroupView->isHidden());
        EXPECT_TRUE(platform::ProgressOverlay::visibleOverlays().isEmpty());
        // queries runs 1, 2, 3 across the cases, so each tap must add exactly one query.
        EXPECT_EQ(received("BFZT"), ++queries) << "one query per tap, never sent again";
        // openPicker also returns true when any alert is on top, so an alert left from this case
        // would let the next case pass without its own notice.
        platform::Alerts::dismissAll();
    }
    // A refused query offers every grouped table, whatever its state, without a message.
    sim().setHandler(QStringLiteral("BFZT"),
                     [](const possim::SimRequest &r) { return possim::SimReply::json(envelope(r, "0", "忙")); });
    ASSERT_TRUE(openPicker());
    EXPECT_FALSE(screen->seatGroupView->isHidden());
    EXPECT_EQ(topAlert(), nullptr);
    EXPECT_TRUE(tile(QStringLiteral("V02")));
    EXPECT_FALSE(tile(QStringLiteral("Z01")));
    EXPECT_EQ(received("BFZT"), queries + 1);
    expectEachUploadedOnce();
}

// ---- Send checks -------------------------------------------------------------------

TEST_F(CartSend, ChecksComeInOrderBeforeAnyLogin)
{
    open();
    tap(screen->btnSend);
    platform::AlertView *alert = topAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title(), QStringLiteral("发送"));
    EXPECT_EQ(alert->message(), QStringLiteral("请选择菜品"));
    EXPECT_EQ(alert->buttonTitles(), QStringList{QStringLiteral("好的")});
    alert->clickButton(0);
    // Dismissing may delete the screen, so a QPointer is held and the wait also ends once it goes
    // null.
    const QPointer<platform::Screen> closing(screen);
    screen->dismiss(false);
    ASSERT_TRUE(waitFor([closing] { return !closing || !closing->isOnScreen(); }));

    add(QStringLiteral("1021"));
    // A fresh cart screen is opened, and screen now points at it.
    open();
    tap(screen->btnSend);
    ASSERT_TRUE(answerAlert(QStringLiteral("请选择餐台"), QStringLiteral("好的")));

    chooseTable(QStringLiteral("A01")); // free
    tap(screen->btnSend);
    ASSERT_TRUE(answerAlert(QStringLiteral("请输入人数"), QStringLiteral("好的")));

    // A head-count that is no number is refused once, by the field, and no login follows.
    typeText(screen->manCountTextField, QStringLiteral("4a"));
    tap(screen->btnSend);
    // Counts open alerts of every depth, not just the top one, so a second refusal stacked under
    // the first would also be counted.
    const auto countRefusals = [] {
        int n = 0;
        for (platform::AlertView *open : platform::Alerts::openAlerts())
            n += open->message() == QStringLiteral("人数只能输入数字");
        return n;
    };
    EXPECT_TRUE(waitFor([&] { return countRefusals() > 0; }));
    // Gives the event loop time in which a second refusal or the login would show, if either were
    // coming.
    spin(20); // a second refusal or a login would come now
    const int refusals = countRefusals();
    EXPECT_EQ(refusals, 1);
    EXPECT_FALSE(loginOnTop());
    EXPECT_EQ(received("KT") + received("DC"), 0);
}

TEST_F(CartSend, ClosingTheLoginSendsNothingAndKeepsTheTable)
{
    add(QStringLiteral("1021"));
    ASSERT_TRUE(sim().restaurant().setTableState(QStringLiteral("A05"), QStringLiteral("占用")));
    open();
    chooseTable(QStringLiteral("A05"));
    // No head-count is typed, and the login is still expected to open.
    tap(screen->btnSend); // an occupied table needs no head-count
    ASSERT_TRUE(waitFor([this] { return loginOnTop(); }));
    auto *login = qobject_cast<WaiterLoginViewCtl *>(platform::ScreenHost::topScreen());
    // The login's message area starts hidden.
    EXPECT_TRUE(login->viewmessage->isHidden());
    tap(login->btnClose);
    EXPECT_TRUE(waitFor([this] { return platform::ScreenHost::topScreen() == screen; }));
    spin(50);
    EXPECT_EQ(received("DL") + received("KT") + received("DC"), 0);
    // After the login is closed, the chosen table and the one cart line are still there.
    EXPECT_EQ(cart().seatInfoSelected, table(QStringLiteral("A05")));
    EXPECT_EQ(cart().getShopCartTotal(), 1);
}

// The waiter login that 发送 opens, with the POS down: after
// "网络异常，登录失败，请重试！" and 好, the next keys go on into the field that
// had the keyboard when 登录 was tapped, the password or the account.
TEST_F(CartSend, AFailedLoginGivesTheKeyboardBackToTheFieldThatHadIt)
{
    add(QStringLiteral("1021"));
    ASSERT_TRUE(sim().restaurant().setTableState(QStringLiteral("A05"), QStringLiteral("占用")));
    open();
    chooseTable(QStringLiteral("A05"));
    // fingerTap and typeAtKeyboard act through real focus, so the window has to be active first.
    ASSERT_TRUE(testsupport::activateWindow());
    testsupport::fingerTap(screen->btnSend);
    ASSERT_TRUE(waitFor([this] { return loginOnTop(); }));
    auto *login = qobject_cast<WaiterLoginViewCtl *>(platform::ScreenHost::topScreen());
    // Every "DL" is dropped from here on, so each login attempt ends in the network alert.
    sim().setHandler(QStringLiteral("DL"), [](const possim::SimRequest &) { return possim::SimReply::dropped(); });
    int tries = 0;
    // The password field goes first, then the account field. For each, typeWaiterLogin leaves the
    // keyboard in that field before 登录 is tapped.
    for (QLineEdit *field : {login->editWaiterPwd, login->editWaiterCode}) {
        const std::string name = field->objectName().toStdString();
        testsupport::typeWaiterLogin(login, QStringLiteral("W01"), QStringLiteral("12"), field);
        testsupport::fingerTap(login->btnLogin);
        platform::AlertView *failed = waitForAlert(QStringLiteral("网络异常，登录失败，请重试！"));
        ASSERT_NE(failed, nullptr) << name;
        testsupport::fingerTap(failed->findChild<QPushButton *>(QStringLiteral("alertButton0")));
        EXPECT_EQ(testsupport::keyboardHolder(), field) << name;
        testsupport::typeAtKeyboard(QStringLiteral("abc"));
        // "abc" must be appended to what each field held: "12" in the password, "W01" in the
        // account.
        EXPECT_EQ(field->text(), field == login->editWaiterPwd ? QStringLiteral("12abc") : QStringLiteral("W01abc"))
            << name;
        // tries runs 1 and 2: one "DL" for each tap on 登录, and nothing sent again.
        EXPECT_EQ(received("DL"), ++tries) << name;
    }
    EXPECT_TRUE(loginOnTop());
    EXPECT_EQ(received("KT") + received("DC"), 0);
}

// ---- Free table: "KT" then "DC" -----------------------------------------------------

TEST_F(CartSend, FreeTableIsOpenedForTheTypedHeadCountThenOrderedAndTheCartEmptied)
{
    add(QStringLiteral("1021"), 2);
    add(QStringLiteral("1071"));
    // The typed "4" below must win over this older value. The "KT" checked later carries "4".
    cart().perNum = QStringLiteral("2"); // an older head-count
    cart().tableMemoArr = {menu().foodMemoOper->memoTableKind.front()->memoInfoArr.front()};
    cart().writePList();
    // Set so that "DC" carries it. After the order is accepted it is expected to be empty.
    UserInfoModel::shareInstance()->card_no = QStringLiteral("8800123");
    open();
    chooseTable(QStringLiteral("V01"));
    typeText(screen->manCountTextField, QStringLiteral("4"));
    sendAndLogIn();

    platform::AlertView *done = waitForAlert(QStringLiteral("下单成功"));
    ASSERT_TRUE(done);
    EXPECT_EQ(done->title(), QStringLiteral("发送"));
    EXPECT_EQ(done->buttonTitles(), QStringList{QStringLiteral("好的")});
    // Accepted: the saved cart no longer holds the sent lines, before anyone taps "好的".
    EXPECT_EQ(savedLineCount(), 0);
    EXPECT_TRUE(cart().tableMemoArr.empty());
    EXPECT_TRUE(UserInfoModel::shareInstance()->card_no.isEmpty());
    EXPECT_EQ(cart().userCode, QStringLiteral("W01"));

    const possim::SimRequest kt = lastOf(QStringLiteral("KT"));
    EXPECT_EQ(kt.json.value("number").toString(), QStringLiteral("4"));
    EXPECT_EQ(kt.json.value("desk_no").toString(), QStringLiteral("V01"));
    EXPECT_EQ(kt.json.value("user_no").toString(), QStringLiteral("W01"));
    EXPECT_EQ(lastOf(QStringLiteral("DC")).json.value("card_no").toString(), QStringLiteral("8800123"));
    EXPECT_EQ(sim().restaurant().bills[QStringLiteral("V01")].people, QStringLiteral("4"));
    // Two cart lines, 1021 with a count of 2 and 1071, make two lines on V01's bill.
    EXPECT_EQ(sim().restaurant().bills[QStringLiteral("V01")].lines.size(), 2);

    done->clickButton(QStringLiteral("好的"));
    EXPECT_EQ(cart().getShopCartTotal(), 0);
    EXPECT_TRUE(cart().seatInfoSelected->code.isEmpty());
    EXPECT_TRUE(cart().perNum.isEmpty());
    EXPECT_EQ(savedLineCount(), 0);
    // The tap on 好的 empties the cart, clears table and head-count, and closes the cart once
    // (closeCount), which returns to menuScreen.
    EXPECT_EQ(closeCount, 1);
    EXPECT_TRUE(waitFor([this] { return platform::ScreenHost::topScreen() == menuScreen; }));
    EXPECT_EQ(received("KT"), 1);
    EXPECT_EQ(received("DC"), 1);
    expectEachUploadedOnce();
}

TEST_F(CartSend, RefusedOpeningShowsItsReasonAndSendsNoOrder)
{
    struct Case
    {
        bool emptyMessage;
        QString shown;
    };
    // First case: A01 becomes occupied in the simulator after the picker's query, and the
    // simulator's refusal text is the one shown. Second case: a "0" reply with no message, where
    // the screen falls back to 开台失败.
    for (const Case &c : {Case{false, QStringLiteral("大厅1号桌已被占用")}, Case{true, QStringLiteral("开台失败")}}) {
        // Each round resets the simulator's tables, its request log, any "KT" handler and the
        // cart, so the counts below cover this round alone.
        sim().restaurant().reset();
        sim().clearRequests();
        sim().removeHandler(QStringLiteral("KT"));
        cart().clear(false);
        add(QStringLiteral("1021"));
        open();
        chooseTable(QStringLiteral("A01"));
        // Another device opened the table after this guest's query.
        if (c.emptyMessage)
            sim().setHandler(QStringLiteral("KT"),
                             [](const possim::SimRequest &r) { return possim::SimReply::json(envelope(r, "0")); });
        else
            ASSERT_TRUE(sim().restaurant().setTableState(QStringLiteral("A01"), QStringLiteral("占用")));
        typeText(screen->manCountTextField, QStringLiteral("3"));
        sendAndLogIn();
        platform::AlertView *refused = waitForAlert(c.shown);
        ASSERT_TRUE(refused) << c.shown.toStdString();
        EXPECT_EQ(refused->title(), QStringLiteral("通知"));
        EXPECT_TRUE(waitFor([] { return platform::ProgressOverlay::visibleOverlays().isEmpty(); }));
        // A "DC" wrongly sent after the refusal would arrive within this wait, and the count below
        // would catch it.
        spin(50); // an order that should not go out would go now
        EXPECT_EQ(received("KT"), 1);
        EXPECT_EQ(received("DC"), 0);
        EXPECT_EQ(cart().getShopCartTotal(), 1) << "the cart is kept";
        EXPECT_TRUE(platform::ProgressOverlay::visibleOverlays().isEmpty());
        platform::Alerts::dismissAll();
        // Clearing the screens and spinning lets the next round's open() start from an empty
        // stack.
        platform::ScreenHost::reset();
        spin(20);
    }
}

// ---- Other states -------------------------------------------------------------------

TEST_F(CartSend, OccupiedTableGetsTheOrderWithoutOpening)
{
    add(QStringLiteral("1021"));
    ASSERT_TRUE(sim().restaurant().setTableState(QStringLiteral("A05"), QStringLiteral("占用")));
    // A05 is given an existing bill in the simulator, so the order has a bill to go onto without
    // "KT".
    sim().restaurant().bills.insert(QStringLiteral("A05"), possim::SimBill{});
    open();
    chooseTable(QStringLiteral("A05"));
    sendAndLogIn();
    ASSERT_TRUE(answerAlert(QStringLiteral("下单成功"), QStringLiteral("好的")));
    EXPECT_EQ(received("KT"), 0);
    EXPECT_EQ(received("DC"), 1);
    expectEachUploadedOnce();
}

TEST_F(CartSend, TableOfAnUnknownStateAsksForAnotherTable)
{
    add(QStringLiteral("1021"));
    // A refused query offers every table; one that never got a state is in none the road knows.
    sim().setHandler(QStringLiteral("BFZT"),
                     [](const possim::SimRequest &r) { return possim::SimReply::json(envelope(r, "0")); });
    open();
    chooseTable(QStringLiteral("A07"));
    sendAndLogIn();
    platform::AlertView *again = waitForAlert(QStringLiteral("请重新选择餐台"));
    ASSERT_TRUE(again);
    EXPECT_EQ(again->title(), QStringLiteral("发送"));
    spin(50);
    EXPECT_EQ(received("BFZT"), 1);
    EXPECT_EQ(received("DL"), 1);
    EXPECT_EQ(received("KT") + received("DC"), 0);
    expectEachUploadedOnce();
    // The login still went through: "DL" was sent and userCode is W01, but no "KT" or "DC"
    // followed.
    EXPECT_EQ(cart().userCode, QStringLiteral("W01"));
}

// ---- The order's outcomes ---------------------------------------------------------------

TEST_F(CartSend, FailedTransferOffersRetryWhichSendsOnlyTheOrderAgain)
{
    platform::AlertView *failed = sendWithTheFirstOrderDropped();
    ASSERT_TRUE(failed);
    EXPECT_EQ(failed->title(), QStringLiteral("通知"));
    EXPECT_EQ(failed->buttonTitles(), QStringList({QStringLiteral("取消"), QStringLiteral("重试")}));
    EXPECT_TRUE(platform::ProgressOverlay::visibleOverlays().isEmpty());
    EXPECT_EQ(savedLineCount(), 1) << "nothing accepted, nothing emptied";
    // 重试 sends only "DC" again. "KT" stays at 1 and "DC" reaches 2.
    failed->clickButton(QStringLiteral("重试"));
    ASSERT_TRUE(answerAlert(QStringLiteral("下单成功"), QStringLiteral("好的")));
    EXPECT_EQ(received("KT"), 1);
    EXPECT_EQ(received("DC"), 2);
    expectEachUploadedOnce();
    // One line on A03's bill: the dropped first order never reached the simulator's bill.
    EXPECT_EQ(sim().restaurant().bills[QStringLiteral("A03")].lines.size(), 1);
}

TEST_F(CartSend, CancelOnTheFailedOrderSendsNothingMore)
{
    platform::AlertView *failed = sendWithTheFirstOrderDropped();
    ASSERT_TRUE(failed);
    ASSERT_EQ(received("DC"), 1);
    failed->clickButton(QStringLiteral("取消"));
    EXPECT_TRUE(platform::Alerts::openAlerts().isEmpty());
    EXPECT_TRUE(platform::ProgressOverlay::visibleOverlays().isEmpty()) << "no send under way";
    EXPECT_EQ(screen->hud, nullptr);

    // A later round trip through the simulator: a resend would have arrived
    // before its answer (and been accepted).
    ASSERT_TRUE(openPicker());
    // The second "BFZT": the first came from chooseTable.
    EXPECT_EQ(received("BFZT"), 2);
    EXPECT_EQ(received("DC"), 1);
    EXPECT_EQ(received("KT"), 1);
    EXPECT_TRUE(platform::ProgressOverlay::visibleOverlays().isEmpty());
    expectEachUploadedOnce();
    EXPECT_EQ(platform::ScreenHost::topScreen(), screen) << "the cart stays open";
    EXPECT_EQ(cart().getShopCartTotal(), 1);
    EXPECT_EQ(savedLineCount(), 1) << "nothing accepted, nothing emptied";
    EXPECT_TRUE(sim().restaurant().bills[QStringLiteral("A03")].lines.empty());
}

TEST_F(CartSend, RefusedOrUnreadableOrderKeepsTheCartWithoutRetry)
{
    // This test never calls writePList, which is why savedLineCount() is checked against -1 below.
    add(QStringLiteral("1021"));
    ASSERT_TRUE(sim().restaurant().setTableState(QStringLiteral("A05"), QStringLiteral("占用")));
    open();
    chooseTable(QStringLiteral("A05"));
    struct Case
    {
        std::function<possim::SimReply(const possim::SimRequest &)> reply;
        QString notice;
    };
    const Case cases[] = {
        {[](const possim::SimRequest &r) { return possim::SimReply::json(envelope(r, "0")); }, QStringLiteral("点菜失败")},
        {[](const possim::SimRequest &r) { return possim::SimReply::json(envelope(r, "0", "厨房已下班")); },
         QStringLiteral("厨房已下班")},
        {[](const possim::SimRequest &) { return possim::SimReply::plain(QStringLiteral("oops")); },
         QStringLiteral("下单失败，JSON 格式错误")},
        {[](const possim::SimRequest &r) {
             QJsonObject reply = envelope(r, "1");
             // A lower-case "dc" echoed back does not match the request's operation, and the
             // screen reports a protocol error for it.
             reply.insert("operation", QStringLiteral("dc"));
             return possim::SimReply::json(reply);
         },
         QStringLiteral("下单失败，通讯协议格式错误")},
    };
    // All four cases reuse the same screen and table, and each round sends and logs in again, so
    // "DC" totals 4.
    for (const Case &c : cases) {
        sim().setHandler(QStringLiteral("DC"), c.reply);
        sendAndLogIn();
        platform::AlertView *notice = waitForAlert(c.notice);
        ASSERT_TRUE(notice) << c.notice.toStdString();
        EXPECT_EQ(notice->title(), QStringLiteral("通知"));
        // A single 好 button. There is no 重试 here, unlike the dropped-order case.
        EXPECT_EQ(notice->buttonTitles(), QStringList{QStringLiteral("好")});
        notice->clickButton(0);
        EXPECT_EQ(cart().getShopCartTotal(), 1);
        EXPECT_EQ(savedLineCount(), -1) << "the saved cart was never touched";
        EXPECT_EQ(platform::ScreenHost::topScreen(), screen);
    }
    EXPECT_EQ(received("DC"), 4);
    expectEachUploadedOnce();
}

// Closing the whole-order memo, with "确定" or "取消", hands the keyboard to
// no other field: a digit typed next leaves the head count as typed, and
// that count opens the table.
TEST_F(CartSend, ClosingTheMemoPanelHandsTheHeadCountNoKey)
{
    add(QStringLiteral("1021"));
    cart().writePList();
    open();
    chooseTable(QStringLiteral("A03"));
    ASSERT_TRUE(testsupport::activateWindow());
    // "4" is typed into the head count with its real keyboard before the memo panel is opened.
    testsupport::fingerTap(screen->manCountTextField);
    testsupport::typeAtKeyboard(QStringLiteral("4"));
    // The loop closes the panel once with 确定 and once with 取消.
    for (QPushButton *close : {screen->btnMemoSubmit, screen->btnMemoCancel}) {
        const std::string name = close->text().toStdString();
        testsupport::fingerTap(screen->btnMemo);
        ASSERT_FALSE(screen->memoView->isHidden()) << name;
        testsupport::fingerTap(screen->editCustInputMemo);
        testsupport::typeAtKeyboard(QStringLiteral("x"));
        testsupport::fingerTap(close);
        ASSERT_TRUE(screen->memoView->isHidden()) << name;
        EXPECT_NE(testsupport::keyboardHolder(), screen->manCountTextField) << name;
        testsupport::typeAtKeyboard(QStringLiteral("2"));
        // The "2" must not reach the head count, which stays "4" after both ways of closing.
        EXPECT_EQ(screen->manCountTextField->text(), QStringLiteral("4")) << name;
    }
    // The memo typed before 确定 is still "x" after the 取消 round.
    EXPECT_EQ(cart().custInputMemo, QStringLiteral("x"));
    sendAndLogIn();
    ASSERT_TRUE(waitForAlert(QStringLiteral("下单成功")));
    EXPECT_EQ(lastOf(QStringLiteral("KT")).json.value("number").toString(), QStringLiteral("4"));
    EXPECT_EQ(sim().restaurant().bills[QStringLiteral("A03")].people, QStringLiteral("4"));
}

// ---- A set meal's choice goes out as it was charged ---------------------------------

// 商务套餐's 加汤 group has no limit and its soups a fixed surcharge. A tap on
// 酸辣汤 in the chooser opened from the cart ticks it at 1: the price, the
// cart row, the order and the bill all carry one soup.
TEST_F(CartSend, ASoupTickedInTheSetMealIsChargedAndOrderedAsOne)
{
    const MMShopCartInfoPtr line = add(QStringLiteral("1071"));
    open();
    // Tapping the set-meal row expands it. The row is fetched again afterwards and is expected to
    // be an MMShopCartPkgHCell.
    tap(screen->tableView->cellForRow({0, 0}));
    auto *expanded = qobject_cast<MMShopCartPkgHCell *>(screen->tableView->cellForRow({0, 0}));
    ASSERT_TRUE(expanded);
    tap(expanded->alertButton);
    MMPackageViewCtl *chooser = nullptr;
    ASSERT_TRUE(waitFor([&] {
        chooser = qobject_cast<MMPackageViewCtl *>(platform::ScreenHost::topScreen());
        return chooser && chooser->isOnScreen();
    }));
    // Looks the soup tile up again on every call, so the pointer taken after a tap is a fresh one.
    const auto soupCell = [grid = chooser->collPkgInfo] {
        return testsupport::setMealTileNamed<MMPackageCollCell>(grid, QStringLiteral("酸辣汤"));
    };
    MMPackageCollCell *soup = soupCell();
    ASSERT_TRUE(soup);
    EXPECT_EQ(soup->txtNum->text(), QStringLiteral("0"));
    EXPECT_TRUE(chooser->txtFoodPrice->text().startsWith(QStringLiteral("￥58.0/"))) << chooser->txtFoodPrice->text().toStdString();

    tap(soup->btnSel);
    soup = soupCell();
    ASSERT_TRUE(soup);
    EXPECT_FALSE(soup->imgSel->isHidden());
    EXPECT_EQ(soup->txtNum->text(), QStringLiteral("1"));
    // Ticking the soup raises the shown price from ￥58.0 to ￥66.0, a surcharge of 8.
    EXPECT_TRUE(chooser->txtFoodPrice->text().startsWith(QStringLiteral("￥66.0/"))) << chooser->txtFoodPrice->text().toStdString();
    tap(chooser->btnSave);
    ASSERT_TRUE(waitFor([this] { return platform::ScreenHost::topScreen() == screen; }));

    QStringList chosen;
    for (const SelPkgItemInfoPtr &entry : line->selPackageItemArr)
        chosen << entry->packageItem->foodItemCode + QLatin1Char(':') + QString::number(double(entry->num));
    EXPECT_TRUE(chosen.contains(QStringLiteral("1052:1"))) << chosen.join(' ').toStdString();
    EXPECT_FLOAT_EQ(line->getSelfTotal(), 66.0f) << "the price the chooser showed";
    // The row lists the soup once: name, quantity, unit.
    auto *row = qobject_cast<MMShopCartPkgHCell *>(screen->tableView->cellForRow({0, 0}));
    ASSERT_TRUE(row);
    // The direct QLabel children are read in threes (name, quantity, unit), and i + 2 < size keeps
    // the last triple whole.
    const auto labels = row->packageView->findChildren<QLabel *>(QString(), Qt::FindDirectChildrenOnly);
    QString soupRow;
    for (int i = 0; i + 2 < labels.size(); i += 3) {
        if (labels[i]->text().contains(QStringLiteral("酸辣汤")))
            soupRow = labels[i + 1]->text() + QLatin1Char(' ') + labels[i + 2]->text();
    }
    EXPECT_EQ(soupRow, QStringLiteral("1 例"));
    EXPECT_EQ(row->moneyLabel->text(), QStringLiteral("¥66.0"));

    chooseTable(QStringLiteral("V01"));
    typeText(screen->manCountTextField, QStringLiteral("2"));
    sendAndLogIn();
    ASSERT_TRUE(waitForAlert(QStringLiteral("下单成功")));
    const QStringList sent = testsupport::packageItemsSent(lastOf(QStringLiteral("DC")), QStringLiteral("1071"));
    // The order writes counts with one decimal, "1052:1.0", while the bill's quantity prints as
    // "1052:1".
    EXPECT_TRUE(sent.contains(QStringLiteral("1052:1.0"))) << sent.join(' ').toStdString();
    EXPECT_FALSE(sent.join(' ').contains(QStringLiteral(":0.0"))) << "no choice goes out at 0";
    QStringList billed;
    for (const possim::SimBillLine &bill : sim().restaurant().bills[QStringLiteral("V01")].lines)
        for (const possim::SimBillLine &item : bill.packageItems)
            billed << item.itemNo + QLatin1Char(':') + QString::number(item.quantity);
    EXPECT_TRUE(billed.contains(QStringLiteral("1052:1"))) << billed.join(' ').toStdString();
    EXPECT_EQ(received("DC"), 1);
}

// The waiter login that 发送 opens is a pop-up over the cart: closed by its
// ✕, it gives the keyboard back to the head count being typed, and the next
// digit goes on into it.
TEST_F(CartSend, ClosingTheLoginGivesTheHeadCountItsKeyboardBack)
{
    add(QStringLiteral("1021"));
    open();
    chooseTable(QStringLiteral("A03"));
    ASSERT_TRUE(testsupport::activateWindow());
    // The field is emptied first, so after the login closes the expected text is exactly "4"
    // followed by "2".
    screen->manCountTextField->clear();
    testsupport::fingerTap(screen->manCountTextField);
    testsupport::typeAtKeyboard(QStringLiteral("4"));
    testsupport::fingerTap(screen->btnSend);
    ASSERT_TRUE(waitFor([this] { return loginOnTop(); }));
    auto *login = qobject_cast<WaiterLoginViewCtl *>(platform::ScreenHost::topScreen());
    // Waits until a field of the login holds the keyboard, so that closing the login must hand it
    // back.
    ASSERT_TRUE(waitFor([login] { return login->isAncestorOf(testsupport::keyboardHolder()); }));
    testsupport::fingerTap(login->btnClose);
    ASSERT_TRUE(waitFor([this] { return platform::ScreenHost::topScreen() == screen; }));
    EXPECT_EQ(testsupport::keyboardHolder(), screen->manCountTextField);
    testsupport::typeAtKeyboard(QStringLiteral("2"));
    EXPECT_EQ(screen->manCountTextField->text(), QStringLiteral("42"));
    // The login was closed without a tap on 登录, so no "DL" was sent.
    EXPECT_EQ(received("DL"), 0);
}
