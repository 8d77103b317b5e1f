#pragma once
#include "model/FirstKind.h"
#include "model/SecondKind.h"

#include <vector>

// Which second kinds the kind-list menu shows, and where: the one map that
// the dish grid's sections, its tiles and the kind table's rows and taps all
// use, so a tapped row always names the grid section that shows its kind.
//
// A second kind is shown unless its skhidden is "2" (an empty mark counts as
// shown). Grid sections are the shown second kinds in catalogue order (first
// kinds in order, their second kinds in order); the kind table's rows of a
// first kind are its shown second kinds in order.
class KindSections
{
public:
    struct Section
    {
        SecondKindPtr kind;
        int first = 0;  // position of its first kind in firstKindArr
        int second = 0; // position in that first kind's secKindArr
        int row = 0;    // its row in the kind table
    };

    static bool isShown(const SecondKind &kind);
    static KindSections of(const std::vector<FirstKindPtr> &firstKindArr);

    int count() const { return int(m_sections.size()); }
    // nullptr outside 0 .. count() - 1.
    const Section *section(int section) const;

    // The kind table: rows of a first kind, and the grid section of a row
    // (-1 for a place the table does not show).
    int rowsIn(int first) const;
    int sectionOfRow(int first, int row) const;
    // A catalogue place (first kind, second kind): its grid section, or its
    // kind-table row; -1 for a hidden or unknown kind.
    int sectionOf(int first, int second) const;
    int rowOf(int first, int second) const;

private:
    std::vector<Section> m_sections;
    std::vector<std::vector<int>> m_rows;       // per first kind: the sections of its rows
    std::vector<std::vector<int>> m_byPosition; // per first kind and second kind: section or -1
};
