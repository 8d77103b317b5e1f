/*
 * Holds the cart's send checks and the step after the waiter login as plain functions over texts
 * and a table, so the screen only shows the returned text or follows the returned step.
 */
#include "menu_mode/MMSendRoad.h"

namespace MMSendRoad {

QString noLinesText() { return QStringLiteral("请选择菜品"); }
QString noTableText() { return QStringLiteral("请选择餐台"); }
QString noHeadCountText() { return QStringLiteral("请输入人数"); }
QString headCountDigitsText() { return QStringLiteral("人数只能输入数字"); }
QString unknownStateText() { return QStringLiteral("请重新选择餐台"); }

bool isHeadCount(const QString &text)
{
    // An empty text is not a head-count.
    if (text.isEmpty())
        return false;
    for (QChar c : text) {
        // Only ASCII '0' to '9' pass; full-width digits, signs and spaces are refused.
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

QString sendCheck(float lineCount, const SeatInfo *table, const QString &headCount)
{
    // Written as a negation so that NaN is refused as well.
    if (!(lineCount > 0))
        return noLinesText();
    if (!table || table->code.isEmpty())
        return noTableText();
    // A table without state info skips the head-count check.
    if (table->stateInfo && table->stateInfo->stateName == kFree) {
        if (headCount.isEmpty())
            return noHeadCountText();
        if (!isHeadCount(headCount))
            return headCountDigitsText();
    }
    return QString();
}

AfterLogin afterLogin(const QString &stateName)
{
    if (stateName == kFree)
        return AfterLogin::OpenTable;
    if (stateName == kOccupied || stateName == kPrepaid || stateName == kReserved)
        return AfterLogin::SendOrder;
    // State names are compared exactly.
    return AfterLogin::UnknownState;
}

} // namespace MMSendRoad
