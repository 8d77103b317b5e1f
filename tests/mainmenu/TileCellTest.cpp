// The dish tiles' buttons: the tag each press stamps and the place it
// reports, and a press after the receiver has gone.
#include "support/Gestures.h"
#include "support/TestEnv.h"

#include "mainmenu/MainMenuFoodCollCell.h"
#include "mainmenu/MainMenuSeachCollCell.h"

#include <QPushButton>

namespace {

// One reported press: the pressed button's tag and the three indices the tile passed on; the
// defaulted == lets EXPECT_EQ compare whole records.
struct Press
{
    int tag, first, second, item;
    bool operator==(const Press &) const = default;
};

// Takes the tiles' place of receiver and keeps every press in order, so each tap is checked by
// taking the last entry.
class Recorder : public MainMenuFoodCollInteface
{
public:
    void onBtnCollectionViewCellImgClick(QAbstractButton *button, int first, int second, int item) override
    {
        presses.append({MainMenuTileCell::tagOf(button), first, second, item});
    }
    QList<Press> presses;
};

// Runs the same checks on the main grid's tile and on the search tile, since both report through
// the same receiver interface.
template <typename Cell>
void checkPresses()
{
    Cell cell;
    auto recorder = std::make_shared<Recorder>();
    // The tile holds the receiver through a shared pointer, which the end of the checks drops to
    // see that a later press does nothing.
    cell.mainMenuFoodCollInterface = recorder;
    for (QPushButton *b : {static_cast<QPushButton *>(cell.foodItemAdd), static_cast<QPushButton *>(cell.foodItemMul),
                           static_cast<QPushButton *>(cell.foodItemMultiSpecification)})
        b->show();

    testsupport::tap(cell.btnFoodInfo);
    EXPECT_EQ(recorder->presses.takeLast(), (Press{1, 0, 0, 0})) << "a tile never filled reports 0, 0, 0";
    cell.indexFirstKind = 1;
    cell.indexSecondKind = 4;
    cell.indexItem = 2;
    // A stale tag of 7 must not reach the report: the add button still reports 2, twice in a row,
    // so each press stamps its own tag.
    cell.foodItemAdd->setProperty("tag", 7); // whatever tag it had
    const struct
    {
        QPushButton *button;
        int tag;
    } cases[] = {{cell.btnFoodInfo, 1}, {cell.foodItemMultiSpecification, 1}, {cell.foodItemAdd, 2},
                 {cell.foodItemAdd, 2}, {cell.foodItemMul, 3}};
    for (const auto &c : cases) {
        testsupport::tap(c.button);
        // takeLast empties the list after each tap, so a size of 1 means that tap made exactly one
        // report.
        ASSERT_EQ(recorder->presses.size(), 1) << qPrintable(c.button->objectName());
        EXPECT_EQ(recorder->presses.takeLast(), (Press{c.tag, 1, 4, 2})) << qPrintable(c.button->objectName());
    }

    // The receiver gone: a press does nothing.
    std::weak_ptr<Recorder> gone = recorder;
    recorder.reset();
    ASSERT_TRUE(gone.expired());
    testsupport::tap(cell.foodItemAdd);
    // With no receiver left, the press still leaves the add button's tag at 2.
    EXPECT_EQ(MainMenuTileCell::tagOf(cell.foodItemAdd), 2);
}

} // namespace

TEST(TileCell, MainTilePressesReportTagAndPlace) { checkPresses<MainMenuFoodCollCell>(); }

TEST(TileCell, SearchTilePressesReportTagAndPlace) { checkPresses<MainMenuSeachCollCell>(); }

TEST(TileCell, SearchTileButtonPicturesFillTheirButtons)
{
    MainMenuSeachCollCell cell;
    cell.show(); // laid out at its size
    for (QPushButton *b : {static_cast<QPushButton *>(cell.foodItemAdd), static_cast<QPushButton *>(cell.foodItemMul)}) {
        EXPECT_GE(b->width(), 40) << qPrintable(b->objectName());
        // The picture spans the button less 8 pixels at most: for example at least 32 wide in a
        // 40-wide button.
        EXPECT_GE(b->iconSize().width(), b->width() - 8) << qPrintable(b->objectName()) << ": not a dot in a button";
    }
}
