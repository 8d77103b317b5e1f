// The page-mode cart's saved file "MMSelectItemList.plist" and emptying.
#include "cart/CartLineId.h"
#include "cart/MMShopCartInfo.h"
#include "cart/MMShopCartManage.h"
#include "cart/PropertyList.h"

#include "foundation/Constance.h"
#include "foundation/LogFile.h"
#include "foundation/MenuTools.h"
#include "model/FoodMemoOper.h"
#include "model/MenuData.h"

#include <QFile>
#include <QFileInfo>
#include <QVariantList>
#include <QVariantMap>

namespace {
// Keys of each saved entry. writePList and readPList must use the same names, or files already
// saved stop being read back.
const QString kItem = QStringLiteral("Item");
const QString kNumber = QStringLiteral("Number");
const QString kSpec = QStringLiteral("Spec");
const QString kRequest = QStringLiteral("Request");
const QString kInput = QStringLiteral("Input");
const QString kQcfs = QStringLiteral("Qcfs");
const QString kUser = QStringLiteral("User");
const QString kSelRequest = QStringLiteral("SelRequest");
const QString kSelPackage = QStringLiteral("SelPackage");
const QString kGroupCode = QStringLiteral("GroupCode");
const QString kFoodItemCode = QStringLiteral("FoodItemCode");
const QString kSelPackageNumber = QStringLiteral("SelPackageNumber");

// Only a stored string counts; any other type gives an empty text, so a number is never turned
// into text here.
QString textValue(const QVariantMap &entry, const QString &key)
{
    const QVariant v = entry.value(key);
    return v.typeId() == QMetaType::QString ? v.toString() : QString();
}

// Only these numeric types are accepted; a number saved as text, e.g. "2", gives nothing, and
// readPList then skips the entry.
std::optional<float> numberValue(const QVariantMap &entry, const QString &key)
{
    const QVariant v = entry.value(key);
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::LongLong:
    case QMetaType::Int:
        return float(v.toDouble());
    default:
        return std::nullopt;
    }
}

// The first dish with this code on any page, pages in order. A dish that is no longer on a page
// cannot be restored.
FoodItemPtr dishOnPages(const QString &code)
{
    for (const MMPagePtr &page : MenuData::sharedInstance().mmPageManage->pageList) {
        if (!page)
            continue;
        for (const FoodItemPtr &dish : page->foodItemList) {
            if (dish && dish->code == code)
                return dish;
        }
    }
    return {};
}

// Saved memo codes are looked up only in the practice memo kind.
MemoInfoPtr practiceMemo(const QString &code)
{
    return FoodMemoOper::findMemo(MenuData::sharedInstance().foodMemoOper->memoPracKind, code);
}
} // namespace

// The slash check keeps the path correct whether or not the base-data folder ends with '/'.
QString MMShopCartManage::plistPath()
{
    QString folder = MenuTools::getBaseDataDir();
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder + Constance::E_MMYDPX;
}

QString MMShopCartManage::badPlistPath() { return plistPath() + QStringLiteral(".bad"); }

// Three outcomes: no file gives nothing silently, a readable array is returned, and anything else
// is logged and copied aside before nothing is returned.
std::optional<QVariantList> MMShopCartManage::savedEntries()
{
    const QString path = plistPath();
    if (!QFileInfo::exists(path))
        return std::nullopt;
    const std::optional<QVariant> root = PropertyList::readFile(path);
    if (root && root->typeId() == QMetaType::QVariantList)
        return root->toList();
    // Nothing is shown and nothing restored; the file is kept for a look
    // before the next save replaces it.
    const QString bad = badPlistPath();
    // The old copy is removed first because QFile::copy does not overwrite an existing file.
    QFile::remove(bad);
    const bool kept = QFile::copy(path, bad);
    LogFile::writeLog(LogFile::folderPath(),
                      QStringLiteral("购物车文件无法读取：") + path
                          + (kept ? QStringLiteral("，已另存为 ") + bad : QStringLiteral("，另存失败")));
    return std::nullopt;
}

void MMShopCartManage::clear(bool save)
{
    // One fresh id is shared by every dropped line.
    const QString id = CartLineId::make();
    const auto &modes = MenuData::sharedInstance().qcfsQper->qcfsArr;
    // With no serving modes, dropped lines get a null mode.
    const QcfsPtr firstMode = modes.empty() ? QcfsPtr() : modes.front();
    // Screens may still hold lines they showed: each dropped line is reset.
    for (MMShopCartKindGroup &group : shopCartKindArray) {
        for (const MMShopCartInfoPtr &line : group.lines) {
            if (!line)
                continue;
            // Screens that still hold a line see it reset: quantity 0, no memos, first size and
            // first serving mode.
            line->num = 0;
            line->selMemoInfoArr.clear();
            line->selItemRequest.reset();
            line->inputMemo.clear();
            line->shopCartInfoId = id;
            if (line->foodItem && !line->foodItem->foodSpec.empty())
                line->selSpec = line->foodItem->foodSpec.front();
            line->qcfs = firstMode;
        }
    }
    // Only the lines go; tableMemoArr, the seat and the other order data stay.
    shopCartKindArray.clear();
    if (save)
        writePList();
}

void MMShopCartManage::writePList() const
{
    QVariantList entries;
    for (const MMShopCartKindGroup &group : shopCartKindArray) {
        for (const MMShopCartInfoPtr &line : group.lines) {
            if (!line || !line->foodItem)
                continue;
            QVariantMap entry;
            entry.insert(kItem, line->foodItem->code);
            // Stored as a double, a type that numberValue accepts when the file is read back.
            entry.insert(kNumber, double(line->num));
            entry.insert(kSpec, line->selSpec ? line->selSpec->code : QString());
            // The Request key is written only when a request was chosen; when it is absent,
            // readPList reads an empty text.
            if (line->selItemRequest)
                entry.insert(kRequest, line->selItemRequest->memoInfoCode);
            entry.insert(kInput, line->inputMemo);
            entry.insert(kQcfs, line->qcfs ? line->qcfs->code : QString());
            entry.insert(kUser, line->userName);
            QVariantList memos;
            for (const MemoInfoPtr &memo : line->selMemoInfoArr) {
                if (memo)
                    memos.append(memo->memoInfoCode);
            }
            entry.insert(kSelRequest, memos);
            QVariantList items;
            for (const SelPkgItemInfoPtr &chosen : line->selPackageItemArr) {
                if (!chosen)
                    continue;
                QVariantMap item;
                item.insert(kGroupCode, chosen->packageItem ? chosen->packageItem->groupCode : QString());
                item.insert(kFoodItemCode, chosen->packageItem ? chosen->packageItem->foodItemCode : QString());
                item.insert(kSelPackageNumber, double(chosen->num));
                items.append(item);
            }
            entry.insert(kSelPackage, items);
            entries.append(entry);
        }
    }
    // The whole file is rewritten from the current lines, so an empty cart saves an empty array.
    PropertyList::writeFile(plistPath(), entries);
}

void MMShopCartManage::readPList()
{
    const std::optional<QVariantList> saved = savedEntries();
    if (!saved)
        return;
    const QVariantList &entries = *saved;
    const MenuData &data = MenuData::sharedInstance();
    for (const QVariant &value : entries) {
        // An entry the writer could not have made is passed over.
        if (value.typeId() != QMetaType::QVariantMap)
            continue;
        const QVariantMap entry = value.toMap();
        const std::optional<float> number = numberValue(entry, kNumber);
        // An entry needs both a numeric Number and a string Item; otherwise it is skipped.
        if (!number || entry.value(kItem).typeId() != QMetaType::QString)
            continue;
        const FoodItemPtr dish = dishOnPages(textValue(entry, kItem));
        if (!dish)
            continue;
        // Alert sets the quantity, making the line with its defaults when the dish has none. With
        // save false, the file being read is not rewritten. A second entry for the same dish code
        // finds the same line, so its quantity replaces the first one's.
        const MMShopCartInfoPtr line = updateShopCart(dish, *number, MMShopCartOperaction::Alert, false);
        if (!line)
            continue;

        const QString spec = textValue(entry, kSpec);
        // A saved size the dish no longer has leaves the size that updateShopCart gave the line.
        for (const FoodItemSpecPtr &s : dish->foodSpec) {
            if (s && s->code == spec) {
                line->selSpec = s;
                break;
            }
        }
        const QString request = textValue(entry, kRequest);
        for (const MemoInfoPtr &memo : dish->itemRequestList) {
            if (memo && memo->memoInfoCode == request) {
                line->selItemRequest = memo;
                break;
            }
        }
        const QString qcfs = textValue(entry, kQcfs);
        for (const QcfsPtr &mode : data.qcfsQper->qcfsArr) {
            if (mode && mode->code == qcfs) {
                line->qcfs = mode;
                break;
            }
        }
        // A missing key gives an empty list. Non-string codes and codes with no practice memo are
        // dropped, and found memos are appended to what the line already holds.
        for (const QVariant &code : entry.value(kSelRequest).toList()) {
            if (code.typeId() != QMetaType::QString)
                continue;
            if (const MemoInfoPtr memo = practiceMemo(code.toString()))
                line->selMemoInfoArr.push_back(memo);
        }
        const QVariantList items = entry.value(kSelPackage).toList();
        if (!items.isEmpty()) {
            std::vector<SelPkgItemInfoPtr> restored;
            for (const QVariant &itemValue : items) {
                const QVariantMap item = itemValue.toMap();
                const QString groupCode = textValue(item, kGroupCode);
                const QString foodCode = textValue(item, kFoodItemCode);
                // A missing or non-numeric count restores the choice with 0.
                const float count = numberValue(item, kSelPackageNumber).value_or(0.0f);
                PackageItemPtr found;
                // Searches every group with the saved group code, in order, and takes the first
                // item with the saved dish code.
                for (const PackageGroupPtr &group : dish->packGroupArr) {
                    if (!group || group->groupCode != groupCode)
                        continue;
                    for (const PackageItemPtr &candidate : group->packageItemArr) {
                        if (candidate && candidate->foodItemCode == foodCode) {
                            found = candidate;
                            break;
                        }
                    }
                    if (found)
                        break;
                }
                if (found) {
                    auto chosen = std::make_shared<SelPkgItemInfo>();
                    chosen->packageItem = found;
                    chosen->num = count;
                    restored.push_back(chosen);
                }
            }
            // Choices the menu no longer offers leave the set meal with the
            // default items it was made with, never with no items at all
            // (which would be sent so, and come back different at the next
            // start).
            if (!restored.empty())
                line->selPackageItemArr = std::move(restored);
        }
        // Always overwritten: a missing key clears the user name or the typed memo.
        line->userName = textValue(entry, kUser);
        line->inputMemo = textValue(entry, kInput);
    }
}
