#pragma once
#include "cart/ShopCartInfo.h"
#include "net/ReplyCheck.h"
#include "tables/BillQuery.h"

#include <QString>
#include <QStringList>
#include <vector>

class ShopCartOper;
class TDReason;
struct ShopCartKindGroup;

// Gifting dishes of a table's bill ("ZCCX", then "ZC") and returning them
// ("TCCX", then "TC"): the texts of both roads, the request lines and the
// reader of the reply. The queries are the bill query's seven lines under
// their own word, read by the one bill reader with Policy::giftQuery() or
// Policy::returnQuery(); the bill lines they put into the waiter cart carry
// the values that the gift and the return send back.
//
// The screen glue of a query, in short: clear the cart's bill lines and the
// screen's ticks, overlay queryWaitingText(), identity =
// RequestIdentity::current(queryOperation()), BillQuery::buildRequest
// through MenuTools::makeData (no body: queryBuildFailedText()), upload
// under MenuTools::makeFileName (failed transfer: queryTransferFailedText()).
// Of a gift or return: linesToSend() of the ticks (none: noDishText()), a
// reason (none: noReasonText()), overlay waitingText(), buildRequest
// through MenuTools::makeData (buildFailedText()), upload (failed transfer:
// transferFailedText()), readReply.
namespace GiftReturnRequest {

enum class Kind {
    Gift,  // "ZCCX", "ZC"
    Return // "TCCX", "TC"
};

// ---- The query ----------------------------------------------------------------------

QString queryOperation(Kind kind);         // "ZCCX", "TCCX"
QString queryWaitingText(Kind kind);       // "正在查询赠菜列表...", "正在查询退菜列表..."
QString queryBuildFailedText(Kind kind);   // "查询增材失败", "生成退菜列表查询数据失败"
QString queryTransferFailedText(Kind kind); // "赠菜查询失败，请重试", "退菜查询结果数据异常"
BillQuery::Policy queryPolicy(Kind kind);

// ---- The gift or return -------------------------------------------------------------

QString operation(Kind kind);          // "ZC", "TC"
QString waitingText(Kind kind);        // "正在赠餐...", "正在退菜..."
QString buildFailedText(Kind kind);    // "生成赠菜数据失败", "生成退菜数据失败"
QString transferFailedText(Kind kind); // "赠菜失败，请重试", "退菜权数据异常"
QString unreadableText(Kind kind);     // "赠菜失败！", "退菜失败！"
QString successText(Kind kind);        // "赠单成功", "退单成功"
QString successButtonText();           // "好的"
QString noDishText();                  // "请选择菜品！"
QString noReasonText(Kind kind);       // "请选择赠菜原因！", "请选择退菜原因！"

// A row of the screens' item table: the row-th line of the section-th group.
struct ItemPosition
{
    int section = 0;
    int row = 0;
    bool operator==(const ItemPosition &) const = default;
};

// The groups the screens list and the requests read: the cart's
// shopCartKindArr when its orderClickMode is "1", else shopCartKindAllArr.
const std::vector<ShopCartKindGroup> &shownGroups(const ShopCartOper &cart);
// The line at the position; none outside the groups.
ShopCartInfoPtr lineAt(const std::vector<ShopCartKindGroup> &groups, const ItemPosition &position);

// The lines a gift or return names, in tick order: each ticked position
// once, only positions of the groups whose line has a dish and a quantity
// to act on (tdNum above 0 by at least 0.0005).
std::vector<ShopCartInfoPtr> linesToSend(const std::vector<ShopCartKindGroup> &groups,
                                         const std::vector<ItemPosition> &ticked);

// The reason at index; a new empty reason (id "", is_sellout and is_break
// "false") for -1 or an index past the list.
TDReason reasonAt(const std::vector<std::shared_ptr<TDReason>> &reasons, int index);

struct Request
{
    QString deskId;
    QString deskNo;
    std::vector<ShopCartInfoPtr> lines; // each sent with its tdNum
    QString reasonId;                   // gift: free_reason_id
    QString reasonIsSellout;            // return: the cancel_reason block
    QString reasonIsBreak;
    QString timeStamp; // the cart's sendPaperNo
    QString authCode;
};

// "{", operation, code, machine_no, desk_id, desk_no, "item_list":[ with
// one entry per line, "]," then the gift's free_reason_id or the return's
// cancel_reason block, time_stamp, auth_code, "}". Every value line has
// four blanks before its key; values go through MenuTools::jsonEscape; a
// quantity is written as MenuTools::floatStr (2 -> "2.0").
QStringList buildRequest(Kind kind, const RequestIdentity &identity, const Request &request);

struct Result
{
    enum class Status {
        Accepted,  // success_flag "1"
        Refused,   // anything else, also a reply without success_flag
        Unreadable // not a JSON object
    };
    Status status = Status::Unreadable;
    // What to show: successText, the server's message (unreadableText for a
    // refusal without one), or unreadableText.
    QString message;
    // A refusal whose auth_flg is the text "0": the server asks for an
    // authorisation code.
    bool askForCode = false;
};

// The reply is read as JSON; its operation, code and machine_no are not
// compared with the request's (only success_flag, message and auth_flg
// are read).
Result readReply(Kind kind, const QString &replyText);

} // namespace GiftReturnRequest
