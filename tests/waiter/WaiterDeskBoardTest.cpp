// The waiter main screen's desk grid at the size of a large dining room:
// only the tiles in view exist, a tap redraws the two desks it changes, a
// group or state choice fills the tiles it has again, and a refresh fills
// the grid once.
#include "WaiterTestEnv.h"

#include "model/SeatInfoOper.h"
#include "platform/ProgressOverlay.h"
#include "waiter/WaiterMainSeatCollView.h"
#include "waiter/WaiterMainSeatInfoCollCell.h"
#include "waiter/WaiterMainSeatInfoDataSource.h"
#include "waiter/WaiterMainViewCtrl.h"

#include <QApplication>
#include <QHash>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>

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
