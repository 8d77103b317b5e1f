// The consumption history against the simulator's "LSXF": the visits in
// reply order with the first one chosen, its dishes, a tap on another visit,
// and what a refused, failed or late reply shows.
#include "VipTestEnv.h"

#include "SimRestaurant.h"
#include "VipLogin/CostHistoryViewController.h"
#include "VipLogin/View/ConsumeCells.h"
#include "model/UserInfoModel.h"
#include "net/HttpWorkTool.h"
#include "platform/ProgressOverlay.h"
#include "support/ScreenshotDir.h"
#include "support/ScrollChecks.h"

#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>

using namespace viptest;
using possim::SimReply;
using possim::SimRequest;

namespace {

// Helpers read the two tables of the history screen: visits on the left, the chosen visit's dishes
// on the right.
class HistoryTest : public VipTest
{
protected:
    // Opens the history and waits until its request has been answered and
    // the tables are filled.
    CostHistoryViewController *openHistory()
    {
        auto *history = present<CostHistoryViewController>();
        if (!history)
            return nullptr;
        // The overlay disappears once the request has been answered. The waitFor result is not
        // asserted, so callers check the tables themselves. The spin lets the tables fill after
        // the reply.
        waitFor([] { return platform::ProgressOverlay::visibleOverlays().isEmpty(); });
        spin(20);
        return history;
    }
    // Returns date, people, amount and shop for one visit row, or an empty list when that row has
    // no LeftConsumeCell.
    static QStringList visitTexts(CostHistoryViewController *history, int row)
    {
        auto *cell = qobject_cast<LeftConsumeCell *>(history->leftTableView->cellForRowAtIndexPath({0, row}));
        if (!cell)
            return {};
        return {cell->dateLable->text(), cell->personCount->text(), cell->costMoney->text(), cell->place->text()};
    }
    // Name, amount, count and whether the sold-out mark shows, per dish row.
    static QList<QStringList> dishTexts(CostHistoryViewController *history)
    {
        QList<QStringList> rows;
        VipTableView *table = history->rightTableView;
        for (int r = 0; r < table->numberOfRowsInSection(0); ++r) {
            auto *cell = qobject_cast<RightConsumeItemCell *>(table->cellForRowAtIndexPath({0, r}));
            rows.append({cell->name->text(), cell->moneyLable->text(), cell->itemCountLable->text(),
                         cell->selloutLable->isHidden() ? QStringLiteral("-") : QStringLiteral("售罄")});
        }
        return rows;
    }
    // A visit counts as marked when its indicator view is shown.
    static bool marked(CostHistoryViewController *history, int row)
    {
        auto *cell = qobject_cast<LeftConsumeCell *>(history->leftTableView->cellForRowAtIndexPath({0, row}));
        return cell && !cell->indicatorView->isHidden();
    }
};

} // namespace

TEST_F(HistoryTest, VisitsInReplyOrderWithTheFirstChosen)
{
    ASSERT_TRUE(logIn(QStringLiteral("13900000002")));
    auto *history = present<CostHistoryViewController>();
    ASSERT_NE(history, nullptr);
    // While loading, exactly one overlay text has been shown.
    EXPECT_EQ(platform::ProgressOverlay::textHistory(), QStringList{QStringLiteral("正在获取...")});
    ASSERT_TRUE(waitFor([history] { return history->leftTableView->numberOfRowsInSection(0) == 3; }));
    EXPECT_TRUE(waitFor([] { return platform::ProgressOverlay::visibleOverlays().isEmpty(); }));

    // The request: the four keys, the member's card.
    ASSERT_EQ(requestCount(QStringLiteral("LSXF")), 1);
    const SimRequest r = sim().lastRequest();
    EXPECT_EQ(r.path, HttpWorkTool::requestFileLSXF());
    // The request body holds exactly these four keys, with card_no taken from the logged-in
    // member.
    EXPECT_EQ(r.json, (QJsonObject{{"operation", "LSXF"}, {"code", "001"}, {"machine_no", "000AB34567"},
                                   {"card_no", "8800002"}}));

    EXPECT_EQ(visitTexts(history, 0), (QStringList{QStringLiteral("2024-03-08 19:12:30"), QStringLiteral("6人"),
                                                   QStringLiteral("消费 : ¥ 128.5"), QStringLiteral("滨江店")}));
    EXPECT_EQ(visitTexts(history, 1), (QStringList{QStringLiteral("2024-02-20 12:01:00"), QStringLiteral("1人"),
                                                   QStringLiteral("消费 : ¥ 45.00"), QStringLiteral("总店")}));
    // A visit without a people count shows only the unit, and amounts keep the reply's own digits
    // (128.5, 45.00, 36) without reformatting.
    EXPECT_EQ(visitTexts(history, 2), (QStringList{QStringLiteral("2023-12-31 20:45:10"), QStringLiteral("人"),
                                                   QStringLiteral("消费 : ¥ 36"), QStringLiteral("滨江店")}));
    EXPECT_EQ(history->leftTableView->heightOfRow({0, 0}), 90);

    // The first visit is selected and marked without running the handler.
    ASSERT_TRUE(history->leftTableView->indexPathForSelectedRow().has_value());
    EXPECT_EQ(history->leftTableView->indexPathForSelectedRow()->row, 0);
    // The table shows row 0 as selected, but selectedIndexPath, which the tap handler sets, stays
    // empty. The first choice is made without the handler.
    EXPECT_FALSE(history->selectedIndexPath.has_value());
    EXPECT_TRUE(marked(history, 0));
    EXPECT_FALSE(marked(history, 1));
    EXPECT_FALSE(marked(history, 2));
    // Only the first dish shows the sold-out mark. Counts are shown with their size unit.
    EXPECT_EQ(dishTexts(history),
              (QList<QStringList>{
                  {QStringLiteral("松鼠鳜鱼"), QStringLiteral("¥ 128.00"), QStringLiteral("1条"), QStringLiteral("售罄")},
                  {QStringLiteral("手撕包菜"), QStringLiteral("¥ 44.00"), QStringLiteral("2份"), QStringLiteral("-")},
                  {QStringLiteral("蒜蓉粉丝蒸扇贝"), QStringLiteral("¥ 118.00"), QStringLiteral("6只"), QStringLiteral("-")},
                  {QStringLiteral("米饭"), QStringLiteral("¥ 12.00"), QStringLiteral("6碗"), QStringLiteral("-")},
              }));
    // Dish rows stand at x 25, 450 wide and 44 high in the 500-point table.
    auto *dish = qobject_cast<RightConsumeItemCell *>(history->rightTableView->cellForRowAtIndexPath({0, 1}));
    ASSERT_NE(dish, nullptr);
    EXPECT_EQ(dish->frame().x(), 25);
    EXPECT_EQ(dish->frame().width(), 450);
    EXPECT_EQ(dish->frame().height(), 44);
    EXPECT_EQ(dish->moneyLable->alignment(), Qt::AlignCenter);
    // Whatever frame is requested, the dish cell forces x 25, width 450 and height 44, and keeps
    // only the requested y.
    for (const qreal width : {300.0, 700.0}) {
        dish->setFrame(QRectF(0, 80, width, 90));
        EXPECT_EQ(dish->frame(), QRectF(25, 80, 450, 44)) << width;
    }

    // A tap on the third visit moves the mark and lists its dishes.
    tap(history->leftTableView->cellForRowAtIndexPath({0, 2}));
    ASSERT_TRUE(history->selectedIndexPath.has_value());
    EXPECT_TRUE(marked(history, 2));
    EXPECT_FALSE(marked(history, 0));
    EXPECT_EQ(dishTexts(history), (QList<QStringList>{{QStringLiteral("酸辣汤"), QStringLiteral("¥ 36"),
                                                        QStringLiteral("碗"), QStringLiteral("-")}}));
    // A visit without dishes: only the title band.
    tap(history->leftTableView->cellForRowAtIndexPath({0, 1}));
    EXPECT_EQ(history->rightTableView->numberOfRowsInSection(0), 0);
    QWidget *titles = history->rightTableView->tableHeaderView();
    ASSERT_NE(titles, nullptr);
    const int w = history->rightTableView->width();
    // The header spans the table's width and is 70 high. Its band starts 30 down and is inset 25,
    // the same inset and width as the dish rows.
    EXPECT_EQ(titles->geometry(), QRect(0, 0, w, 70));
    auto *band = titles->findChild<QWidget *>(QStringLiteral("band"));
    ASSERT_NE(band, nullptr);
    EXPECT_EQ(band->geometry(), QRect(25, 30, 450, 40)) << "over the dish rows";
    QStringList captions;
    for (const QLabel *caption : band->findChildren<QLabel *>()) {
        EXPECT_EQ(caption->size(), QSize(50, 40));
        EXPECT_EQ(caption->y(), 0);
        captions << caption->text() + QLatin1Char('@') + QString::number(caption->x());
    }
    // The captions are 50×40 and stand at x 12, 162 and 363 inside the band.
    EXPECT_EQ(captions, (QStringList{QStringLiteral("菜品@12"), QStringLiteral("价格@162"),
                                     QStringLiteral("数量@363")}));
    EXPECT_TRUE(alertMessages().isEmpty());
    // Choosing visits uses the one reply, so no second request is sent.
    EXPECT_EQ(requestCount(QStringLiteral("LSXF")), 1);
}

// The title band stands over the dish rows, as wide as they are, for every
// visit; each caption stands over its column, the band's colour reaching
// the rows' right edge and no further.
TEST_F(HistoryTest, TheTitleBandIsAsWideAsTheDishRows)
{
    ASSERT_TRUE(logIn(QStringLiteral("13900000002")));
    CostHistoryViewController *history = openHistory();
    ASSERT_NE(history, nullptr);
    ASSERT_EQ(history->leftTableView->numberOfRowsInSection(0), 3);
    VipTableView *table = history->rightTableView;
    QWidget *band = table->tableHeaderView()->findChild<QWidget *>(QStringLiteral("band"));
    ASSERT_NE(band, nullptr);
    // span gives a widget's left and right x in the table's coordinates, so the band and the rows
    // can be compared even though they sit in different parents.
    const auto span = [table](const QWidget *w) {
        const int left = w->mapTo(table, QPoint(0, 0)).x();
        return std::pair{left, left + w->width()};
    };
    // Visits 0 and 2 have dishes; visit 1 has none and would leave nothing to compare.
    for (int visit : {0, 2}) {
        SCOPED_TRACE(visit);
        tap(history->leftTableView->cellForRowAtIndexPath({0, visit}));
        spin(20);
        const int rows = table->numberOfRowsInSection(0);
        ASSERT_GE(rows, 1);
        for (int r = 0; r < rows; ++r) {
            auto *dish = qobject_cast<RightConsumeItemCell *>(table->cellForRowAtIndexPath({0, r}));
            ASSERT_NE(dish, nullptr);
            EXPECT_EQ(span(band), span(dish)) << "row " << r;
            // Each caption within its column.
            const std::pair<const char *, QLabel *> columns[] = {
                {"菜品", dish->name}, {"价格", dish->moneyLable}, {"数量", dish->itemCountLable}};
            // Each caption is found by its text. Its left edge must not start before its column,
            // and the end of its drawn text must not pass the column's right edge.
            for (const auto &[caption, column] : columns) {
                const QLabel *label = nullptr;
                for (const QLabel *l : band->findChildren<QLabel *>())
                    if (l->text() == QString::fromUtf8(caption))
                        label = l;
                ASSERT_NE(label, nullptr) << caption;
                const int textRight = span(label).first + label->fontMetrics().horizontalAdvance(label->text());
                EXPECT_GE(span(label).first, span(column).first) << caption;
                EXPECT_LE(textRight, span(column).second) << caption;
            }
        }
    }
    // As drawn: the band's grey runs to the rows' right edge, white after it.
    const QImage shot = table->grab().toImage();
    const int y = band->mapTo(table, QPoint(0, band->height() / 2)).y();
    const auto [left, right] = span(band);
    // One pixel inside the band's right edge is the band grey (247, 247, 247), and one pixel past
    // it is white.
    EXPECT_EQ(QColor(shot.pixel(right - 1, y)), QColor(247, 247, 247));
    EXPECT_EQ(QColor(shot.pixel(right + 1, y)), QColor(Qt::white));
    EXPECT_EQ(QColor(shot.pixel(left, y)), QColor(247, 247, 247));
    // Saves a screenshot of the whole window.
    ASSERT_TRUE(history->window()->grab().save(testsupport::screenshotDir() + QStringLiteral("/member-history.png")));
}

// Twelve visits overflow the visit list, and the fifteen dishes of the first
// visit the dish list. Under a finger, through the window, both follow a drag
// down and back; a drag that starts on a visit chooses nothing (the first
// stays chosen), and a tap in place chooses it at once and lists its dishes.
TEST_F(HistoryTest, ManyVisitsAndDishesScrollUnderAFingerAndATapInPlaceChoosesAVisit)
{
    QJsonArray visits;
    for (int v = 1; v <= 12; ++v) {
        QJsonArray dishes;
        // Only the first visit gets 15 dishes, which overflows the dish list; the others get one
        // each.
        for (int d = 1; d <= (v == 1 ? 15 : 1); ++d) {
            dishes.append(QJsonObject{{"item_name", QStringLiteral("菜%1-%2").arg(v).arg(d)},
                                      {"item_size_name", "份"},
                                      {"price", "10"},
                                      {"last_subtotal", "10"},
                                      {"count", "1"},
                                      {"last_make_fee", "0"}});
        }
        // The day is padded to two digits so that each visit has a distinct, well-formed date.
        visits.append(QJsonObject{{"consume_date", QStringLiteral("2024-03-%1 12:00:00").arg(v, 2, 10, QLatin1Char('0'))},
                                  {"people_qty", "2"},
                                  {"consume_shop", "滨江店"},
                                  {"last_total", "10"},
                                  {"orig_total", "10"},
                                  {"item_list", dishes}});
    }
    // The simulator's member with this number gets the twelve visits before logIn, so the LSXF
    // reply carries them.
    for (possim::SimMember &m : sim().restaurant().members) {
        if (m.number == QLatin1String("13900000002"))
            m.consume_list = visits;
    }
    ASSERT_TRUE(logIn(QStringLiteral("13900000002")));
    auto *history = openHistory();
    ASSERT_NE(history, nullptr);
    VipTableView *visitList = history->leftTableView;
    ASSERT_TRUE(waitFor([visitList] { return visitList->numberOfRowsInSection(0) == 12; }));
    ASSERT_EQ(history->rightTableView->numberOfRowsInSection(0), 15);
    const QStringList dragged = testsupport::expectEveryScrollAreaDrags(history);
    EXPECT_TRUE(dragged.contains(QStringLiteral("VipTableView \"leftTableView\""))) << dragged.join(' ').toStdString();
    EXPECT_TRUE(dragged.contains(QStringLiteral("VipTableView \"rightTableView\""))) << dragged.join(' ').toStdString();

    QList<QWidget *> rows;
    for (int r = 0; r < visitList->numberOfRowsInSection(0); ++r)
        rows << visitList->cellForRowAtIndexPath({0, r});
    QWidget *visit = testsupport::firstInLowerHalf(visitList, rows);
    ASSERT_NE(visit, nullptr);
    // The row index is taken from the order of the visit cells, so row r is visit r + 1.
    const int row = int(rows.indexOf(visit));
    // The drag runs a third of the viewport upward from the chosen visit. The predicate turns true
    // once a visit is chosen through the handler or the mark leaves visit 0.
    EXPECT_TRUE(testsupport::dragsAndTaps(visitList, visit, QPoint(0, -visitList->viewport()->height() / 3), [&] {
        return history->selectedIndexPath.has_value() || !marked(history, 0);
    }));
    ASSERT_TRUE(history->selectedIndexPath.has_value());
    EXPECT_EQ(history->selectedIndexPath->row, row);
    EXPECT_TRUE(marked(history, row));
    EXPECT_FALSE(marked(history, 0));
    // The chosen visit lists its single dish, named after visit number row + 1.
    EXPECT_EQ(dishTexts(history), (QList<QStringList>{{QStringLiteral("菜%1-1").arg(row + 1), QStringLiteral("¥ 10"),
                                                        QStringLiteral("1份"), QStringLiteral("-")}}));
}

TEST_F(HistoryTest, EmptyHistoryShowsNothing)
{
    // This member has no visits, so the reply is empty.
    ASSERT_TRUE(logIn(QStringLiteral("VIP0003")));
    auto *history = openHistory();
    ASSERT_NE(history, nullptr);
    ASSERT_TRUE(waitFor([this] { return requestCount(QStringLiteral("LSXF")) == 1; }));
    spin(30);
    EXPECT_EQ(history->leftTableView->numberOfRowsInSection(0), 0);
    EXPECT_EQ(history->rightTableView->numberOfRowsInSection(0), 0);
    // With no visits, no row is selected and no alert is shown.
    EXPECT_FALSE(history->leftTableView->indexPathForSelectedRow().has_value());
    EXPECT_TRUE(alertMessages().isEmpty());
}

TEST_F(HistoryTest, RefusedOrFailedRequestShowsItsText)
{
    struct Case
    {
        const char *name;
        std::function<SimReply()> reply; // empty: the simulator's own answer
        QString alert;
    };
    // "nobody logged in" uses the simulator's own answer with no logIn first. A numeric
    // success_flag of 1 is not taken as success and shows the same text as a refusal without a
    // message.
    const QList<Case> cases{
        {"nobody logged in", {}, QStringLiteral("请先登录会员")},
        {"refused without message", [] { return SimReply::plain(R"({"success_flag":"0"})"); },
         QStringLiteral("暂未开通此功能")},
        {"flag as the number 1", [] { return SimReply::plain(R"({"success_flag":1,"consume_list":[]})"); },
         QStringLiteral("暂未开通此功能")},
    };
    int sent = 0;
    for (const Case &c : cases) {
        // A handler that is set stays in place for the later cases.
        if (c.reply)
            sim().setHandler(QStringLiteral("LSXF"), [reply = c.reply](const SimRequest &) { return reply(); });
        platform::Alerts::clearHistory();
        auto *history = openHistory();
        ASSERT_NE(history, nullptr);
        // A request is sent for every case, the logged-out one included, so the count grows by one
        // each time.
        ++sent;
        ASSERT_TRUE(waitFor([] { return !platform::Alerts::history().isEmpty(); })) << c.name;
        EXPECT_EQ(alertMessages(), QStringList{c.alert}) << c.name;
        EXPECT_EQ(requestCount(QStringLiteral("LSXF")), sent) << c.name;
        EXPECT_EQ(history->leftTableView->numberOfRowsInSection(0), 0);
        // After the alert the history screen stays on top, and its close button still closes it.
        EXPECT_EQ(top(), history) << c.name << ": the close button still works";
        platform::Alerts::dismissAll();
        tap(history->closeBtn);
        ASSERT_TRUE(waitFor([this] { return top() == root(); }));
    }
}

// The reply is delayed 300 ms and the screen is closed at once. The 600 ms spin outlasts that
// delay, so a late answer, refused or accepted, must show no alert.
TEST_F(HistoryTest, AnswerAfterTheScreenClosedShowsNothing)
{
    ASSERT_TRUE(logIn(QStringLiteral("13900000002")));
    for (const bool refused : {true, false}) {
        sim().setHandler(QStringLiteral("LSXF"), [refused](const SimRequest &) {
            return SimReply::delayed(300, refused ? SimReply::plain(R"({"success_flag":"0","message":"稍后再试"})")
                                                  : SimReply::plain(R"({"success_flag":"1","consume_list":[]})"));
        });
        const int before = requestCount(QStringLiteral("LSXF"));
        auto *history = present<CostHistoryViewController>();
        ASSERT_NE(history, nullptr);
        // The overlay must still show here, so the close really happens before the reply arrives.
        ASSERT_FALSE(platform::ProgressOverlay::visibleOverlays().isEmpty());
        tap(history->closeBtn); // at once, while the overlay shows
        ASSERT_TRUE(waitFor([this] { return top() == root(); }));
        // The test waits until the request has reached the simulator, so the late answer is really
        // on its way.
        ASSERT_TRUE(waitFor([&] { return requestCount(QStringLiteral("LSXF")) == before + 1; }));
        spin(600);
        EXPECT_TRUE(alertMessages().isEmpty()) << (refused ? "refused" : "accepted");
    }
}
