#pragma once
#include <QJsonObject>
#include <QString>
#include <memory>

// One tag of the logged-in member.
class VipButtonModel
{
public:
    QString name;

    static std::shared_ptr<VipButtonModel> fromJson(const QJsonObject &obj);
};

using VipButtonModelPtr = std::shared_ptr<VipButtonModel>;
