// The send-order screen on the large menu, each at a bill of 30 and of 300
// lines: a tick and a "+" on a row (tap to painted frame), the screen opened
// on the bill (tap to painted frame, the bill fetched from the simulator
// over loopback), the bill's reply drawn (reply text to painted frame) and
// the reply read into the cart. The reading also at 1,000 and 100,000 items
// cut down to dish, quantity, size and state (so that 100,000 fit the
// transport's 8 MB). The large case is printed as a ratio against the small
// one of the same run.
#include "WaiterRoadBench.h"
#include "WaiterRoadFixture.h"

#include "BillOperations.h"
#include "PosSimServer.h"
#include "SimRestaurant.h"
#include "cart/SendOrderLink.h"
#include "cart/ShopCartOper.h"
#include "foundation/Constance.h"
#include "foundation/LogFile.h"
#include "foundation/Preference.h"
#include "foundation/SysSetting.h"
#include "foundation/VornsKeyChainHelper.h"
#include "model/ForEachDish.h"
#include "model/MenuData.h"
#include "model/SeatInfoOper.h"
#include "net/ReplyCheck.h"
#include "platform/ProgressOverlay.h"
#include "platform/Screen.h"
#include "sendorder/SendPaperShopCartTabCell.h"
#include "sendorder/SendPaperTableView.h"
#include "sendorder/SenderPaperViewCtl.h"
#include "tables/BillQuery.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QThread>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

namespace waiterroad {

namespace {

const QString kDevNo = QStringLiteral("001");
const QString kDevTag = QStringLiteral("ABCDE34567");
constexpr int kSmall = 30;
constexpr int kLarge = 300;
constexpr int kShortSmall = 1000; // items of the short replies
constexpr int kHuge = 100000;

// A bill of `lines` lines of the catalogue's dishes (no set meals), spread
// over the kinds: one line in three saved and not sent, one in five with a
// remark.
possim::SimBill billOf(const possim::SimRestaurant &restaurant, int lines)
{
    std::vector<FoodItemPtr> dishes;
    forEachDish(MenuData::sharedInstance().foodInfoOper->firstKindArr, [&](const FoodItemPtr &dish) {
        if (dish && !dish->isPackage && restaurant.findDish(dish->code))
            dishes.push_back(dish);
        return true;
    });
    possim::SimBill bill;
    bill.people = QStringLiteral("4");
    bill.waiter = QStringLiteral("W01");
    bill.openTime = QStringLiteral("2024-01-05 11:30:00");
    bill.remarks = {QStringLiteral("靠窗")};
    for (int i = 0; i < lines && !dishes.empty(); ++i) {
        const FoodItemPtr &dish = dishes[(size_t(i) * 37) % dishes.size()];
        const possim::SimDish *simDish = restaurant.findDish(dish->code);
        possim::SimBillLine line;
        line.detailId = QString::number(i + 1);
        line.itemNo = dish->code;
        line.itemName = dish->name;
        if (!simDish->units.isEmpty()) {
            line.unitCode = simDish->units.first().code;
            line.unitName = simDish->units.first().name;
            line.price = simDish->units.first().price;
        }
        line.quantity = 1 + i % 3;
        line.sendMode = i % 3 == 1 ? QStringLiteral("1") : QStringLiteral("2");
        line.sendTime = QStringLiteral("11:32:10");
        line.upItemModeNo = QStringLiteral("1");
        line.orderEmp = QStringLiteral("W01");
        if (i % 5 == 0)
            line.memo = QStringLiteral("少辣");
        bill.lines << line;
    }
    bill.nextDetail = lines;
    bill.orders = 1;
    return bill;
}

// The restaurant of the large menu, its bills on the first tables (kept on
// the simulator's thread once it serves).
struct Road
{
    QThread thread;
    possim::PosSimServer *server = nullptr;
    std::map<int, QString> deskOfLines;    // bill lines -> desk code
    std::map<int, QString> replyOfLines;   // bill lines -> "ZDCX" reply text
    std::map<int, QString> shortReplyOfItems; // items -> the reply with short items, made when first read
    possim::SimRestaurant offline;            // the restaurant as the simulator started, for those
    platform::Screen *root = nullptr;
    QPointer<SenderPaperViewCtl> screen;   // on display, on the desk of screenLines
    int screenLines = 0;
};

RequestIdentity billIdentity() { return RequestIdentity::current(BillQuery::kOperation); }

QString replyFor(possim::SimRestaurant &restaurant, const QString &desk)
{
    const RequestIdentity sent = billIdentity();
    possim::SimRequest request;
    request.kind = possim::SimRequest::Kind::RequestText;
    request.json = QJsonObject{{"operation", sent.operation}, {"code", sent.code}, {"machine_no", sent.machine_no},
                               {"desk_id", QString()}, {"desk_no", desk}};
    return possim::operationZDCX(request, restaurant).text;
}

// The reply with each item cut down to its dish, quantity, size and state:
// a reply of 100,000 full items would pass the transport's 8 MB limit,
// one of these items does not.
QString withShortItems(const QString &reply)
{
    QJsonObject object = QJsonDocument::fromJson(reply.toUtf8()).object();
    QJsonArray items;
    for (const QJsonValue &value : object.value(QLatin1String("item_list")).toArray()) {
        const QJsonObject item = value.toObject();
        QJsonObject shortItem;
        for (const char *key : {"no", "number", "unit_code", "send_mode"})
            shortItem.insert(QLatin1String(key), item.value(QLatin1String(key)));
        items.append(shortItem);
    }
    object.insert(QLatin1String("item_list"), items);
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

void pointSettingsAt(quint16 port)
{
    SysSetting firstUse; // the first-use defaults, then ours over them
    Preference::commitInfo(Constance::SYS_IP, possim::PosSimServer::host());
    Preference::commitInfo(Constance::SYS_PORT, QString::number(port));
    Preference::commitInfo(Constance::SYS_DEVNO, kDevNo);
    VornsKeyChainHelper::save(kDevTag, VornsKeyChainHelper::DEV_TAG);
}

// The road, once made (printing the figures closes it).
Road *&madeRoad()
{
    static Road *made = nullptr;
    return made;
}

Road *road()
{
    static Road *made = []() -> Road * {
        if (!largeMenuLoaded())
            return nullptr;
        registerSendOrderScreens();
        auto *r = new Road;
        r->server = new possim::PosSimServer;
        possim::SimRestaurant &restaurant = r->server->restaurant();
        restaurant.useBaseData(possimgen::largeMenuDocument());
        if (restaurant.tables.size() < 3)
            return nullptr;
        pointSettingsAt(0); // the identity the replies echo
        int slot = 0;
        for (int lines : {kSmall, kLarge}) {
            const QString desk = restaurant.tables[slot++].code;
            restaurant.setTableState(desk, QStringLiteral("占用"));
            restaurant.bills.insert(desk, billOf(restaurant, lines));
            r->deskOfLines[lines] = desk;
            r->replyOfLines[lines] = replyFor(restaurant, desk);
            std::printf("bill reply of %d lines: %lld bytes\n", lines,
                        qlonglong(r->replyOfLines[lines].toUtf8().size()));
        }
        r->offline = restaurant;
        r->server->moveToThread(&r->thread);
        r->thread.start();
        bool listening = false;
        QMetaObject::invokeMethod(
            r->server, [r, &listening] { listening = r->server->start(0); }, Qt::BlockingQueuedConnection);
        if (!listening)
            return nullptr;
        r->root = new platform::Screen;
        r->root->makeRoot();
        platform::ScreenHost::window()->show();
        madeRoad() = r;
        return r;
    }();
    if (made)
        pointSettingsAt(made->server->port());
    return made;
}

// The reply of a bill of that many short items, only read, never fetched.
const QString &shortReply(Road &r, int items)
{
    QString &reply = r.shortReplyOfItems[items];
    if (reply.isEmpty()) {
        const QString desk = r.offline.tables[2].code;
        r.offline.setTableState(desk, QStringLiteral("占用"));
        r.offline.bills.insert(desk, billOf(r.offline, items));
        reply = withShortItems(replyFor(r.offline, desk));
        r.offline.bills.remove(desk);
        std::printf("bill reply of %d short items: %lld bytes\n", items, qlonglong(reply.toUtf8().size()));
    }
    return reply;
}

// The frame after a tap: the events the tap posted (layouts, the repaint of
// what changed), the views it let go, and the paint.
void drawFrame()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

ShopCartOper &cart() { return *MenuData::sharedInstance().shopCartOper; }

// The day log emptied (not removed: the log keeps its file open), so that
// a long run does not fill the disk.
void clearDayLog()
{
    const QDir folder(LogFile::folderPath());
    for (const QString &name : folder.entryList(QDir::Files))
        QFile(folder.filePath(name)).resize(0);
}

void closeScreen(Road &r)
{
    if (platform::ScreenHost::topScreen() != r.root)
        r.root->dismiss(false);
    r.screen = nullptr;
    r.screenLines = 0;
    for (int i = 0; i < 5; ++i)
        drawFrame();
}

// A new send-order screen on the desk of the bill, presented over the root;
// returns once the bill's reply was drawn.
SenderPaperViewCtl *presentScreen(Road &r, int lines)
{
    cart().seatInfoSelected = MenuData::sharedInstance().seatInfoOper->findSeatInfoWith(r.deskOfLines[lines]);
    auto *screen = qobject_cast<SenderPaperViewCtl *>(SendOrderLink::create());
    if (!screen)
        return nullptr;
    r.root->present(screen, false);
    const QPointer<SenderPaperViewCtl> guard(screen);
    while (guard && !(guard->isOnScreen() && !guard->hud))
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    drawFrame();
    return guard;
}

// The screen on display on the bill of `lines`, opened when another is.
SenderPaperViewCtl *screenOn(Road &r, int lines)
{
    if (r.screen && r.screenLines == lines)
        return r.screen;
    closeScreen(r);
    r.screen = presentScreen(r, lines);
    r.screenLines = r.screen ? lines : 0;
    clearDayLog();
    return r.screen;
}

// The first row in view, from the top, of a line not sent.
ShopCartInfoPtr firstUnsentLineInView(SenderPaperViewCtl *screen)
{
    SendPaperTableView *table = screen->tableShopCart;
    const int top = table->verticalScrollBar()->value();
    const int bottom = top + table->viewport()->height();
    for (int s = 0; s < table->numberOfSections(); ++s) {
        for (int row = 0; row < table->numberOfRows(s); ++row) {
            SendPaperShopCartTabCell *cell = table->cellForRow(s, row);
            if (!cell || !cell->shopCartInfo || cell->y() < top || cell->y() + 50 > bottom)
                continue;
            if (cell->shopCartInfo->sendFlag == QLatin1String("1") && cell->btnSel->isVisible())
                return cell->shopCartInfo;
        }
    }
    return {};
}

SendPaperShopCartTabCell *rowOf(SenderPaperViewCtl *screen, const ShopCartInfoPtr &line)
{
    SendPaperTableView *table = screen->tableShopCart;
    for (int s = 0; s < table->numberOfSections(); ++s) {
        for (int row = 0; row < table->numberOfRows(s); ++row) {
            SendPaperShopCartTabCell *cell = table->cellForRow(s, row);
            if (cell && cell->shopCartInfo == line)
                return cell;
        }
    }
    return nullptr;
}

// The measured steps, each a function of its own that is never inlined, so
// that an instruction count can be taken of it alone:
//   valgrind --tool=callgrind --collect-atstart=no --toggle-collect='*measured*'
//     bench_waiter_road --benchmark_filter=BM_SendOrderTick_300 --benchmark_repetitions=1
// (instructions per call: the collected total over the calls of the function).
[[gnu::noinline]] void measuredRowTap(QWidget *control)
{
    tap(control);
    drawFrame();
}

[[gnu::noinline]] void measuredBillReply(SenderPaperViewCtl *screen, const QString &reply, const RequestIdentity &sent,
                                       const BillQuery::Policy &policy, int turn)
{
    screen->billQueryReply(reply, sent, policy, turn);
    drawFrame();
}

[[gnu::noinline]] void measuredBillRead(const QString &reply, const RequestIdentity &sent,
                                      const BillQuery::Policy &policy, ShopCartOper &into)
{
    const BillQuery::Result result = BillQuery::readReply(reply, sent, policy);
    BillQuery::putIntoCart(result.reply, into, MenuData::sharedInstance(), policy, false);
}

// A tap on one control of a row of a line not sent, then the frame.
void BM_RowTap(benchmark::State &state, int lines, QPushButton *SendPaperShopCartTabCell::*control)
{
    Road *r = road();
    SenderPaperViewCtl *screen = r ? screenOn(*r, lines) : nullptr;
    const ShopCartInfoPtr line = screen ? firstUnsentLineInView(screen) : ShopCartInfoPtr();
    if (!line) {
        state.SkipWithError("no screen with a row of a line not sent in view");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        SendPaperShopCartTabCell *cell = rowOf(screen, line);
        state.ResumeTiming();
        if (!cell) {
            state.SkipWithError("the row left the view");
            break;
        }
        measuredRowTap(cell->*control);
    }
    clearDayLog();
}

// Opening: the screen presented on the desk, its bill fetched from the
// simulator and drawn, the frame painted.
void BM_Open(benchmark::State &state, int lines)
{
    Road *r = road();
    if (!r) {
        state.SkipWithError("no road");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        closeScreen(*r);
        clearDayLog();
        state.ResumeTiming();
        r->screen = presentScreen(*r, lines);
        r->screenLines = r->screen ? lines : 0;
        if (!r->screen || cart().shopCartAllArr.size() != size_t(lines)) {
            state.SkipWithError("the bill was not drawn");
            break;
        }
    }
    clearDayLog();
}

// The reply of the screen's bill query arrives: read into the cart, the
// screen drawn, the frame painted.
void BM_BillReply(benchmark::State &state, int lines)
{
    Road *r = road();
    SenderPaperViewCtl *screen = r ? screenOn(*r, lines) : nullptr;
    if (!screen) {
        state.SkipWithError("no screen");
        return;
    }
    const QString reply = r->replyOfLines[lines];
    const RequestIdentity sent = billIdentity();
    const BillQuery::Policy policy = BillQuery::Policy::sendOrderScreen();
    for (auto _ : state) {
        state.PauseTiming();
        clearDayLog();
        // The query that the reply answers: the previous bill's lines leave.
        const int turn = BillQuery::startCartQuery(cart());
        drawFrame();
        state.ResumeTiming();
        measuredBillReply(screen, reply, sent, policy, turn);
    }
    if (cart().shopCartAllArr.size() != size_t(lines))
        state.SkipWithError("the bill was not read");
    clearDayLog();
}

// The reply text read into an empty cart, as the send-order screen reads it
// (with its day-log entries) or as the waiter main screen does (without);
// the full replies of the screen's bills or the short ones.
void BM_BillRead(benchmark::State &state, int lines, bool shortItems, bool screenPolicy)
{
    Road *r = road();
    if (!r) {
        state.SkipWithError("no road");
        return;
    }
    const QString reply = shortItems ? shortReply(*r, lines) : r->replyOfLines[lines];
    const RequestIdentity sent = billIdentity();
    const BillQuery::Policy policy =
        screenPolicy ? BillQuery::Policy::sendOrderScreen() : BillQuery::Policy::waiterOrdering();
    size_t read = 0;
    for (auto _ : state) {
        state.PauseTiming();
        clearDayLog();
        auto into = std::make_unique<ShopCartOper>();
        state.ResumeTiming();
        measuredBillRead(reply, sent, policy, *into);
        state.PauseTiming();
        read = into->shopCartAllArr.size();
        into.reset();
        state.ResumeTiming();
    }
    if (read != size_t(lines))
        state.SkipWithError("the bill was not read whole");
    state.SetItemsProcessed(int64_t(state.iterations()) * lines);
    clearDayLog();
}

std::string nameOf(const char *what, int lines) { return std::string(what) + "_" + std::to_string(lines); }

const BenchMedians::Figure &figureOf(const BenchMedians::Figures &figures, const std::string &name)
{
    static const BenchMedians::Figure none;
    const auto found = figures.find(name);
    return found == figures.end() ? none : found->second;
}

} // namespace

void registerSendOrderBenchmarks()
{
    for (int lines : {kSmall, kLarge}) {
        benchmark::RegisterBenchmark(nameOf("BM_SendOrderTick", lines).c_str(), BM_RowTap, lines,
                                     &SendPaperShopCartTabCell::btnSel)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
        benchmark::RegisterBenchmark(nameOf("BM_SendOrderPlus", lines).c_str(), BM_RowTap, lines,
                                     &SendPaperShopCartTabCell::btnNumAdd)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
        benchmark::RegisterBenchmark(nameOf("BM_SendOrderOpen", lines).c_str(), BM_Open, lines)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
        benchmark::RegisterBenchmark(nameOf("BM_SendOrderBillReply", lines).c_str(), BM_BillReply, lines)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    }
    for (int lines : {kSmall, kLarge}) {
        benchmark::RegisterBenchmark(nameOf("BM_BillRead", lines).c_str(), BM_BillRead, lines, false, true)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    }
    for (int items : {kShortSmall, kHuge}) {
        benchmark::RegisterBenchmark(nameOf("BM_BillReadShort", items).c_str(), BM_BillRead, items, true, true)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    }
    for (int items : {kShortSmall, kHuge}) {
        benchmark::RegisterBenchmark(nameOf("BM_BillReadShortNoLog", items).c_str(), BM_BillRead, items, true, false)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    }
}

void printSendOrderFigures(const BenchMedians::Figures &figures)
{
    std::printf("\n-- send-order screen: %d-line bill against %d-line bill --\n", kLarge, kSmall);
    const auto ratio = [&](const char *name, const char *what, int large, int small, const char *goal) {
        BenchMedians::printRatio(name, figureOf(figures, nameOf(what, large)), figureOf(figures, nameOf(what, small)),
                                 goal);
    };
    ratio("tick on a row, 300 / 30 lines", "BM_SendOrderTick", kLarge, kSmall,
          "(goal: at most 1.5, and at most 16 ms at 300 lines)");
    ratio("\"+\" on a row, 300 / 30 lines", "BM_SendOrderPlus", kLarge, kSmall,
          "(goal: at most 1.5, and at most 16 ms at 300 lines)");
    ratio("screen opened on the bill (tap to frame), 300 / 30 lines", "BM_SendOrderOpen", kLarge, kSmall, "");
    ratio("bill reply to frame, 300 / 30 lines", "BM_SendOrderBillReply", kLarge, kSmall,
          "(goal: at most 50 ms at 300 lines)");
    ratio("bill read into the cart, 300 / 30 lines", "BM_BillRead", kLarge, kSmall, "(linear: about 10)");
    ratio("bill read into the cart, short items, 100000 / 1000", "BM_BillReadShort", kHuge, kShortSmall,
          "(linear: about 100; goal: 100000 items well under a second)");
    ratio("bill read into the cart without the day log, short items, 100000 / 1000", "BM_BillReadShortNoLog", kHuge,
          kShortSmall, "(linear: about 100; goal: 100000 items well under a second)");
    BenchMedians::printRatio("bill read, 100000 short items, without / with the day log",
                             figureOf(figures, nameOf("BM_BillReadShortNoLog", kHuge)),
                             figureOf(figures, nameOf("BM_BillReadShort", kHuge)));

    if (Road *r = madeRoad()) {
        closeScreen(*r);
        QMetaObject::invokeMethod(
            r->server,
            [r] {
                r->server->stop();
                delete r->server;
            },
            Qt::BlockingQueuedConnection);
        r->thread.quit();
        r->thread.wait();
    }
}

} // namespace waiterroad
