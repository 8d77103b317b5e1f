// Sizes, order modes, sold-out states and descriptions, gathered
// by dish code for the dishes read later.
#include "basedata/BaseDataFields.h"
#include "basedata/BaseDataReader.h"

using namespace basedata;

namespace {
// A list of (item_no, value) pairs; the last value of a dish wins.
template <typename Tables>
void readDishTexts(const QJsonObject &document, QLatin1String list, QLatin1String key, Tables &tables,
                   std::optional<QString> Tables::mapped_type::*field)
{
    for (const QJsonValue &value : listOf(document, list)) {
        const QJsonObject element = value.toObject();
        QString itemNo, text;
        if (Required(element)(QLatin1String("item_no"), itemNo)(key, text).ok())
            tables[itemNo].*field = std::move(text);
    }
}
} // namespace

void BaseDataReader::readDishAttributes(const QJsonObject &document)
{
    // Step 14: sizes, every row kept in file order.
    for (const QJsonValue &value : listOf(document, QLatin1String("item_spec_list"))) {
        const QJsonObject element = value.toObject();
        QString itemNo, unitCode, price, unitName;
        if (!Required(element)(QLatin1String("item_no"), itemNo)(QLatin1String("unit_code"), unitCode)(
                 QLatin1String("price"), price)(QLatin1String("unit_name"), unitName)
                 .ok())
            continue;
        const QString vipPrice = optionalText(element, QLatin1String("vip_price"));
        auto spec = std::make_shared<FoodItemSpec>();
        spec->code = unitCode;
        spec->price = price;
        spec->unit = unitName;
        spec->memPrice = vipPrice;
        spec->foodItemCode = itemNo;
        spec->vipPrice = vipPrice;
        m_dishTables[itemNo].specs.push_back(spec);
    }

    // Steps 15-17.
    readDishTexts(document, QLatin1String("item_order_mode_list"), QLatin1String("order_mode"), m_dishTables,
                  &DishTables::orderMode);
    readDishTexts(document, QLatin1String("item_state_list"), QLatin1String("state"), m_dishTables,
                  &DishTables::soldOutState);
    readDishTexts(document, QLatin1String("item_describe_list"), QLatin1String("describe"), m_dishTables,
                  &DishTables::describe);
}
