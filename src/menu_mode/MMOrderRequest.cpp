/*
 * Turns the page-mode cart into an order request through OrderRequest and reads its reply. Lines
 * with a positive quantity become items in the cart's kind-group order, numbered from 1. The
 * envelope carries the chosen seat, the cart's send number, its memos and the member's card
 * number. A single line lacking its dish, spec or serving code (or a package part) makes the whole
 * request empty. The message texts are passed straight from OrderRequest, except the accepted
 * text.
 */
#include "menu_mode/MMOrderRequest.h"

#include "cart/MMShopCartInfo.h"
#include "cart/MMShopCartManage.h"
#include "tables/OrderRequest.h"

#include <vector>

namespace MMOrderRequest {

namespace {

bool writable(const MMShopCartInfo &info)
{
    // All three are used by itemOf without checks, so a line without any one of them is never
    // turned into an item.
    if (!info.foodItem || !info.selSpec || !info.qcfs)
        return false;
    if (info.foodItem->isPackage) {
        // Every chosen part of a package needs its package item, and one missing part fails the
        // whole line.
        for (const SelPkgItemInfoPtr &item : info.selPackageItemArr) {
            if (!item || !item->packageItem)
                return false;
        }
    }
    return true;
}

// The guest's form of one line: the whole quantity, sent at once, with the
// line's id after the running number.
OrderRequest::Item itemOf(const MMShopCartInfo &info, int runningNumber)
{
    OrderRequest::Item item;
    item.bill_detail_id = QString::number(runningNumber);
    item.lineId = info.shopCartInfoId;
    item.dish = info.foodItem;
    item.up_item_mode_no = info.qcfs->code;
    item.unit_code = info.selSpec->code;
    item.order_mode = QStringLiteral("1");
    item.number = info.num;
    item.send_mode = QStringLiteral("2");
    item.custom_request = info.inputMemo;
    if (info.foodItem->isPackage)
        item.packageItems = info.selPackageItemArr;
    // A dish with practices of its own sends the chosen practice alone.
    if (!info.foodItem->itemRequestList.empty()) {
        if (info.selItemRequest)
            item.memos = {info.selItemRequest};
    } else {
        // A dish with no practices of its own sends all the memos chosen for the line.
        item.memos = info.selMemoInfoArr;
    }
    return item;
}

} // namespace

QString waitingText() { return OrderRequest::waitingText(); }
QString buildFailedText() { return OrderRequest::buildFailedText(); }
QString transferFailedText() { return OrderRequest::transferFailedText(); }
QString jsonErrorText() { return OrderRequest::jsonErrorText(); }
QString protocolErrorText() { return OrderRequest::protocolErrorText(); }
QString refusedText() { return OrderRequest::refusedText(); }
QString acceptedText() { return QStringLiteral("下单成功"); }

QString numberText(float quantity)
{
    return OrderRequest::numberText(quantity);
}

QStringList buildRequest(const RequestIdentity &identity, const MMShopCartManage &cart, const QString &card_no)
{
    std::vector<OrderRequest::Item> items;
    for (const MMShopCartKindGroup &group : cart.shopCartKindArray) {
        for (const auto &info : group.lines) {
            // Lines that are null, have a quantity of 0 or less, or have a NaN quantity are
            // skipped, and they use up no running number.
            if (!info || !(info->num > 0))
                continue;
            // An empty list is returned instead of a partial order, so an order is never sent
            // without some of its lines.
            if (!writable(*info))
                return {};
            // The number comes from the items already kept. For example, lines with quantities 2,
            // 0 and 1 get the numbers 1 and 2.
            items.push_back(itemOf(*info, int(items.size()) + 1));
        }
    }

    const SeatInfoPtr &table = cart.seatInfoSelected;
    OrderRequest::Envelope envelope;
    // With no seat chosen, both the desk id and the desk number are sent empty.
    envelope.desk_id = table ? table->id : QString();
    envelope.desk_no = table ? table->code : QString();
    envelope.time_stamp = cart.sendPaperNo;
    envelope.order_mode = QStringLiteral("1");
    envelope.card_no = card_no;
    envelope.custom_request = cart.custInputMemo;
    envelope.tableMemos = cart.tableMemoArr;
    return OrderRequest::buildRequest(identity, envelope, items);
}

Result readReply(const QString &replyText, const RequestIdentity &sent)
{
    // Only the status and the message are copied from OrderRequest's result into this namespace's
    // Result.
    const OrderRequest::Result read = OrderRequest::readReply(replyText, sent);
    Result result;
    result.status = read.status;
    result.message = read.message;
    return result;
}

} // namespace MMOrderRequest
