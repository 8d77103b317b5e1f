#pragma once
#include "cart/ShopCartInfo.h"
#include "dish/TableView.h"

#include <QPointer>

namespace platform {
class Screen;
}

// The size table's delegate: a tap on a row makes that size the cart line's
// size and tells the dish detail screen, which redraws.
class FoodInfoSpecTabDelg : public TableViewDelegate
{
public:
    ShopCartInfoPtr shopCartInfo;            // the cart line being edited
    QPointer<platform::Screen> controller;   // told through specTableSel when it is the dish detail

    int tableView_heightForRowAtIndexPath(TableView *tableView, int section, int row) override { return 44; }
    void tableView_didSelectRowAtIndexPath(TableView *tableView, int section, int row) override;
};
