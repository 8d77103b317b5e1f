/*
 * Implements the waiter test fixture declared in WaiterTestEnv.h. SetUp resets the shared
 * singletons and screen host, installs the stepping clock and notice recording, starts a POS
 * simulator and points the app at it with sample base data, then shows the window rooted at a
 * CoverStandIn. TearDown undoes the same steps and stops the simulator. The helpers present
 * WaiterMainViewCtrl over that cover, find desk tiles and function rows and tap them, count
 * simulator requests per operation code, build bill lines from the simulator's restaurant and
 * answer the ordering alerts, so they need SetUp to have run.
 */
#include "WaiterTestEnv.h"

#include "app/AppScreens.h"
#include "dish/TableView.h"
#include "foundation/Constance.h"
#include "foundation/MenuTools.h"
#include "model/SeatInfoOper.h"
#include "model/UserInfoModel.h"
#include "net/HttpWorkTool.h"
#include "net/NetUtil.h"
#include "platform/ProgressOverlay.h"
#include "support/ServerSample.h"
#include "support/SimulatorHelpers.h"
#include "support/SteppingClock.h"
#include "waiter/WaiterMainFuncTabCell.h"
#include "waiter/WaiterMainSeatCollView.h"
#include "waiter/WaiterMainSeatInfoDlgLyt.h"
#include "waiter/WaiterMainViewCtrl.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

namespace waitertest {

// Sends one key press and one release per character, carrying the character as event text with key
// code 0, so the widget receives typed input instead of a setText call. A QLineEdit is emptied
// first so the text replaces its contents; any other widget gets the characters added to what it
// already holds. On a null widget the assertion returns at once.
void typeText(QWidget *widget, const QString &text)
{
    ASSERT_NE(widget, nullptr);
    widget->setFocus();
    if (auto *field = qobject_cast<QLineEdit *>(widget))
        field->clear();
    for (QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &release);
    }
}

void WaiterTest::SetUp()
{
    testsupport::FreshRootsTest::SetUp();
    platform::ScreenHost::reset();
    registerAppScreens();
    MenuData::sharedInstance().clear();
    UserInfoModel::shareInstance()->clearUserInfo();
    // TearDown sets the dictionary back to only the empty pair, so "is_open_self" does not carry
    // over into the next test.
    MenuTools::setCustomDictionary({{QString(), QString()}, {QStringLiteral("is_open_self"), QStringLiteral("true")}});
    testsupport::useSteppingClock();
    testsupport::recordNotices();

    m_sim = std::make_unique<possim::PosSimServer>();
    // Port 0 lets the system choose a free port; the tests read it back through m_sim->port().
    ASSERT_TRUE(m_sim->start(0));
    // The wrapper stops SetUp when the helper fails one of its own fatal assertions; without it
    // SetUp would go on with no base data loaded.
    ASSERT_NO_FATAL_FAILURE(testsupport::useServerAndSampleBaseData(
        possim::PosSimServer::host(), m_sim->port(), kDevNo, kDevTag,
        QStringLiteral(POSSIM_DATA_DIR "/basedata-source.json")));
    // The same code that openMain sets as the main screen's waiterCode.
    cart().userCode = QStringLiteral("W01");

    // The cover becomes the root before the window is shown, so every screen a test presents lies
    // over it.
    cover = new CoverStandIn;
    cover->makeRoot();
    platform::ScreenHost::window()->show();
}

void WaiterTest::TearDown()
{
    platform::Alerts::dismissAll();
    testsupport::closeScreensAndStop(m_sim);
    MenuData::sharedInstance().clear();
    UserInfoModel::shareInstance()->clearUserInfo();
    MenuTools::setCustomDictionary({{QString(), QString()}});
    Constance::setOLD_BASE_DATA_VERSION(QString());
    Constance::setNOW_BASE_DATA_VERSION(QString());
    testsupport::stopRecordingNotices();
    testsupport::resetSteppingClock();
    testsupport::FreshRootsTest::TearDown();
}

SeatInfoPtr WaiterTest::table(const QString &code)
{
    return menu().seatInfoOper->findSeatInfoWith(code);
}

WaiterMainViewCtrl *WaiterTest::openMain()
{
    // Built by its TAG through the registry that registerAppScreens filled in SetUp; a null result
    // fails the expectation, and the caller's ASSERT_TRUE then stops the test.
    auto *main = qobject_cast<WaiterMainViewCtrl *>(platform::ScreenRegistry::create(QLatin1String(WaiterMainViewCtrl::TAG)));
    EXPECT_NE(main, nullptr);
    if (!main)
        return nullptr;
    main->setProperty("waiterCode", QStringLiteral("W01"));
    main->setProperty("waiterName", QStringLiteral("张三"));
    // Counted before presenting, so the wait below needs a BFZT request sent by this screen, not
    // one from earlier in the test.
    const int before = received(QStringLiteral("BFZT"));
    cover->present(main, false);
    // The refresh counts as finished once a new BFZT has arrived and the screen's hud is gone.
    EXPECT_TRUE(waitFor([&] { return received(QStringLiteral("BFZT")) > before && !main->hud; }));
    EXPECT_TRUE(waitFor([main] { return main->isOnScreen() && !main->seatGroupButtons().isEmpty(); }));
    return main;
}

QWidget *WaiterTest::deskTile(WaiterMainViewCtrl *main, const QString &code)
{
    // With no desk list loaded, no tile can be found.
    const auto &desks = main->waiterMainSeatInfoDlgLyt->seatInfoArr;
    if (!desks.has_value())
        return nullptr;
    // The position in seatInfoArr is taken as the grid's item index.
    for (size_t i = 0; i < desks->size(); ++i) {
        if (desks->at(i)->code == code) {
            // The grid makes the tiles in view only: the desk is brought into view first.
            main->seatColl->scrollToItem(int(i));
            return main->seatColl->cellForItem(int(i));
        }
    }
    return nullptr;
}

void WaiterTest::tapDesk(WaiterMainViewCtrl *main, const QString &code)
{
    QWidget *tile = deskTile(main, code);
    ASSERT_NE(tile, nullptr) << "desk not listed: " << code.toStdString();
    tap(tile);
}

QWidget *WaiterTest::functionRow(WaiterMainViewCtrl *main, const QString &title)
{
    // Returns the first row whose name label matches the title exactly; rows that are not
    // WaiterMainFuncTabCell are skipped.
    for (int row = 0; row < main->waiterFuncTab->numberOfRows(); ++row) {
        auto *cell = qobject_cast<WaiterMainFuncTabCell *>(main->waiterFuncTab->cellForRow(row));
        if (cell && cell->cellName->text() == title)
            return cell;
    }
    return nullptr;
}

void WaiterTest::tapFunction(WaiterMainViewCtrl *main, const QString &title)
{
    QWidget *row = functionRow(main, title);
    ASSERT_NE(row, nullptr) << "no function row " << title.toStdString();
    tap(row);
}

void WaiterTest::registerStandIn(const QString &tag)
{
    // The tag is captured by value, so each creation makes a new TaggedStandIn named after that
    // tag.
    platform::ScreenRegistry::add(tag, [tag] { return new TaggedStandIn(tag); });
}

bool WaiterTest::nothingInTheAir()
{
    // A connection is idle only when it has nothing running and nothing queued; both the NetUtil
    // manager and the HttpWorkTool connection must be idle.
    const auto idle = [](const NetConnection &connection) {
        return connection.running() == 0 && connection.waiting() == 0;
    };
    return idle(NetUtil::getManger()) && idle(HttpWorkTool::shareInstance().connection());
}

int WaiterTest::received(const QString &operation) const
{
    return testsupport::requestsReceived(*m_sim, operation);
}

QList<possim::SimRequest> WaiterTest::requestsOf(const QString &operation) const
{
    return testsupport::requestsOf(*m_sim, operation);
}

possim::SimBillLine WaiterTest::billLine(const QString &itemNo, const QString &unitCode, double quantity,
                                         const QString &orderEmp)
{
    // A missing dish or unit is a non-fatal failure: the line is still built with empty name and
    // price fields, so the test runs on and reports the failure.
    const possim::SimDish *dish = m_sim->restaurant().findDish(itemNo);
    EXPECT_NE(dish, nullptr) << itemNo.toStdString();
    const possim::SimUnit *unit = dish ? dish->findUnit(unitCode) : nullptr;
    EXPECT_NE(unit, nullptr) << itemNo.toStdString() << " " << unitCode.toStdString();
    possim::SimBillLine line;
    line.itemNo = itemNo;
    line.itemName = dish ? dish->name : QString();
    line.unitCode = unitCode;
    line.unitName = unit ? unit->name : QString();
    line.price = unit ? unit->price : QString();
    line.quantity = quantity;
    line.upItemModeNo = QStringLiteral("1");
    line.sendTime = QStringLiteral("12:01:00");
    line.orderEmp = orderEmp;
    return line;
}

void WaiterTest::confirmTheOrder()
{
    // Each alert is found by its message text; if either one never appears, the helper returns
    // without clicking anything more.
    platform::AlertView *confirm = waitForAlert(QStringLiteral("确定下单吗"));
    ASSERT_TRUE(confirm);
    confirm->clickButton(QStringLiteral("下单"));
    platform::AlertView *done = waitForAlert(QStringLiteral("下单成功"));
    ASSERT_TRUE(done);
    done->clickButton(QStringLiteral("好"));
}

void WaiterTest::clearAlerts()
{
    // History is cleared after dismissing, so alertMessages() afterwards lists only alerts raised
    // from this point on.
    platform::Alerts::dismissAll();
    platform::Alerts::clearHistory();
}

} // namespace waitertest
