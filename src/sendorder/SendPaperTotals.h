#pragma once
#include "cart/ShopCartInfo.h"
#include "cart/ShopCartOper.h"
#include "model/CustomerType.h"

#include <QString>
#include <vector>

// What the send-order screen writes from the cart: the header texts, the
// whole-order memo line, the money line and the state of the select-all
// indicator. Pure functions of the cart, read afresh at every call.
namespace SendPaperTotals {

// The groups the screen shows: the lines not sent when the list mode
// (orderClickMode) is "1", every line otherwise.
const std::vector<ShopCartKindGroup> &shownGroups(const ShopCartOper &cart);

// A line the waiter may tick: not sent ("2", "3") and not of a hidden kind.
bool isTickable(const ShopCartInfo &line);
// Whether the cart's ticks hold that very line.
bool isTicked(const ShopCartOper &cart, const ShopCartInfoPtr &line);

struct SelectAll
{
    bool anyTickable = false; // the button takes touches, label and tick shown
    bool allTicked = true;    // the tick is "rememberPasswordSelected"
};
// Over the shown groups' tickable lines only.
SelectAll selectAll(const ShopCartOper &cart);

// "服务员: " + userName; "客位编号: " + the table's code; "开单时间: " +
// openDeskTime.
QString waiterText(const ShopCartOper &cart);
QString deskText(const ShopCartOper &cart);
QString openTimeText(const ShopCartOper &cart);
// The guests text of the bill header (GuestsText::of).
QString guestsText(const ShopCartOper &cart, const std::vector<CustomerTypePtr> &customerTypes);
// Each whole-order memo's name and a blank, then the free text.
QString memoText(const ShopCartOper &cart);
// "    合计价格: ￥" + the cart's total; at a buffet table (order mode "2")
// "    自助菜品金额: ￥" + selfHelpMoney as stored, "    零点菜品金额: ￥" + the
// total less the buffet amount (never below 0), "    合计金额: ￥" + the total.
// A buffet amount that is no number counts 0.
QString moneyText(const ShopCartOper &cart);

// The lines the send confirmation counts: ticked lines still in the cart
// that the order sends at once. A ticked line already sent (a group's tick
// takes those too) changes nothing in the order: with only such lines
// ticked the order saves, and the confirmation says so.
int tickedCount(const ShopCartOper &cart);

} // namespace SendPaperTotals
