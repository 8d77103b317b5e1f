// Every number the member screens show stands whole for a member of large
// but real figures, logged in through the simulator: a balance of
// 999999.99, 9999999 points, three vouchers held 999 times (one worth
// 99999), and visits of 99 guests costing 99999.9 with 999 of a dish. The
// member centre, the voucher list, the member information and every visit
// of the history are swept; the names beside the numbers show whole too.
#include "VipTestEnv.h"

#include "SimRestaurant.h"
#include "VipLogin/CostHistoryViewController.h"
#include "VipLogin/MyCardListController.h"
#include "VipLogin/VipContentViewController.h"
#include "VipLogin/VipInfoViewController.h"
#include "VipLogin/View/ConsumeCells.h"
#include "VipLogin/View/VipCardCell.h"
#include "VipLogin/View/VipCardCountHeaderView.h"
#include "VipLogin/View/VipChitCell.h"
#include "VipLogin/View/VipHeaderView.h"
#include "VipLogin/View/VipInfoCell.h"
#include "model/UserInfoModel.h"
#include "support/LabelSweep.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>

using namespace viptest;
using testsupport::expectNumbersWhole;
using testsupport::expectShowsWhole;

namespace {

const QString kBigSpender = QStringLiteral("13700000099");

QJsonObject voucher(const char *title, const char *value)
{
    return QJsonObject{{"value", value}, {"title", title},     {"valid_date", "2030-12-31"},
                       {"type", "1"},    {"threshold", "0"}, {"count", "999"}};
}

QJsonObject dish(const char *name, const char *size, const char *price, const char *subtotal, const char *count)
{
    return QJsonObject{{"item_name", name},         {"item_size_name", size}, {"price", price},
                       {"last_subtotal", subtotal}, {"count", count},         {"last_make_fee", "0"}};
}

QJsonObject visit(const char *date, const char *people, const char *total, const char *shop, QJsonArray dishes)
{
    return QJsonObject{{"consume_date", date}, {"people_qty", people}, {"consume_shop", shop},
                       {"last_total", total},  {"orig_total", total},  {"item_list", dishes}};
}

// A banqueting regular at the top of every figure the screens show.
possim::SimMember bigSpender()
{
    possim::SimMember m;
    m.number = kBigSpender;
    m.info = QJsonObject{
        {"member_id", "M0099"},
        {"phone", kBigSpender},
        {"headerUrl", ""},
        {"card_no", "880000009999"},
        {"name", "欧阳明远"},
        {"sex", "男"},
        {"nation", "中国"},
        {"balance_money", "999999.99"},
        {"balance_score_money", "9999999"},
        {"birthday", "1975-12-28"},
        {"lunar_birthday", "1975-11-26"},
        {"card_type_name", "至尊钻石卡"},
        {"total_recharge_money", "9999999.99"},
        {"shop_name", "滨江店"},
        {"total_consume_money", "8888888.88"},
        {"ticket_count", "2997"},
        {"valid_date", "2039-12-31"},
        {"member_tikcet_list", QJsonArray{voucher("满1000减100", "100"), voucher("周年庆代金券", "99999"),
                                          voucher("生日券", "888.88")}},
    };
    m.consume_list = QJsonArray{
        visit("2024-12-31 21:58:59", "99", "99999.9", "滨江店",
              {dish("松鼠鳜鱼", "条", "128.00", "99999.9", "999"), dish("米饭", "碗", "2.00", "1998.00", "999"),
               dish("蒜蓉粉丝蒸扇贝", "只", "18.00", "17982.00", "999")}),
        visit("2024-11-11 12:01:00", "88", "88888.88", "总店",
              {dish("整只烤全羊", "只", "88888.88", "88888.88", "1")}),
        visit("2024-10-01 18:30:00", "99", "99999.99", "滨江店",
              {dish("干红葡萄酒", "瓶", "99.99", "99890.01", "999")}),
    };
    return m;
}

class MemberNumbersTest : public VipTest
{
protected:
    void SetUp() override
    {
        VipTest::SetUp();
        sim().restaurant().members.append(bigSpender());
        ASSERT_TRUE(logIn(kBigSpender));
        ASSERT_EQ(UserInfoModel::shareInstance()->balance_money, QStringLiteral("999999.99"));
    }
};

} // namespace

TEST_F(MemberNumbersTest, EveryMemberScreenShowsLargeFiguresWhole)
{
    using Labels = QList<const QLabel *>;
    struct Case
    {
        const char *name;
        std::function<platform::Screen *()> open;
        // Labels with a number the screen must at least hold, per state.
        int numbers;
        // How many states to sweep (the history: each visit chosen) and how
        // to reach one; none: the screen as it opens.
        std::function<int(platform::Screen *)> states;
        std::function<void(platform::Screen *, int)> choose;
        // The names the screen shows in that state, each to show whole.
        std::function<Labels(platform::Screen *)> names;
    };
    const Case cases[] = {
        {"centre",
         [this] { return present<VipContentViewController>(); },
         // Phone, card number, balance, points, voucher total, each voucher's count and date.
         1 + 1 + 2 + 1 + 3 * 2,
         {},
         {},
         [](platform::Screen *s) {
             VipTableView *table = qobject_cast<VipContentViewController *>(s)->tableView;
             auto *header = qobject_cast<VipHeaderView *>(table->tableHeaderView());
             auto *card = qobject_cast<VipCardCell *>(table->cellForRowAtIndexPath({0, 0}));
             return Labels{header ? header->name : nullptr, header ? header->country : nullptr,
                           card ? card->cardTitle : nullptr}
                    + rowParts<QLabel, VipChitCell>(table, 1, &VipChitCell::chitName);
         }},
        {"voucher list",
         [this] { return present<MyCardListController>(); },
         3 * 2, // each voucher's value and date
         {},
         {},
         [](platform::Screen *s) {
             return rowParts<QLabel, VipChitContentCell>(qobject_cast<MyCardListController *>(s)->tableView, 0,
                                                  &VipChitContentCell::chitName);
         }},
        {"member information",
         [this] { return present<VipInfoViewController>(); },
         // Phone, birthday, recharged and spent.
         4,
         {},
         {},
         [](platform::Screen *s) {
             return rowParts<QLabel, VipInfoCell>(qobject_cast<VipInfoViewController *>(s)->tableView, 0, &VipInfoCell::name,
                                           &VipInfoCell::phone);
         }},
        {"history",
         [this] { return presentHistory(); },
         // Each visit's date, head count and total, and a dish's amount and count.
         3 * 3 + 2,
         [](platform::Screen *s) {
             return qobject_cast<CostHistoryViewController *>(s)->leftTableView->numberOfRowsInSection(0);
         },
         [](platform::Screen *s, int visit) {
             auto *history = qobject_cast<CostHistoryViewController *>(s);
             tap(history->leftTableView->cellForRowAtIndexPath({0, visit}));
         },
         [](platform::Screen *s) {
             auto *history = qobject_cast<CostHistoryViewController *>(s);
             return rowParts<QLabel, LeftConsumeCell>(history->leftTableView, 0, &LeftConsumeCell::place)
                    + rowParts<QLabel, RightConsumeItemCell>(history->rightTableView, 0, &RightConsumeItemCell::name);
         }},
    };
    for (const Case &c : cases) {
        ASSERT_NO_FATAL_FAILURE(forEachState(c, QStringLiteral("member-numbers"),
                                             [&c](platform::Screen *screen, const std::string &where) {
                                                 EXPECT_GE(expectNumbersWhole(screen, where), c.numbers) << where;
                                                 for (const QLabel *name : c.names(screen))
                                                     expectShowsWhole(name, where);
                                             }));
    }
    EXPECT_TRUE(alertMessages().isEmpty()) << alertMessages().join(' ').toStdString();
}
