#pragma once
#include "model/MemoInfo.h"
#include "model/MemoKind.h"

#include <QMap>
#include <QString>
#include <memory>
#include <vector>

// The memo catalogue: every memo of the base data filed under its kind in
// one of three lists chosen by its style. Keeps the order of arrival.
class FoodMemoOper
{
public:
    std::vector<MemoKindPtr> memoTasteKind; // style "1"
    std::vector<MemoKindPtr> memoPracKind;  // style "0"
    std::vector<MemoKindPtr> memoTableKind; // style "2", whole-order memos
    QMap<QString, QString> allKindInfo;     // memo-kind code -> kind name

    // Registers a kind name under its code (a later name replaces an earlier
    // one); an empty code is ignored, the id is not kept.
    void insertKindInfo(const QString &kindId, const QString &code, const QString &name);
    // Files a memo under its kind in the list of its style; memos without
    // kind code or memo code, or of another style, are dropped.
    void insertMemoInfo(const MemoInfoPtr &memo);

    // The first memo with the code in the kinds (one of the three lists),
    // kinds and memos in order; nullptr when none has it.
    static MemoInfoPtr findMemo(const std::vector<MemoKindPtr> &kinds, const QString &code);
};

using FoodMemoOperPtr = std::shared_ptr<FoodMemoOper>;
