#pragma once
#include "model/FoodItem.h"
#include "model/SecondKind.h"

#include <QString>
#include <memory>
#include <vector>

// A first-level dish kind (a group of kinds) holding its second kinds.
class FirstKind
{
public:
    // Code and name of the group that collects kinds without a known group.
    static inline const QString DEFAULT_FIRSTKIND_CODE = QStringLiteral("DEFAULT_FIRSTKIND_CODE");
    static inline const QString DEFAULT_FIRSTKIND_NAME = QStringLiteral("DEFAULT_FIRSTKIND_NAME");

    QString id;
    QString code;
    QString name;
    QString other_name;
    std::vector<SecondKindPtr> secKindArr;
    std::vector<FoodItemPtr> foodArr; // carried with the record; the catalogue does not fill it
};

using FirstKindPtr = std::shared_ptr<FirstKind>;
