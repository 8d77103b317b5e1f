/*
 * Builds the labels that show chosen memos: surcharge reads the price strictly, surchargeText
 * prefixes it with a sign chosen by addPriceType, piece and listText join names with those texts,
 * and oneLine flattens line breaks for display.
 */
#include "cart/MemoLabel.h"

#include "basedata/BaseDataFields.h"
#include "foundation/MenuTools.h"

#include <algorithm>

namespace MemoLabel {

std::optional<float> surcharge(const MemoInfo &memo)
{
    const std::optional<float> price = basedata::strictFloat(memo.memoInfoPrice);
    // The negated comparison also rejects NaN; a price of "0" or "-1" gives no surcharge.
    if (!price || !(*price > 0.0f))
        return std::nullopt;
    return price;
}

QString surchargeText(const MemoInfo &memo)
{
    const std::optional<float> price = surcharge(memo);
    if (!price)
        return QString();
    const QString sign = memo.addPriceType == MemoInfo::ADDPRICE_FIX ? QStringLiteral("+") : QStringLiteral("*");
    return sign + MenuTools::showMoneyStr(*price);
}

QString piece(const MemoInfo &memo) { return memo.memoInfoName + surchargeText(memo); }

QString listText(const std::vector<MemoInfoPtr> &memos, const QString &inputMemo)
{
    QString text;
    for (const MemoInfoPtr &memo : memos) {
        if (memo)
            text += piece(*memo) + QLatin1Char(' ');
    }
    // With no memos the result is the typed memo alone; otherwise the blank after the last piece
    // separates it, e.g. pieces A and B give "A B " followed by the input.
    return text + inputMemo;
}

QString oneLine(const QString &text)
{
    const auto isBreak = [](char16_t c) {
        return c == u'\n' || c == u'\r' || c == u'\v' || c == u'\f' || c == 0x0085 || c == 0x2028 || c == 0x2029;
    };
    // Text without breaks is returned as is, without building a copy.
    if (std::none_of(text.begin(), text.end(), [&](QChar c) { return isBreak(c.unicode()); }))
        return text;
    QString shown;
    shown.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        if (!isBreak(c)) {
            shown += text.at(i);
            continue;
        }
        // "\r\n" is one break.
        if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')
            ++i;
        shown += QLatin1Char(' ');
    }
    return shown;
}

} // namespace MemoLabel
