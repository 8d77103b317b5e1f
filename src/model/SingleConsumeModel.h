/*
 * Declares the visit record: its texts, a selection flag and the dish list, all filled by
 * fromJson.
 */
#pragma once
#include "model/ItemModel.h"

#include <QJsonObject>
#include <QMap>
#include <QString>
#include <memory>
#include <vector>

// One visit (meal) in the member's consumption history.
class SingleConsumeModel
{
public:
    QString consume_date;
    QString people_qty;
    QString consume_shop;
    QString last_total;
    QString orig_total;
    // Read with readFlag, so a reply value of 1, true, "1" or "true" sets it.
    bool selected = false;
    std::vector<ItemModelPtr> item_list;

    static std::shared_ptr<SingleConsumeModel> fromJson(const QJsonObject &obj);
    static QMap<QString, QString> elementClasses();
};

using SingleConsumeModelPtr = std::shared_ptr<SingleConsumeModel>;
