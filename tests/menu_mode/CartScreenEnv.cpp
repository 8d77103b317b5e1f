#include "CartScreenEnv.h"

#include "app/AppScreens.h"
#include "app/WaiterLoginViewCtl.h"
#include "cart/CartLineId.h"
#include "foundation/DeviceClock.h"
#include "foundation/MenuTools.h"
#include "menu_mode/MMShopCartViewCtl.h"
#include "model/ForEachDish.h"
#include "model/SeatInfoOper.h"
#include "model/UserInfoModel.h"
#include "support/ServerSample.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QThread>

namespace mmcarttest {

void typeText(QWidget *widget, const QString &text)
{
    ASSERT_NE(widget, nullptr);
    widget->setFocus();
    if (auto *field = qobject_cast<QLineEdit *>(widget))
        field->selectAll();
    if (text.isEmpty()) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
        QApplication::sendEvent(widget, &press);
        return;
    }
    for (QChar c : text) {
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
    platform::ScreenHost::reset();
    registerAppScreens();
    registerMMShopCartScreens();
    MenuData::sharedInstance().clear();
    UserInfoModel::shareInstance()->clearUserInfo();
    MenuTools::setCustomDictionary({{QString(), QString()}});
    DeviceClock::set([tick = qint64(0)]() mutable {
        return QDateTime(QDate(2024, 1, 5), QTime(12, 30, 45)).addMSecs(tick++);
    });
    CartLineId::setRandomSource([] { return quint32(4242); });

    m_sim = std::make_unique<possim::PosSimServer>();
    ASSERT_TRUE(m_sim->start(0));
    ASSERT_NO_FATAL_FAILURE(useSimulatorAndSample(*m_sim, kDevNo, kDevTag));
    platform::ScreenHost::window()->show();
}

void CartScreenTest::TearDown()
{
    platform::ScreenHost::reset();
    spin(20);
    if (m_sim)
        m_sim->stop();
    m_sim.reset();
    MenuData::sharedInstance().clear();
    UserInfoModel::shareInstance()->clearUserInfo();
    DeviceClock::reset();
    CartLineId::reset();
    testsupport::FreshRootsTest::TearDown();
}

FoodItemPtr CartScreenTest::dish(const QString &code)
{
    FoodItemPtr found;
    forEachDish(menu().foodInfoOper->firstKindArr, [&](const FoodItemPtr &d) {
        if (d->code == code)
            found = d;
        return !found;
    });
    return found;
}

SeatInfoPtr CartScreenTest::table(const QString &code)
{
    return menu().seatInfoOper->findSeatInfoWith(code);
}

MMShopCartInfoPtr CartScreenTest::add(const QString &code, int quantity)
{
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
    EXPECT_TRUE(waitFor([screen] { return screen->isOnScreen(); }));
    return screen;
}

int CartScreenTest::received(const QString &operation) const
{
    int count = 0;
    for (const possim::SimRequest &request : m_sim->requests())
        count += request.operation() == operation;
    return count;
}

void CartScreenTest::expectEachUploadedOnce(const QStringList &operations) const
{
    QSet<QString> names;
    int counted = 0;
    for (const possim::SimRequest &request : m_sim->requests()) {
        if (!operations.isEmpty() && !operations.contains(request.operation()))
            continue;
        ++counted;
        names.insert(request.path);
        EXPECT_EQ(m_sim->uploadCount(request.path), 1) << request.path.toStdString();
    }
    EXPECT_EQ(names.size(), counted);
}

platform::AlertView *CartScreenTest::waitForAlert(const QString &message, int timeoutMs)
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

bool CartScreenTest::answerAlert(const QString &message, const QString &button)
{
    platform::AlertView *alert = waitForAlert(message);
    return alert && alert->clickButton(button);
}

bool CartScreenTest::loginAs(const QString &account, const QString &password)
{
    WaiterLoginViewCtl *login = nullptr;
    if (!testsupport::waitUntil([&] {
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
    return entries ? int(entries->size()) : -1;
}

} // namespace mmcarttest
