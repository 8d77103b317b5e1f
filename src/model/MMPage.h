#pragma once
#include "model/FoodItem.h"
#include "model/MMPageMode.h"

#include <QString>
#include <memory>
#include <optional>
#include <vector>

// One page of the page-mode menu: the dishes of one second kind in one layout.
class MMPage
{
public:
    QString id;
    QString code;     // key of getPage
    int nowIndex = 0; // page number counted from 1; the sort key
    MMPageModePtr pageMode;
    std::optional<QString> firstKindCode;
    std::optional<QString> secondKindCode;
    std::vector<FoodItemPtr> foodItemList; // in tile order

    // A one-line debug description of the page.
    QString toString() const;
};

using MMPagePtr = std::shared_ptr<MMPage>;
