#pragma once
#include "net/ReplyCheck.h"

#include <QString>
#include <QStringList>

class MMShopCartManage;

// The guest's order "DC" from the page-mode cart: the request lines built
// from the cart and the reading of the reply. The cart screen's glue
// (sendFoodClick and its handlers) shows waitingText() over the screen, builds
// with RequestIdentity::current(MMOrderRequest::kOperation) and the member's
// card number, hands the lines to MenuTools::makeData (no body:
// buildFailedText() with the retry alert), uploads under
// MenuTools::makeFileName(kOperation) (failed transfer: transferFailedText()
// with the retry alert) and reads the reply with readReply.
namespace MMOrderRequest {

inline const QString kOperation = QStringLiteral("DC");

QString waitingText();        // "正在下单，请稍后..."
QString buildFailedText();    // "生成下单数据失败"
QString transferFailedText(); // "下单失败"
QString jsonErrorText();      // "下单失败，JSON 格式错误"
QString protocolErrorText();  // "下单失败，通讯协议格式错误"
QString refusedText();        // "点菜失败": a refusal without a server message
QString acceptedText();       // "下单成功"

// A quantity as the order writes it: printf "%g" (six significant digits),
// then ".0" when that has no '.', 'e' or 'n' (1 -> "1.0", 0.5 -> "0.5").
QString numberText(float quantity);

// The order lines, read from the cart as it stands:
//   "{", operation, code, machine_no, desk_id and desk_no (the cart's
//   seatInfoSelected), time_stamp (sendPaperNo), order_mode "1", card_no,
//   custom_request (custInputMemo), "    \"request_list\":[" with one entry
//   {id, no} per whole-order memo of tableMemoArr, "    ],",
//   "    \"item_list\":[" with one entry per line of quantity above 0 (kind
//   groups and their lines in order), "    ]", "}".
// An item entry holds the key "bill_detail_id" twice: first the entry's
// running number (1, 2, ... across the kind groups), then the line's
// shopCartInfoId; then id, no, up_item_mode_no (serving mode code),
// unit_code (the size's code), temp_item_name, order_mode "1", number
// (numberText), send_mode "2", custom_request (the line's inputMemo); a set
// meal "item_type":"3" with one package entry per chosen item (its own
// quantity, the line's serving mode), any other dish "item_type":"1" and
// "package_list":[]; then its request_list: the chosen practice alone when
// the dish has practices of its own (itemRequestList not empty; nothing when
// none is chosen), else every memo of selMemoInfoArr. Entries of every list
// are separated by commas, the last without one.
// Every value goes through MenuTools::jsonEscape, so a remark cannot end its
// value early. card_no is the logged-in member's card number ("" for none).
// A line to be written without its dish, size or serving mode, or a chosen
// set-meal item without its item, cannot be written: the result is then
// empty, which makeData turns into its failure (buildFailedText()) rather
// than an order that silently lacks a dish.
QStringList buildRequest(const RequestIdentity &identity, const MMShopCartManage &cart, const QString &card_no);

struct Result
{
    using Status = ReplyStatus;
    Status status = Status::Unreadable;
    // The notice to show ("通知" / "好"): jsonErrorText(), protocolErrorText()
    // or the server's message (refusedText() when it has none); empty when
    // accepted or when there was nothing to read. None of these offer a retry.
    QString message;
};

// The reply's repeat_item list (colours for bill lines) is not read: the
// page-mode cart's lines have no colours to set.
Result readReply(const QString &replyText, const RequestIdentity &sent);

} // namespace MMOrderRequest
