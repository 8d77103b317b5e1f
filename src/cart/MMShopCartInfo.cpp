/*
 * Computes a page-mode cart line's totals and memo strings. The totals go through totalFrom, which
 * multiplies the chosen unit price by num and hands it to CartLineMoney::withExtras. The memo
 * strings follow the same split as the money: a dish with its own memo list gives only the chosen
 * request, any other dish gives every chosen memo, each followed by a blank, and then the typed
 * memo.
 */
#include "cart/MMShopCartInfo.h"

#include "cart/CartLineMoney.h"

#include <algorithm>

namespace {
bool hasOwnMemoList(const FoodItemPtr &dish) { return dish && !dish->itemRequestList.empty(); }
} // namespace

float MMShopCartInfo::totalFrom(float unitPrice) const
{
    // Example: unit price 10 and num 2 give 20, before memo and set-meal surcharges.
    return CartLineMoney::withExtras(unitPrice * num, foodItem, selItemRequest, selMemoInfoArr, selPackageItemArr, num);
}

float MMShopCartInfo::getSelfTotal() const { return totalFrom(CartLineMoney::unitPrice(selSpec, false)); }

float MMShopCartInfo::getSelfVipTotal() const { return totalFrom(CartLineMoney::unitPrice(selSpec, true)); }

float MMShopCartInfo::getSelfSingleTotal() const
{
    return CartLineMoney::singleTotal(selSpec, foodItem, selPackageItemArr);
}

QString MMShopCartInfo::getMemoTitleToString() const
{
    // For such dishes the typed inputMemo is left out.
    if (hasOwnMemoList(foodItem))
        return selItemRequest ? selItemRequest->memoInfoName : QString();
    QString text;
    for (const MemoInfoPtr &memo : selMemoInfoArr) {
        if (memo)
            text += memo->memoInfoName + QLatin1Char(' ');
    }
    if (!inputMemo.isEmpty())
        text += inputMemo;
    return text;
}

QString MMShopCartInfo::getMemoInfoToString()
{
    if (hasOwnMemoList(foodItem))
        return selItemRequest ? selItemRequest->memoInfoCode : QString();
    // Sorts the member array itself, so the line keeps the new order. The sort is stable, so equal
    // codes keep their order, and null memos sort as an empty code. Example: codes "B", "A" give
    // "A B " followed by any inputMemo.
    std::stable_sort(selMemoInfoArr.begin(), selMemoInfoArr.end(), [](const MemoInfoPtr &a, const MemoInfoPtr &b) {
        const QString ca = a ? a->memoInfoCode : QString();
        const QString cb = b ? b->memoInfoCode : QString();
        // A case-sensitive comparison of UTF-16 units, not CartText's code-point order.
        return QString::compare(ca, cb, Qt::CaseSensitive) < 0;
    });
    QString text;
    for (const MemoInfoPtr &memo : selMemoInfoArr) {
        if (memo)
            text += memo->memoInfoCode + QLatin1Char(' ');
    }
    if (!inputMemo.isEmpty())
        text += inputMemo;
    return text;
}
