// The dishes, completed from the working tables and filed under their kinds,
// and the names of the dishes that set meals offer.
#include "basedata/BaseDataFields.h"
#include "basedata/BaseDataPictures.h"
#include "basedata/BaseDataReader.h"
#include "model/MenuData.h"

using namespace basedata;

void BaseDataReader::readDishes(const QJsonObject &document)
{
    FoodInfoOper &foods = *m_menuData.foodInfoOper;
    const QString noSetMeal = QStringLiteral("0");

    for (const QJsonValue &value : listOf(document, QLatin1String("item_list"))) {
        const QJsonObject element = value.toObject();
        std::optional<QString> no = textOf(element, QLatin1String("no"));
        std::optional<QString> name = textOf(element, QLatin1String("name"));
        const bool named = no && !no->isEmpty() && name && !name->isEmpty();

        // Step 18: a dish with code and name names the set-meal items that
        // offer it; the last such dish of a code wins.
        if (named && !m_packageItemsOfDish.isEmpty()) {
            if (const auto items = m_packageItemsOfDish.constFind(*no); items != m_packageItemsOfDish.constEnd()) {
                const QString otherName = optionalText(element, QLatin1String("other_name"));
                for (const PackageItemPtr &item : items.value()) {
                    item->foodItemName = *name;
                    item->foodOtherName = otherName;
                }
            }
        }

        // Step 21.
        auto food = std::make_shared<FoodItem>();
        QString price, unit;
        food->id = optionalText(element, QLatin1String("id"));
        if (!named
            || !Required(element)(QLatin1String("kind_no"), food->kindCode)(QLatin1String("price"), price)(
                    QLatin1String("unit"), unit)
                    .ok())
            continue;
        food->code = std::move(*no);
        food->name = std::move(*name);
        food->weightUnit = optionalText(element, QLatin1String("weight_unit"));
        food->cofermWeight = optionalText(element, QLatin1String("need_weight"));
        food->briefCode = optionalText(element, QLatin1String("pinyin_coding"));
        food->other_Name = optionalText(element, QLatin1String("other_name"));
        food->sortNumber = textOrDefault(element, QLatin1String("sort_number"), QStringLiteral("0"));
        food->enable_half = optionalText(element, QLatin1String("enable_half"));
        food->vipPrice = optionalText(element, QLatin1String("member_price"));
        food->horizontal_picture = BaseDataPictures::localName(optionalText(element, QLatin1String("horizontal_picture")));
        food->vertical_picture = BaseDataPictures::localName(optionalText(element, QLatin1String("vertical_picture")));
        const QString packageFlag = textOrDefault(element, QLatin1String("pkg_flag"), noSetMeal);

        const auto tables = m_dishTables.constFind(food->code);
        const DishTables *dishTables = tables == m_dishTables.constEnd() ? nullptr : &tables.value();

        // Sizes: the listed ones, shared with the table, or one
        // default size from the dish's own price and unit.
        if (dishTables && !dishTables->specs.empty()) {
            food->foodSpec = dishTables->specs;
        } else {
            auto spec = std::make_shared<FoodItemSpec>();
            spec->code = QStringLiteral("-1");
            spec->foodItemCode = food->code;
            spec->memPrice = QStringLiteral("0");
            spec->price = price;
            spec->unit = unit;
            spec->enable_half = food->enable_half;
            spec->vipPrice = food->vipPrice;
            food->foodSpec.push_back(spec);
        }

        food->foodOrderMode = dishTables && dishTables->orderMode ? *dishTables->orderMode : QStringLiteral("1");

        // Limits per customer type, for dishes limited by the guest count.
        // Every size belongs to this dish code, so the dish's rows
        // are the size's.
        if (dishTables && food->foodOrderMode == QLatin1String("2")) {
            for (const FoodItemSpecPtr &spec : food->foodSpec) {
                for (const LimitRow &row : dishTables->limits) {
                    if (row.unitCode != spec->code)
                        continue;
                    const auto type = m_customerTypeTable.constFind(row.customerTypeCode);
                    if (type == m_customerTypeTable.constEnd())
                        continue;
                    auto limit = std::make_shared<CustomerType>();
                    limit->id = type.value()->id;
                    limit->code = type.value()->code;
                    limit->name = type.value()->name;
                    limit->maxOrderNumber = row.maximum;
                    spec->foodCustomerType.push_back(limit);
                }
            }
        }

        food->isSelOff = dishTables && dishTables->soldOutState == QStringLiteral("0");
        food->foodDescribe = dishTables && dishTables->describe ? *dishTables->describe : QString();
        if (dishTables && !dishTables->memos.empty())
            food->itemRequestList = dishTables->memos;

        if (packageFlag == noSetMeal) {
            food->isPackage = false;
        } else {
            food->isPackage = true;
            if (const auto groups = m_packageGroups.constFind(food->code); groups != m_packageGroups.constEnd())
                food->packGroupArr = groups.value();
        }

        foods.insert(food, food->kindCode);
    }
}
