// The page-mode menu's sold-out and limit refresh when it leaves the screen,
// the one add rule of its three add paths, and its member entry.
#include "MenuModeHelpers.h"
#include "MenuModeTestEnv.h"

#include "cart/MMShopCartInfo.h"
#include "cart/VipScreensLink.h"
#include "foundation/Constance.h"
#include "menu_mode/FullImageView.h"
#include "menu_mode/ItemCell.h"
#include "menu_mode/MMFloatingViewCtl.h"
#include "menu_mode/MMImageView.h"
#include "menu_mode/MMShopCartViewCtl.h"
#include "model/UserInfoModel.h"
#include "platform/Alert.h"
#include "support/ScreenshotDir.h"

#include <QImage>
#include <QLabel>
#include <QPushButton>

using namespace menumodetest;

namespace {

// Fixture for the sold-out refresh tests. It adds a round trip through the cart screen, which
// takes the menu off the screen, and a lookup of the name under which the simulated server filed
// the refresh request.
class SoldOut : public MenuModeTest
{
protected:
    // Opens the cart screen over the menu (the menu leaves the screen) and
    // closes it again.
    void leaveAndComeBack(MMMainViewCtl *menu)
    {
        // The cart screen must be on top before its back button is looked up. An ASSERT inside
        // this void helper only leaves the helper, so the calling test carries on after a failed
        // wait.
        tap(menu->btnSelected);
        ASSERT_TRUE(waitFor([] { return qobject_cast<MMShopCartViewCtl *>(top()) != nullptr; }));
        tap(qobject_cast<MMShopCartViewCtl *>(top())->btnBack);
        // Returns only once the menu is back on top, so the test's next steps act on the menu and
        // not on the closing cart screen.
        ASSERT_TRUE(waitFor([menu] { return top() == menu; }));
    }
    // Returns the path of the first PXZT request the server received, or an empty string when none
    // came in. Tests pass it to uploadCount to check how often that one request was uploaded.
    static QString pxztUploadName(const possim::PosSimServer &server)
    {
        for (const possim::SimRequest &request : server.requests()) {
            if (request.operation() == QStringLiteral("PXZT"))
                return request.path;
        }
        return {};
    }
};

// Adds nothing to MenuModeTest; the separate fixture name groups the member-entry tests.
class MemberEntry : public MenuModeTest
{
};

} // namespace

TEST_F(SoldOut, LeavingTheMenuMarksTileRowAndPicture)
{
    MMMainViewCtl *menu = openMenu();
    ASSERT_NE(menu, nullptr);
    // The refresh is not sent when the menu opens. Only leaving the screen triggers it, as
    // leaveAndComeBack does below.
    EXPECT_EQ(requestCount(QStringLiteral("PXZT")), 0) << "no refresh while the menu shows";
    // Each row is code, state, amount left: 1022 with state 0 reads 卖完了, and 1023 with state 1 and
    // 2.5 left reads 剩2.5 further down.
    answerSoldOut({{QStringLiteral("1022"), QStringLiteral("0"), QStringLiteral("")},
                   {QStringLiteral("1023"), QStringLiteral("1"), QStringLiteral("2.5")}});
    showPage(menu, pageIndex(QStringLiteral("P04")));
    leaveAndComeBack(menu);
    // The reply is applied after the cart screen closes, so the test waits on the dish's flag
    // instead of checking it at once.
    ASSERT_TRUE(waitFor([] { return dish(QStringLiteral("1022"))->isSelOff; }));
    EXPECT_EQ(requestCount(QStringLiteral("PXZT")), 1);
    // One upload under the request's path shows the refresh went out once, with no repeat.
    EXPECT_EQ(sim().uploadCount(pxztUploadName(sim())), 1);

    // The pages are drawn again with the marks.
    ASSERT_TRUE(waitFor([menu] {
        // The tile is looked up again on each poll because the pages are drawn again, so a pointer
        // taken earlier could point to an old tile.
        FeesItemView *tile = tileOf(menu, QStringLiteral("1022"));
        return tile && tile->clickLabel->text() == QStringLiteral("卖完了");
    }));
    EXPECT_EQ(tileOf(menu, QStringLiteral("1023"))->clickLabel->text(), QStringLiteral("剩2.5"));
    // Dishes the reply leaves out lose the marks of the base data.
    EXPECT_FALSE(dish(QStringLiteral("1016"))->isSelOff);

    // The picture shows it too.
    menu->foodImageClick(dish(QStringLiteral("1022")));
    EXPECT_EQ(menu->fullImageView()->clickLabel->text(), QStringLiteral("卖完了"));
    tap(menu->fullImageView()->returnButton);

    // And so does the picker's row.
    menu->onBtnDirectoryClick();
    // Opened by calling the button's handler directly. The wait is needed because the picker only
    // becomes top after it is presented.
    ASSERT_TRUE(waitFor([] { return qobject_cast<MMFloatingViewCtl *>(top()) != nullptr; }));
    auto *picker = qobject_cast<MMFloatingViewCtl *>(top());
    // Filtering on 1022 leaves one result, so row 0 is that dish's row.
    picker->searchBar_textDidChange(QStringLiteral("1022"));
    auto *row = qobject_cast<ItemCell *>(picker->itemTableView->cellForRowAtIndexPath(0, 0));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->clickButton->text(), QStringLiteral("卖完了"));
    EXPECT_FALSE(row->clickButton->isEnabled());
}

// 青梅酒 marked sold out by the refresh: the grey circle of its tile stands
// 13 points left of the add button and reaches 8 below it, and shows whole
// there: no parent cuts its frame, and on screen each of its solid pixels
// (those of the word "卖完了" aside) is the picture's, in the strips past
// the button too.
TEST_F(SoldOut, TheSoldOutCircleShowsWhole)
{
    MMMainViewCtl *menu = openMenu();
    ASSERT_NE(menu, nullptr);
    answerSoldOut({{QStringLiteral("2026"), QStringLiteral("0"), QStringLiteral("")}});
    showPage(menu, pageIndex(QStringLiteral("P13")));
    leaveAndComeBack(menu);
    ASSERT_TRUE(waitFor([menu] {
        FeesItemView *tile = tileOf(menu, QStringLiteral("2026"));
        return tile && tile->clickLabel->text() == QStringLiteral("卖完了");
    }));
    spin(20);
    FeesItemView *tile = tileOf(menu, QStringLiteral("2026"));
    MMImageView *circle = tile->clickImage;
    // This image name is the sold-out circle, set only once the mark has reached the tile.
    ASSERT_EQ(circle->imageName(), QStringLiteral("clickFeesImage_.png"));
    QWidget *window = menu->window();
    const QRect frame(circle->mapTo(window, QPoint(0, 0)), circle->size());
    const QPoint button = tile->clickButton->mapTo(window, QPoint(0, 0));
    // The 80x80 circle starts 13 px left of the button's top-left. In circle coordinates, x < 13
    // is the strip left of the button, and y >= 72 is the 8 px strip below it.
    EXPECT_EQ(frame, QRect(button + QPoint(-13, 0), QSize(80, 80))) << "its place on screen";
    // Each ancestor up to the window must hold the whole frame; a smaller one would clip the
    // circle.
    for (const QWidget *parent = circle->parentWidget(); parent; parent = parent->parentWidget()) {
        const QRect shown(parent->mapTo(window, QPoint(0, 0)), parent->size());
        EXPECT_TRUE(shown.contains(frame)) << parent->metaObject()->className() << " cuts the circle's frame";
        // Stops at the window because only on-screen clipping matters.
        if (parent == window)
            break;
    }

    const QImage shot = window->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    const QImage picture = circle->image().toImage().convertToFormat(QImage::Format_ARGB32);
    // Equal sizes let circle pixel (x, y) map to window pixel frame.topLeft() + (x, y).
    ASSERT_EQ(picture.size(), frame.size());
    // The word, in the circle's coordinates.
    const QRect word(tile->clickLabel->mapTo(window, QPoint(0, 0)) - frame.topLeft(), tile->clickLabel->size());
    int compared = 0, pastTheButton = 0, wrong = 0;
    QPoint firstWrong;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb want = picture.pixel(x, y);
            // Pixels that are not fully opaque blend with the background, so only solid ones can
            // be compared exactly.
            if (qAlpha(want) != 255 || word.contains(x, y))
                continue;
            ++compared;
            if (x < 13 || y >= 72)
                ++pastTheButton;
            const QRgb got = shot.pixel(frame.topLeft() + QPoint(x, y));
            // A tolerance of 2 per channel allows for rounding when drawing; larger gaps count as
            // wrong.
            if (qAbs(qRed(got) - qRed(want)) > 2 || qAbs(qGreen(got) - qGreen(want)) > 2
                || qAbs(qBlue(got) - qBlue(want)) > 2) {
                // Only the first mismatch is recorded, for the failure message.
                if (wrong++ == 0)
                    firstWrong = QPoint(x, y);
            }
        }
    }
    // These minimums keep the check from passing on a nearly empty compare. For example, a circle
    // clipped to the button would give no pastTheButton pixels.
    EXPECT_GT(compared, 1500);
    EXPECT_GT(pastTheButton, 300) << "the strips left of and below the button";
    EXPECT_EQ(wrong, 0) << "of " << compared << " pixels of the circle, the first at (" << firstWrong.x() << ", "
                        << firstWrong.y() << ")";
    // Saves the circle with a 10 px margin on each side for inspection.
    window->grab(frame.adjusted(-10, -10, 10, 10))
        .save(testsupport::screenshotDir() + QStringLiteral("/mm-sold-out-circle.png"));

    // The button still takes the tap, and adds nothing.
    tap(tile->clickButton);
    // The tap is taken, but the sold-out dish gets no cart line.
    EXPECT_FALSE(cart()->getShopCartInfoWithFoodItem(dish(QStringLiteral("2026"))));
}

TEST_F(SoldOut, FailedRefreshesChangeNothing)
{
    MMMainViewCtl *menu = openMenu();
    ASSERT_NE(menu, nullptr);
    struct Case
    {
        const char *name;
        possim::Handler reply;
    };
    // Four ways a refresh can fail, each served as the server's PXZT answer.
    const Case cases[] = {
        {"dropped connection", [](const possim::SimRequest &) { return possim::SimReply::dropped(); }},
        {"not JSON", [](const possim::SimRequest &) { return possim::SimReply::plain(QStringLiteral("<html>")); }},
        {"other device",
         [](const possim::SimRequest &request) {
             // The reply names another machine_no, so it must not be applied even though it marks
             // 1022.
             QJsonObject reply{{"operation", "PXZT"},
                               {"code", request.json.value("code").toString()},
                               {"machine_no", "0000000000"},
                               {"success_flag", "1"},
                               {"item_sellout_limit_list", QJsonArray{QJsonObject{{"no", "1022"}, {"state", "0"}}}}};
             return possim::SimReply::json(reply);
         }},
        {"refused",
         [](const possim::SimRequest &request) {
             // success_flag 0 with a message is a refusal, and its list must be ignored.
             QJsonObject reply{{"operation", "PXZT"},
                               {"code", request.json.value("code").toString()},
                               {"machine_no", request.json.value("machine_no").toString()},
                               {"success_flag", "0"},
                               {"message", "忙"},
                               {"item_sellout_limit_list", QJsonArray{QJsonObject{{"no", "1022"}, {"state", "0"}}}}};
             return possim::SimReply::json(reply);
         }},
    };
    int sent = 0;
    for (const Case &c : cases) {
        sim().setHandler(QStringLiteral("PXZT"), c.reply);
        // Clearing the log makes each case's request count start at zero.
        sim().clearRequests();
        leaveAndComeBack(menu);
        ++sent;
        ASSERT_TRUE(waitFor([this] { return requestCount(QStringLiteral("PXZT")) == 1; })) << c.name;
        // The wait leaves time for a retry, which the upload count below must not show.
        spin(150);
        EXPECT_EQ(sim().uploadCount(pxztUploadName(sim())), 1) << c.name << ": sent once, never again";
        EXPECT_FALSE(dish(QStringLiteral("1022"))->isSelOff) << c.name;
        // A failed refresh keeps the base data's mark, while a successful one clears marks the
        // reply leaves out.
        EXPECT_TRUE(dish(QStringLiteral("1016"))->isSelOff) << c.name << ": the base data's mark stays";
        EXPECT_TRUE(platform::Alerts::history().isEmpty()) << c.name << ": nothing is shown to the guest";
    }
    // Reaches 4 only if no ASSERT in the loop ended the test early.
    EXPECT_EQ(sent, 4);
}

TEST_F(SoldOut, OneRuleDecidesOnAllThreeAddPaths)
{
    MMMainViewCtl *menu = openMenu();
    ASSERT_NE(menu, nullptr);
    const FoodItemPtr pork = dish(QStringLiteral("1022"));
    struct Case
    {
        const char *name;
        bool selOff;
        const char *state;
        float left;
        bool canAdd;
    };
    // An add is allowed when the dish is not sold out and either the state is -1, or the state is
    // 1 with more than 0 left. For example, state 1 with 0 or -1 left is refused.
    const Case cases[] = {
        {"free", false, "-1", 0, true},        {"limited, some left", false, "1", 2, true},
        {"limited, none left", false, "1", 0, false}, {"limited below zero", false, "1", -1, false},
        {"sold out", true, "-1", 0, false},
    };
    showPage(menu, pageIndex(QStringLiteral("P04")));
    for (const Case &c : cases) {
        // Clearing before each path means a cart line can only come from the path just tapped.
        cart()->clear(true);
        pork->isSelOff = c.selOff;
        pork->state = QLatin1String(c.state);
        pork->canSelNum = c.left;

        // The tile.
        FeesItemView *tile = tileOf(menu, QStringLiteral("1022"));
        // The fields were set directly, so the tile is redrawn to show them.
        tile->updateView();
        EXPECT_EQ(tile->clickLabel->text() == QStringLiteral("卖完了"), !c.canAdd) << c.name;
        tap(tile->clickButton);
        EXPECT_EQ(bool(cart()->getShopCartInfoWithFoodItem(pork)), c.canAdd) << c.name << " (tile)";
        cart()->clear(true);

        // The full picture.
        menu->foodImageClick(pork);
        EXPECT_EQ(menu->fullImageView()->clickLabel->text() == QStringLiteral("卖完了"), !c.canAdd) << c.name;
        tap(menu->fullImageView()->clickButton);
        EXPECT_EQ(bool(cart()->getShopCartInfoWithFoodItem(pork)), c.canAdd) << c.name << " (picture)";
        // Closes the picture so the next case opens it fresh.
        menu->fullImageView()->removeFromSuperview();
        cart()->clear(true);

        // The picker's row.
        ItemCell row(QStringLiteral("itemcell"));
        // A standalone row at the picker's row size, filled as the picker fills it.
        row.resize(596, 87);
        row.setItemData(0, pork, 0);
        EXPECT_EQ(row.clickButton->isEnabled(), c.canAdd) << c.name;
        EXPECT_EQ(row.clickButton->text() == QStringLiteral("卖完了"), !c.canAdd) << c.name;
        // Called directly, since a tap on a disabled button would do nothing. This checks that the
        // add itself keeps the rule.
        row.selectClick();
        EXPECT_EQ(bool(cart()->getShopCartInfoWithFoodItem(pork)), c.canAdd) << c.name << " (row)";
    }
}

TEST_F(MemberEntry, LabelFollowsTheMember)
{
    const auto member = UserInfoModel::shareInstance();
    MMMainViewCtl *menu = openMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->userPhone->text(), QStringLiteral("会员登录"));

    struct Case
    {
        const char *card;
        const char *phone;
        bool fromMenu;
        const char *label;
    };
    // Rules: the phone shows when set, otherwise the card; without a card the label reads 会员登录; a
    // login not made from the menu reads as logged out.
    const Case cases[] = {
        {"8800123", "", true, "8800123"},
        {"8800123", "13800138000", true, "13800138000"},
        {"", "13800138000", true, "会员登录"},
        {"8800123", "13800138000", false, "会员登录"}, // logged in elsewhere: logged out here
    };
    for (const Case &c : cases) {
        member->card_no = QLatin1String(c.card);
        member->phone = QLatin1String(c.phone);
        member->isLoginFromMenuModel = c.fromMenu;
        // Called directly so the menu reads the member data again, as it does each time it
        // appears.
        menu->viewWillAppear(false);
        EXPECT_EQ(menu->userPhone->text(), QString::fromUtf8(c.label)) << c.card << "/" << c.phone;
    }
    // The last case logged out a member who logged in elsewhere, which empties the card number.
    EXPECT_TRUE(member->card_no.isEmpty());
}

TEST_F(MemberEntry, TapOpensLoginOrMemberCentre)
{
    MMMainViewCtl *menu = openMenu();
    ASSERT_NE(menu, nullptr);
    tap(menu->vipArea);
    ASSERT_TRUE(waitFor([] { return top() && top()->objectName() == QStringLiteral("VipLoginViewController"); }));
    EXPECT_EQ(top()->presentationStyle(), platform::PresentationStyle::Custom);
    // The login screen is told it was opened from the menu.
    EXPECT_TRUE(top()->property("isLoginFromMenuModel").toBool());
    EXPECT_TRUE(menu->isVisible()) << "the menu stays on display behind the login";
    top()->dismiss(false);
    ASSERT_TRUE(waitFor([menu] { return top() == menu; }));
    EXPECT_EQ(menu->userPhone->text(), QStringLiteral("会员登录"));

    const auto member = UserInfoModel::shareInstance();
    member->card_no = QStringLiteral("8800123");
    member->isLoginFromMenuModel = true;
    tap(menu->vipArea);
    ASSERT_TRUE(waitFor([] { return top() && top()->objectName() == QStringLiteral("VipContentViewController"); }));
    auto *centre = qobject_cast<VipContentOpening *>(top());
    ASSERT_NE(centre, nullptr);
    ASSERT_TRUE(centre->callBackBlock);
    EXPECT_EQ(centre->presentationStyle(), platform::PresentationStyle::Custom);
    // A logout in the member centre: the label reads "会员登录" once it closes.
    member->clearUserInfo();
    centre->callBackBlock();
    centre->dismiss(false);
    ASSERT_TRUE(waitFor([menu] { return menu->userPhone->text() == QStringLiteral("会员登录"); }));
    // The refresh is only sent when the menu leaves the screen, so no request shows that both
    // member screens opened over it.
    EXPECT_EQ(requestCount(QStringLiteral("PXZT")), 0) << "the member screens leave the menu on display";
}
