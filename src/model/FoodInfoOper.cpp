#include "model/FoodInfoOper.h"

#include "model/ModelText.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <tuple>

namespace {

// Sort key of a text read as a whole number: every number ranks above every
// text that is not one; texts that are not numbers rank equal.
std::pair<int, int> numberKey(const QString &text)
{
    const std::optional<int> value = ModelText::wholeNumber(text);
    return value ? std::make_pair(1, *value) : std::make_pair(0, 0);
}

std::pair<int, int> firstKindKey(const FirstKindPtr &kind)
{
    if (!kind)
        return {0, 0};
    if (kind->code == FirstKind::DEFAULT_FIRSTKIND_CODE)
        return {1, -10000};
    return numberKey(kind->code);
}

} // namespace

// Look-up index over the tree. `shape` remembers the kind objects and the dish
// count of every second kind as they were when the index was last brought up
// to date; a tree that no longer has that shape makes the index rebuild.
struct FoodInfoOper::Index
{
    struct Position
    {
        int first = 0;
        int second = 0;
        int dish = 0;
    };
    struct SecondShape
    {
        SecondKindPtr kind;
        size_t dishCount = 0;
        QSet<QString> codes; // dish codes held by this kind
    };
    struct FirstShape
    {
        FirstKindPtr kind;
        std::vector<SecondShape> secKinds;
    };

    std::vector<FirstShape> shape;
    QHash<QString, Position> dishes;      // first dish of each code
    QHash<QString, Position> secondKinds; // first second kind of each code (dish unused)

    bool matches(const std::vector<FirstKindPtr> &tree) const
    {
        if (tree.size() != shape.size())
            return false;
        for (size_t i = 0; i < tree.size(); ++i) {
            const FirstKindPtr &first = tree[i];
            const FirstShape &firstShape = shape[i];
            if (first != firstShape.kind)
                return false;
            if (!first)
                continue;
            if (first->secKindArr.size() != firstShape.secKinds.size())
                return false;
            for (size_t j = 0; j < first->secKindArr.size(); ++j) {
                const SecondKindPtr &second = first->secKindArr[j];
                const SecondShape &secondShape = firstShape.secKinds[j];
                if (second != secondShape.kind)
                    return false;
                if (second && second->foodItemArr.size() != secondShape.dishCount)
                    return false;
            }
        }
        return true;
    }

    void rebuild(const std::vector<FirstKindPtr> &tree)
    {
        shape.clear();
        dishes.clear();
        secondKinds.clear();
        shape.reserve(tree.size());
        for (size_t i = 0; i < tree.size(); ++i) {
            FirstShape firstShape;
            firstShape.kind = tree[i];
            if (tree[i]) {
                const auto &secKinds = tree[i]->secKindArr;
                firstShape.secKinds.reserve(secKinds.size());
                for (size_t j = 0; j < secKinds.size(); ++j) {
                    SecondShape secondShape;
                    secondShape.kind = secKinds[j];
                    if (const SecondKindPtr &second = secKinds[j]) {
                        if (!secondKinds.contains(second->code))
                            secondKinds.insert(second->code, Position{int(i), int(j), 0});
                        secondShape.dishCount = second->foodItemArr.size();
                        for (size_t k = 0; k < second->foodItemArr.size(); ++k) {
                            const FoodItemPtr &food = second->foodItemArr[k];
                            if (!food)
                                continue;
                            secondShape.codes.insert(food->code);
                            if (!dishes.contains(food->code))
                                dishes.insert(food->code, Position{int(i), int(j), int(k)});
                        }
                    }
                    firstShape.secKinds.push_back(std::move(secondShape));
                }
            }
            shape.push_back(std::move(firstShape));
        }
    }
};

FoodInfoOper::FoodInfoOper() = default;
FoodInfoOper::~FoodInfoOper() = default;

FoodInfoOper::FoodInfoOper(const FoodInfoOper &other)
    : firstKindArr(other.firstKindArr)
    , tempFoodInfo(other.tempFoodInfo)
{
}

FoodInfoOper &FoodInfoOper::operator=(const FoodInfoOper &other)
{
    firstKindArr = other.firstKindArr;
    tempFoodInfo = other.tempFoodInfo;
    m_index.reset();
    return *this;
}

const FoodInfoOper::Index &FoodInfoOper::index() const
{
    if (!m_index)
        m_index = std::make_unique<Index>();
    if (!m_index->matches(firstKindArr))
        m_index->rebuild(firstKindArr);
    return *m_index;
}

void FoodInfoOper::kindsReplaced()
{
    m_index.reset();
}

void FoodInfoOper::insert(const FirstKindPtr &kind)
{
    if (!kind || kind->code.isEmpty())
        return;
    for (const FirstKindPtr &existing : firstKindArr) {
        if (existing && existing->code == kind->code)
            return;
    }
    firstKindArr.push_back(kind);
}

void FoodInfoOper::insert(const SecondKindPtr &kind, const QString &firstCode)
{
    if (!kind || kind->code.isEmpty() || kind->firstKind_code.isEmpty())
        return;
    for (const FirstKindPtr &first : firstKindArr) {
        if (!first || first->code != firstCode)
            continue;
        for (const SecondKindPtr &existing : first->secKindArr) {
            if (existing && existing->code == kind->code)
                return;
        }
        first->secKindArr.push_back(kind);
        return;
    }
}

void FoodInfoOper::insert(const FoodItemPtr &food, const QString &secondCode)
{
    if (!food || food->code.isEmpty() || food->kindCode.isEmpty() || food->foodSpec.empty())
        return;
    index(); // bring the index up to date with the tree before changing both
    Index &idx = *m_index;
    const auto found = idx.secondKinds.constFind(secondCode);
    if (found == idx.secondKinds.constEnd())
        return;
    const Index::Position kindPos = found.value();
    Index::SecondShape &kindShape = idx.shape[kindPos.first].secKinds[kindPos.second];
    const SecondKindPtr &kind = kindShape.kind;
    if (kindShape.codes.contains(food->code))
        return;

    food->fihidden = kind->skhidden;
    kind->foodItemArr.push_back(food);

    const Index::Position dishPos{kindPos.first, kindPos.second, int(kind->foodItemArr.size()) - 1};
    kindShape.dishCount = kind->foodItemArr.size();
    kindShape.codes.insert(food->code);
    auto earlier = idx.dishes.find(food->code);
    if (earlier == idx.dishes.end()) {
        idx.dishes.insert(food->code, dishPos);
    } else if (std::tie(dishPos.first, dishPos.second) < std::tie(earlier->first, earlier->second)) {
        *earlier = dishPos; // the new dish stands earlier in catalogue order
    }
}

void FoodInfoOper::insert(const QString &foodCode, const MemoKindPtr &memoKind, const MemoInfoPtr &memoInfo)
{
    if (!memoKind || !memoInfo)
        return;
    for (const FirstKindPtr &first : firstKindArr) {
        if (!first)
            continue;
        for (const SecondKindPtr &second : first->secKindArr) {
            if (!second)
                continue;
            for (const FoodItemPtr &food : second->foodItemArr) {
                if (!food || food->code != foodCode)
                    continue;
                MemoKindPtr dishKind;
                for (const MemoKindPtr &candidate : food->memoKindArr) {
                    if (candidate && candidate->kindCode == memoKind->kindCode) {
                        dishKind = candidate;
                        break;
                    }
                }
                if (!dishKind) {
                    memoKind->memoInfoArr.push_back(memoInfo);
                    food->memoKindArr.push_back(memoKind);
                    return;
                }
                for (const MemoInfoPtr &memo : dishKind->memoInfoArr) {
                    if (memo && memo->memoInfoCode == memoInfo->memoInfoCode)
                        return;
                }
                dishKind->memoInfoArr.push_back(memoInfo);
            }
        }
    }
}

void FoodInfoOper::insertTempFood(const QString &code, const QString &name)
{
    if (!code.isEmpty())
        tempFoodInfo.emplace_back(code, name);
}

std::vector<SecondKindPtr> FoodInfoOper::searchFoodItemBy(const QString &text) const
{
    static const QString hidden = QStringLiteral("2");
    std::vector<SecondKindPtr> result;

    if (text.isEmpty()) {
        for (const FirstKindPtr &first : firstKindArr) {
            if (!first)
                continue;
            for (const SecondKindPtr &second : first->secKindArr) {
                if (second && second->skhidden != hidden)
                    result.push_back(second);
            }
        }
    }

    const QString lowerText = text.toLower();
    QSet<QString> taken;
    QHash<QString, SecondKindPtr> groupByCode; // first group of each kind code
    for (const FirstKindPtr &first : firstKindArr) {
        if (!first)
            continue;
        for (const SecondKindPtr &second : first->secKindArr) {
            if (!second || second->skhidden == hidden)
                continue;
            auto group = std::make_shared<SecondKind>();
            group->code = second->code;
            group->firstKind_code = second->firstKind_code;
            group->name = second->name;
            result.push_back(group);
            if (!groupByCode.contains(second->code))
                groupByCode.insert(second->code, group);
            if (text.isEmpty())
                continue; // an empty text is contained in nothing
            for (const FoodItemPtr &food : second->foodItemArr) {
                if (!food || taken.contains(food->code))
                    continue;
                const bool matches = food->code.contains(text) || food->name.contains(text)
                    || food->briefCode.toLower().contains(lowerText);
                if (!matches)
                    continue;
                taken.insert(food->code);
                groupByCode.value(second->code)->foodItemArr.push_back(food);
            }
        }
    }
    return result;
}

std::optional<FoodInfoOper::KindCodes> FoodInfoOper::findKindCodesByItemCode(const QString &code) const
{
    const FoodItemPtr food = findFoodItemByItemCode(code);
    if (!food)
        return std::nullopt;
    const Index::Position pos = m_index->dishes.value(code);
    const FirstKindPtr &first = firstKindArr[pos.first];
    const SecondKindPtr &second = first->secKindArr[pos.second];
    return KindCodes{first->code, second->code, food};
}

FoodItemPtr FoodInfoOper::findFoodItemByItemCode(const QString &code) const
{
    for (int attempt = 0; attempt < 2; ++attempt) {
        const Index &idx = index();
        const auto found = idx.dishes.constFind(code);
        if (found == idx.dishes.constEnd())
            return nullptr;
        const Index::Position pos = found.value();
        const FoodItemPtr &food = firstKindArr[pos.first]->secKindArr[pos.second]->foodItemArr[pos.dish];
        if (food && food->code == code)
            return food;
        m_index.reset(); // a dish code was edited in place: look again from scratch
    }
    return nullptr;
}

FoodItemPtr FoodInfoOper::findFoodInfoByItemCode(const QString &code) const
{
    return findFoodItemByItemCode(code);
}

std::optional<FoodInfoOper::Kinds> FoodInfoOper::findKindsBySecondKindCode(const QString &code) const
{
    for (int attempt = 0; attempt < 2; ++attempt) {
        const Index &idx = index();
        const auto found = idx.secondKinds.constFind(code);
        if (found == idx.secondKinds.constEnd())
            return std::nullopt;
        const Index::Position pos = found.value();
        const FirstKindPtr &first = firstKindArr[pos.first];
        const SecondKindPtr &second = first->secKindArr[pos.second];
        if (second->code == code)
            return Kinds{first, second};
        m_index.reset(); // a kind code was edited in place: look again from scratch
    }
    return std::nullopt;
}

bool FoodInfoOper::onFoodSort(const FoodItemPtr &s1, const FoodItemPtr &s2)
{
    return numberKey(s1 ? s1->sortNumber : QString()) < numberKey(s2 ? s2->sortNumber : QString());
}

bool FoodInfoOper::onSecKindSort(const SecondKindPtr &s1, const SecondKindPtr &s2)
{
    const auto key = [](const SecondKindPtr &kind) {
        return kind ? std::make_pair(numberKey(kind->skhidden), numberKey(kind->code))
                    : std::make_pair(std::make_pair(0, 0), std::make_pair(0, 0));
    };
    return key(s1) < key(s2);
}

bool FoodInfoOper::onKindSort(const FirstKindPtr &s1, const FirstKindPtr &s2)
{
    // Descending: the higher code goes first.
    return firstKindKey(s2) < firstKindKey(s1);
}

void FoodInfoOper::sortFoodItem()
{
    // Stable sorts keep the base-data order of entries that compare equal.
    std::stable_sort(firstKindArr.begin(), firstKindArr.end(), &FoodInfoOper::onKindSort);
    for (const FirstKindPtr &first : firstKindArr) {
        if (!first)
            continue;
        std::stable_sort(first->secKindArr.begin(), first->secKindArr.end(), &FoodInfoOper::onSecKindSort);
        for (const SecondKindPtr &second : first->secKindArr) {
            if (second)
                std::stable_sort(second->foodItemArr.begin(), second->foodItemArr.end(), &FoodInfoOper::onFoodSort);
        }
    }
    m_index.reset();
}

void FoodInfoOper::noFoodItemHidden()
{
    std::vector<FirstKindPtr> kept;
    for (const FirstKindPtr &first : firstKindArr) {
        if (!first)
            continue;
        auto newFirst = std::make_shared<FirstKind>();
        newFirst->id = first->id;
        newFirst->code = first->code;
        newFirst->name = first->name;
        newFirst->other_name = first->other_name;
        for (const SecondKindPtr &second : first->secKindArr) {
            if (!second || second->foodItemArr.empty())
                continue;
            auto newSecond = std::make_shared<SecondKind>();
            newSecond->id = second->id;
            newSecond->code = second->code;
            newSecond->name = second->name;
            newSecond->other_name = second->other_name;
            newSecond->firstKind_code = second->firstKind_code;
            newSecond->skhidden = second->skhidden;
            newSecond->foodItemArr = second->foodItemArr;
            newFirst->secKindArr.push_back(newSecond);
        }
        if (!newFirst->secKindArr.empty())
            kept.push_back(newFirst);
    }
    firstKindArr = std::move(kept);
    m_index.reset();
}
