// The member centre and its views: what it shows of the member record, the
// heights and frames of its rows, the tag footer under "Some_Mode", the
// screens it opens and its quit and close.
#include "VipTestEnv.h"

#include "VipLogin/CostHistoryViewController.h"
#include "VipLogin/MyCardListController.h"
#include "VipLogin/VipContentViewController.h"
#include "VipLogin/VipInfoViewController.h"
#include "VipLogin/VipScreens.h"
#include "VipLogin/View/VipButton.h"
#include "VipLogin/View/VipCardCell.h"
#include "VipLogin/View/VipCardCountHeaderView.h"
#include "VipLogin/View/VipChitCell.h"
#include "VipLogin/View/VipFooterView.h"
#include "VipLogin/View/VipHeaderView.h"
#include "foundation/MenuTools.h"
#include "foundation/Preference.h"
#include "foundation/StringExtention.h"
#include "model/UserInfoModel.h"
#include "support/ScrollChecks.h"

#include <QLabel>
#include <QPushButton>

using namespace viptest;

namespace {

// Counts are text so that tests can feed signs, empty strings and non-numbers. Every voucher gets
// the same fixed valid date, which the shown rows are checked against.
VipCardModelPtr voucher(const QString &title, const QString &count, const QString &value = QStringLiteral("10"))
{
    auto v = std::make_shared<VipCardModel>();
    v->title = title;
    v->count = count;
    v->value = value;
    v->valid_date = QStringLiteral("2030-06-30");
    return v;
}

// Makes one button model per name, in the given order. Empty names are kept as tags with an empty
// name.
std::vector<VipButtonModelPtr> tagsNamed(const QStringList &names)
{
    std::vector<VipButtonModelPtr> tags;
    for (const QString &name : names) {
        auto tag = std::make_shared<VipButtonModel>();
        tag->name = name;
        tags.push_back(tag);
    }
    return tags;
}

// SetUp writes a known member into the shared UserInfoModel instance before each test. Its three
// vouchers have counts 1, 10 and 0, so the centre's voucher total is 11.
class MemberCentreTest : public VipTest
{
protected:
    void SetUp() override
    {
        VipTest::SetUp();
        // The factories are registered before any screen is presented or any view is made with
        // viewFromXib.
        VipScreens::registerXibs();
        // member is the shared instance itself, so anything a test changes after SetUp is what the
        // centre and its views read when they are built.
        member = UserInfoModel::shareInstance();
        member->card_no = QStringLiteral("8800002");
        member->phone = QStringLiteral("13900000002");
        member->name = QStringLiteral("周明远");
        member->nation = QStringLiteral("中国");
        member->balance_money = QStringLiteral("1520.00");
        member->balance_score_money = QStringLiteral("5900");
        member->member_tikcet_list = {voucher(QStringLiteral("午市代金券"), QStringLiteral("1")),
                                      voucher(QStringLiteral("饮品券"), QStringLiteral("10")),
                                      voucher(QStringLiteral("满500减100"), QStringLiteral("0"))};
    }
    // Installs a callBackBlock that counts calls and records the card number at the moment of the
    // call. The quit test uses that record to tell clearing before the callback from clearing
    // after it.
    VipContentViewController *openCentre()
    {
        auto *centre = present<VipContentViewController>();
        if (centre)
            centre->callBackBlock = [this] {
                ++callBacks;
                cardWhenCalledBack = UserInfoModel::shareInstance()->card_no;
            };
        return centre;
    }
    std::shared_ptr<UserInfoModel> member;
    int callBacks = 0;
    QString cardWhenCalledBack;
};

} // namespace

TEST_F(MemberCentreTest, ShowsTheMemberCardBalanceAndVouchers)
{
    auto *centre = openCentre();
    ASSERT_NE(centre, nullptr);
    VipTableView *table = centre->tableView;
    // Section 0 holds the card row and the balance row; section 1 holds one row per voucher.
    ASSERT_EQ(table->numberOfSections(), 2);
    ASSERT_EQ(table->numberOfRowsInSection(0), 2);
    ASSERT_EQ(table->numberOfRowsInSection(1), 3);

    auto *header = qobject_cast<VipHeaderView *>(table->tableHeaderView());
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->height(), 90);
    EXPECT_EQ(header->name->text(), QStringLiteral("周明远"));
    EXPECT_EQ(header->phoneLable->text(), QStringLiteral("13900000002"));
    EXPECT_EQ(header->country->text(), QStringLiteral("中国"));

    auto *card = qobject_cast<VipCardCell *>(table->cellForRowAtIndexPath({0, 0}));
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->cardNo->text(), QStringLiteral("8800002"));
    // The card row hides its valid-date label.
    EXPECT_TRUE(card->validDate->isHidden());
    auto *balance = qobject_cast<BottomVipCardCell *>(table->cellForRowAtIndexPath({0, 1}));
    ASSERT_NE(balance, nullptr);
    EXPECT_EQ(balance->ticketCount->text(), QStringLiteral("储值余额: 1520.00"));
    // The points are stored as "5900" but shown with one decimal.
    EXPECT_EQ(balance->jifenCount->text(), QStringLiteral("积分: 5900.0"));

    // The voucher header adds the counts 1, 10 and 0 up.
    auto *count = qobject_cast<VipCardCountHeaderView *>(table->headerViewForSection(1));
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->countLable->text(), QStringLiteral("卡劵 :  11"));
    // Only the voucher section has a section header.
    EXPECT_EQ(table->headerViewForSection(0), nullptr);
    const QStringList counts{QStringLiteral("1张"), QStringLiteral("10张"), QStringLiteral("0张")};
    const QStringList names{QStringLiteral("午市代金券"), QStringLiteral("饮品券"), QStringLiteral("满500减100")};
    for (int r = 0; r < 3; ++r) {
        auto *row = qobject_cast<VipChitCell *>(table->cellForRowAtIndexPath({1, r}));
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->count->text(), counts[r]);
        EXPECT_EQ(row->chitName->text(), names[r]);
        EXPECT_EQ(row->validDate->text(), QStringLiteral("2030-06-30"));
    }
}

TEST_F(MemberCentreTest, VoucherTotalsPointsAndPhone)
{
    struct TotalCase
    {
        QStringList counts;
        const char *caption;
    };
    // "+3" counts as 3 and "-1" as -1, so the total is 3 - 1 + 4 = 6. "x" and "" add nothing,
    // leaving 2. No vouchers gives 0.
    const TotalCase totals[] = {
        {{}, "卡劵 :  0"},
        {{"2", "3"}, "卡劵 :  5"},
        {{"+3", "-1", "4"}, "卡劵 :  6"},
        {{"x", "", "2"}, "卡劵 :  2"}, // not whole numbers: nothing added
    };
    for (const TotalCase &c : totals) {
        member->member_tikcet_list.clear();
        for (const QString &n : c.counts)
            member->member_tikcet_list.push_back(voucher(QStringLiteral("券"), n));
        // A fresh header is built for each case, because it reads the member's list when it is
        // made.
        std::unique_ptr<VipCardCountHeaderView> header(BaseView::viewFromXib<VipCardCountHeaderView>());
        ASSERT_TRUE(header);
        EXPECT_EQ(header->countLable->text(), QString::fromUtf8(c.caption)) << c.counts.join(',').toStdString();
    }

    // As the cases show, a whole value gains ".0", fractions lose trailing zeros ("12.50" shows
    // 12.5), and 1234567 falls into exponent form. An empty value shows 0.0.
    const std::pair<const char *, const char *> points[] = {
        {"5900", "积分: 5900.0"}, {"12.50", "积分: 12.5"}, {"1234567", "积分: 1.23457e+06"},
        {"0", "积分: 0.0"},       {"99.5", "积分: 99.5"},   {"", "积分: 0.0"},
    };
    for (const auto &[text, shown] : points) {
        member->balance_score_money = QString::fromUtf8(text);
        std::unique_ptr<BottomVipCardCell> cell(BaseView::viewFromXib<BottomVipCardCell>());
        ASSERT_TRUE(cell);
        EXPECT_EQ(cell->jifenCount->text(), QString::fromUtf8(shown)) << text;
    }

    // The phone, or the card number when there is none.
    member->phone.clear();
    std::unique_ptr<VipHeaderView> header(BaseView::viewFromXib<VipHeaderView>());
    ASSERT_TRUE(header);
    // setModel is called again so that the header re-reads the member after its phone was cleared.
    header->setModel(member);
    EXPECT_EQ(header->phoneLable->text(), QStringLiteral("8800002"));
}

// At 768 rows keep their base heights of 120, 50 and 125. At 1024 they grow by 1024/768: 120 →
// 160, 50 → 66.67 and 125 → 166.67. The table header (90) and the voucher header (50) are not
// scaled.
TEST_F(MemberCentreTest, RowHeightsFollowTheScreenHeightAndFramesAreAdjusted)
{
    for (const int screenHeight : {768, 1024}) {
        // The scale source stands in for the screen size; the width stays 1024 so that only scaleY
        // changes between the two passes.
        MenuTools::setScaleSource([screenHeight] { return QSizeF(1024, screenHeight); });
        const qreal scaleY = MenuTools::scaleY();
        auto *centre = openCentre();
        ASSERT_NE(centre, nullptr);
        VipTableView *table = centre->tableView;
        EXPECT_NEAR(table->heightOfRow({0, 0}), 120 * scaleY, 0.01);
        EXPECT_NEAR(table->heightOfRow({0, 1}), 50 * scaleY, 0.01);
        EXPECT_NEAR(table->heightOfRow({1, 0}), 125 * scaleY, 0.01);
        EXPECT_NEAR(table->heightOfRow({1, 2}), 125 * scaleY, 0.01);
        EXPECT_EQ(table->tableHeaderView()->height(), 90);
        EXPECT_EQ(table->headerViewForSection(1)->height(), 50);
        if (screenHeight == 1024) {
            EXPECT_NEAR(table->heightOfRow({0, 0}), 160, 0.01);
            EXPECT_NEAR(table->heightOfRow({0, 1}), 66.67, 0.01);
            EXPECT_NEAR(table->heightOfRow({1, 0}), 166.67, 0.01);
        }
        centre->dismiss(false);
        // The next pass must not present over a centre that is still open, so the test waits until
        // the root is on top again.
        ASSERT_TRUE(waitFor([this] { return top() == root(); }));
    }
    MenuTools::setScaleSource([] { return QSizeF(1280, 768); });
    const qreal wide = 320 * MenuTools::scaleX();
    // With a 1280 width, scaleX is 1280/1024 = 1.25, so the 320-point cell width becomes 400.
    EXPECT_NEAR(wide, 400, 0.01);

    std::unique_ptr<VipCardCell> card(BaseView::viewFromXib<VipCardCell>());
    card->setFrame(QRectF(0, 0, 700, 120));
    // The card cell ignores the requested x and width: x becomes 10 and the width 400, while y and
    // height stay as given.
    EXPECT_EQ(card->frame(), QRectF(10, 0, wide, 120));
    std::unique_ptr<BottomVipCardCell> balance(BaseView::viewFromXib<BottomVipCardCell>());
    balance->setFrame(QRectF(0, 120, 700, 50));
    // The balance cell is inset to x 15 at the same scaled width.
    EXPECT_EQ(balance->frame(), QRectF(15, 120, wide, 50));
    std::unique_ptr<VipChitCell> row(BaseView::viewFromXib<VipChitCell>());
    row->setFrame(QRectF(0, 125, 700, 125));
    // The voucher cell is inset on every side: x 15, y 125 + 15 = 140, height 125 - 15 = 110.
    EXPECT_EQ(row->frame(), QRectF(15, 140, wide, 110));
}

TEST_F(MemberCentreTest, TagFooterOnlyWithSomeMode)
{
    member->card_status_list = tagsNamed({QStringLiteral("常客"), QStringLiteral("爱吃辣")});
    {
        // Never stored: an empty footer.
        auto *centre = openCentre();
        ASSERT_NE(centre, nullptr);
        QWidget *footer = centre->tableView->tableFooterView();
        ASSERT_NE(footer, nullptr);
        EXPECT_EQ(qobject_cast<VipFooterView *>(footer), nullptr);
        // Without the "Some_Mode" preference the footer is a plain zero-height widget, not a
        // VipFooterView, even though the member has tags.
        EXPECT_EQ(footer->height(), 0);
        centre->dismiss(false);
        ASSERT_TRUE(waitFor([this] { return top() == root(); }));
    }
    // The preference stays set for the remaining openings in this test.
    Preference::commitInfo(QStringLiteral("Some_Mode"), true);
    {
        auto *centre = openCentre();
        ASSERT_NE(centre, nullptr);
        auto *footer = qobject_cast<VipFooterView *>(centre->tableView->tableFooterView());
        ASSERT_NE(footer, nullptr);
        ASSERT_EQ(footer->tempArr.size(), 2);
        EXPECT_EQ(footer->tempArr[0]->text(), QStringLiteral("常客"));
        EXPECT_EQ(footer->tempArr[0]->pos(), QPoint(15, 40));
        // The first tag sits at (15, 40) and is 30 high, so the footer is 40 + 30 + 15 = 85.
        EXPECT_EQ(footer->height(), 40 + 30 + 15) << "the last tag's bottom edge + 15";
        centre->dismiss(false);
        ASSERT_TRUE(waitFor([this] { return top() == root(); }));
    }
    member->card_status_list.clear();
    auto *centre = openCentre();
    ASSERT_NE(centre, nullptr);
    auto *footer = qobject_cast<VipFooterView *>(centre->tableView->tableFooterView());
    ASSERT_NE(footer, nullptr);
    EXPECT_TRUE(footer->tempArr.isEmpty());
    // With the mode on but no tags, the footer keeps only its caption and is 50 high.
    EXPECT_EQ(footer->height(), 50);
    EXPECT_EQ(footer->caption->text(), QStringLiteral("会员标签:"));
}

TEST_F(MemberCentreTest, TagsWrapIntoRows)
{
    // Rows end 15 points short of (window width - 500) = 524.
    const qreal limit = platform::ScreenHost::window()->width() - 500;
    // With a 1024-wide window the row limit is 524, and a tag may be at most 524 - 15 = 509 wide.
    ASSERT_EQ(limit, 524);
    const QString wide(40, QChar(u'宽')); // wider than a whole row
    // The footer is built directly here, so only setTitleArr lays out the tags; no centre is
    // involved.
    VipFooterView footer;
    footer.setTitleArr(tagsNamed({wide, QStringLiteral("常客"), QStringLiteral("爱吃辣"), QString(),
                                  QStringLiteral("不吃香菜"), QStringLiteral("商务宴请"), QStringLiteral("本月生日"),
                                  QStringLiteral("偏爱靠窗座位"), wide, QStringLiteral("素食")}));
    const QList<VipButton *> &b = footer.tempArr;
    ASSERT_EQ(b.size(), 10);
    EXPECT_EQ(b[0]->pos(), QPoint(15, 40)) << "the first tag is never moved, however wide";
    // A tag wider than a row keeps to the row, its title ending in "…".
    ASSERT_GT(qCeil(String::textWidth(wide) + 30), int(limit) - 15);
    EXPECT_EQ(b[0]->width(), int(limit) - 15);
    EXPECT_TRUE(b[0]->shownText().endsWith(QChar(0x2026))) << b[0]->shownText().toStdString();
    EXPECT_EQ(b[0]->text(), wide) << "the whole name is kept";
    EXPECT_EQ(b[1]->pos(), QPoint(15, 85)) << "no room beside the wide one";
    // An empty name leaves only the 30-point padding, giving a 30×30 button.
    EXPECT_EQ(b[3]->size(), QSize(30, 30)) << "an empty name";
    for (int i = 1; i < b.size(); ++i) {
        EXPECT_EQ(b[i]->height(), 30);
        const VipButton *p = b[i - 1];
        // The candidate x is the pixel after the previous tag's right edge plus a 15-point gap.
        // geometry().right() is inclusive, hence the +1.
        const int candidate = p->geometry().right() + 1 + 15;
        // A tag moves to a new row when it plus a 15-point margin does not fit between the
        // candidate and the limit. The new row starts at x 15, 15 below the previous tag's bottom;
        // with 30-high tags, rows step by 45.
        if (limit - candidate < b[i]->width() + 15)
            EXPECT_EQ(b[i]->pos(), QPoint(15, p->geometry().bottom() + 1 + 15)) << i;
        else
            EXPECT_EQ(b[i]->pos(), QPoint(candidate, p->y())) << i;
        EXPECT_EQ((b[i]->y() - 40) % 45, 0) << "rows are 45 apart";
    }
    // The second wide tag cannot share a row, so it wraps to x 15 and is clamped to the same 509
    // width as the first.
    EXPECT_EQ(b[8]->x(), 15) << "a tag wider than a row starts its own";
    EXPECT_EQ(b[8]->width(), b[0]->width()) << "as wide as a row, not cut past it";
}

TEST_F(MemberCentreTest, MemberWithoutVouchers)
{
    member->member_tikcet_list.clear();
    auto *centre = openCentre();
    ASSERT_NE(centre, nullptr);
    // With no vouchers, section 1 has no rows, but its header still shows a total of 0.
    EXPECT_EQ(centre->tableView->numberOfRowsInSection(1), 0);
    auto *count = qobject_cast<VipCardCountHeaderView *>(centre->tableView->headerViewForSection(1));
    ASSERT_NE(count, nullptr) << "the header shows without vouchers too";
    EXPECT_EQ(count->countLable->text(), QStringLiteral("卡劵 :  0"));
}

TEST_F(MemberCentreTest, OpensItsScreensOverItself)
{
    auto *centre = openCentre();
    ASSERT_NE(centre, nullptr);
    struct Case
    {
        const char *name;
        std::function<void()> action;
        const char *tag; // nullptr: nothing opens
    };
    VipTableView *table = centre->tableView;
    // A nullptr tag marks rows that open nothing when tapped: the balance row and the voucher
    // rows. The other actions must open the screen whose object name equals that TAG.
    const QList<Case> cases{
        {"card row", [table] { tap(table->cellForRowAtIndexPath({0, 0})); }, VipInfoViewController::TAG},
        {"balance row", [table] { tap(table->cellForRowAtIndexPath({0, 1})); }, nullptr},
        {"voucher row", [table] { tap(table->cellForRowAtIndexPath({1, 1})); }, nullptr},
        {"member information", [centre] { tap(centre->moreVipInfoButton); }, VipInfoViewController::TAG},
        {"history", [centre] { tap(centre->costHistoryButton); }, CostHistoryViewController::TAG},
        {"all vouchers",
         [table] { tap(qobject_cast<VipCardCountHeaderView *>(table->headerViewForSection(1))->allButton); },
         MyCardListController::TAG},
    };
    for (const Case &c : cases) {
        c.action();
        // The spin gives a screen that would open time to appear before the no-screen cases check
        // that the centre is still on top.
        spin(10);
        if (!c.tag) {
            EXPECT_EQ(top(), centre) << c.name;
            continue;
        }
        ASSERT_TRUE(waitFor([&] { return top() && top()->objectName() == QLatin1String(c.tag); })) << c.name;
        // Every opened screen is presented by the centre with the custom style, so the centre
        // stays visible beneath it.
        EXPECT_EQ(top()->presentingScreen(), centre) << c.name;
        EXPECT_EQ(top()->presentationStyle(), platform::PresentationStyle::Custom);
        EXPECT_TRUE(centre->isVisible()) << c.name << ": the centre stays beneath";
        top()->dismiss(false);
        // Each case starts from the centre on top, so the opened screen is dismissed and the test
        // waits for the centre before going on.
        ASSERT_TRUE(waitFor([&] { return top() == centre; })) << c.name;
    }
    // None of these screens runs the centre's callback or logs the member out.
    EXPECT_EQ(callBacks, 0);
    EXPECT_FALSE(member->card_no.isEmpty());
}

// The member's vouchers overflow the centre's list. Under a finger, through
// the window, it follows a drag down and back; a drag that starts on the card
// row selects nothing and opens nothing, and a tap in place selects the row
// and opens the member information.
TEST_F(MemberCentreTest, TheListScrollsUnderAFingerAndATapInPlaceOnTheCardOpensTheInformation)
{
    // Six more vouchers make nine voucher rows, enough to overflow the list so that it can scroll.
    for (int i = 1; i <= 6; ++i)
        member->member_tikcet_list.push_back(voucher(QStringLiteral("代金券%1").arg(i), QStringLiteral("1")));
    auto *centre = openCentre();
    ASSERT_NE(centre, nullptr);
    VipTableView *table = centre->tableView;
    // The centre's table must be among the scroll areas reported as following a drag.
    const QStringList dragged = testsupport::expectEveryScrollAreaDrags(centre);
    EXPECT_TRUE(dragged.contains(QStringLiteral("VipTableView \"tableView\""))) << dragged.join(' ').toStdString();

    VipTableViewCell *card = table->cellForRowAtIndexPath({0, 0});
    ASSERT_NE(card, nullptr);
    // The drag starts on the card row and moves half its height. The predicate turns true once a
    // row is selected or another screen is on top; the checks after it require the card row to be
    // selected and the information screen to open.
    EXPECT_TRUE(testsupport::dragsAndTaps(table, card, QPoint(0, -card->height() / 2), [&] {
        return table->indexPathForSelectedRow().has_value() || top() != centre;
    }));
    ASSERT_TRUE(table->indexPathForSelectedRow().has_value());
    EXPECT_EQ(*table->indexPathForSelectedRow(), (VipIndexPath{0, 0}));
    EXPECT_TRUE(waitFor([] { return top() && top()->objectName() == QLatin1String(VipInfoViewController::TAG); }));
}

TEST_F(MemberCentreTest, QuitEmptiesTheMemberBeforeTheCallBackAndCloseKeepsIt)
{
    auto *centre = openCentre();
    ASSERT_NE(centre, nullptr);
    // Closing runs the callback once, and the card number is still set when it runs.
    tap(centre->closeBtn);
    EXPECT_EQ(callBacks, 1);
    EXPECT_EQ(cardWhenCalledBack, QStringLiteral("8800002")) << "closing keeps the member logged in";
    ASSERT_TRUE(waitFor([this] { return top() == root(); }));

    // These fields are filled so the quit below can be seen to reset them: the recharge total, the
    // seat with its code, and the login-from-menu flag.
    member->total_recharge_money = QStringLiteral("5000.00");
    member->seatInfo = std::make_shared<SeatInfo>();
    member->seatInfo->code = QStringLiteral("A01");
    member->isLoginFromMenuModel = true;
    // The count is reset so that only the quit's callback is counted.
    callBacks = 0;
    centre = openCentre();
    ASSERT_NE(centre, nullptr);
    auto *header = qobject_cast<VipHeaderView *>(centre->tableView->tableHeaderView());
    ASSERT_NE(header, nullptr);
    tap(header->quitButton);
    EXPECT_EQ(callBacks, 1);
    // An empty card number at the time of the callback shows the member was emptied first.
    EXPECT_EQ(cardWhenCalledBack, QString()) << "the member is logged out before the callback runs";
    // The shared instance is the same object afterwards, so the fields were cleared rather than
    // the instance replaced.
    EXPECT_EQ(UserInfoModel::shareInstance(), member) << "emptied in place";
    EXPECT_TRUE(member->total_recharge_money.isEmpty());
    EXPECT_TRUE(member->member_tikcet_list.empty());
    EXPECT_FALSE(member->isLoginFromMenuModel);
    ASSERT_TRUE(member->seatInfo);
    // The seat survives as a new empty object rather than being dropped.
    EXPECT_TRUE(member->seatInfo->code.isEmpty()) << "a new empty table";
    ASSERT_TRUE(waitFor([this] { return top() == root(); }));
}
