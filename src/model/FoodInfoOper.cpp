#include "model/FoodInfoOper.h"

#include "model/ForEachDish.h"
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

// The dishes in onFoodSort's order, stable: each dish's key is read once,
// not at every comparison (a large menu's kinds hold hundreds of dishes).
void sortDishes(std::vector<FoodItemPtr> &dishes)
{
    if (dishes.size() < 2)
        return;
    std::vector<std::pair<std::pair<int, int>, size_t>> keys;
    keys.reserve(dishes.size());
    for (size_t i = 0; i < dishes.size(); ++i)
        keys.emplace_back(numberKey(dishes[i] ? dishes[i]->sortNumber : QString()), i);
    std::stable_sort(keys.begin(), keys.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    std::vector<FoodItemPtr> sorted;
    sorted.reserve(dishes.size());
    for (const auto &key : keys)
        sorted.push_back(std::move(dishes[key.second]));
    dishes.swap(sorted);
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
// to date; `dishes` holds, per dish code, the first place in catalogue order
// and how many dishes of the tree carry the code.
struct FoodInfoOper::Index
{
    struct SecondShape
    {
        SecondKindPtr kind;
        size_t dishCount = 0;
    };
    struct FirstShape
    {
        FirstKindPtr kind;
        std::vector<SecondShape> secKinds;
    };
    struct DishEntry
    {
        Position first;
        int count = 0;
    };

    std::vector<FirstShape> shape;
    QHash<QString, DishEntry> dishes;
    QHash<QString, Position> secondKinds; // first second kind of each code (dish unused)
    // The last second kind found in secondKinds: dishes come kind by kind.
    QString lastSecondCode;
    Position lastSecondPos;
    // Per dish slot in catalogue order (null first and second kinds left
    // out): whether its code is held by more than one dish. Made on demand.
    std::vector<char> repeats;
    bool repeatsValid = false;

    const std::vector<char> &repeatedCodes(const std::vector<FirstKindPtr> &tree)
    {
        if (repeatsValid)
            return repeats;
        repeats.clear();
        for (const FirstKindPtr &first : tree) {
            if (!first)
                continue;
            for (const SecondKindPtr &second : first->secKindArr) {
                if (!second)
                    continue;
                for (const FoodItemPtr &food : second->foodItemArr)
                    repeats.push_back(food && dishes.value(food->code).count > 1 ? 1 : 0);
            }
        }
        repeatsValid = true;
        return repeats;
    }

    // The first kinds and the second-kind count of each.
    bool outlineMatches(const std::vector<FirstKindPtr> &tree) const
    {
        if (tree.size() != shape.size())
            return false;
        for (size_t i = 0; i < tree.size(); ++i) {
            if (tree[i] != shape[i].kind)
                return false;
            if (tree[i] && tree[i]->secKindArr.size() != shape[i].secKinds.size())
                return false;
        }
        return true;
    }

    // The whole shape: every kind object and every kind's dish count; a
    // compare per kind, cheap enough to run before every look-up.
    bool matches(const std::vector<FirstKindPtr> &tree) const
    {
        if (!outlineMatches(tree))
            return false;
        for (size_t i = 0; i < tree.size(); ++i) {
            if (!tree[i])
                continue;
            const auto &secKinds = tree[i]->secKindArr;
            for (size_t j = 0; j < secKinds.size(); ++j) {
                const SecondShape &recorded = shape[i].secKinds[j];
                if (secKinds[j] != recorded.kind || (secKinds[j] && secKinds[j]->foodItemArr.size() != recorded.dishCount))
                    return false;
            }
        }
        return true;
    }

    // The second kind at a recorded place when the tree still holds the same
    // kind object there with the same dish count; otherwise null. Only for a
    // tree whose shape matches.
    SecondKind *kindAt(const std::vector<FirstKindPtr> &tree, const Position &pos) const
    {
        const FirstKindPtr &first = tree[size_t(pos.first)];
        if (!first)
            return nullptr;
        const SecondKindPtr &second = first->secKindArr[size_t(pos.second)];
        const SecondShape &recorded = shape[size_t(pos.first)].secKinds[size_t(pos.second)];
        if (!second || second != recorded.kind || second->foodItemArr.size() != recorded.dishCount)
            return nullptr;
        return second.get();
    }

    void rebuild(const std::vector<FirstKindPtr> &tree)
    {
        repeatsValid = false;
        shape.clear();
        dishes.clear();
        secondKinds.clear();
        lastSecondCode.clear();
        shape.reserve(tree.size());
        qsizetype dishCount = 0;
        for (const FirstKindPtr &first : tree) {
            if (!first)
                continue;
            for (const SecondKindPtr &second : first->secKindArr)
                dishCount += second ? qsizetype(second->foodItemArr.size()) : 0;
        }
        dishes.reserve(dishCount);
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
                            DishEntry &entry = dishes[food->code];
                            if (entry.count++ == 0)
                                entry.first = Position{int(i), int(j), int(k)};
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

FoodInfoOper::Index &FoodInfoOper::index() const
{
    if (!m_index) {
        m_index = std::make_unique<Index>();
        m_index->rebuild(firstKindArr);
    } else if ((m_insertOnly == 0 || !m_shapeChecked) && !m_index->matches(firstKindArr)) {
        // Kinds moved, or dishes went in or out of a kind directly: an
        // answer of the old index could name a dish or kind that is no
        // longer the first in catalogue order.
        m_index->rebuild(firstKindArr);
    }
    m_shapeChecked = true;
    return *m_index;
}

std::optional<FoodInfoOper::Position> FoodInfoOper::locateDish(const QString &code) const
{
    for (int attempt = 0; attempt < 2; ++attempt) {
        Index &idx = index();
        const auto found = idx.dishes.constFind(code);
        if (found == idx.dishes.constEnd() || found->count == 0)
            return std::nullopt;
        const Position pos = found->first;
        if (const SecondKind *kind = idx.kindAt(firstKindArr, pos)) {
            const FoodItemPtr &food = kind->foodItemArr[size_t(pos.dish)];
            if (food && food->code == code)
                return pos;
        }
        idx.rebuild(firstKindArr); // the tree changed under the index: look again from scratch
    }
    return std::nullopt;
}

std::optional<FoodInfoOper::Position> FoodInfoOper::locateSecondKind(const QString &code) const
{
    for (int attempt = 0; attempt < 2; ++attempt) {
        Index &idx = index();
        Position pos;
        if (!idx.lastSecondCode.isEmpty() && idx.lastSecondCode == code) {
            pos = idx.lastSecondPos;
        } else {
            const auto found = idx.secondKinds.constFind(code);
            if (found == idx.secondKinds.constEnd())
                return std::nullopt;
            pos = found.value();
            idx.lastSecondCode = code;
            idx.lastSecondPos = pos;
        }
        if (const SecondKind *kind = idx.kindAt(firstKindArr, pos); kind && kind->code == code)
            return pos;
        idx.rebuild(firstKindArr);
    }
    return std::nullopt;
}

void FoodInfoOper::reserveDishes(qsizetype count)
{
    Index &idx = index();
    idx.dishes.reserve(idx.dishes.size() + count);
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
    m_shapeChecked = false;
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
        m_shapeChecked = false;
        return;
    }
}

void FoodInfoOper::insert(const FoodItemPtr &food, const QString &secondCode)
{
    if (!food || food->code.isEmpty() || food->kindCode.isEmpty() || food->foodSpec.empty())
        return;
    const std::optional<Position> kindPos = locateSecondKind(secondCode);
    if (!kindPos)
        return;
    // locateSecondKind left the index current for this kind: same object, same dishes.
    Index &idx = *m_index;
    Index::SecondShape &kindShape = idx.shape[size_t(kindPos->first)].secKinds[size_t(kindPos->second)];
    SecondKind &kind = *kindShape.kind;

    Index::DishEntry &entry = idx.dishes[food->code];
    if (entry.count > 0) {
        if (entry.first.first == kindPos->first && entry.first.second == kindPos->second)
            return; // the code's first dish is in this kind
        // The code stands elsewhere first; only with several dishes can this kind hold one too.
        if (entry.count > 1) {
            for (const FoodItemPtr &held : kind.foodItemArr) {
                if (held && held->code == food->code)
                    return;
            }
        }
    }

    food->fihidden = kind.skhidden;
    kind.foodItemArr.push_back(food);
    idx.repeatsValid = false;
    kindShape.dishCount = kind.foodItemArr.size();

    const Position dishPos{kindPos->first, kindPos->second, int(kind.foodItemArr.size()) - 1};
    if (entry.count == 0 || std::tie(dishPos.first, dishPos.second) < std::tie(entry.first.first, entry.first.second))
        entry.first = dishPos; // the new dish stands first in catalogue order
    ++entry.count;
}

void FoodInfoOper::insert(const QString &foodCode, const MemoKindPtr &memoKind, const MemoInfoPtr &memoInfo)
{
    if (!memoKind || !memoInfo)
        return;
    forEachDish(firstKindArr, [&](const FoodItemPtr &food) {
        if (food->code != foodCode)
            return true;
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
            return false;
        }
        for (const MemoInfoPtr &memo : dishKind->memoInfoArr) {
            if (memo && memo->memoInfoCode == memoInfo->memoInfoCode)
                return false;
        }
        dishKind->memoInfoArr.push_back(memoInfo);
        return true;
    });
}

void FoodInfoOper::insertTempFood(const QString &code, const QString &name)
{
    if (!code.isEmpty())
        tempFoodInfo.emplace_back(code, name);
}

namespace {

bool isAscii(QStringView text)
{
    for (const QChar c : text) {
        if (c.unicode() >= 0x80)
            return false;
    }
    return true;
}

// Whether needle (not empty) occurs in haystack, code unit by code unit,
// as QString::contains answers it; inline for the short texts of a dish.
bool occursIn(QStringView haystack, QStringView needle)
{
    const qsizetype n = haystack.size(), m = needle.size();
    if (m > n)
        return false;
    const QChar *h = haystack.data();
    const QChar *t = needle.data();
    for (qsizetype i = 0; i + m <= n; ++i) {
        if (h[i] != t[0])
            continue;
        qsizetype j = 1;
        while (j < m && h[i + j] == t[j])
            ++j;
        if (j == m)
            return true;
    }
    return false;
}

// The same for an ASCII haystack read in lower case against an ASCII
// needle already in lower case: what toLower() of both gives for ASCII,
// without a lower-case copy of every brief code at every keystroke.
bool occursInLowered(QStringView haystack, QStringView lowerNeedle)
{
    const qsizetype n = haystack.size(), m = lowerNeedle.size();
    if (m > n)
        return false;
    auto lower = [](QChar c) {
        const char16_t u = c.unicode();
        return u >= u'A' && u <= u'Z' ? char16_t(u + 32) : u;
    };
    for (qsizetype i = 0; i + m <= n; ++i) {
        qsizetype j = 0;
        while (j < m && lower(haystack[i + j]) == lowerNeedle[j].unicode())
            ++j;
        if (j == m)
            return true;
    }
    return false;
}

// The brief code in lower case contains the text in lower case. An ASCII
// brief code stays ASCII in lower case, so it holds no text whose lower
// case is not ASCII.
bool briefCodeContains(const QString &briefCode, const QString &lowerText, bool asciiLowerText)
{
    if (isAscii(briefCode))
        return asciiLowerText && occursInLowered(briefCode, lowerText);
    return briefCode.toLower().contains(lowerText);
}

} // namespace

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
    const bool asciiLowerText = isAscii(lowerText);
    // Only a code that several dishes share needs the list of codes taken.
    const std::vector<char> &repeats = index().repeatedCodes(firstKindArr);
    size_t slot = 0;
    QSet<QString> taken;
    QHash<QString, SecondKindPtr> groupByCode; // first group of each kind code
    for (const FirstKindPtr &first : firstKindArr) {
        if (!first)
            continue;
        for (const SecondKindPtr &second : first->secKindArr) {
            if (!second)
                continue;
            const size_t kindSlot = slot;
            slot += second->foodItemArr.size();
            if (second->skhidden == hidden)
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
            SecondKind &target = *groupByCode.value(second->code);
            for (size_t k = 0; k < second->foodItemArr.size(); ++k) {
                const FoodItemPtr &food = second->foodItemArr[k];
                if (!food)
                    continue;
                const bool repeated = kindSlot + k >= repeats.size() || repeats[kindSlot + k];
                if (repeated && taken.contains(food->code))
                    continue;
                const bool matches = occursIn(food->code, text) || occursIn(food->name, text)
                    || briefCodeContains(food->briefCode, lowerText, asciiLowerText);
                if (!matches)
                    continue;
                if (repeated)
                    taken.insert(food->code);
                target.foodItemArr.push_back(food);
            }
        }
    }
    return result;
}

std::optional<FoodInfoOper::KindCodes> FoodInfoOper::findKindCodesByItemCode(const QString &code) const
{
    const std::optional<Position> pos = locateDish(code);
    if (!pos)
        return std::nullopt;
    const FirstKindPtr &first = firstKindArr[size_t(pos->first)];
    const SecondKindPtr &second = first->secKindArr[size_t(pos->second)];
    return KindCodes{first->code, second->code, second->foodItemArr[size_t(pos->dish)]};
}

FoodItemPtr FoodInfoOper::findFoodItemByItemCode(const QString &code) const
{
    const std::optional<Position> pos = locateDish(code);
    if (!pos)
        return nullptr;
    return firstKindArr[size_t(pos->first)]->secKindArr[size_t(pos->second)]->foodItemArr[size_t(pos->dish)];
}

FoodItemPtr FoodInfoOper::findFoodInfoByItemCode(const QString &code) const
{
    return findFoodItemByItemCode(code);
}

std::optional<FoodInfoOper::Kinds> FoodInfoOper::findKindsBySecondKindCode(const QString &code) const
{
    const std::optional<Position> pos = locateSecondKind(code);
    if (!pos)
        return std::nullopt;
    const FirstKindPtr &first = firstKindArr[size_t(pos->first)];
    return Kinds{first, first->secKindArr[size_t(pos->second)]};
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
                sortDishes(second->foodItemArr);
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
