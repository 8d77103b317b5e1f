// Pictures of the waiter main screen's desk board and of the open-table
// screen, grabbed from the real screens into <build>/screenshots (with
// APP_MENU_UPDATE_DOCS=1 into docs/: docs/waiter-main.png,
// docs/waiter-open-table.png).
#include "WaiterTestEnv.h"

#include "support/ScreenshotDir.h"
#include "waiter/KTNumberView.h"
#include "waiter/WaiterFuncKTCtl.h"
#include "waiter/WaiterMainViewCtrl.h"
#include "support/ScrollChecks.h"

#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QPixmap>
#include <QPushButton>

using namespace waitertest;

namespace {
class WaiterScreenshots : public WaiterTest
{
};
} // namespace

TEST_F(WaiterScreenshots, DeskBoardAndOpenTable)
{
    // A dining room at lunch: occupied desks with their guests, a reserved
    // and a prepaid one, one waiting for the bill.
    sim().setHandler(QStringLiteral("BFZT"), [this](const possim::SimRequest &request) {
        QJsonArray states;
        for (const possim::SimTable &table : sim().restaurant().tables)
            states.append(QJsonObject{{"desk_no", table.code}, {"desk_state_no", table.stateCode}, {"message", ""}});
        const QList<QJsonObject> busy{
            {{"desk_no", "A02"}, {"desk_state_no", "2"}, {"message", QStringLiteral("4人")}},
            {{"desk_no", "A05"}, {"desk_state_no", "2"}, {"message", QStringLiteral("2人")}},
            {{"desk_no", "A06"}, {"desk_state_no", "3"}, {"message", QStringLiteral("待结账")}},
            {{"desk_no", "A09"}, {"desk_state_no", "4"}, {"message", QStringLiteral("18:30")}},
            {{"desk_no", "A11"}, {"desk_state_no", "5"}, {"message", ""}},
            {{"desk_no", "V01"}, {"desk_state_no", "2"}, {"message", QStringLiteral("10人")}},
            {{"desk_no", "V03"}, {"desk_state_no", "4"}, {"message", QStringLiteral("19:00")}},
        };
        for (const QJsonObject &entry : busy)
            states.append(entry);
        return possim::SimReply::json(QJsonObject{{"operation", "BFZT"},
                                                  {"code", request.json.value("code")},
                                                  {"machine_no", request.json.value("machine_no")},
                                                  {"success_flag", "1"},
                                                  {"desk_state_list", states}});
    });
    WaiterMainViewCtrl *main = openMain();
    ASSERT_TRUE(main);
    tap(main->seatGroupButtons()[1]); // 大厅
    tapDesk(main, QStringLiteral("A03"));
    spin(50);
    const QImage board = platform::ScreenHost::window()->grab().toImage();
    EXPECT_EQ(board.size(), QSize(1024, 768));
    ASSERT_TRUE(board.save(testsupport::screenshotDir() + QStringLiteral("/waiter-main.png")));
    testsupport::expectEveryScrollAreaDrags(platform::ScreenHost::window()); // its lists follow a finger

    // The open-table screen over it, two adults and a child.
    auto *open = new WaiterFuncKTCtl;
    open->tableCode = QStringLiteral("A03");
    open->tableName = QStringLiteral("大厅3号桌");
    open->stateName = QStringLiteral("空闲");
    open->viewChangeTitle();
    main->present(open, false, {}, platform::PresentationStyle::Custom);
    ASSERT_TRUE(waitFor([open] { return open->isOnScreen(); }));
    tap(open->pads()[0]->myButton(2));
    tap(open->pads()[1]->myButton(1));
    spin(50);
    const QImage opening = platform::ScreenHost::window()->grab().toImage();
    ASSERT_TRUE(opening.save(testsupport::screenshotDir() + QStringLiteral("/waiter-open-table.png")));
    testsupport::expectEveryScrollAreaDrags(platform::ScreenHost::window()); // its lists follow a finger
}
