/*
 * Fills the memo picker's collection with one tile per memo of the current kind, in memoInfoArr
 * order. memoAt checks every index and null kind. addPriceText builds the surcharge text from
 * MemoLabel::surcharge, and isChosen looks for the same record in the line's selMemoInfoArr.
 */
#include "dish/MemoInfoCollDataSource.h"

#include "cart/MemoLabel.h"
#include "dish/MemoInfoCollCell.h"
#include "foundation/MenuTools.h"

#include <QLabel>
#include <algorithm>

MemoInfoPtr MemoInfoCollDataSource::memoAt(int item) const
{
    if (!memoKind || item < 0 || item >= int(memoKind->memoInfoArr.size()))
        return {};
    return memoKind->memoInfoArr[size_t(item)];
}

int MemoInfoCollDataSource::collectionView_numberOfItemsInSection(CollectionView *, int)
{
    return memoKind ? int(memoKind->memoInfoArr.size()) : 0;
}

QString MemoInfoCollDataSource::addPriceText(int item) const
{
    const MemoInfoPtr memo = memoAt(item);
    if (!memo)
        return QString();
    // With no value there is no surcharge to show, and the tile's lower label stays blank.
    const std::optional<float> price = MemoLabel::surcharge(*memo);
    if (!price)
        return QString();
    // Every type other than ADDPRICE_FIX gets the per-portion sign. For example, a fixed 5 reads
    // "+ 5" and a per-portion 2.5 reads "* 2.5".
    const QString sign = memo->addPriceType == MemoInfo::ADDPRICE_FIX ? QStringLiteral("+ ") : QStringLiteral("* ");
    return sign + MenuTools::showNumStr(*price);
}

bool MemoInfoCollDataSource::isChosen(int item) const
{
    const MemoInfoPtr memo = memoAt(item);
    if (!memo || !showCartInfo)
        return false;
    const auto &chosen = showCartInfo->selMemoInfoArr;
    // A linear search; the memo counts as chosen if any entry holds the same record.
    return std::find(chosen.begin(), chosen.end(), memo) != chosen.end();
}

QWidget *MemoInfoCollDataSource::collectionView_cellForItemAtIndexPath(CollectionView *collectionView, int, int item)
{
    auto *cell = qobject_cast<MemoInfoCollCell *>(collectionView->dequeueReusableCell(QLatin1String(MemoInfoCollCell::TAG)));
    const MemoInfoPtr memo = memoAt(item);
    // A tile without a memo is returned untouched, still showing whatever it showed last.
    if (!cell || !memo)
        return cell;
    cell->txtMemoInfo->setText(memo->memoInfoName);
    cell->txtMemoInfoAddPrice->setText(addPriceText(item));
    cell->setBackgroundColor(isChosen(item) ? MemoInfoCollCell::chosenColor() : MemoInfoCollCell::otherColor());
    return cell;
}
