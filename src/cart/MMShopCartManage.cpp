// The page-mode cart's counts and totals.
#include "cart/MMShopCartManage.h"

#include "cart/MMShopCartInfo.h"

// Counts lines, not portions: two lines of 3 portions each give 2.
float MMShopCartManage::getShopCartTotal() const
{
    float count = 0.0f;
    for (const MMShopCartKindGroup &group : shopCartKindArray)
        count += float(group.lines.size());
    return count;
}

// Null lines are skipped; the float sums follow group order, then line order.
float MMShopCartManage::getShopCartAllTotalVip() const
{
    float total = 0.0f;
    for (const MMShopCartKindGroup &group : shopCartKindArray) {
        for (const std::shared_ptr<MMShopCartInfo> &line : group.lines) {
            if (line)
                total += line->getSelfVipTotal();
        }
    }
    return total;
}

// The same walk as the member total, at the ordinary price.
float MMShopCartManage::getShopCartAllTotal() const
{
    float total = 0.0f;
    for (const MMShopCartKindGroup &group : shopCartKindArray) {
        for (const std::shared_ptr<MMShopCartInfo> &line : group.lines) {
            if (line)
                total += line->getSelfTotal();
        }
    }
    return total;
}
