/*
 * Reads the shared cart to give the send-order screen its header texts, memo line, money line,
 * select-all state and the count the send confirmation uses, without changing the cart. Each
 * function walks the cart's groups or ticks afresh at every call.
 */
#include "sendorder/SendPaperTotals.h"

#include "basedata/BaseDataFields.h"
#include "cart/GuestsText.h"
#include "foundation/MenuTools.h"
#include "sendorder/SendPaperOrder.h"

#include <algorithm>
#include <unordered_set>

namespace SendPaperTotals {

const std::vector<ShopCartKindGroup> &shownGroups(const ShopCartOper &cart)
{
    // Any list mode other than the exact string "1", including an empty one, shows every line.
    return cart.orderClickMode == QLatin1String("1") ? cart.shopCartKindArr : cart.shopCartKindAllArr;
}

bool isTickable(const ShopCartInfo &line)
{
    // Send flags "2" and "3" mark a line as sent; any other flag, empty included, counts as not
    // sent.
    if (line.sendFlag == QLatin1String("2") || line.sendFlag == QLatin1String("3"))
        return false;
    // A line without a dish item is tickable when not sent.
    return !(line.foodItem && line.foodItem->fihidden == QLatin1String("2"));
}

bool isTicked(const ShopCartOper &cart, const ShopCartInfoPtr &line)
{
    // Ticks match by pointer, so an equal copy of a line does not count as ticked.
    return std::find(cart.shopCartSelected.begin(), cart.shopCartSelected.end(), line) != cart.shopCartSelected.end();
}

SelectAll selectAll(const ShopCartOper &cart)
{
    // The ticks as a set: every line of the list is looked up in them.
    const std::unordered_set<const ShopCartInfo *> ticked = [&] {
        // Keyed by raw pointer, matching isTicked's pointer comparison.
        std::unordered_set<const ShopCartInfo *> set;
        set.reserve(cart.shopCartSelected.size());
        for (const ShopCartInfoPtr &line : cart.shopCartSelected)
            set.insert(line.get());
        return set;
    }();
    // With no tickable line the defaults stand: anyTickable false and allTicked true.
    SelectAll state;
    for (const ShopCartKindGroup &group : shownGroups(cart)) {
        for (const ShopCartInfoPtr &line : group.lines) {
            // Null lines and lines that cannot be ticked decide nothing.
            if (!line || !isTickable(*line))
                continue;
            state.anyTickable = true;
            if (!ticked.contains(line.get()))
                state.allTicked = false;
        }
    }
    return state;
}

QString waiterText(const ShopCartOper &cart) { return QStringLiteral("服务员: ") + cart.userName; }

QString deskText(const ShopCartOper &cart)
{
    // Without a selected table the text ends after the label.
    return QStringLiteral("客位编号: ") + (cart.seatInfoSelected ? cart.seatInfoSelected->code : QString());
}

QString openTimeText(const ShopCartOper &cart) { return QStringLiteral("开单时间: ") + cart.openDeskTime; }

QString guestsText(const ShopCartOper &cart, const std::vector<CustomerTypePtr> &customerTypes)
{
    return GuestsText::of(cart, customerTypes);
}

QString memoText(const ShopCartOper &cart)
{
    QString text;
    for (const MemoInfoPtr &memo : cart.tableMemoArr) {
        if (memo)
            text += memo->memoInfoName + QLatin1Char(' ');
    }
    return text + cart.custInputMemo;
}

QString moneyText(const ShopCartOper &cart)
{
    const float total = cart.getShopCartAllTotal();
    if (cart.orderMode != QLatin1String("2"))
        return QStringLiteral("    合计价格: ￥") + MenuTools::showMoneyStr(total);
    // A buffet amount that is not a number counts as 0 here, while the text still shows it as
    // stored.
    const float buffet = basedata::strictFloat(cart.selfHelpMoney).value_or(0.0f);
    // E.g. a total of 120 with a buffet amount of 150 gives an à la carte amount of 0, not -30.
    const float alaCarte = std::max(total - buffet, 0.0f);
    return QStringLiteral("    自助菜品金额: ￥") + cart.selfHelpMoney + QStringLiteral("    零点菜品金额: ￥")
           + MenuTools::showMoneyStr(alaCarte) + QStringLiteral("    合计金额: ￥") + MenuTools::showMoneyStr(total);
}

int tickedCount(const ShopCartOper &cart)
{
    int count = 0;
    for (const ShopCartInfoPtr &line : cart.shopCartSelected) {
        // A ticked line counts only if SendPaperOrder::writesLine accepts it and the same pointer
        // is still among the cart's lines.
        if (line && SendPaperOrder::writesLine(*line)
            && std::find(cart.shopCartAllArr.begin(), cart.shopCartAllArr.end(), line) != cart.shopCartAllArr.end())
            ++count;
    }
    return count;
}

} // namespace SendPaperTotals
