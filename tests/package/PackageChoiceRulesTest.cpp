// The choice rules of a set meal's groups, as tables of presses: a group of
// items a, b, c, ... with a select mode and a limit, the line's chosen
// entries before the press, the press, and the chosen entries after it.
#include "package/PackageChoiceRules.h"

#include "support/QtPrinters.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <map>

namespace {

constexpr int SEL = PackageChoiceRules::BTN_SEL;
constexpr int MUL = PackageChoiceRules::BTN_MUL;
constexpr int ADD = PackageChoiceRules::BTN_ADD;

struct Case
{
    const char *what;
    const char *selectMode;
    float limit;
    int items;             // a, b, c, ... in the group
    const char *defaults;  // letters of the default items
    const char *chosen;    // the line's entries before: "a1 b2"
    int tag;
    const char *pressed;   // letter: the chosen entry of that item, else a fresh entry
                           // of quantity 0; "b2" a not-chosen entry of quantity 2
    const char *after;     // the line's entries after the press
    float pressedNum;      // the pressed entry's quantity after the press
};

// One set meal with one group "G" built from a case.
struct Meal
{
    FoodItem food;
    std::map<char, PackageItemPtr> items;
    std::vector<SelPkgItemInfoPtr> chosen;

    Meal(const char *selectMode, float limit, int count, const QString &defaults)
    {
        auto group = std::make_shared<PackageGroup>();
        group->groupCode = QStringLiteral("G");
        group->selectMode = QLatin1String(selectMode);
        group->canSelNum = limit;
        for (int i = 0; i < count; ++i) {
            auto item = std::make_shared<PackageItem>();
            const char letter = char('a' + i);
            item->groupCode = QStringLiteral("G");
            item->foodItemCode = QString(QLatin1Char(letter));
            item->selMode = QStringLiteral("1");
            item->num = 1;
            item->defaultnum = 2; // what a not-chosen entry "b2" stands at
            item->defaultSel = defaults.contains(QLatin1Char(letter)) ? QStringLiteral("1") : QStringLiteral("0");
            group->packageItemArr.push_back(item);
            items[letter] = item;
        }
        food.isPackage = true;
        food.packGroupArr.push_back(group);
    }

    // "a1 b2": entries in that order.
    void choose(const QString &spec)
    {
        for (const QString &word : spec.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            auto entry = std::make_shared<SelPkgItemInfo>();
            entry->packageItem = items.at(word.at(0).toLatin1());
            entry->num = word.mid(1).toFloat();
            chosen.push_back(entry);
        }
    }

    SelPkgItemInfoPtr entryFor(const QString &spec) const
    {
        const PackageItemPtr item = items.at(spec.at(0).toLatin1());
        if (spec.size() == 1) {
            for (const SelPkgItemInfoPtr &entry : chosen) {
                if (entry->packageItem == item)
                    return entry;
            }
        }
        auto fresh = std::make_shared<SelPkgItemInfo>();
        fresh->packageItem = item;
        fresh->num = spec.size() > 1 ? spec.mid(1).toFloat() : 0.0f;
        return fresh;
    }

    QString describe() const
    {
        QStringList words;
        for (const SelPkgItemInfoPtr &entry : chosen)
            words << entry->packageItem->foodItemCode + QString::number(double(entry->num));
        return words.join(QLatin1Char(' '));
    }
};

const Case kCases[] = {
    // Select mode "1": the limit holds against the sum of quantities.
    {"limit 3 full (1 + 2): plus on an unchosen item", "1", 3, 5, "", "a1 b2", ADD, "c", "a1 b2", 0},
    {"limit 3 full (1 + 2): select on an unchosen item", "1", 3, 5, "", "a1 b2", SEL, "c", "a1 b2", 0},
    {"limit 3 full (1 + 2): plus on the chosen 1", "1", 3, 5, "", "a1 b2", ADD, "a", "a1 b2", 1},
    {"limit 3 full (1 + 2): plus on the chosen 2", "1", 3, 5, "", "a1 b2", ADD, "b", "a1 b2", 2},
    {"limit 3 full (1 + 2): minus on the chosen 2", "1", 3, 5, "", "a1 b2", MUL, "b", "a1 b1", 1},
    {"limit 3, a single 2: plus on an unchosen item joins at 1", "1", 3, 5, "", "a2", ADD, "b", "a2 b1", 1},
    {"limit 3, then full (2 + 1): plus on another", "1", 3, 5, "", "a2 b1", ADD, "c", "a2 b1", 0},
    {"limit 3, then full (2 + 1): select on another", "1", 3, 5, "", "a2 b1", SEL, "c", "a2 b1", 0},
    {"limit 3, then full (2 + 1): plus on the 2", "1", 3, 5, "", "a2 b1", ADD, "a", "a2 b1", 2},
    {"limit 3, room for 1: select joins at 1", "1", 3, 5, "", "a2", SEL, "c", "a2 c1", 1},
    {"minus on a chosen 1 takes it out at 0", "1", 3, 5, "", "a1 b1", MUL, "a", "b1", 0},
    {"minus on a default 1 changes nothing", "1", 3, 5, "a", "a1", MUL, "a", "a1", 1},
    {"minus on a default 3 lowers it", "1", 5, 5, "a", "a3", MUL, "a", "a2", 2},
    {"select on a chosen 4 takes it out, quantity kept", "1", 5, 5, "", "a4", SEL, "a", "", 4},
    {"select on a chosen default stays", "1", 5, 5, "a", "a1", SEL, "a", "a1", 1},
    {"plus on an unchosen entry at its default quantity joins", "1", 5, 5, "", "a1", ADD, "b2", "a1 b3", 3},
    {"plus on an unchosen entry at another quantity stays out", "1", 5, 5, "", "a1", ADD, "b1", "a1", 2},
    {"limit equal to the item count is an ordinary limit", "1", 2, 2, "", "", SEL, "a", "a1", 1},
    // Select mode "1", limit 0: no limit.
    {"no limit: select joins at 1", "1", 0, 3, "", "a1", SEL, "b", "a1 b1", 1},
    {"no limit: select keeps a quantity the entry has", "1", 0, 3, "", "a1", SEL, "b2", "a1 b2", 2},
    {"no limit: plus on an unchosen item leaves the line", "1", 0, 3, "", "a1", ADD, "b", "a1", 1},
    {"no limit: plus on a chosen entry has no bound", "1", 0, 3, "", "a9", ADD, "a", "a10", 10},
    {"no limit: minus on a chosen 1 changes nothing", "1", 0, 3, "", "a1", MUL, "a", "a1", 1},
    {"no limit: select on a chosen entry takes it out", "1", 0, 3, "", "a1 b2", SEL, "a", "b2", 1},
    {"no limit: select on a chosen default stays", "1", 0, 3, "a", "a1 b2", SEL, "a", "a1 b2", 1},
    // Other select modes: the limit holds against the number of entries.
    {"limit = item count: select adds nothing", "2", 3, 3, "", "a1", SEL, "c", "a1", 0},
    {"limit = item count: select removes nothing", "2", 3, 3, "", "a1", SEL, "a", "a1", 1},
    {"limit 2 reached: select on a third item", "2", 2, 4, "", "a1 b1", SEL, "c", "a1 b1", 0},
    {"limit 2 reached: select on a chosen item takes it out", "2", 2, 4, "", "a1 b1", SEL, "b", "a1", 1},
    {"limit 2 reached: select on a chosen default stays", "2", 2, 4, "a", "a1 b1", SEL, "a", "a1 b1", 1},
    {"limit 2 with room: select joins at 1", "2", 2, 4, "", "a1", SEL, "c", "a1 c1", 1},
    {"limit 2 with room: select on a chosen default stays", "2", 2, 4, "a", "a1", SEL, "a", "a1", 1},
    {"limit 0: select joins at 1", "2", 0, 4, "", "a3", SEL, "b", "a3 b1", 1},
    {"limit 0: select on a chosen default stays", "2", 0, 4, "a", "a3", SEL, "a", "a3", 3},
    {"minus on a chosen 1 changes nothing", "2", 2, 4, "", "a1", MUL, "a", "a1", 1},
    {"minus on a default changes nothing at any quantity", "2", 2, 4, "a", "a3", MUL, "a", "a3", 3},
    {"minus on a chosen 3 lowers it", "2", 2, 4, "", "a3", MUL, "a", "a2", 2},
    {"plus on a default raises it", "2", 2, 4, "a", "a3", ADD, "a", "a4", 4},
    {"plus on an unchosen item leaves the line", "2", 2, 4, "", "a1", ADD, "b", "a1", 1},
    // Any tag but 1, 2 and 3.
    {"tag 0 changes nothing", "1", 3, 3, "", "a1", 0, "b", "a1", 0},
    {"tag 4 changes nothing", "2", 0, 3, "", "a1", 4, "a", "a1", 1},
};

void PrintTo(const Case &c, std::ostream *os) { *os << c.what; }

class ChoiceRules : public ::testing::TestWithParam<Case>
{
};

TEST_P(ChoiceRules, PressChangesTheChosenItems)
{
    const Case &c = GetParam();
    SCOPED_TRACE(c.what);
    Meal meal(c.selectMode, c.limit, c.items, QLatin1String(c.defaults));
    meal.choose(QLatin1String(c.chosen));
    const SelPkgItemInfoPtr pressed = meal.entryFor(QLatin1String(c.pressed));
    const std::vector<SelPkgItemInfoPtr> before = meal.chosen;

    PackageChoiceRules::apply(meal.food, meal.chosen, c.tag, pressed);

    EXPECT_EQ(meal.describe(), QLatin1String(c.after));
    EXPECT_FLOAT_EQ(pressed->num, c.pressedNum);
    // Entries are the line's own objects: those that stay are the same, a
    // new one is the pressed entry itself, never a copy.
    for (const SelPkgItemInfoPtr &entry : meal.chosen) {
        const bool wasThere = std::find(before.begin(), before.end(), entry) != before.end();
        EXPECT_TRUE(wasThere || entry == pressed) << "a copy joined the line";
    }
}

INSTANTIATE_TEST_SUITE_P(Table, ChoiceRules, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case> &info) {
                             return "case" + std::to_string(info.index);
                         });

// The quantity rules add up portions: an item that stands for 2 portions
// (selMode other than "1") counts twice its quantity.
TEST(ChoiceRulesPortions, GroupTotalCountsPortions)
{
    Meal meal("1", 3, 3, QString());
    meal.items.at('a')->num = 2;
    meal.items.at('a')->selMode = QStringLiteral("2");
    meal.choose(QStringLiteral("a1"));
    EXPECT_FLOAT_EQ(PackageChoiceRules::groupTotal(meal.chosen, QStringLiteral("G")), 2.0f);

    PackageChoiceRules::apply(meal.food, meal.chosen, SEL, meal.entryFor(QStringLiteral("b")));
    EXPECT_EQ(meal.describe(), QStringLiteral("a1 b1")) << "2 + 0 + 1 is within 3";
    PackageChoiceRules::apply(meal.food, meal.chosen, SEL, meal.entryFor(QStringLiteral("c")));
    EXPECT_EQ(meal.describe(), QStringLiteral("a1 b1")) << "3 + 0 + 1 is over 3";
}

// Two groups with one code: the first governs the items of both, and their
// entries count together.
TEST(ChoiceRulesGroups, FirstGroupOfACodeGovernsBoth)
{
    Meal meal("1", 2, 2, QString());
    auto second = std::make_shared<PackageGroup>();
    second->groupCode = QStringLiteral("G");
    second->selectMode = QStringLiteral("2");
    second->canSelNum = 0;
    for (char letter : {'c', 'd'}) {
        auto item = std::make_shared<PackageItem>();
        item->groupCode = QStringLiteral("G");
        item->foodItemCode = QString(QLatin1Char(letter));
        item->selMode = QStringLiteral("1");
        second->packageItemArr.push_back(item);
        meal.items[letter] = item;
    }
    meal.food.packGroupArr.push_back(second);
    meal.choose(QStringLiteral("a1 c1"));

    // Under its own group (mode "2", no limit) select would add d.
    PackageChoiceRules::apply(meal.food, meal.chosen, SEL, meal.entryFor(QStringLiteral("d")));
    EXPECT_EQ(meal.describe(), QStringLiteral("a1 c1"));
    PackageChoiceRules::apply(meal.food, meal.chosen, MUL, meal.entryFor(QStringLiteral("c")));
    EXPECT_EQ(meal.describe(), QStringLiteral("a1")) << "quantity rules: minus at 1 takes it out";
}

// Entries are known by identity: an entry for the same item that is not the
// list's own object counts as not chosen.
TEST(ChoiceRulesIdentity, AnEqualEntryIsNotTheChosenOne)
{
    Meal meal("1", 0, 3, QString());
    meal.choose(QStringLiteral("a2"));
    const SelPkgItemInfoPtr twin = meal.entryFor(QStringLiteral("a2")); // same item, same quantity, other object
    PackageChoiceRules::apply(meal.food, meal.chosen, SEL, twin);
    ASSERT_EQ(meal.chosen.size(), 2u) << "toggled in as a second entry";
    EXPECT_EQ(meal.chosen[1], twin);

    // Removal takes out the first occurrence of that very object.
    PackageChoiceRules::apply(meal.food, meal.chosen, SEL, meal.chosen[0]);
    ASSERT_EQ(meal.chosen.size(), 1u);
    EXPECT_EQ(meal.chosen[0], twin);
}

// What the grid cannot lead to: no item, or a code of no group.
TEST(ChoiceRulesRobust, PressWithoutAGroupChangesNothing)
{
    Meal meal("1", 0, 2, QString());
    meal.choose(QStringLiteral("a1"));
    auto stray = std::make_shared<PackageItem>();
    stray->groupCode = QStringLiteral("X");
    auto entry = std::make_shared<SelPkgItemInfo>();
    entry->packageItem = stray;
    PackageChoiceRules::apply(meal.food, meal.chosen, SEL, entry);
    PackageChoiceRules::apply(meal.food, meal.chosen, SEL, std::make_shared<SelPkgItemInfo>());
    PackageChoiceRules::apply(meal.food, meal.chosen, SEL, nullptr);
    EXPECT_EQ(meal.describe(), QStringLiteral("a1"));
}

} // namespace
