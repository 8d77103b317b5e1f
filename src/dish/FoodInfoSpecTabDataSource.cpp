/*
 * Builds the dish detail's size table, one row per entry of the dish's foodSpec. Each row is made
 * of fitted parts, so the prices stay whole and the unit may be shortened. The price is chosen in
 * this order: hidden prices under the buffet rule, then a set meal's line total, then the stored
 * price, followed by a member price if there is one. rowText joins the same parts into one string.
 */
#include "dish/FoodInfoSpecTabDataSource.h"

#include "dish/FoodInfoSpecTabCell.h"
#include "dish/FoodInfoText.h"
#include "foundation/MenuTools.h"

namespace {

FoodItemSpecPtr specAt(const FoodItemPtr &dish, int row)
{
    if (!dish || row < 0 || row >= int(dish->foodSpec.size()))
        return {};
    return dish->foodSpec[size_t(row)];
}

} // namespace

int FoodInfoSpecTabDataSource::tableView_numberOfRowsInSection(TableView *, int)
{
    return foodInfo ? int(foodInfo->foodSpec.size()) : 0;
}

QString FoodInfoSpecTabDataSource::rowText(int row) const
{
    return platform::FittedLine::whole(rowParts(row));
}

QList<platform::FittedLine::Part> FoodInfoSpecTabDataSource::rowParts(int row) const
{
    const FoodItemSpecPtr spec = specAt(foodInfo, row);
    if (!spec)
        return {};
    const QString yuan = QStringLiteral("￥ ");
    // The buffet rule comes before everything else, even a set meal: every row then reads "￥ 0/"
    // and its unit.
    if (FoodInfoText::pricesHidden(*foodInfo))
        return {{yuan + QStringLiteral("0/"), spec->unit, {}}};
    if (foodInfo->isPackage) {
        // Every row of a set meal shows the line's one-portion total, and 0 until the line has a
        // size chosen. For example, a total of 12 gives "￥ 12.0/" and the unit.
        const float total = shopCartInfo && shopCartInfo->selSpec ? shopCartInfo->getSelfSingleTotal() : 0.0f;
        return {{yuan + MenuTools::floatStr(total) + QLatin1Char('/'), spec->unit, {}}};
    }
    // Prices are stored as text and shown as stored.
    QList<platform::FittedLine::Part> parts{{yuan + spec->price + QLatin1Char('/'), spec->unit, {}}};
    if (!spec->vipPrice.isEmpty())
        parts.append({QStringLiteral("     ") + yuan + spec->vipPrice + QLatin1Char('/'), spec->unit, {}});
    return parts;
}

bool FoodInfoSpecTabDataSource::isChosen(int row) const
{
    const FoodItemSpecPtr spec = specAt(foodInfo, row);
    // A row counts as chosen only when it holds the same size record as the line's selSpec.
    return spec && shopCartInfo && shopCartInfo->selSpec == spec;
}

QWidget *FoodInfoSpecTabDataSource::tableView_cellForRowAtIndexPath(TableView *tableView, int, int row)
{
    auto *cell = qobject_cast<FoodInfoSpecTabCell *>(tableView->dequeueReusableCell(QLatin1String(FoodInfoSpecTabCell::TAG)));
    if (!cell)
        return nullptr;
    // The chosen row gets white text on dark red, and every other row black on white.
    const bool chosen = isChosen(row);
    cell->showSpec(rowParts(row), chosen ? chosenText() : otherText(), chosen ? chosenBackground() : otherBackground());
    return cell;
}
