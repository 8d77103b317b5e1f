// Sizes, order modes, sold-out states and descriptions, gathered
// by dish code for the dishes read later.
#include "basedata/BaseDataFields.h"
#include "basedata/BaseDataReader.h"

using namespace basedata;

namespace {
constexpr KeyList SIZE_KEYS{"item_no", "unit_code", "price", "unit_name", "vip_price"};

// A list of (item_no, value) pairs; the last value of a dish wins.
template <KeyName key, typename Tables>
void readDishTexts(const BaseDataValue::Elements &list, Tables &tables, std::optional<QString> Tables::mapped_type::*field)
{
    static constexpr KeyList keys{"item_no", key};
    for (const BaseDataValue value : list) {
        const Fields<keys> element(value);
        QString itemNo, text;
        if (element.template require<"item_no", key>(itemNo, text))
            tables[itemNo].*field = std::move(text);
    }
}
} // namespace

void BaseDataReader::readDishAttributes(const TopLevel &document)
{
    // Step 14: sizes, every row kept in file order (the sizes of a dish
    // mostly follow each other: its tables are kept).
    QString lastItemNo;
    DishTables *lastTables = nullptr;
    for (const BaseDataValue value : document.list<"item_spec_list">()) {
        const Fields<SIZE_KEYS> element(value);
        QString itemNo, unitCode, price, unitName;
        if (!element.require<"item_no", "unit_code", "price", "unit_name">(itemNo, unitCode, price, unitName))
            continue;
        const QString vipPrice = element.optionalText<"vip_price">();
        auto spec = std::make_shared<FoodItemSpec>();
        spec->code = unitCode;
        spec->price = price;
        spec->unit = unitName;
        spec->memPrice = vipPrice;
        spec->foodItemCode = itemNo;
        spec->vipPrice = vipPrice;
        if (!lastTables || itemNo != lastItemNo) {
            lastTables = &m_dishTables[itemNo];
            lastItemNo = itemNo;
        }
        lastTables->specs.push_back(spec);
    }

    // Steps 15-17.
    readDishTexts<"order_mode">(document.list<"item_order_mode_list">(), m_dishTables, &DishTables::orderMode);
    readDishTexts<"state">(document.list<"item_state_list">(), m_dishTables, &DishTables::soldOutState);
    readDishTexts<"describe">(document.list<"item_describe_list">(), m_dishTables, &DishTables::describe);
}
