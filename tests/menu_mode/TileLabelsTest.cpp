// The page-mode tiles with the sample restaurant: a text too long for its
// label is drawn smaller or ends in "…", never cut at an edge, and a price
// keeps its number whole. The member price of 酸菜鱼, a dish sold by the
// portion ("会员价 62/小份"), is wider than its label on a six-tile page and
// used to lose its start there ("员价 62/小份"), then its number ("会员价 6…").
#include "MenuModeHelpers.h"
#include "MenuModeTestEnv.h"

#include "support/ScreenshotDir.h"
#include "support/ShownText.h"

#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QPixmap>

using namespace menumodetest;
using testsupport::shownText;

TEST_F(MenuModeTest, MemberPriceTooLongForItsTileKeepsItsNumberWhole)
{
    MMMainViewCtl *menu = openMenu();
    ASSERT_NE(menu, nullptr);
    const QString memberPrice = QStringLiteral("会员价 62/小份");
    const QChar ellipsis(0x2026);
    // 酸菜鱼 on a page of six tiles, and on a page of three, where its tile
    // is half again as wide.
    const struct
    {
        const char *page;
        const char *layout;
        bool fitted;
    } cases[] = {{"P05", "六图", true}, {"P14", "左一右二", false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.page);
        const int index = pageIndex(QLatin1String(c.page));
        ASSERT_GE(index, 0);
        showPage(menu, index);
        FeesItemView *tile = tileOf(menu, QStringLiteral("1032"));
        ASSERT_NE(tile, nullptr);
        ASSERT_EQ(MenuData::sharedInstance().mmPageManage->pageList[size_t(index)]->pageMode->name,
                  QString::fromUtf8(c.layout));

        QLabel *label = tile->vipPriceLable;
        ASSERT_TRUE(label->isVisible());
        EXPECT_EQ(label->text(), memberPrice);
        const QString shown = shownText(label);
        EXPECT_TRUE(shown.startsWith(QStringLiteral("会员价"))) << qPrintable(shown);
        const QFont font = tile->vipPriceLable->shownFont();
        if (c.fitted) {
            // Whole in a smaller font, or "会员价 62…": 62 stands whole.
            EXPECT_TRUE(shown == memberPrice || shown == QStringLiteral("会员价 62") + ellipsis) << qPrintable(shown);
            EXPECT_TRUE(tile->vipPriceLable->isShrunk() || tile->vipPriceLable->isElided());
            EXPECT_GE(font.pixelSize(), qRound(label->font().pixelSize() * 0.6));
            EXPECT_LE(QFontMetrics(font).horizontalAdvance(shown), label->contentsRect().width());
        } else {
            EXPECT_EQ(shown, memberPrice);
            EXPECT_EQ(font, label->font());
        }
        // The tile's other texts fit and show whole.
        for (QLabel *other : std::initializer_list<QLabel *>{tile->nameLabel, tile->priceLabel, tile->clickLabel})
            EXPECT_EQ(shownText(other), other->text());
    }

    // The tile on the six-tile page, for a look: the member price in red at
    // the right of the strip, "原价68/小份" on its left.
    showPage(menu, pageIndex(QStringLiteral("P05")));
    spin(30);
    FeesItemView *tile = tileOf(menu, QStringLiteral("1032"));
    ASSERT_NE(tile, nullptr);
    QWidget *window = tile->window();
    const QImage shot = window->grab(QRect(tile->mapTo(window, QPoint(0, 0)), tile->size())).toImage();
    EXPECT_EQ(shot.size(), tile->size());
    EXPECT_TRUE(shot.save(testsupport::screenshotDir() + QStringLiteral("/menu-tile-member-price.png")));
}
