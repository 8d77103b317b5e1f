/*
 * Builds everything in one pass over the catalogue: the list of shown second kinds as grid
 * sections, plus two lookup tables. One table gives, per first kind, the sections of its
 * kind-table rows. The other gives, per catalogue place, its section or -1. Every query just
 * indexes these tables with range checks, so out-of-range input yields 0, -1 or nullptr.
 */
#include "mainmenu/KindSections.h"

#include <QLatin1String>

bool KindSections::isShown(const SecondKind &kind) { return kind.skhidden != QLatin1String("2"); }

KindSections KindSections::of(const std::vector<FirstKindPtr> &firstKindArr)
{
    KindSections map;
    map.m_rows.resize(firstKindArr.size());
    // Both tables have an entry for every first kind. A null first kind keeps an empty row list
    // and an empty place list.
    map.m_byPosition.resize(firstKindArr.size());
    for (int f = 0; f < int(firstKindArr.size()); ++f) {
        const FirstKindPtr &first = firstKindArr[size_t(f)];
        if (!first)
            continue;
        map.m_byPosition[size_t(f)].assign(first->secKindArr.size(), -1);
        for (int k = 0; k < int(first->secKindArr.size()); ++k) {
            const SecondKindPtr &kind = first->secKindArr[size_t(k)];
            if (!kind || !isShown(*kind))
                continue;
            // Example: first kind 0 holds A, hidden B and C; first kind 1 holds D. The sections
            // are A = 0, C = 1 and D = 2. C sits at row 1, and place (0, 1) maps to -1.
            const int section = int(map.m_sections.size());
            const int row = int(map.m_rows[size_t(f)].size());
            map.m_sections.push_back(Section{kind, f, k, row});
            map.m_rows[size_t(f)].push_back(section);
            map.m_byPosition[size_t(f)][size_t(k)] = section;
        }
    }
    return map;
}

const KindSections::Section *KindSections::section(int section) const
{
    if (section < 0 || section >= count())
        return nullptr;
    return &m_sections[size_t(section)];
}

int KindSections::rowsIn(int first) const
{
    if (first < 0 || first >= int(m_rows.size()))
        return 0;
    return int(m_rows[size_t(first)].size());
}

int KindSections::sectionOfRow(int first, int row) const
{
    if (row < 0 || row >= rowsIn(first))
        return -1;
    return m_rows[size_t(first)][size_t(row)];
}

int KindSections::sectionOf(int first, int second) const
{
    if (first < 0 || first >= int(m_byPosition.size()))
        return -1;
    const std::vector<int> &places = m_byPosition[size_t(first)];
    if (second < 0 || second >= int(places.size()))
        return -1;
    return places[size_t(second)];
}

int KindSections::rowOf(int first, int second) const
{
    const Section *found = section(sectionOf(first, second));
    return found ? found->row : -1;
}
