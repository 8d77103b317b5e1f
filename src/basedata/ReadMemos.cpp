// Memo kinds, memos, and the memos each dish offers at its own extra price.
#include "basedata/BaseDataFields.h"
#include "basedata/BaseDataReader.h"
#include "model/MenuData.h"

#include <algorithm>

using namespace basedata;

void BaseDataReader::readMemos(const QJsonObject &document)
{
    // Step 8: memo kind names.
    for (const QJsonValue &value : listOf(document, QLatin1String("request_kind_list"))) {
        const QJsonObject element = value.toObject();
        const QString id = optionalText(element, QLatin1String("id"));
        QString no, name;
        if (!Required(element)(QLatin1String("no"), no)(QLatin1String("name"), name).ok())
            continue;
        m_menuData.foodMemoOper->insertKindInfo(id, no, name);
    }

    // Step 9: memos. An absent price or price type stays empty.
    m_memoTable.clear();
    for (const QJsonValue &value : listOf(document, QLatin1String("request_list"))) {
        const QJsonObject element = value.toObject();
        auto memo = std::make_shared<MemoInfo>();
        memo->memoInfoid = optionalText(element, QLatin1String("id"));
        if (!Required(element)(QLatin1String("no"), memo->memoInfoCode)(QLatin1String("name"), memo->memoInfoName).ok())
            continue;
        memo->memoInfoBrief = optionalText(element, QLatin1String("pinyin_coding"));
        if (!Required(element)(QLatin1String("kind_no"), memo->kindCode).ok())
            continue;
        memo->memoStyle = optionalText(element, QLatin1String("request_flag"));
        memo->memoInfoPrice = optionalText(element, QLatin1String("add_money"));
        memo->addPriceType = optionalText(element, QLatin1String("add_money_mode"));
        m_menuData.foodMemoOper->insertMemoInfo(memo);
        m_memoTable.insert(memo->memoInfoCode, memo);
    }

    // Step 10: each dish's own copies, first offer of a memo wins. An offer
    // of a memo that the list does not hold is passed over: a copy without
    // code or name would only show as an empty memo.
    for (const QJsonValue &value : listOf(document, QLatin1String("item_request_list"))) {
        const QJsonObject element = value.toObject();
        QString itemNo, requestNo;
        if (!Required(element)(QLatin1String("item_no"), itemNo)(QLatin1String("request_no"), requestNo).ok())
            continue;
        const auto found = m_memoTable.constFind(requestNo);
        if (found == m_memoTable.constEnd())
            continue;
        const MemoInfo &memo = *found.value();
        auto copy = std::make_shared<MemoInfo>();
        copy->memoInfoid = memo.memoInfoid;
        copy->memoInfoCode = memo.memoInfoCode;
        copy->memoInfoName = memo.memoInfoName;
        copy->memoInfoPrice = optionalText(element, QLatin1String("add_money"));
        copy->memoInfoBrief = memo.memoInfoBrief;
        copy->addPriceType = optionalText(element, QLatin1String("add_money_mode"));
        copy->memoStyle = memo.memoStyle;
        copy->kindCode = memo.kindCode;

        std::vector<MemoInfoPtr> &list = m_dishTables[itemNo].memos;
        const bool offered = std::any_of(list.begin(), list.end(), [&](const MemoInfoPtr &other) {
            return other->memoInfoCode == copy->memoInfoCode;
        });
        if (!offered)
            list.push_back(copy);
    }
}
