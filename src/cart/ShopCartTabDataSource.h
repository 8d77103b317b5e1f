#pragma once
#include <QString>

class ShopCartTableView;
class ShopCartTabCell;

// What the pop-up cart's table holds, read afresh from the shared waiter
// cart (MenuData::sharedInstance().shopCartOper) on every call: one section
// per line of shopCartArr, in order, and in a line's section one row per
// chosen set-meal item, in order. The section headers (the lines
// themselves) come from ShopCartTabDelg.
class ShopCartTabDataSource
{
public:
    static constexpr const char *TAG = "ShopCartTabDataSource";

    int numberOfSectionsInTableView(const ShopCartTableView *table) const;
    int tableView_numberOfRowsInSection(const ShopCartTableView *table, int section) const;
    // A cell of the table set up as the set-meal sub-line: name text only,
    // the top separator, the buttons and the other texts hidden or empty.
    ShopCartTabCell *tableView_cellForRowAtIndexPath(ShopCartTableView *table, int section, int row) const;

    // The sub-line's text: four blanks, "┣", the item's name, " x " and its
    // quantity in portions (MenuTools::showNumStr); empty outside the cart.
    static QString subLineName(int section, int row);
};
