#pragma once
#include "cart/ShopCartInfo.h"
#include "platform/FittedLine.h"
#include "dish/TableView.h"
#include "model/FoodItem.h"

#include <QColor>
#include <QString>

// The size table of a dish: one row per size of the dish (foodSpec, in
// order), the size the cart line has chosen marked.
class FoodInfoSpecTabDataSource : public TableViewDataSource
{
public:
    FoodItemPtr foodInfo;        // the dish whose sizes are listed
    ShopCartInfoPtr shopCartInfo; // its cart line being edited

    int numberOfSectionsInTableView(TableView *tableView) override { return 1; }
    int tableView_numberOfRowsInSection(TableView *tableView, int section) override;
    QWidget *tableView_cellForRowAtIndexPath(TableView *tableView, int section, int row) override;

    // Row r's text: "￥ " + price + "/" + unit, then, with a member price, five
    // blanks, "￥ " + member price + "/" + unit; for a set meal the line's
    // one-portion price (general notation) instead of the prices; under the
    // buffet rule "￥ 0/" + unit. Empty outside the list.
    QString rowText(int row) const;
    // The same in parts: each price whole before its unit, which may end in
    // "…" on a narrow row.
    QList<platform::FittedLine::Part> rowParts(int row) const;
    // Whether row r's size is the line's chosen one (the same record).
    bool isChosen(int row) const;

    static QColor chosenBackground() { return QColor(83, 1, 1); }
    static QColor chosenText() { return QColor(Qt::white); }
    static QColor otherBackground() { return QColor(Qt::white); }
    static QColor otherText() { return QColor(0, 0, 0); }
};
