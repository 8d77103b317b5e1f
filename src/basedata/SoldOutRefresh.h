#pragma once
#include "model/FirstKind.h"
#include "net/ReplyCheck.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <vector>

#include <functional>

// The sold-out and limit refresh "PXZT": the request lines, the reading of
// its reply, the marks it writes into the dish catalogue, and the one send
// that every screen refreshing the marks uses (the cover screen when it
// appears, the page-mode menu when it leaves the screen, the kind-list menu).
namespace SoldOutRefresh {

// The table-state texts the refresh writes to the console.
QString jsonErrorText();     // "桌台状态查询失败，JSON 格式错误"
QString protocolErrorText(); // "桌台状态查询失败，通讯协议格式错误"
QString transferErrorText(); // "桌台状态查询失败，请重试"

// The fixed time the request always sends, so every refresh asks for the full list.
inline constexpr const char *kLastSelloutLimitTime = "2018-11-20 14:16:30";

// The six request lines: "{", operation, code, machine_no,
// last_sellout_limit_time, "}".
QStringList buildRequest(const RequestIdentity &identity);

// One entry of item_sellout_limit_list, its values read as texts.
struct Entry
{
    QString no;
    QString state;
    QString limit_number;
};

struct Result
{
    using Status = ReplyStatus;
    Status status = Status::Unreadable;
    // The server's base-data version, taken only from a reply that repeats
    // this device's identity (empty otherwise or when the reply has none).
    QString arch_version;
    // The list entries that are JSON objects with a non-empty no and state,
    // in list order; only read from an accepted reply.
    QList<Entry> entries;
};

Result readReply(const QString &replyText, const RequestIdentity &sent);

// What one entry does to its dish.
enum class Mark { SoldOut, Limited, Nothing };
// The rule table: state "0", or limit_number "0", sells out; state "1" with a
// limit_number that is a whole decimal number limits to that count; anything
// else (also state "1" with a limit_number that is no number) changes nothing.
Mark markFor(const Entry &entry, float *count);

// Applies an accepted reply to the catalogue: every dish's sold-out and limit
// marks are cleared first (canSelNum stays), then each entry marks the first
// dish in catalogue order with its code. Returns the console lines (the names
// of the dishes sold out, each followed by "卖没了").
QStringList apply(const Result &result, const std::vector<FirstKindPtr> &firstKindArr);

// How a sent refresh ended.
enum class Outcome {
    TransferFailed, // console: transferErrorText()
    Unreadable,     // console: jsonErrorText()
    EchoMismatch,   // console: protocolErrorText(); no dish changed
    Refused,        // success_flag not "1"; no dish changed
    Applied         // the list was applied to the catalogue
};

// Sends "PXZT" for this device (identity read now, fixed time) and handles
// the reply: every reply that parses empties Constance::LAST_SELLOUT_LIMIT_TIME;
// an accepted one is applied to MenuData's catalogue (its console lines
// written); a non-empty arch_version of a reply that repeats the identity is
// stored in Constance::NOW_BASE_DATA_VERSION. Failures write their console
// line and show nothing. The reply is handled also after the screen that
// asked is gone; done (when set) runs last, on the main thread, and must
// guard that screen itself. While the stored menu is still to be read at
// start-up (MenuLoadGate), the request waits for it.
void send(std::function<void(Outcome)> done = {});

} // namespace SoldOutRefresh
