#pragma once
#include "model/FoodItem.h"

#include <QString>
#include <memory>
#include <vector>

// A second-level dish kind holding its dishes.
class SecondKind
{
public:
    QString id;
    QString code;
    QString name;
    QString other_name;
    QString firstKind_code;
    std::vector<FoodItemPtr> foodItemArr;
    QString skhidden = QStringLiteral("1"); // "2" hidden, "1" shown
};

using SecondKindPtr = std::shared_ptr<SecondKind>;
