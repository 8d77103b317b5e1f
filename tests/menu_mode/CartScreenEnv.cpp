#include "CartScreenEnv.h"

#include "app/AppScreens.h"
#include "app/WaiterLoginViewCtl.h"
#include "foundation/MenuTools.h"
#include "menu_mode/MMShopCartViewCtl.h"
#include "model/SeatInfoOper.h"
#include "model/UserInfoModel.h"
#include "support/MenuLookups.h"
#include "support/ServerSample.h"
#include "support/SimulatorHelpers.h"
#include "support/SteppingClock.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QThread>

namespace mmcarttest {

// Sends real key events rather than calling setText, so the widget's own key handling and any
// validator run. Selecting all first makes each call replace a line edit's text instead of
// appending to it.
void typeText(QWidget *widget, const QString &text)
{
    // A fatal failure here returns only from this helper, not from the calling test.
    ASSERT_NE(widget, nullptr);
    widget->setFocus();
    if (auto *field = qobject_cast<QLineEdit *>(widget))
        field->selectAll();
    // Empty text is typed as a single Backspace over the selection, which empties a line edit.
    if (text.isEmpty()) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
        QApplication::sendEvent(widget, &press);
        return;
    }
    for (QChar c : text) {
        // Key code 0 with the character as event text makes the widget treat it as typed text, not
        // as a named key.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &release);
    }
}

void useSimulatorAndSample(const possim::PosSimServer &sim, const QString &devNo, const QString &devTag)
{
    testsupport::useServerAndSampleBaseData(possim::PosSimServer::host(), sim.port(), devNo, devTag,
                                            QStringLiteral(POSSIM_DATA_DIR "/basedata-source.json"));
}

void CartScreenTest::SetUp()
{
    testsupport::FreshRootsTest::SetUp();
    // Reset before registering, so screens left by an earlier test do not stay in the host.
    platform::ScreenHost::reset();
    registerAppScreens();
    registerMMShopCartScreens();
    MenuData::sharedInstance().clear();
    UserInfoModel::shareInstance()->clearUserInfo();
    MenuTools::setCustomDictionary({{QString(), QString()}});
    testsupport::useSteppingClock();

    // Port 0 lets the simulator take any free port; useSimulatorAndSample reads the chosen one
    // back through port().
    m_sim = std::make_unique<possim::PosSimServer>();
    ASSERT_TRUE(m_sim->start(0));
    // ASSERT_NO_FATAL_FAILURE stops SetUp when the helper's own assertions failed, since those
    // return only from the helper.
    ASSERT_NO_FATAL_FAILURE(useSimulatorAndSample(*m_sim, kDevNo, kDevTag));
    platform::ScreenHost::window()->show();
}

void CartScreenTest::TearDown()
{
    // Runs before the shared holders are cleared, the reverse of the order SetUp built them in.
    testsupport::closeScreensAndStop(m_sim);
    MenuData::sharedInstance().clear();
    UserInfoModel::shareInstance()->clearUserInfo();
    testsupport::resetSteppingClock();
    testsupport::FreshRootsTest::TearDown();
}

FoodItemPtr CartScreenTest::dish(const QString &code)
{
    return testsupport::firstDish(code);
}

SeatInfoPtr CartScreenTest::table(const QString &code)
{
    return menu().seatInfoOper->findSeatInfoWith(code);
}

MMShopCartInfoPtr CartScreenTest::add(const QString &code, int quantity)
{
    // One AddOne call per portion instead of a single call with the quantity. The result is the
    // line returned by the last call, and with a quantity of 0 or less nothing is added and the
    // pointer stays empty.
    MMShopCartInfoPtr line;
    for (int i = 0; i < quantity; ++i)
        line = cart().updateShopCart(dish(code), 1, MMShopCartOperaction::AddOne, false);
    return line;
}

MMShopCartViewCtl *CartScreenTest::openCart()
{
    menuScreen = new MenuStandIn;
    menuScreen->makeRoot();
    MMShopCartViewCtl *screen = MMShopCartViewCtl::presentFrom(menuScreen, [this] { ++closeCount; });
    // EXPECT rather than ASSERT, so a screen that never appeared is still returned and the test
    // goes on to report further failures.
    EXPECT_TRUE(waitFor([screen] { return screen->isOnScreen(); }));
    return screen;
}

int CartScreenTest::received(const QString &operation) const
{
    return testsupport::requestsReceived(*m_sim, operation);
}

void CartScreenTest::expectEachUploadedOnce(const QStringList &operations) const
{
    testsupport::expectEachUploadedOnce(*m_sim, operations);
}

// Returns false when no login screen reaches the display within waitUntil's default timeout; on
// success it does not wait for the login's outcome.
bool CartScreenTest::loginAs(const QString &account, const QString &password)
{
    WaiterLoginViewCtl *login = nullptr;
    if (!testsupport::waitUntil([&] {
            // Reassigned on every poll, so the pointer used after the wait is the one that passed
            // the check.
            login = qobject_cast<WaiterLoginViewCtl *>(platform::ScreenHost::topScreen());
            return login && login->isOnScreen();
        }))
        return false;
    login->editWaiterCode->setText(account);
    login->editWaiterPwd->setText(password);
    tap(login->btnLogin);
    return true;
}

int CartScreenTest::savedLineCount()
{
    const auto entries = MMShopCartManage::savedEntries();
    // -1 marks no saved entries at all, which keeps it apart from a saved file holding zero lines.
    return entries ? int(entries->size()) : -1;
}

} // namespace mmcarttest
