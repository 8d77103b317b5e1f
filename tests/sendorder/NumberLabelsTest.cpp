// The send-order screen on a bill of 99 of the dearest dishes (青禾烤鸭 and
// 干红葡萄酒 at 168, the set meal 家庭套餐 at 298), sent and not, for 99
// guests, à la carte and as a buffet: both lists' quantities and totals,
// the set meal's items, the head count and the money line show their
// numbers whole.
#include "SendOrderTestEnv.h"

#include "sendorder/SenderPaperViewCtl.h"
#include "support/LabelSweep.h"
#include "support/ScreenshotDir.h"

#include <QPixmap>

using namespace sendordertest;
using testsupport::expectNumbersWhole;

TEST_F(SendOrderTest, ABillOfNinetyNineOfTheDearestShowsEveryNumberWhole)
{
    const struct
    {
        const char *name;
        bool buffet;
    } cases[] = {{"à la carte", false}, {"buffet", true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        possim::SimRestaurant &r = restaurant();
        ASSERT_TRUE(r.setTableState(QStringLiteral("A01"), QStringLiteral("占用")));
        possim::SimBill bill;
        bill.people = QStringLiteral("99");
        bill.waiter = QStringLiteral("W01");
        bill.openTime = QStringLiteral("2024-01-05 11:30:00");
        if (c.buffet) {
            bill.orderMode = QStringLiteral("2");
            bill.customerCounts = {{QStringLiteral("1"), QStringLiteral("99")}};
            bill.selfHelpMoney = QStringLiteral("29502");
        }
        possim::SimBillLine duck = billLine(QStringLiteral("1011"), QStringLiteral("01"), 99, QStringLiteral("2"));
        duck.sendTime = QStringLiteral("11:32:10");
        possim::SimBillLine wine = billLine(QStringLiteral("2024"), QStringLiteral("02"), 99, QStringLiteral("2"));
        wine.sendTime = QStringLiteral("11:32:10");
        possim::SimBillLine meal = billLine(QStringLiteral("1073"), QStringLiteral("-1"), 99, QStringLiteral("2"));
        meal.sendTime = QStringLiteral("11:32:10");
        meal.packageItems << billLine(QStringLiteral("1011"), QStringLiteral("01"), 99, QStringLiteral("2"))
                          << billLine(QStringLiteral("1062"), QStringLiteral("-1"), 396, QStringLiteral("2"));
        possim::SimBillLine saved = billLine(QStringLiteral("1011"), QStringLiteral("01"), 99, QStringLiteral("1"));
        int detail = 0;
        for (possim::SimBillLine line : {duck, wine, meal, saved}) {
            line.detailId = QString::number(++detail);
            bill.lines << line;
        }
        bill.nextDetail = detail;
        bill.orders = 1;
        r.bills.insert(QStringLiteral("A01"), bill);

        SenderPaperViewCtl *screen = openScreen();
        ASSERT_TRUE(screen);
        testsupport::flush();
        // Four lines' quantities and totals, the items, the head count and the money.
        EXPECT_GE(expectNumbersWhole(screen, std::string("all lines, ") + c.name), 4 * 2 + 2 + 2);
        EXPECT_TRUE(screen->window()->grab().save(testsupport::screenshotDir()
                                                  + QStringLiteral("/send-order-99-%1.png").arg(c.buffet)));
        screen->onBtnNoSendListClick();
        testsupport::flush();
        EXPECT_GE(expectNumbersWhole(screen, std::string("lines not sent, ") + c.name), 2 + 2);

        screen->dismiss(false);
        ASSERT_TRUE(waitFor([this] { return platform::ScreenHost::topScreen() == opener; }));
        cart().clear();
    }
}
