#pragma once

// A place in the kind table (section = first kind, row = second kind) or in
// a grid (section = grid section, row = item).
struct MainMenuIndexPath
{
    int section = 0;
    int row = 0;

    int item() const { return row; }
    bool operator==(const MainMenuIndexPath &other) const = default;
};
