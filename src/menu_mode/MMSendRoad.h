#pragma once
#include "model/SeatInfo.h"

#include <QString>

// The decisions of the page-mode cart's send road, apart from the screen:
// the checks of the send button and the step after the waiter login.
//
// The send button ends the head-count field's editing, then runs sendCheck;
// a non-empty text is shown in the alert titled "发送" with "好的" and ends
// the road. Otherwise, for a free table, the checked head-count is stored in
// the cart's perNum (it is what "KT" sends), the table in seatInfoSelected,
// and the waiter login is asked for. After the login, afterLogin(the table's
// state name at that moment) says what follows.
namespace MMSendRoad {

QString noLinesText();         // "请选择菜品"
QString noTableText();         // "请选择餐台"
QString noHeadCountText();     // "请输入人数"
QString headCountDigitsText(); // "人数只能输入数字"
QString unknownStateText();    // "请重新选择餐台"

// The table state names the road knows.
inline const QString kFree = QStringLiteral("空闲");
inline const QString kOccupied = QStringLiteral("占用");
inline const QString kPrepaid = QStringLiteral("预付");
inline const QString kReserved = QStringLiteral("预订");

// A head-count as "KT" may send it: one or more ASCII digits, nothing else.
bool isHeadCount(const QString &text);

// The send checks in order: the cart has lines (lineCount above 0), a table
// is chosen (its code is not empty), and a free table ("空闲") has a
// head-count of ASCII digits (empty: noHeadCountText(), anything else:
// headCountDigitsText()). Tables in other states need no head-count.
// Returns the refusal, or "" when the road may go on.
QString sendCheck(float lineCount, const SeatInfo *table, const QString &headCount);

enum class AfterLogin {
    OpenTable,   // "空闲": "KT" first, "DC" only after an accepted opening
    SendOrder,   // "占用", "预付", "预订": "DC" at once
    UnknownState // any other state: nothing is sent; unknownStateText() is shown
};
AfterLogin afterLogin(const QString &stateName);

} // namespace MMSendRoad
