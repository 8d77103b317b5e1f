// First-level kinds, the pairs that file second-level kinds under them, and
// the second-level kinds.
#include "basedata/BaseDataFields.h"
#include "basedata/BaseDataReader.h"
#include "model/MenuData.h"

using namespace basedata;

namespace {
constexpr KeyList FIRST_KIND_KEYS{"id", "no", "name", "other_name"};
constexpr KeyList KIND_PAIR_KEYS{"kind_group_no", "kind_no"};
constexpr KeyList SECOND_KIND_KEYS{"id", "no", "name", "other_name", "is_hidden"};

FirstKindPtr defaultFirstKind()
{
    auto kind = std::make_shared<FirstKind>();
    kind->code = FirstKind::DEFAULT_FIRSTKIND_CODE;
    kind->name = FirstKind::DEFAULT_FIRSTKIND_NAME;
    return kind;
}
} // namespace

void BaseDataReader::readKinds(const TopLevel &document)
{
    FoodInfoOper &foods = *m_menuData.foodInfoOper;

    // Step 5: first-level kinds; without any, the default kind.
    const BaseDataValue::Elements groups = document.list<"kind_group_list">();
    if (groups.empty()) {
        foods.insert(defaultFirstKind());
    } else {
        for (const BaseDataValue value : groups) {
            const Fields<FIRST_KIND_KEYS> element(value);
            const QString id = element.optionalText<"id">();
            QString no, name;
            if (!element.require<"no", "name">(no, name))
                continue;
            auto kind = std::make_shared<FirstKind>();
            kind->id = id;
            kind->code = no;
            kind->name = name;
            kind->other_name = element.optionalText<"other_name">();
            foods.insert(kind);
        }
    }

    // Step 6: the kind group pairs, never replaced.
    m_kindGroupPairs.clear();
    const BaseDataValue::Elements details = document.list<"kind_group_detail_list">();
    for (const BaseDataValue value : details) {
        const Fields<KIND_PAIR_KEYS> element(value);
        QString groupNo, kindNo;
        if (element.require<"kind_group_no", "kind_no">(groupNo, kindNo))
            m_kindGroupPairs.emplace_back(groupNo, kindNo);
    }

    const BaseDataValue::Elements kinds = document.list<"kind_list">();

    // Step 6a: without pairs from the server every kind goes to the first
    // first-level kind. With no first-level kind at all there is nothing to
    // pair with; step 6b then files the kinds under the default kind.
    if (details.empty() && !foods.firstKindArr.empty()) {
        const QString firstCode = foods.firstKindArr.front()->code;
        for (const BaseDataValue value : kinds) {
            const Fields<SECOND_KIND_KEYS> element(value);
            QString no;
            if (element.require<"no", "name">(no, checked))
                m_kindGroupPairs.emplace_back(firstCode, no);
        }
    }

    // Step 6b: the groups count only when one of them gathers two kinds;
    // otherwise every kind goes to the default kind.
    QHash<QString, int> pairsPerGroup;
    for (const auto &pair : m_kindGroupPairs)
        ++pairsPerGroup[pair.first];
    bool groupsUsable = false;
    for (const FirstKindPtr &kind : foods.firstKindArr) {
        if (pairsPerGroup.value(kind->code) >= 2) {
            groupsUsable = true;
            break;
        }
    }
    if (!groupsUsable) {
        foods.firstKindArr.clear();
        foods.firstKindArr.push_back(defaultFirstKind());
        for (auto &pair : m_kindGroupPairs)
            pair.first = FirstKind::DEFAULT_FIRSTKIND_CODE;
    }

    // Step 7: second-level kinds, each under the group of its first pair.
    QHash<QString, QString> groupOfKind;
    groupOfKind.reserve(qsizetype(m_kindGroupPairs.size()));
    for (const auto &pair : m_kindGroupPairs) {
        if (!groupOfKind.contains(pair.second))
            groupOfKind.insert(pair.second, pair.first);
    }
    for (const BaseDataValue value : kinds) {
        const Fields<SECOND_KIND_KEYS> element(value);
        const QString id = element.optionalText<"id">();
        QString no, name;
        if (!element.require<"no", "name">(no, name))
            continue;
        const auto group = groupOfKind.constFind(no);
        if (group == groupOfKind.constEnd())
            continue;
        auto kind = std::make_shared<SecondKind>();
        kind->id = id;
        kind->code = no;
        kind->name = name;
        kind->other_name = element.optionalText<"other_name">();
        kind->skhidden = element.optionalText<"is_hidden">();
        kind->firstKind_code = group.value();
        foods.insert(kind, group.value());
    }
}
