#include "GiftReturnTestEnv.h"

#include "app/AppScreens.h"
#include "basedata/T12BaseData.h"
#include "cart/CartLineId.h"
#include "foundation/Constance.h"
#include "foundation/DeviceClock.h"
#include "foundation/MenuTools.h"
#include "foundation/Preference.h"
#include "foundation/SysSetting.h"
#include "foundation/VornsKeyChainHelper.h"
#include "model/SeatInfoOper.h"
#include "model/UserInfoModel.h"
#include "platform/ProgressOverlay.h"
#include "platform/TextCodec.h"
#include "waiter/TDItemCell.h"
#include "waiter/TDReasonCell.h"
#include "waiter/WaiterFunctionTDCtl.h"

#include <QFile>

namespace giftstest {

void GiftReturnTest::SetUp()
{
    testsupport::FreshRootsTest::SetUp();
    platform::ScreenHost::reset();
    registerAppScreens();
    MenuData::sharedInstance().clear();
    UserInfoModel::shareInstance()->clearUserInfo();
    DeviceClock::set([tick = qint64(0)]() mutable {
        return QDateTime(QDate(2024, 1, 5), QTime(12, 30, 45)).addMSecs(tick++);
    });
    CartLineId::setRandomSource([n = quint32(0)]() mutable { return ++n; });
    platform::Alerts::setRecordHistory(true);
    platform::Alerts::clearHistory();
    platform::ProgressOverlay::setRecordTextHistory(true);
    platform::ProgressOverlay::clearTextHistory();

    m_sim = std::make_unique<possim::PosSimServer>();
    ASSERT_TRUE(m_sim->start(0));
    SysSetting firstUse; // the first-use defaults, then ours over them
    Preference::commitInfo(Constance::SYS_IP, possim::PosSimServer::host());
    Preference::commitInfo(Constance::SYS_PORT, QString::number(m_sim->port()));
    Preference::commitInfo(Constance::SYS_DEVNO, kDevNo);
    VornsKeyChainHelper::save(kDevTag, VornsKeyChainHelper::DEV_TAG);

    QFile source(QStringLiteral(POSSIM_DATA_DIR "/basedata-source.json"));
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    QFile stored(MenuTools::getBaseDataDir() + Constance::E_JCSJ);
    ASSERT_TRUE(stored.open(QIODevice::WriteOnly));
    stored.write(platform::encodeGb18030(QString::fromUtf8(source.readAll())));
    stored.close();
    int loaded = -1;
    std::make_shared<T12BaseData>(MenuData::sharedInstance())->loadBaseData([&](int code, const QString &) {
        loaded = code;
    });
    ASSERT_EQ(loaded, Constance::RESULT_CODE_YES);

    possim::SimBill opened;
    opened.people = QStringLiteral("4");
    opened.waiter = QStringLiteral("W01");
    opened.openTime = QStringLiteral("2024-01-05 11:58:00");
    sim().restaurant().bills.insert(QStringLiteral("A02"), opened);
    sim().restaurant().setTableState(QStringLiteral("A02"), QStringLiteral("占用"));
    cart().seatInfoSelected = table(QStringLiteral("A02"));
    cart().userCode = QStringLiteral("W01");

    presenter = new PresenterStandIn;
    presenter->makeRoot();
    platform::ScreenHost::window()->show();
}

void GiftReturnTest::TearDown()
{
    platform::Alerts::dismissAll();
    platform::ScreenHost::reset();
    testsupport::spin(20);
    if (m_sim)
        m_sim->stop();
    m_sim.reset();
    MenuData::sharedInstance().clear();
    UserInfoModel::shareInstance()->clearUserInfo();
    Constance::setOLD_BASE_DATA_VERSION(QString());
    Constance::setNOW_BASE_DATA_VERSION(QString());
    platform::Alerts::setRecordHistory(false);
    platform::ProgressOverlay::setRecordTextHistory(false);
    DeviceClock::reset();
    CartLineId::reset();
    testsupport::FreshRootsTest::TearDown();
}

SeatInfoPtr GiftReturnTest::table(const QString &code)
{
    return menu().seatInfoOper->findSeatInfoWith(code);
}

QString GiftReturnTest::addBillLine(const QString &itemNo, const QString &unitCode, double quantity)
{
    possim::SimRestaurant &restaurant = sim().restaurant();
    const possim::SimDish *dish = restaurant.findDish(itemNo);
    EXPECT_NE(dish, nullptr) << itemNo.toStdString();
    const possim::SimUnit *unit = dish ? dish->findUnit(unitCode) : nullptr;
    EXPECT_NE(unit, nullptr) << itemNo.toStdString() << " " << unitCode.toStdString();
    possim::SimBill &b = bill();
    possim::SimBillLine line;
    line.detailId = QString::number(++b.nextDetail);
    line.itemNo = itemNo;
    line.itemName = dish ? dish->name : QString();
    line.unitCode = unitCode;
    line.unitName = unit ? unit->name : QString();
    line.price = unit ? unit->price : QString();
    line.quantity = quantity;
    line.upItemModeNo = QStringLiteral("1");
    line.sendTime = QStringLiteral("12:01:00");
    line.orderEmp = QStringLiteral("W01");
    b.lines.append(line);
    return line.detailId;
}

WaiterFunctionTDCtl *GiftReturnTest::open(const QString &tag)
{
    auto *screen = qobject_cast<WaiterFunctionTDCtl *>(platform::ScreenRegistry::create(tag));
    EXPECT_NE(screen, nullptr) << tag.toStdString();
    if (!screen)
        return nullptr;
    const QString query = tag == QLatin1String("WaiterFunctionZDCtl") ? QStringLiteral("ZCCX") : QStringLiteral("TCCX");
    const int before = received(query);
    presenter->present(screen, false);
    EXPECT_TRUE(waitFor([&] { return received(query) > before && !screen->hud && screen->isOnScreen(); }));
    return screen;
}

void GiftReturnTest::refresh(WaiterFunctionTDCtl *screen)
{
    const QString query = screen->isGift() ? QStringLiteral("ZCCX") : QStringLiteral("TCCX");
    const int before = received(query);
    tap(screen->refreshBtn);
    EXPECT_TRUE(waitFor([&] { return received(query) > before && !screen->hud; }));
}

bool GiftReturnTest::waitIdle(WaiterFunctionTDCtl *screen)
{
    return waitFor([screen] { return !screen->hud; });
}

TDItemCell *GiftReturnTest::itemCell(WaiterFunctionTDCtl *screen, int section, int row)
{
    return qobject_cast<TDItemCell *>(screen->itemTableView->cellForRow(section, row));
}

TDReasonCell *GiftReturnTest::reasonCell(WaiterFunctionTDCtl *screen, int row)
{
    return qobject_cast<TDReasonCell *>(screen->reasonTableView->cellForRow(0, row));
}

TDItemCell *GiftReturnTest::rowOfLine(WaiterFunctionTDCtl *screen, const QString &scId)
{
    for (int section = 0; section < screen->itemTableView->numberOfSections(); ++section) {
        for (int row = 0; row < screen->itemTableView->numberOfRows(section); ++row) {
            TDItemCell *cell = itemCell(screen, section, row);
            if (cell && cell->shopCartInfo && cell->shopCartInfo->scId == scId)
                return cell;
        }
    }
    return nullptr;
}

int GiftReturnTest::received(const QString &operation) const
{
    int count = 0;
    for (const possim::SimRequest &request : m_sim->requests())
        count += request.operation() == operation;
    return count;
}

QList<possim::SimRequest> GiftReturnTest::requestsOf(const QString &operation) const
{
    QList<possim::SimRequest> found;
    for (const possim::SimRequest &request : m_sim->requests()) {
        if (request.operation() == operation)
            found << request;
    }
    return found;
}

platform::AlertView *GiftReturnTest::waitForAlert(const QString &message, int timeoutMs)
{
    platform::AlertView *found = nullptr;
    testsupport::waitUntil(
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

QStringList GiftReturnTest::alertMessages()
{
    QStringList messages;
    for (const platform::AlertSpec &spec : platform::Alerts::history())
        messages << spec.message;
    return messages;
}

void GiftReturnTest::clearAlerts()
{
    platform::Alerts::dismissAll();
    platform::Alerts::clearHistory();
}

} // namespace giftstest
