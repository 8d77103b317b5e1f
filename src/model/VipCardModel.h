/*
 * Declares the voucher record: six texts from the reply, with value, threshold and count also kept
 * as text.
 */
#pragma once
#include <QJsonObject>
#include <QString>
#include <memory>

// One voucher of the logged-in member.
class VipCardModel
{
public:
    QString value;
    QString title;
    QString valid_date;
    QString type;
    QString threshold;
    QString count;

    static std::shared_ptr<VipCardModel> fromJson(const QJsonObject &obj);
};

using VipCardModelPtr = std::shared_ptr<VipCardModel>;
