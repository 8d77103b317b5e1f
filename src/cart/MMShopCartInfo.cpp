#include "cart/MMShopCartInfo.h"

#include "basedata/BaseDataFields.h"
#include "foundation/MenuTools.h"

#include <algorithm>

namespace {
// Foundation's lenient reading: the longest leading number, 0 when none.
float lenient(const QString &text) { return MenuTools::str2Float(text, 0.0f); }

bool hasOwnMemoList(const FoodItemPtr &dish) { return dish && !dish->itemRequestList.empty(); }
} // namespace

float MMShopCartInfo::totalFrom(float unitPrice) const
{
    float total = unitPrice * num;
    auto addMemo = [&](const MemoInfoPtr &memo) {
        if (!memo)
            return;
        const float p = MenuTools::str2Float(memo->memoInfoPrice, 0.0f);
        if (memo->addPriceType == MemoInfo::ADDPRICE_FIX)
            total += p;
        else
            total += p * num;
    };
    if (hasOwnMemoList(foodItem)) {
        addMemo(selItemRequest);
    } else {
        for (const MemoInfoPtr &memo : selMemoInfoArr)
            addMemo(memo);
    }
    if (foodItem && foodItem->isPackage) {
        for (const SelPkgItemInfoPtr &item : selPackageItemArr) {
            if (item)
                total += item->getSelItemTotalMoney() * num;
        }
    }
    return total;
}

float MMShopCartInfo::getSelfTotal() const
{
    return totalFrom(selSpec ? lenient(selSpec->price) : 0.0f);
}

float MMShopCartInfo::getSelfVipTotal() const
{
    if (!selSpec)
        return totalFrom(0.0f);
    if (!selSpec->vipPrice.isEmpty()) {
        // A member price that is no number falls back to the ordinary price.
        if (const std::optional<float> vip = basedata::strictFloat(selSpec->vipPrice))
            return totalFrom(*vip);
    }
    return totalFrom(lenient(selSpec->price));
}

float MMShopCartInfo::getSelfSingleTotal() const
{
    float total = selSpec ? lenient(selSpec->price) : 0.0f;
    if (foodItem && foodItem->isPackage) {
        for (const SelPkgItemInfoPtr &item : selPackageItemArr) {
            if (item)
                total += item->getSelItemTotalMoney();
        }
    }
    return total;
}

QString MMShopCartInfo::getMemoTitleToString() const
{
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
    std::stable_sort(selMemoInfoArr.begin(), selMemoInfoArr.end(), [](const MemoInfoPtr &a, const MemoInfoPtr &b) {
        const QString ca = a ? a->memoInfoCode : QString();
        const QString cb = b ? b->memoInfoCode : QString();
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
