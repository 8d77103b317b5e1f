/*
 * Reads the reply envelope into a BaseModel. fromJson starts from an empty record, so keys missing
 * from the reply stay empty; calling readFields on an existing record updates only the keys
 * present.
 */
#include "net/BaseModel.h"

#include "model/ModelText.h"

void BaseModel::readFields(const QJsonObject &reply)
{
    ModelText::readText(reply, "operation", operation);
    ModelText::readText(reply, "code", code);
    ModelText::readText(reply, "machine_no", machine_no);
    // A numeric flag such as 1 becomes the text "1" here, so success is tested by comparing text.
    ModelText::readText(reply, "success_flag", success_flag);
    ModelText::readText(reply, "message", message);
}

BaseModelPtr BaseModel::fromJson(const QJsonObject &reply)
{
    auto model = std::make_shared<BaseModel>();
    model->readFields(reply);
    return model;
}
