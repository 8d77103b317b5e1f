// Moving between dishes on the dish detail screen, and the moves whose steps
// would leave the catalogue's lists.
#include "DishTestEnv.h"

#include "dish/DishMove.h"

#include <QKeyEvent>
#include <QLabel>

using namespace dishtest;

namespace {

// A catalogue from a plan: per first kind, per second kind its skhidden and
// its number of dishes. Dishes are named "f-s-i".
std::vector<FirstKindPtr> catalogueOf(const std::vector<std::vector<std::pair<const char *, int>>> &plan)
{
    std::vector<FirstKindPtr> kinds;
    for (size_t f = 0; f < plan.size(); ++f) {
        auto first = std::make_shared<FirstKind>();
        for (size_t s = 0; s < plan[f].size(); ++s) {
            auto second = std::make_shared<SecondKind>();
            second->skhidden = QString::fromLatin1(plan[f][s].first);
            for (int i = 0; i < plan[f][s].second; ++i) {
                auto dish = std::make_shared<FoodItem>();
                dish->name = QStringLiteral("%1-%2-%3").arg(f).arg(s).arg(i);
                second->foodItemArr.push_back(dish);
            }
            first->secKindArr.push_back(second);
        }
        kinds.push_back(first);
    }
    return kinds;
}

class DishMoves : public DishTest
{
protected:
    static void key(QWidget *screen, int key)
    {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(screen, &press);
    }
    static QString pushSubtype(QWidget *screen)
    {
        // The latest push; an earlier one is already hidden and on its way out.
        QString subtype;
        for (QWidget *push : screen->findChildren<QWidget *>(QStringLiteral("animation"), Qt::FindDirectChildrenOnly)) {
            if (!push->isHidden())
                subtype = push->property("subtype").toString();
        }
        return subtype;
    }
};

} // namespace

TEST_F(DishMoves, AtTheEndOfAKindTheNextKindsFirstDishShows)
{
    // 宫保鸡丁(酒水) is the last dish of 酒水, the only shown kind of 酒水类;
    // the next first kind 热菜类 starts with 拍黄瓜.
    MenuFoodInfoViewCtl *detail = open(drinkChicken());
    ASSERT_TRUE(detail);
    EXPECT_EQ(std::make_tuple(detail->firstKindIndex, detail->secondKindIndex, detail->itemIndex),
              std::make_tuple(0, 0, 1));

    key(detail, Qt::Key_Right);
    EXPECT_EQ(detail->foodInfo, cucumber());
    EXPECT_EQ(detail->foodName->text(), QStringLiteral("拍黄瓜"));
    EXPECT_EQ(detail->txtFoodPrice->text(), QStringLiteral("￥12/份"));
    EXPECT_EQ(std::make_tuple(detail->firstKindIndex, detail->secondKindIndex, detail->itemIndex),
              std::make_tuple(1, 0, 0));
    EXPECT_EQ(detail->shopCartInfo->foodItem, cucumber()) << "a new line for the new dish";
    EXPECT_EQ(detail->shopCartInfo->num, 0.0f);
    EXPECT_EQ(pushSubtype(detail), QStringLiteral("fromRight"));
    EXPECT_TRUE(MenuFoodInfoViewCtl::shopCartIsShow);

    // A drag to the right on the picture goes back, pushed in from the left.
    drag(detail->img, QPointF(300, 200), QPointF(100, 210));
    EXPECT_EQ(detail->foodInfo, dish(QStringLiteral("2002"), QStringLiteral("102"))) << "a drag to the left goes on";
    drag(detail->img, QPointF(100, 200), QPointF(300, 210));
    drag(detail->img, QPointF(100, 200), QPointF(300, 210));
    EXPECT_EQ(detail->foodInfo, drinkChicken());
    EXPECT_EQ(pushSubtype(detail), QStringLiteral("fromLeft"));
    drag(detail->img, QPointF(200, 50), QPointF(210, 300)); // downwards: no move
    EXPECT_EQ(detail->foodInfo, drinkChicken());
}

TEST_F(DishMoves, MovesThatWouldLeaveTheListsDoNothing)
{
    using DishMove::Outcome;
    enum Direction { Previous, Next };
    struct Case
    {
        const char *what;
        std::vector<std::vector<std::pair<const char *, int>>> plan;
        DishPlace from;
        Direction direction;
        bool refused;
        bool show;
        DishPlace to;
    } cases[] = {
        // Within the lists the steps hold.
        {"last dish of a kind, next first kind", {{{"1", 2}}, {{"1", 0}, {"1", 3}}}, {0, 0, 1}, Next, false, true, {1, 1, 0}},
        {"first dish of the catalogue", {{{"1", 2}}}, {0, 0, 0}, Previous, false, false, {0, 0, 0}},
        {"last dish of the catalogue", {{{"1", 2}}}, {0, 0, 1}, Next, false, false, {0, 0, 1}},
        {"within a kind past the shown positions", {{{"1", 1}, {"2", 1}, {"1", 2}}}, {0, 2, 0}, Next, false, true, {0, 2, 1}},
        // Where they would leave them, nothing happens.
        {"last first kind without a shown kind", {{{"1", 1}}, {{"2", 2}}}, {1, 0, 1}, Next, true, false, {1, 0, 1}},
        {"last shown position of the last first kind empty", {{{"1", 2}, {"1", 0}}}, {0, 0, 1}, Next, true, false, {0, 0, 1}},
        {"out of a kind past the shown positions", {{{"1", 1}, {"2", 1}, {"2", 1}, {"1", 2}, {"1", 1}}}, {0, 3, 1}, Next, true, false, {0, 3, 1}},
        {"dish not in the catalogue, next", {{{"1", 2}}}, {1, 0, 0}, Next, true, false, {1, 0, 0}},
        {"dish not in the catalogue, previous", {{{"1", 2}}}, {1, 0, 1}, Previous, true, false, {1, 0, 1}},
        {"back to the start over a first kind without a shown kind", {{{"2", 2}}, {{"1", 1}}}, {1, 0, 0}, Previous, false, false, {0, 0, 0}},
        {"next from the start of a first kind without a shown kind", {{{"2", 2}}, {{"1", 1}}}, {0, 0, 0}, Next, true, false, {0, 0, 0}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<FirstKindPtr> kinds = catalogueOf(c.plan);
        const Outcome out = c.direction == Next ? DishMove::next(kinds, c.from) : DishMove::previous(kinds, c.from);
        EXPECT_EQ(out.refused, c.refused);
        EXPECT_EQ(out.show, c.show);
        EXPECT_EQ(std::make_tuple(out.place.firstKindIndex, out.place.secondKindIndex, out.place.itemIndex),
                  std::make_tuple(c.to.firstKindIndex, c.to.secondKindIndex, c.to.itemIndex));
    }

    // On the screen a dish outside the catalogue stays, whatever the key.
    FoodItemPtr loose = looseDish(QStringLiteral("9001"), QStringLiteral("红烧肉"), QStringLiteral("38"),
                                  QStringLiteral("份"));
    MenuFoodInfoViewCtl *detail = open(loose);
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->firstKindIndex, 2) << "the number of first kinds";
    key(detail, Qt::Key_Right);
    key(detail, Qt::Key_Left);
    EXPECT_EQ(detail->foodInfo, loose);
    EXPECT_EQ(detail->foodName->text(), QStringLiteral("红烧肉"));
    EXPECT_EQ(detail->firstKindIndex, 2);
}
