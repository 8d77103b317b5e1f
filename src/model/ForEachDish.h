#pragma once
#include "model/FirstKind.h"
#include "model/FoodItem.h"
#include "model/SecondKind.h"

#include <vector>

// Visits every dish of the catalogue in order, skipping empty slots at each
// level; the walk stops as soon as visit returns false.
template <typename Visit>
void forEachDish(const std::vector<FirstKindPtr> &firstKindArr, Visit visit)
{
    for (const FirstKindPtr &first : firstKindArr) {
        if (!first)
            continue;
        for (const SecondKindPtr &second : first->secKindArr) {
            if (!second)
                continue;
            for (const FoodItemPtr &dish : second->foodItemArr) {
                if (dish && !visit(dish))
                    return;
            }
        }
    }
}
