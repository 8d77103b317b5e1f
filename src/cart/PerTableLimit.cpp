/*
 * Computes the two numbers of the per-table limit check: limitOf sums allowances over a size's
 * customer types, and orderedOf sums the quantities already in the cart for a dish.
 */
#include "cart/PerTableLimit.h"

#include "basedata/BaseDataFields.h"
#include "cart/ShopCartInfo.h"
#include "cart/ShopCartOper.h"

namespace PerTableLimit {

const QString NOTICE = QStringLiteral(
    "亲爱的贵客您好：\n您当前所点品项，超过台位人数最大限量，多于数量将按照品项单价进行加价，如需点选，请呼叫服务员，给您带来的不便敬请谅解。");

float limitOf(const ShopCartOper &cart, const FoodItemPtr &dish, const FoodItemSpecPtr &spec)
{
    if (!dish || cart.orderMode != QLatin1String("2") || dish->foodOrderMode != QLatin1String("2") || !spec)
        return 0.0f;
    float limit = 0.0f;
    for (const CustomerTypePtr &type : spec->foodCustomerType) {
        if (!type)
            continue;
        const auto count = cart.manNumberArray.constFind(type->code);
        if (count == cart.manNumberArray.constEnd())
            continue;
        // e.g. one type with maximum 2 and 3 guests and another with maximum 1 and 2 guests give
        // 2*3 + 1*2 = 8.
        const std::optional<float> most = basedata::strictFloat(type->maxOrderNumber);
        const std::optional<float> guests = basedata::strictFloat(*count);
        if (!most || !guests)
            continue;
        limit += *most * *guests;
    }
    return limit;
}

float orderedOf(const ShopCartOper &cart, const FoodItemPtr &dish, const ShopCartInfo *except)
{
    if (!dish)
        return 0.0f;
    float sum = 0.0f;
    for (const ShopCartInfoPtr &line : cart.shopCartAllArr) {
        // Matches by dish code, so lines of every size count; except is compared by raw pointer.
        if (line && line.get() != except && line->foodItem && line->foodItem->code == dish->code)
            sum += line->num;
    }
    return sum;
}

} // namespace PerTableLimit
