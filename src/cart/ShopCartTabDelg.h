#pragma once
#include "cart/ShopCartInfo.h"
#include "cart/ShopCartTabHeaderInterface.h"

#include <QPointer>
#include <QString>
#include <memory>

class ShopCartTableView;
class ShopCartTabCell;
class ShopCartViewCtl;

// The pop-up cart table's delegate: draws each cart line of the shared
// waiter cart as its section header and carries out the header's buttons
// (one more under the per-table limit, one less with the delete question,
// remove, open the line in the dish or set-meal detail screen).
class ShopCartTabDelg : public ShopCartTabHeaderInterface
{
    Q_OBJECT
public:
    using ShopCartTabHeaderInterface::ShopCartTabHeaderInterface;

    QPointer<ShopCartTableView> shopCartTableView;
    QPointer<ShopCartViewCtl> superController;
    std::weak_ptr<ShopCartInfo> selShopInfo; // the line the delete question is about

    void onHeaderItemClick(int tag, const ShopCartInfoPtr &shopCartInfo) override;

    ShopCartTabCell *tableView_viewForHeaderInSection(ShopCartTableView *table, int section);
    int tableView_heightForHeaderInSection(const ShopCartTableView *table, int section) const;
    int tableView_heightForRowAtIndexPath(const ShopCartTableView *table, int section, int row) const;
    // The delete question's answer: index 1 ("确定") takes one off the line.
    void alertView_willDismissWithButtonIndex(int buttonIndex);

    // Header texts of a line: the dish name (with "[" unit "]" when the dish
    // has two or more sizes), the quantity, "￥" and the money total, and the
    // memo text (the dish's own request only when it has a list of them,
    // else each memo and a blank, then the typed memo; a memo priced above 0
    // shows "+" price when fixed, "*" price when per portion).
    static QString nameText(const ShopCartInfo &line);
    static QString numText(const ShopCartInfo &line);
    static QString totalText(ShopCartInfo &line);
    static QString memoText(const ShopCartInfo &line);

private:
    void addOne(const ShopCartInfoPtr &line);
    void subOne(const ShopCartInfoPtr &line);
    void removeLine(const ShopCartInfoPtr &line);
    void openLine(const ShopCartInfoPtr &line);
    void reloadOwner();
};
