// The pop-up cart on the offscreen platform: what it shows, its line
// buttons, emptying, closing and the send paths.
#include "CartTestEnv.h"

#include "cart/MemoLabel.h"
#include "cart/PerTableLimit.h"
#include "cart/ShopCartTabCell.h"
#include "cart/ShopCartTabDataSource.h"
#include "cart/ShopCartTabDelg.h"
#include "cart/ShopCartTableView.h"
#include "cart/ShopCartViewCtl.h"
#include "foundation/MenuTools.h"
#include "platform/Alert.h"
#include "platform/Screen.h"
#include "support/LabelSweep.h"
#include "support/LongTexts.h"
#include "support/MemoBreaks.h"
#include "support/MenuLookups.h"
#include "support/ScrollChecks.h"
#include "support/ShownText.h"
#include "support/StubLogin.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>

using namespace carttest;
using platform::Alerts;
using platform::Screen;
using platform::ScreenHost;
using testsupport::waitUntil;

namespace {

// A presenter of the pop-up: counts its refreshes and its dimming calls.
class StubPresenter : public Screen
{
    Q_OBJECT
public:
    // The tag becomes the objectName, which the detail-screen checks compare against the name the
    // screen was registered under.
    explicit StubPresenter(const QString &tag) { setObjectName(tag); }
    // Records the animated flag of each appearance; the tests expect {true} on the menu after the
    // pop-up closes, and two entries on a set-meal screen.
    void viewWillAppear(bool animated) override { refreshes << animated; }
    // Q_INVOKABLE lets these two be called by name through Qt's meta-object system; each call
    // appends one entry to dimming, so the order, such as "create" then "fade", can be checked.
    Q_INVOKABLE void createBlackBackView() { dimming << QStringLiteral("create"); }
    Q_INVOKABLE void destroyBlackBackView(bool animated)
    {
        // An animated removal is logged as "fade" and an immediate one as "remove".
        dimming << (animated ? QStringLiteral("fade") : QStringLiteral("remove"));
    }
    QList<bool> refreshes;
    QStringList dimming;
};

using testsupport::StubLogin;

// Fixture that builds a root screen with a menu screen above it on the offscreen window, so each
// test presents the pop-up from a known stack and can watch which screen ends on top.
class PopUpCart : public CartTest
{
protected:
    void SetUp() override
    {
        CartTest::SetUp();
        // reset drops any screens left from an earlier test, and the flush drains the events that
        // reset queued before the window is shown again.
        ScreenHost::reset();
        flush();
        ScreenHost::window()->show();
        registerCartScreens();
        // Sending may need a login; registering StubLogin under that name lets tests find it on
        // top with qobject_cast and accept it by hand.
        platform::ScreenRegistry::add(QStringLiteral("WaiterLoginViewCtl"), [] { return new StubLogin; });
        // Each detail screen is a StubPresenter named after its tag; the lambda captures a pointer
        // to a string literal, which lives for the whole program.
        for (const char *tag : {"MenuFoodInfoViewCtl", "MenuFoodInfoPakViewCtl"})
            platform::ScreenRegistry::add(QLatin1String(tag), [tag] { return new StubPresenter(QLatin1String(tag)); });
        // root must be made root before anything is presented on it; the menu is presented without
        // animation and SetUp waits for it, so every test starts with menu on top.
        root = new StubPresenter(QStringLiteral("root"));
        root->makeRoot();
        menu = new StubPresenter(QStringLiteral("MainMenuViewCtl"));
        root->present(menu, false);
        ASSERT_TRUE(waitUntil([this] { return menu->isOnScreen(); }));
    }
    void TearDown() override
    {
        // Screens are cleared and their events flushed before the base class tears down the cart
        // environment, the reverse of SetUp's order.
        ScreenHost::reset();
        flush();
        CartTest::TearDown();
    }
    static void flush() { testsupport::flush(); }

    // Opens the pop-up over the menu and waits until it is on display.
    ShopCartViewCtl *open(std::function<void()> callBack = {}, Screen *presenter = nullptr)
    {
        // presentFrom returns null for an empty cart, where it only shows an alert, so the wait is
        // skipped then and the null goes back to the caller.
        ShopCartViewCtl *popup = ShopCartViewCtl::presentFrom(presenter ? presenter : menu, std::move(callBack));
        if (popup) {
            EXPECT_TRUE(waitUntil([popup] { return popup->isOnScreen() && ScreenHost::topScreen() == popup; }));
        }
        // The extra flush lets layout and repaints settle, so label sizes and texts are final when
        // the test reads them.
        flush();
        return popup;
    }
    // A three-line cart: a set meal (93.5), 宫保鸡丁 x2 with memos (56), 鱼香肉丝
    // 大份 x0.5 with its request (20.5).
    void fillThreeLines()
    {
        // Totals: 93.5 for the meal, 56 plus the +2 memo on each of two portions gives 60 for the
        // chicken, and 20.5 for the pork: 93.5 + 60 + 20.5 = 174.
        meal = filed(setMeal(), 1);
        chickenLine = line(chicken(), 2);
        const auto &practice = MenuData::sharedInstance().foodMemoOper->memoPracKind.front()->memoInfoArr;
        // Reading at(0) and at(1) needs the first memo kind of the sample menu to hold at least
        // two memos.
        chickenLine->selMemoInfoArr = {practice.at(0), practice.at(1)}; // 少辣 0, 加蛋 +2 per portion
        chickenLine->inputMemo = QStringLiteral("快");
        cart().insert(chickenLine);
        porkLine = line(pork(), 0.5f);
        porkLine->selItemRequest = pork()->itemRequestList.front(); // 加蛋 +3 per portion
        cart().insert(porkLine);
    }
    static ShopCartTabCell *header(ShopCartViewCtl *popup, int section)
    {
        // Each cart line is one section whose header cell carries the line's name, count, total
        // and buttons; a set meal's chosen items are the rows of its section.
        return popup->tabShopCart->headerView(section);
    }
    // The QPointer turns null once the pop-up is deleted, so a pop-up counts as closed whether it
    // is gone or only off screen.
    static bool closed(const QPointer<ShopCartViewCtl> &popup) { return !popup || !popup->isOnScreen(); }

    StubPresenter *root = nullptr;
    StubPresenter *menu = nullptr;
    // Kept so a test can change a line in place and reload to see the pop-up follow it.
    ShopCartInfoPtr meal, chickenLine, porkLine;
};

} // namespace

TEST_F(PopUpCart, ShowsEachLineItsCountAndTheTotal)
{
    fillThreeLines();
    ShopCartViewCtl *popup = open();
    ASSERT_TRUE(popup);
    // The count label shows lines, not portions: three here, though the chicken line alone holds
    // two.
    EXPECT_EQ(popup->txtShopCartNum->text(), QStringLiteral("3"));
    // A whole total is shown without decimals: 93.5 + 60 + 20.5 = 174.
    EXPECT_EQ(popup->btnShopCartMoney->text(), QStringLiteral("共￥174"));
    ASSERT_EQ(popup->tabShopCart->numberOfSections(), 3);

    // The set meal: no separators, its chosen items as sub-lines.
    ShopCartTabCell *mealHeader = header(popup, 0);
    EXPECT_EQ(mealHeader->txtShopCartName->text(), QStringLiteral("双人套餐"));
    EXPECT_EQ(mealHeader->txtShopCartTotal->text(), QStringLiteral("￥93.50"));
    EXPECT_TRUE(mealHeader->viewTop->isHidden());
    EXPECT_TRUE(mealHeader->viewBottom->isHidden());
    ASSERT_EQ(popup->tabShopCart->numberOfRows(0), 2);
    // Row 1 is the meal's second chosen item; a sub-line has no total and none of the three line
    // buttons.
    ShopCartTabCell *item = popup->tabShopCart->cellForRow(0, 1);
    EXPECT_EQ(item->txtShopCartName->text(), QStringLiteral("    ┣拍黄瓜 x 1"));
    EXPECT_TRUE(item->txtShopCartTotal->text().isEmpty());
    EXPECT_TRUE(item->btnShopCartAdd->isHidden() && item->btnShopCartMul->isHidden() && item->clearButton->isHidden());
    // Headers are 60 high and set-meal rows 50.
    EXPECT_EQ(popup->shopCartTabDelg->tableView_heightForHeaderInSection(popup->tabShopCart, 0), 60);
    EXPECT_EQ(popup->shopCartTabDelg->tableView_heightForRowAtIndexPath(popup->tabShopCart, 0, 0), 50);

    ShopCartTabCell *chickenHeader = header(popup, 1);
    EXPECT_FALSE(chickenHeader->viewTop->isHidden()) << "the line after a set meal";
    EXPECT_FALSE(chickenHeader->viewBottom->isHidden());
    EXPECT_EQ(chickenHeader->txtShopCartName->text(), QStringLiteral("宫保鸡丁"));
    EXPECT_EQ(chickenHeader->txtShopCartNum->text(), QStringLiteral("2"));
    // 56 + 2 × 2 for the egg memo = 60, shown without decimals.
    EXPECT_EQ(chickenHeader->txtShopCartTotal->text(), QStringLiteral("￥60"));
    // Memo pieces are joined by blanks: a plain memo by name, a per-portion one as name*price,
    // then the typed memo last.
    EXPECT_EQ(chickenHeader->txtShopCartMemo->text(), QStringLiteral("少辣 加蛋*2 快"));
    EXPECT_EQ(popup->tabShopCart->numberOfRows(1), 0);

    ShopCartTabCell *porkHeader = header(popup, 2);
    EXPECT_TRUE(porkHeader->viewTop->isHidden());
    // The size name follows the dish name in brackets.
    EXPECT_EQ(porkHeader->txtShopCartName->text(), QStringLiteral("鱼香肉丝[大份]"));
    EXPECT_EQ(porkHeader->txtShopCartNum->text(), QStringLiteral("0.5"));
    EXPECT_EQ(porkHeader->txtShopCartTotal->text(), QStringLiteral("￥20.50"));
    EXPECT_EQ(porkHeader->txtShopCartMemo->text(), QStringLiteral("加蛋*3")) << "only the dish's own request";

    // The screenshot is saved beside the build output to look at by eye; only a successful save is
    // checked.
    const QString png = QStringLiteral(MENU_BINARY_DIR) + QStringLiteral("/cart-popup.png");
    EXPECT_TRUE(ScreenHost::window()->grab().save(png));

    // A whole and a fractional total after the set meal went.
    meal->num = 0;
    cart().insert(meal);
    popup->reloadData();
    EXPECT_EQ(popup->btnShopCartMoney->text(), QStringLiteral("共￥80.50"));
    EXPECT_EQ(popup->txtShopCartNum->text(), QStringLiteral("2"));
}

TEST_F(PopUpCart, MemosWithLineBreaksShowWholeOnTheirRow)
{
    fillThreeLines();
    ShopCartViewCtl *popup = open();
    ASSERT_TRUE(popup);
    // Each case pairs a memo holding line breaks with the one-line form the label must show.
    for (const testsupport::MemoBreakCase &c : testsupport::memoBreakCases()) {
        chickenLine->inputMemo = c.text;
        // Reloading only the table is enough for the header to read the memo again.
        popup->tabShopCart->reloadData();
        EXPECT_EQ(header(popup, 1)->txtShopCartMemo->text(), QStringLiteral("少辣 加蛋*2 ") + c.shown) << c.name;
        EXPECT_EQ(chickenLine->inputMemo, c.text) << c.name << ": the cart keeps the text as it is";
    }
}

// Memos that take more lines than the line's memo row holds: the row shows
// the lines that stand whole in it and ends the last in "…", instead of a
// line cut through at its lower edge.
TEST_F(PopUpCart, LongMemosShowWholeLinesEndingInAnEllipsis)
{
    fillThreeLines();
    // A typed memo long enough to need more lines than the memo label's height holds.
    chickenLine->inputMemo = QStringLiteral("花生米多放，辣椒少放一点，葱姜蒜都不要，出菜前请先提醒一下");
    ShopCartViewCtl *popup = open();
    ASSERT_TRUE(popup);
    ShopCartTabCell *row = header(popup, 1);
    QLabel *memo = row->txtShopCartMemo;
    const QString text = QStringLiteral("少辣 加蛋*2 ") + chickenLine->inputMemo;
    EXPECT_EQ(memo->text(), text);

    const QFontMetrics fm = memo->fontMetrics();
    // Measures how tall the given text wraps at the label's width; the 1000-pixel rect only leaves
    // room so the height is not clipped.
    auto blockHeight = [&](const QString &lines) {
        return fm.boundingRect(QRect(0, 0, memo->width(), 1000), Qt::TextWordWrap, lines).height();
    };
    // Precondition: if the whole memo fitted, the elision checks below would prove nothing.
    ASSERT_GT(blockHeight(text), memo->height()) << "the whole memo does not fit";
    // shownText returns what the label paints, with its line breaks, rather than its stored text.
    const QString shown = testsupport::shownText(memo);
    EXPECT_TRUE(shown.endsWith(QChar(0x2026))) << qPrintable(shown);
    EXPECT_LE(blockHeight(shown), memo->height()) << qPrintable(shown);
    // Without the breaks and the trailing ellipsis, the painted part must be a prefix of the full
    // memo: a painted "少辣 加蛋*2 花生…" leaves "少辣 加蛋*2 花生".
    QString part = shown;
    part.remove(QLatin1Char('\n'));
    part.chop(1);
    EXPECT_TRUE(text.startsWith(part)) << qPrintable(shown);
    // At least ten characters must remain, so a label showing almost nothing but the ellipsis
    // fails.
    EXPECT_GE(part.size(), 10) << qPrintable(shown);
    EXPECT_EQ(testsupport::shownText(row->txtShopCartName), QStringLiteral("宫保鸡丁"));
}

// Names of 30 characters: the sample restaurant's base data with every name
// made long. A dish of two sizes with memos, a dish with its own request
// and a set meal of long item names: every name ends in "…" inside the
// pop-up, a set-meal item's count stands whole after its name, and no
// label or button is cut at an edge.
TEST_F(PopUpCart, LongNamesEndInAnEllipsisAndItemCountsStayWhole)
{
    // The sample restaurant's JSON from the source tree is rewritten by longTextBaseData before
    // loading; ASSERT_NO_FATAL_FAILURE stops the test here if loading failed.
    QFile sample(QStringLiteral(MENU_SOURCE_DIR "/tools/pos-sim/restaurant/basedata-source.json"));
    ASSERT_TRUE(sample.open(QIODevice::ReadOnly));
    ASSERT_NO_FATAL_FAILURE(
        testsupport::loadBaseData(testsupport::longTextBaseData(QJsonDocument::fromJson(sample.readAll()).object())));
    const FoodItemPtr duck = testsupport::firstDish(QStringLiteral("1011"));
    const FoodItemPtr fish = testsupport::firstDish(QStringLiteral("1012"));
    const FoodItemPtr set = testsupport::firstDish(QStringLiteral("1071"));
    ASSERT_TRUE(duck && fish && set);
    ASSERT_EQ(duck->name.size(), 30);
    // At least two sizes, so the line carries a size name after the dish's own name.
    ASSERT_GE(duck->foodSpec.size(), 2u);

    const ShopCartInfoPtr sized = line(duck, 2); // its size's name follows the dish's
    const auto &practice = MenuData::sharedInstance().foodMemoOper->memoPracKind.front()->memoInfoArr;
    ASSERT_GE(practice.size(), 2u);
    sized->selMemoInfoArr = {practice.at(0), practice.at(1)};
    sized->inputMemo = testsupport::longText(QStringLiteral("不要香菜"));
    cart().insert(sized);
    const ShopCartInfoPtr own = line(fish, 1);
    ASSERT_FALSE(fish->itemRequestList.empty());
    own->selItemRequest = fish->itemRequestList.front();
    cart().insert(own);
    const ShopCartInfoPtr meal = filed(set, 1);
    ASSERT_GE(meal->selPackageItemArr.size(), 2u);
    // A two-digit count, so the " x 12" tail is long enough to show whether it stays whole after
    // the ellipsis.
    meal->selPackageItemArr[0]->num = 12;

    ShopCartViewCtl *popup = open();
    ASSERT_TRUE(popup);
    // expectNothingCut returns how many widgets it checked; more than ten shows the pop-up was
    // really laid out.
    EXPECT_GT(testsupport::expectNothingCut(popup, "pop-up cart"), 10);
    int elided = 0;
    for (int s = 0; s < popup->tabShopCart->numberOfSections(); ++s) {
        ShopCartTabCell *head = header(popup, s);
        const QString shown = testsupport::shownText(head->txtShopCartName);
        EXPECT_TRUE(shown.endsWith(QChar(0x2026))) << "line " << s << ": " << shown.toStdString();
        // Memos are only counted, since not every line has a memo long enough to be shortened.
        elided += testsupport::shownText(head->txtShopCartMemo).endsWith(QChar(0x2026)) ? 1 : 0;
        for (int r = 0; r < popup->tabShopCart->numberOfRows(s); ++r) {
            ShopCartTabCell *item = popup->tabShopCart->cellForRow(s, r);
            // Row r of a section shows chosen item r; only the meal's section has rows, so every
            // row met here belongs to meal.
            const SelPkgItemInfoPtr &chosen = meal->selPackageItemArr[size_t(r)];
            const QString count = QStringLiteral(" x ") + MenuTools::showNumStr(chosen->getSelItemNum());
            const QString itemShown = testsupport::shownText(item->txtShopCartName);
            // The ellipsis comes before the count: the name is shortened and " x 12" stays whole
            // at the end.
            EXPECT_TRUE(itemShown.endsWith(QChar(0x2026) + count)) << "item " << r << ": " << itemShown.toStdString();
            // The sub-line prefix and at least the first three characters of the item name must
            // survive the shortening.
            EXPECT_TRUE(itemShown.startsWith(QStringLiteral("    ┣") + chosen->packageItem->foodItemName.left(3)))
                << itemShown.toStdString();
            testsupport::expectShowsWhole(item->txtShopCartName, "item " + std::to_string(r));
        }
    }
    EXPECT_GE(elided, 1) << "the long memos end in \"…\"";
    const QString png = QStringLiteral(MENU_BINARY_DIR) + QStringLiteral("/cart-popup-long-names.png");
    EXPECT_TRUE(ScreenHost::window()->grab().save(png));
}

TEST_F(PopUpCart, OneLessAsksBeforeItTakesTheLastPortion)
{
    fillThreeLines();
    // 1.5 portions, so the first minus leaves 0.5 without asking.
    porkLine->num = 1.5f;
    ShopCartViewCtl *popup = open();
    tap(header(popup, 2)->btnShopCartMul);
    EXPECT_EQ(porkLine->num, 0.5f) << "above 1: no question";
    EXPECT_TRUE(Alerts::history().isEmpty());

    // At 0.5 a minus would take the last portion, so the pop-up asks first.
    tap(header(popup, 2)->btnShopCartMul);
    platform::AlertView *question = Alerts::topAlert();
    ASSERT_TRUE(question);
    EXPECT_EQ(question->title(), QStringLiteral("提示"));
    EXPECT_EQ(question->message(), QStringLiteral("是否删除 鱼香肉丝？"));
    EXPECT_EQ(question->buttonTitles(), (QStringList{"取消", "确定"}));
    // Cancel leaves the line and its count as they were.
    question->clickButton(QStringLiteral("取消"));
    EXPECT_EQ(porkLine->num, 0.5f);
    EXPECT_EQ(cart().getTotalRowNum(), 3);

    tap(header(popup, 1)->btnShopCartMul); // 宫保鸡丁 2 -> 1
    tap(header(popup, 1)->btnShopCartMul);
    ASSERT_TRUE(Alerts::topAlert());
    EXPECT_EQ(Alerts::topAlert()->message(), QStringLiteral("是否删除 宫保鸡丁？")) << "quantity 1 asks too";
    // Confirming removes the line: its count drops to 0, its section goes and two lines are left.
    Alerts::topAlert()->clickButton(QStringLiteral("确定"));
    EXPECT_EQ(chickenLine->num, 0.0f);
    EXPECT_EQ(popup->txtShopCartNum->text(), QStringLiteral("2"));
    EXPECT_EQ(popup->tabShopCart->numberOfSections(), 2);
}

TEST_F(PopUpCart, RemovingTheLastLineClosesAndHandsTheDimmingBack)
{
    // A single line, so removing it empties the cart.
    ShopCartInfoPtr only = filed(cola(), 1);
    QPointer<ShopCartViewCtl> popup = open();
    // Clearing drops the menu's appearance from SetUp, leaving only what the pop-up's close
    // causes.
    menu->refreshes.clear();
    tap(header(popup, 0)->btnShopCartMul);
    ASSERT_TRUE(Alerts::topAlert());
    Alerts::topAlert()->clickButton(QStringLiteral("确定"));
    EXPECT_EQ(cart().getTotalRowNum(), 0);
    ASSERT_TRUE(waitUntil([&] { return closed(popup) && ScreenHost::topScreen() == menu; }));
    // The menu appears once, animated, as the pop-up closes; the pop-up dimmed it on opening and
    // faded the dimming on closing.
    EXPECT_EQ(menu->refreshes, QList<bool>{true});
    EXPECT_EQ(menu->dimming, (QStringList{"create", "fade"}));

    // The clear button removes at once; a set-meal screen is not dimmed again.
    filed(cola(), 2);
    // This time the pop-up is presented from a screen carrying the set-meal detail screen's name.
    auto *pak = new StubPresenter(QStringLiteral("MenuFoodInfoPakViewCtl"));
    menu->present(pak, false);
    ASSERT_TRUE(waitUntil([pak] { return pak->isOnScreen(); }));
    popup = open({}, pak);
    tap(header(popup, 0)->clearButton);
    // The history still holds the earlier question, so a size of 1 means the clear button added
    // none.
    EXPECT_TRUE(Alerts::history().size() == 1) << "no question";
    ASSERT_TRUE(waitUntil([&] { return closed(popup) && ScreenHost::topScreen() == pak; }));
    EXPECT_EQ(pak->refreshes.size(), 2) << "its own appearance and the pop-up's close";
    // Presented from the set-meal screen, the pop-up neither creates nor removes dimming on it.
    EXPECT_TRUE(pak->dimming.isEmpty());
}

TEST_F(PopUpCart, OneMoreStopsAtThePerTableLimit)
{
    fillThreeLines();
    FoodItemPtr food = pork();
    // Order mode "2" puts the dish under the per-table limit given beside manNumberArray.
    food->foodOrderMode = QStringLiteral("2");
    cart().manNumberArray = {{"1", "2"}}; // adults: 2 x 2 = 4 of 大份
    porkLine->num = 3.5f;
    ShopCartViewCtl *popup = open();
    // 3.5 is below 4, so one more is added even though the result, 4.5, passes the limit.
    tap(header(popup, 2)->btnShopCartAdd);
    EXPECT_EQ(porkLine->num, 4.5f) << "3.5 ordered is below the limit of 4";
    EXPECT_TRUE(Alerts::history().isEmpty());

    // At 4.5 the limit is reached: the count stays and a notice with one button appears.
    tap(header(popup, 2)->btnShopCartAdd);
    EXPECT_EQ(porkLine->num, 4.5f);
    platform::AlertView *notice = Alerts::topAlert();
    ASSERT_TRUE(notice);
    EXPECT_EQ(notice->title(), QStringLiteral("通知"));
    EXPECT_EQ(notice->message(), QStringLiteral("亲爱的贵客您好：\n您当前所点品项，超过台位人数最大限量，多于数量将按照品项单价进行加价，"
                                                "如需点选，请呼叫服务员，给您带来的不便敬请谅解。"));
    EXPECT_EQ(notice->buttonTitles(), QStringList{"好的"});
    notice->clickButton(0);

    // A sent line of the dish on the bill counts, though the table shows it not.
    porkLine->num = 2.5f;
    // 2.5 on the table plus the 1.5 filed as sent makes 4, at the limit, so the next add is
    // refused.
    filed(food, 1.5f, QStringLiteral("2"), QStringLiteral("2"));
    popup->reloadData();
    // History is cleared so the size check below counts only the new notice.
    Alerts::clearHistory();
    tap(header(popup, 2)->btnShopCartAdd);
    EXPECT_EQ(porkLine->num, 2.5f);
    ASSERT_EQ(Alerts::history().size(), 1);
    Alerts::topAlert()->clickButton(0);

    // With the cart's orderMode "1" the limit is not applied: 2.5 becomes 3.5.
    cart().orderMode = QStringLiteral("1");
    tap(header(popup, 2)->btnShopCartAdd);
    EXPECT_EQ(porkLine->num, 3.5f) << "no limit outside a buffet table";

    // A tag that none of the header buttons use leaves the line untouched.
    popup->shopCartTabDelg->onHeaderItemClick(9, porkLine);
    EXPECT_EQ(porkLine->num, 3.5f) << "another tag does nothing";
}

TEST_F(PopUpCart, EmptyingAsksThenClosesEvenWithLinesLeft)
{
    fillThreeLines();
    ShopCartInfoPtr odd = filed(cola(), 1, QStringLiteral("0")); // local, but not "1": stays
    QPointer<ShopCartViewCtl> popup = open();
    tap(popup->btnClearShopCart);
    ASSERT_TRUE(Alerts::topAlert());
    EXPECT_EQ(Alerts::topAlert()->title(), QStringLiteral("提示"));
    EXPECT_EQ(Alerts::topAlert()->message(), QStringLiteral("是否清空购物车？"));
    Alerts::topAlert()->clickButton(QStringLiteral("取消"));
    // Cancel: all four lines remain, the three plus the odd one, and the pop-up stays.
    EXPECT_EQ(cart().getTotalRowNum(), 4);
    EXPECT_FALSE(closed(popup));

    tap(popup->btnClearShopCart);
    Alerts::topAlert()->clickButton(QStringLiteral("确定"));
    // Only the line filed with "0" survives; the pop-up closes even so, though the cart is not
    // empty.
    EXPECT_EQ(cart().shopCartArr, std::vector<ShopCartInfoPtr>{odd});
    ASSERT_TRUE(waitUntil([&] { return closed(popup) && ScreenHost::topScreen() == menu; }));
}

TEST_F(PopUpCart, TapsOutsideOnTheCountOrTheTotalClose)
{
    fillThreeLines();
    // Each call opens a fresh pop-up, since the one before has closed, and reports whether a tap
    // on the given control closed it back to the menu.
    const auto closesBy = [this](const std::function<QWidget *(ShopCartViewCtl *)> &control) {
        QPointer<ShopCartViewCtl> popup = open();
        tap(control(popup));
        return waitUntil([&] { return closed(popup) && ScreenHost::topScreen() == menu; });
    };
    EXPECT_TRUE(closesBy([](ShopCartViewCtl *p) { return p->btnSpace; }));
    EXPECT_TRUE(closesBy([](ShopCartViewCtl *p) { return p->txtShopCartNum; }));
    EXPECT_TRUE(closesBy([](ShopCartViewCtl *p) { return p->btnShopCartMoney; }));
    EXPECT_EQ(cart().getTotalRowNum(), 3) << "the cart is as it was";
    EXPECT_TRUE(Alerts::history().isEmpty());

    // An empty cart opens nothing.
    cart().clear();
    EXPECT_FALSE(ShopCartViewCtl::presentFrom(menu));
    ASSERT_TRUE(Alerts::topAlert());
    EXPECT_EQ(Alerts::topAlert()->message(), QStringLiteral("当前购物车是空的"));
}

TEST_F(PopUpCart, SendFromTheMenuRunsTheCallBackAfterAnyLogin)
{
    fillThreeLines();
    // isFromMain set: the pop-up closes to its presenter and runs the callback, which does the
    // sending.
    cart().isFromMain = true;
    // Both modes are tried; isAutoLogin decides per mode whether a login screen comes between the
    // tap and the callback.
    for (const char *mode : {"1", "0"}) {
        cart().waiter_mode = QLatin1String(mode);
        int called = 0;
        QPointer<ShopCartViewCtl> popup = open([&called] { ++called; });
        tap(popup->btnSendPaper);
        if (cart().isAutoLogin()) {
            ASSERT_TRUE(waitUntil([] { return qobject_cast<StubLogin *>(ScreenHost::topScreen()) != nullptr; }));
            auto *login = qobject_cast<StubLogin *>(ScreenHost::topScreen());
            // The login screen's record must read {true, false} before it is accepted.
            EXPECT_EQ(login->shown, (QList<bool>{true, false}));
            EXPECT_EQ(called, 0) << "not before the login";
            login->accept();
        }
        ASSERT_TRUE(waitUntil([&] { return closed(popup) && ScreenHost::topScreen() == menu; })) << mode;
        EXPECT_EQ(called, 1) << mode;
        // The callback ran once, after the pop-up closed, and the pop-up left the cart as it was.
        EXPECT_EQ(cart().getTotalRowNum(), 3) << "sending is the presenter's";
    }

    // With nothing left in the cart, send only says so.
    QPointer<ShopCartViewCtl> popup = open();
    cart().clear();
    popup->onBtnSendPaperClick();
    ASSERT_TRUE(Alerts::topAlert());
    EXPECT_EQ(Alerts::topAlert()->message(), QStringLiteral("当前购物车是空的"));
}

TEST_F(PopUpCart, SendOutsideTheMainRoadClosesDownToThePresentersPresenter)
{
    fillThreeLines();
    cart().isFromMain = false;
    int called = 0;
    QPointer<ShopCartViewCtl> popup = open([&called] { ++called; });
    // Closing down to the presenter's presenter deletes the menu too, which turns menuLeft null.
    QPointer<StubPresenter> menuLeft(menu);
    tap(popup->btnSendPaper); // waiter_mode "1": no login
    ASSERT_TRUE(waitUntil([&] { return closed(popup) && !menuLeft && ScreenHost::topScreen() == root; }));
    // Off the main path the callback is not run.
    EXPECT_EQ(called, 0);

    // With a login: the same after it succeeds, and nothing for a cart that
    // was replaced meanwhile.
    for (bool replaced : {false, true}) {
        // The menu was closed above, so each round presents a new one on root.
        menu = new StubPresenter(QStringLiteral("MainMenuViewCtl"));
        root->present(menu, false);
        ASSERT_TRUE(waitUntil([this] { return menu->isOnScreen(); }));
        if (replaced) {
            // Clearing MenuData and filling the sample menu and the three lines again gives a new
            // cart before the send.
            MenuData::sharedInstance().clear();
            testsupport::CatalogueFixture::fillSampleMenu(MenuData::sharedInstance());
            fillThreeLines();
        }
        cart().waiter_mode = QStringLiteral("0");
        popup = open();
        tap(popup->btnSendPaper);
        ASSERT_TRUE(waitUntil([] { return qobject_cast<StubLogin *>(ScreenHost::topScreen()) != nullptr; }));
        auto *login = qobject_cast<StubLogin *>(ScreenHost::topScreen());
        EXPECT_EQ(login->shown, (QList<bool>{true, false}));
        // Clearing again while the login is up means the cart the send started from is gone by the
        // time the login succeeds.
        if (replaced)
            MenuData::sharedInstance().clear();
        login->accept();
        if (replaced) {
            // After that login the pop-up must be on top again; the flush lets any later events
            // run so the check below sees they changed nothing.
            ASSERT_TRUE(waitUntil([&] { return ScreenHost::topScreen() == popup; }));
            flush();
            EXPECT_EQ(ScreenHost::topScreen(), popup.data()) << "the old cart's login does nothing";
        } else {
            ASSERT_TRUE(waitUntil([&] { return closed(popup) && ScreenHost::topScreen() == root; }));
        }
    }
}

TEST_F(PopUpCart, ItemButtonOpensTheLineInItsDetailScreen)
{
    fillThreeLines();
    ShopCartViewCtl *popup = open();
    // The item button of an ordinary line opens the MenuFoodInfoViewCtl stub, with the dish and
    // the line handed over as properties.
    tap(header(popup, 2)->btnShopCartItem);
    ASSERT_TRUE(waitUntil([] { return ScreenHost::topScreen()->objectName() == QLatin1String("MenuFoodInfoViewCtl"); }));
    Screen *detail = ScreenHost::topScreen();
    EXPECT_EQ(detail->property("foodInfo").value<FoodItemPtr>(), pork());
    EXPECT_EQ(detail->property("nowOperactionShopCartInfo").value<ShopCartInfoPtr>(), porkLine);

    // The detail screen changes the line; the pop-up shows it when it is back.
    porkLine->num = 2;
    detail->dismiss(false);
    ASSERT_TRUE(waitUntil([popup] { return ScreenHost::topScreen() == popup; }));
    flush();
    EXPECT_EQ(header(popup, 2)->txtShopCartNum->text(), QStringLiteral("2"));

    // A set-meal line opens the set-meal detail screen instead, with the meal line handed over.
    tap(header(popup, 0)->btnShopCartItem);
    ASSERT_TRUE(waitUntil([] { return ScreenHost::topScreen()->objectName() == QLatin1String("MenuFoodInfoPakViewCtl"); }));
    EXPECT_EQ(ScreenHost::topScreen()->property("nowOperactionShopCartInfo").value<ShopCartInfoPtr>(), meal);

    // A set-meal sub-line opens nothing.
    ScreenHost::topScreen()->dismiss(false);
    ASSERT_TRUE(waitUntil([popup] { return ScreenHost::topScreen() == popup; }));
    flush();
    // Row 0 of section 0 is a set-meal sub-line; its item button must leave the pop-up on top.
    tap(popup->tabShopCart->cellForRow(0, 0)->btnShopCartItem);
    flush();
    EXPECT_EQ(ScreenHost::topScreen(), popup);
}

TEST_F(PopUpCart, DataSourceReadsTheCartAfresh)
{
    // The data source holds no cart of its own: each call reads the cart anew, so counts follow
    // lines filed after it was made; nullptr is passed for the table view.
    ShopCartTabDataSource source;
    EXPECT_EQ(source.numberOfSectionsInTableView(nullptr), 0);
    ShopCartInfoPtr l = filed(setMeal(), 1);
    filed(cola(), 1);
    EXPECT_EQ(source.numberOfSectionsInTableView(nullptr), 2);
    // The set meal has two chosen items as rows; the cola line has none.
    EXPECT_EQ(source.tableView_numberOfRowsInSection(nullptr, 0), 2);
    EXPECT_EQ(source.tableView_numberOfRowsInSection(nullptr, 1), 0);
    l->selPackageItemArr[0]->num = 2;
    // The count goes through showNumStr: 2 shows as "2" and 0.5 as "0.5".
    EXPECT_EQ(ShopCartTabDataSource::subLineName(0, 0), QStringLiteral("    ┣宫保鸡丁 x 2"));
    l->selPackageItemArr[0]->num = 0.5f;
    EXPECT_EQ(ShopCartTabDataSource::subLineName(0, 0), QStringLiteral("    ┣宫保鸡丁 x 0.5"));
    // The shown count stays 0.5 even with selMode "1" and the package item's own num at 3; it
    // follows the chosen item's num.
    l->selPackageItemArr[0]->packageItem->selMode = QStringLiteral("1"); // counted as chosen
    l->selPackageItemArr[0]->packageItem->num = 3;
    EXPECT_EQ(ShopCartTabDataSource::subLineName(0, 0), QStringLiteral("    ┣宫保鸡丁 x 0.5"));
    // A section past the end of the cart gives an empty string.
    EXPECT_EQ(ShopCartTabDataSource::subLineName(5, 0), QString());

    // Memo pieces: a price that is 0, empty or no number shows the name alone.
    ShopCartInfo memoLine;
    memoLine.foodItem = cola();
    // Each of the four prices becomes a per-portion memo whose name ends in that price's text.
    for (const char *price : {"0", "", "abc", "-2"})
        memoLine.selMemoInfoArr.push_back(CatalogueFixture::memo("X", QStringLiteral("名") + QLatin1String(price), "K1", "0",
                                                                 QLatin1String(price), MemoInfo::ADDPRICE_NUM));
    memoLine.selMemoInfoArr.push_back(CatalogueFixture::memo("Y", "多", "K1", "0", "5", MemoInfo::ADDPRICE_NUM));
    memoLine.selMemoInfoArr.push_back(CatalogueFixture::memo("Z", "盒", "K1", "0", "2.5", MemoInfo::ADDPRICE_FIX));
    // Traced: prices 0, "", "abc" and -2 show the name alone (名0, 名, 名abc, 名-2); a per-portion 5
    // shows "多*5"; a fixed 2.5 shows a plus and two decimals, "盒+2.50"; every piece ends with a
    // blank.
    EXPECT_EQ(ShopCartTabDelg::memoText(memoLine), QStringLiteral("名0 名 名abc 名-2 多*5 盒+2.50 "));
}

// Under a finger, through the window: a cart longer than the pop-up's list
// follows a drag down and back; a drag that starts on a line's "+" adds
// nothing, and a tap in place on it adds a portion to that line at once.
TEST_F(PopUpCart, TheListScrollsUnderAFingerAndATapInPlaceStillAdds)
{
    const FoodItemPtr dishes[] = {chicken(), cucumber(), cola()};
    // Twelve lines of count 1, cycling through three dishes, make the list taller than its
    // viewport.
    for (int i = 0; i < 12; ++i)
        filed(dishes[i % 3], 1);
    ShopCartViewCtl *popup = open();
    ASSERT_TRUE(popup);
    ShopCartTableView *list = popup->tabShopCart;
    ASSERT_EQ(list->numberOfSections(), 12);
    ASSERT_GT(list->verticalScrollBar()->maximum(), 0);
    // expectEveryScrollAreaDrags returns a description of each scroll area it dragged; the cart
    // list must be among them.
    const QStringList dragged = testsupport::expectEveryScrollAreaDrags(popup);
    EXPECT_TRUE(dragged.contains(QStringLiteral("ShopCartTableView \"tabShopCart\""))) << dragged.join(' ').toStdString();

    QList<QWidget *> headers;
    for (int s = 0; s < list->numberOfSections(); ++s)
        headers << list->headerView(s);
    // A header in the lower half of the viewport leaves room above it for the upward drag.
    auto *row = qobject_cast<ShopCartTabCell *>(testsupport::firstInLowerHalf(list, headers));
    ASSERT_TRUE(row);
    const ShopCartInfoPtr line = row->shopCartInfo;
    ASSERT_TRUE(line);
    // Drags from the line's + button by a third of the viewport height, then taps it in place; the
    // predicate reports when the count has left 1.
    EXPECT_TRUE(testsupport::dragsAndTaps(list, row->btnShopCartAdd, QPoint(0, -list->viewport()->height() / 3),
                                          [&] { return line->num != 1.0f; }));
    // Exactly one portion more: the drag added none and the tap added one.
    EXPECT_EQ(line->num, 2.0f) << "one portion, on the line tapped";
    // Still twelve lines, since adding changes a line's count, not the number of lines.
    EXPECT_EQ(popup->txtShopCartNum->text(), QStringLiteral("12"));
}

TEST(MemoOneLine, EachBreakBecomesOneBlank)
{
    // The same cases as the pop-up's memo test, checked against the conversion itself.
    for (const testsupport::MemoBreakCase &c : testsupport::memoBreakCases())
        EXPECT_EQ(MemoLabel::oneLine(c.text), c.shown) << c.name;
    // Four breaks, four blanks.
    EXPECT_EQ(MemoLabel::oneLine(QStringLiteral("\r\r\n\n\r")), QStringLiteral("    ")) << "CR, CR LF, then LF CR is two";
    // An empty input gives an empty result.
    EXPECT_EQ(MemoLabel::oneLine(QString()), QString());
    EXPECT_EQ(MemoLabel::oneLine(QStringLiteral("加\t蛋")), QStringLiteral("加\t蛋")) << "a tab is no break";
}

#include "ShopCartScreenTest.moc"
