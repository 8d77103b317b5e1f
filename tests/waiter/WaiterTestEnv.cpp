#include "WaiterTestEnv.h"

#include "app/AppScreens.h"
#include "cart/CartLineId.h"
#include "dish/CollectionView.h"
#include "dish/TableView.h"
#include "foundation/Constance.h"
#include "foundation/DeviceClock.h"
#include "foundation/MenuTools.h"
#include "model/SeatInfoOper.h"
#include "model/UserInfoModel.h"
#include "net/HttpWorkTool.h"
#include "net/NetUtil.h"
#include "platform/ProgressOverlay.h"
#include "support/ServerSample.h"
#include "waiter/WaiterMainFuncTabCell.h"
#include "waiter/WaiterMainSeatInfoDlgLyt.h"
#include "waiter/WaiterMainViewCtrl.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

namespace waitertest {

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
    MenuTools::setCustomDictionary({{QString(), QString()}, {QStringLiteral("is_open_self"), QStringLiteral("true")}});
    DeviceClock::set([tick = qint64(0)]() mutable {
        return QDateTime(QDate(2024, 1, 5), QTime(12, 30, 45)).addMSecs(tick++);
    });
    CartLineId::setRandomSource([] { return quint32(4242); });
    platform::Alerts::setRecordHistory(true);
    platform::Alerts::clearHistory();
    platform::ProgressOverlay::setRecordTextHistory(true);
    platform::ProgressOverlay::clearTextHistory();

    m_sim = std::make_unique<possim::PosSimServer>();
    ASSERT_TRUE(m_sim->start(0));
    ASSERT_NO_FATAL_FAILURE(testsupport::useServerAndSampleBaseData(
        possim::PosSimServer::host(), m_sim->port(), kDevNo, kDevTag,
        QStringLiteral(POSSIM_DATA_DIR "/basedata-source.json")));
    cart().userCode = QStringLiteral("W01");

    cover = new CoverStandIn;
    cover->makeRoot();
    platform::ScreenHost::window()->show();
}

void WaiterTest::TearDown()
{
    platform::Alerts::dismissAll();
    platform::ScreenHost::reset();
    spin(20);
    if (m_sim)
        m_sim->stop();
    m_sim.reset();
    MenuData::sharedInstance().clear();
    UserInfoModel::shareInstance()->clearUserInfo();
    MenuTools::setCustomDictionary({{QString(), QString()}});
    Constance::setOLD_BASE_DATA_VERSION(QString());
    Constance::setNOW_BASE_DATA_VERSION(QString());
    platform::Alerts::setRecordHistory(false);
    platform::ProgressOverlay::setRecordTextHistory(false);
    DeviceClock::reset();
    CartLineId::reset();
    testsupport::FreshRootsTest::TearDown();
}

SeatInfoPtr WaiterTest::table(const QString &code)
{
    return menu().seatInfoOper->findSeatInfoWith(code);
}

WaiterMainViewCtrl *WaiterTest::openMain()
{
    auto *main = qobject_cast<WaiterMainViewCtrl *>(platform::ScreenRegistry::create(QLatin1String(WaiterMainViewCtrl::TAG)));
    EXPECT_NE(main, nullptr);
    if (!main)
        return nullptr;
    main->setProperty("waiterCode", QStringLiteral("W01"));
    main->setProperty("waiterName", QStringLiteral("张三"));
    const int before = received(QStringLiteral("BFZT"));
    cover->present(main, false);
    EXPECT_TRUE(waitFor([&] { return received(QStringLiteral("BFZT")) > before && !main->hud; }));
    EXPECT_TRUE(waitFor([main] { return main->isOnScreen() && !main->seatGroupButtons().isEmpty(); }));
    return main;
}

void WaiterTest::tapDesk(WaiterMainViewCtrl *main, const QString &code)
{
    const auto &desks = main->waiterMainSeatInfoDlgLyt->seatInfoArr;
    ASSERT_TRUE(desks.has_value());
    for (size_t i = 0; i < desks->size(); ++i) {
        if (desks->at(i)->code == code) {
            QWidget *cell = main->seatColl->cellForItem(int(i));
            ASSERT_NE(cell, nullptr);
            main->seatColl->ensureWidgetVisible(cell);
            tap(cell);
            return;
        }
    }
    FAIL() << "desk not listed: " << code.toStdString();
}

void WaiterTest::tapFunction(WaiterMainViewCtrl *main, const QString &title)
{
    for (int row = 0; row < main->waiterFuncTab->numberOfRows(); ++row) {
        auto *cell = qobject_cast<WaiterMainFuncTabCell *>(main->waiterFuncTab->cellForRow(row));
        if (cell && cell->cellName->text() == title) {
            tap(cell);
            return;
        }
    }
    FAIL() << "no function row " << title.toStdString();
}

void WaiterTest::registerStandIn(const QString &tag)
{
    platform::ScreenRegistry::add(tag, [tag] { return new TaggedStandIn(tag); });
}

bool WaiterTest::nothingInTheAir()
{
    const auto idle = [](const NetConnection &connection) {
        return connection.running() == 0 && connection.waiting() == 0;
    };
    return idle(NetUtil::getManger()) && idle(HttpWorkTool::shareInstance().connection());
}

int WaiterTest::received(const QString &operation) const
{
    int count = 0;
    for (const possim::SimRequest &request : m_sim->requests())
        count += request.operation() == operation;
    return count;
}

QList<possim::SimRequest> WaiterTest::requestsOf(const QString &operation) const
{
    QList<possim::SimRequest> found;
    for (const possim::SimRequest &request : m_sim->requests()) {
        if (request.operation() == operation)
            found << request;
    }
    return found;
}

platform::AlertView *WaiterTest::waitForAlert(const QString &message, int timeoutMs)
{
    platform::AlertView *found = nullptr;
    waitFor(
        [&] {
            for (platform::AlertView *alert : platform::Alerts::openAlerts()) {
                if (alert->message() == message)
                    found = alert;
            }
            return found != nullptr;
        },
        timeoutMs);
    return found;
}

QStringList WaiterTest::alertMessages()
{
    QStringList messages;
    for (const platform::AlertSpec &spec : platform::Alerts::history())
        messages << spec.message;
    return messages;
}

void WaiterTest::clearAlerts()
{
    platform::Alerts::dismissAll();
    platform::Alerts::clearHistory();
}

} // namespace waitertest
