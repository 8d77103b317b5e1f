// The dishes, completed from the working tables and filed under their kinds,
// and the names of the dishes that set meals offer.
#include "basedata/BaseDataFields.h"
#include "basedata/BaseDataPictures.h"
#include "basedata/BaseDataReader.h"
#include "model/MenuData.h"

using namespace basedata;

namespace {
constexpr KeyList DISH_KEYS{"id",          "no",          "kind_no",      "name",          "price",
                            "unit",        "weight_unit", "need_weight",  "pinyin_coding", "other_name",
                            "sort_number", "enable_half", "member_price", "horizontal_picture",
                            "vertical_picture", "pkg_flag"};
} // namespace

// Makes one pass over item_list. It relies on tables filled by earlier steps: set-meal items of
// each dish, per-code dish tables, customer types and set-meal groups. The resulting dishes are
// inserted into the tree.
void BaseDataReader::readDishes(const TopLevel &document)
{
    FoodInfoOper &foods = *m_menuData.foodInfoOper;
    foods.reserveDishes(document.value<"item_list">().size());

    for (const BaseDataValue value : document.list<"item_list">()) {
        const Fields<DISH_KEYS> element(value);
        std::optional<QString> no = element.text<"no">();
        std::optional<QString> name = element.text<"name">();
        // Both the code and the name must be non-empty texts. A dish with code "" is neither read
        // nor named.
        const bool named = no && !no->isEmpty() && name && !name->isEmpty();

        // Step 18: a dish with code and name names the set-meal items that
        // offer it; the last such dish of a code wins.
        if (named && !m_packageItemsOfDish.isEmpty()) {
            // This runs before the dish's own checks, so a dish later dropped for a missing kind,
            // price or unit still names its set-meal items.
            if (const auto items = m_packageItemsOfDish.constFind(*no); items != m_packageItemsOfDish.constEnd()) {
                const QString otherName = element.optionalText<"other_name">();
                for (const PackageItemPtr &item : items.value()) {
                    item->foodItemName = *name;
                    item->foodOtherName = otherName;
                }
            }
        }

        // Step 21.
        auto food = std::make_shared<FoodItem>();
        food->id = element.optionalText<"id">();
        // Price and unit are only checked here; their texts are used later, for the default size.
        if (!named || !element.require<"kind_no", "price", "unit">(food->kindCode, checked, checked))
            continue;
        food->code = std::move(*no);
        food->name = std::move(*name);
        food->weightUnit = element.optionalText<"weight_unit">();
        food->cofermWeight = element.optionalText<"need_weight">();
        food->briefCode = element.optionalText<"pinyin_coding">();
        food->other_Name = element.optionalText<"other_name">();
        food->sortNumber = element.textOrDefault<"sort_number">(QStringLiteral("0"));
        food->enable_half = element.optionalText<"enable_half">();
        food->vipPrice = element.optionalText<"member_price">();
        // Turns "JPG" into "jpg" so the names match the stored picture files.
        food->horizontal_picture = BaseDataPictures::localName(element.optionalText<"horizontal_picture">());
        food->vertical_picture = BaseDataPictures::localName(element.optionalText<"vertical_picture">());
        // An absent or empty set-meal flag counts as "0".
        const QByteArrayView packageFlag = element.value<"pkg_flag">().bytes();
        // "1" makes a set meal. "0", "", a missing key or a numeric 1 do not.
        const bool isPackage = element.value<"pkg_flag">().isString() && !packageFlag.isEmpty() && packageFlag != "0";

        const auto tables = m_dishTables.constFind(food->code);
        const DishTables *dishTables = tables == m_dishTables.constEnd() ? nullptr : &tables.value();

        // Sizes: the listed ones, shared with the table, or one
        // default size from the dish's own price and unit.
        if (dishTables && !dishTables->specs.empty()) {
            // Copies the shared pointers, so the dish and the working table hold the same size
            // objects. Limits added below therefore land in those shared objects.
            food->foodSpec = dishTables->specs;
        } else {
            // The default size has code "-1" and member price "0", and takes price and unit from
            // the dish row.
            auto spec = std::make_shared<FoodItemSpec>();
            spec->code = QStringLiteral("-1");
            spec->foodItemCode = food->code;
            spec->memPrice = QStringLiteral("0");
            spec->price = element.optionalText<"price">();
            spec->unit = element.optionalText<"unit">();
            spec->enable_half = food->enable_half;
            spec->vipPrice = food->vipPrice;
            food->foodSpec.push_back(spec);
        }

        // A dish with no order-mode row gets mode "1".
        food->foodOrderMode = dishTables && dishTables->orderMode ? *dishTables->orderMode : QStringLiteral("1");

        // Limits per customer type, for dishes limited by the guest count.
        // Every size belongs to this dish code, so the dish's rows
        // are the size's.
        if (dishTables && food->foodOrderMode == QLatin1String("2")) {
            // Each size takes the limit rows with its unit code and a known customer type. For
            // example, size "01" with rows (01,A,3), (02,A,5) and (01,Z,2), where Z is unknown,
            // gets one limit: A with max 3.
            for (const FoodItemSpecPtr &spec : food->foodSpec) {
                for (const LimitRow &row : dishTables->limits) {
                    if (row.unitCode != spec->code)
                        continue;
                    const auto type = m_customerTypeTable.constFind(row.customerTypeCode);
                    if (type == m_customerTypeTable.constEnd())
                        continue;
                    // A fresh copy per row, so each size has its own maximum without changing the
                    // shared customer type.
                    auto limit = std::make_shared<CustomerType>();
                    limit->id = type.value()->id;
                    limit->code = type.value()->code;
                    limit->name = type.value()->name;
                    limit->maxOrderNumber = row.maximum;
                    spec->foodCustomerType.push_back(limit);
                }
            }
        }

        // Sold out only when the last state is exactly "0". A missing state compares unequal, so
        // the dish is not sold out.
        food->isSelOff = dishTables && dishTables->soldOutState == QStringLiteral("0");
        food->foodDescribe = dishTables && dishTables->describe ? *dishTables->describe : QString();
        if (dishTables && !dishTables->memos.empty())
            food->itemRequestList = dishTables->memos;

        if (!isPackage) {
            food->isPackage = false;
        } else {
            food->isPackage = true;
            // A set meal without groups keeps an empty group list.
            if (const auto groups = m_packageGroups.constFind(food->code); groups != m_packageGroups.constEnd())
                food->packGroupArr = groups.value();
        }

        // Filed under its own kind code while the insert-only guard set up in read() holds.
        foods.insert(food, food->kindCode);
    }
}
