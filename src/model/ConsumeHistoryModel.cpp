/*
 * Builds a consumption history from a reply object. readFields reads the envelope fields, then
 * each object in "consume_list" becomes a SingleConsumeModel. elementClasses names that list's
 * element class.
 */
#include "model/ConsumeHistoryModel.h"

#include <QJsonArray>

ConsumeHistoryModelPtr ConsumeHistoryModel::fromJson(const QJsonObject &reply)
{
    auto history = std::make_shared<ConsumeHistoryModel>();
    history->readFields(reply);
    const QJsonArray visits = reply.value(QLatin1String("consume_list")).toArray();
    for (const QJsonValue &visit : visits) {
        // Entries that are not objects are skipped; a missing key yields an empty list.
        if (visit.isObject())
            history->consume_list.push_back(SingleConsumeModel::fromJson(visit.toObject()));
    }
    return history;
}

QMap<QString, QString> ConsumeHistoryModel::elementClasses()
{
    return {{QStringLiteral("consume_list"), QStringLiteral("SingleConsumeModel")}};
}
