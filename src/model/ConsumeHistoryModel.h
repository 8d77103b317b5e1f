#pragma once
#include "model/SingleConsumeModel.h"
#include "net/BaseModel.h"

#include <QJsonObject>
#include <QMap>
#include <QString>
#include <memory>
#include <vector>

// The reply to the consumption-history request: the envelope and the visits.
class ConsumeHistoryModel : public BaseModel
{
public:
    std::vector<SingleConsumeModelPtr> consume_list;

    static std::shared_ptr<ConsumeHistoryModel> fromJson(const QJsonObject &reply);
    static QMap<QString, QString> elementClasses();
};

using ConsumeHistoryModelPtr = std::shared_ptr<ConsumeHistoryModel>;
