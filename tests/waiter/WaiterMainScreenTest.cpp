// The waiter main screen against the POS simulator: the desk board built by
// each desk-state refresh, the group and state filter, the chosen desk, the
// function list, the refresh's outcomes and the base-data version notice.
#include "WaiterTestEnv.h"

#include "dish/TableView.h"
#include "foundation/Constance.h"
#include "model/SeatInfoOper.h"
#include "platform/ProgressOverlay.h"
#include "waiter/WaiterMainFuncTabCell.h"
#include "waiter/WaiterMainFuncTabDataSource.h"
#include "waiter/WaiterMainSeatCollView.h"
#include "waiter/WaiterMainSeatInfoCollCell.h"
#include "waiter/WaiterMainSeatInfoDataSource.h"
#include "waiter/WaiterMainSeatInfoDlgLyt.h"
#include "waiter/WaiterMainViewCtrl.h"

#include <QJsonArray>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>

using namespace waitertest;

namespace {

// Returns the codes of the desks the grid's data source holds, in grid order, after any filter.
// The list is empty when the data source has no desk list yet.
QStringList listedCodes(WaiterMainViewCtrl *main)
{
    QStringList codes;
    if (main->waiterMainSeatInfoDataSource->seatInfoArr)
        for (const SeatInfoPtr &seat : *main->waiterMainSeatInfoDataSource->seatInfoArr)
            codes << seat->code;
    return codes;
}

// The desk's position in listedCodes is used as the grid's item index. The result is nullptr when
// the desk is filtered out or when the cell there is not a desk tile.
WaiterMainSeatInfoCollCell *tileOf(WaiterMainViewCtrl *main, const QString &code)
{
    const QStringList codes = listedCodes(main);
    const int index = int(codes.indexOf(code));
    return index < 0 ? nullptr : qobject_cast<WaiterMainSeatInfoCollCell *>(main->seatColl->cellForItem(index));
}

// Empty fixture that gives the main-screen tests their own suite name.
class WaiterMainScreen : public WaiterTest
{
};

} // namespace

TEST_F(WaiterMainScreen, FirstRefreshBuildsTheBoardWithEveryDesk)
{
    // Two desks occupied and one reserved, which sets the state badge counts checked below.
    ASSERT_TRUE(sim().restaurant().setTableState(QStringLiteral("A02"), QStringLiteral("占用")));
    ASSERT_TRUE(sim().restaurant().setTableState(QStringLiteral("V01"), QStringLiteral("占用")));
    ASSERT_TRUE(sim().restaurant().setTableState(QStringLiteral("T03"), QStringLiteral("预订")));
    WaiterMainViewCtrl *main = openMain();
    ASSERT_TRUE(main);
    EXPECT_EQ(main->titleLable->text(), QStringLiteral("操作员：张三"));
    EXPECT_EQ(main->waiterCode, QStringLiteral("W01"));

    // "全部" and the three groups; "全部" and the five states.
    ASSERT_EQ(main->seatGroupButtons().size(), 4);
    ASSERT_EQ(main->seatStateButtons().size(), 6);
    EXPECT_EQ(main->seatGroupButtons()[0]->text(), QStringLiteral("全部"));
    EXPECT_EQ(main->seatGroupButtons()[1]->text(), QStringLiteral("大厅"));
    EXPECT_EQ(main->seatStateButtons()[2]->text(), QStringLiteral("占用"));
    // The first group button and the first state button start chosen; the others are white.
    EXPECT_EQ(buttonColor(main->seatGroupButtons()[0]), kChosen);
    EXPECT_EQ(buttonColor(main->seatStateButtons()[0]), kChosen);
    EXPECT_EQ(buttonColor(main->seatStateButtons()[1]), QColor(Qt::white));
    // Group buttons are 120 wide and stand 130 apart, so index 3 starts at x 390.
    EXPECT_EQ(main->seatGroupButtons()[3]->geometry(), QRect(390, 5, 120, 45));
    // State buttons are 150 wide and stand 165 apart, so index 2 starts at x 330.
    EXPECT_EQ(main->seatStateButtons()[2]->geometry(), QRect(330, 30, 150, 45));
    EXPECT_EQ(main->seatGroupScroll->widget()->width(), 4 * 130);
    EXPECT_EQ(main->seatStateScroll->widget()->width(), 6 * 205) << "205 a state although they stand 165 apart";

    // Counts over all groups, whatever group is chosen.
    const int desks = int(menu().seatInfoOper->seatInfoArr.size());
    EXPECT_EQ(main->seatStateBadges()[0]->text(), QString::number(desks));
    // Badge 1 counts free desks: every desk except the three whose state was set above.
    EXPECT_EQ(main->seatStateBadges()[1]->text(), QString::number(desks - 3));
    EXPECT_EQ(main->seatStateBadges()[2]->text(), QStringLiteral("2"));
    EXPECT_EQ(main->seatStateBadges()[4]->text(), QStringLiteral("1"));
    // The badge for state 2 sits at 2 × 165 + 125 = 455, inside the right end of its button, which
    // spans 330 to 480.
    EXPECT_EQ(main->seatStateBadges()[2]->geometry(), QRect(2 * 165 + 125, 15, 25, 25));
    EXPECT_EQ(main->seatStateBadges()[2]->property("backgroundColor").value<QColor>(), QColor(0xE5, 0x39, 0x35));
    EXPECT_EQ(listedCodes(main).size(), desks);
    EXPECT_EQ(main->seatColl->numberOfItems(), desks);
    // No desk is chosen before the first tap.
    EXPECT_FALSE(main->first.has_value());
    // Opening the main screen sends exactly one desk-state refresh.
    EXPECT_EQ(received(QStringLiteral("BFZT")), 1);
    EXPECT_TRUE(alertMessages().isEmpty());
}

TEST_F(WaiterMainScreen, GroupAndStateFilterTheGridAndKeepTheChosenDesk)
{
    ASSERT_TRUE(sim().restaurant().setTableState(QStringLiteral("A02"), QStringLiteral("占用")));
    ASSERT_TRUE(sim().restaurant().setTableState(QStringLiteral("V01"), QStringLiteral("占用")));
    WaiterMainViewCtrl *main = openMain();
    ASSERT_TRUE(main);

    // The 大厅 group on its own lists 12 desks.
    tap(main->seatGroupButtons()[1]); // 大厅
    EXPECT_EQ(listedCodes(main).size(), 12);
    EXPECT_EQ(buttonColor(main->seatGroupButtons()[1]), kChosen);
    EXPECT_EQ(buttonColor(main->seatGroupButtons()[0]), QColor(Qt::white));

    // Choosing a desk fills first with that desk's code, name and state name.
    tapDesk(main, QStringLiteral("A02"));
    ASSERT_TRUE(main->first.has_value());
    EXPECT_EQ(main->first->code, QStringLiteral("A02"));
    EXPECT_EQ(main->first->name, QStringLiteral("大厅2号桌"));
    EXPECT_EQ(main->first->stateName, QStringLiteral("占用"));
    // The cart points at the catalogue's own desk object, and seatInfoChanged stays false.
    EXPECT_EQ(cart().seatInfoSelected, table(QStringLiteral("A02"))) << "the catalogue's own desk";
    EXPECT_FALSE(cart().seatInfoChanged);
    ASSERT_TRUE(tileOf(main, QStringLiteral("A02")));
    // The chosen tile gets a black border 2 pixels wide; other tiles have a transparent border.
    EXPECT_EQ(tileOf(main, QStringLiteral("A02"))->borderColor(), QColor(Qt::black));
    EXPECT_EQ(tileOf(main, QStringLiteral("A02"))->borderWidth(), 2);
    EXPECT_EQ(tileOf(main, QStringLiteral("A01"))->borderColor(), QColor(Qt::transparent));

    // The group and state filters combine, so only the occupied desks of 大厅 remain.
    tap(main->seatStateButtons()[2]); // 占用: the occupied desks of 大厅
    EXPECT_EQ(listedCodes(main), QStringList{QStringLiteral("A02")});
    EXPECT_EQ(tileOf(main, QStringLiteral("A02"))->borderColor(), QColor(Qt::black)) << "still marked";

    tap(main->seatGroupButtons()[0]); // every group, still 占用
    EXPECT_EQ(listedCodes(main), QStringList({QStringLiteral("A02"), QStringLiteral("V01")}));
    tap(main->seatStateButtons()[0]); // 全部
    EXPECT_EQ(listedCodes(main).size(), int(menu().seatInfoOper->seatInfoArr.size()));
    // Changing the filters never clears the chosen desk.
    EXPECT_EQ(main->first->code, QStringLiteral("A02"));
}

TEST_F(WaiterMainScreen, EveryRefreshReplyForgetsTheDeskAndKeepsTheFilter)
{
    WaiterMainViewCtrl *main = openMain();
    ASSERT_TRUE(main);
    tap(main->seatGroupButtons()[2]); // 包间
    tap(main->seatStateButtons()[1]); // 空闲
    tapDesk(main, QStringLiteral("V02"));
    ASSERT_TRUE(main->first);

    // The state is changed in the simulator only, so the catalogue learns it from the refresh.
    ASSERT_TRUE(sim().restaurant().setTableState(QStringLiteral("V03"), QStringLiteral("占用")));
    tap(main->upDeskBtn);
    // Waiting for the second BFZT request and for hud to clear means the refresh reply has been
    // handled.
    ASSERT_TRUE(waitFor([&] { return received(QStringLiteral("BFZT")) == 2 && !main->hud; }));
    EXPECT_FALSE(main->first.has_value());
    // The refresh forgets the desk both in first and in the data source's selSeatCode.
    EXPECT_EQ(main->waiterMainSeatInfoDataSource->selSeatCode, QString());
    EXPECT_EQ(buttonColor(main->seatGroupButtons()[2]), kChosen);
    EXPECT_EQ(buttonColor(main->seatStateButtons()[1]), kChosen);
    // The rebuilt buttons keep the chosen group and state, and a group button that is not chosen
    // has no colour of its own, so its QColor is invalid.
    EXPECT_FALSE(buttonColor(main->seatGroupButtons()[0]).isValid()) << "a new group button has no colour of its own";
    EXPECT_FALSE(listedCodes(main).contains(QStringLiteral("V03"))) << "no longer free";
    // Once V03 is occupied, five free desks remain in 包间.
    EXPECT_EQ(listedCodes(main).size(), 5);
    EXPECT_EQ(table(QStringLiteral("V03"))->stateInfo->stateName, QStringLiteral("占用"));

    // After the refresh every desk function asks for a desk again.
    tapFunction(main, QStringLiteral("打印客单"));
    EXPECT_TRUE(waitForAlert(QStringLiteral("请选择桌台")));
    // The function only asked for a desk, so no DYDC request went out.
    EXPECT_EQ(received(QStringLiteral("DYDC")), 0);
}

TEST_F(WaiterMainScreen, FunctionListRowsAndTheirDispatch)
{
    WaiterMainViewCtrl *main = openMain();
    ASSERT_TRUE(main);
    // Nine rows, and each one must show its title, an icon, a clear background and sit inside the
    // table without scrolling.
    ASSERT_EQ(main->waiterFuncTab->numberOfRows(), 9);
    const QStringList titles{"开台", "点菜", "账单查询", "赠单", "退单", "更换客位", "打印客单", "起菜", "刷新"};
    QStringList shown;
    QStringList icons;
    for (int row = 0; row < 9; ++row) {
        auto *cell = qobject_cast<WaiterMainFuncTabCell *>(main->waiterFuncTab->cellForRow(row));
        ASSERT_TRUE(cell);
        shown << cell->cellName->text();
        icons << cell->property("iconName").toString();
        EXPECT_FALSE(cell->cellImg->pixmap().isNull()) << row;
        EXPECT_EQ(cell->backgroundColor().alpha(), 0) << "clear row " << row;
        EXPECT_TRUE(main->waiterFuncTab->rect().contains(cell->geometry().bottomLeft())) << "fits without scrolling";
    }
    EXPECT_EQ(shown, titles);
    // Printing the guest bill and calling up dishes share the same icon.
    EXPECT_EQ(icons[6], QStringLiteral("ic_dayin"));
    EXPECT_EQ(icons[7], QStringLiteral("ic_dayin"));
    // The code "kt" looked up exactly as written yields an empty pair.
    EXPECT_EQ(WaiterMainFuncTabDataSource::getWaiterFuncInfo(QStringLiteral("kt")),
              (std::pair<QString, QString>{}));

    // Without a desk: every code but the refresh asks for one and sends nothing.
    for (const QString &title : titles.mid(0, 8)) {
        clearAlerts();
        tapFunction(main, title);
        EXPECT_EQ(alertMessages(), QStringList{QStringLiteral("请选择桌台")}) << title.toStdString();
    }
    clearAlerts();
    // An unknown code also asks for a desk, because the desk check runs before the code is
    // matched.
    main->selWaiterFunc(QStringLiteral("NOPE"));
    EXPECT_EQ(alertMessages(), QStringList{QStringLiteral("请选择桌台")});
    // The single request is the opening refresh.
    EXPECT_EQ(sim().requestCount(), 1) << "only the first refresh";

    // The row "刷新" and the refresh button run the same refresh, without a desk.
    clearAlerts();
    tapFunction(main, QStringLiteral("刷新"));
    // The refresh shows its overlay with this text, and the text is read from the overlay's
    // history.
    EXPECT_EQ(platform::ProgressOverlay::textHistory().last(), QStringLiteral("正在查询桌台状态..."));
    ASSERT_TRUE(waitFor([&] { return received(QStringLiteral("BFZT")) == 2 && !main->hud; }));
    EXPECT_TRUE(alertMessages().isEmpty());

    // With a desk, a code that is no function does nothing.
    tapDesk(main, QStringLiteral("A01"));
    // With a desk chosen, a code that matches no function falls through without an alert or a
    // request.
    main->selWaiterFunc(QStringLiteral("NOPE"));
    // The spin gives any queued work time to run before the check.
    spin(50);
    EXPECT_TRUE(alertMessages().isEmpty());
    // Two requests in all: the opening refresh and the one from 刷新.
    EXPECT_EQ(sim().requestCount(), 2);
}

TEST_F(WaiterMainScreen, CloseLeavesForTheScreenBelowWithoutARequest)
{
    WaiterMainViewCtrl *main = openMain();
    ASSERT_TRUE(main);
    tapDesk(main, QStringLiteral("A01"));
    const int before = sim().requestCount();
    tap(main->closeBtn);
    ASSERT_TRUE(waitFor([&] { return topAs<CoverStandIn>() == cover; }));
    // Closing leaves no request in flight and sends none.
    EXPECT_TRUE(nothingInTheAir());
    EXPECT_EQ(sim().requestCount(), before);
    EXPECT_TRUE(alertMessages().isEmpty());
}

TEST_F(WaiterMainScreen, RefreshOutcomes)
{
    WaiterMainViewCtrl *main = openMain();
    ASSERT_TRUE(main);
    tapDesk(main, QStringLiteral("A03"));
    // Each case gives a BFZT handler, the alerts it must produce, and whether the chosen desk
    // survives the reply.
    struct Case
    {
        const char *name;
        std::function<possim::SimReply(const possim::SimRequest &)> reply;
        QStringList alerts;
        bool keepsDesk;
    };
    // Builds a handler that echoes operation, code and machine_no with the given flag and message,
    // and lists A03 with state number "2"; once accepted, that state shows as 占用.
    auto withEnvelope = [](const QString &flag, const QString &message) {
        return [flag, message](const possim::SimRequest &request) {
            return possim::SimReply::json(QJsonObject{{"operation", request.json.value("operation")},
                                                      {"code", request.json.value("code")},
                                                      {"machine_no", request.json.value("machine_no")},
                                                      {"success_flag", flag},
                                                      {"message", message},
                                                      {"desk_state_list",
                                                       QJsonArray{QJsonObject{{"desk_no", "A03"}, {"desk_state_no", "2"}}}}});
        };
    };
    // A dropped transfer keeps the desk and asks for a retry; a non-JSON body or a foreign
    // machine_no each show their own error and forget the desk; a refusal that carries a message
    // forgets the desk and shows nothing.
    const Case cases[] = {
        {"dropped transfer", [](const possim::SimRequest &) { return possim::SimReply::dropped(); },
         {"桌台状态查询失败，请重试"}, true},
        {"not JSON", [](const possim::SimRequest &) { return possim::SimReply::plain("<html>"); },
         {"桌台状态查询失败，JSON 格式错误"}, false},
        {"another device's reply",
         [](const possim::SimRequest &request) {
             // A machine_no that differs from the device's makes the reply fail the protocol
             // check.
             return possim::SimReply::json(QJsonObject{{"operation", "BFZT"},
                                                       {"code", request.json.value("code")},
                                                       {"machine_no", "0000ABCDE3"},
                                                       {"success_flag", "1"}});
         },
         {"桌台状态查询失败，通讯协议格式错误"}, false},
        {"refused with a message: nothing shown", withEnvelope("0", QStringLiteral("系统忙")), {}, false},
    };
    for (const Case &c : cases) {
        clearAlerts();
        // The desk is chosen again in every case because some replies clear it.
        tapDesk(main, QStringLiteral("A03"));
        ASSERT_TRUE(main->first) << c.name;
        const int before = sim().requestCount();
        sim().setHandler(QStringLiteral("BFZT"), c.reply);
        tap(main->upDeskBtn);
        ASSERT_TRUE(waitFor([&] { return sim().requestCount() == before + 1 && !main->hud; })) << c.name;
        // The short spin shows that the failed refresh is not sent a second time.
        spin(30);
        EXPECT_EQ(sim().requestCount(), before + 1) << c.name << ": sent once";
        EXPECT_EQ(alertMessages(), c.alerts) << c.name;
        EXPECT_EQ(main->first.has_value(), c.keepsDesk) << c.name;
        // A03 stays 空闲 in every case, so even the refused reply's state list is not applied.
        EXPECT_EQ(table(QStringLiteral("A03"))->stateInfo->stateName, QStringLiteral("空闲")) << c.name;
        // Every outcome still rebuilds the board with its four group buttons.
        EXPECT_EQ(main->seatGroupButtons().size(), 4) << c.name << ": board rebuilt";
        EXPECT_TRUE(platform::ProgressOverlay::visibleOverlays().isEmpty()) << c.name;
    }
    // An accepted reply with entries writes the states.
    clearAlerts();
    // success_flag "1" with an empty message is accepted, and the state list is written into the
    // catalogue.
    sim().setHandler(QStringLiteral("BFZT"), withEnvelope("1", QString()));
    tap(main->upDeskBtn);
    ASSERT_TRUE(waitFor([&] { return table(QStringLiteral("A03"))->stateInfo->stateName == QStringLiteral("占用"); }));
    ASSERT_TRUE(waitFor([&] { return !main->hud; }));
    // A03 is now the only occupied desk.
    EXPECT_EQ(main->seatStateBadges()[2]->text(), QStringLiteral("1"));
}

TEST_F(WaiterMainScreen, AFailedFirstRefreshStillShowsTheDesks)
{
    // The states cannot be read on arrival: the board is drawn from the
    // desks the base data holds, and the waiter can choose one.
    sim().setHandler(QStringLiteral("BFZT"), [](const possim::SimRequest &) { return possim::SimReply::dropped(); });
    WaiterMainViewCtrl *main = openMain();
    ASSERT_TRUE(main);
    // The first refresh fails, yet the board is still drawn from the desks in the base data.
    ASSERT_TRUE(waitForAlert(QStringLiteral("桌台状态查询失败，请重试")));
    EXPECT_EQ(received(QStringLiteral("BFZT")), 1);
    EXPECT_EQ(main->seatGroupButtons().size(), 4);
    EXPECT_FALSE(main->seatStateButtons().isEmpty());
    EXPECT_TRUE(listedCodes(main).contains(QStringLiteral("A01")));
    EXPECT_TRUE(platform::ProgressOverlay::visibleOverlays().isEmpty());
    // The alert is closed before the desk is tapped.
    closeAlerts();
    tapDesk(main, QStringLiteral("A01"));
    ASSERT_TRUE(main->first);
    EXPECT_EQ(main->first->code, QStringLiteral("A01"));
}

TEST_F(WaiterMainScreen, ASecondRefreshReplacesTheFirstOverlay)
{
    WaiterMainViewCtrl *main = openMain();
    ASSERT_TRUE(main);
    // The first answer comes late: the second refresh starts while it runs.
    bool first = true;
    // The first answer is held back 400 ms and later answers 100 ms, so the second refresh starts
    // while the first is still running.
    sim().setHandler(QStringLiteral("BFZT"), [&first](const possim::SimRequest &request) {
        possim::SimReply reply = possim::SimReply::json(QJsonObject{{"operation", "BFZT"},
                                                                   {"code", request.json.value("code")},
                                                                   {"machine_no", request.json.value("machine_no")},
                                                                   {"success_flag", "1"}});
        if (first) {
            first = false;
            return possim::SimReply::delayed(400, reply);
        }
        return possim::SimReply::delayed(100, reply);
    });
    main->updateTableState();
    main->updateTableState();
    // Only one overlay is visible, because the second refresh replaced the first one's overlay.
    EXPECT_EQ(platform::ProgressOverlay::visibleOverlays().size(), 1) << "no overlay left without its request";
    // Three requests: the opening refresh and the two called here.
    ASSERT_TRUE(waitFor([&] { return received(QStringLiteral("BFZT")) == 3; }));
    ASSERT_TRUE(waitFor([] { return platform::ProgressOverlay::visibleOverlays().isEmpty(); }, 3000));
    // The spin outlasts the first answer's 400 ms delay, and no overlay may come back when that
    // answer arrives.
    spin(450);
    EXPECT_TRUE(platform::ProgressOverlay::visibleOverlays().isEmpty());
    EXPECT_FALSE(main->hud);
    // The screen is usable: a tap reaches the grid.
    tapDesk(main, QStringLiteral("A01"));
    EXPECT_TRUE(main->first.has_value());
}

TEST_F(WaiterMainScreen, VersionNoticeFollowsTheTwoVersions)
{
    WaiterMainViewCtrl *main = openMain();
    ASSERT_TRUE(main);
    EXPECT_TRUE(main->messageLable->isHidden());
    struct Case
    {
        QString loaded;
        QString reported;
        bool shownBefore;
        bool shownAfter;
    };
    // The notice shows when the reported version is set and differs from the loaded one. An empty
    // loaded version counts as different, and an empty reported version hides the notice.
    const Case cases[] = {
        {"2024.01", "2024.02", false, true},
        {"2024.02", "2024.02", true, false},
        {"", "2024.02", true, true},
        {"2024.01", "", false, false},
    };
    for (const Case &c : cases) {
        // The visibility is set the opposite way beforehand, so each case proves reloadDataview
        // moves it.
        main->messageLable->setVisible(c.shownBefore);
        Constance::setOLD_BASE_DATA_VERSION(c.loaded);
        Constance::setNOW_BASE_DATA_VERSION(c.reported);
        main->reloadDataview();
        EXPECT_EQ(!main->messageLable->isHidden(), c.shownAfter) << c.loaded.toStdString() << c.reported.toStdString();
    }
    // A refresh brings it up to date.
    Constance::setOLD_BASE_DATA_VERSION(QStringLiteral("1"));
    Constance::setNOW_BASE_DATA_VERSION(QStringLiteral("2"));
    main->messageLable->hide();
    tap(main->upDeskBtn);
    EXPECT_TRUE(waitFor([main] { return !main->messageLable->isHidden(); }));
}

TEST(WaiterDeskTile, ColoursFromTheState)
{
    struct Case
    {
        // Each channel is a two-digit hex string.
        const char *r, *g, *b, *a;
        QColor background;
        QColor text;
    };
    // Text is each background channel minus 50, floored at 1, with the same alpha: 255 gives 205
    // and 0x20 gives 1. Lowercase hex works, and an empty or non-hex channel gives grey d6 on 5c.
    const Case cases[] = {
        {"FF", "FF", "FF", "FF", QColor(255, 255, 255, 255), QColor(205, 205, 205, 255)},
        {"20", "33", "34", "80", QColor(0x20, 0x33, 0x34, 128), QColor(1, 1, 2, 128)},
        {"00", "E5", "39", "ff", QColor(0, 0xE5, 0x39), QColor(1, 0xE5 - 50, 0x39 - 50)},
        {"", "FF", "FF", "FF", QColor(0xd6, 0xd6, 0xd6), QColor(0x5c, 0x5c, 0x5c)},
        {"GG", "FF", "FF", "FF", QColor(0xd6, 0xd6, 0xd6), QColor(0x5c, 0x5c, 0x5c)},
    };
    for (const Case &c : cases) {
        SeatState state;
        state.bgR = c.r;
        state.bgG = c.g;
        state.bgB = c.b;
        state.bgA = c.a;
        const auto colors = WaiterMainSeatInfoDataSource::tileColors(state);
        EXPECT_EQ(colors.background, c.background) << c.r << c.g << c.b << c.a;
        EXPECT_EQ(colors.text, c.text) << c.r << c.g << c.b << c.a;
    }

    // The message badge only for a state message; a tile without a list is a plain cell.
    WaiterMainSeatInfoCollCell cell;
    // The size matches the grid's item size, so the layout checks below hold for real tiles.
    cell.resize(188, 120); // the grid's item size
    SeatInfo seat;
    seat.code = QStringLiteral("A12");
    seat.name = QStringLiteral("大厅12号桌");
    seat.stateInfo = std::make_shared<SeatState>();
    seat.stateInfo->stateMessage = QStringLiteral("4");
    // Unselected tile: a non-empty state message shows the badge with that text.
    WaiterMainSeatInfoDataSource::fillCell(&cell, seat, false);
    EXPECT_FALSE(cell.txtSeatInfoMessage->isHidden());
    EXPECT_EQ(cell.txtSeatInfoMessage->text(), QStringLiteral("4"));
    // Name, code and badge each in a place of their own, inside the tile.
    const QRect name = cell.txtSeatInfo->geometry();
    const QRect code = cell.txtSeatInfoCode->geometry();
    const QRect badge = cell.txtSeatInfoMessage->geometry();
    EXPECT_FALSE(name.intersects(code));
    EXPECT_FALSE(code.intersects(badge));
    EXPECT_TRUE(cell.rect().contains(name) && cell.rect().contains(code) && cell.rect().contains(badge));
    EXPECT_EQ(cell.txtSeatInfo->font().pixelSize(), 30);
    EXPECT_TRUE(cell.txtSeatInfo->font().bold());
    EXPECT_EQ(cell.txtSeatInfoCode->text(), QStringLiteral("A12"));
    // An empty message hides the badge, and selected = true gives the tile a border 2 pixels wide.
    seat.stateInfo->stateMessage.clear();
    WaiterMainSeatInfoDataSource::fillCell(&cell, seat, true);
    EXPECT_TRUE(cell.txtSeatInfoMessage->isHidden());
    EXPECT_EQ(cell.borderWidth(), 2);
    // A refill with selected = false resets the border colour of a reused tile.
    WaiterMainSeatInfoDataSource::fillCell(&cell, seat, false);
    EXPECT_EQ(cell.borderColor(), QColor(Qt::transparent)) << "a reused tile loses its mark";

    WaiterMainSeatInfoDataSource source;
    WaiterMainSeatCollView grid;
    WaiterMainSeatInfoDataSource::registerCells(&grid);
    // With no desk list, the section has zero items.
    EXPECT_EQ(source.collectionView_numberOfItemsInSection(&grid, 0), 0);
    source.seatInfoArr = std::vector<SeatInfoPtr>{};
    // With an empty list, asking for a cell still returns a widget, but it is a plain cell rather
    // than a desk tile.
    QWidget *plain = source.collectionView_cellForItemAtIndexPath(&grid, 0, 3);
    EXPECT_TRUE(plain && !qobject_cast<WaiterMainSeatInfoCollCell *>(plain));
}
