/*
 * Builds one consumption-history dish from a JSON object, reading each text field and the sold-out
 * and limit flags through ModelText helpers under keys equal to the field names.
 */
#include "model/ItemModel.h"

#include "model/ModelText.h"

ItemModelPtr ItemModel::fromJson(const QJsonObject &obj)
{
    auto item = std::make_shared<ItemModel>();
    ModelText::readText(obj, "item_name", item->item_name);
    ModelText::readText(obj, "item_size_name", item->item_size_name);
    ModelText::readText(obj, "price", item->price);
    ModelText::readText(obj, "last_subtotal", item->last_subtotal);
    ModelText::readText(obj, "count", item->count);
    ModelText::readText(obj, "last_make_fee", item->last_make_fee);
    ModelText::readFlag(obj, "is_sellout", item->is_sellout);
    ModelText::readFlag(obj, "is_limit", item->is_limit);
    return item;
}
