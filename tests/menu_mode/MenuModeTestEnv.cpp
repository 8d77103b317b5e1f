/*
 * Prepares and dismantles the page-mode menu tests. SetUp resets the screen host, the global
 * constants and the shared menu and user models, starts a simulated POS server, points settings at
 * it, loads the sample restaurant and shows the window; TearDown reverses this. Tests then call
 * openMenu to present the main menu screen on a fresh test root. The other helpers forward to
 * shared test support, and drag feeds a widget a press, six moves and a release.
 */
#include "MenuModeTestEnv.h"

#include "SimRestaurant.h"
#include "app/AppScreens.h"
#include "basedata/BaseDataPictures.h"
#include "basedata/T12BaseData.h"
#include "cart/CartLineId.h"
#include "foundation/Constance.h"
#include "foundation/MenuTools.h"
#include "menu_mode/MMMainViewCtl.h"
#include "model/MenuData.h"
#include "model/UserInfoModel.h"
#include "platform/Alert.h"
#include "support/MenuLookups.h"
#include "support/LongTexts.h"
#include "support/SampleRestaurant.h"
#include "support/ScreenWaits.h"
#include "support/SimulatorHelpers.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QJsonObject>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <optional>
#include <QThread>

namespace menumodetest {

namespace {

// The left button is always the one whose state changes; when no global point is given, the local
// point is mapped through the widget.
void sendMouse(QWidget *widget, QEvent::Type type, const QPointF &local, Qt::MouseButtons buttons,
               std::optional<QPointF> global = std::nullopt)
{
    QMouseEvent event(type, local, global.value_or(widget->mapToGlobal(local)), Qt::LeftButton, buttons,
                      Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

} // namespace

void drag(QWidget *widget, const QPoint &from, const QPoint &to)
{
    ASSERT_NE(widget, nullptr);
    // The finger's positions on the screen: the widget may move under it.
    const QPointF origin = widget->mapToGlobal(QPointF(0, 0));
    // A handler may delete the widget mid-drag; once this pointer is cleared, the remaining moves
    // and the release are not sent.
    const QPointer<QWidget> guard(widget);
    sendMouse(widget, QEvent::MouseButtonPress, from, Qt::LeftButton, origin + from);
    const int steps = 6;
    for (int i = 1; i <= steps && guard; ++i) {
        // For example, a drag from (0,0) to (60,0) moves through (10,0), (20,0) and so on, ending
        // exactly on (60,0) at i = 6.
        const QPointF at = QPointF(from) + (QPointF(to) - QPointF(from)) * (qreal(i) / steps);
        sendMouse(widget, QEvent::MouseMove, at, Qt::LeftButton, origin + at);
    }
    if (guard)
        sendMouse(widget, QEvent::MouseButtonRelease, to, Qt::NoButton, origin + QPointF(to));
}

void MenuModeTest::SetUp()
{
    testsupport::FreshRootsTest::SetUp();
    platform::ScreenHost::reset();
    registerAppScreens();
    // Globals and singletons outlive a test, so each one is put back to a known state before the
    // next test starts.
    Constance::setMENU_MODE(true);
    Constance::setNOW_Controller(0);
    Constance::setNOW_BASE_DATA_VERSION(QString());
    Constance::setLAST_SELLOUT_LIMIT_TIME(QString());
    MenuData::sharedInstance().clear();
    UserInfoModel::shareInstance()->clearUserInfo();
    CartLineId::reset();

    m_sim = std::make_unique<possim::PosSimServer>();
    // A failed start ends SetUp here, before any settings point at the server.
    ASSERT_TRUE(m_sim->start(0));
    testsupport::pointSettingsAt(*m_sim, kDevNo, kDevTag);

    // The sample restaurant, as the loading screen leaves it after a sync.
    testsupport::loadSampleRestaurantLinked(MenuData::sharedInstance(), QStringLiteral(POSSIM_SAMPLE_DIR));
    // If the sample failed to load, the window is left hidden and the test stops.
    if (HasFatalFailure())
        return;

    platform::ScreenHost::window()->show();
}

void MenuModeTest::TearDown()
{
    // The screens close and the simulator stops before the models are cleared; the base teardown
    // runs last, mirroring SetUp.
    testsupport::closeScreensAndStop(m_sim);
    MenuData::sharedInstance().clear();
    UserInfoModel::shareInstance()->clearUserInfo();
    testsupport::FreshRootsTest::TearDown();
}

int MenuModeTest::requestCount(const QString &operation) const
{
    return testsupport::requestsReceived(*m_sim, operation);
}

MMMainViewCtl *MenuModeTest::openMenu()
{
    platform::Screen *root = testsupport::makeTestRoot();
    m_root = root;
    // EXPECT is used rather than ASSERT because gtest's ASSERT only works in functions returning
    // void. qobject_cast yields null if the tag builds another type.
    auto *menu = qobject_cast<MMMainViewCtl *>(platform::ScreenRegistry::create(QLatin1String(MMMainViewCtl::TAG)));
    EXPECT_NE(menu, nullptr);
    if (!menu)
        return nullptr;
    root->present(menu, false);
    const QPointer<MMMainViewCtl> guard(menu);
    // The wait's result is not checked; a menu that never reaches the screen is still returned.
    waitFor([guard] { return guard && guard->isOnScreen(); });
    spin(20);
    return menu;
}

FoodItemPtr MenuModeTest::dish(const QString &code)
{
    return testsupport::firstDish(code);
}

MMPagePtr MenuModeTest::page(const QString &code)
{
    for (const MMPagePtr &p : MenuData::sharedInstance().mmPageManage->pageList) {
        if (p->code == code)
            return p;
    }
    // Returns an empty pointer when no page has that code.
    return {};
}

void MenuModeTest::answerSoldOut(const QList<std::tuple<QString, QString, QString>> &entries)
{
    testsupport::answerSoldOut(*m_sim, entries);
}

void MenuModeTest::useLongNames(const QString &filler)
{
    // The sample's pictures are in the configuration folder: the long
    // names' pictures are made from them.
    const QJsonObject sample = possim::SimRestaurant::sampleBaseData();
    QJsonObject document = testsupport::longTextBaseData(sample, 30, filler);
    // The sample's desk_state_list is put into the long-name document.
    document.insert(QStringLiteral("desk_state_list"), sample.value(QStringLiteral("desk_state_list")));
    ASSERT_NO_FATAL_FAILURE(testsupport::loadBaseData(document));
    // The same document goes to the simulator, so the server and the app hold the same base data.
    sim().restaurant().useBaseData(document);
}

} // namespace menumodetest
