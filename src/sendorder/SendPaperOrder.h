#pragma once
#include "cart/ShopCartInfo.h"
#include "net/ReplyCheck.h"
#include "tables/OrderRequest.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class ShopCartOper;
class UserInfoModel;

// The waiter's order "DC" from the send-order screen: every line of the
// table not sent yet (the bill's saved lines included), each ticked line
// sent at once ("send_mode" "2"), every other one saved ("1"). The lines
// and the reply are those of OrderRequest; this is the waiter's form.
namespace SendPaperOrder {

struct Request
{
    // Empty when the order cannot be written: a line to be written without
    // its dish, size or serving mode, or a chosen set-meal item without its
    // item. makeData then fails with OrderRequest::buildFailedText().
    QStringList lines;
    // Each item's running number (its bill_detail_id) -> the cart line it
    // came from; both items of a buffet line map to the one line.
    QHash<QString, std::weak_ptr<ShopCartInfo>> lineOfItem;
};

// The envelope: the cart's table (id, code), time stamp (sendPaperNo),
// order mode, the member's card number when the member is logged in for
// the cart's very table record (else ""), the whole-order free text and
// memos. Then, for each line of shopCartAllArr in order whose sendFlag is
// "1" and whose dish is not of a hidden kind (fihidden "2"): at a buffet
// table (order mode "2") a buffet dish (foodOrderMode "2") gives the part
// within the quota (num - orderNum, order_mode "2") and then the part above
// it (orderNum, order_mode "1"), each only when above 0; every other line
// gives its whole quantity with order_mode "1" when above 0. Items are
// numbered 1, 2, ... in order. A plain dish writes "package_list":"[]" as a
// text. The memos of an item: the chosen request alone when the dish has
// requests of its own (nothing when none is chosen), else the chosen memos;
// the part above the quota lists the chosen memos in either case.
Request buildRequest(const RequestIdentity &identity, const ShopCartOper &cart, const UserInfoModel *member);

// Whether the order writes the line: not sent yet and not of a hidden kind.
// Only such a line, ticked, is sent at once.
bool writesLine(const ShopCartInfo &line);

// The repeated dishes of an order's reply (only a reply that repeats the
// request, with a repeat list with entries): every line of the cart loses
// its colours, then the line of each listed item, while it is still in the
// cart, takes the listed background and text colours.
void applyRepeatColours(const std::vector<OrderRequest::RepeatItem> &repeatItems,
                        const QHash<QString, std::weak_ptr<ShopCartInfo>> &lineOfItem, ShopCartOper &cart);

} // namespace SendPaperOrder
