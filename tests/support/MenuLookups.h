#pragma once
#include "model/FoodItem.h"

#include <QString>

namespace testsupport {

// The first dish with the code in the shared data holder's catalogue, in
// catalogue order; nullptr when there is none.
FoodItemPtr firstDish(const QString &code);

} // namespace testsupport
