#pragma once
#include "model/FirstKind.h"
#include "model/FoodItem.h"
#include "model/MemoInfo.h"
#include "model/MemoKind.h"
#include "model/SecondKind.h"

#include <QString>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

// The in-memory dish catalogue: first kinds holding second kinds holding
// dishes. Catalogue order is firstKindArr order, then each secKindArr, then
// each foodItemArr; "first match" always means first in that order.
//
// Look-ups by dish code and by second-kind code go through an index that
// gives exactly the answers of a walk in catalogue order. insert keeps the
// index up to date; sortFoodItem and noFoodItemHidden drop it. Before each
// use the index checks the shape of the tree: every first kind object, and
// every second kind object with its dish count, at its place (a compare per
// kind, no walk over the dishes). A failed check rebuilds the index, so
// replacing firstKindArr, adding, removing or reordering kinds at either
// level, or adding or removing dishes of a kind directly are all seen. A
// direct change that keeps every kind and dish count in place (dishes
// reordered or replaced inside a kind, a dish code edited) is not: call
// kindsReplaced() after such a change.
class FoodInfoOper
{
public:
    // Result of findKindCodesByItemCode.
    struct KindCodes
    {
        QString firstKindCode;
        QString secondKindCode;
        FoodItemPtr foodItem;
    };
    // Result of findKindsBySecondKindCode.
    struct Kinds
    {
        FirstKindPtr firstKind;
        SecondKindPtr secondKind;
    };

    std::vector<FirstKindPtr> firstKindArr;
    std::vector<std::pair<QString, QString>> tempFoodInfo; // (code, name)

    FoodInfoOper();
    // Copies share the kind objects and dishes; the index is not copied.
    FoodInfoOper(const FoodInfoOper &other);
    FoodInfoOper &operator=(const FoodInfoOper &other);
    ~FoodInfoOper();

    // A first kind: ignored with an empty or already present code.
    void insert(const FirstKindPtr &kind);
    // A second kind under the first first kind with firstCode: ignored when
    // its code or its own firstKind_code is empty, when no first kind has the
    // code, or when that first kind already holds the same code.
    void insert(const SecondKindPtr &kind, const QString &firstCode);
    // A dish under the first second kind with secondCode: ignored without
    // code, kind code or sizes, without such a kind, or when that
    // kind already holds the code. Stamps the kind's skhidden into fihidden.
    void insert(const FoodItemPtr &food, const QString &secondCode);
    // Attaches a memo to the dishes with the given code, grouped by memo kind.
    void insert(const QString &foodCode, const MemoKindPtr &memoKind, const MemoInfoPtr &memoInfo);
    void insertTempFood(const QString &code, const QString &name);
    // Room in the look-up index for this many dish codes, for a caller about
    // to insert that many dishes.
    void reserveDishes(qsizetype count);

    // Groups of the visible second kinds (skhidden not "2") with the dishes
    // whose code or name contains the text, or whose brief code contains it
    // ignoring case; an empty text first lists every visible kind itself.
    std::vector<SecondKindPtr> searchFoodItemBy(const QString &text) const;

    std::optional<KindCodes> findKindCodesByItemCode(const QString &code) const;
    FoodItemPtr findFoodItemByItemCode(const QString &code) const;
    FoodItemPtr findFoodInfoByItemCode(const QString &code) const;
    std::optional<Kinds> findKindsBySecondKindCode(const QString &code) const;

    // Sorts the first kinds, the second kinds of each and the dishes of each.
    void sortFoodItem();
    // Dishes: ascending sortNumber; a non-numeric one first.
    static bool onFoodSort(const FoodItemPtr &s1, const FoodItemPtr &s2);
    // Second kinds: ascending skhidden, then ascending code, read as numbers.
    static bool onSecKindSort(const SecondKindPtr &s1, const SecondKindPtr &s2);
    // First kinds: descending code; DEFAULT_FIRSTKIND_CODE counts as -10000.
    static bool onKindSort(const FirstKindPtr &s1, const FirstKindPtr &s2);

    // Rebuilds the tree with new kind objects, leaving out second kinds
    // without dishes and first kinds left without second kinds.
    void noFoodItemHidden();

    // Drops the look-up index; the next look-up rebuilds it. For changes to
    // the tree that keep its shape (see above).
    void kindsReplaced();

    // While an InsertOnly lives, its maker promises to change the tree only
    // through the insert operations: the index then checks the tree's shape
    // once, not before every use (insert keeps it up to date). For the
    // base-data reader, whose ten thousand inserts and look-ups would each
    // compare every kind.
    class InsertOnly
    {
    public:
        explicit InsertOnly(FoodInfoOper &oper) : m_oper(oper)
        {
            ++m_oper.m_insertOnly;
            m_oper.m_shapeChecked = false;
        }
        ~InsertOnly() { --m_oper.m_insertOnly; }
        InsertOnly(const InsertOnly &) = delete;
        InsertOnly &operator=(const InsertOnly &) = delete;

    private:
        FoodInfoOper &m_oper;
    };

private:
    struct Index;
    struct Position
    {
        int first = 0;
        int second = 0;
        int dish = 0;
    };
    // The index, rebuilt first when the tree's outline changed.
    Index &index() const;
    // Where the first dish / second kind with the code stands, checked against the tree.
    std::optional<Position> locateDish(const QString &code) const;
    std::optional<Position> locateSecondKind(const QString &code) const;
    mutable std::unique_ptr<Index> m_index;
    int m_insertOnly = 0;              // InsertOnly scopes alive
    mutable bool m_shapeChecked = false; // the index matched the tree since the last insert of a kind
};

using FoodInfoOperPtr = std::shared_ptr<FoodInfoOper>;
