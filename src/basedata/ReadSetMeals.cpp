// Set meals: the offered items and the choice groups that gather them. The
// names of the offered dishes come from the dish list (ReadDishes.cpp).
#include "basedata/BaseDataFields.h"
#include "basedata/BaseDataReader.h"

using namespace basedata;

namespace {
// An optional number whose absent or empty text counts as 0; nothing when
// the text is not a number (the element is then skipped).
std::optional<float> numberOrZero(const QJsonObject &element, QLatin1String key)
{
    const QString text = textOrDefault(element, key, QStringLiteral("0"));
    return strictFloat(text);
}
} // namespace

void BaseDataReader::readSetMeals(const QJsonObject &document)
{
    // Step 19: the items offered by the choice groups.
    m_packageItems.clear();
    for (const QJsonValue &value : listOf(document, QLatin1String("package_detail_list"))) {
        const QJsonObject element = value.toObject();
        auto item = std::make_shared<PackageItem>();
        QString number;
        item->packageId = optionalText(element, QLatin1String("package_id"));
        if (!Required(element)(QLatin1String("package_no"), item->packageCode).ok())
            continue;
        item->groupId = optionalText(element, QLatin1String("package_group_id"));
        if (!Required(element)(QLatin1String("package_group_no"), item->groupCode).ok())
            continue;
        item->foodItemId = optionalText(element, QLatin1String("item_id"));
        if (!Required(element)(QLatin1String("item_no"), item->foodItemCode)(QLatin1String("number"), number).ok())
            continue;
        item->unitId = optionalText(element, QLatin1String("unit_id"));
        if (!Required(element)(QLatin1String("unit_code"), item->unitCode)(QLatin1String("unit_name"), item->unitName)(
                 QLatin1String("add_money_mode"), item->addType)(QLatin1String("add_money"), item->addPrice)
                 .ok())
            continue;
        item->defaultSel = optionalText(element, QLatin1String("default_select"), QStringLiteral("0"));
        const std::optional<float> defaultNumber = strictFloat(number);
        const std::optional<float> maxOrder = numberOrZero(element, QLatin1String("max_order_number"));
        if (!defaultNumber || !maxOrder)
            continue;

        item->num = 1.0f;
        item->defaultnum = *defaultNumber;
        item->chgNumTag = QStringLiteral("1");
        item->selMode = QStringLiteral("2");
        item->maxOrderNumber = *maxOrder;
        m_packageItems.push_back({item->packageCode, item->groupCode, item});
    }

    // The items of each (set meal, group), in file order, and the items
    // offering each dish: the dish list, read later, names them (step 18).
    QHash<std::pair<QString, QString>, std::vector<PackageItemPtr>> itemsOfGroup;
    m_packageItemsOfDish.clear();
    for (const PackageEntry &entry : m_packageItems) {
        itemsOfGroup[{entry.packageCode, entry.groupCode}].push_back(entry.item);
        m_packageItemsOfDish[entry.item->foodItemCode].push_back(entry.item);
    }

    // Step 20: the choice groups.
    m_packageGroups.clear();
    for (const QJsonValue &value : listOf(document, QLatin1String("package_group_list"))) {
        const QJsonObject element = value.toObject();
        auto group = std::make_shared<PackageGroup>();
        group->packageId = optionalText(element, QLatin1String("package_id"));
        if (!Required(element)(QLatin1String("package_no"), group->packageCode).ok())
            continue;
        group->groupId = optionalText(element, QLatin1String("package_group_id"));
        if (!Required(element)(QLatin1String("package_group_no"), group->groupCode).ok())
            continue;
        group->groupName = optionalText(element, QLatin1String("package_group_name"));
        const std::optional<float> selectMax = numberOrZero(element, QLatin1String("select_max"));
        const std::optional<float> selectMin = numberOrZero(element, QLatin1String("select_min"));
        if (!selectMax || !selectMin)
            continue;
        group->canSelNum = *selectMax;
        group->mustSelNum = *selectMin;
        const auto items = itemsOfGroup.constFind({group->packageCode, group->groupCode});
        if (items != itemsOfGroup.constEnd())
            group->packageItemArr = items.value();
        m_packageGroups[group->packageCode].push_back(group);
    }
}
