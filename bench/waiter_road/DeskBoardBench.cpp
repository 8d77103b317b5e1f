// The waiter main screen's desk board on two dining rooms of the generated
// menu's shape, 50 desks and 500 desks (a quarter less one in twenty-five in
// use: 12 and 120), each with its own screen and its own POS simulator on
// 127.0.0.1, the 10,000-dish menu loaded. Measured from the tap (or the
// reply) to the painted frame: the events the screen posted, the paint of
// what it marked dirty and the deletion of what it let go.
//
//   desk tap       a tap on the first desk, then on the second, in turn
//   group choice   "全部" and the first area in turn
//   state choice   "全部" and "占用" in turn
//   refresh        a "BFZT" reply of every desk handed to the screen
//   refresh road   the same refresh through the simulator, request included
//
// With WAITER_ROAD_GRAB_DIR set, the program also saves pictures of both
// boards (a desk chosen; then scrolled to the last desks) into that folder,
// to compare the screen's looks between two builds.
//
// Each action runs in a function of its own (deskBoardAction...), so that
// `valgrind --tool=callgrind --toggle-collect='*deskBoardAction*'` counts
// the instructions of the actions alone; the program prints how many
// actions of each kind ran.
#include "WaiterRoadBench.h"
#include "WaiterRoadFixture.h"

#include "../LargeMenuBench.h"
#include "LargeMenu.h"
#include "PosSimServer.h"
#include "basedata/T12BaseData.h"
#include "cart/ShopCartOper.h"
#include "foundation/Constance.h"
#include "foundation/Preference.h"
#include "foundation/SysSetting.h"
#include "foundation/VornsKeyChainHelper.h"
#include "model/MenuData.h"
#include "model/SeatInfoOper.h"
#include "net/ReplyCheck.h"
#include "platform/ProgressOverlay.h"
#include "tables/TableStates.h"
#include "waiter/WaiterMainSeatInfoCollCell.h"
#include "waiter/WaiterMainViewCtrl.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QScrollArea>
#include <QScrollBar>
#include <QDeadlineTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace waiterroad {

namespace {

constexpr int kSmallBoard = 50;
constexpr int kLargeBoard = 500;
const QString kInUse = QStringLiteral("占用");
const QString kDevNo = QStringLiteral("001");
const QString kDevTag = QStringLiteral("ABCDE34567");

// 6 desks in every 25: 12 of 50, 120 of 500.
bool inUse(int desk) { return desk % 25 < 6; }

// One dining room: its desks, groups and states as the base-data reader
// makes them, the simulator that answers its refresh, and its screen in a
// window of its own (the other parts of the program present theirs in the
// screen host's window).
struct Board
{
    int desks = 0;
    std::shared_ptr<SeatInfoOper> seats;
    std::unique_ptr<possim::PosSimServer> sim;
    QPointer<WaiterMainViewCtrl> screen;
};

// The simulator's answer to a refresh: every desk in its state, the desks
// in use with their guests.
QJsonObject deskStatesReply(const possim::SimRestaurant &restaurant, const QJsonValue &code,
                            const QJsonValue &machineNo)
{
    QJsonArray states;
    for (const possim::SimTable &table : restaurant.tables) {
        const bool busy = restaurant.stateNameOf(table.code) == kInUse;
        states.append(QJsonObject{{"desk_no", table.code},
                                  {"desk_state_no", table.stateCode},
                                  {"message", busy ? QStringLiteral("4人") : QString()}});
    }
    return QJsonObject{{"operation", TableStates::kOperation},
                       {"code", code},
                       {"machine_no", machineNo},
                       {"success_flag", "1"},
                       {"desk_state_list", states}};
}

// The reply text the transport hands the screen for a refresh of the board.
QString replyTextFor(const Board &board, const RequestIdentity &sent)
{
    const QJsonObject reply = deskStatesReply(board.sim->restaurant(), sent.code, sent.machine_no);
    return QString::fromUtf8(QJsonDocument(reply).toJson(QJsonDocument::Compact));
}

// The settings point the transport at the board's simulator.
void pointAt(const Board &board)
{
    const QString port = QString::number(board.sim->port());
    if (Preference::getInfoStr(Constance::SYS_PORT) == port
        && Preference::getInfoStr(Constance::SYS_IP) == possim::PosSimServer::host())
        return;
    SysSetting firstUse; // the first-use defaults, then ours over them
    Preference::commitInfo(Constance::SYS_IP, possim::PosSimServer::host());
    Preference::commitInfo(Constance::SYS_PORT, port);
    Preference::commitInfo(Constance::SYS_DEVNO, kDevNo);
    VornsKeyChainHelper::save(kDevTag, VornsKeyChainHelper::DEV_TAG);
}

// While a benchmark of a board runs, the shared catalogue holds the board's
// desks and the transport goes to its simulator; what the other parts of the
// program set comes back afterwards.
class UseBoard
{
public:
    explicit UseBoard(const Board &board)
        : m_seats(MenuData::sharedInstance().seatInfoOper)
        , m_chosen(MenuData::sharedInstance().shopCartOper->seatInfoSelected)
        , m_ip(Preference::getInfoStr(Constance::SYS_IP))
        , m_port(Preference::getInfoStr(Constance::SYS_PORT))
    {
        MenuData::sharedInstance().seatInfoOper = board.seats;
        pointAt(board);
    }
    ~UseBoard()
    {
        MenuData::sharedInstance().seatInfoOper = m_seats;
        MenuData::sharedInstance().shopCartOper->seatInfoSelected = m_chosen;
        if (Preference::getInfoStr(Constance::SYS_IP) != m_ip)
            Preference::commitInfo(Constance::SYS_IP, m_ip);
        if (Preference::getInfoStr(Constance::SYS_PORT) != m_port)
            Preference::commitInfo(Constance::SYS_PORT, m_port);
    }

private:
    std::shared_ptr<SeatInfoOper> m_seats;
    SeatInfoPtr m_chosen;
    QString m_ip;
    QString m_port;
};

using benchsupport::settle;

bool waitForRefresh(WaiterMainViewCtrl *screen)
{
    // Generous: under valgrind a refresh of the large board takes a while.
    QDeadlineTimer deadline(300000);
    while (screen->hud && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    settle();
    return !screen->hud;
}

Board *makeBoard(int desks)
{
    if (!largeMenuLoaded())
        return nullptr;
    auto board = std::make_unique<Board>();
    board->desks = desks;
    // The dishes of the desks' document stay few: the board reads none.
    possimgen::LargeMenuShape shape = possimgen::LargeMenuShape::scaled(200);
    shape.tables = desks;
    const QString dir = workDir().path() + QStringLiteral("/desks%1").arg(desks);
    QString error;
    if (!possimgen::writeLargeMenu(dir, shape, &error)) {
        std::fprintf(stderr, "cannot write the desks of %d: %s\n", desks, qPrintable(error));
        return nullptr;
    }
    // Read into a catalogue of its own; the version in use stays the large menu's.
    const QString version = Constance::OLD_BASE_DATA_VERSION;
    MenuData own;
    auto loader = std::make_shared<T12BaseData>(own);
    loader->setBaseDataDir(dir);
    bool loaded = false;
    loader->loadBaseData([&](int code, const QString &) { loaded = code == Constance::RESULT_CODE_YES; });
    Constance::setOLD_BASE_DATA_VERSION(version);
    if (!loaded || int(own.seatInfoOper->seatInfoArr.size()) != desks) {
        std::fprintf(stderr, "the desks of %d did not load\n", desks);
        return nullptr;
    }
    board->seats = own.seatInfoOper;

    board->sim = std::make_unique<possim::PosSimServer>();
    if (!board->sim->start(0)) {
        std::fprintf(stderr, "the simulator did not start\n");
        return nullptr;
    }
    possim::SimRestaurant &restaurant = board->sim->restaurant();
    restaurant.useBaseData(possimgen::largeMenuDocument(shape));
    for (int i = 0; i < restaurant.tables.size(); ++i) {
        if (inUse(i))
            restaurant.setTableState(restaurant.tables[i].code, kInUse);
    }
    possim::PosSimServer *sim = board->sim.get();
    sim->setKeptRequests(0);
    sim->setHandler(TableStates::kOperation, [sim](const possim::SimRequest &request) {
        return possim::SimReply::json(
            deskStatesReply(sim->restaurant(), request.json.value("code"), request.json.value("machine_no")));
    });

    // The screen as the cover screen opens it, its first refresh answered.
    UseBoard use(*board);
    auto *screen = new WaiterMainViewCtrl;
    screen->setProperty("waiterCode", QStringLiteral("W01"));
    screen->setProperty("waiterName", QStringLiteral("张三"));
    screen->resize(1024, 768);
    screen->viewDidLoad();
    screen->show();
    screen->viewWillAppear(false);
    board->screen = screen;
    if (!waitForRefresh(screen) || screen->seatGroupButtons().isEmpty()) {
        std::fprintf(stderr, "the board of %d desks was not built\n", desks);
        return nullptr;
    }
    return board.release();
}

Board *board(int desks)
{
    static std::map<int, Board *> boards; // kept to the end of the program, as the screens
    auto it = boards.find(desks);
    if (it == boards.end())
        it = boards.emplace(desks, makeBoard(desks)).first;
    return it->second;
}

QWidget *grid(WaiterMainViewCtrl *screen) { return screen->findChild<QWidget *>(QStringLiteral("seatColl")); }

// The desk's tile on display; nullptr when none shows it.
QWidget *tileOf(WaiterMainViewCtrl *screen, const QString &code)
{
    for (WaiterMainSeatInfoCollCell *tile : grid(screen)->findChildren<WaiterMainSeatInfoCollCell *>()) {
        if (tile->isVisible() && tile->txtSeatInfoCode->text() == code)
            return tile;
    }
    return nullptr;
}

int tilesOnDisplay(WaiterMainViewCtrl *screen)
{
    int shown = 0;
    for (WaiterMainSeatInfoCollCell *tile : grid(screen)->findChildren<WaiterMainSeatInfoCollCell *>())
        shown += tile->isVisible() ? 1 : 0;
    return shown;
}

std::map<std::string, long> &actionsRun()
{
    static std::map<std::string, long> counts;
    return counts;
}

// ---- the actions, each a tap (or a reply) and its frame -------------------

[[gnu::noinline]] void deskBoardActionTap(QWidget *target)
{
    tap(target);
    settle();
}

[[gnu::noinline]] void deskBoardActionRefresh(WaiterMainViewCtrl *screen, const QString &replyText,
                                              const RequestIdentity &sent)
{
    screen->tableStatesReplied(replyText, sent, nullptr);
    settle();
}

[[gnu::noinline]] bool deskBoardActionRefreshRoad(WaiterMainViewCtrl *screen)
{
    screen->updateTableState();
    return waitForRefresh(screen);
}

// Counts the paint events of the tiles and of every widget while it lives.
class PaintCount : public QObject
{
public:
    PaintCount() { qApp->installEventFilter(this); }
    ~PaintCount() override { qApp->removeEventFilter(this); }
    int tiles = 0;
    int widgets = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            ++widgets;
            if (qobject_cast<WaiterMainSeatInfoCollCell *>(watched))
                ++tiles;
        }
        return false;
    }
};

// The board as a waiter finds it: every group, every state, no desk chosen.
void resetBoard(WaiterMainViewCtrl *screen)
{
    tap(screen->seatGroupButtons()[0]);
    tap(screen->seatStateButtons()[0]);
    settle();
}

// The board of that many desks put in use (by use) as a waiter finds it;
// nullptr, the run skipped, when it could not be made.
Board *boardInUse(benchmark::State &state, int desks, std::optional<UseBoard> &use)
{
    Board *b = board(desks);
    if (!b) {
        state.SkipWithError("no board");
        return nullptr;
    }
    use.emplace(*b);
    resetBoard(b->screen);
    return b;
}

int stateIndex(WaiterMainViewCtrl *screen, const QString &name)
{
    const QList<QPushButton *> &buttons = screen->seatStateButtons();
    for (int i = 0; i < buttons.size(); ++i) {
        if (buttons[i]->text() == name)
            return i;
    }
    return -1;
}

// What a benchmark reports besides the time: the tiles on display, the tiles
// that exist, and the tiles and widgets painted by one more action.
void countAfter(benchmark::State &state, WaiterMainViewCtrl *screen, const std::function<void()> &action)
{
    PaintCount paints;
    action();
    state.counters["tiles_painted"] = paints.tiles;
    state.counters["widgets_painted"] = paints.widgets;
    state.counters["tiles_shown"] = tilesOnDisplay(screen);
    state.counters["tiles_made"] = double(grid(screen)->findChildren<WaiterMainSeatInfoCollCell *>().size());
}

// A tap on the first desk, then on the second: each tap chooses one desk
// and leaves the other.
void benchTap(benchmark::State &state, int desks)
{
    std::optional<UseBoard> use;
    Board *b = boardInUse(state, desks, use);
    if (!b)
        return;
    WaiterMainViewCtrl *screen = b->screen;
    const QString codes[] = {b->seats->seatInfoArr[0]->code, b->seats->seatInfoArr[1]->code};
    long taps = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QWidget *tile = tileOf(screen, codes[taps % 2]);
        state.ResumeTiming();
        if (!tile) {
            state.SkipWithError("no tile");
            return;
        }
        deskBoardActionTap(tile);
        ++taps;
    }
    if (!screen->first || screen->first->code != codes[(taps - 1) % 2])
        state.SkipWithError("the tap chose no desk");
    actionsRun()["tap/" + std::to_string(desks)] += taps;
    countAfter(state, screen, [&] { deskBoardActionTap(tileOf(screen, codes[taps % 2])); });
}

// A choice in a row of buttons: the two buttons in turn.
void benchChoice(benchmark::State &state, int desks, bool groups)
{
    std::optional<UseBoard> use;
    Board *b = boardInUse(state, desks, use);
    if (!b)
        return;
    WaiterMainViewCtrl *screen = b->screen;
    const QList<QPushButton *> &row = groups ? screen->seatGroupButtons() : screen->seatStateButtons();
    const int other = groups ? 1 : stateIndex(screen, kInUse);
    if (other < 0 || other >= row.size()) {
        state.SkipWithError("no button");
        return;
    }
    QPushButton *const buttons[] = {row[other], row[0]};
    long choices = 0;
    for (auto _ : state) {
        deskBoardActionTap(buttons[choices % 2]);
        ++choices;
    }
    actionsRun()[(groups ? "group/" : "state/") + std::to_string(desks)] += choices;
    countAfter(state, screen, [&] { deskBoardActionTap(buttons[choices % 2]); });
    resetBoard(screen);
}

// The reply to a refresh handed to the screen as the transport hands it.
void benchRefresh(benchmark::State &state, int desks)
{
    std::optional<UseBoard> use;
    Board *b = boardInUse(state, desks, use);
    if (!b)
        return;
    WaiterMainViewCtrl *screen = b->screen;
    const RequestIdentity sent = RequestIdentity::current(TableStates::kOperation);
    const QString replyText = replyTextFor(*b, sent);
    long refreshes = 0;
    for (auto _ : state) {
        deskBoardActionRefresh(screen, replyText, sent);
        ++refreshes;
    }
    if (screen->seatStateBadges().isEmpty()
        || screen->seatStateBadges()[stateIndex(screen, kInUse)]->text() != QString::number(desks * 6 / 25))
        state.SkipWithError("the refresh did not count the desks in use");
    actionsRun()["refresh/" + std::to_string(desks)] += refreshes;
    countAfter(state, screen, [&] { deskBoardActionRefresh(screen, replyText, sent); });
}

// The refresh from the request to the painted board, through the simulator.
void benchRefreshRoad(benchmark::State &state, int desks)
{
    std::optional<UseBoard> use;
    Board *b = boardInUse(state, desks, use);
    if (!b)
        return;
    WaiterMainViewCtrl *screen = b->screen;
    long refreshes = 0;
    for (auto _ : state) {
        if (!deskBoardActionRefreshRoad(screen)) {
            state.SkipWithError("no reply");
            return;
        }
        ++refreshes;
    }
    actionsRun()["refresh_road/" + std::to_string(desks)] += refreshes;
}

const BenchMedians::Figure &figure(const BenchMedians::Figures &figures, const std::string &name)
{
    static const BenchMedians::Figure none;
    const auto it = figures.find(name);
    return it == figures.end() ? none : it->second;
}

const char *const kActions[][3] = {
    // benchmark, printed name, goal
    {"BM_DeskBoard_Tap", "desk tap", "(goal: <= 1.5, and <= 16 ms at 500 desks)"},
    {"BM_DeskBoard_GroupChoice", "group choice", "(goal: <= 1.5, and <= 16 ms at 500 desks)"},
    {"BM_DeskBoard_StateChoice", "state choice", "(goal: <= 1.5, and <= 16 ms at 500 desks)"},
    {"BM_DeskBoard_Refresh", "desk-state refresh after the reply", "(goal: <= 50 ms at 500 desks)"},
    {"BM_DeskBoard_RefreshRoad", "desk-state refresh through the simulator", "(request included)"},
};

// The pictures of both boards after a refresh (whatever ran before): every
// group and state, the third desk chosen; then the grid scrolled to its end.
void grabBoards(const QString &folder)
{
    QDir().mkpath(folder);
    for (const int desks : {kSmallBoard, kLargeBoard}) {
        Board *b = board(desks);
        if (!b)
            continue;
        UseBoard use(*b);
        WaiterMainViewCtrl *screen = b->screen;
        const RequestIdentity sent = RequestIdentity::current(TableStates::kOperation);
        deskBoardActionRefresh(screen, replyTextFor(*b, sent), sent);
        resetBoard(screen);
        if (QWidget *tile = tileOf(screen, b->seats->seatInfoArr[2]->code))
            deskBoardActionTap(tile);
        screen->grab().toImage().save(folder + QStringLiteral("/desk-board-%1.png").arg(desks));
        auto *area = qobject_cast<QScrollArea *>(grid(screen));
        area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
        settle();
        screen->grab().toImage().save(folder + QStringLiteral("/desk-board-%1-end.png").arg(desks));
        area->verticalScrollBar()->setValue(0);
        settle();
    }
}

} // namespace

void registerDeskBoardBenchmarks()
{
    for (const int desks : {kSmallBoard, kLargeBoard}) {
        const std::string size = "/" + std::to_string(desks);
        benchmark::RegisterBenchmark((std::string(kActions[0][0]) + size).c_str(),
                                     [desks](benchmark::State &state) { benchTap(state, desks); })
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((std::string(kActions[1][0]) + size).c_str(),
                                     [desks](benchmark::State &state) { benchChoice(state, desks, true); })
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((std::string(kActions[2][0]) + size).c_str(),
                                     [desks](benchmark::State &state) { benchChoice(state, desks, false); })
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((std::string(kActions[3][0]) + size).c_str(),
                                     [desks](benchmark::State &state) { benchRefresh(state, desks); })
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((std::string(kActions[4][0]) + size).c_str(),
                                     [desks](benchmark::State &state) { benchRefreshRoad(state, desks); })
            ->Unit(benchmark::kMillisecond);
    }
}

void printDeskBoardFigures(const BenchMedians::Figures &figures)
{
    const std::string small = "/" + std::to_string(kSmallBoard);
    const std::string large = "/" + std::to_string(kLargeBoard);
    bool any = false;
    for (const auto &action : kActions) {
        const BenchMedians::Figure &numerator = figure(figures, action[0] + large);
        const BenchMedians::Figure &denominator = figure(figures, action[0] + small);
        if (numerator.repetitions == 0 && denominator.repetitions == 0)
            continue;
        if (!any)
            std::printf("\nThe desk board, %d desks against %d (tap or reply to the painted frame):\n", kLargeBoard,
                        kSmallBoard);
        any = true;
        const std::string name = std::string(action[1]) + ", " + std::to_string(kLargeBoard) + " / "
                                 + std::to_string(kSmallBoard) + " desks";
        BenchMedians::printRatio(name.c_str(), numerator, denominator, action[2]);
    }
    if (!qEnvironmentVariableIsEmpty("WAITER_ROAD_GRAB_DIR"))
        grabBoards(qEnvironmentVariable("WAITER_ROAD_GRAB_DIR"));
    if (!actionsRun().empty()) {
        std::printf("desk-board actions run:");
        for (const auto &[name, count] : actionsRun())
            std::printf(" %s %ld", name.c_str(), count);
        std::printf("\n");
    }
}

} // namespace waiterroad
