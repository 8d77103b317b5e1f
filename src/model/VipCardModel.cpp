/*
 * Builds a voucher from a reply object, reading each key through ModelText so that a number such
 * as 50 arrives as the text "50"; absent keys leave their fields empty.
 */
#include "model/VipCardModel.h"

#include "model/ModelText.h"

VipCardModelPtr VipCardModel::fromJson(const QJsonObject &obj)
{
    auto card = std::make_shared<VipCardModel>();
    ModelText::readText(obj, "value", card->value);
    ModelText::readText(obj, "title", card->title);
    ModelText::readText(obj, "valid_date", card->valid_date);
    ModelText::readText(obj, "type", card->type);
    ModelText::readText(obj, "threshold", card->threshold);
    ModelText::readText(obj, "count", card->count);
    return card;
}
