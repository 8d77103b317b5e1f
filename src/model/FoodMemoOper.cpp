/*
 * Files base-data memos into the taste, practice and whole-order lists. A memo kind is created on
 * the first memo of its code and named from allKindInfo at that moment, so insertKindInfo must run
 * before the memos arrive for names to show. findMemo then searches one of those lists.
 */
#include "model/FoodMemoOper.h"

void FoodMemoOper::insertKindInfo(const QString &kindId, const QString &code, const QString &name)
{
    Q_UNUSED(kindId);
    if (code.isEmpty())
        return;
    allKindInfo.insert(code, name);
}

void FoodMemoOper::insertMemoInfo(const MemoInfoPtr &memo)
{
    if (!memo || memo->kindCode.isEmpty() || memo->memoInfoCode.isEmpty())
        return;

    std::vector<MemoKindPtr> *list = nullptr;
    bool needsRegisteredName = false;
    if (memo->memoStyle == QLatin1String("1")) {
        list = &memoTasteKind;
    } else if (memo->memoStyle == QLatin1String("0")) {
        list = &memoPracKind;
        needsRegisteredName = true; // a practice memo of an unknown kind is dropped
    } else if (memo->memoStyle == QLatin1String("2")) {
        list = &memoTableKind;
    } else {
        return;
    }

    // A memo joins the first kind in the list with its code; only a memo whose kind code has no
    // kind there yet reaches the name check below.
    for (const MemoKindPtr &kind : *list) {
        if (kind && kind->kindCode == memo->kindCode) {
            kind->memoInfoArr.push_back(memo);
            return;
        }
    }

    const auto name = allKindInfo.constFind(memo->kindCode);
    if (name == allKindInfo.constEnd() && needsRegisteredName)
        return;
    // Whole-order and taste memos of an unregistered kind are kept under a
    // kind with an empty name rather than lost.
    auto kind = std::make_shared<MemoKind>();
    kind->kindCode = memo->kindCode;
    kind->kindName = name == allKindInfo.constEnd() ? QString() : name.value();
    kind->memoInfoArr.push_back(memo);
    list->push_back(kind);
}

// Empty kind slots are skipped; when memo codes repeat, the earliest kind and memo in order win.
MemoInfoPtr FoodMemoOper::findMemo(const std::vector<MemoKindPtr> &kinds, const QString &code)
{
    for (const MemoKindPtr &kind : kinds) {
        if (!kind)
            continue;
        for (const MemoInfoPtr &memo : kind->memoInfoArr) {
            if (memo && memo->memoInfoCode == code)
                return memo;
        }
    }
    return {};
}
