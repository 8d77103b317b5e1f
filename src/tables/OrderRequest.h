#pragma once
#include "model/FoodItem.h"
#include "model/MemoInfo.h"
#include "model/SelPkgItemInfo.h"
#include "net/ReplyCheck.h"

#include <QString>
#include <QStringList>
#include <vector>

// The order "DC": the line writer and the reply reader shared by its two
// forms, the guest's order from the page-mode cart (menu_mode/MMOrderRequest)
// and the waiter's order from the send-order screen (sendorder/SendPaperOrder).
// Each form decides which cart lines become which items; how an item, the
// envelope and the reply look is decided here, once.
namespace OrderRequest {

inline const QString kOperation = QStringLiteral("DC");

QString waitingText();        // "正在下单，请稍后..."
QString buildFailedText();    // "生成下单数据失败"
QString transferFailedText(); // "下单失败"
QString jsonErrorText();      // "下单失败，JSON 格式错误"
QString protocolErrorText();  // "下单失败，通讯协议格式错误"
QString refusedText();        // "点菜失败": a refusal without a server message

// A quantity as the order writes it: printf "%g" (six significant digits),
// then ".0" when that has no '.', 'e' or 'n' (1 -> "1.0", 0.5 -> "0.5").
QString numberText(float quantity);

// What the order says before its items.
struct Envelope
{
    QString desk_id;
    QString desk_no;
    QString time_stamp;
    QString order_mode;
    QString card_no;
    QString custom_request;
    std::vector<MemoInfoPtr> tableMemos; // the whole-order memos, each {id, no}
};

// One item of item_list.
struct Item
{
    QString bill_detail_id;  // the item's running number in this request
    QString lineId;          // guest form: a second bill_detail_id line with the cart line's id; empty: none
    FoodItemPtr dish;        // id, no (code), temp_item_name (name), set meal or not
    QString up_item_mode_no; // the serving mode's code (also of every set-meal item)
    QString unit_code;
    QString order_mode;
    float number = 0;
    QString send_mode;
    QString custom_request;
    // A set meal's chosen items (each with its item and its own quantity).
    std::vector<SelPkgItemInfoPtr> packageItems;
    // Another dish writes "package_list" empty: as a list ([]) in the guest's
    // form, as the two-character text "[]" in the waiter's form.
    bool emptyPackageListAsText = false;
    std::vector<MemoInfoPtr> memos; // the item's request_list, each {id, no}
};

// "{", operation, code, machine_no, desk_id, desk_no, time_stamp,
// order_mode, card_no, custom_request, "    \"request_list\":[" with one
// entry per whole-order memo, "    ],", "    \"item_list\":[" with one entry
// per item, "    ]", "}". An item entry: "{", bill_detail_id (and the
// line id in the guest's form), id, no, up_item_mode_no, unit_code,
// temp_item_name, order_mode, number (numberText), send_mode,
// custom_request, item_type "3" with one package entry per chosen item (id,
// no, number, unit_id, unit_code, up_item_mode_no, custom_request "",
// request_list []) or item_type "1" with an empty package_list, then the
// item's request_list. Entries of every list are separated by commas, the
// last without one. Every value goes through MenuTools::jsonEscape. Null
// memos are left out; the items must carry their dish, and a set meal's
// chosen items their item (the forms check before they build).
QStringList buildRequest(const RequestIdentity &identity, const Envelope &envelope, const std::vector<Item> &items);

// A dish the server marks as ordered again, by its item's running number.
struct RepeatItem
{
    QString bill_detail_id;
    QString back_color;
    QString font_color;
};

struct Result
{
    using Status = ReplyStatus;
    Status status = Status::Unreadable;
    // The notice to show: jsonErrorText(), protocolErrorText() or the
    // server's message (refusedText() when it has none); empty when accepted
    // or when there was nothing to read.
    QString message;
    // Accepted: the server's message as received.
    QString acceptedMessage;
    // The reply's repeat_item list, read only from a reply that repeats the
    // request (accepted or refused) and only when it is a list with entries:
    // then hasRepeatList is true and the entries that are objects with a
    // bill_detail_id are listed, in order.
    bool hasRepeatList = false;
    std::vector<RepeatItem> repeatItems;
};

Result readReply(const QString &replyText, const RequestIdentity &sent);

} // namespace OrderRequest
