// The return and gift screens on a bill of 99 of the dearest dishes
// (青禾烤鸭 and 干红葡萄酒 at 168, the set meal 家庭套餐 at 298): every price
// and quantity of the rows and the header's head count stand whole, and a
// dish name of 30 characters ends in "…" instead of stopping short at the
// price with nothing to tell it was cut.
#include "GiftReturnTestEnv.h"

#include "model/FoodInfoOper.h"
#include "platform/ElidingLabel.h"
#include "support/LabelSweep.h"
#include "support/ScreenshotDir.h"
#include "waiter/TDItemCell.h"
#include "waiter/WaiterFunctionTDCtl.h"

#include <QFontMetrics>
#include <QPixmap>

using namespace giftstest;
using testsupport::expectNumbersWhole;

TEST_F(GiftReturnTest, RowsShowTheirNumbersWholeAndALongNameEndingInAnEllipsis)
{
    const QString longName = QStringLiteral("青禾果木炭火慢烤脆皮烤鸭配荷叶薄饼葱丝黄瓜条与秘制甜面酱两份");
    ASSERT_EQ(longName.size(), 30);
    menu().foodInfoOper->findFoodItemByItemCode(QStringLiteral("1011"))->name = longName;
    const QString duck = addBillLine(QStringLiteral("1011"), QStringLiteral("01"), 99);
    addBillLine(QStringLiteral("2024"), QStringLiteral("02"), 99);
    addBillLine(QStringLiteral("1073"), QStringLiteral("-1"), 99);

    for (const char *tag : {"WaiterFunctionTDCtl", "WaiterFunctionZDCtl"}) {
        SCOPED_TRACE(tag);
        WaiterFunctionTDCtl *screen = open(QLatin1String(tag));
        ASSERT_TRUE(screen);
        testsupport::flush();
        // Each row's price and quantity, and the head count.
        EXPECT_GE(expectNumbersWhole(screen, tag), 3 * 2 + 1);

        TDItemCell *row = rowOfLine(screen, duck);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->itemNameLabel->text(), longName + QStringLiteral("[整只]"));
        const auto *name = qobject_cast<const platform::ElidingLabel *>(row->itemNameLabel);
        ASSERT_NE(name, nullptr);
        const QString shown = name->shownText();
        EXPECT_TRUE(shown.endsWith(QChar(0x2026))) << qPrintable(shown);
        EXPECT_GE(shown.size(), 6) << qPrintable(shown);
        EXPECT_TRUE(longName.startsWith(shown.chopped(1))) << qPrintable(shown);
        EXPECT_LE(name->fontMetrics().horizontalAdvance(shown), name->contentsRect().width()) << qPrintable(shown);
        // The name gives way to the price: both stand side by side.
        EXPECT_LE(name->geometry().right(), row->itemPriceLabel->geometry().left());
        EXPECT_TRUE(screen->window()->grab().save(testsupport::screenshotDir()
                                                  + QStringLiteral("/%1-99.png").arg(QLatin1String(tag))));

        screen->dismiss(false);
        ASSERT_TRUE(waitFor([this] { return platform::ScreenHost::topScreen() == presenter; }));
    }
}
