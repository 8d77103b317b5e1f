/*
 * Computes a cart line's money. unitPrice gives the price callers multiply by quantity, withExtras
 * adds memo and set-meal surcharges to that total, and singleTotal gives one portion at the
 * ordinary price without memos.
 */
#include "cart/CartLineMoney.h"

#include "basedata/BaseDataFields.h"
#include "foundation/MenuTools.h"

namespace CartLineMoney {

namespace {
// Foundation's lenient reading: the longest leading number, 0 when none.
float lenient(const QString &text) { return MenuTools::str2Float(text, 0.0f); }
} // namespace

float unitPrice(const FoodItemSpecPtr &spec, bool memberPrice)
{
    if (!spec)
        return 0.0f;
    // An empty member price is skipped; one that strictFloat rejects falls through to the ordinary
    // price.
    if (memberPrice && !spec->vipPrice.isEmpty()) {
        if (const std::optional<float> vip = basedata::strictFloat(spec->vipPrice))
            return *vip;
    }
    return lenient(spec->price);
}

float withExtras(float total, const FoodItemPtr &dish, const MemoInfoPtr &selItemRequest,
                 const std::vector<MemoInfoPtr> &selMemoInfoArr, const std::vector<SelPkgItemInfoPtr> &selPackageItemArr,
                 float num)
{
    // Example: with num 2, a fixed memo of 2 adds 2 and a per-portion memo of 3 adds 6, so a base
    // of 20 becomes 28.
    auto addMemo = [&](const MemoInfoPtr &memo) {
        if (!memo)
            return;
        const float p = lenient(memo->memoInfoPrice);
        if (memo->addPriceType == MemoInfo::ADDPRICE_FIX)
            total += p;
        else
            total += p * num;
    };
    // A dish with its own memo list counts only selItemRequest; selMemoInfoArr is then ignored
    // entirely.
    if (dish && !dish->itemRequestList.empty()) {
        addMemo(selItemRequest);
    } else {
        for (const MemoInfoPtr &memo : selMemoInfoArr)
            addMemo(memo);
    }
    if (dish && dish->isPackage) {
        for (const SelPkgItemInfoPtr &item : selPackageItemArr) {
            // Each chosen item's total counts once per portion.
            if (item)
                total += item->getSelItemTotalMoney() * num;
        }
    }
    return total;
}

float singleTotal(const FoodItemSpecPtr &spec, const FoodItemPtr &dish,
                  const std::vector<SelPkgItemInfoPtr> &selPackageItemArr)
{
    float total = unitPrice(spec, false);
    // Uses the ordinary price even for members, and the set-meal totals are not multiplied by any
    // quantity.
    if (dish && dish->isPackage) {
        for (const SelPkgItemInfoPtr &item : selPackageItemArr) {
            if (item)
                total += item->getSelItemTotalMoney();
        }
    }
    return total;
}

} // namespace CartLineMoney
