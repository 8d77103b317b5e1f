#pragma once
#include "model/MemoInfo.h"

#include <QString>
#include <optional>
#include <vector>

// How the kind-list screens show a chosen memo: its name, and, when it costs
// extra, "+" (once per line, addPriceType "1") or "*" (per portion) and the
// amount ("%.0f" for a whole amount, else "%.2f").
namespace MemoLabel {

// The memo's surcharge: memoInfoPrice when the whole text is a number above 0.
std::optional<float> surcharge(const MemoInfo &memo);

QString piece(const MemoInfo &memo);

// Each memo's piece followed by one blank, then the typed memo.
QString listText(const std::vector<MemoInfoPtr> &memos, const QString &inputMemo);

} // namespace MemoLabel
