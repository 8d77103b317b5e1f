#pragma once
#include <QString>
#include <memory>

// One reason for returning or gifting a dish.
class TDReason
{
public:
    QString id;
    QString name;
    QString is_sellout = QStringLiteral("false");
    QString is_break = QStringLiteral("false");
};

using TDReasonPtr = std::shared_ptr<TDReason>;
