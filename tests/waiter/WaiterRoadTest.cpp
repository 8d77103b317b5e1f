// The waiter's road end to end through the real screens against the POS
// simulator: the cover screen, the waiter login, the desk board with its
// states, a free desk opened after the permission check with its guests,
// the desk's bill, the kind-list menu, dishes added, the send-order screen
// and an accepted order; then the party moved to a table in use, which asks
// for the authorisation code. The clock stands still unless the test moves
// it, line ids take a counting random part, and the device's number and tag
// are fixed, so the requests the simulator received are compared byte for
// byte with golden files (tests/waiter/golden/road-*.txt).
#include "WaiterTestEnv.h"

#include "app/CoverViewCtl.h"
#include "app/WaiterLoginViewCtl.h"
#include "cart/CartLineId.h"
#include "foundation/Constance.h"
#include "foundation/DeviceClock.h"
#include "foundation/MenuTools.h"
#include "platform/ProgressOverlay.h"
#include "sendorder/SenderPaperViewCtl.h"
#include "support/MainMenuTiles.h"
#include "waiter/KTNumberView.h"
#include "waiter/WaiterFuncKTCtl.h"
#include "waiter/WaiterMainViewCtrl.h"
#include "waiter/WaiterReminderViewController.h"
#include "waiter/WiterAuthCodeViewController.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace waitertest;

namespace {

// The golden bytes of a request; with APP_MENU_UPDATE_GOLDEN=1 a missing
// file is written from what was received (then looked at before it is kept).
void expectGolden(const char *name, const QByteArray &received)
{
    const QString path = QStringLiteral(MENU_TEST_DATA_DIR "/golden/") + QLatin1String(name);
    QFile file(path);
    if (!file.exists() && qEnvironmentVariableIntValue("APP_MENU_UPDATE_GOLDEN") == 1) {
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(received);
        return;
    }
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    EXPECT_EQ(received, file.readAll()) << name;
}

class WaiterRoad : public WaiterTest
{
protected:
    void SetUp() override
    {
        WaiterTest::SetUp();
        now = QDateTime(QDate(2024, 1, 5), QTime(12, 30, 45, 120));
        DeviceClock::set([this] { return now; });
        CartLineId::setRandomSource([n = quint32(0)]() mutable { return ++n; });
        sim().restaurant().clock = [] { return QDateTime(QDate(2024, 1, 5), QTime(12, 31, 0)); };
        Constance::setMENU_MODE(false);
        Constance::setQUICK_PLUS(true);
        MenuTools::setCustomDictionary({{QString(), QString()}});
        cart().userCode.clear();
    }
    void TearDown() override
    {
        Constance::setQUICK_PLUS(false);
        Constance::setMENU_MODE(true);
        WaiterTest::TearDown();
    }

    // Moves the clock on, so that each request has a file name of its own.
    void tick() { now = now.addMSecs(7); }

    QDateTime now;
};

} // namespace

TEST_F(WaiterRoad, FromTheCoverToAnOrderAndATableChange)
{
    // A party already at A02, whose table the road later joins.
    ASSERT_TRUE(sim().restaurant().setTableState(QStringLiteral("A02"), QStringLiteral("占用")));
    sim().restaurant().bills.insert(QStringLiteral("A02"), possim::SimBill{});

    // The cover screen and the waiter login.
    auto *coverScreen = new CoverViewCtl;
    coverScreen->makeRoot();
    ASSERT_TRUE(waitFor([coverScreen] { return coverScreen->isOnScreen() && !coverScreen->hud; }));
    tick();
    tap(coverScreen->btnHPSDMenu);
    WaiterLoginViewCtl *login = nullptr;
    ASSERT_TRUE(waitFor([&] { return (login = topAs<WaiterLoginViewCtl>()) != nullptr; }));
    login->editWaiterCode->setText(QStringLiteral("W01"));
    login->editWaiterPwd->setText(QStringLiteral("1234"));
    tap(login->btnLogin);

    // The desk board with the states the simulator reports.
    WaiterMainViewCtrl *main = nullptr;
    ASSERT_TRUE(waitFor([&] { return (main = topAs<WaiterMainViewCtrl>()) != nullptr; }));
    ASSERT_TRUE(waitFor([&] { return received(QStringLiteral("BFZT")) == 1 && !main->hud; }));
    EXPECT_EQ(main->titleLable->text(), QStringLiteral("操作员：张三"));
    EXPECT_EQ(table(QStringLiteral("A02"))->stateInfo->stateName, QStringLiteral("占用"));
    EXPECT_EQ(main->seatStateBadges()[2]->text(), QStringLiteral("1"));

    // A free desk opened with two adults and a child, after the permission check.
    tap(main->seatGroupButtons()[1]); // 大厅
    tapDesk(main, QStringLiteral("A03"));
    tick();
    tapFunction(main, QStringLiteral("开台"));
    WaiterFuncKTCtl *open = nullptr;
    ASSERT_TRUE(waitFor([&] { return (open = topAs<WaiterFuncKTCtl>()) != nullptr; }));
    EXPECT_EQ(open->atitleLabel->text(), QStringLiteral("开台<A03-大厅3号桌>"));
    tap(open->pads()[0]->myButton(2));
    tap(open->pads()[1]->myButton(1));
    tick();
    tap(open->commitButton);

    // Opened: the desk's bill read and the kind-list menu on top.
    MainMenuViewCtl *menu = nullptr;
    ASSERT_TRUE(waitFor([&] { return (menu = topAs<MainMenuViewCtl>()) != nullptr; }));
    EXPECT_TRUE(menu->isFromMain);
    EXPECT_EQ(sim().restaurant().stateNameOf(QStringLiteral("A03")), QStringLiteral("占用"));
    EXPECT_EQ(cart().seatInfoSelected, table(QStringLiteral("A03")));
    // The bill's head counts replaced the opening's.
    EXPECT_EQ(cart().manNumberArray, (QMap<QString, QString>{{"1", "2"}, {"2", "1"}}));

    // Dishes added from their tiles, then the send-order screen.
    ASSERT_TRUE(waitFor([&] { return testsupport::menuTileOf(menu, QStringLiteral("1041")) != nullptr; }));
    tick();
    tap(testsupport::menuTileOf(menu, QStringLiteral("1041"))->foodItemAdd);
    tick();
    tap(testsupport::menuTileOf(menu, QStringLiteral("1041"))->foodItemAdd);
    tick();
    tap(testsupport::menuTileOf(menu, QStringLiteral("1013"))->foodItemAdd);
    ASSERT_EQ(cart().getTotalRowNum(), 2);
    tick();
    tap(menu->btnSendPaper);
    SenderPaperViewCtl *paper = nullptr;
    ASSERT_TRUE(waitFor([&] { return (paper = topAs<SenderPaperViewCtl>()) != nullptr; }));
    ASSERT_TRUE(waitFor([&] { return received(QStringLiteral("ZDCX")) == 2 && !paper->hud; }));
    tap(paper->allSelectOrClearButton);
    tick();
    tap(paper->sendButton);
    ASSERT_NO_FATAL_FAILURE(confirmTheOrder());

    // Back on the desk board, which reads the states again.
    ASSERT_TRUE(waitFor([&] { return topAs<WaiterMainViewCtrl>() == main; }));
    ASSERT_TRUE(waitFor([&] { return received(QStringLiteral("BFZT")) >= 2 && !main->hud; }));
    const possim::SimBill &bill = sim().restaurant().bills[QStringLiteral("A03")];
    ASSERT_EQ(bill.lines.size(), 2);
    const auto line1041 = std::find_if(bill.lines.begin(), bill.lines.end(),
                                       [](const possim::SimBillLine &line) { return line.itemNo == "1041"; });
    ASSERT_NE(line1041, bill.lines.end());
    EXPECT_EQ(line1041->quantity, 2);
    EXPECT_EQ(bill.people, QStringLiteral("3"));
    EXPECT_EQ(table(QStringLiteral("A03"))->stateInfo->stateName, QStringLiteral("占用"));

    // The party moves to A02, which is in use: the server asks for a code.
    tapDesk(main, QStringLiteral("A03"));
    tapFunction(main, QStringLiteral("更换客位"));
    tapDesk(main, QStringLiteral("A02"));
    auto *change = topAs<WaiterReminderViewController>();
    ASSERT_TRUE(change);
    EXPECT_EQ(change->oldSeatName->text(), QStringLiteral("大厅3号桌"));
    EXPECT_EQ(change->newSeatName->text(), QStringLiteral("大厅2号桌"));
    tick();
    tap(change->confirmButton);
    WiterAuthCodeViewController *code = nullptr;
    ASSERT_TRUE(waitFor([&] { return (code = topAs<WiterAuthCodeViewController>()) != nullptr; }));
    typeText(code->codeTF, QStringLiteral("8888"));
    tick();
    tap(code->confirmButton);
    ASSERT_TRUE(waitForAlert(QStringLiteral("大厅3号桌已并入大厅2号桌")));
    ASSERT_TRUE(waitFor([&] { return !main->hud && received(QStringLiteral("BFZT")) >= 3; }));
    EXPECT_FALSE(main->first);
    EXPECT_EQ(sim().restaurant().bills[QStringLiteral("A02")].lines.size(), 2);
    EXPECT_EQ(table(QStringLiteral("A03"))->stateInfo->stateName, QStringLiteral("空闲"));

    // What the simulator received, each request once.
    for (const char *operation : {"QXJY", "KT", "DC"})
        EXPECT_EQ(received(QLatin1String(operation)), 1) << operation;
    EXPECT_EQ(received(QStringLiteral("HT")), 2);
    EXPECT_EQ(received(QStringLiteral("ZDCX")), 2) << "the waiter's bill load and the send-order screen's";
    EXPECT_EQ(received(QStringLiteral("HYCX")), 0);
    for (const possim::SimRequest &request : sim().requests())
        EXPECT_EQ(sim().uploadCount(request.path), 1) << request.path.toStdString();
    expectGolden("road-QXJY.txt", requestsOf(QStringLiteral("QXJY")).value(0).body);
    expectGolden("road-KT.txt", requestsOf(QStringLiteral("KT")).value(0).body);
    expectGolden("road-ZDCX.txt", requestsOf(QStringLiteral("ZDCX")).value(0).body);
    expectGolden("road-DC.txt", requestsOf(QStringLiteral("DC")).value(0).body);
    expectGolden("road-HT.txt", requestsOf(QStringLiteral("HT")).value(0).body);
    expectGolden("road-HT-code.txt", requestsOf(QStringLiteral("HT")).value(1).body);
    // Each request is named by the clock as it stood when it was sent.
    const std::pair<const char *, QString> names[] = {
        {"QXJY", QStringLiteral("QXJY_20240105123045134_001.TXT")},
        {"KT", QStringLiteral("KT_20240105123045141_001.TXT")},
        {"ZDCX", QStringLiteral("ZDCX_20240105123045141_001.TXT")},
        {"DC", QStringLiteral("DC_20240105123045176_001.TXT")},
        {"HT", QStringLiteral("HT_20240105123045183_001.TXT")},
    };
    for (const auto &[operation, name] : names)
        EXPECT_EQ(requestsOf(QLatin1String(operation)).value(0).path, name) << operation;
    EXPECT_EQ(requestsOf(QStringLiteral("HT")).value(1).path, QStringLiteral("HT_20240105123045190_001.TXT"));
    EXPECT_TRUE(platform::ProgressOverlay::visibleOverlays().isEmpty());
}
