/*
 * Builds one visit record, with its dishes, from an entry of the consumption history reply.
 */
#include "model/SingleConsumeModel.h"

#include "model/ModelText.h"

#include <QJsonArray>

SingleConsumeModelPtr SingleConsumeModel::fromJson(const QJsonObject &obj)
{
    auto visit = std::make_shared<SingleConsumeModel>();
    ModelText::readText(obj, "consume_date", visit->consume_date);
    ModelText::readText(obj, "people_qty", visit->people_qty);
    ModelText::readText(obj, "consume_shop", visit->consume_shop);
    ModelText::readText(obj, "last_total", visit->last_total);
    ModelText::readText(obj, "orig_total", visit->orig_total);
    ModelText::readFlag(obj, "selected", visit->selected);
    // A missing or non-array item_list gives an empty dish list, and elements that are not objects
    // are skipped.
    const QJsonArray items = obj.value(QLatin1String("item_list")).toArray();
    for (const QJsonValue &item : items) {
        if (item.isObject())
            visit->item_list.push_back(ItemModel::fromJson(item.toObject()));
    }
    return visit;
}

// Maps the list field to the class name of its elements.
QMap<QString, QString> SingleConsumeModel::elementClasses()
{
    return {{QStringLiteral("item_list"), QStringLiteral("ItemModel")}};
}
