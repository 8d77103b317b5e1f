// The return and gift screens against the POS simulator: the bill read by
// "TCCX" / "ZCCX" into the table, ticks, quantities, select-all and the
// reason, the "TC" / "ZC" requests with the authorisation code, and every
// failure with the number of requests the simulator received.
#include "GiftReturnTestEnv.h"

#include "GiftReturnOperations.h"
#include "SimOperations.h"
#include "foundation/LogFile.h"
#include "platform/ProgressOverlay.h"
#include "support/CatalogueFixture.h"
#include "support/ScreenWaits.h"
#include "support/ScreenshotDir.h"
#include "support/ScrollChecks.h"
#include "waiter/TDItemCell.h"
#include "waiter/TDReasonCell.h"
#include "waiter/WaiterFunctionTDCtl.h"
#include "waiter/WaiterFunctionZDCtl.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace giftstest;

namespace giftstest {

// Stands in for the send-order screen, which opens the return screen too;
// the return screen knows it by its class name.
class SenderPaperViewCtl : public platform::Screen
{
    Q_OBJECT
};

} // namespace giftstest

namespace {

// Drives the return and gift screens by taps against the POS simulator and checks both what they
// show and what they send. Each test builds a bill with addBillLine and opens a screen by its
// registered class name (kReturn or kGift). It then taps rows, select-all and reasons and counts
// or inspects the TCCX, ZCCX, TC and ZC requests through received and requestsOf. Per test,
// simulator handlers are swapped to cap giftable quantities or to delay, drop or garble replies.
// Screen state such as selectedItem, logSelectReasonIndex, hud and each row's shopCartInfo->tdNum
// is read directly after each step.
const QString kReturn = QStringLiteral("WaiterFunctionTDCtl");
const QString kGift = QStringLiteral("WaiterFunctionZDCtl");
// Image names that checkImage and allSelectImage report, so a tick is checked by the picture a row
// or the select-all button shows rather than by pixels.
const QString kTicked = QStringLiteral("rememberPasswordSelected.png");
const QString kNotTicked = QStringLiteral("rememberPasswordNO.png");

using IndexPath = GiftReturnRequest::ItemPosition;

class ReturnGiftScreenTest : public GiftReturnTest
{
protected:
    // The giftable quantity the simulator lists for one line.
    void limitGiftable(const QString &scId, const QString &most)
    {
        // The lambda captures scId and most by value because it keeps answering every later ZCCX
        // after this helper returns. It starts from the simulator's own reply, so every other
        // field and every other line keep their default values.
        sim().setHandler(QStringLiteral("ZCCX"), [this, scId, most](const possim::SimRequest &request) {
            QJsonObject reply =
                QJsonDocument::fromJson(possim::operationZCCX(request, sim().restaurant()).text.toUtf8()).object();
            QJsonArray items;
            // Only the entry whose sc_id matches has free_number_max replaced, for example with
            // "1", which caps both the shown quantity and what a tick gives.
            for (const QJsonValue &value : reply.value("item_list").toArray()) {
                QJsonObject item = value.toObject();
                if (item.value("sc_id").toString() == scId)
                    item.insert("free_number_max", most);
                items.append(item);
            }
            // The rebuilt array has to be put back: the entries were edited as separate
            // QJsonObject values, not in place inside the reply.
            reply.insert("item_list", items);
            return possim::SimReply::json(reply);
        });
    }

    // Tapping the reason that is already chosen clears the choice (see
    // ConfirmChecksAndTheReasonChoice), so calling this twice with one row toggles. As with every
    // gtest ASSERT in a helper, a failure returns only from this helper, not from the test.
    static void chooseReason(WaiterFunctionTDCtl *screen, int row)
    {
        TDReasonCell *cell = reasonCell(screen, row);
        ASSERT_NE(cell, nullptr);
        tap(cell->resonBtn);
    }

    // The item_list entries of the last request of that operation.
    QJsonArray lastItems(const QString &operation) const
    {
        // Requests are kept in arrival order, so last() is the newest one. With none sent, the
        // result is an empty array.
        const QList<possim::SimRequest> sent = requestsOf(operation);
        return sent.isEmpty() ? QJsonArray() : sent.last().json.value("item_list").toArray();
    }

    static void dismissAlert(const QString &message)
    {
        // The wait is by message text, and the message is printed on failure so the test log says
        // which notice never came; button 0 is the only button the tests here tap.
        platform::AlertView *alert = waitForAlert(message);
        ASSERT_NE(alert, nullptr) << message.toStdString();
        alert->clickButton(0);
    }

    // A null pointer counts as closed, so a QPointer to a screen that has already been deleted
    // passes too.
    static bool closed(WaiterFunctionTDCtl *screen) { return !screen || !screen->isOnScreen(); }

    // The return (or gift) screen of a bill above the simulator's limit, in
    // the active window, after its first confirm: the code field shows, not
    // yet tapped. nullptr when it did not get there.
    WaiterFunctionTDCtl *openAskingForACode(const QString &kind = kReturn)
    {
        // The same two lines as in CodeAskedForIsShownAndSentNextTime: together they are above the
        // simulator's limit, so the first confirm is refused with a request for a code.
        addBillLine(QStringLiteral("1011"), QStringLiteral("01"), 1);
        addBillLine(QStringLiteral("1021"), QStringLiteral("-1"), 1);
        WaiterFunctionTDCtl *screen = open(kind);
        // The finger taps and keyboard checks of the tests that use this helper need a really
        // active window; without one the helper gives up with nullptr.
        if (!testsupport::activateWindow())
            return nullptr;
        // Select-all, then a reason, then confirm: confirm checks the rows first and the reason
        // second, so either one missing would stop it before any TC or ZC goes out.
        tap(screen->allSelectBtn);
        chooseReason(screen, 1);
        tap(screen->confirmBtn);
        dismissAlert(kind == kGift ? QStringLiteral("赠菜金额超出权限，请输入授权码")
                                   : QStringLiteral("退菜金额超出权限，请输入授权码"));
        // A visible code field is the sign the refusal was handled; the caller asserts on the
        // result.
        return screen->codeTextField->isVisible() ? screen : nullptr;
    }
};

} // namespace

// ---- The bill on the screens -----------------------------------------------------------

TEST_F(ReturnGiftScreenTest, ReturnScreenListsTheBillByKind)
{
    // Two halves of one dish, so the row's bill quantity (2) differs from its starting return
    // quantity (0).
    const QString half = addBillLine(QStringLiteral("1011"), QStringLiteral("02"), 2);
    addBillLine(QStringLiteral("1011"), QStringLiteral("01"), 1);
    addBillLine(QStringLiteral("1021"), QStringLiteral("-1"), 1);
    WaiterFunctionTDCtl *screen = open(kReturn);
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(screen->isGift());
    // Opening the screen sends exactly one query; later tests count on this baseline of 1.
    ASSERT_EQ(received(QStringLiteral("TCCX")), 1);
    const QJsonObject query = requestsOf(QStringLiteral("TCCX")).first().json;
    EXPECT_EQ(query.value("desk_no").toString(), QStringLiteral("A02"));
    EXPECT_EQ(query.value("desk_id").toString(), table(QStringLiteral("A02"))->id);
    // The query's overlay is the only progress text shown so far.
    EXPECT_EQ(platform::ProgressOverlay::textHistory(), QStringList{QStringLiteral("正在查询退菜列表...")});

    // Header from the bill.
    EXPECT_EQ(screen->seatNumLabel->text(), QStringLiteral("A02"));
    // With no order mode set, the head count is shown as a single total.
    EXPECT_EQ(screen->countLabel->text(), QStringLiteral("人数: 4  "));
    EXPECT_EQ(screen->waiterLabel->text(), QStringLiteral("W01"));
    EXPECT_EQ(screen->timeLabel->text(), QStringLiteral("2024-01-05 11:58:00"));

    // Two kinds: 热菜 (宫保鸡丁) before 招牌菜 (both ducks); one 50-point
    // header per kind and row per line.
    ASSERT_EQ(screen->itemTableView->numberOfSections(), 2);
    // Each section header holds a QLabel with the kind's name, found with findChild.
    EXPECT_EQ(screen->itemTableView->headerView(0)->findChild<QLabel *>()->text(), QStringLiteral("热菜"));
    EXPECT_EQ(screen->itemTableView->headerView(1)->findChild<QLabel *>()->text(), QStringLiteral("招牌菜"));
    EXPECT_EQ(screen->itemTableView->numberOfRows(1), 2);
    EXPECT_EQ(screen->rowCount, 3);
    // Two headers and three rows at 50 points each: 2 × 50 + 3 × 50 = 250. The constraint and the
    // real height of the view must agree.
    EXPECT_EQ(screen->itemtableHeghtConstraint, 250);
    EXPECT_EQ(screen->itemTableView->height(), 250);

    // rowOfLine finds the cell by the line's detail id, so the test does not depend on where the
    // line lands in its section.
    TDItemCell *row = rowOfLine(screen, half);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->itemIdLabel->text(), QStringLiteral("1011"));
    EXPECT_EQ(row->itemNameLabel->text(), QStringLiteral("青禾烤鸭[半只]"));
    EXPECT_EQ(row->itemPriceLabel->text(), QStringLiteral("￥176"));
    EXPECT_EQ(row->itemCountLabel->text(), QStringLiteral("2"));
    // The return quantity field starts at 0 while the count label shows the bill's 2.
    EXPECT_EQ(row->itemCountTextField->text(), QStringLiteral("0"));
    EXPECT_EQ(row->checkImage(), kNotTicked);
    EXPECT_EQ(itemCell(screen, 0, 0)->itemNameLabel->text(), QStringLiteral("宫保鸡丁")) << "one size: no size";

    // The return reasons under their header.
    auto *reasonHeader = qobject_cast<QLabel *>(screen->reasonTableView->headerView(0));
    ASSERT_NE(reasonHeader, nullptr);
    EXPECT_EQ(reasonHeader->text(), QStringLiteral("退单原因"));
    ASSERT_EQ(screen->reasonTableView->numberOfRows(0), 4);
    EXPECT_EQ(reasonCell(screen, 2)->resonBtn->text(), QStringLiteral("菜品质量问题"));
    EXPECT_FALSE(screen->codeTextField->isVisible());
    // The code field is created hidden and in password mode, before any code is asked for.
    EXPECT_EQ(screen->codeTextField->echoMode(), QLineEdit::Password);
}

TEST_F(ReturnGiftScreenTest, GiftScreenTitleHeaderAndGiftableQuantities)
{
    const QString half = addBillLine(QStringLiteral("1011"), QStringLiteral("02"), 2);
    limitGiftable(half, QStringLiteral("1"));
    // Order mode "2" makes the screens split the head count by type. With counts 3 for "1" and 1
    // for "2", the label reads adults 3 and children 1.
    cart().orderMode = QStringLiteral("2");
    bill().orderMode = QStringLiteral("2");
    bill().customerCounts = {{QStringLiteral("1"), QStringLiteral("3")}, {QStringLiteral("2"), QStringLiteral("1")}};
    WaiterFunctionTDCtl *screen = open(kGift);
    // open returns the base type; the cast proves the gift tag created the gift subclass.
    ASSERT_NE(qobject_cast<WaiterFunctionZDCtl *>(screen), nullptr);
    EXPECT_EQ(received(QStringLiteral("ZCCX")), 1);
    EXPECT_EQ(screen->titleLable->text(), QStringLiteral("赠单<A02-大厅2号桌>"));
    EXPECT_EQ(screen->countLabel->text(), QStringLiteral("成人: 3  儿童: 1  "));
    // The combined text goes to the adult label as well, and the child label stays empty.
    EXPECT_EQ(screen->adultCountLabel->text(), screen->countLabel->text());
    EXPECT_TRUE(screen->childCountLabel->text().isEmpty());
    EXPECT_EQ(screen->reasonTableView->headerView(0), nullptr) << "the gift reasons have no header";
    ASSERT_EQ(screen->reasonTableView->numberOfRows(0), 4);
    EXPECT_EQ(reasonCell(screen, 0)->resonBtn->text(), QStringLiteral("老顾客赠送"));

    // The row's reference is the giftable quantity; a tick gives all of it.
    TDItemCell *row = rowOfLine(screen, half);
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->isZC);
    // The count label shows the giftable 1 from limitGiftable, not the bill's 2.
    EXPECT_EQ(row->itemCountLabel->text(), QStringLiteral("1"));
    tap(row->checkBtn);
    EXPECT_EQ(row->shopCartInfo->tdNum, 1.0f);
    EXPECT_EQ(rowOfLine(screen, half)->checkImage(), kTicked);
    // Plus stops at the giftable quantity; minus below the bill's quantity
    // clears select-all.
    tap(rowOfLine(screen, half)->plusBtn);
    EXPECT_EQ(row->shopCartInfo->tdNum, 1.0f);
    EXPECT_EQ(screen->allSelectImage(), kTicked);
    // Minus to 0 unticks the row, so selectedItem empties and select-all goes off.
    tap(rowOfLine(screen, half)->minusBtn);
    EXPECT_EQ(row->shopCartInfo->tdNum, 0.0f);
    EXPECT_TRUE(screen->selectedItem.empty());
    EXPECT_EQ(screen->allSelectImage(), kNotTicked);
}

// ---- Ticks, select-all, quantities ----------------------------------------------------

TEST_F(ReturnGiftScreenTest, SelectAllOverGroups)
{
    addBillLine(QStringLiteral("1041"), QStringLiteral("-1"), 1);
    addBillLine(QStringLiteral("1011"), QStringLiteral("02"), 2);
    addBillLine(QStringLiteral("1011"), QStringLiteral("01"), 1);
    addBillLine(QStringLiteral("1021"), QStringLiteral("-1"), 3);
    addBillLine(QStringLiteral("1022"), QStringLiteral("-1"), 1.5);
    WaiterFunctionTDCtl *screen = open(kReturn);
    // Kinds 凉菜 [1041], 热菜 [1021, 1022], 招牌菜 [1011 ×2].
    ASSERT_EQ(screen->itemTableView->numberOfSections(), 3);

    tap(screen->allSelectBtn);
    // Select-all fills selectedItem section by section and row by row within each section.
    const std::vector<IndexPath> all{{0, 0}, {1, 0}, {1, 1}, {2, 0}, {2, 1}};
    EXPECT_EQ(screen->selectedItem, all);
    EXPECT_TRUE(screen->isAllSelect);
    EXPECT_EQ(screen->allSelectImage(), kTicked);
    for (const IndexPath &at : all) {
        TDItemCell *row = itemCell(screen, at.section, at.row);
        // Under select-all each row's return quantity is its whole bill quantity.
        EXPECT_EQ(row->shopCartInfo->tdNum, row->shopCartInfo->num);
        EXPECT_EQ(row->checkImage(), kTicked);
    }
    EXPECT_EQ(itemCell(screen, 1, 1)->itemCountTextField->text(), QStringLiteral("1.5"));

    // One row unticked: select-all is off; ticked again: on.
    tap(itemCell(screen, 1, 0)->checkBtn);
    EXPECT_EQ(itemCell(screen, 1, 0)->shopCartInfo->tdNum, 0.0f);
    EXPECT_EQ(itemCell(screen, 1, 0)->checkImage(), kNotTicked);
    EXPECT_FALSE(screen->isAllSelect);
    EXPECT_EQ(screen->allSelectImage(), kNotTicked);
    // A re-tick is appended at the back of selectedItem, so the list keeps tap order, not table
    // order, and select-all comes back on once all five rows are ticked again.
    tap(itemCell(screen, 1, 0)->checkBtn);
    EXPECT_TRUE(screen->isAllSelect);
    EXPECT_EQ(screen->selectedItem.back(), (IndexPath{1, 0}));

    // Off: nothing ticked, nothing to return.
    tap(screen->allSelectBtn);
    EXPECT_TRUE(screen->selectedItem.empty());
    for (const IndexPath &at : all)
        EXPECT_EQ(itemCell(screen, at.section, at.row)->shopCartInfo->tdNum, 0.0f);
    // The picture beside the button does the same.
    tap(screen->allSelectImageView);
    EXPECT_EQ(screen->selectedItem.size(), 5u);
}

TEST_F(ReturnGiftScreenTest, PlusIsCappedByTheShownQuantity)
{
    const QString line = addBillLine(QStringLiteral("1021"), QStringLiteral("-1"), 2.5);
    addBillLine(QStringLiteral("1022"), QStringLiteral("-1"), 1);
    WaiterFunctionTDCtl *screen = open(kReturn);
    TDItemCell *row = rowOfLine(screen, line);
    ASSERT_NE(row, nullptr);
    const ShopCartInfoPtr bill = row->shopCartInfo;

    // Plus from 0 gives a quantity of 1 and ticks the row in the same tap.
    tap(row->plusBtn);
    EXPECT_EQ(bill->tdNum, 1.0f);
    EXPECT_EQ(screen->selectedItem.size(), 1u) << "plus from 0 ticks the row";
    EXPECT_EQ(rowOfLine(screen, line)->checkImage(), kTicked);
    // From 1 the taps go 2, then 2.5 (capped at the bill's 2.5 rather than 3), then stay at 2.5.
    const float steps[] = {2.0f, 2.5f, 2.5f};
    for (float expected : steps) {
        // The cell is fetched again on each tap because taps may rebuild the cell; the
        // ShopCartInfo held in bill stays the same object.
        tap(rowOfLine(screen, line)->plusBtn);
        EXPECT_EQ(bill->tdNum, expected);
    }
    EXPECT_EQ(rowOfLine(screen, line)->itemCountTextField->text(), QStringLiteral("2.5"));
    EXPECT_EQ(screen->selectedItem.size(), 1u);

    // Minus: 1.5, 0.5, then 0 unticks the row; at 0 it does nothing.
    tap(rowOfLine(screen, line)->minusBtn);
    EXPECT_EQ(bill->tdNum, 1.5f);
    EXPECT_EQ(screen->allSelectImage(), kNotTicked);
    tap(rowOfLine(screen, line)->minusBtn);
    tap(rowOfLine(screen, line)->minusBtn);
    EXPECT_EQ(bill->tdNum, 0.0f);
    EXPECT_TRUE(screen->selectedItem.empty());
    EXPECT_EQ(rowOfLine(screen, line)->itemCountTextField->text(), QStringLiteral("0"));
    // A further minus at 0 is a no-op: the quantity does not go negative and nothing is re-ticked.
    tap(rowOfLine(screen, line)->minusBtn);
    EXPECT_EQ(bill->tdNum, 0.0f);
    EXPECT_TRUE(screen->selectedItem.empty());
}

TEST_F(ReturnGiftScreenTest, ARowIsTickedOnceAndOnlyAQuantityIsSent)
{
    // Nothing of the first line may be given: its tick gives 0, and plus on
    // the ticked row at 0 does not tick it a second time.
    const QString none = addBillLine(QStringLiteral("1021"), QStringLiteral("-1"), 2);
    const QString some = addBillLine(QStringLiteral("1022"), QStringLiteral("-1"), 1);
    // A giftable cap of "0" means this line's tick gives a quantity of 0.
    limitGiftable(none, QStringLiteral("0"));
    WaiterFunctionTDCtl *screen = open(kGift);
    chooseReason(screen, 0);
    tap(rowOfLine(screen, none)->checkBtn);
    // Plus at the cap of 0 neither raises the quantity nor adds a second entry for the row that is
    // already ticked.
    tap(rowOfLine(screen, none)->plusBtn);
    EXPECT_EQ(screen->selectedItem.size(), 1u);
    EXPECT_EQ(rowOfLine(screen, none)->shopCartInfo->tdNum, 0.0f);

    // A tick without a quantity sends nothing.
    tap(screen->confirmBtn);
    EXPECT_EQ(alertMessages(), QStringList{QStringLiteral("请选择菜品！")});
    EXPECT_EQ(received(QStringLiteral("ZC")), 0);
    clearAlerts();

    // With a second line ticked only that one goes out, once.
    tap(rowOfLine(screen, some)->checkBtn);
    tap(screen->confirmBtn);
    ASSERT_TRUE(waitFor([&] { return received(QStringLiteral("ZC")) == 1; }));
    const QJsonArray items = lastItems(QStringLiteral("ZC"));
    ASSERT_EQ(items.size(), 1);
    EXPECT_EQ(items[0].toObject().value("sc_id").toString(), some);
    // Quantities are sent as strings with one decimal: tdNum 1 goes out as "1.0".
    EXPECT_EQ(items[0].toObject().value("number").toString(), QStringLiteral("1.0"));
    // Reason row 0 on the gift screen goes out as its id, F1.
    EXPECT_EQ(requestsOf(QStringLiteral("ZC")).last().json.value("free_reason_id").toString(), QStringLiteral("F1"));
    dismissAlert(QStringLiteral("赠单成功"));
}

TEST_F(ReturnGiftScreenTest, TicksLeaveWithTheBillOnEveryQuery)
{
    addBillLine(QStringLiteral("1021"), QStringLiteral("-1"), 1);
    addBillLine(QStringLiteral("1022"), QStringLiteral("-1"), 1);
    WaiterFunctionTDCtl *screen = open(kReturn);
    tap(screen->allSelectBtn);
    chooseReason(screen, 1);
    ASSERT_EQ(screen->selectedItem.size(), 2u);

    // A refresh reads new lines: no tick names an old one.
    refresh(screen);
    EXPECT_TRUE(screen->selectedItem.empty());
    EXPECT_FALSE(screen->isAllSelect);
    EXPECT_EQ(screen->allSelectImage(), kNotTicked);
    // logSelectReasonIndex is an index into the reason list, which the refresh leaves alone.
    EXPECT_EQ(screen->logSelectReasonIndex, 1) << "the reason names no line and stays";
    EXPECT_EQ(screen->itemTableView->numberOfRows(0), 2);
    EXPECT_EQ(itemCell(screen, 0, 0)->checkImage(), kNotTicked);
    tap(screen->confirmBtn);
    EXPECT_EQ(alertMessages(), QStringList{QStringLiteral("请选择菜品！")});

    // A refused refresh, without a message: the bill's lines are gone, and
    // the table shows none of them.
    clearAlerts();
    tap(screen->allSelectBtn);
    // A reply envelope marked as failed, with no message of its own.
    sim().setHandler(QStringLiteral("TCCX"), [](const possim::SimRequest &request) {
        return possim::SimReply::json(possim::envelope(request, false));
    });
    refresh(screen);
    // On a refused query the screen empties both the table and the cart's bill lines but stays
    // open.
    ASSERT_NE(waitForAlert(QStringLiteral("账单查询失败")), nullptr);
    EXPECT_EQ(screen->itemTableView->numberOfSections(), 0);
    EXPECT_TRUE(screen->selectedItem.empty());
    EXPECT_TRUE(cart().shopCartAllArr.empty());
    EXPECT_TRUE(screen->isOnScreen());
    clearAlerts();
    tap(screen->confirmBtn);
    EXPECT_EQ(alertMessages(), QStringList{QStringLiteral("请选择菜品！")});
    // TCCX counts 3: the open, the refresh and the refused refresh. No TC was sent because there
    // was never a valid selection.
    EXPECT_EQ(received(QStringLiteral("TC")), 0);
    EXPECT_EQ(received(QStringLiteral("TCCX")), 3);
}

TEST_F(ReturnGiftScreenTest, ConfirmChecksAndTheReasonChoice)
{
    addBillLine(QStringLiteral("1021"), QStringLiteral("-1"), 1);
    WaiterFunctionTDCtl *screen = open(kReturn);
    // The checks run in order: rows before reason. With neither chosen, only the row alert
    // appears.
    tap(screen->confirmBtn);
    EXPECT_EQ(alertMessages(), QStringList{QStringLiteral("请选择菜品！")}) << "the rows first";
    clearAlerts();
    tap(itemCell(screen, 0, 0)->checkBtn);
    tap(screen->confirmBtn);
    EXPECT_EQ(alertMessages(), QStringList{QStringLiteral("请选择退菜原因！")});
    clearAlerts();

    // The chosen reason cell turns dark with white text; the others stay white with black text.
    chooseReason(screen, 2);
    EXPECT_EQ(screen->logSelectReasonIndex, 2);
    EXPECT_EQ(reasonCell(screen, 2)->backgroundColor(), QColor(75, 14, 4));
    EXPECT_EQ(reasonCell(screen, 2)->titleColor(), QColor(Qt::white));
    EXPECT_EQ(reasonCell(screen, 1)->backgroundColor(), QColor(Qt::white));
    EXPECT_EQ(reasonCell(screen, 1)->titleColor(), QColor(Qt::black));
    // A second tap on the chosen reason resets the index to -1 and restores its white background.
    chooseReason(screen, 2);
    EXPECT_EQ(screen->logSelectReasonIndex, -1);
    EXPECT_EQ(reasonCell(screen, 2)->backgroundColor(), QColor(Qt::white));
    // Choosing 0 and then 3 ends with 3: a new choice replaces the old one without a toggle step.
    chooseReason(screen, 0);
    chooseReason(screen, 3);
    EXPECT_EQ(screen->logSelectReasonIndex, 3);

    // The gift screen words its own reason check.
    clearAlerts();
    // closeClick ends the return screen before the gift screen is opened on the same bill.
    screen->closeClick();
    WaiterFunctionTDCtl *gift = open(kGift);
    tap(itemCell(gift, 0, 0)->checkBtn);
    tap(gift->confirmBtn);
    EXPECT_EQ(alertMessages(), QStringList{QStringLiteral("请选择赠菜原因！")});
    // None of the rejected confirms on either screen reached the simulator.
    EXPECT_EQ(received(QStringLiteral("TC")) + received(QStringLiteral("ZC")), 0);
}

// ---- Sending --------------------------------------------------------------------------

TEST_F(ReturnGiftScreenTest, CodeAskedForIsShownAndSentNextTime)
{
    const QString whole = addBillLine(QStringLiteral("1011"), QStringLiteral("01"), 1);
    const QString chicken = addBillLine(QStringLiteral("1021"), QStringLiteral("-1"), 1);
    WaiterFunctionTDCtl *screen = open(kReturn);
    tap(screen->allSelectBtn);
    chooseReason(screen, 1);
    // The first confirm goes out with no code at all.
    tap(screen->confirmBtn);
    // 168 + 42 is above the simulator's 200: a code is asked for.
    dismissAlert(QStringLiteral("退菜金额超出权限，请输入授权码"));
    ASSERT_EQ(received(QStringLiteral("TC")), 1);
    // The refused first TC carried an empty auth_code.
    EXPECT_EQ(requestsOf(QStringLiteral("TC")).first().json.value("auth_code").toString(), QString());
    EXPECT_TRUE(screen->codeTextField->isVisible());
    EXPECT_TRUE(screen->isOnScreen());
    // The refusal keeps the screen open with both ticks in place, so a second confirm resends the
    // same lines.
    EXPECT_EQ(screen->selectedItem.size(), 2u);

    typeText(screen->codeTextField, QStringLiteral("6666"));
    tap(screen->confirmBtn);
    platform::AlertView *done = waitForAlert(QStringLiteral("退单成功"));
    ASSERT_NE(done, nullptr);
    EXPECT_EQ(done->title(), QStringLiteral("通知"));
    EXPECT_EQ(done->buttonTitles(), QStringList{QStringLiteral("好的")});
    ASSERT_EQ(received(QStringLiteral("TC")), 2);
    // The second TC carries the typed code and the same reason, row 1 as C2.
    const QJsonObject second = requestsOf(QStringLiteral("TC")).last().json;
    EXPECT_EQ(second.value("auth_code").toString(), QStringLiteral("6666"));
    EXPECT_EQ(second.value("cancel_reason").toObject().value("id").toString(), QStringLiteral("C2"));
    // time_stamp is taken from the cart's sendPaperNo.
    EXPECT_EQ(second.value("time_stamp").toString(), cart().sendPaperNo);
    EXPECT_TRUE(bill().lines.isEmpty()) << "both lines returned";
    // Success shows a notice first; the screen closes only when that notice is dismissed.
    EXPECT_TRUE(screen->isOnScreen()) << "the notice closes the screen when it is dismissed";
    done->clickButton(0);
    // After closing, the screen that presented this one is on top again.
    EXPECT_TRUE(waitFor([&] { return platform::ScreenHost::topScreen() == presenter; }));

    // The code never reaches the day log.
    QString logged;
    // Every file in the log folder is read, so the check covers the whole day log whatever its
    // file name.
    for (const QString &name : QDir(LogFile::folderPath()).entryList(QDir::Files)) {
        QFile file(QDir(LogFile::folderPath()).filePath(name));
        if (file.open(QIODevice::ReadOnly))
            logged += QString::fromUtf8(file.readAll());
    }
    // The log records the auth_code key, but the typed value 6666 appears nowhere in it.
    EXPECT_TRUE(logged.contains(QStringLiteral("\"auth_code\"")));
    EXPECT_FALSE(logged.contains(QStringLiteral("6666")));
}

// While the waiter types the code asked for, a tap on a reason or on a
// row of the item list leaves the keyboard in the code field: the whole code typed is
// the one sent.
TEST_F(ReturnGiftScreenTest, TapsOnReasonsAndRowsLeaveTheKeyboardInTheCodeField)
{
    // openAskingForACode has already sent one refused TC, and the code field is visible.
    WaiterFunctionTDCtl *screen = openAskingForACode();
    ASSERT_TRUE(screen);

    testsupport::fingerTap(screen->codeTextField);
    testsupport::typeAtKeyboard(QStringLiteral("6"));
    // Each case taps a different widget while the code field holds the keyboard.
    const std::vector<testsupport::TapCase> cases = {
        {"a reason", [&] { testsupport::fingerTap(reasonCell(screen, 0)->resonBtn); }},
        {"another reason", [&] { testsupport::fingerTap(reasonCell(screen, 1)->resonBtn); }},
        {"a row's name", [&] { testsupport::fingerTap(itemCell(screen, 0, 0)->itemNameLabel); }},
    };
    // keyboardStaysAfter types one "6" after each tap. The first "6" plus one per case (3 cases)
    // makes the expected "6666".
    for (const auto &c : cases)
        EXPECT_TRUE(testsupport::keyboardStaysAfter(c.tapIt, screen->codeTextField, QStringLiteral("6"))) << c.name;
    EXPECT_EQ(screen->codeTextField->text(), QStringLiteral("6666"));
    // The last tapped reason, row 1, is chosen, so the taps reach the reason list without taking
    // the keyboard away.
    EXPECT_EQ(screen->logSelectReasonIndex, 1);
    tap(screen->confirmBtn);
    ASSERT_NE(waitForAlert(QStringLiteral("退单成功")), nullptr);
    // TC counts 2: the refused first confirm in openAskingForACode plus this one.
    ASSERT_EQ(received(QStringLiteral("TC")), 2);
    EXPECT_EQ(requestsOf(QStringLiteral("TC")).last().json.value("auth_code").toString(), QStringLiteral("6666"));
}

// A wrong code refused, the notice tapped away gives the code field the
// keyboard back: the code is typed again without a tap on the field, and the
// right one goes out.
TEST_F(ReturnGiftScreenTest, TheWrongCodeNoticeGivesTheCodeFieldItsKeyboardBack)
{
    WaiterFunctionTDCtl *screen = openAskingForACode();
    ASSERT_TRUE(screen);
    // The code field is visible but has not taken the keyboard by itself.
    EXPECT_NE(testsupport::keyboardHolder(), screen->codeTextField) << "shown, not yet tapped";

    testsupport::fingerTap(screen->codeTextField);
    testsupport::typeAtKeyboard(QStringLiteral("1234"));
    testsupport::fingerTap(screen->confirmBtn);
    platform::AlertView *wrong = waitForAlert(QStringLiteral("授权码错误，请重新输入"));
    ASSERT_NE(wrong, nullptr);
    // The second TC carries the wrong code, 1234, as typed.
    ASSERT_EQ(received(QStringLiteral("TC")), 2);
    EXPECT_EQ(requestsOf(QStringLiteral("TC")).last().json.value("auth_code").toString(), QStringLiteral("1234"));
    // The notice button is found by object name and tapped by finger, so the keyboard returns
    // through real input rather than through clickButton.
    testsupport::fingerTap(wrong->findChild<QPushButton *>(QStringLiteral("alertButton0")));
    EXPECT_EQ(testsupport::keyboardHolder(), screen->codeTextField);
    testsupport::typeAtKeyboard(QStringLiteral("5"));
    // Typing goes on after the existing text: "1234" plus "5" makes "12345".
    EXPECT_EQ(screen->codeTextField->text(), QStringLiteral("12345"));

    // After clearing, the code the simulator accepts (6666, as in the tests above) is typed
    // straight away, and a third TC succeeds.
    screen->codeTextField->clear();
    testsupport::typeAtKeyboard(QStringLiteral("6666"));
    testsupport::fingerTap(screen->confirmBtn);
    ASSERT_NE(waitForAlert(QStringLiteral("退单成功")), nullptr);
    ASSERT_EQ(received(QStringLiteral("TC")), 3);
    EXPECT_EQ(requestsOf(QStringLiteral("TC")).last().json.value("auth_code").toString(), QStringLiteral("6666"));
}

// On the gift screen too, the code field gets the keyboard back from the
// notice that ends its request, a refusal or the POS down: the code is typed
// on without a tap on the field, and the screen stays for another try.
TEST_F(ReturnGiftScreenTest, TheGiftCodeFieldGetsItsKeyboardBackAfterAFailure)
{
    WaiterFunctionTDCtl *screen = openAskingForACode(kGift);
    ASSERT_TRUE(screen);
    struct Case
    {
        const char *name;
        bool posDown;
        QString notice;
    };
    // The POS-down case installs a handler that is never removed, so it has to be the last case.
    const Case cases[] = {
        {"a wrong code", false, QStringLiteral("授权码错误，请重新输入")},
        {"the POS down", true, QStringLiteral("赠菜失败，请重试")},
    };
    // sent starts from the refused ZC already sent by openAskingForACode.
    int sent = received(QStringLiteral("ZC"));
    for (const Case &c : cases) {
        if (c.posDown) {
            sim().setHandler(QStringLiteral("ZC"),
                             [](const possim::SimRequest &) { return possim::SimReply::dropped(); });
        }
        // Each case clears the field so it types 1234 from empty.
        screen->codeTextField->clear();
        testsupport::fingerTap(screen->codeTextField);
        testsupport::typeAtKeyboard(QStringLiteral("1234"));
        testsupport::fingerTap(screen->confirmBtn);
        platform::AlertView *notice = waitForAlert(c.notice);
        ASSERT_NE(notice, nullptr) << c.name;
        // Each case adds exactly one ZC, whether it was refused or dropped.
        EXPECT_EQ(received(QStringLiteral("ZC")), ++sent) << c.name;
        testsupport::fingerTap(notice->findChild<QPushButton *>(QStringLiteral("alertButton0")));
        EXPECT_EQ(testsupport::keyboardHolder(), screen->codeTextField) << c.name;
        testsupport::typeAtKeyboard(QStringLiteral("5"));
        EXPECT_EQ(screen->codeTextField->text(), QStringLiteral("12345")) << c.name;
        // After either notice the gift screen stays open for another try.
        EXPECT_FALSE(closed(screen)) << c.name;
    }
}

TEST_F(ReturnGiftScreenTest, RequestsNameTheTableTheReasonAndTheGiftableQuantities)
{
    const SeatInfoPtr a02 = table(QStringLiteral("A02"));
    ASSERT_TRUE(a02);
    // Gift: select-all gives each line's giftable quantity, not its ordered one.
    const QString limited = addBillLine(QStringLiteral("1011"), QStringLiteral("02"), 2);
    const QString whole = addBillLine(QStringLiteral("1021"), QStringLiteral("-1"), 1);
    limitGiftable(limited, QStringLiteral("1"));
    QPointer<WaiterFunctionTDCtl> gift = open(kGift);
    tap(gift->allSelectBtn);
    // The line with 2 on the bill and a cap of 1 gets tdNum 1 from select-all.
    EXPECT_EQ(rowOfLine(gift, limited)->shopCartInfo->tdNum, 1.0f);
    chooseReason(gift, 1);
    tap(gift->confirmBtn);
    ASSERT_TRUE(waitFor([&] { return received(QStringLiteral("ZC")) == 1; }));
    const QJsonObject zc = requestsOf(QStringLiteral("ZC")).last().json;
    EXPECT_EQ(zc.value("desk_id").toString(), a02->id);
    EXPECT_EQ(zc.value("desk_no").toString(), a02->code);
    // chooseReason row 1 on the gift screen maps to ZDReasonArr[1].
    EXPECT_EQ(zc.value("free_reason_id").toString(), menu().tdreasonOper->ZDReasonArr[1]->id);
    // Keyed by sc_id so the check does not depend on the order of item_list.
    QMap<QString, QString> given;
    for (const QJsonValue &item : zc.value("item_list").toArray())
        given.insert(item.toObject().value("sc_id").toString(), item.toObject().value("number").toString());
    EXPECT_EQ(given, (QMap<QString, QString>{{limited, QStringLiteral("1.0")}, {whole, QStringLiteral("1.0")}}));
    dismissAlert(QStringLiteral("赠单成功"));
    // An accepted gift closes the screen once its notice is dismissed; the QPointer lets closed
    // see deletion.
    ASSERT_TRUE(waitFor([&] { return closed(gift); }));

    // Return: the reason's two flags go out as the reason list has them.
    const TDReasonPtr reason = menu().tdreasonOper->TDReasonArr[3];
    // The flags of reason 3 differ, so a swap of is_sellout and is_break in the request would be
    // caught.
    ASSERT_NE(reason->is_sellout, reason->is_break) << "a reason that tells the two flags apart";
    WaiterFunctionTDCtl *returns = open(kReturn);
    // Only the whole line is ticked, so this TC sends one item.
    tap(rowOfLine(returns, whole)->checkBtn);
    chooseReason(returns, 3);
    tap(returns->confirmBtn);
    ASSERT_TRUE(waitFor([&] { return received(QStringLiteral("TC")) == 1; }));
    const QJsonObject tc = requestsOf(QStringLiteral("TC")).last().json;
    EXPECT_EQ(tc.value("desk_id").toString(), a02->id);
    EXPECT_EQ(tc.value("desk_no").toString(), a02->code);
    const QJsonObject cancel = tc.value("cancel_reason").toObject();
    EXPECT_EQ(cancel.value("id").toString(), reason->id);
    // Both flags go out as strings copied from the reason list.
    EXPECT_EQ(cancel.value("is_sellout").toString(), reason->is_sellout);
    EXPECT_EQ(cancel.value("is_break").toString(), reason->is_break);
    dismissAlert(QStringLiteral("退单成功"));
}

TEST_F(ReturnGiftScreenTest, AcceptedGiftClosesTheScreenAndTheBillShowsIt)
{
    const QString half = addBillLine(QStringLiteral("1011"), QStringLiteral("02"), 2);
    QPointer<WaiterFunctionTDCtl> screen = open(kGift);
    // Without a cap, a tick gives the whole 2, and minus leaves 1 of the two halves to give.
    tap(rowOfLine(screen, half)->checkBtn);
    tap(rowOfLine(screen, half)->minusBtn);
    chooseReason(screen, 3);
    tap(screen->confirmBtn);
    platform::AlertView *done = waitForAlert(QStringLiteral("赠单成功"));
    ASSERT_NE(done, nullptr);
    EXPECT_EQ(done->buttonTitles(), QStringList{QStringLiteral("好的")});
    EXPECT_EQ(received(QStringLiteral("ZC")), 1);
    // contains rather than equality: the query's overlay text comes before this one in the
    // history.
    EXPECT_TRUE(platform::ProgressOverlay::textHistory().contains(QStringLiteral("正在赠餐...")));
    done->clickButton(0);
    EXPECT_TRUE(waitFor([&] { return closed(screen); }));

    // One of the two halves is free now: the next gift screen offers one.
    ASSERT_EQ(bill().lines.size(), 2);
    EXPECT_EQ(bill().lines[1].freeId, QStringLiteral("Z") + bill().lines[1].detailId);
    WaiterFunctionTDCtl *again = open(kGift);
    // The next gift screen shows only the line not yet given, with its quantity of 1.
    ASSERT_EQ(again->rowCount, 1);
    EXPECT_EQ(itemCell(again, 0, 0)->itemCountLabel->text(), QStringLiteral("1"));
    // The return screen shows both, the free one marked.
    again->closeClick();
    WaiterFunctionTDCtl *returns = open(kReturn);
    ASSERT_EQ(returns->rowCount, 2);
    // The return screen still lists the given line, marked with its flag, its flag colour and a
    // price of 0.
    TDItemCell *given = rowOfLine(returns, bill().lines[1].detailId);
    ASSERT_NE(given, nullptr);
    EXPECT_EQ(given->flagLable->text(), QStringLiteral("赠"));
    EXPECT_EQ(given->flagColor(), QColor(202, 90, 84));
    EXPECT_EQ(given->itemPriceLabel->text(), QStringLiteral("￥0"));
}

TEST_F(ReturnGiftScreenTest, TwoLinesOfOneDishAreReturnedSeparately)
{
    // The half duck is read first, the whole duck after it: each line sends
    // its own size and unit id.
    const QString half = addBillLine(QStringLiteral("1011"), QStringLiteral("02"), 2);
    const QString whole = addBillLine(QStringLiteral("1011"), QStringLiteral("01"), 1);
    QPointer<WaiterFunctionTDCtl> screen = open(kReturn);
    // The half line is returned whole, 2 on the bill, sent as "2.0".
    tap(rowOfLine(screen, half)->checkBtn);
    chooseReason(screen, 0);
    tap(screen->confirmBtn);
    dismissAlert(QStringLiteral("退单成功"));
    EXPECT_TRUE(waitFor([&] { return closed(screen); }));
    const QJsonObject first = lastItems(QStringLiteral("TC")).at(0).toObject();
    EXPECT_EQ(first.value("sc_id").toString(), half);
    EXPECT_EQ(first.value("unit_code").toString(), QStringLiteral("02"));
    EXPECT_EQ(first.value("unit_id").toString(), QStringLiteral("U1011-02"));
    EXPECT_EQ(first.value("number").toString(), QStringLiteral("2.0"));
    // Only the half line left the bill; the whole line is still there.
    ASSERT_EQ(bill().lines.size(), 1);
    EXPECT_EQ(bill().lines[0].detailId, whole);

    // Reopening sends a new TCCX, so the screen lists only the remaining line.
    screen = open(kReturn);
    ASSERT_EQ(screen->rowCount, 1);
    tap(rowOfLine(screen, whole)->checkBtn);
    chooseReason(screen, 0);
    tap(screen->confirmBtn);
    dismissAlert(QStringLiteral("退单成功"));
    EXPECT_EQ(lastItems(QStringLiteral("TC")).at(0).toObject().value("unit_id").toString(), QStringLiteral("U1011-01"));
    EXPECT_TRUE(bill().lines.isEmpty());
    // Two separate TCs, one per line.
    EXPECT_EQ(received(QStringLiteral("TC")), 2);
}

TEST_F(ReturnGiftScreenTest, UnreadableReplyKeepsTheTicks)
{
    addBillLine(QStringLiteral("1021"), QStringLiteral("-1"), 1);
    addBillLine(QStringLiteral("1022"), QStringLiteral("-1"), 2);
    // The same sequence runs on both screens against the same two lines.
    for (const QString &tag : {kReturn, kGift}) {
        clearAlerts();
        WaiterFunctionTDCtl *screen = open(tag);
        const QString operation = screen->isGift() ? QStringLiteral("ZC") : QStringLiteral("TC");
        // A plain HTML body instead of JSON, so the reply cannot be parsed.
        sim().setHandler(operation, [](const possim::SimRequest &) {
            return possim::SimReply::plain(QStringLiteral("<html>502</html>"));
        });
        tap(screen->allSelectBtn);
        // After select-all, minus on row (0,1), which has 2 on the bill, leaves it at 1.
        tap(itemCell(screen, 0, 1)->minusBtn);
        chooseReason(screen, 2);
        // A copy of the ticks before confirm, to compare after the failure.
        const std::vector<IndexPath> ticks = screen->selectedItem;
        tap(screen->confirmBtn);
        dismissAlert(screen->isGift() ? QStringLiteral("赠菜失败！") : QStringLiteral("退菜失败！"));
        EXPECT_EQ(received(operation), 1);
        EXPECT_TRUE(screen->isOnScreen());
        // The overlay is gone once the failed request is answered.
        EXPECT_EQ(screen->hud, nullptr);
        EXPECT_EQ(screen->selectedItem, ticks);
        EXPECT_EQ(screen->logSelectReasonIndex, 2);
        EXPECT_EQ(itemCell(screen, 0, 1)->shopCartInfo->tdNum, 1.0f);
        // The bill is unchanged: nothing was returned or given.
        EXPECT_EQ(bill().lines.size(), 2);
        screen->closeClick();
        // flush lets the closed screen go before the next iteration opens a fresh one.
        testsupport::flush();
    }
}

TEST_F(ReturnGiftScreenTest, TheCodeLeavesTheFieldWhenTheScreenCloses)
{
    // 168 + 42 is above the simulator's 200 on both screens: each asks for
    // a code, and a typed code is gone from the field once the screen closes,
    // however it closes.
    addBillLine(QStringLiteral("1011"), QStringLiteral("01"), 1);
    addBillLine(QStringLiteral("1021"), QStringLiteral("-1"), 1);
    struct Case
    {
        const char *name;
        QString tag;
        QString code;           // typed after the first refusal
        // The second code is typed after the first, codeless refusal; 6666 is the one the
        // simulator accepts.
        QString closingMessage; // the notice whose dismissal closes the screen; none: the close button
    };
    const Case cases[] = {
        {"return, closed by its button", kReturn, QStringLiteral("1234"), QString()},
        {"gift, closed by its button", kGift, QStringLiteral("1234"), QString()},
        {"return, closed by its success notice", kReturn, QStringLiteral("6666"), QStringLiteral("退单成功")},
    };
    for (const Case &c : cases) {
        clearAlerts();
        QPointer<WaiterFunctionTDCtl> screen = open(c.tag);
        ASSERT_TRUE(screen) << c.name;
        const QString operation = screen->isGift() ? QStringLiteral("ZC") : QStringLiteral("TC");
        const int before = received(operation);
        tap(screen->allSelectBtn);
        chooseReason(screen, 0);
        tap(screen->confirmBtn);
        // Waits until the first request is counted and its overlay is gone, so the code field is
        // shown before typing.
        ASSERT_TRUE(waitFor([&] { return received(operation) == before + 1 && !screen->hud; })) << c.name;
        ASSERT_TRUE(screen->codeTextField->isVisible()) << c.name;
        clearAlerts();
        typeText(screen->codeTextField, c.code);
        ASSERT_EQ(screen->codeTextField->text(), c.code) << c.name;
        if (c.closingMessage.isEmpty()) {
            tap(screen->closeBtn);
        } else {
            tap(screen->confirmBtn);
            dismissAlert(c.closingMessage);
            // The second confirm is the accepted TC, so two requests went out for this case.
            EXPECT_EQ(received(operation), before + 2) << c.name;
        }
        // Asked before the closed screen is deleted.
        ASSERT_TRUE(screen) << c.name;
        EXPECT_FALSE(screen->isOnScreen()) << c.name;
        EXPECT_TRUE(screen->codeTextField->text().isEmpty()) << c.name;
        testsupport::flush();
        // flush deletes the closed screen.
        EXPECT_TRUE(screen.isNull()) << c.name;
    }
}

TEST_F(ReturnGiftScreenTest, QuantitiesLeaveWithTheTicks)
{
    // A dish the waiter put into the cart on this device stays there through
    // every query, and so does the quantity a tick gave it: each query and
    // each new screen must start it at 0, unticked.
    addBillLine(QStringLiteral("1021"), QStringLiteral("-1"), 1);
    // A dish that is not on the bill, put into the cart locally with 2 servings.
    const ShopCartInfoPtr local = cart().shopCartAllInfoOf(menu().foodInfoOper->findFoodItemByItemCode(QStringLiteral("1022")));
    local->num = 2;
    cart().insert(local);
    // Rows are matched by ShopCartInfo identity, so the row is found wherever it lands in the
    // table.
    const auto rowOfLocal = [&](WaiterFunctionTDCtl *screen) -> TDItemCell * {
        for (int section = 0; section < screen->itemTableView->numberOfSections(); ++section) {
            for (int row = 0; row < screen->itemTableView->numberOfRows(section); ++row) {
                if (itemCell(screen, section, row)->shopCartInfo == local)
                    return itemCell(screen, section, row);
            }
        }
        return nullptr;
    };

    WaiterFunctionTDCtl *screen = open(kReturn);
    // Two rows: the bill line plus the local dish.
    ASSERT_EQ(screen->rowCount, 2);
    ASSERT_NE(rowOfLocal(screen), nullptr);
    tap(rowOfLocal(screen)->checkBtn);
    // Ticking the local row gives its whole 2.
    ASSERT_EQ(local->tdNum, 2.0f);

    refresh(screen);
    EXPECT_TRUE(screen->selectedItem.empty());
    // The refresh resets the quantity on the cart's own object to 0, not only the row's picture.
    EXPECT_EQ(local->tdNum, 0.0f) << "a refresh";
    EXPECT_EQ(rowOfLocal(screen)->itemCountTextField->text(), QStringLiteral("0"));
    EXPECT_EQ(rowOfLocal(screen)->checkImage(), kNotTicked);

    tap(screen->allSelectBtn);
    ASSERT_EQ(local->tdNum, 2.0f);
    // Closing and flushing between screens, so the gift screen is a new instance reading the same
    // cart object.
    screen->closeClick();
    testsupport::flush();
    screen = open(kGift);
    // The new screen starts the local dish at 0 even though select-all had left it at 2.
    EXPECT_EQ(local->tdNum, 0.0f) << "the next screen";
    ASSERT_NE(rowOfLocal(screen), nullptr);
    EXPECT_EQ(rowOfLocal(screen)->itemCountTextField->text(), QStringLiteral("0"));
    // Nothing was sent: every check here is on local state.
    EXPECT_EQ(received(QStringLiteral("TC")) + received(QStringLiteral("ZC")), 0);
}

TEST_F(ReturnGiftScreenTest, TheOverlayHoldsEveryTapWhileARequestRuns)
{
    addBillLine(QStringLiteral("1021"), QStringLiteral("-1"), 1);
    addBillLine(QStringLiteral("1022"), QStringLiteral("-1"), 1);
    WaiterFunctionTDCtl *screen = open(kReturn);
    // The rows as they were before the request (a query takes them off the
    // table at once).
    const QPointer<TDItemCell> row = itemCell(screen, 0, 0);
    const QPointer<TDReasonCell> reason = reasonCell(screen, 3);
    ASSERT_TRUE(row && reason);
    // Every tap target on the screen, close included. While the overlay is up, none of them may
    // act.
    const auto tapEverything = [&] {
        tap(screen->confirmBtn);
        tap(screen->refreshBtn);
        tap(screen->allSelectBtn);
        tap(row->checkBtn);
        tap(row->plusBtn);
        tap(reason->resonBtn);
        tap(screen->closeBtn);
    };

    // A slow refresh: taps meanwhile send nothing and change nothing.
    sim().setHandler(QStringLiteral("TCCX"), [this](const possim::SimRequest &request) {
        // A 300 ms delay keeps the overlay up while tapEverything runs.
        return possim::SimReply::delayed(300, possim::operationTCCX(request, sim().restaurant()));
    });
    tap(screen->refreshBtn);
    ASSERT_TRUE(screen->hud);
    tapEverything();
    ASSERT_TRUE(waitFor([&] { return !screen->hud; }));
    // Only the first refresh went out: TCCX counts 2, the open and that one refresh.
    EXPECT_EQ(received(QStringLiteral("TCCX")), 2);
    // The taps during the query left no ticks, no reason and no close.
    EXPECT_TRUE(screen->selectedItem.empty());
    EXPECT_EQ(screen->logSelectReasonIndex, -1);
    EXPECT_TRUE(screen->isOnScreen());

    // A slow return: one "TC", whatever is tapped while it runs.
    sim().removeHandler(QStringLiteral("TCCX"));
    sim().setHandler(QStringLiteral("TC"), [this](const possim::SimRequest &request) {
        return possim::SimReply::delayed(300, possim::operationTC(request, sim().restaurant()));
    });
    tap(itemCell(screen, 0, 1)->checkBtn);
    chooseReason(screen, 0);
    tap(screen->confirmBtn);
    ASSERT_TRUE(screen->hud);
    tapEverything();
    platform::AlertView *done = waitForAlert(QStringLiteral("退单成功"));
    ASSERT_NE(done, nullptr);
    // The confirm and refresh tapped while the TC ran sent nothing more.
    EXPECT_EQ(received(QStringLiteral("TC")), 1);
    EXPECT_EQ(received(QStringLiteral("TCCX")), 2);
    // The selection made before the TC is unchanged by the taps during it.
    EXPECT_EQ(screen->selectedItem, (std::vector<IndexPath>{{0, 1}}));
    EXPECT_EQ(screen->logSelectReasonIndex, 0);
    // One of the two lines was returned.
    ASSERT_EQ(bill().lines.size(), 1);
    done->clickButton(0);
}

// ---- Failed transfers -----------------------------------------------------------------

TEST_F(ReturnGiftScreenTest, FailedGiftTransfersSaySoAndTheScreenStays)
{
    addBillLine(QStringLiteral("1021"), QStringLiteral("-1"), 1);
    // A dropped reply, so the gift query fails as if the POS were down.
    sim().setHandler(QStringLiteral("ZCCX"), [](const possim::SimRequest &) { return possim::SimReply::dropped(); });
    WaiterFunctionTDCtl *screen = open(kGift);
    dismissAlert(QStringLiteral("赠菜查询失败，请重试"));
    EXPECT_EQ(received(QStringLiteral("ZCCX")), 1);
    EXPECT_EQ(screen->hud, nullptr);
    // No overlay is left on screen after the failed query.
    EXPECT_TRUE(platform::ProgressOverlay::visibleOverlays().isEmpty());
    testsupport::flush();
    EXPECT_TRUE(screen->isOnScreen());

    // With the default handler back, a refresh fills the table again.
    sim().removeHandler(QStringLiteral("ZCCX"));
    refresh(screen);
    ASSERT_EQ(screen->rowCount, 1);
    tap(itemCell(screen, 0, 0)->checkBtn);
    chooseReason(screen, 0);
    sim().setHandler(QStringLiteral("ZC"), [](const possim::SimRequest &) { return possim::SimReply::dropped(); });
    tap(screen->confirmBtn);
    dismissAlert(QStringLiteral("赠菜失败，请重试"));
    EXPECT_EQ(received(QStringLiteral("ZC")), 1);
    EXPECT_EQ(screen->hud, nullptr);
    testsupport::flush();
    EXPECT_TRUE(screen->isOnScreen());
    // A failed ZC keeps the tick for another try.
    EXPECT_EQ(screen->selectedItem.size(), 1u);
}

TEST_F(ReturnGiftScreenTest, FailedReturnTransfersCloseTheScreen)
{
    addBillLine(QStringLiteral("1021"), QStringLiteral("-1"), 1);
    QPointer<WaiterFunctionTDCtl> screen = open(kReturn);
    tap(itemCell(screen, 0, 0)->checkBtn);
    chooseReason(screen, 0);
    sim().setHandler(QStringLiteral("TC"), [](const possim::SimRequest &) { return possim::SimReply::dropped(); });
    tap(screen->confirmBtn);
    // A dropped TC shows its own failure notice, and dismissing it closes the return screen.
    platform::AlertView *failed = waitForAlert(QStringLiteral("退菜权数据异常"));
    ASSERT_NE(failed, nullptr);
    EXPECT_EQ(received(QStringLiteral("TC")), 1);
    EXPECT_EQ(screen->hud, nullptr);
    failed->clickButton(0);
    EXPECT_TRUE(waitFor([&] { return closed(screen); }));
    // The failed return left the bill unchanged.
    EXPECT_EQ(bill().lines.size(), 1);

    sim().setHandler(QStringLiteral("TCCX"), [](const possim::SimRequest &) { return possim::SimReply::dropped(); });
    screen = open(kReturn);
    // A failed return query also closes the screen once its notice is dismissed.
    dismissAlert(QStringLiteral("退菜查询结果数据异常"));
    EXPECT_EQ(received(QStringLiteral("TCCX")), 2);
    EXPECT_TRUE(waitFor([&] { return closed(screen); }));
    // No new TC: the failed query left nothing to confirm.
    EXPECT_EQ(received(QStringLiteral("TC")), 1);
}

// ---- Closing ------------------------------------------------------------------------

TEST_F(ReturnGiftScreenTest, CloseLeavesThePresenterOnDisplay)
{
    addBillLine(QStringLiteral("1021"), QStringLiteral("-1"), 1);
    // The return screen is presented on a SenderPaperViewCtl, not on the fixture's presenter.
    auto *sendOrder = new giftstest::SenderPaperViewCtl;
    presenter->present(sendOrder, false);
    testsupport::flush();
    // Created through the registry by class name, as open does, but presented by hand on
    // sendOrder.
    auto *screen = qobject_cast<WaiterFunctionTDCtl *>(platform::ScreenRegistry::create(kReturn));
    sendOrder->present(screen, false);
    ASSERT_TRUE(waitFor([&] { return received(QStringLiteral("TCCX")) == 1 && !screen->hud; }));
    tap(screen->closeBtn);
    // Only the return screen closes; sendOrder is on top again.
    EXPECT_TRUE(waitFor([&] { return platform::ScreenHost::topScreen() == sendOrder; }));
    testsupport::flush();
    EXPECT_TRUE(sendOrder->isOnScreen()) << "only the return screen closes";
    // The bill lines stay in the cart.
    EXPECT_EQ(cart().shopCartAllArr.size(), 1u);

    // A reply that comes after the screen has closed changes nothing.
    sim().setHandler(QStringLiteral("TCCX"), [this](const possim::SimRequest &request) {
        return possim::SimReply::delayed(150, possim::operationTCCX(request, sim().restaurant()));
    });
    QPointer<WaiterFunctionTDCtl> late = qobject_cast<WaiterFunctionTDCtl *>(platform::ScreenRegistry::create(kReturn));
    presenter->present(late, false);
    // Waits until the query has reached the simulator, so the close really comes before the reply.
    ASSERT_TRUE(waitFor([&] { return received(QStringLiteral("TCCX")) == 2; }));
    late->closeClick();
    // 300 ms covers the 150 ms delay, so the late reply has arrived by the checks.
    testsupport::spin(300);
    // The closed screen was deleted and the late reply raised no alert.
    EXPECT_TRUE(late.isNull());
    EXPECT_TRUE(alertMessages().isEmpty());
}

// ---- Under a finger -----------------------------------------------------------------

// A long bill and many reasons overflow both lists of both screens. Under a
// finger, through the window, each list follows a drag down and back; a drag
// that starts on a row's tick box ticks nothing and one that starts on a
// reason chooses nothing, while a tap in place ticks or chooses at once.
TEST_F(ReturnGiftScreenTest, BothListsScrollUnderAFingerAndATapInPlaceTicksOrChooses)
{
    // Fifteen single lines, enough to overflow the item list.
    for (const char *code : {"1012", "1013", "1015", "1016", "1021", "1022", "1023", "1024", "1025", "1041", "1042",
                             "1043", "1044", "1061", "1062"})
        addBillLine(QLatin1String(code), QStringLiteral("-1"), 1);
    TDReasonOper &reasons = *menu().tdreasonOper;
    // Ten extra reasons on each list, so both reason lists overflow too.
    for (int i = 1; i <= 10; ++i) {
        reasons.TDReasonArr.push_back(
            testsupport::CatalogueFixture::reason(QStringLiteral("T%1").arg(i), QStringLiteral("退单原因%1").arg(i)));
        reasons.ZDReasonArr.push_back(
            testsupport::CatalogueFixture::reason(QStringLiteral("Z%1").arg(i), QStringLiteral("赠单原因%1").arg(i)));
    }
    // Collects every cell of every section, for firstInLowerHalf to choose from.
    const auto rowsOf = [](TDTableView *list) {
        QList<QWidget *> rows;
        for (int s = 0; s < list->numberOfSections(); ++s) {
            for (int r = 0; r < list->numberOfRows(s); ++r)
                rows << list->cellForRow(s, r);
        }
        return rows;
    };
    for (const QString &tag : {kReturn, kGift}) {
        SCOPED_TRACE(tag.toStdString());
        QPointer<WaiterFunctionTDCtl> screen = open(tag);
        ASSERT_TRUE(screen);
        // The names of the scroll areas that followed a drag, checked for both lists.
        const QStringList dragged = testsupport::expectEveryScrollAreaDrags(screen);
        EXPECT_TRUE(dragged.contains(QStringLiteral("TDTableView \"itemTableView\""))) << dragged.join(' ').toStdString();
        EXPECT_TRUE(dragged.contains(QStringLiteral("TDTableView \"reasonTableView\""))) << dragged.join(' ').toStdString();

        TDTableView *items = screen->itemTableView;
        // A row in the lower half, so a drag up by a third of the viewport stays inside the list.
        auto *row = qobject_cast<TDItemCell *>(testsupport::firstInLowerHalf(items, rowsOf(items)));
        ASSERT_NE(row, nullptr);
        // The predicate must stay false after the drag and become true after the tap in place.
        EXPECT_TRUE(testsupport::dragsAndTaps(items, row->checkBtn, QPoint(0, -items->viewport()->height() / 3),
                                              [&] { return !screen->selectedItem.empty(); }))
            << "a bill line's tick";
        // Exactly one tick, from the tap; the drag ticked nothing.
        EXPECT_EQ(screen->selectedItem.size(), 1u);

        TDTableView *reasonList = screen->reasonTableView;
        auto *reason = qobject_cast<TDReasonCell *>(testsupport::firstInLowerHalf(reasonList, rowsOf(reasonList)));
        ASSERT_NE(reason, nullptr);
        ASSERT_TRUE(reason->nowIndexPath);
        // The reason cell's own row, compared with logSelectReasonIndex after the tap.
        const int reasonRow = reason->nowIndexPath->row;
        EXPECT_TRUE(testsupport::dragsAndTaps(reasonList, reason->resonBtn,
                                              QPoint(0, -reasonList->viewport()->height() / 3),
                                              [&] { return screen->logSelectReasonIndex == reasonRow; }))
            << "a reason";

        tap(screen->closeBtn);
        // Closed before the gift screen opens in the next loop pass.
        ASSERT_TRUE(waitFor([&] { return closed(screen); }));
    }
}

// ---- The picture ------------------------------------------------------------------

TEST_F(ReturnGiftScreenTest, ScreenshotOfTheReturnScreen)
{
    addBillLine(QStringLiteral("1011"), QStringLiteral("02"), 2);
    const QString given = addBillLine(QStringLiteral("1011"), QStringLiteral("01"), 1);
    // Marks the whole duck as given so the picture shows the gift flag.
    bill().lines.last().freeId = QStringLiteral("Z") + given;
    bill().lines.last().discName = QStringLiteral("赠");
    addBillLine(QStringLiteral("1021"), QStringLiteral("-1"), 2);
    addBillLine(QStringLiteral("1025"), QStringLiteral("-1"), 1);
    addBillLine(QStringLiteral("1041"), QStringLiteral("-1"), 1);
    addBillLine(QStringLiteral("1062"), QStringLiteral("-1"), 4);
    WaiterFunctionTDCtl *screen = open(kReturn);
    // Row (2,0) is ticked and then lowered by one, and row (3,0) is raised by plus, so the picture
    // shows more than one row state.
    tap(itemCell(screen, 2, 0)->checkBtn);
    tap(itemCell(screen, 2, 0)->minusBtn);
    tap(itemCell(screen, 3, 0)->plusBtn);
    chooseReason(screen, 1);
    // Shown by hand so the code field is in the picture without a refused request.
    screen->codeTextField->show();
    testsupport::flush();
    const QImage shot = platform::ScreenHost::window()->grab().toImage();
    // The picture is taken from the whole window, which must be 1024 × 768.
    EXPECT_EQ(shot.size(), QSize(1024, 768));
    ASSERT_TRUE(shot.save(testsupport::screenshotDir() + QStringLiteral("/waiter-return.png")));
}

#include "ReturnGiftScreenTest.moc"
