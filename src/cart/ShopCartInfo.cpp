#include "cart/ShopCartInfo.h"

#include "basedata/BaseDataFields.h"
#include "cart/CartLineMoney.h"
#include "cart/CartText.h"
#include "foundation/MenuTools.h"
#include "model/MenuData.h"
#include "model/UserInfoModel.h"

#include <algorithm>

namespace {

// Foundation's lenient reading: the longest leading number, 0 when none.
float lenient(const QString &text) { return MenuTools::str2Float(text, 0.0f); }

bool hasOwnRequests(const FoodItemPtr &dish) { return dish && !dish->itemRequestList.empty(); }

bool isTwo(const QString &text) { return text == QLatin1String("2"); }

// The member price applies when the logged-in member's table is the very
// table record of the cart (not one with the same code) and the member has
// a card number.
bool memberPriceApplies()
{
    const std::shared_ptr<UserInfoModel> member = UserInfoModel::shareInstance();
    const std::shared_ptr<ShopCartOper> cart = MenuData::sharedInstance().shopCartOper;
    return member && cart && member->seatInfo && member->seatInfo == cart->seatInfoSelected
        && !member->card_no.isEmpty();
}

} // namespace

float ShopCartInfo::getSelfTotal()
{
    const std::shared_ptr<ShopCartOper> cart = MenuData::sharedInstance().shopCartOper;
    float quantity = num;
    if (cart && isTwo(cart->orderMode) && foodItem && isTwo(foodItem->foodOrderMode))
        quantity = orderNum;

    float total = 0.0f;
    if (sendFlag != QLatin1String("1") && !subtotal_price.isEmpty()) {
        // A sent line totals the server's subtotal. A text that is no number
        // as a whole gives its leading number.
        const std::optional<float> strict = basedata::strictFloat(subtotal_price);
        total = strict ? *strict : lenient(subtotal_price);
        // Written back only in a form that reads as the same amount: the
        // six-digit form would turn 12345.67 into 12345.7.
        const QString text = MenuTools::floatStr(total);
        const std::optional<float> again = basedata::strictFloat(text);
        if (again && *again == total)
            subtotal_price = text;
        return total;
    }

    const float unit = CartLineMoney::unitPrice(selSpec, selSpec && memberPriceApplies());
    total = CartLineMoney::withExtras(quantity * unit, foodItem, selItemRequest, selMemoInfoArr, selPackageItemArr,
                                      num);
    subtotal_price = MenuTools::floatStr(total);
    return total;
}

float ShopCartInfo::getSelfSingleTotal() const
{
    return CartLineMoney::singleTotal(selSpec, foodItem, selPackageItemArr);
}

QString ShopCartInfo::getMemoInfoToString()
{
    if (hasOwnRequests(foodItem))
        return selItemRequest ? selItemRequest->memoInfoCode : QString();
    std::stable_sort(selMemoInfoArr.begin(), selMemoInfoArr.end(), [](const MemoInfoPtr &a, const MemoInfoPtr &b) {
        return CartText::less(a ? a->memoInfoCode : QString(), b ? b->memoInfoCode : QString());
    });
    QString text;
    for (const MemoInfoPtr &memo : selMemoInfoArr) {
        if (memo)
            text += memo->memoInfoCode + QLatin1Char(' ');
    }
    text += inputMemo;
    return text;
}
