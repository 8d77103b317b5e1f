/*
 * Finds dishes in a three-level catalogue (first kinds, their second kinds, their food items) and
 * steps to the previous or next dish. placeOf and dishAt convert between a dish and its place.
 * previous and next check the start place, then run a Walk that moves the item index and, at its
 * ends, the second- and first-kind indexes, passing empty second kinds. Walk counts second kinds
 * per first kind by their skhidden flag and marks itself left on any out-of-range read. Its
 * outcome gives the new place with show set, or refuses and returns the start place.
 */
#include "dish/DishMove.h"

#include "model/SecondKind.h"

namespace DishMove {

namespace {

// One move over the catalogue. Every read checks its index; a read outside
// the lists marks the move as left, and the steps then stop.
class Walk
{
public:
    Walk(const std::vector<FirstKindPtr> &kinds, const DishPlace &from)
        : m_kinds(kinds)
        , f(from.firstKindIndex)
        , s(from.secondKindIndex)
        , i(from.itemIndex)
    {
    }

    // Previous dish.
    void mulFoodInfoIndex()
    {
        // Within one second kind only the item index moves; from item 0 the step goes back to the
        // previous second kind.
        if (i != 0) {
            --i;
            upDataView();
            return;
        }
        mulSecondIndex();
    }
    void mulSecondIndex()
    {
        // Walks back over second kinds, passing empty ones. Example: at s = 2, with second kind 1
        // empty and second kind 0 holding 3 dishes, s goes to 1, then to 0, and i becomes 2.
        while (!left) {
            if (s == 0) {
                mulFirstIndex();
                return;
            }
            --s;
            const int count = n(f, s);
            if (left)
                return;
            if (count > 0) {
                i = count - 1;
                upDataView();
                return;
            }
        }
    }
    void mulFirstIndex()
    {
        while (!left) {
            // With no earlier first kind, the walk settles on item 0 of second kind 0 without
            // marking shown, so outcome gives that place with show false.
            if (f == 0) {
                s = 0;
                i = 0;
                return;
            }
            --f;
            const int shown = v(f);
            if (left)
                return;
            // A first kind with no counted second kinds is passed. Otherwise the walk starts at
            // shown - 1, a count used as an index into the whole secKindArr.
            if (shown == 0)
                continue;
            s = shown - 1;
            const int count = n(f, s);
            if (left)
                return;
            if (count > 0) {
                i = count - 1;
                upDataView();
                return;
            }
            // If that second kind is empty, the backward walk over second kinds goes on from it.
            mulSecondIndex();
            return;
        }
    }

    // Next dish.
    void addFoodInfoIndex()
    {
        const int count = n(f, s);
        if (left)
            return;
        // Only at the last item of the second kind does the step move on; otherwise the item index
        // grows by one.
        if (i == count - 1) {
            addSecondIndex();
            return;
        }
        ++i;
        upDataView();
    }
    void addSecondIndex()
    {
        while (!left) {
            const int shown = v(f);
            if (left)
                return;
            // At the last counted position, the step moves on to the next first kind.
            if (s == shown - 1) {
                addFirstIndex();
                return;
            }
            // Beyond the shown positions the steps would run off the list.
            if (s >= shown) {
                left = true;
                return;
            }
            ++s;
            const int count = n(f, s);
            if (left)
                return;
            // Empty second kinds are passed; the first one with items starts at item 0.
            if (count > 0) {
                i = 0;
                upDataView();
                return;
            }
        }
    }
    void addFirstIndex()
    {
        while (!left) {
            const int firstKinds = int(m_kinds.size());
            // At the last first kind the place becomes the last item of the last counted position,
            // without shown. With no counted second kind, s becomes -1, n marks the walk left, and
            // outcome refuses.
            if (f == firstKinds - 1) {
                s = v(f) - 1;
                i = n(f, s) - 1;
                return;
            }
            ++f;
            const int shown = v(f);
            if (left)
                return;
            // First kinds with no counted second kinds are passed.
            if (shown == 0)
                continue;
            s = 0;
            const int count = n(f, 0);
            if (left)
                return;
            if (count > 0) {
                i = 0;
                upDataView();
                return;
            }
            // If its first second kind is empty, the forward walk over second kinds goes on from s
            // = 0.
            addSecondIndex();
            return;
        }
    }

    int v(int first)
    {
        const FirstKind *kind = firstKind(first);
        if (!kind)
            return 0;
        int shown = 0;
        for (const SecondKindPtr &second : kind->secKindArr) {
            // Only second kinds whose skhidden is "1" are counted; null entries are not.
            if (second && second->skhidden == QLatin1String("1"))
                ++shown;
        }
        return shown;
    }
    int n(int first, int second)
    {
        const FirstKind *kind = firstKind(first);
        if (!kind)
            return 0;
        // An index outside secKindArr, or a null entry, marks the walk as left. That stops every
        // loop and makes outcome refuse.
        if (second < 0 || second >= int(kind->secKindArr.size()) || !kind->secKindArr[size_t(second)]) {
            left = true;
            return 0;
        }
        return int(kind->secKindArr[size_t(second)]->foodItemArr.size());
    }

    Outcome outcome(const DishPlace &from) const
    {
        Outcome out;
        const DishPlace place{f, s, i};
        // A walk that left the lists, or a place holding no dish, is refused, and the start place
        // comes back unchanged.
        if (left || !dishAt(m_kinds, place)) {
            out.refused = true;
            out.place = from;
            return out;
        }
        // show is true only when a step landed on a dish through upDataView.
        out.show = shown;
        out.place = place;
        return out;
    }

    bool left = false;

private:
    const FirstKind *firstKind(int first)
    {
        // A missing or null first kind also marks the walk as left.
        if (first < 0 || first >= int(m_kinds.size()) || !m_kinds[size_t(first)]) {
            left = true;
            return nullptr;
        }
        return m_kinds[size_t(first)].get();
    }
    void upDataView() { shown = true; }

    const std::vector<FirstKindPtr> &m_kinds;
    int f;
    int s;
    int i;
    bool shown = false;
};

bool inCatalogue(const std::vector<FirstKindPtr> &kinds, const DishPlace &place)
{
    return place.firstKindIndex >= 0 && place.firstKindIndex < int(kinds.size()) && dishAt(kinds, place);
}

} // namespace

DishPlace placeOf(const std::vector<FirstKindPtr> &kinds, const FoodItem *dish)
{
    DishPlace place;
    // Indexes advance over null entries too, so they are vector positions. A null or absent dish
    // ends with firstKindIndex equal to the number of first kinds, which dishAt rejects.
    for (const FirstKindPtr &first : kinds) {
        place.secondKindIndex = 0;
        if (first) {
            for (const SecondKindPtr &second : first->secKindArr) {
                place.itemIndex = 0;
                if (second) {
                    for (const FoodItemPtr &food : second->foodItemArr) {
                        if (food.get() == dish && dish)
                            return place;
                        ++place.itemIndex;
                    }
                }
                ++place.secondKindIndex;
            }
        }
        ++place.firstKindIndex;
    }
    return place;
}

FoodItemPtr dishAt(const std::vector<FirstKindPtr> &kinds, const DishPlace &place)
{
    // Each level is range- and null-checked; any miss gives an empty pointer.
    if (place.firstKindIndex < 0 || place.firstKindIndex >= int(kinds.size()))
        return {};
    const FirstKindPtr &first = kinds[size_t(place.firstKindIndex)];
    if (!first || place.secondKindIndex < 0 || place.secondKindIndex >= int(first->secKindArr.size()))
        return {};
    const SecondKindPtr &second = first->secKindArr[size_t(place.secondKindIndex)];
    if (!second || place.itemIndex < 0 || place.itemIndex >= int(second->foodItemArr.size()))
        return {};
    return second->foodItemArr[size_t(place.itemIndex)];
}

Outcome previous(const std::vector<FirstKindPtr> &kinds, const DishPlace &from)
{
    // A start place that holds no dish is refused at once.
    if (!inCatalogue(kinds, from))
        return Outcome{true, false, from};
    Walk walk(kinds, from);
    walk.mulFoodInfoIndex();
    return walk.outcome(from);
}

Outcome next(const std::vector<FirstKindPtr> &kinds, const DishPlace &from)
{
    if (!inCatalogue(kinds, from))
        return Outcome{true, false, from};
    // From a default-constructed place, if first kind 0 has no counted second kinds, next refuses
    // without walking.
    if (from == DishPlace{} && Walk(kinds, from).v(0) == 0)
        return Outcome{true, false, from};
    Walk walk(kinds, from);
    walk.addFoodInfoIndex();
    return walk.outcome(from);
}

} // namespace DishMove
