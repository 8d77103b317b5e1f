#pragma once
#include "model/FirstKind.h"
#include "net/ReplyCheck.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <vector>

// The sold-out and limit refresh "PXZT" as the cover screen sends it: the
// request lines, the reading of its reply and the marks it writes into the
// dish catalogue.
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
    enum class Status {
        Unreadable,   // not a JSON object
        EchoMismatch, // operation, code or machine_no not repeated
        Refused,      // success_flag not "1"
        Accepted
    };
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

} // namespace SoldOutRefresh
