// A member whose every name is long, logged in through the simulator: a
// 30-character name, nation, card type and shop, vouchers, visit shops,
// dishes and sizes of 30 characters, and a tag longer than a line. Every
// member screen ends these names in "…" where they do not fit and cuts
// nothing at an edge; the numbers beside them stay whole.
#include "VipTestEnv.h"

#include "SimRestaurant.h"
#include "VipLogin/CostHistoryViewController.h"
#include "VipLogin/MyCardListController.h"
#include "VipLogin/VipContentViewController.h"
#include "VipLogin/VipInfoViewController.h"
#include "VipLogin/View/ConsumeCells.h"
#include "VipLogin/View/VipButton.h"
#include "VipLogin/View/VipChitCell.h"
#include "VipLogin/View/VipFooterView.h"
#include "VipLogin/View/VipHeaderView.h"
#include "VipLogin/View/VipInfoCell.h"
#include "foundation/Preference.h"
#include "model/UserInfoModel.h"
#include "platform/ElidingButton.h"
#include "platform/ElidingLabel.h"
#include "platform/FittingLabel.h"
#include "support/LabelSweep.h"
#include "support/ShownText.h"
#include "support/LongTexts.h"

#include <QJsonArray>
#include <QJsonObject>

using namespace viptest;
using testsupport::longText;

namespace {

// Both the login number and the phone in the member record.
const QString kNumber = QStringLiteral("13700000030");
using testsupport::kEllipsis;

// longText at its default length; SetUp checks that the member's name comes out 30 characters
// long.
QString text30(const char *start) { return longText(QString::fromUtf8(start)); }

// Every value is a string, the way the simulator's member record carries it.
QJsonObject voucher(const QString &title, const char *value, const char *count)
{
    return QJsonObject{{"value", value}, {"title", title},     {"valid_date", "2030-12-31"},
                       {"type", "1"},    {"threshold", "0"}, {"count", count}};
}

// price and last_subtotal both take the subtotal.
QJsonObject dish(const QString &name, const QString &size, const char *subtotal, const char *count)
{
    return QJsonObject{{"item_name", name},         {"item_size_name", size}, {"price", subtotal},
                       {"last_subtotal", subtotal}, {"count", count},         {"last_make_fee", "0"}};
}

QJsonObject visit(const char *date, const QString &shop, const char *total, QJsonArray dishes)
{
    return QJsonObject{{"consume_date", date}, {"people_qty", "4"},  {"consume_shop", shop},
                       {"last_total", total},  {"orig_total", total}, {"item_list", dishes}};
}

// The record the simulator answers for kNumber, with the long names in the info object and two
// visits in consume_list.
possim::SimMember longNamedMember()
{
    possim::SimMember m;
    m.number = kNumber;
    m.info = QJsonObject{
        {"member_id", "M0030"},
        {"phone", kNumber},
        {"headerUrl", ""},
        {"card_no", "8800000000000030"},
        {"name", text30("欧阳明远")},
        {"sex", "男"},
        {"nation", text30("中国")},
        {"balance_money", "1288.50"},
        {"balance_score_money", "3560"},
        {"birthday", "1975-12-28"},
        {"lunar_birthday", "1975-11-26"},
        {"card_type_name", text30("至尊钻石卡")},
        {"total_recharge_money", "20000"},
        {"shop_name", text30("滨江店")},
        {"total_consume_money", "18711.5"},
        {"ticket_count", "4"},
        {"valid_date", "2039-12-31"},
        {"member_tikcet_list", QJsonArray{voucher(text30("满1000减100"), "100", "1"),
                                          voucher(text30("周年庆代金券"), "50", "2"),
                                          voucher(QStringLiteral("生日券"), "88", "1")}},
        // Tags show with the "Some_Mode" switch on; one is wider than a line.
        {"card_status_list", QJsonArray{QJsonObject{{"name", longText(QStringLiteral("常客"), 60)}},
                                        QJsonObject{{"name", "素食"}}}},
    };
    // Two visits: the first with three dishes, two of them with long names, and the second with
    // one long-named dish.
    m.consume_list = QJsonArray{
        visit("2024-12-31 21:58:59", text30("滨江店"), "256.00",
              {dish(text30("松鼠鳜鱼"), text30("条"), "128.00", "2"), dish(QStringLiteral("米饭"), "碗", "4.00", "2"),
               dish(text30("蒜蓉粉丝蒸扇贝"), QStringLiteral("只"), "36.00", "2")}),
        visit("2024-11-11 12:01:00", QStringLiteral("总店"), "888.00",
              {dish(text30("整只烤全羊"), QStringLiteral("只"), "888.00", "1")}),
    };
    return m;
}

// The text as drawn, possibly ended in "…"; wholeText gives the text the widget holds, and the two
// are compared.
QString shownText(const QWidget *widget) { return testsupport::drawnTextOf(widget); }

// Only labels and buttons have a text here; any other widget gives an empty string, which fails
// the length check.
QString wholeText(const QWidget *widget)
{
    if (const auto *l = qobject_cast<const QLabel *>(widget))
        return l->text();
    if (const auto *b = qobject_cast<const QAbstractButton *>(widget))
        return b->text();
    return {};
}

class MemberLongNamesTest : public VipTest
{
protected:
    void SetUp() override
    {
        VipTest::SetUp();
        // Some_Mode is switched on before the login, so the tags show.
        Preference::commitInfo(QStringLiteral("Some_Mode"), true);
        sim().restaurant().members.append(longNamedMember());
        // Logs in through the simulator, which fills the shared record from longNamedMember.
        ASSERT_TRUE(logIn(kNumber));
        ASSERT_EQ(UserInfoModel::shareInstance()->name.size(), 30);
    }
};

} // namespace

TEST_F(MemberLongNamesTest, EveryMemberScreenEndsLongNamesInAnEllipsisAndCutsNothing)
{
    using Widgets = QList<const QWidget *>;
    struct Case
    {
        const char *name;
        std::function<platform::Screen *()> open;
        // The labels and buttons the screen must at least sweep.
        int swept;
        // How many states to sweep (the history: each visit chosen) and how
        // to reach one; none: the screen as it opens.
        std::function<int(platform::Screen *)> states;
        std::function<void(platform::Screen *, int)> choose;
        // The long names the screen shows in that state: each ends in "…".
        std::function<Widgets(platform::Screen *)> longNames;
    };
    const Case cases[] = {
        {"centre",
         [this] { return present<VipContentViewController>(); },
         // Name, nation, phone, card, balance, points, vouchers, three tickets, two tags, two buttons.
         14,
         {},
         {},
         [](platform::Screen *s) {
             VipTableView *table = qobject_cast<VipContentViewController *>(s)->tableView;
             auto *header = qobject_cast<VipHeaderView *>(table->tableHeaderView());
             auto *footer = qobject_cast<VipFooterView *>(table->tableFooterView());
             // The member's name, the nation and the first tag. A missing header or footer gives
             // null, which ASSERT_NE fails below.
             Widgets names{header ? header->name : nullptr, header ? header->country : nullptr,
                           footer && !footer->tempArr.isEmpty() ? footer->tempArr.first() : nullptr};
             // The first two voucher names of section 1; the third voucher's name is short.
             return names + rowParts<QWidget, VipChitCell>(table, 1, &VipChitCell::chitName).mid(0, 2);
         }},
        {"voucher list",
         [this] { return present<MyCardListController>(); },
         3 * 3,
         {},
         {},
         [](platform::Screen *s) {
             // The first two voucher titles; the third is short.
             return rowParts<QWidget, VipChitContentCell>(qobject_cast<MyCardListController *>(s)->tableView, 0,
                                                   &VipChitContentCell::chitName)
                 .mid(0, 2);
         }},
        {"member information",
         [this] { return present<VipInfoViewController>(); },
         2 * 4,
         {},
         {},
         [](platform::Screen *s) {
             VipTableView *table = qobject_cast<VipInfoViewController *>(s)->tableView;
             // The member's name and the card type; the shop that opened the card.
             return rowParts<QWidget, VipInfoCell>(table, 0, &VipInfoCell::name)
                    + Widgets{qobject_cast<VipInfoCell *>(table->cellForRowAtIndexPath({0, 1}))->phone};
         }},
        {"history",
         [this] { return presentHistory(); },
         // Two visits of date, guests, total and shop; a dish's name, amount and count.
         2 * 4 + 3,
         [](platform::Screen *s) {
             // One state per visit; choose taps that visit in the left table.
             return qobject_cast<CostHistoryViewController *>(s)->leftTableView->numberOfRowsInSection(0);
         },
         [](platform::Screen *s, int visit) {
             tap(qobject_cast<CostHistoryViewController *>(s)->leftTableView->cellForRowAtIndexPath({0, visit}));
         },
         [](platform::Screen *s) {
             auto *history = qobject_cast<CostHistoryViewController *>(s);
             // Only the first visit's shop has a long name.
             Widgets names{rowParts<QWidget, LeftConsumeCell>(history->leftTableView, 0, &LeftConsumeCell::place).first()};
             for (const QWidget *name :
                  rowParts<QWidget, RightConsumeItemCell>(history->rightTableView, 0, &RightConsumeItemCell::name)) {
                 // Only the dish names of exactly 30 characters; the short ones are left out.
                 if (wholeText(name).size() == 30)
                     names << name;
             }
             return names;
         }},
    };
    for (const Case &c : cases) {
        // forEachState calls the check once for each state of the screen, or for the screen as it
        // opens. ASSERT_NO_FATAL_FAILURE ends the loop on a fatal failure inside.
        ASSERT_NO_FATAL_FAILURE(forEachState(c, QStringLiteral("member-long-names"), [&c](platform::Screen *screen,
                                                                                          const std::string &where) {
            // expectNothingCut returns how many labels and buttons it swept, which must be at
            // least the case's count.
            EXPECT_GE(testsupport::expectNothingCut(screen, where), c.swept) << where;
            EXPECT_GE(testsupport::expectNumbersWhole(screen, where), 1) << where;
            const Widgets names = c.longNames(screen);
            EXPECT_FALSE(names.isEmpty()) << where;
            for (const QWidget *name : names) {
                ASSERT_NE(name, nullptr) << where;
                const std::string what = where + ": " + name->objectName().toStdString() + " \""
                                         + wholeText(name).toStdString() + "\"";
                EXPECT_TRUE(shownText(name).endsWith(kEllipsis)) << what << " shows \"" << shownText(name).toStdString() << "\"";
                // At least 30, because the long tag holds 60 characters.
                EXPECT_TRUE(wholeText(name).size() >= 30) << what << ": the whole name is kept";
                // A name ends in "…" in its own font rather than shrinking.
                if (const auto *fitting = qobject_cast<const platform::FittingLabel *>(name)) {
                    // A FittingLabel could shrink its font to fit; its shown font must keep the
                    // label's own pixel size.
                    EXPECT_EQ(fitting->shownFont().pixelSize(), fitting->font().pixelSize()) << what;
                }
            }
        }));
    }
    // No alert at any point across all four screens.
    EXPECT_TRUE(alertMessages().isEmpty()) << alertMessages().join(' ').toStdString();
}
