// The send-order screen's requests against the POS simulator, each counted
// as it arrived: the order (confirmation, save or send, acceptance, "重试"
// after a failed transfer, refusals with repeat marks), the bill queries
// (failures, only the latest reply applied, memos on refresh, the bill
// check before adding dishes), the permission check before returns, and
// closing.
#include "SendOrderTestEnv.h"

#include "cart/ShopCartViewCtl.h"
#include "foundation/LogFile.h"
#include "foundation/Constance.h"
#include "foundation/MenuTools.h"
#include "foundation/Preference.h"
#include "package/FoodInfoPkgCollCell.h"
#include "package/MenuFoodInfoPakViewCtl.h"
#include "package/PackageGridView.h"
#include "platform/ProgressOverlay.h"
#include "SimOperations.h"
#include "sendorder/CustSendPaperViewCtl.h"
#include "sendorder/SendPaperShopCartTabCell.h"
#include "sendorder/SendPaperTableView.h"
#include "sendorder/SenderPaperViewCtl.h"
#include "waiter/WaiterFunctionTDCtl.h"
#include "support/MemoBreaks.h"
#include "support/ScreenshotDir.h"
#include "support/SetMealCells.h"
#include "support/SimulatorHelpers.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

using namespace sendordertest;

namespace {

// Fixture for the send-order screen's requests. Each test seeds the A01 bill in the simulator,
// opens the screen and counts requests by operation name. "DC" carries the order's item_list,
// "ZDCX" the bill query, "QXJY" the permission check before returns, and "TCCX" a query the return
// screen sends.
class SendOrderRequests : public SendOrderTest
{
protected:
    // Returns the first cart line whose dish code matches, or an empty pointer when none does.
    // Each line's foodItem is read without a null check, so every cart line in these tests must
    // carry one.
    static ShopCartInfoPtr lineOf(const QString &code)
    {
        for (const ShopCartInfoPtr &line : cart().shopCartAllArr) {
            if (line->foodItem->code == code)
                return line;
        }
        return {};
    }
    // Keeps the simulator's recorded order and drops other operations, so index 0 is the first
    // order or query of that kind the simulator saw.
    QList<possim::SimRequest> requestsOf(const QString &operation)
    {
        QList<possim::SimRequest> found;
        for (const possim::SimRequest &request : sim().requests()) {
            if (request.operation() == operation)
                found << request;
        }
        return found;
    }
    // The simulator's own answer to a request.
    possim::SimReply standard(const possim::SimRequest &request)
    {
        return possim::defaultOperations().value(request.operation())(request, restaurant());
    }
    // Counts lines whose sendFlag is "1", the lines not yet sent. After seedBill and one addLocal
    // this is 2: the bill's saved duck and the local dish. An accepted order brings it to 0 once
    // "好" is answered.
    static int unsentLines()
    {
        return int(std::count_if(cart().shopCartAllArr.begin(), cart().shopCartAllArr.end(),
                                 [](const ShopCartInfoPtr &l) { return l->sendFlag == QLatin1String("1"); }));
    }
    // Matches by class name through QObject::inherits, so a screen's type can be checked without a
    // cast. A null screen gives false.
    static bool isScreen(const platform::Screen *screen, const char *tag)
    {
        return screen && screen->inherits(tag);
    }
    // Reads every file in the log folder and splits each on '\n'. Files that cannot be opened are
    // skipped. A trailing newline adds an empty entry, which the endsWith checks below never
    // match.
    static QStringList dayLog()
    {
        QStringList entries;
        const QDir folder(LogFile::folderPath());
        for (const QString &name : folder.entryList(QDir::Files)) {
            QFile file(folder.filePath(name));
            if (file.open(QIODevice::ReadOnly))
                entries << QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
        }
        return entries;
    }
    // Taps send and answers the confirmation with the button.
    static void confirmSend(SenderPaperViewCtl *screen, const QString &message, const QString &button)
    {
        // The ASSERTs here only leave this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE
        // to stop the test as well.
        tap(screen->sendButton);
        // Matches the exact message, so it also tells which confirmation was chosen: kSave when no
        // ticked line would go out, kSend otherwise.
        platform::AlertView *confirm = waitForAlert(message);
        ASSERT_TRUE(confirm);
        EXPECT_EQ(confirm->title(), QStringLiteral("通知"));
        EXPECT_EQ(confirm->tag(), SenderPaperViewCtl::TAG_SEND_CONFIRM);
        ASSERT_TRUE(confirm->clickButton(button));
    }
};

// Confirmation shown when no ticked line could go to the kitchen. Its buttons are "取消" and "保存",
// and "保存" sends every unsent line with send_mode "1".
const QString kSave = QStringLiteral("您未勾选任何菜品，将进行菜品信息的保存，是否继续?");
// Confirmation shown when at least one ticked line is not yet sent. It is accepted with "下单".
const QString kSend = QStringLiteral("确定下单吗");

} // namespace

TEST_F(SendOrderRequests, NothingTickedSavesAndCancelSendsNothing)
{
    seedBill();
    addLocal(QStringLiteral("1023"), 1);
    SenderPaperViewCtl *screen = openScreen();
    ASSERT_TRUE(screen);

    tap(screen->sendButton);
    platform::AlertView *confirm = waitForAlert(kSave);
    ASSERT_TRUE(confirm);
    EXPECT_EQ(confirm->buttonTitles(), (QStringList{"取消", "保存"}));
    // "取消" must leave no request and no overlay. spin gives the event loop time to send anything
    // stray before the counts are read.
    confirm->clickButton(QStringLiteral("取消"));
    spin(50);
    EXPECT_EQ(received(QStringLiteral("DC")), 0);
    EXPECT_TRUE(platform::ProgressOverlay::visibleOverlays().isEmpty());

    // "保存": every line not sent goes out saved, the bill's saved duck included.
    ASSERT_NO_FATAL_FAILURE(confirmSend(screen, kSave, QStringLiteral("保存")));
    ASSERT_TRUE(waitFor([&] { return received(QStringLiteral("DC")) == 1; }));
    // The first and only order. item_list holds one object per unsent line.
    const QJsonArray items = requestsOf(QStringLiteral("DC")).at(0).json.value("item_list").toArray();
    // Two items: the local 1023 and the bill's saved duck. Lines already sent are not in the
    // order.
    ASSERT_EQ(items.size(), 2);
    for (const QJsonValue &item : items)
        EXPECT_EQ(item.toObject().value("send_mode").toString(), QStringLiteral("1"));
    // package_list travels as JSON text, not an array. For the first item, a plain dish, it is the
    // empty list "[]".
    EXPECT_EQ(items[0].toObject().value("package_list").toString(), QStringLiteral("[]"));
}

TEST_F(SendOrderRequests, AcceptedOrderEmptiesTheMemosAtOnceAndTheUnsentLinesAfterOk)
{
    seedBill();
    const ShopCartInfoPtr mine = addLocal(QStringLiteral("1023"), 1);
    SenderPaperViewCtl *screen = openScreen();
    ASSERT_TRUE(screen);
    const QPointer<SenderPaperViewCtl> alive(screen);

    // A tick made in the other list still counts.
    tap(screen->noSendListButton);
    tap(screen->allSelectOrClearButton);
    tap(screen->itemListButton); // switching drops the ticks: tick again here
    ASSERT_TRUE(cart().shopCartSelected.empty());
    SendPaperShopCartTabCell *row = rowOf(screen, mine);
    ASSERT_TRUE(row);
    // The one tick that counts: the local 1023. The saved duck stays unticked.
    tap(row->btnSel);

    ASSERT_NO_FATAL_FAILURE(confirmSend(screen, kSend, QStringLiteral("下单")));
    // The overlay is gone by the time the success alert shows, so only its text history shows that
    // it was up during the send.
    EXPECT_EQ(platform::ProgressOverlay::textHistory().contains(QStringLiteral("正在下单，请稍后...")), true);
    platform::AlertView *done = waitForAlert(QStringLiteral("下单成功"));
    ASSERT_TRUE(done);
    EXPECT_EQ(done->tag(), SenderPaperViewCtl::TAG_SENT);
    // The memos are emptied as soon as the success alert appears. The unsent lines stay until the
    // waiter taps "好".
    EXPECT_TRUE(cart().tableMemoArr.empty()) << "at once";
    EXPECT_EQ(unsentLines(), 2) << "until the waiter answers";
    EXPECT_FALSE(screen->hud);

    const QJsonObject order = requestsOf(QStringLiteral("DC")).at(0).json;
    const QJsonArray items = order.value("item_list").toArray();
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0].toObject().value("no").toString(), QStringLiteral("1023"));
    // A ticked line goes out with send_mode "2" and the unticked saved duck with "1", so the tick
    // decides each line's mode.
    EXPECT_EQ(items[0].toObject().value("send_mode").toString(), QStringLiteral("2"));
    EXPECT_EQ(items[1].toObject().value("send_mode").toString(), QStringLiteral("1"));
    // The bill's one memo goes in request_list, and "靠窗" in custom_request.
    EXPECT_EQ(order.value("request_list").toArray().size(), 1);
    EXPECT_EQ(order.value("custom_request").toString(), QStringLiteral("靠窗"));

    // Answering "好" clears the unsent lines and closes the screen. The QPointer turns null once
    // the screen object is destroyed.
    done->clickButton(QStringLiteral("好"));
    EXPECT_EQ(unsentLines(), 0);
    ASSERT_TRUE(waitFor([&] { return !alive; }));
    EXPECT_EQ(platform::ScreenHost::topScreen(), opener);
    EXPECT_EQ(received(QStringLiteral("DC")), 1);
    expectEachUploadedOnce({QStringLiteral("DC"), QStringLiteral("ZDCX")});
    // The simulator replaced the saved duck by the order's lines.
    EXPECT_EQ(restaurant().bills[QStringLiteral("A01")].lines.size(), 4);
}

TEST_F(SendOrderRequests, TickedSentLinesAloneAreNoOrderToSend)
{
    seedBill();
    const ShopCartInfoPtr mine = addLocal(QStringLiteral("1023"), 1);
    SenderPaperViewCtl *screen = openScreen();
    ASSERT_TRUE(screen);
    // The group's tick takes its sent 宫保鸡丁 too; then the waiter unticks the
    // one line that could go to the kitchen.
    QPushButton *groupTick = nullptr;
    // Finds the 热菜 section by its header label and takes that header's tick button. Every section
    // is assumed to have a header here.
    for (int s = 0; s < screen->tableShopCart->numberOfSections(); ++s) {
        QWidget *header = screen->tableShopCart->headerView(s);
        if (header->findChild<QLabel *>(QStringLiteral("headerName"))->text() == QStringLiteral("热菜"))
            groupTick = header->findChild<QPushButton *>(QStringLiteral("headerTick"));
    }
    ASSERT_TRUE(groupTick);
    tap(groupTick);
    // The group tick takes both of its lines: the sent 1021 and the local 1023.
    ASSERT_EQ(cart().shopCartSelected.size(), 2u);
    SendPaperShopCartTabCell *row = rowOf(screen, mine);
    ASSERT_TRUE(row);
    tap(row->btnSel);
    // Only the already sent 1021 stays ticked, and it cannot go to the kitchen again.
    ASSERT_EQ(cart().shopCartSelected, std::vector<ShopCartInfoPtr>{lineOf(QStringLiteral("1021"))});

    // Nothing would go to the kitchen: the confirmation offers to save.
    ASSERT_NO_FATAL_FAILURE(confirmSend(screen, kSave, QStringLiteral("保存")));
    ASSERT_TRUE(waitForAlert(QStringLiteral("下单成功")));
    EXPECT_EQ(received(QStringLiteral("DC")), 1);
    // With no sendable tick, every item goes out saved (send_mode "1").
    for (const QJsonValue &item : requestsOf(QStringLiteral("DC")).at(0).json.value("item_list").toArray())
        EXPECT_EQ(item.toObject().value("send_mode").toString(), QStringLiteral("1"));
}

TEST_F(SendOrderRequests, FailedTransferOffersRetryWhichRebuildsAndSendsOnce)
{
    seedBill();
    addLocal(QStringLiteral("1023"), 1);
    SenderPaperViewCtl *screen = openScreen();
    ASSERT_TRUE(screen);
    int orders = 0;
    // The first order is dropped as a failed transfer. Later orders get the simulator's usual
    // answer, so one retry is enough.
    sim().setHandler(QStringLiteral("DC"), [&](const possim::SimRequest &request) {
        return ++orders == 1 ? possim::SimReply::dropped() : standard(request);
    });

    ASSERT_NO_FATAL_FAILURE(confirmSend(screen, kSave, QStringLiteral("保存")));
    platform::AlertView *failed = waitForAlert(QStringLiteral("下单失败"));
    ASSERT_TRUE(failed);
    EXPECT_EQ(failed->buttonTitles(), (QStringList{"取消", "重试"}));
    EXPECT_EQ(failed->tag(), SenderPaperViewCtl::TAG_SEND_FAILED);
    EXPECT_FALSE(screen->hud);
    spin(50);
    // Only "重试" sends again. After the failure the screen sends nothing by itself.
    EXPECT_EQ(received(QStringLiteral("DC")), 1) << "nothing goes again by itself";

    // The cart changed meanwhile: the retry sends the order built again.
    addLocal(QStringLiteral("1024"), 2);
    // Both histories are cleared so the checks below only see what the retry showed.
    platform::ProgressOverlay::clearTextHistory();
    platform::Alerts::clearHistory();
    failed->clickButton(QStringLiteral("重试"));
    EXPECT_TRUE(platform::ProgressOverlay::textHistory().contains(QStringLiteral("正在下单，请稍后...")));
    ASSERT_TRUE(waitForAlert(QStringLiteral("下单成功")));
    const auto orderRequests = requestsOf(QStringLiteral("DC"));
    ASSERT_EQ(orderRequests.size(), 2);
    EXPECT_EQ(orderRequests[0].json.value("item_list").toArray().size(), 2);
    EXPECT_EQ(orderRequests[1].json.value("item_list").toArray().size(), 3);
    // The two attempts go to different request paths.
    EXPECT_NE(orderRequests[0].path, orderRequests[1].path);
    expectEachUploadedOnce({QStringLiteral("DC")});
    // The retry goes out directly, without asking again for confirmation.
    for (const platform::AlertSpec &shown : platform::Alerts::history())
        EXPECT_NE(shown.message, kSave) << "no second confirmation";
}

TEST_F(SendOrderRequests, FailedOrderWhileThePosIsDownCanBeLeftWithCancel)
{
    seedBill();
    const ShopCartInfoPtr mine = addLocal(QStringLiteral("1023"), 1);
    SenderPaperViewCtl *screen = openScreen();
    ASSERT_TRUE(screen);
    SendPaperShopCartTabCell *row = rowOf(screen, mine);
    ASSERT_TRUE(row);
    tap(row->btnSel);
    const std::vector<ShopCartInfoPtr> ticks{mine};
    ASSERT_EQ(cart().shopCartSelected, ticks);
    // Snapshot of the cart's lines for comparison after each "取消".
    const std::vector<ShopCartInfoPtr> lines = cart().shopCartAllArr;
    // "取消" leaves the alert and nothing else: no overlay, no request, the
    // cart, its ticks and the screen as they were.
    const auto expectLeftAsItWas = [&](const char *phase) {
        // Waits long enough for any stray overlay, alert or request to appear before checking that
        // nothing changed.
        spin(100);
        EXPECT_FALSE(screen->hud) << phase;
        EXPECT_TRUE(platform::ProgressOverlay::visibleOverlays().isEmpty()) << phase;
        EXPECT_TRUE(platform::Alerts::openAlerts().isEmpty()) << phase;
        EXPECT_EQ(platform::ScreenHost::topScreen(), screen) << phase;
        EXPECT_EQ(cart().shopCartAllArr, lines) << phase;
        EXPECT_EQ(cart().shopCartSelected, ticks) << phase;
        EXPECT_EQ(unsentLines(), 2) << phase;
    };

    // The simulator stopped: every connection is refused, and "重试" fails again.
    const quint16 port = sim().port();
    sim().stop();
    ASSERT_NO_FATAL_FAILURE(confirmSend(screen, kSend, QStringLiteral("下单")));
    platform::AlertView *failed = waitForAlert(QStringLiteral("下单失败"));
    ASSERT_TRUE(failed);
    EXPECT_EQ(failed->buttonTitles(), (QStringList{"取消", "重试"}));
    EXPECT_EQ(failed->tag(), SenderPaperViewCtl::TAG_SEND_FAILED);
    // With the simulator stopped, the retry is refused too and shows a fresh failure alert.
    ASSERT_TRUE(failed->clickButton(QStringLiteral("重试")));
    failed = waitForAlert(QStringLiteral("下单失败"));
    ASSERT_TRUE(failed);
    ASSERT_TRUE(failed->clickButton(QStringLiteral("取消")));
    expectLeftAsItWas("refused");
    ASSERT_TRUE(sim().start(port));
    spin(100);
    // Refused connections never reached the simulator, so it counts no order.
    EXPECT_EQ(received(QStringLiteral("DC")), 0);

    // The simulator drops every order: it counts what arrives.
    sim().setHandler(QStringLiteral("DC"), [](const possim::SimRequest &) { return possim::SimReply::dropped(); });
    ASSERT_NO_FATAL_FAILURE(confirmSend(screen, kSend, QStringLiteral("下单")));
    failed = waitForAlert(QStringLiteral("下单失败"));
    ASSERT_TRUE(failed);
    EXPECT_EQ(received(QStringLiteral("DC")), 1);
    ASSERT_TRUE(failed->clickButton(QStringLiteral("重试")));
    failed = waitForAlert(QStringLiteral("下单失败"));
    ASSERT_TRUE(failed);
    // Each "重试" adds exactly one request: first try 1, after the retry 2.
    EXPECT_EQ(received(QStringLiteral("DC")), 2) << "重试 sends exactly one more";
    ASSERT_TRUE(failed->clickButton(QStringLiteral("取消")));
    expectLeftAsItWas("dropped");
    EXPECT_EQ(received(QStringLiteral("DC")), 2) << "取消 sends nothing";
    expectEachUploadedOnce({QStringLiteral("DC")});
}

TEST_F(SendOrderRequests, OrderThatCannotBeWrittenOffersCancelOrRetryAndSendsNothing)
{
    seedBill();
    const ShopCartInfoPtr mine = addLocal(QStringLiteral("1023"), 1);
    SenderPaperViewCtl *screen = openScreen();
    ASSERT_TRUE(screen);
    // A line without a serving mode makes building the order data fail before any request is made.
    mine->qcfs.reset(); // a line without a serving mode
    ASSERT_NO_FATAL_FAILURE(confirmSend(screen, kSave, QStringLiteral("保存")));
    platform::AlertView *failed = waitForAlert(QStringLiteral("生成下单数据失败"));
    ASSERT_TRUE(failed);
    // The same lines fail on every try, so the waiter can also leave the alert.
    EXPECT_EQ(failed->buttonTitles(), (QStringList{"取消", "重试"}));
    // Building failed, so no request left the device.
    EXPECT_EQ(received(QStringLiteral("DC")), 0);
    failed->clickButton(QStringLiteral("取消"));
    spin(50);
    EXPECT_FALSE(screen->hud) << "取消 sends nothing and leaves no overlay";
    EXPECT_EQ(unsentLines(), 2) << "the cart stays as it was";
    EXPECT_EQ(received(QStringLiteral("DC")), 0);
    ASSERT_NO_FATAL_FAILURE(confirmSend(screen, kSave, QStringLiteral("保存")));
    failed = waitForAlert(QStringLiteral("生成下单数据失败"));
    ASSERT_TRUE(failed);
    // The serving mode is restored before "重试". The retry rebuilds the data, so it now succeeds
    // with one request.
    mine->qcfs = menu().qcfsQper->qcfsArr.front();
    failed->clickButton(QStringLiteral("重试"));
    ASSERT_TRUE(waitForAlert(QStringLiteral("下单成功")));
    EXPECT_EQ(received(QStringLiteral("DC")), 1);
}

TEST_F(SendOrderRequests, MemosWithLineBreaksShowWholeAndGoOutAsTheyAre)
{
    seedBill();
    // The bill's whole-order memo as another device typed it.
    const QString billMemo = QStringLiteral("靠窗\r\n第二排");
    // A whole-order memo with a CRLF break, as another device would store it.
    restaurant().bills[QStringLiteral("A01")].remarks = {billMemo};
    const ShopCartInfoPtr mine = addLocal(QStringLiteral("1024"), 1); // a dish without requests of its own
    SenderPaperViewCtl *screen = openScreen();
    ASSERT_TRUE(screen);
    // The cart keeps the memo's raw text. Only the label flattens it.
    EXPECT_EQ(cart().custInputMemo, billMemo);
    // The label joins the memos with spaces, and the CRLF becomes one space: "靠窗\r\n第二排" shows as
    // "靠窗 第二排".
    EXPECT_EQ(screen->txtTabMemo->text(), QStringLiteral("快点上菜 靠窗 第二排"));

    for (const testsupport::MemoBreakCase &c : testsupport::memoBreakCases()) {
        cart().custInputMemo = c.text;
        mine->inputMemo = c.text;
        // updataMemo redraws the header label. reloadData rebuilds the rows, so rowOf then finds a
        // cell showing the new line memo.
        screen->updataMemo();
        screen->tableShopCart->reloadData();
        EXPECT_EQ(screen->txtTabMemo->text(), QStringLiteral("快点上菜 ") + c.shown) << c.name;
        SendPaperShopCartTabCell *row = rowOf(screen, mine);
        ASSERT_TRUE(row) << c.name;
        EXPECT_EQ(row->txtMemo->text(), c.shown) << c.name;
    }

    // The whole-order memo screen takes the text with its breaks and gives it back so.
    const QString typed = QStringLiteral("不要香菜\n\u2028少盐\r");
    const QString lineMemo = QStringLiteral("少辣\r\n多葱\u2029");
    cart().custInputMemo = typed;
    mine->inputMemo = lineMemo;
    tap(screen->tableMemoButton);
    auto *memos = qobject_cast<CustSendPaperViewCtl *>(platform::ScreenHost::topScreen());
    ASSERT_TRUE(memos);
    // Submitting without edits must hand the text back with its breaks unchanged.
    tap(memos->btnSubmit);
    ASSERT_TRUE(waitFor([screen] { return platform::ScreenHost::topScreen() == screen; }));
    EXPECT_EQ(cart().custInputMemo, typed);
    // Breaks other than CRLF each become one space: "\n" and U+2028 give two spaces, and the
    // trailing "\r" a final space.
    EXPECT_EQ(screen->txtTabMemo->text(), QStringLiteral("快点上菜 不要香菜  少盐 "));
    screen->tableShopCart->reloadData();
    ASSERT_TRUE(rowOf(screen, mine));
    // The same rule on the row: "\r\n" becomes one space and the trailing U+2029 one more.
    EXPECT_EQ(rowOf(screen, mine)->txtMemo->text(), QStringLiteral("少辣 多葱 "));
    spin(50);
    ASSERT_TRUE(platform::ScreenHost::window()->grab().save(testsupport::screenshotDir()
                                                            + QStringLiteral("/send-order-memo-breaks.png")));

    // The order carries both texts as they were typed.
    ASSERT_NO_FATAL_FAILURE(confirmSend(screen, kSave, QStringLiteral("保存")));
    ASSERT_TRUE(waitForAlert(QStringLiteral("下单成功")));
    const QJsonObject order = requestsOf(QStringLiteral("DC")).at(0).json;
    // The order carries the raw typed text, breaks included, not the flattened label text.
    EXPECT_EQ(order.value("custom_request").toString(), typed);
    const QJsonArray items = order.value("item_list").toArray();
    const auto sent = std::find_if(items.begin(), items.end(), [](const QJsonValue &item) {
        return item.toObject().value("no").toString() == QLatin1String("1024");
    });
    ASSERT_NE(sent, items.end());
    EXPECT_EQ(sent->toObject().value("custom_request").toString(), lineMemo);
    EXPECT_EQ(cart().custInputMemo, typed) << "the cart keeps the text as it is";
    EXPECT_EQ(mine->inputMemo, lineMemo);
}

TEST_F(SendOrderRequests, RefusedOrderColoursTheRepeatedLines)
{
    seedBill();
    // The simulator refuses orders that repeat a dish already on the bill, and 1021 is sent there.
    restaurant().refuseRepeatedDishes = true;
    const ShopCartInfoPtr again = addLocal(QStringLiteral("1021"), 1); // the bill has it sent
    const ShopCartInfoPtr other = addLocal(QStringLiteral("1023"), 1);
    SenderPaperViewCtl *screen = openScreen();
    ASSERT_TRUE(screen);
    // Ticks are set directly in the cart, so both lines are sendable and kSend is shown.
    cart().shopCartSelected = {again, other};
    ASSERT_NO_FATAL_FAILURE(confirmSend(screen, kSend, QStringLiteral("下单")));
    platform::AlertView *refused = waitForAlert(QStringLiteral("菜品重复下单，请确认"));
    ASSERT_TRUE(refused);
    EXPECT_TRUE(refused->buttonTitles() == QStringList{"好"});
    // Only the repeated line gets colours from the refusal. The other line keeps empty colour
    // strings.
    EXPECT_FALSE(again->backColor.isEmpty());
    EXPECT_FALSE(again->fontColor.isEmpty());
    EXPECT_TRUE(other->backColor.isEmpty());
    // The row shows the colours.
    SendPaperShopCartTabCell *row = rowOf(screen, again);
    ASSERT_TRUE(row);
    // The row draws the line's colours. colorFrom falls back to white and black when a string
    // cannot be used.
    EXPECT_EQ(row->palette().color(QPalette::Window), MenuTools::colorFrom(again->backColor, Qt::white));
    EXPECT_EQ(row->txtName->palette().color(QPalette::WindowText), MenuTools::colorFrom(again->fontColor, Qt::black));
    // The refused order took nothing out of the cart: the saved duck and both local lines remain.
    EXPECT_EQ(unsentLines(), 3) << "nothing left the cart";
    EXPECT_EQ(received(QStringLiteral("DC")), 1);
}

TEST_F(SendOrderRequests, ReplyForAnotherDeviceColoursNothing)
{
    seedBill();
    const ShopCartInfoPtr mine = addLocal(QStringLiteral("1023"), 1);
    SenderPaperViewCtl *screen = openScreen();
    ASSERT_TRUE(screen);
    sim().setHandler(QStringLiteral("DC"), [](const possim::SimRequest &request) {
        // A success envelope whose machine_no is not this device's, carrying a repeat mark. The
        // screen must reject it as a protocol error and colour no line.
        QJsonObject reply = possim::envelope(request, true);
        reply["machine_no"] = QStringLiteral("0000000009");
        reply.insert("repeat_item", QJsonArray{QJsonObject{{"bill_detail_id", "1"}, {"back_color", "FF00FF00"}}});
        return possim::SimReply::json(reply);
    });
    ASSERT_NO_FATAL_FAILURE(confirmSend(screen, kSave, QStringLiteral("保存")));
    ASSERT_TRUE(waitForAlert(QStringLiteral("下单失败，通讯协议格式错误")));
    EXPECT_TRUE(mine->backColor.isEmpty());
    EXPECT_EQ(unsentLines(), 2);
    EXPECT_FALSE(screen->hud);
    spin(50);
    EXPECT_EQ(received(QStringLiteral("DC")), 1) << "nothing goes again by itself";
}

// ---- Bill queries ------------------------------------------------------------------------

TEST_F(SendOrderRequests, FailedBillQueriesLeaveTheLocalLinesAndRetryNothing)
{
    seedBill();
    const ShopCartInfoPtr mine = addLocal(QStringLiteral("1023"), 1);
    // A tick an earlier send-order screen left: a new screen starts unticked.
    cart().shopCartSelected = {mine};
    sim().setHandler(QStringLiteral("ZDCX"), [](const possim::SimRequest &) { return possim::SimReply::dropped(); });
    cart().seatInfoSelected = table(QStringLiteral("A01"));
    opener = new OpenerStandIn;
    opener->makeRoot();
    auto *screen = qobject_cast<SenderPaperViewCtl *>(SendOrderLink::create());
    ASSERT_TRUE(screen);
    opener->present(screen, false);
    platform::AlertView *failed = waitForAlert(QStringLiteral("账单查询结果数据异常"));
    ASSERT_TRUE(failed);
    EXPECT_EQ(failed->tag(), SenderPaperViewCtl::TAG_QUERY_FAILED);
    // Only the local line remains: the bill's lines were taken out when the query started, and the
    // failed query put none back.
    EXPECT_EQ(cart().shopCartAllArr.size(), 1u);
    failed->clickButton(QStringLiteral("好"));
    spin(50);
    EXPECT_EQ(received(QStringLiteral("ZDCX")), 1);
    EXPECT_FALSE(screen->hud);
    EXPECT_TRUE(cart().shopCartSelected.empty());
    tap(screen->sendButton);
    platform::AlertView *confirm = waitForAlert(kSave);
    // With the stale tick cleared, nothing is ticked, so sending offers to save.
    ASSERT_TRUE(confirm) << "nothing ticked on this screen: the lines are saved";
    confirm->clickButton(QStringLiteral("取消"));

    // A refusal without a message is worded, never an empty alert.
    sim().setHandler(QStringLiteral("ZDCX"), [](const possim::SimRequest &request) {
        // A refusal without a message gives a fixed alert text, "账单查询失败".
        return possim::SimReply::json(possim::envelope(request, false));
    });
    tap(screen->refreshButton);
    ASSERT_TRUE(waitForAlert(QStringLiteral("账单查询失败")));
    EXPECT_EQ(received(QStringLiteral("ZDCX")), 2);
}

TEST_F(SendOrderRequests, OnlyTheLatestBillQueryIsApplied)
{
    seedBill();
    int queries = 0;
    // The first reply waits 400 ms and the second comes at once, so the replies arrive in the
    // opposite order to the queries.
    sim().setHandler(QStringLiteral("ZDCX"), [&](const possim::SimRequest &request) {
        // The first answer comes after the second one.
        return possim::SimReply::delayed(++queries == 1 ? 400 : 0, standard(request));
    });
    cart().seatInfoSelected = table(QStringLiteral("A01"));
    opener = new OpenerStandIn;
    opener->makeRoot();
    auto *screen = qobject_cast<SenderPaperViewCtl *>(SendOrderLink::create());
    ASSERT_TRUE(screen);
    opener->present(screen, false);
    ASSERT_TRUE(waitFor([&] { return received(QStringLiteral("ZDCX")) == 1; }));
    // The overlay keeps taps away; a second appearance asks again meanwhile.
    screen->updateBillState();
    ASSERT_TRUE(waitFor([&] { return received(QStringLiteral("ZDCX")) == 2; }));
    ASSERT_TRUE(waitFor([screen] { return settled(screen); }));
    // 600 ms is longer than the first reply's 400 ms delay, so the late reply has arrived before
    // the checks.
    spin(600); // the late first answer arrives and is dropped
    // Three lines means the bill was applied once: only the latest query's reply was used.
    EXPECT_EQ(cart().shopCartAllArr.size(), 3u) << "the bill once";
    EXPECT_TRUE(platform::ProgressOverlay::visibleOverlays().isEmpty());
    EXPECT_EQ(cart().tableMemoArr.size(), 1u);
    EXPECT_EQ(received(QStringLiteral("ZDCX")), 2);
}

TEST_F(SendOrderRequests, RefreshJoinsTheBillsMemosWithoutSendingThemTwice)
{
    seedBill();
    SenderPaperViewCtl *screen = openScreen();
    ASSERT_TRUE(screen);
    for (int i = 0; i < 2; ++i) {
        tap(screen->refreshButton);
        // The opening query was the first ZDCX, so refresh i is query 2 + i.
        ASSERT_TRUE(waitFor([&] { return received(QStringLiteral("ZDCX")) == 2 + i && settled(screen); }));
    }
    EXPECT_TRUE(screen->isUpdate);
    // Two refreshes still leave one bill memo, with no copy per query.
    EXPECT_EQ(cart().tableMemoArr.size(), 1u);
    EXPECT_EQ(screen->txtTabMemo->text(), QStringLiteral("快点上菜 靠窗"));
    ASSERT_NO_FATAL_FAILURE(confirmSend(screen, kSave, QStringLiteral("保存")));
    ASSERT_TRUE(waitFor([&] { return received(QStringLiteral("DC")) == 1; }));
    // The order carries the bill's memo once.
    EXPECT_EQ(requestsOf(QStringLiteral("DC")).at(0).json.value("request_list").toArray().size(), 1);
}

TEST_F(SendOrderRequests, AddDishesChecksTheBillThenOpensTheMenu)
{
    seedBill();
    const ShopCartInfoPtr mine = addLocal(QStringLiteral("1023"), 1);
    // The bill view shows the add-dishes button.
    SenderPaperViewCtl *screen = openScreen(true);
    ASSERT_TRUE(screen);
    EXPECT_TRUE(screen->selectItemButton->isVisible());
    int opened = 0;
    // The hook runs when the menu is opened. The count it checks shows that the check query has
    // not yet reached the simulator at that moment.
    screen->selectItemClick = [&] {
        ++opened;
        EXPECT_EQ(received(QStringLiteral("ZDCX")), 1) << "before the bill check";
    };
    cart().shopCartSelected = {mine};
    // The bill is changed before the tap, so the check's reply is visibly applied: the self-help
    // money is emptied and the memo becomes "加急".
    restaurant().bills[QStringLiteral("A01")].selfHelpMoney = QString();
    restaurant().bills[QStringLiteral("A01")].remarks = {QStringLiteral("加急")};
    tap(screen->selectItemButton);
    // Waits until a screen other than the send-order screen is on top and shown.
    ASSERT_TRUE(waitFor([] {
        platform::Screen *top = platform::ScreenHost::topScreen();
        return top && top->objectName() != QLatin1String(SenderPaperViewCtl::TAG) && top->isOnScreen();
    }));
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(received(QStringLiteral("ZDCX")), 2);
    EXPECT_EQ(platform::ScreenHost::topScreen()->presentingScreen(), screen);
    EXPECT_TRUE(isScreen(platform::ScreenHost::topScreen(), "MainMenuViewCtl"));
    EXPECT_EQ(cart().shopCartSelected, std::vector<ShopCartInfoPtr>{mine}) << "the bill check keeps the ticks";
    // The checked bill's three lines plus the local one.
    EXPECT_EQ(cart().shopCartAllArr.size(), 4u);
    EXPECT_TRUE(cart().selfHelpMoney.isEmpty()) << "stored as received";
    EXPECT_EQ(screen->txtTabMemo->text(), QStringLiteral("快点上菜 加急")) << "the checked bill's memo";
    EXPECT_FALSE(screen->hud);
}

// ---- Returns ---------------------------------------------------------------------------------

TEST_F(SendOrderRequests, ReturnsAreOpenedOnlyAfterAGrantForThisDevice)
{
    seedBill();
    SenderPaperViewCtl *screen = openScreen(true);
    ASSERT_TRUE(screen);
    ASSERT_TRUE(screen->backItemButton->isVisible());

    tap(screen->backItemButton);
    ASSERT_TRUE(waitFor([screen] {
        platform::Screen *top = platform::ScreenHost::topScreen();
        return top && top != screen && top->isOnScreen();
    }));
    platform::Screen *returns = platform::ScreenHost::topScreen();
    EXPECT_EQ(returns->presentingScreen(), screen);
    EXPECT_TRUE(isScreen(returns, "WaiterFunctionTDCtl"));
    EXPECT_FALSE(screen->hud);
    // The first tap sends exactly one permission check, whose module_id is fixed.
    const auto checks = requestsOf(QStringLiteral("QXJY"));
    ASSERT_EQ(checks.size(), 1);
    EXPECT_EQ(checks[0].json.value("module_id").toString(), QStringLiteral("179"));
    returns->dismiss(false);
    ASSERT_TRUE(waitFor([screen] { return settled(screen); }));

    struct Case
    {
        const char *name;
        std::function<possim::SimReply(const possim::SimRequest &)> answer;
        QString notice;
    };
    // Each broken answer maps to its own notice. A refusal shows the fixed notice, not its message
    // "x". The "002" code, a reply that is not JSON and a dropped request each have different
    // texts.
    const Case cases[] = {
        {"refused", [](const possim::SimRequest &r) { return possim::SimReply::json(possim::envelope(r, false, "x")); },
         QStringLiteral("无此使用权限呦！")},
        {"grant for another device",
         [](const possim::SimRequest &r) {
             QJsonObject reply = possim::envelope(r, true);
             reply["code"] = QStringLiteral("002");
             return possim::SimReply::json(reply);
         },
         QStringLiteral("权限查询失败，通讯协议格式错误")},
        {"not JSON", [](const possim::SimRequest &) { return possim::SimReply::plain(QStringLiteral("<html>")); },
         QStringLiteral("权限查询失败！")},
        {"dropped", [](const possim::SimRequest &) { return possim::SimReply::dropped(); },
         QStringLiteral("权限查询结果数据异常")},
    };
    // The first check already counted one QXJY. Each case adds one more.
    int sent = 1;
    for (const Case &c : cases) {
        sim().setHandler(QStringLiteral("QXJY"), c.answer);
        tap(screen->backItemButton);
        platform::AlertView *notice = waitForAlert(c.notice);
        ASSERT_TRUE(notice) << c.name;
        EXPECT_EQ(received(QStringLiteral("QXJY")), ++sent) << c.name;
        EXPECT_EQ(platform::ScreenHost::topScreen(), screen) << c.name;
        EXPECT_FALSE(screen->hud) << c.name;
        notice->clickButton(QStringLiteral("好"));
    }

    // A device the restaurant gives no right to return dishes.
    sim().removeHandler(QStringLiteral("QXJY"));
    // With the default handler back, device number "003" gets no grant and sees the permission
    // notice.
    Preference::commitInfo(Constance::SYS_DEVNO, QStringLiteral("003"));
    tap(screen->backItemButton);
    ASSERT_TRUE(waitForAlert(QStringLiteral("无此使用权限呦！")));
    expectEachUploadedOnce({QStringLiteral("QXJY")});
}

// Left on its list of lines not yet sent, the screen opens the return screen
// over itself: that lists every line of the bill, and once it leaves, the
// list mode and the tabs beneath are as they were.
TEST_F(SendOrderRequests, TheReturnScreenOverTheNotSentListListsTheBillAndLeavesTheListMode)
{
    seedBill();
    SenderPaperViewCtl *screen = openScreen(true);
    ASSERT_TRUE(screen);
    tap(screen->noSendListButton);
    // The not-sent list sets the cart's orderClickMode to "1".
    ASSERT_EQ(cart().orderClickMode, QStringLiteral("1"));
    tap(screen->backItemButton);
    WaiterFunctionTDCtl *returns = nullptr;
    ASSERT_TRUE(waitFor([&] {
        returns = qobject_cast<WaiterFunctionTDCtl *>(platform::ScreenHost::topScreen());
        // The return screen is ready once its own query has arrived and its overlay is gone.
        return returns && returns->isOnScreen() && received(QStringLiteral("TCCX")) == 1 && !returns->hud;
    }));
    EXPECT_EQ(returns->rowCount, 3) << "every line of the bill";
    // While the return screen is up, the cart's list mode is "2", so it lists every line of the
    // bill.
    EXPECT_EQ(cart().orderClickMode, QStringLiteral("2"));

    returns->dismiss(false);
    // Leaving the return screen restores mode "1" at once. The red title marks the not-sent list
    // as still chosen.
    EXPECT_EQ(cart().orderClickMode, QStringLiteral("1")) << "as the screen beneath shows it";
    EXPECT_EQ(screen->noSendListButton->property("titleColor").value<QColor>(), QColor(Qt::red));
    ASSERT_TRUE(waitFor([screen] { return settled(screen); }));
}

// ---- Closing ---------------------------------------------------------------------------------

TEST_F(SendOrderRequests, ClosingFollowsTheRoadThatOpenedTheScreen)
{
    seedBill();
    // Opened directly (the waiter main screen's bill function): only the screen closes.
    SenderPaperViewCtl *screen = openScreen(true);
    ASSERT_TRUE(screen);
    // isFromMain false: closing with dissmissVc removes the memo screen on top and the send-order
    // screen, and goes back to the opener.
    cart().isFromMain = false;
    tap(screen->tableMemoButton);
    ASSERT_NE(platform::ScreenHost::topScreen(), screen);
    screen->dissmissVc();
    EXPECT_EQ(platform::ScreenHost::topScreen(), opener);

    // Opened from the pop-up cart on the road of the waiter main screen:
    // the pop-up cart closes with it, the screen below stays.
    cart().isFromMain = true;
    addLocal(QStringLiteral("1023"), 1);
    // isFromMain true: the send-order screen is presented from the pop-up cart. Its close button
    // must also close the pop-up, leaving the opener on top.
    ShopCartViewCtl *popup = ShopCartViewCtl::presentFrom(opener);
    ASSERT_TRUE(popup);
    ASSERT_TRUE(waitFor([popup] { return popup->isOnScreen(); }));
    auto *second = qobject_cast<SenderPaperViewCtl *>(SendOrderLink::create());
    ASSERT_TRUE(second);
    popup->present(second, false);
    ASSERT_TRUE(waitFor([second] { return settled(second); }));
    const QPointer<ShopCartViewCtl> popupAlive(popup);
    tap(second->closeButton);
    ASSERT_TRUE(waitFor([&] { return !popupAlive; }));
    EXPECT_EQ(platform::ScreenHost::topScreen(), opener);
}

TEST_F(SendOrderRequests, QueriesOfTheScreenWriteTheirDayLogEntries)
{
    seedBill();
    SenderPaperViewCtl *screen = openScreen(true);
    ASSERT_TRUE(screen);
    // The opening query's log entries, expected in this order. Each later entry is searched only
    // after the previous one found.
    const QStringList sendSteps = {
        QStringLiteral("11111111111111111111111111目前正在查询账单"),
        QStringLiteral("111111111111111111111111222222222222222正在组合数据的路上"),
        QStringLiteral("222222222222222222222222222222222目前正在查询账单并组合数据"),
        QStringLiteral("33333333333333333333333目前正在发起请求"),
    };
    // Counts log entries ending in the text, whatever prefix each entry has.
    const auto count = [](const QStringList &log, const QString &text) {
        return std::count_if(log.begin(), log.end(), [&](const QString &line) { return line.endsWith(text); });
    };
    QStringList log = dayLog();
    qsizetype at = -1;
    // at holds the index of the last step found, so each search starts just after it and the order
    // is enforced.
    for (const QString &step : sendSteps) {
        const auto next = std::find_if(log.begin() + at + 1, log.end(), [&](const QString &line) {
            return line.endsWith(step);
        });
        ASSERT_NE(next, log.end()) << step.toStdString();
        at = next - log.begin();
    }
    // The other query entry is written once for the opening query.
    EXPECT_EQ(count(log, QStringLiteral("去你码的 都解析完了")), 1);
    // The rows write what they show of a sent line.
    EXPECT_GE(count(log, QStringLiteral("宫保鸡丁宫保鸡丁 已发送")), 1);

    // The bill check before adding dishes writes none of the query's own.
    tap(screen->selectItemButton);
    ASSERT_TRUE(waitFor([] { return isScreen(platform::ScreenHost::topScreen(), "MainMenuViewCtl"); }));
    log = dayLog();
    EXPECT_EQ(count(log, sendSteps.at(0)), 1);
    EXPECT_EQ(count(log, QStringLiteral("去你码的 都解析完了")), 1);
}

TEST_F(SendOrderRequests, OrderAcceptedAfterTheScreenWentLeavesNothingToSendAgain)
{
    seedBill();
    addLocal(QStringLiteral("1023"), 1);
    SenderPaperViewCtl *screen = openScreen();
    ASSERT_TRUE(screen);
    // The order's reply waits 300 ms, so the screen can be closed while the order is still out.
    sim().setHandler(QStringLiteral("DC"), [this](const possim::SimRequest &request) {
        return possim::SimReply::delayed(300, standard(request));
    });
    ASSERT_NO_FATAL_FAILURE(confirmSend(screen, kSave, QStringLiteral("保存")));
    ASSERT_TRUE(waitFor([&] { return received(QStringLiteral("DC")) == 1; }));
    const QPointer<SenderPaperViewCtl> alive(screen);
    screen->dismiss(false);
    ASSERT_TRUE(waitFor([&] { return !alive; }));
    // No screen to answer "好" on: the accepted lines leave the cart at once.
    ASSERT_TRUE(waitFor([] { return unsentLines() == 0; }));
    EXPECT_TRUE(cart().tableMemoArr.empty());
    EXPECT_TRUE(platform::Alerts::openAlerts().isEmpty());
    EXPECT_EQ(received(QStringLiteral("DC")), 1);
}

TEST_F(SendOrderRequests, BillAnsweredAfterTheScreenWentStillFillsTheCart)
{
    // The query takes the bill's lines out of the cart when it starts; a
    // reply after the screen closed puts them back, so the next order from
    // this device keeps them on the bill.
    seedBill();
    addLocal(QStringLiteral("1023"), 1);
    // The bill reply waits 300 ms, so the screen can close before it arrives.
    sim().setHandler(QStringLiteral("ZDCX"), [this](const possim::SimRequest &request) {
        return possim::SimReply::delayed(300, standard(request));
    });
    cart().seatInfoSelected = table(QStringLiteral("A01"));
    opener = new OpenerStandIn;
    opener->makeRoot();
    auto *screen = qobject_cast<SenderPaperViewCtl *>(SendOrderLink::create());
    ASSERT_TRUE(screen);
    opener->present(screen, false);
    ASSERT_TRUE(waitFor([&] { return received(QStringLiteral("ZDCX")) == 1; }));
    // Only the local line remains while the query is out.
    EXPECT_EQ(cart().shopCartAllArr.size(), 1u) << "the bill's lines are out while it is asked for";
    const QPointer<SenderPaperViewCtl> alive(screen);
    screen->dismiss(false);
    ASSERT_TRUE(waitFor([&] { return !alive; }));
    // The late reply still fills the cart: the bill's three lines plus the local one, 4 in all.
    ASSERT_TRUE(waitFor([] { return cart().shopCartAllArr.size() == 4u; })) << "the bill's three lines and ours";
    EXPECT_TRUE(lineOf(QStringLiteral("1011")));
    EXPECT_EQ(cart().tableMemoArr.size(), 1u);
    EXPECT_TRUE(platform::Alerts::openAlerts().isEmpty());
    EXPECT_EQ(received(QStringLiteral("ZDCX")), 1);
}

// 商务套餐's 加汤 group has no limit and its soups a fixed surcharge. A tap on
// 酸辣汤 in the waiter's set-meal screen ticks it at 1: the price, the
// send-order row, the order and the bill all carry one soup.
TEST_F(SendOrderRequests, ASoupTickedInTheSetMealIsChargedAndOrderedAsOne)
{
    seedBill();
    auto *menuStandIn = new OpenerStandIn;
    menuStandIn->makeRoot();
    auto *pak = qobject_cast<MenuFoodInfoPakViewCtl *>(
        platform::ScreenRegistry::create(QLatin1String(MenuFoodInfoPakViewCtl::TAG)));
    ASSERT_TRUE(pak);
    pak->foodInfo = dish(QStringLiteral("1071"));
    menuStandIn->present(pak, false);
    ASSERT_TRUE(waitFor([pak] { return pak->isOnScreen(); }));
    // The soup tile is looked up by name each time, as the tap at 1107 may rebuild the grid's
    // cells.
    const auto soupCell = [grid = pak->collPkgInfo] {
        return testsupport::setMealTileNamed<FoodInfoPkgCollCell>(grid, QStringLiteral("酸辣汤"));
    };
    FoodInfoPkgCollCell *soup = soupCell();
    ASSERT_TRUE(soup);
    EXPECT_EQ(pak->txtFoodPrice->text(), QStringLiteral("￥58.0/套"));
    tap(soup->btnSel);
    soup = soupCell();
    ASSERT_TRUE(soup);
    EXPECT_FALSE(soup->imgSel->isHidden());
    EXPECT_EQ(soup->txtNum->text(), QStringLiteral("1"));
    // Ticking the soup adds its fixed surcharge: 58.0 becomes 66.0 per set.
    EXPECT_EQ(pak->txtFoodPrice->text(), QStringLiteral("￥66.0/套"));
    tap(pak->btnAddToShopCart);
    const ShopCartInfoPtr line = pak->shopCartInfo;
    ASSERT_TRUE(line);
    ASSERT_EQ(lineOf(QStringLiteral("1071")), line);
    // The cart line's own total matches the 66.0 the screen showed.
    EXPECT_FLOAT_EQ(line->getSelfTotal(), 66.0f) << "the price the screen showed";

    SenderPaperViewCtl *screen = openScreen();
    ASSERT_TRUE(screen);
    SendPaperShopCartTabCell *row = rowOf(screen, line);
    ASSERT_TRUE(row);
    QString soupText;
    // The row lists each set-meal item as a label, and the soup's label ends with its count " x
    // 1".
    for (QLabel *item : row->packageMemo->findChildren<QLabel *>())
        if (item->text().contains(QStringLiteral("酸辣汤")))
            soupText = item->text();
    EXPECT_TRUE(soupText.endsWith(QStringLiteral("酸辣汤 x 1"))) << soupText.toStdString();
    tap(row->btnSel);
    ASSERT_NO_FATAL_FAILURE(confirmSend(screen, kSend, QStringLiteral("下单")));
    ASSERT_TRUE(waitForAlert(QStringLiteral("下单成功")));

    // packageItemsSent gives the order's set-meal items as "code:quantity" strings. The soup goes
    // out at 1.0.
    const QStringList sent = testsupport::packageItemsSent(requestsOf(QStringLiteral("DC")).at(0), QStringLiteral("1071"));
    EXPECT_TRUE(sent.contains(QStringLiteral("1052:1.0"))) << sent.join(' ').toStdString();
    EXPECT_FALSE(sent.join(' ').contains(QStringLiteral(":0.0"))) << "no choice goes out at 0";
    // The order's set meal is the bill's second, after the one seeded.
    QStringList items;
    int meals = 0;
    for (const possim::SimBillLine &billed : restaurant().bills[QStringLiteral("A01")].lines) {
        // The && short-circuits, so only 1071 lines are counted. The first, seeded one is skipped
        // and the order's set meal is read.
        if (billed.itemNo != QLatin1String("1071") || ++meals < 2)
            continue;
        for (const possim::SimBillLine &item : billed.packageItems)
            items << item.itemNo + QLatin1Char(':') + QString::number(item.quantity);
    }
    // The bill now holds two 1071 set meals: the seeded one and the order's.
    EXPECT_EQ(meals, 2);
    EXPECT_TRUE(items.contains(QStringLiteral("1052:1"))) << items.join(' ').toStdString();
    EXPECT_EQ(received(QStringLiteral("DC")), 1);
}
