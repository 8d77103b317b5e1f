/*
 * Text helpers for the dish detail, read from the dish, its cart line and, for the buffet rule,
 * the shared cart in MenuData.
 */
#include "dish/FoodInfoText.h"

#include "foundation/DishDescription.h"
#include "foundation/MenuTools.h"
#include "model/MenuData.h"

namespace FoodInfoText {

QString describeText(const QString &foodDescribe) { return DishDescription::describeText(foodDescribe); }

bool pricesHidden(const FoodItem &dish)
{
    const std::shared_ptr<ShopCartOper> cart = MenuData::sharedInstance().shopCartOper;
    // Without a shared cart the prices are shown. Both checks are exact matches, so "02" or " 2"
    // does not count.
    return cart && cart->orderMode == QLatin1String("2") && dish.foodOrderMode == QLatin1String("2");
}

QString priceText(const FoodItem &dish, const ShopCartInfo *line)
{
    // A null first size is treated like having no size; only the first size is ever used here.
    if (dish.foodSpec.empty() || !dish.foodSpec.front())
        return QString();
    const FoodItemSpec &first = *dish.foodSpec.front();
    if (dish.isPackage) {
        // A set meal's price stays 0 until the line has a size chosen, and after that it is the
        // line's one-portion total.
        const float total = line && line->selSpec ? line->getSelfSingleTotal() : 0.0f;
        return QStringLiteral("￥") + MenuTools::floatStr(total) + QLatin1Char('/') + first.unit;
    }
    return QStringLiteral("￥") + first.price + QLatin1Char('/') + first.unit;
}

QString memberHeaderHtml()
{
    // Each piece is escaped before it goes into the markup, and white-space:pre keeps the run of
    // blanks between the two headings.
    const QString black = MEMBER_HEADER.left(MEMBER_HEADER_RED_FROM).toHtmlEscaped();
    const QString red = MEMBER_HEADER.mid(MEMBER_HEADER_RED_FROM, MEMBER_HEADER_RED_LENGTH).toHtmlEscaped();
    return QStringLiteral("<span style=\"white-space:pre; color:#000000\">") + black
        + QStringLiteral("</span><span style=\"white-space:pre; color:#ff0000\">") + red + QStringLiteral("</span>");
}

} // namespace FoodInfoText
