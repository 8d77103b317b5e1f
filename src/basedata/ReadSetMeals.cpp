// Set meals: the offered items and the choice groups that gather them. The
// names of the offered dishes come from the dish list (ReadDishes.cpp).
#include "basedata/BaseDataFields.h"
#include "basedata/BaseDataReader.h"

using namespace basedata;

namespace {
constexpr KeyList ITEM_KEYS{"package_id", "package_no", "package_group_id", "package_group_no", "item_id", "item_no",
                            "number", "unit_id", "unit_code", "unit_name", "add_money_mode", "add_money",
                            "default_select", "max_order_number"};
constexpr KeyList GROUP_KEYS{"package_id",         "package_no", "package_group_id", "package_group_no",
                             "package_group_name", "select_max", "select_min"};

// An optional number whose absent or empty text counts as 0; nothing when
// the text is not a number (the element is then skipped).
template <KeyName key, KeyList keys>
std::optional<float> numberOrZero(const Fields<keys> &element)
{
    const QString text = element.template textOrDefault<key>(QStringLiteral("0"));
    return strictFloat(text);
}
} // namespace

void BaseDataReader::readSetMeals(const TopLevel &document)
{
    // Step 19: the items offered by the choice groups.
    m_packageItems.clear();
    for (const BaseDataValue value : document.list<"package_detail_list">()) {
        const Fields<ITEM_KEYS> element(value);
        auto item = std::make_shared<PackageItem>();
        QString number;
        item->packageId = element.optionalText<"package_id">();
        if (!element.require<"package_no">(item->packageCode))
            continue;
        item->groupId = element.optionalText<"package_group_id">();
        if (!element.require<"package_group_no">(item->groupCode))
            continue;
        item->foodItemId = element.optionalText<"item_id">();
        if (!element.require<"item_no", "number">(item->foodItemCode, number))
            continue;
        item->unitId = element.optionalText<"unit_id">();
        if (!element.require<"unit_code", "unit_name", "add_money_mode", "add_money">(item->unitCode, item->unitName,
                                                                                       item->addType, item->addPrice))
            continue;
        item->defaultSel = element.optionalText<"default_select">(QStringLiteral("0"));
        const std::optional<float> defaultNumber = strictFloat(number);
        const std::optional<float> maxOrder = numberOrZero<"max_order_number">(element);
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
    for (const BaseDataValue value : document.list<"package_group_list">()) {
        const Fields<GROUP_KEYS> element(value);
        auto group = std::make_shared<PackageGroup>();
        group->packageId = element.optionalText<"package_id">();
        if (!element.require<"package_no">(group->packageCode))
            continue;
        group->groupId = element.optionalText<"package_group_id">();
        if (!element.require<"package_group_no">(group->groupCode))
            continue;
        group->groupName = element.optionalText<"package_group_name">();
        const std::optional<float> selectMax = numberOrZero<"select_max">(element);
        const std::optional<float> selectMin = numberOrZero<"select_min">(element);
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
