#pragma once
#include "model/FirstKind.h"
#include "model/FoodItem.h"

#include <vector>

// A dish's place in the kind-list catalogue: first kind, second kind within
// it, dish within that.
struct DishPlace
{
    int firstKindIndex = 0;
    int secondKindIndex = 0;
    int itemIndex = 0;
    bool operator==(const DishPlace &) const = default;
};

// Moving from one dish of the catalogue to the previous or the next one.
//
// Within a first kind f only the second-kind positions 0 to v(f) - 1 are
// stepped through, v(f) being the number of its second kinds whose skhidden
// is "1"; second kinds without dishes and first kinds without such a
// position are stepped over. At either end of the catalogue a move shows
// nothing new; the previous move from the first dish of a first kind with
// no such first kind before it takes the place back to (0, 0, 0).
//
// A move is refused (nothing shown, the place to be worked out again from
// the dish on display) wherever the steps would leave the lists: a dish that
// is not in the catalogue, a next move at the last first kind when it has no
// shown second kind or its last shown position has no dishes, a next move
// out of a second kind that lies beyond the shown positions, and a next move
// from (0, 0, 0) when first kind 0 has no shown second kind.
namespace DishMove {

// The place the dish detail gives its dish when it loads: the dish's first
// place in catalogue order (compared by identity). For a dish that is not in
// the catalogue, firstKindIndex ends at the number of first kinds.
DishPlace placeOf(const std::vector<FirstKindPtr> &kinds, const FoodItem *dish);

// The dish at a place; nothing when the place lies outside the lists.
FoodItemPtr dishAt(const std::vector<FirstKindPtr> &kinds, const DishPlace &place);

struct Outcome
{
    bool refused = false;
    bool show = false; // the dish at place is to be shown
    DishPlace place;   // the place after the move (unchanged when refused)
};

Outcome previous(const std::vector<FirstKindPtr> &kinds, const DishPlace &from);
Outcome next(const std::vector<FirstKindPtr> &kinds, const DishPlace &from);

} // namespace DishMove
