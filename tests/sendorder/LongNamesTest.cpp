// Long names, as a restaurant may have them: with every name of the base
// data 30 characters long in the app and on the POS, and a waiter whose name
// is as long, the send-order list and the bill view end each name, memo and
// serving mode that does not fit in "…" and cut nothing at an edge; a set
// meal's item keeps its count after a name cut short.
#include "SendOrderTestEnv.h"

#include "SimRestaurant.h"

#include "model/FoodMemoOper.h"
#include "model/PackageGroup.h"
#include "model/PackageItem.h"
#include "model/QcfsOper.h"
#include "platform/ElidingButton.h"
#include "sendorder/CustSendPaperViewCtl.h"
#include "sendorder/SendPaperShopCartTabCell.h"
#include "sendorder/SendPaperTableView.h"
#include "sendorder/SendPaperTotals.h"
#include "sendorder/SenderPaperViewCtl.h"
#include "support/LabelSweep.h"
#include "support/LongTexts.h"
#include "support/ScreenshotDir.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSet>

using namespace sendordertest;

namespace {

using testsupport::kEllipsis;

QString longWaiter() { return testsupport::longText(QStringLiteral("张三丰")); }

QString shownText(const QLabel *label) { return testsupport::drawnText(label).text; }

class LongNames : public SendOrderTest
{
protected:
    // The waiter cart's first line of the dish.
    static ShopCartInfoPtr cartLineOf(const QString &code)
    {
        for (const ShopCartInfoPtr &line : cart().shopCartAllArr) {
            if (line->foodItem && line->foodItem->code == code)
                return line;
        }
        return {};
    }

    void SetUp() override
    {
        SendOrderTest::SetUp();
        if (HasFatalFailure())
            return;
        const QJsonObject document = testsupport::longTextBaseData(possim::SimRestaurant::sampleBaseData());
        ASSERT_NO_FATAL_FAILURE(testsupport::loadBaseData(document));
        restaurant().useBaseData(document);
        // The simulator knows the table states by their sample names, which
        // the long names replaced: its tables take the states' codes
        // instead, every one free ("1").
        for (possim::SimTable &desk : restaurant().tables)
            desk.stateCode = QStringLiteral("1");
    }

    // A01 in use, opened by the long-named waiter (as a buffet for guests of
    // each customer type, or not), with a bill the POS lists: a dish sent
    // with a memo and a typed remark, one of two sizes saved and not sent
    // (its serving mode on its row), a set meal sent with its items under a
    // discount mark, the whole-order memo and a typed one.
    void seedLongBill(bool buffet)
    {
        possim::SimRestaurant &r = restaurant();
        ASSERT_TRUE(r.findTable(QStringLiteral("A01")));
        r.findTable(QStringLiteral("A01"))->stateCode = QStringLiteral("2"); // in use
        possim::SimBill bill;
        bill.people = QStringLiteral("4");
        bill.waiter = longWaiter();
        bill.openTime = QStringLiteral("2024-01-05 11:30:00");
        if (buffet) {
            bill.orderMode = QStringLiteral("2");
            bill.customerCounts = {{QStringLiteral("1"), QStringLiteral("2")},
                                   {QStringLiteral("2"), QStringLiteral("1")},
                                   {QStringLiteral("3"), QStringLiteral("1")}};
        }
        bill.orderMemos = {QStringLiteral("0401")};
        bill.remarks = {testsupport::longText(QStringLiteral("客人对花生过敏请厨房注意"), 60)};
        possim::SimBillLine chicken = billLine(QStringLiteral("1021"), QStringLiteral("-1"), 2, QStringLiteral("2"));
        chicken.requestNos = {QStringLiteral("0301")};
        chicken.memo = testsupport::longText(QStringLiteral("不要香菜少盐"));
        possim::SimBillLine duck = billLine(QStringLiteral("1011"), QStringLiteral("02"), 1, QStringLiteral("1"));
        duck.upItemModeNo = QStringLiteral("2");
        possim::SimBillLine meal = billLine(QStringLiteral("1071"), QStringLiteral("-1"), 1, QStringLiteral("2"));
        meal.discName = QStringLiteral("会员折扣");
        for (const char *code : {"1022", "1062", "1052"})
            meal.packageItems << billLine(QLatin1String(code), QStringLiteral("-1"), 1, QStringLiteral("2"));
        int detail = 0;
        for (possim::SimBillLine line : {chicken, duck, meal}) {
            line.detailId = QString::number(++detail);
            line.sendTime = QStringLiteral("11:32:10");
            line.orderEmp = longWaiter();
            bill.lines << line;
        }
        bill.nextDetail = detail;
        bill.orders = 1;
        r.bills.insert(QStringLiteral("A01"), bill);
    }

    // A dish ordered on this device by the long-named waiter: two memos, a
    // typed one and the last serving mode.
    static ShopCartInfoPtr orderHere()
    {
        cart().userName = longWaiter();
        ShopCartInfoPtr line = cart().shopCartAllInfoOf(dish(QStringLiteral("1024")));
        line->num = 1;
        const FoodMemoOper &memos = *menu().foodMemoOper;
        for (const char *code : {"0101", "0202"}) {
            MemoInfoPtr memo = FoodMemoOper::findMemo(memos.memoPracKind, QLatin1String(code));
            if (!memo)
                memo = FoodMemoOper::findMemo(memos.memoTasteKind, QLatin1String(code));
            EXPECT_TRUE(memo) << code;
            if (memo)
                line->selMemoInfoArr.push_back(memo);
        }
        line->inputMemo = testsupport::longText(QStringLiteral("打包带走分两份装"));
        line->qcfs = menu().qcfsQper->qcfsArr.back();
        cart().insert(line);
        return line;
    }

    // The list scrolled from its top to its end, nothing cut at any place;
    // returns the rows seen.
    static int sweepTheList(SenderPaperViewCtl *screen, const std::string &where)
    {
        QScrollBar *bar = screen->tableShopCart->verticalScrollBar();
        QSet<const SendPaperShopCartTabCell *> rows;
        for (int y = 0;; y += std::max(1, screen->tableShopCart->viewport()->height() / 2)) {
            bar->setValue(std::min(y, bar->maximum()));
            testsupport::flush();
            const std::string at = where + " at " + std::to_string(bar->value());
            EXPECT_GT(testsupport::expectNothingCut(screen, at), 12) << at;
            for (const auto *row : screen->tableShopCart->findChildren<SendPaperShopCartTabCell *>()) {
                if (row->isVisible() && row->shopCartInfo)
                    rows.insert(row);
            }
            if (bar->value() >= bar->maximum())
                break;
        }
        bar->setValue(0);
        testsupport::flush();
        return int(rows.size());
    }
};

} // namespace

// The send-order list and the bill view (of a buffet table: every customer
// type's count shows), each with all lines and with the lines not sent, and
// the whole-order memo screen over them.
TEST_F(LongNames, TheListAndTheBillViewEndLongNamesInAnEllipsis)
{
    // One of the set meal's items has a name longer than its line.
    const QString longest = testsupport::longText(QStringLiteral("酸辣汤"), 80);
    for (const PackageGroupPtr &group : dish(QStringLiteral("1071"))->packGroupArr) {
        for (const PackageItemPtr &item : group->packageItemArr) {
            if (item && item->foodItemCode == QLatin1String("1052"))
                item->foodItemName = longest;
        }
    }

    const struct
    {
        const char *name;
        bool billView;
        QString guests;
    } screens[] = {
        {"send-order list", false, QStringLiteral("人数: 4  ")},
        {"bill view", true, QStringLiteral("成人长…: 2  儿童长…: 1  长者长…: 1  ")},
    };
    for (const auto &s : screens) {
        SCOPED_TRACE(s.name);
        ASSERT_NO_FATAL_FAILURE(seedLongBill(s.billView));
        orderHere();
        SenderPaperViewCtl *screen = openScreen(s.billView);
        ASSERT_TRUE(screen);
        testsupport::flush();

        // The header: the guests whole, the waiter's name and the memos ending in "…".
        EXPECT_EQ(screen->txtPreNum->text(), s.guests);
        testsupport::expectShowsWhole(screen->txtPreNum, s.name);
        EXPECT_EQ(screen->txtWaiterName->text(), QStringLiteral("服务员: ") + longWaiter());
        EXPECT_TRUE(shownText(screen->txtWaiterName).endsWith(kEllipsis));
        EXPECT_TRUE(screen->txtTabMemo->text().contains(testsupport::longText(QStringLiteral("客人对花生过敏请厨房注意"), 60)));
        EXPECT_TRUE(shownText(screen->txtTabMemo).endsWith(kEllipsis)) << shownText(screen->txtTabMemo).toStdString();

        // The kinds' headers.
        for (int section = 0; section < screen->tableShopCart->numberOfSections(); ++section) {
            QWidget *header = screen->tableShopCart->headerView(section);
            if (!header)
                continue;
            const auto *name = header->findChild<QLabel *>(QStringLiteral("headerName"));
            ASSERT_TRUE(name);
            EXPECT_TRUE(shownText(name).endsWith(kEllipsis)) << shownText(name).toStdString();
        }

        // The saved line's serving mode, the waiter on every row.
        const ShopCartInfoPtr saved = cartLineOf(QStringLiteral("1011"));
        ASSERT_TRUE(saved);
        SendPaperShopCartTabCell *duck = rowOf(screen, saved);
        ASSERT_TRUE(duck);
        ASSERT_TRUE(duck->qifsButton && duck->qifsButton->isVisible());
        EXPECT_EQ(duck->qifsButton->text().size(), 30);
        const auto *mode = qobject_cast<const platform::ElidingButton *>(duck->qifsButton.data());
        EXPECT_TRUE(mode && mode->isElided()) << "the serving mode ends in an ellipsis";
        EXPECT_EQ(duck->txtUserName->text(), longWaiter());
        EXPECT_TRUE(shownText(duck->txtUserName).endsWith(kEllipsis));

        // The set meal's items: each count whole, the longest name cut short before it.
        const ShopCartInfoPtr meal = cartLineOf(QStringLiteral("1071"));
        ASSERT_TRUE(meal);
        for (int section = 0; section < screen->tableShopCart->numberOfSections(); ++section) {
            for (int row = 0; row < screen->tableShopCart->numberOfRows(section); ++row) {
                if (SendPaperTotals::shownGroups(cart())[size_t(section)].lines[size_t(row)] == meal)
                    screen->tableShopCart->verticalScrollBar()->setValue(
                        screen->tableShopCart->rectForRow(section, row).top());
            }
        }
        testsupport::flush();
        SendPaperShopCartTabCell *mealRow = rowOf(screen, meal);
        ASSERT_TRUE(mealRow);
        const QList<QLabel *> items = mealRow->packageMemo->findChildren<QLabel *>();
        ASSERT_EQ(items.size(), 3);
        int cutShort = 0;
        for (const QLabel *item : items) {
            EXPECT_TRUE(item->text().endsWith(QStringLiteral(" x 1"))) << item->text().toStdString();
            if (item->text().contains(kEllipsis)) {
                ++cutShort;
                EXPECT_TRUE(item->text().startsWith(QStringLiteral("    ┣酸辣汤"))) << item->text().toStdString();
            }
        }
        EXPECT_EQ(cutShort, 1);

        EXPECT_GE(sweepTheList(screen, std::string(s.name) + ", all lines"), 4);
        EXPECT_TRUE(screen->window()->grab().save(testsupport::screenshotDir()
                                                  + QStringLiteral("/send-order-long-names-%1.png").arg(s.billView)));
        screen->onBtnNoSendListClick();
        testsupport::flush();
        EXPECT_GE(sweepTheList(screen, std::string(s.name) + ", lines not sent"), 2);
        screen->onBtnItemListClick();
        testsupport::flush();

        // The whole-order memos to choose from.
        tap(screen->tableMemoButton);
        auto *memos = qobject_cast<CustSendPaperViewCtl *>(platform::ScreenHost::topScreen());
        ASSERT_TRUE(memos);
        ASSERT_TRUE(waitFor([memos] { return memos->isOnScreen(); }));
        testsupport::flush();
        EXPECT_GE(testsupport::expectNothingCut(memos, std::string(s.name) + ", whole-order memos"), 4);
        tap(memos->btnCancel);
        ASSERT_TRUE(waitFor([screen] { return platform::ScreenHost::topScreen() == screen; }));

        screen->dismiss(false);
        ASSERT_TRUE(waitFor([this] { return platform::ScreenHost::topScreen() == opener; }));
        cart().clear();
    }
}
