/*
 * Formats a menu page as a one-line debug text of its fields followed by the names of its dishes.
 */
#include "model/MMPage.h"

namespace {
// Debug form of an optional text: Optional("...") or nil.
QString optionalText(const std::optional<QString> &text)
{
    // A present but empty text still prints as Optional(""), so it stays distinct from an absent
    // one.
    return text ? QStringLiteral("Optional(\"%1\")").arg(*text) : QStringLiteral("nil");
}
} // namespace

QString MMPage::toString() const
{
    QString text = QStringLiteral("MMPage (id ") + id + QStringLiteral(" code ") + code
        + QStringLiteral(" nowIndex ") + QString::number(nowIndex) + QStringLiteral(" pageMode ")
        + (pageMode ? pageMode->name : QStringLiteral("nil")) + QStringLiteral(" firstKindCode  ")
        + optionalText(firstKindCode) + QStringLiteral(" secondKindCode ") + optionalText(secondKindCode)
        + QStringLiteral(" Listcount ") + QString::number(qulonglong(foodItemList.size()))
        + QStringLiteral(" List ");
    // Each dish adds a space before its name; an empty slot adds only the space.
    for (const FoodItemPtr &food : foodItemList)
        text += QLatin1Char(' ') + (food ? food->name : QString());
    text += QLatin1Char(')');
    return text;
}
