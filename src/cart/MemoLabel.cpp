#include "cart/MemoLabel.h"

#include "basedata/BaseDataFields.h"
#include "foundation/MenuTools.h"

namespace MemoLabel {

std::optional<float> surcharge(const MemoInfo &memo)
{
    const std::optional<float> price = basedata::strictFloat(memo.memoInfoPrice);
    if (!price || !(*price > 0.0f))
        return std::nullopt;
    return price;
}

QString piece(const MemoInfo &memo)
{
    const std::optional<float> price = surcharge(memo);
    if (!price)
        return memo.memoInfoName;
    const QString sign = memo.addPriceType == MemoInfo::ADDPRICE_FIX ? QStringLiteral("+") : QStringLiteral("*");
    return memo.memoInfoName + sign + MenuTools::showMoneyStr(*price);
}

QString listText(const std::vector<MemoInfoPtr> &memos, const QString &inputMemo)
{
    QString text;
    for (const MemoInfoPtr &memo : memos) {
        if (memo)
            text += piece(*memo) + QLatin1Char(' ');
    }
    return text + inputMemo;
}

} // namespace MemoLabel
