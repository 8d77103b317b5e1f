/*
 * Builds a table's guest text for bill headers from the cart's order mode, its map of guest counts
 * and the customer types.
 */
#include "cart/GuestsText.h"

#include "foundation/MenuTools.h"

namespace GuestsText {

namespace {
// The longest customer-type name shown whole beside its count.
constexpr qsizetype kTypeName = 4;
} // namespace

QString of(const ShopCartOper &cart, const std::vector<CustomerTypePtr> &customerTypes)
{
    if (cart.orderMode == QLatin1String("2")) {
        QString text;
        for (auto it = cart.manNumberArray.constBegin(); it != cart.manNumberArray.constEnd(); ++it) {
            for (const CustomerTypePtr &type : customerTypes) {
                // Every type with a matching code appends its shortened name; with no match only
                // ": count" appears.
                if (type && type->code == it.key())
                    text += MenuTools::shortName(type->name, kTypeName);
            }
            text += QStringLiteral(": ") + it.value() + QStringLiteral("  ");
        }
        return text;
    }
    if (cart.manNumberArray.isEmpty())
        return QString();
    // Outside mode "2", only the map's first count is shown, even if there are more.
    return QStringLiteral("人数: ") + cart.manNumberArray.constBegin().value() + QStringLiteral("  ");
}

} // namespace GuestsText
