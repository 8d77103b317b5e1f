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

// What follows the name: the sign and the amount, or "" when it costs nothing.
QString surchargeText(const MemoInfo &memo);

// The name, then its surcharge text.
QString piece(const MemoInfo &memo);

// Each memo's piece followed by one blank, then the typed memo.
QString listText(const std::vector<MemoInfoPtr> &memos, const QString &inputMemo);

// A memo text as a one-line label shows it: each line break ("\n", "\r\n",
// "\r", U+0085, U+2028, U+2029, vertical tab, form feed) becomes one blank,
// so no part of the text falls below the label's one line. For showing
// only: what is sent and stored keeps the breaks.
QString oneLine(const QString &text);

} // namespace MemoLabel
