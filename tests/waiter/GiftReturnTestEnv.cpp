/*
 * Sets up a fixture in which table A02 has an open bill for 4 guests, shows as occupied in the
 * simulator and is selected in the waiter cart, with the cover screen as presenter. The helpers
 * add lines to that bill, present a return or gift screen and wait for its query reply (ZCCX for
 * gifts, TCCX otherwise), refresh it, and look up its item and reason cells. SetUp must run before
 * open(), because it sets presenter.
 */
#include "GiftReturnTestEnv.h"

#include "waiter/TDItemCell.h"
#include "waiter/TDReasonCell.h"
#include "waiter/TDTableView.h"
#include "waiter/WaiterFunctionTDCtl.h"

namespace giftstest {

void GiftReturnTest::SetUp()
{
    waitertest::WaiterTest::SetUp();
    // Stops early so the remaining steps do not run on a broken base setup.
    if (HasFatalFailure())
        return;
    possim::SimBill opened;
    opened.people = QStringLiteral("4");
    opened.waiter = QStringLiteral("W01");
    opened.openTime = QStringLiteral("2024-01-05 11:58:00");
    sim().restaurant().bills.insert(QStringLiteral("A02"), opened);
    sim().restaurant().setTableState(QStringLiteral("A02"), QStringLiteral("占用"));
    cart().seatInfoSelected = table(QStringLiteral("A02"));
    presenter = cover;
}

QString GiftReturnTest::addBillLine(const QString &itemNo, const QString &unitCode, double quantity)
{
    possim::SimBill &b = bill();
    possim::SimBillLine line = billLine(itemNo, unitCode, quantity, QStringLiteral("W01"));
    // The pre-increment gives each line the next number: a nextDetail of 3 yields detail id "4"
    // and leaves the counter at 4.
    line.detailId = QString::number(++b.nextDetail);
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
    // The count taken before presenting makes the wait end only on a new reply, not on an earlier
    // one.
    const int before = received(query);
    presenter->present(screen, false);
    // A failed wait is only recorded, so the screen is still returned.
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
    // Scans every section and row and returns the first cell whose line has that sc_id. It returns
    // null when no row matches or a cell is absent.
    for (int section = 0; section < screen->itemTableView->numberOfSections(); ++section) {
        for (int row = 0; row < screen->itemTableView->numberOfRows(section); ++row) {
            TDItemCell *cell = itemCell(screen, section, row);
            if (cell && cell->shopCartInfo && cell->shopCartInfo->scId == scId)
                return cell;
        }
    }
    return nullptr;
}

} // namespace giftstest
