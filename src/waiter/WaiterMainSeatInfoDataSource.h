#pragma once
#include "model/SeatInfo.h"
#include "waiter/WaiterMainSeatCollView.h"

#include <QColor>
#include <QString>
#include <optional>
#include <vector>

class WaiterMainSeatInfoCollCell;

// The waiter main screen's desk grid: one section, one tile per desk of
// seatInfoArr (the catalogue's own records), painted in the colour of the
// desk's state, the desk of selSeatCode outlined. The grid asks for the
// tiles in view only.
class WaiterMainSeatInfoDataSource : public WaiterMainSeatCollView::DataSource
{
public:
    std::optional<std::vector<SeatInfoPtr>> seatInfoArr; // absent at creation
    QString selSeatCode; // the outlined desk; "" outlines none

    // Registers the tile and the plain cell on the grid.
    static void registerCells(WaiterMainSeatCollView *grid);

    int collectionView_numberOfItemsInSection(WaiterMainSeatCollView *collectionView, int section) override;
    QWidget *collectionView_cellForItemAtIndexPath(WaiterMainSeatCollView *collectionView, int section,
                                                   int item) override;

    // A tile's colours: the state's background (bgR, bgG, bgB, bgA read as
    // hexadecimal) and the darker shade of its texts and message badge (50
    // less of each of red, green and blue, never below 1, the same alpha). A
    // part that does not read as hexadecimal (a desk no state refresh has
    // named) gives the light grey of an unknown state.
    struct TileColors
    {
        QColor background;
        QColor text;
    };
    static TileColors tileColors(const SeatState &state);
    static int darker(int component) { return component - 50 < 1 ? 1 : component - 50; }

    // Fills a tile from the desk; selected outlines it. A tile filled again
    // with what it shows is left as it is (and not painted again).
    static void fillCell(WaiterMainSeatInfoCollCell *cell, const SeatInfo &seat, bool selected);
};
