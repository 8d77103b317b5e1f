/*
 * Builds a member tag from a reply object; a missing name key leaves the name empty.
 */
#include "model/VipButtonModel.h"

#include "model/ModelText.h"

VipButtonModelPtr VipButtonModel::fromJson(const QJsonObject &obj)
{
    auto tag = std::make_shared<VipButtonModel>();
    ModelText::readText(obj, "name", tag->name);
    return tag;
}
