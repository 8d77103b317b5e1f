#pragma once
#include "net/ReplyCheck.h"

#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <functional>

class MenuData;
class SeatInfo;
class ShopCartInfo;
class ShopCartOper;

// The table's bill, "ZDCX": the request lines, the one reader of its reply
// and the step that puts a read bill into the waiter cart. The send-order
// screen reads the bill when it comes on screen or is refreshed and before
// it opens the kind-list menu to add dishes; the waiter main screen reads it
// before ordering. The returnable and giftable-dish queries ("TCCX",
// "ZCCX") send the same seven lines under their own operation word and
// read the same reply shape. What differs between those readers is a
// Policy; everything else is this one reader.
//
// The screen glue, in short: turn = startCartQuery(cart) first (the
// previous bill's lines leave at once, also when the query fails), overlay
// waitingText(), identity = RequestIdentity::current(kOperation),
// buildRequest(identity, table) through MenuTools::makeData (no body:
// buildFailedText()), upload under MenuTools::makeFileName(kOperation)
// (failed transfer: transferFailedText()). On a reply or a failure: nothing
// more unless cartQueries().isLatest(turn); then readReply; every status but
// Accepted shows result.message when it is not empty and ends; Accepted goes
// on with putIntoCart and the policy's ending.
//
// Two queries may be in flight (a refresh right after the screen appeared,
// or a screen closed before its reply and another screen's query sent):
// only the reply of the latest one is applied, else the same bill would go
// into the cart twice. cartQueries() counts them for every screen.
namespace BillQuery {

inline const QString kOperation = QStringLiteral("ZDCX");

QString waitingText();        // "正在查询账单..."
QString buildFailedText();    // "生成账单查询数据失败"
QString transferFailedText(); // "账单查询结果数据异常"
QString jsonErrorText();      // "账单查询失败，JSON 格式错误"
QString protocolErrorText();  // "账单查询失败，通讯协议格式错误"
QString refusedText();        // "账单查询失败": a refusal without a server message

// "{", operation (the identity's word), code, machine_no, desk_id and
// desk_no (the table's id and code; empty without a table), "}"; the
// desk_no line without its comma. Values go through MenuTools::jsonEscape.
QStringList buildRequest(const RequestIdentity &identity, const SeatInfo *table);

// The send-order screen's own day-log entries around its query, in order:
// after the overlay, after the identity and the table were read, after the
// lines were built, before the upload.
QStringList sendLogEntries();

// How the whole-order memos of a reply's "request_list" reach the cart.
enum class TableMemos {
    // The send-order screen: a listed reply replaces the cart's memos until
    // the user has refreshed the bill (isUpdate), then joins them; joining
    // adds a memo only when the cart does not hold that very memo already.
    // A list without entries still empties them before a refresh.
    ReplaceOrJoin,
    // The waiter main screen: a list with entries replaces them; an empty
    // or absent list keeps them.
    ReplaceWhenListed,
    // The return and gift screens: a list with entries empties them; its
    // entries are not used.
    EmptyWhenListed
};

// What a bill reader's screen does with a good reply.
enum class Ending {
    RedrawScreen, // the screen's header, memo line, totals and table
    OpenMenu      // a new kind-list menu over the screen
};

struct Policy
{
    QString jsonErrorText = BillQuery::jsonErrorText();
    QString protocolErrorText = BillQuery::protocolErrorText();
    // Shown for a refusal without a message (never an empty alert); empty:
    // the message as received.
    QString emptyMessageText = refusedText();
    bool emptySelfHelpMoneyIsZero = true; // else an empty amount is stored as received
    bool readLineAmounts = true;          // item subtotal_price and disc_flg_name
    bool lastMatchingSpec = false;        // item unit_code: the last size with the code, else the first
    TableMemos tableMemos = TableMemos::ReplaceOrJoin;
    bool dayLog = false;        // the numbered day-log entries of the reading
    bool sortAndUntick = true;  // after the lines: no line ticked, the cart sorted
    Ending ending = Ending::RedrawScreen;
    // Fields of an item that only one reader takes (the return and gift
    // screens' own keys), called for each new line before it is filed.
    std::function<void(const QJsonObject &item, ShopCartInfo &line)> readItemExtras;
    // An item that has its dish code and quantity is still left out when
    // this says no (the gift query's items without a giftable quantity).
    std::function<bool(const QJsonObject &item)> usableItem;

    static Policy sendOrderScreen(); // the send-order screen's appearance and refresh
    static Policy billCheck();       // the send-order screen's add-dishes button
    static Policy waiterOrdering();  // the waiter main screen before ordering
    // The giftable and returnable-dish queries ("ZCCX", "TCCX") of the gift
    // and return screens (BillQueryGiftReturn.cpp).
    static Policy giftQuery();
    static Policy returnQuery();
};

struct Result
{
    using Status = ReplyStatus;
    Status status = Status::Unreadable;
    // The alert to show: the policy's texts for an unreadable reply or a
    // wrong echo, the server's message (or the policy's text for none) for
    // a refusal; empty when accepted or when there was nothing to read (a
    // missing reply file in reply mode "FILE").
    QString message;
    QJsonObject reply; // the reply object, when accepted
};

// Checks the reply against the request it answers (operation, code and
// machine_no, then success_flag); writes the day-log entries of the
// envelope when the policy asks for them.
Result readReply(const QString &replyText, const RequestIdentity &sent, const Policy &policy);

// Puts an accepted bill into the cart (and writes the rest of the day-log
// entries when the policy asks for them). The header is stored only when the
// reply has "order_mode": the whole-order free text, opening time, waiter,
// self-service amount, order mode, the table and the head counts. The table
// named by "desk_no" replaces the cart's table only when the catalogue has a
// table with that code and its code differs from the cart table's: the cart
// keeps its own table record otherwise (a member logged in for it stays
// with it). Each item becomes a new line of the catalogue's dish with
// submitFlag "2", filed with insert() after the lines already there; its
// orderNum is the part above the head-count quota. isUpdate: the user has
// refreshed the bill on the send-order screen (TableMemos::ReplaceOrJoin).
void putIntoCart(const QJsonObject &reply, ShopCartOper &cart, const MenuData &data, const Policy &policy,
                 bool isUpdate);

// Counts bill queries so that only the latest reply is applied.
class QueryTurn
{
public:
    int next() { return ++m_latest; }
    bool isLatest(int turn) const { return turn == m_latest; }

private:
    int m_latest = 0;
};

// The turns of every query that refills the waiter cart, whichever screen
// sent it: a reply that arrives after a later query started (on the same
// screen or on another one) is dropped, since that query empties the
// bill's lines again and fills them itself.
QueryTurn &cartQueries();

// Starts a query that refills the waiter cart: the previous bill's lines
// (submitFlag "2") leave the cart now, so a failed query leaves only the
// lines added on this device, and the query takes the next turn.
int startCartQuery(ShopCartOper &cart);

} // namespace BillQuery
