#pragma once
#include <QJsonObject>
#include <QString>
#include <memory>

// One dish of a visit in the member's consumption history.
class ItemModel
{
public:
    QString item_name;
    QString item_size_name;
    QString price;
    QString last_subtotal;
    QString count;
    QString last_make_fee;
    bool is_sellout = false;
    bool is_limit = false;

    static std::shared_ptr<ItemModel> fromJson(const QJsonObject &obj);
};

using ItemModelPtr = std::shared_ptr<ItemModel>;
