// The kind-list cart: display order, merging equal lines and the bill
// clean-up.
#include "cart/CartText.h"
#include "cart/ShopCartOper.h"

#include "foundation/MenuTools.h"
#include "model/ModelText.h"

#include <QStringList>
#include <algorithm>

namespace {

// "Lower than every integer" for a text that is no integer.
bool rankLess(const std::optional<int> &a, const std::optional<int> &b)
{
    // A missing value (text that is no integer) ranks below any integer, and two missing values
    // rank equal. For example, (none, 5) gives true, (5, none) gives false and (none, none) gives
    // false, which keeps the ordering strict enough for std::stable_sort.
    if (!a)
        return b.has_value();
    return b && *a < *b;
}

// A copy of a line with every field (the bill fields included); lists are
// copied, the records in them shared.
ShopCartInfoPtr copyOf(const ShopCartInfoPtr &line) { return std::make_shared<ShopCartInfo>(*line); }

// What a local line orders, beyond its quantity: two lines with equal keys
// are folded into one by the merge.
struct MergeKey
{
    QString dishCode;
    QString specCode;
    QString memoText;
    QString packageItems; // chosen set-meal items with their quantities, in a fixed order
    QString servingMode;
    QString typedMemo;

    explicit MergeKey(ShopCartInfo &line)
        : dishCode(line.foodItem ? line.foodItem->code : QString())
        , specCode(line.selSpec ? line.selSpec->code : QString())
        , memoText(line.getMemoInfoToString())
        , servingMode(line.qcfs ? line.qcfs->code : QString())
        , typedMemo(line.inputMemo)
    {
        // Each chosen item becomes one entry of group code, item code and quantity joined by a
        // separator. Sorting the entries makes the key independent of the order the items were
        // chosen in: choices B then A and choices A then B give the same string.
        QStringList items;
        for (const SelPkgItemInfoPtr &chosen : line.selPackageItemArr) {
            if (!chosen)
                continue;
            const PackageItemPtr &item = chosen->packageItem;
            items << (item ? item->groupCode : QString()) + QChar(0x1f) + (item ? item->foodItemCode : QString())
                    + QChar(0x1f) + MenuTools::formatNumber("%.9g", double(chosen->num));
        }
        std::sort(items.begin(), items.end(), CartText::less);
        packageItems = items.join(QChar(0x1e));
    }

    // Compares field by field in declaration order, and the first difference decides. Because
    // dishCode comes first, the merge's sort puts all lines of one dish next to each other before
    // it looks at size or memo.
    int compare(const MergeKey &other) const
    {
        for (const auto &[a, b] : {std::pair{&dishCode, &other.dishCode}, std::pair{&specCode, &other.specCode},
                                   std::pair{&memoText, &other.memoText},
                                   std::pair{&packageItems, &other.packageItems},
                                   std::pair{&servingMode, &other.servingMode},
                                   std::pair{&typedMemo, &other.typedMemo}}) {
            if (const int c = CartText::compare(*a, *b))
                return c;
        }
        return 0;
    }
};

// The same sent test as isSent in ShopCartOper.cpp: sendFlag "2" or "3".
bool isSentFlag(const QString &flag) { return flag == QLatin1String("2") || flag == QLatin1String("3"); }

} // namespace

bool ShopCartOper::onShopCartSort(const ShopCartInfoPtr &s1, const ShopCartInfoPtr &s2)
{
    // A null line or a line without a dish gets no number, so it sorts ahead of every numbered
    // dish.
    const auto sortNumber = [](const ShopCartInfoPtr &line) {
        return line && line->foodItem ? ModelText::wholeNumber(line->foodItem->sortNumber) : std::nullopt;
    };
    return rankLess(sortNumber(s1), sortNumber(s2));
}

bool ShopCartOper::onShopCartKindSort(const ShopCartKindGroup &s1, const ShopCartKindGroup &s2)
{
    // The pointer-to-member picks skhidden or code from the same kind, and a group without a kind
    // counts as no integer for both.
    const auto value = [](const ShopCartKindGroup &group, QString SecondKind::*field) {
        return group.secondKind ? ModelText::wholeNumber((*group.secondKind).*field) : std::nullopt;
    };
    const std::optional<int> a = value(s1, &SecondKind::skhidden);
    const std::optional<int> b = value(s2, &SecondKind::skhidden);
    if (rankLess(a, b))
        return true;
    if (rankLess(b, a))
        return false;
    // Higher codes first.
    return rankLess(value(s2, &SecondKind::code), value(s1, &SecondKind::code));
}

void ShopCartOper::sortShopCart()
{
    for (std::vector<ShopCartKindGroup> *groups : {&shopCartKindAllArr, &shopCartKindArr}) {
        // Stable sorts keep the filing order among groups, and among lines, whose keys compare
        // equal.
        std::stable_sort(groups->begin(), groups->end(), &ShopCartOper::onShopCartKindSort);
        for (ShopCartKindGroup &group : *groups)
            std::stable_sort(group.lines.begin(), group.lines.end(), &ShopCartOper::onShopCartSort);
    }
}

void ShopCartOper::clearShopCartWithSubmitFlagOne()
{
    // The copies are taken before clear(), because clear() resets the original lines to a zero
    // quantity and a fresh id. The copies keep the quantities and ids that insert() needs.
    std::vector<ShopCartInfoPtr> copies;
    for (const ShopCartInfoPtr &line : shopCartAllArr) {
        if (line)
            copies.push_back(copyOf(line));
    }
    clear();
    for (const ShopCartInfoPtr &copy : copies) {
        // Sent lines and lines whose submitFlag is not "1" come back. Unsent local lines are
        // dropped. insert() files a copy only while its quantity is above zero.
        if (isSentFlag(copy->sendFlag) || copy->submitFlag != QLatin1String("1"))
            insert(copy);
    }
}

void ShopCartOper::mergeShopCart()
{
    struct Keyed
    {
        ShopCartInfoPtr line;
        MergeKey key;
    };
    std::vector<Keyed> copies;
    for (const ShopCartInfoPtr &line : shopCartArr) {
        if (!line)
            continue;
        // The key is built from the copy, so the line that gets inserted is the same object whose
        // key was compared.
        ShopCartInfoPtr copy = copyOf(line);
        MergeKey key(*copy);
        copies.push_back(Keyed{std::move(copy), std::move(key)});
    }
    // Stable: of equal lines the one first in the local order leads its run.
    std::stable_sort(copies.begin(), copies.end(),
                     [](const Keyed &a, const Keyed &b) { return a.key.compare(b.key) < 0; });

    // Bill and sent lines are re-filed here, so the merged local lines are appended after them.
    clearShopCartWithSubmitFlagOne();

    if (copies.empty())
        return;
    // Walks runs of equal keys. The run's first copy takes the quantities of the rest and is the
    // only one inserted, keeping its own id. For example, keys A(2), A(1), B(1) insert A with num
    // 3, then B with num 1.
    Keyed *current = &copies.front();
    for (size_t i = 1; i < copies.size(); ++i) {
        Keyed &next = copies[i];
        if (next.key.compare(current->key) == 0) {
            current->line->num += next.line->num;
            current->line->orderNum += next.line->orderNum;
        } else {
            insert(current->line);
            current = &next;
        }
    }
    insert(current->line);
}
