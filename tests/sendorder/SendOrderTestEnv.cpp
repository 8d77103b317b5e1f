/*
 * Builds the fixture that the send-order screen tests run on. SetUp resets the process-wide screen
 * host, menu data, user info and alert history, starts a POS simulator on a free port and loads
 * the sample base data from it, then shows the window. TearDown closes the screens, stops the
 * simulator and clears the same singletons again. The lookup helpers read the shared MenuData
 * singleton and its cart, so they only find anything after SetUp has loaded base data. seedBill
 * and billLine write into the simulator's restaurant, while addLocal and openScreen act on the app
 * side, and rowOf and settled inspect the screen that openScreen presents.
 */
#include "SendOrderTestEnv.h"

#include "app/AppScreens.h"
#include "foundation/MenuTools.h"
#include "model/ForEachDish.h"
#include "model/SeatInfoOper.h"
#include "model/UserInfoModel.h"
#include "platform/ProgressOverlay.h"
#include "sendorder/SendPaperShopCartTabCell.h"
#include "sendorder/SendPaperTableView.h"
#include "sendorder/SenderPaperViewCtl.h"
#include "support/ServerSample.h"
#include "support/SimulatorHelpers.h"
#include "support/SteppingClock.h"

namespace sendordertest {

namespace {

// Copies the dish name and the chosen unit's name and price from the simulator's restaurant. An
// unknown dish code or unit leaves those texts null instead of failing, so a test can build lines
// the menu lacks. upItemModeNo is always "1" and the ordering employee is always "W01".
possim::SimBillLine makeBillLine(const possim::SimRestaurant &restaurant, const QString &code, const QString &unit,
                             double quantity, const QString &sendMode)
{
    possim::SimBillLine line;
    const possim::SimDish *dish = restaurant.findDish(code);
    line.itemNo = code;
    line.itemName = dish ? dish->name : QString();
    line.unitCode = unit;
    // The unit is only looked up when the dish was found, so a missing dish never dereferences
    // null.
    const possim::SimUnit *size = dish ? dish->findUnit(unit) : nullptr;
    line.unitName = size ? size->name : QString();
    line.price = size ? size->price : QString();
    line.quantity = quantity;
    line.sendMode = sendMode;
    line.upItemModeNo = QStringLiteral("1");
    line.orderEmp = QStringLiteral("W01");
    return line;
}

} // namespace

void SendOrderTest::SetUp()
{
    // The base fixture's setup runs first. The resets that follow clear whatever the previous test
    // left in the shared singletons.
    testsupport::FreshRootsTest::SetUp();
    platform::ScreenHost::reset();
    registerAppScreens();
    MenuData::sharedInstance().clear();
    UserInfoModel::shareInstance()->clearUserInfo();
    MenuTools::setCustomDictionary({{QString(), QString()}});
    testsupport::useSteppingClock();
    platform::Alerts::setRecordHistory(true);
    platform::Alerts::clearHistory();

    m_sim = std::make_unique<possim::PosSimServer>();
    // start(0) lets the server choose a free port, which port() reads below. An ASSERT inside this
    // void SetUp ends setup at the first failure.
    ASSERT_TRUE(m_sim->start(0));
    // The restaurant reads a fixed clock, so the times it stamps are the same on every run.
    m_sim->restaurant().clock = [] { return QDateTime(QDate(2024, 1, 5), QTime(12, 31, 5)); };
    // ASSERT_NO_FATAL_FAILURE carries a fatal failure inside the helper out of SetUp, so the
    // window is never shown over half-loaded data.
    ASSERT_NO_FATAL_FAILURE(testsupport::useServerAndSampleBaseData(
        possim::PosSimServer::host(), m_sim->port(), kDevNo, kDevTag,
        QStringLiteral(POSSIM_DATA_DIR "/basedata-source.json")));
    platform::ScreenHost::window()->show();
}

void SendOrderTest::TearDown()
{
    // Screens are closed and the simulator stopped before the singletons they read are cleared.
    testsupport::closeScreensAndStop(m_sim);
    MenuData::sharedInstance().clear();
    UserInfoModel::shareInstance()->clearUserInfo();
    testsupport::resetSteppingClock();
    platform::Alerts::setRecordHistory(false);
    testsupport::FreshRootsTest::TearDown();
}

FoodItemPtr SendOrderTest::dish(const QString &code)
{
    return menu().foodInfoOper->findFoodItemByItemCode(code);
}

SeatInfoPtr SendOrderTest::table(const QString &code) { return menu().seatInfoOper->findSeatInfoWith(code); }

// The table is marked occupied first, and the test fails if the simulator does not know the desk
// code.
void SendOrderTest::seedBill(const QString &deskNo)
{
    possim::SimRestaurant &r = restaurant();
    ASSERT_TRUE(r.setTableState(deskNo, QStringLiteral("占用")));
    possim::SimBill bill;
    bill.people = QStringLiteral("4");
    bill.waiter = QStringLiteral("W01");
    bill.openTime = QStringLiteral("2024-01-05 11:30:00");
    bill.orderMemos = {QStringLiteral("0401")};
    bill.remarks = {QStringLiteral("靠窗")};
    // Three lines are built: 1021 in the default unit "-1", two of them, send mode "2", with
    // request 0301; 1011 in unit "02", one, send mode "1"; and 1071, one, send mode "2", carrying
    // the package items 1022, 1062 and 1052.
    possim::SimBillLine chicken = makeBillLine(r, QStringLiteral("1021"), QStringLiteral("-1"), 2, QStringLiteral("2"));
    chicken.sendTime = QStringLiteral("11:32:10");
    chicken.requestNos = {QStringLiteral("0301")};
    possim::SimBillLine duck = makeBillLine(r, QStringLiteral("1011"), QStringLiteral("02"), 1, QStringLiteral("1"));
    duck.sendTime = QStringLiteral("11:40:00");
    possim::SimBillLine meal = makeBillLine(r, QStringLiteral("1071"), QStringLiteral("-1"), 1, QStringLiteral("2"));
    meal.sendTime = QStringLiteral("11:32:10");
    meal.discName = QStringLiteral("折");
    for (const char *code : {"1022", "1062", "1052"})
        meal.packageItems << makeBillLine(r, QLatin1String(code), QStringLiteral("-1"), 1, QStringLiteral("2"));
    int detail = 0;
    // The loop copies each line, so the locals keep no id. The lines get detail ids "1", "2" and
    // "3" in that order, and their package items get none.
    for (possim::SimBillLine line : {chicken, duck, meal}) {
        line.detailId = QString::number(++detail);
        bill.lines << line;
    }
    // nextDetail records the last id handed out, which is 3 here.
    bill.nextDetail = detail;
    bill.orders = 1;
    r.bills.insert(deskNo, bill);
}

possim::SimBillLine SendOrderTest::billLine(const QString &code, const QString &unit, double quantity,
                                           const QString &sendMode)
{
    return makeBillLine(restaurant(), code, unit, quantity, sendMode);
}

// Takes the cart's line for the dish, sets its quantity and files it through the cart's insert.
// The code must be in the loaded base data for dish() to find it.
ShopCartInfoPtr SendOrderTest::addLocal(const QString &code, float num)
{
    ShopCartInfoPtr line = cart().shopCartAllInfoOf(dish(code));
    line->num = num;
    cart().insert(line);
    return line;
}

// Walks every section and row of the list as it is drawn now. The comparison is by pointer
// identity, not by content. A row that yields no cell is skipped, and nullptr means no drawn row
// holds the line.
SendPaperShopCartTabCell *SendOrderTest::rowOf(SenderPaperViewCtl *screen, const ShopCartInfoPtr &line)
{
    for (int s = 0; s < screen->tableShopCart->numberOfSections(); ++s) {
        for (int r = 0; r < screen->tableShopCart->numberOfRows(s); ++r) {
            SendPaperShopCartTabCell *cell = screen->tableShopCart->cellForRow(s, r);
            if (cell && cell->shopCartInfo == line)
                return cell;
        }
    }
    return nullptr;
}

bool SendOrderTest::settled(SenderPaperViewCtl *screen)
{
    // Null-safe. The check is true only once the screen is on display and its hud pointer has been
    // cleared.
    return screen && screen->isOnScreen() && !screen->hud;
}

SenderPaperViewCtl *SendOrderTest::openScreen(bool selectAndBack, const QString &deskNo)
{
    cart().seatInfoSelected = table(deskNo);
    opener = new OpenerStandIn;
    opener->makeRoot();
    auto *screen = qobject_cast<SenderPaperViewCtl *>(SendOrderLink::create());
    // EXPECT is used rather than ASSERT because this function returns a value. Callers must handle
    // the nullptr returned when the cast fails.
    EXPECT_TRUE(screen);
    if (!screen)
        return nullptr;
    screen->selectAndBack = selectAndBack;
    opener->present(screen, false);
    // The wait gives up after waitFor's default 5000 ms. The screen is returned even then, with
    // the failure already recorded.
    EXPECT_TRUE(waitFor([screen] { return settled(screen); }));
    return screen;
}

// Counts the requests of the operation that the simulator has received so far.
int SendOrderTest::received(const QString &operation) const
{
    return testsupport::requestsReceived(*m_sim, operation);
}

void SendOrderTest::expectEachUploadedOnce(const QStringList &operations) const
{
    testsupport::expectEachUploadedOnce(*m_sim, operations);
}

} // namespace sendordertest
