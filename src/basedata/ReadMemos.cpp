// Memo kinds, memos, and the memos each dish offers at its own extra price.
#include "basedata/BaseDataFields.h"
#include "basedata/BaseDataReader.h"
#include "model/MenuData.h"

#include <algorithm>

using namespace basedata;

namespace {
constexpr KeyList MEMO_KIND_KEYS{"id", "no", "name"};
constexpr KeyList MEMO_KEYS{"id", "no", "name", "pinyin_coding", "kind_no", "request_flag", "add_money", "add_money_mode"};
constexpr KeyList DISH_MEMO_KEYS{"item_no", "request_no", "add_money", "add_money_mode"};
} // namespace

void BaseDataReader::readMemos(const TopLevel &document)
{
    // Step 8: memo kind names.
    for (const BaseDataValue value : document.list<"request_kind_list">()) {
        const Fields<MEMO_KIND_KEYS> element(value);
        const QString id = element.optionalText<"id">();
        QString no, name;
        if (!element.require<"no", "name">(no, name))
            continue;
        m_menuData.foodMemoOper->insertKindInfo(id, no, name);
    }

    // Step 9: memos. An absent price or price type stays empty.
    m_memoTable.clear();
    for (const BaseDataValue value : document.list<"request_list">()) {
        const Fields<MEMO_KEYS> element(value);
        auto memo = std::make_shared<MemoInfo>();
        memo->memoInfoid = element.optionalText<"id">();
        if (!element.require<"no", "name">(memo->memoInfoCode, memo->memoInfoName))
            continue;
        memo->memoInfoBrief = element.optionalText<"pinyin_coding">();
        if (!element.require<"kind_no">(memo->kindCode))
            continue;
        memo->memoStyle = element.optionalText<"request_flag">();
        memo->memoInfoPrice = element.optionalText<"add_money">();
        memo->addPriceType = element.optionalText<"add_money_mode">();
        m_menuData.foodMemoOper->insertMemoInfo(memo);
        m_memoTable.insert(memo->memoInfoCode, memo);
    }

    // Step 10: each dish's own copies, first offer of a memo wins. An offer
    // of a memo that the list does not hold is passed over: a copy without
    // code or name would only show as an empty memo. (The offers of a dish
    // mostly follow each other: its tables are kept.)
    QString lastItemNo;
    DishTables *lastTables = nullptr;
    for (const BaseDataValue value : document.list<"item_request_list">()) {
        const Fields<DISH_MEMO_KEYS> element(value);
        QString itemNo, requestNo;
        if (!element.require<"item_no", "request_no">(itemNo, requestNo))
            continue;
        const auto found = m_memoTable.constFind(requestNo);
        if (found == m_memoTable.constEnd())
            continue;
        const MemoInfo &memo = *found.value();
        auto copy = std::make_shared<MemoInfo>();
        copy->memoInfoid = memo.memoInfoid;
        copy->memoInfoCode = memo.memoInfoCode;
        copy->memoInfoName = memo.memoInfoName;
        copy->memoInfoPrice = element.optionalText<"add_money">();
        copy->memoInfoBrief = memo.memoInfoBrief;
        copy->addPriceType = element.optionalText<"add_money_mode">();
        copy->memoStyle = memo.memoStyle;
        copy->kindCode = memo.kindCode;

        if (!lastTables || itemNo != lastItemNo) {
            lastTables = &m_dishTables[itemNo];
            lastItemNo = itemNo;
        }
        std::vector<MemoInfoPtr> &list = lastTables->memos;
        const bool offered = std::any_of(list.begin(), list.end(), [&](const MemoInfoPtr &other) {
            return other->memoInfoCode == copy->memoInfoCode;
        });
        if (!offered)
            list.push_back(copy);
    }
}
