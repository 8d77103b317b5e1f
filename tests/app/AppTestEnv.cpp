/*
 * Sets up and tears down the shared environment for the app tests and provides small helpers for
 * them. SetUp clears the folders through the base fixture and resets the screen host. It then puts
 * Constance's class-level flags, CoverViewCtl's screen stacks and the MenuData holder back to
 * fixed start values. Last, it starts a PosSimServer, points the settings and the feedback port at
 * it, and shows the window. TearDown runs roughly in reverse and restores the static feedback
 * port. The helpers send keys, build reply envelopes, store sample base data and spin the event
 * loop.
 */
#include "AppTestEnv.h"

#include "app/AppScreens.h"
#include "app/CoverViewCtl.h"
#include "app/SettingItemViewCtl.h"
#include "foundation/Constance.h"
#include "foundation/MenuTools.h"
#include "model/MenuData.h"
#include "platform/ProgressOverlay.h"
#include "platform/TextCodec.h"
#include "support/SimulatorHelpers.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QJsonObject>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QThread>

namespace apptest {

void pressReturn(QWidget *widget)
{
    // Both events go through sendEvent, so they are delivered synchronously and the widget's
    // handlers have run before pressReturn returns.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QApplication::sendEvent(widget, &release);
}

QJsonObject envelopeFor(const possim::SimRequest &request, const QString &successFlag, const QString &message)
{
    // The reply echoes the request's operation, code and machine_no. A key missing from the
    // request comes back as an empty string, because toString is called on an undefined value.
    return QJsonObject{
        {"operation", request.json.value("operation").toString()},
        {"code", request.json.value("code").toString()},
        {"machine_no", request.json.value("machine_no").toString()},
        {"success_flag", successFlag},
        {"message", message},
    };
}

void storeSampleBaseData()
{
    QFile source(QStringLiteral(POSSIM_DATA_DIR) + QStringLiteral("/basedata-source.json"));
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    const QByteArray utf8 = source.readAll();
    // The source file is UTF-8, but the stored base-data file is written as GB18030. If the bytes
    // do not decode as UTF-8, the assert returns early and nothing is written.
    const std::optional<QString> text = platform::decodeUtf8(utf8);
    ASSERT_TRUE(text.has_value());
    QFile target(MenuTools::getBaseDataDir() + Constance::E_JCSJ);
    ASSERT_TRUE(target.open(QIODevice::WriteOnly));
    target.write(platform::encodeGb18030(*text));
}

void AppTest::SetUp()
{
    // The base fixture runs first, so fresh folders and settings exist before any of the state
    // below is set.
    testsupport::FreshRootsTest::SetUp();
    platform::ScreenHost::reset();
    registerAppScreens();

    Constance::setHASYDPX(true);
    Constance::setMENU_MODE(true);
    Constance::setQUICK_PLUS(false);
    Constance::setSOME_MODE(true);
    Constance::setHideClickButton(false);
    Constance::setNOW_Controller(0);
    Constance::setOLD_BASE_DATA_VERSION(QString());
    Constance::setNOW_BASE_DATA_VERSION(QString());
    Constance::setLAST_SELLOUT_LIMIT_TIME(QString());
    Constance::setUsingCoverViewCtl(nullptr);
    CoverViewCtl::PayViewControllArr.clear();
    CoverViewCtl::MenuViewControllerArr.clear();
    CoverViewCtl::WaiterViewControllerArr.clear();
    MenuData::sharedInstance().clear();
    MenuTools::setCustomDictionary({{QString(), QString()}});

    m_sim = std::make_unique<possim::PosSimServer>();
    // Port 0 lets the system choose a free port. The settings and the feedback port are filled
    // from port() only after the simulator has started.
    ASSERT_TRUE(m_sim->start(0));
    SettingItemViewCtl::feedbackPort = m_sim->port();

    testsupport::pointSettingsAt(*m_sim, kDevNo, kDevTag);

    platform::ScreenHost::window()->show();
}

void AppTest::TearDown()
{
    platform::ScreenHost::reset();
    // Resetting the screens can leave queued events and deferred deletions. Spinning for 20 ms
    // lets them run while the simulator is still up.
    spin(20);
    if (m_sim)
        m_sim->stop();
    m_sim.reset();
    // Puts the static port back to 9002, so a later test does not inherit this simulator's port.
    SettingItemViewCtl::feedbackPort = 9002;
    MenuData::sharedInstance().clear();
    testsupport::FreshRootsTest::TearDown();
}

int AppTest::requestCount(const QString &operation) const
{
    return testsupport::requestsReceived(*m_sim, operation);
}

void AppTest::spin(int ms)
{
    // Each pass handles events for up to 10 ms and then sleeps 1 ms, so the loop does not spin
    // hot. The total time can overrun ms by about one pass.
    QDeadlineTimer deadline(ms);
    while (!deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(1);
    }
}

} // namespace apptest
