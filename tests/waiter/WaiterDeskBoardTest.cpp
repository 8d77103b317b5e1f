// The waiter main screen's desk grid at the size of a large dining room:
// only the tiles in view exist, a tap redraws the two desks it changes, a
// group or state choice fills the tiles it has again, and a refresh fills
// the grid once and leaves the group and state rows where the waiter left
// them.
#include "WaiterTestEnv.h"

#include "model/SeatInfoOper.h"
#include "platform/ProgressOverlay.h"
#include "sendorder/SenderPaperViewCtl.h"
#include "support/CatalogueFixture.h"
#include "support/ScrollChecks.h"
#include "waiter/WaiterMainSeatCollView.h"
#include "waiter/WaiterMainSeatInfoCollCell.h"
#include "waiter/WaiterMainSeatInfoDataSource.h"
#include "waiter/WaiterMainViewCtrl.h"

#include <QApplication>
#include <QDir>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QScroller>

using namespace waitertest;
using testsupport::flush;

namespace {

// Added to the hall's desks: the room of a large restaurant.
constexpr int kAddedDesks = 300;

// Counts the paint events each tile gets while it lives.
class TilePaints : public QObject
{
public:
    TilePaints() { qApp->installEventFilter(this); }
    ~TilePaints() override { qApp->removeEventFilter(this); }
    QHash<QObject *, int> painted;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && qobject_cast<WaiterMainSeatInfoCollCell *>(watched))
            ++painted[watched];
        return false;
    }
};

// Counts how often the grid asks for its count (once a fill) and for a tile.
class CountingSource : public WaiterMainSeatInfoDataSource
{
public:
    int fills = 0;
    int tiles = 0;
    int collectionView_numberOfItemsInSection(WaiterMainSeatCollView *grid, int section) override
    {
        ++fills;
        return WaiterMainSeatInfoDataSource::collectionView_numberOfItemsInSection(grid, section);
    }
    QWidget *collectionView_cellForItemAtIndexPath(WaiterMainSeatCollView *grid, int section, int item) override
    {
        ++tiles;
        return WaiterMainSeatInfoDataSource::collectionView_cellForItemAtIndexPath(grid, section, item);
    }
};

class WaiterDeskBoard : public WaiterTest
{
protected:
    // kAddedDesks more desks in the hall, after the sample restaurant's.
    void addDesks()
    {
        for (int i = 1; i <= kAddedDesks; ++i) {
            auto seat = std::make_shared<SeatInfo>();
            seat->id = seat->code = QStringLiteral("X%1").arg(i, 3, 10, QLatin1Char('0'));
            seat->name = QStringLiteral("加座%1号桌").arg(i);
            seat->groupCode = QStringLiteral("01");
            menu().seatInfoOper->insertInfo(seat);
        }
    }

    // Puts a counting data source with the same list in place of the screen's.
    static CountingSource *countFills(WaiterMainViewCtrl *main)
    {
        auto counting = std::make_unique<CountingSource>();
        counting->seatInfoArr = main->waiterMainSeatInfoDataSource->seatInfoArr;
        counting->selSeatCode = main->waiterMainSeatInfoDataSource->selSeatCode;
        CountingSource *source = counting.get();
        main->seatColl->setDataSource(source);
        main->waiterMainSeatInfoDataSource = std::move(counting);
        return source;
    }

    static QList<WaiterMainSeatInfoCollCell *> tilesMade(WaiterMainViewCtrl *main)
    {
        return main->seatColl->findChildren<WaiterMainSeatInfoCollCell *>();
    }

    // How many tiles a view of the grid can show, a line cut at either edge included.
    static int viewRoom(WaiterMainViewCtrl *main)
    {
        const WaiterMainSeatCollView *grid = main->seatColl;
        const int columns = (grid->viewport()->width() - 16 + grid->interitemSpacing)
                            / (grid->itemSize.width() + grid->interitemSpacing);
        const int lines = grid->viewport()->height() / (grid->itemSize.height() + grid->lineSpacing) + 2;
        return columns * lines;
    }

    static int itemOf(WaiterMainViewCtrl *main, const QString &code)
    {
        const auto &desks = main->waiterMainSeatInfoDataSource->seatInfoArr;
        for (size_t i = 0; desks && i < desks->size(); ++i) {
            if (desks->at(i)->code == code)
                return int(i);
        }
        return -1;
    }

    // Every tile in view shows the desk listed at its place, outlined when chosen.
    static void expectTilesShowTheList(WaiterMainViewCtrl *main)
    {
        const auto &desks = main->waiterMainSeatInfoDataSource->seatInfoArr;
        ASSERT_TRUE(desks);
        const QList<int> shown = main->seatColl->indexPathsForVisibleItems();
        ASSERT_FALSE(shown.isEmpty());
        // Shown: every item whose frame meets the view, and no other.
        const QRect view(0, main->seatColl->verticalScrollBar()->value(), main->seatColl->viewport()->width(),
                         main->seatColl->viewport()->height());
        for (int item = 0; item < main->seatColl->numberOfItems(); ++item)
            EXPECT_EQ(shown.contains(item), main->seatColl->rectForItem(item).intersects(view)) << item;
        for (const int item : shown) {
            auto *tile = qobject_cast<WaiterMainSeatInfoCollCell *>(main->seatColl->cellForItem(item));
            ASSERT_TRUE(tile) << item;
            EXPECT_TRUE(tile->isVisible()) << item;
            EXPECT_EQ(tile->txtSeatInfoCode->text(), desks->at(size_t(item))->code) << item;
            EXPECT_EQ(tile->txtSeatInfo->text(), desks->at(size_t(item))->name) << item;
            const bool chosen = main->first && main->first->code == desks->at(size_t(item))->code;
            EXPECT_EQ(tile->borderColor(), chosen ? QColor(Qt::black) : QColor(Qt::transparent)) << item;
            EXPECT_EQ(tile->geometry(), main->seatColl->rectForItem(item)) << item;
        }
        // The tiles out of the view are hidden.
        int visible = 0;
        for (WaiterMainSeatInfoCollCell *tile : tilesMade(main))
            visible += tile->isHidden() ? 0 : 1;
        EXPECT_EQ(visible, shown.size()) << "only the tiles in view show";
    }
};

} // namespace

TEST_F(WaiterDeskBoard, ALargeRoomMakesOnlyTheTilesInViewAndScrollsThroughEveryDesk)
{
    addDesks();
    WaiterMainViewCtrl *main = openMain();
    ASSERT_TRUE(main);
    flush();
    const int desks = int(menu().seatInfoOper->seatInfoArr.size());
    ASSERT_GT(desks, kAddedDesks);
    EXPECT_EQ(main->seatColl->numberOfItems(), desks);
    EXPECT_EQ(main->seatStateBadges()[0]->text(), QString::number(desks));
    EXPECT_LE(tilesMade(main).size(), viewRoom(main)) << "not one tile per desk";
    expectTilesShowTheList(main);
    // The content is as tall as every line of desks.
    const int lines = (desks + 3) / 4;
    EXPECT_EQ(main->seatColl->widget()->height(), 8 + lines * 120 + (lines - 1) * 8 + 8);

    // The last desk, scrolled to and chosen.
    const int last = desks - 1;
    tapDesk(main, QStringLiteral("X%1").arg(kAddedDesks, 3, 10, QLatin1Char('0')));
    ASSERT_TRUE(main->first);
    EXPECT_EQ(main->first->name, QStringLiteral("加座%1号桌").arg(kAddedDesks));
    EXPECT_EQ(cart().seatInfoSelected, menu().seatInfoOper->seatInfoArr.back());
    ASSERT_TRUE(main->seatColl->cellForItem(last));
    expectTilesShowTheList(main);
    EXPECT_LE(tilesMade(main).size(), viewRoom(main));

    // Back at the top the tiles taken again show the first desks, unmarked.
    main->seatColl->verticalScrollBar()->setValue(0);
    flush();
    EXPECT_EQ(main->seatColl->indexPathsForVisibleItems().value(0), 0);
    expectTilesShowTheList(main);
    // And down again the chosen desk is marked on whatever tile shows it.
    main->seatColl->scrollToItem(last);
    flush();
    auto *tile = qobject_cast<WaiterMainSeatInfoCollCell *>(main->seatColl->cellForItem(last));
    ASSERT_TRUE(tile);
    EXPECT_EQ(tile->borderColor(), QColor(Qt::black));
    EXPECT_LE(tilesMade(main).size(), viewRoom(main));
}

// A tile held down while the grid scrolls it away is taken for another
// desk: it lets go, and its release chooses no desk.
TEST_F(WaiterDeskBoard, ATileHeldDownAndScrolledAwayChoosesNoDeskOnRelease)
{
    addDesks();
    WaiterMainViewCtrl *main = openMain();
    ASSERT_TRUE(main);
    flush();
    main->first.reset();
    QWidget *tile = main->seatColl->cellForItem(0);
    ASSERT_TRUE(tile);
    const QPointF at = QRectF(tile->rect()).center();
    const auto send = [&](QEvent::Type type, Qt::MouseButtons buttons) {
        QMouseEvent event(type, at, tile->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(tile, &event);
    };
    send(QEvent::MouseButtonPress, Qt::LeftButton);
    main->seatColl->scrollToItem(main->seatColl->numberOfItems() - 1);
    flush();
    ASSERT_FALSE(main->seatColl->indexPathsForVisibleItems().contains(0));
    ASSERT_TRUE(tile->isVisible()) << "the tile shows another desk now";
    send(QEvent::MouseButtonRelease, Qt::NoButton);
    flush();
    EXPECT_FALSE(main->first) << main->first->code.toStdString();
}

TEST_F(WaiterDeskBoard, ADeskTapRedrawsOnlyTheDeskChosenAndTheDeskLeft)
{
    WaiterMainViewCtrl *main = openMain();
    ASSERT_TRUE(main);
    tapDesk(main, QStringLiteral("A01"));
    flush();
    QHash<int, QPointer<QWidget>> before;
    for (const int item : main->seatColl->indexPathsForVisibleItems())
        before.insert(item, main->seatColl->cellForItem(item));
    ASSERT_GT(before.size(), 8);

    CountingSource *source = countFills(main);
    TilePaints paints;
    tapDesk(main, QStringLiteral("A03"));
    flush();
    ASSERT_TRUE(main->first);
    EXPECT_EQ(main->first->code, QStringLiteral("A03"));
    EXPECT_EQ(source->fills, 0) << "the grid is not filled again";
    EXPECT_EQ(source->tiles, 2) << "the tiles of A01 and A03 only";
    for (auto it = before.cbegin(); it != before.cend(); ++it) {
        EXPECT_TRUE(it.value()) << it.key() << ": the tile stays";
        EXPECT_EQ(main->seatColl->cellForItem(it.key()), it.value().data()) << it.key();
    }
    QWidget *left = main->seatColl->cellForItem(itemOf(main, QStringLiteral("A01")));
    QWidget *chosen = main->seatColl->cellForItem(itemOf(main, QStringLiteral("A03")));
    ASSERT_TRUE(left && chosen);
    EXPECT_GE(paints.painted.value(left), 1);
    EXPECT_GE(paints.painted.value(chosen), 1);
    QList<QObject *> others = paints.painted.keys();
    others.removeAll(left);
    others.removeAll(chosen);
    EXPECT_TRUE(others.isEmpty()) << others.size() << " other tiles painted";
    expectTilesShowTheList(main);
}

TEST_F(WaiterDeskBoard, GroupAndStateChoicesFillTheTilesInViewAgain)
{
    addDesks();
    ASSERT_TRUE(sim().restaurant().setTableState(QStringLiteral("A02"), QStringLiteral("占用")));
    ASSERT_TRUE(sim().restaurant().setTableState(QStringLiteral("V01"), QStringLiteral("占用")));
    WaiterMainViewCtrl *main = openMain();
    ASSERT_TRUE(main);
    tapDesk(main, QStringLiteral("A02"));
    const struct
    {
        int group;
        int state;
        int listed;
    } choices[] = {
        {1, 0, 12 + kAddedDesks}, // 大厅
        {1, 2, 1},                // 大厅, 占用
        {0, 2, 2},                // every group, 占用
        {2, 0, 6},                // 包间
        {0, 0, int(menu().seatInfoOper->seatInfoArr.size())},
    };
    for (const auto &choice : choices) {
        tap(main->seatGroupButtons()[choice.group]);
        tap(main->seatStateButtons()[choice.state]);
        flush();
        EXPECT_EQ(main->seatColl->numberOfItems(), choice.listed) << choice.group << "/" << choice.state;
        expectTilesShowTheList(main);
        EXPECT_LE(tilesMade(main).size(), viewRoom(main)) << choice.group << "/" << choice.state;
    }
}

TEST_F(WaiterDeskBoard, ARefreshFillsTheGridOnce)
{
    addDesks();
    WaiterMainViewCtrl *main = openMain();
    ASSERT_TRUE(main);
    tap(main->seatGroupButtons()[1]); // 大厅
    tapDesk(main, QStringLiteral("A02"));
    CountingSource *source = countFills(main);

    ASSERT_TRUE(sim().restaurant().setTableState(QStringLiteral("A01"), QStringLiteral("占用")));
    tap(main->upDeskBtn);
    ASSERT_TRUE(waitFor([&] { return received(QStringLiteral("BFZT")) == 2 && !main->hud; }));
    flush();
    EXPECT_EQ(source->fills, 1);
    EXPECT_EQ(source->tiles, main->seatColl->indexPathsForVisibleItems().size()) << "each tile in view once";
    EXPECT_FALSE(main->first);
    expectTilesShowTheList(main);
    auto *a01 = qobject_cast<WaiterMainSeatInfoCollCell *>(
        main->seatColl->cellForItem(itemOf(main, QStringLiteral("A01"))));
    ASSERT_TRUE(a01);
    EXPECT_EQ(a01->backgroundColor(), QColor(0xE5, 0x39, 0x35)) << "in its new state";
}

namespace {

// Where a row of buttons is scrolled to: across, down.
QPoint placeOf(const QScrollArea *row)
{
    return {row->horizontalScrollBar()->value(), row->verticalScrollBar()->value()};
}

// Ten groups more, "区域1" to "区域10", without desks: the group row is wider than its view.
void addGroups()
{
    for (int i = 1; i <= 10; ++i) {
        const QString code = QStringLiteral("Z%1").arg(i, 2, 10, QLatin1Char('0'));
        MenuData::sharedInstance().seatInfoOper->insertGroup(
            testsupport::CatalogueFixture::seatGroup(code, QStringLiteral("区域%1").arg(i)));
    }
}

// The button of the board's group or state rows that lies at a point of the window.
QPushButton *rowButtonAt(WaiterMainViewCtrl *main, const QPoint &inWindow)
{
    auto *button = qobject_cast<QPushButton *>(platform::ScreenHost::window()->childAt(inWindow));
    if (!button)
        return nullptr;
    const bool inRows = main->seatGroupScroll->widget()->isAncestorOf(button)
                        || main->seatStateScroll->widget()->isAncestorOf(button);
    return inRows ? button : nullptr;
}

} // namespace

// Every refresh builds the group and state rows again. The row the waiter
// has just tapped stays where it was, across and down, and the button chosen
// stays under the finger: the next tap at the same place chooses it again.
TEST_F(WaiterDeskBoard, ARefreshLeavesTheGroupAndStateRowsWhereTheWaiterTappedThem)
{
    addDesks();
    addGroups();
    WaiterMainViewCtrl *main = openMain();
    ASSERT_TRUE(main);
    ASSERT_TRUE(activateWindow()) << "the window never became active";
    flush();
    ASSERT_EQ(main->seatGroupButtons().size(), 14);
    ASSERT_GT(main->seatGroupScroll->widget()->width(), main->seatGroupScroll->viewport()->width());
    ASSERT_GT(main->seatStateScroll->widget()->width(), main->seatStateScroll->viewport()->width());

    const struct
    {
        const char *name;
        bool groupRow;
        int button;
        int scrolledTo; // the row's place across when the waiter taps
        bool refused;   // the refresh fails with an alert
    } cases[] = {
        {"区域1, answered", true, 4, 300, false},
        {"区域1, failed", true, 4, 300, true},
        {"占用, answered", false, 2, 200, false},
        {"占用, failed", false, 2, 200, true},
        {"空闲 at the row's start, answered", false, 1, 0, false},
    };
    for (const auto &c : cases) {
        const auto buttons = [&] { return c.groupRow ? main->seatGroupButtons() : main->seatStateButtons(); };
        QScrollArea *row = c.groupRow ? main->seatGroupScroll : main->seatStateScroll;
        row->horizontalScrollBar()->setValue(c.scrolledTo);
        flush();
        ASSERT_EQ(placeOf(row).x(), c.scrolledTo) << c.name;
        QPushButton *button = buttons().value(c.button);
        ASSERT_TRUE(button) << c.name;
        const QString title = button->text();
        const QPoint tapped = button->mapTo(platform::ScreenHost::window(), button->rect().center());
        ASSERT_EQ(rowButtonAt(main, tapped), button) << c.name << ": in view before the tap";

        fingerTap(button);
        flush();
        ASSERT_EQ(buttonColor(button), kChosen) << c.name;
        const QPoint groups = placeOf(main->seatGroupScroll);
        const QPoint states = placeOf(main->seatStateScroll);

        // The refresh's own button leaves the focus where the finger put it:
        // the same happens when a screen the board opened closes.
        const int refreshes = received(QStringLiteral("BFZT"));
        if (c.refused)
            sim().setHandler(QStringLiteral("BFZT"), [](const possim::SimRequest &) { return possim::SimReply::dropped(); });
        tap(main->upDeskBtn);
        ASSERT_TRUE(waitFor([&] { return received(QStringLiteral("BFZT")) == refreshes + 1 && !main->hud; })) << c.name;
        if (c.refused) {
            ASSERT_TRUE(waitForAlert(QStringLiteral("桌台状态查询失败，请重试"))) << c.name;
            closeAlerts();
            sim().removeHandler(QStringLiteral("BFZT"));
        }
        flush();

        EXPECT_EQ(placeOf(main->seatGroupScroll), groups) << c.name << ": the group row";
        EXPECT_EQ(placeOf(main->seatStateScroll), states) << c.name << ": the state row";
        QPushButton *under = rowButtonAt(main, tapped);
        ASSERT_TRUE(under) << c.name;
        EXPECT_EQ(under->text(), title) << c.name;
        EXPECT_EQ(under, buttons().value(c.button)) << c.name << ": the rebuilt button";
        EXPECT_EQ(buttonColor(under), kChosen) << c.name << ": still chosen";
    }
}

// The rows scroll across only. Whether or not its scroll bar shows, a row
// shows its buttons and badges whole, the buttons' borders included, and has
// no range up and down: a plain wheel turn (which scrolls it across), the
// Down key or a button brought into view leaves it at the top. The mouse
// still takes it to its last button.
TEST_F(WaiterDeskBoard, TheGroupAndStateRowsShowTheirButtonsWholeAndScrollAcrossOnly)
{
    addGroups();
    WaiterMainViewCtrl *main = openMain();
    ASSERT_TRUE(main);
    flush();
    const QString folder = QStringLiteral(MENU_BINARY_DIR "/test-output");
    QDir().mkpath(folder);
    const struct
    {
        const char *name;
        QScrollArea *row;
        QList<QPushButton *> buttons;
        QList<QLabel *> badges;
        int frameHeight;
    } rows[] = {
        {"group-row", main->seatGroupScroll, main->seatGroupButtons(), {}, 58},
        {"state-row", main->seatStateScroll, main->seatStateButtons(), main->seatStateBadges(), 96},
    };
    for (const auto &r : rows) {
        EXPECT_EQ(r.row->height(), r.frameHeight) << r.name;
        // Each state's badge, then its button: the last item is the last button.
        QList<QWidget *> items;
        for (qsizetype i = 0; i < r.buttons.size(); ++i) {
            if (i < r.badges.size())
                items << r.badges[i];
            items << r.buttons[i];
        }
        testsupport::expectScrollsAcrossOnly(r.row, items, r.name);

        // Drawn: the buttons in the row's frame show their lower border.
        const QImage drawn = r.row->grab().toImage();
        drawn.save(folder + QStringLiteral("/desk-board-%1.png").arg(QLatin1String(r.name)));
        for (const QPushButton *button : r.buttons) {
            const QPoint border = button->mapTo(r.row, QPoint(button->width() / 2, button->height() - 1));
            if (r.row->rect().contains(border)) {
                EXPECT_EQ(drawn.pixelColor(border).name(), QColor(Qt::black).name())
                    << r.name << " " << button->text().toStdString();
            }
        }
    }
}

// The road of the report: a board of more than 300 desks, the state "占用"
// chosen, a desk, its bill and back. The board refreshes as it comes back,
// whether the bill was answered or refused, and both rows stay where they were.
TEST_F(WaiterDeskBoard, BackFromTheBillTheRowsAreWhereTheyWere)
{
    addDesks();
    addGroups();
    for (const char *desk : {"A02", "A05", "V01"})
        ASSERT_TRUE(sim().restaurant().setTableState(QString::fromLatin1(desk), QStringLiteral("占用")));
    sim().restaurant().bills.insert(QStringLiteral("A05"), possim::SimBill{});
    WaiterMainViewCtrl *main = openMain();
    ASSERT_TRUE(main);
    ASSERT_GE(main->seatColl->numberOfItems(), 300);
    ASSERT_TRUE(activateWindow()) << "the window never became active";
    flush();

    for (const bool refused : {false, true}) {
        const char *name = refused ? "bill refused" : "bill answered";
        QPushButton *occupied = main->seatStateButtons().value(2);
        ASSERT_TRUE(occupied);
        ASSERT_EQ(occupied->text(), QStringLiteral("占用"));
        const QPoint tapped = occupied->mapTo(platform::ScreenHost::window(), occupied->rect().center());
        fingerTap(occupied);
        flush();
        const QPoint groups = placeOf(main->seatGroupScroll);
        const QPoint states = placeOf(main->seatStateScroll);
        ASSERT_EQ(main->seatColl->numberOfItems(), 3) << name;

        QWidget *tile = deskTile(main, QStringLiteral("A05"));
        ASSERT_TRUE(tile) << name;
        fingerTap(tile);
        ASSERT_TRUE(main->first) << name;
        if (refused)
            sim().setHandler(QStringLiteral("ZDCX"), [](const possim::SimRequest &) { return possim::SimReply::dropped(); });
        const int queries = received(QStringLiteral("ZDCX"));
        QWidget *billRow = functionRow(main, QStringLiteral("账单查询"));
        ASSERT_TRUE(billRow) << name;
        fingerTap(billRow);
        auto *bill = topAs<SenderPaperViewCtl>();
        ASSERT_TRUE(bill) << name;
        ASSERT_TRUE(waitFor([&] { return received(QStringLiteral("ZDCX")) == queries + 1 && !bill->hud; })) << name;
        if (refused) {
            ASSERT_TRUE(waitFor([] { return !alertMessages().isEmpty(); })) << name;
            closeAlerts();
            sim().removeHandler(QStringLiteral("ZDCX"));
        }
        const int refreshes = received(QStringLiteral("BFZT"));
        fingerTap(bill->closeButton);
        ASSERT_TRUE(waitFor([&] {
            return topAs<WaiterMainViewCtrl>() == main && received(QStringLiteral("BFZT")) == refreshes + 1 && !main->hud;
        })) << name;
        flush();

        EXPECT_EQ(placeOf(main->seatGroupScroll), groups) << name << ": the group row";
        EXPECT_EQ(placeOf(main->seatStateScroll), states) << name << ": the state row";
        QPushButton *under = rowButtonAt(main, tapped);
        ASSERT_TRUE(under) << name;
        EXPECT_EQ(under->text(), QStringLiteral("占用")) << name;
        EXPECT_EQ(buttonColor(under), kChosen) << name;
        EXPECT_EQ(main->seatColl->numberOfItems(), 3) << name << ": the occupied desks";
    }
}

// Under a finger, through the window: the desk grid scrolls up and down and
// the group and state rows across with a drag that starts on a tile or a
// button, which then chooses nothing; a tap in place chooses at once. A drag
// across a row leaves it where it is.
TEST_F(WaiterDeskBoard, TheGridAndTheRowsScrollUnderAFingerAndATapInPlaceChooses)
{
    addDesks();
    addGroups();
    WaiterMainViewCtrl *main = openMain();
    ASSERT_TRUE(main);
    flush();
    main->first.reset();

    // A tile of the grid's second line, which a drag up by less than a line
    // keeps in view.
    WaiterMainSeatCollView *grid = main->seatColl;
    const int columns = (grid->viewport()->width() - 16 + grid->interitemSpacing)
                        / (grid->itemSize.width() + grid->interitemSpacing);
    QWidget *tile = grid->cellForItem(columns + 1);
    ASSERT_TRUE(tile);
    const auto &desks = main->waiterMainSeatInfoDataSource->seatInfoArr;
    const QString deskCode = desks->at(size_t(columns + 1))->code;
    const int drag = grid->itemSize.height() / 2 + grid->lineSpacing;
    EXPECT_TRUE(testsupport::dragsAndTaps(grid, tile, QPoint(0, -drag), [&] { return bool(main->first); }))
        << "the desk grid";
    ASSERT_TRUE(main->first);
    EXPECT_EQ(main->first->code, deskCode);
    expectTilesShowTheList(main);

    const struct
    {
        const char *name;
        QScrollArea *row;
        QList<QPushButton *> buttons;
    } rows[] = {
        {"group row", main->seatGroupScroll, main->seatGroupButtons()},
        {"state row", main->seatStateScroll, main->seatStateButtons()},
    };
    for (const auto &r : rows) {
        if (r.row->horizontalScrollBar()->maximum() == 0)
            continue; // the states fit: nothing to drag
        // The second button, dragged left by less than its width.
        QPushButton *button = r.buttons.at(1);
        ASSERT_NE(buttonColor(button), kChosen) << r.name;
        EXPECT_TRUE(testsupport::dragsAndTaps(r.row, button, QPoint(-button->width() / 2, 0),
                                              [&] { return buttonColor(button) == kChosen; }))
            << r.name;
        // Across the row: nothing moves, nothing is chosen.
        QPushButton *third = r.buttons.at(2);
        const QPoint before = testsupport::scrollPlace(r.row);
        testsupport::fingerDrag(third, third->rect().center(), QPoint(0, 40));
        testsupport::waitForRest(r.row);
        EXPECT_EQ(testsupport::scrollPlace(r.row), before) << r.name;
        EXPECT_NE(buttonColor(third), kChosen) << r.name;
    }
    EXPECT_GT(main->seatGroupScroll->horizontalScrollBar()->maximum(), 0) << "the groups overflow their row";
}

namespace {


} // namespace

// A long drag that starts on a desk of the grid's top line carries that
// desk out of view: its tile is put back and hidden under the finger, and a
// refresh that arrives meanwhile fills the grid anew. The grid follows the
// finger all the way, chooses no desk, and comes to rest at the release;
// then a tap in place chooses a desk, and the grid's scroll bar pages it at a
// click in its groove and scrolls it under a drag of its handle.
TEST_F(WaiterDeskBoard, ADragThatCarriesItsDeskOutOfViewLeavesTheGridFree)
{
    addDesks();
    WaiterMainViewCtrl *main = openMain();
    ASSERT_TRUE(main);
    flush();
    WaiterMainSeatCollView *grid = main->seatColl;
    QScrollBar *bar = grid->verticalScrollBar();
    ASSERT_TRUE(bar->isVisible());
    const QPoint by(0, -240);
    ASSERT_GT(bar->maximum(), 3 * -by.y());

    const struct
    {
        const char *name;
        bool refresh; // a desk-state refresh arrives while the finger is down
    } cases[] = {
        {"a plain drag", false},
        {"a refresh mid-drag", true},
    };
    for (const auto &c : cases) {
        bar->setValue(0);
        flush();
        main->first.reset();
        QWidget *tile = grid->cellForItem(1);
        ASSERT_TRUE(tile) << c.name;
        const QPoint from = tile->mapTo(grid->viewport(), tile->rect().center());
        const QPoint before = testsupport::scrollPlace(grid);
        const int refreshes = received(QStringLiteral("BFZT"));
        bool refreshed = false;
        testsupport::fingerDrag(grid->viewport(), from, by, 150, [&](QPoint moved) {
            if (!c.refresh || refreshed || moved.y() > -60)
                return;
            refreshed = true;
            main->updateTableState();
            EXPECT_TRUE(waitFor([&] { return received(QStringLiteral("BFZT")) == refreshes + 1 && !main->hud; }))
                << c.name;
        });
        EXPECT_EQ(refreshed, c.refresh) << c.name;
        testsupport::waitForRest(grid);
        EXPECT_EQ(QScroller::scroller(grid->viewport())->state(), QScroller::Inactive) << c.name;
        EXPECT_NEAR(testsupport::scrollPlace(grid).y() - before.y(), -by.y(), testsupport::dragSlack(grid))
            << c.name << ": the grid follows the finger to its end";
        EXPECT_FALSE(main->first) << c.name << ": a drag chooses no desk";

        const QList<int> shown = grid->indexPathsForVisibleItems();
        ASSERT_GT(shown.size(), 8) << c.name;
        const int item = shown.at(shown.size() / 2);
        QWidget *next = grid->cellForItem(item);
        ASSERT_TRUE(next && grid->viewport()->rect().contains(next->mapTo(grid->viewport(), next->rect().center())))
            << c.name;
        testsupport::fingerTapThroughWindow(next, next->rect().center());
        ASSERT_TRUE(main->first) << c.name << ": the next tap chooses a desk";
        EXPECT_EQ(main->first->code, main->waiterMainSeatInfoDataSource->seatInfoArr->at(size_t(item))->code)
            << c.name;

        // The bar pages under a tap in its groove and follows a drag of its handle.
        EXPECT_TRUE(testsupport::barAnswers(bar)) << c.name;
    }
}
