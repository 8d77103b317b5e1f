#pragma once
#include <QString>

namespace testsupport {

// The tile of a set-meal grid (either screen's: its Cell type) that shows the
// item `name`, looked up afresh: a redraw makes the tiles anew. nullptr when
// none does.
template <typename Cell, typename Grid>
Cell *setMealTileNamed(Grid *grid, const QString &name)
{
    for (int s = 0; s < grid->numberOfSections(); ++s) {
        for (int i = 0; i < grid->numberOfItems(s); ++i) {
            auto *cell = qobject_cast<Cell *>(grid->cellForItem(s, i));
            if (cell && cell->txtFoodName->text() == name)
                return cell;
        }
    }
    return nullptr;
}

} // namespace testsupport
