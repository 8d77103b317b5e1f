/*
 * Turns the cart into an order request. Each line marked for sending becomes one or two request
 * items, numbered from 1, and lineOfItem maps each number back to its cart line so a reply can be
 * matched to it. The envelope carries the table, the order mode, the member's card, the remark and
 * the whole-order memos. After a reply, applyRepeatColours() uses that map to colour the repeated
 * lines.
 */
#include "sendorder/SendPaperOrder.h"

#include "cart/ShopCartOper.h"
#include "model/UserInfoModel.h"

#include <algorithm>

namespace SendPaperOrder {

namespace {

bool writable(const ShopCartInfo &line)
{
    // A line missing its dish, spec or qcfs cannot be written; a package also needs every selected
    // item present with its packageItem.
    if (!line.foodItem || !line.selSpec || !line.qcfs)
        return false;
    if (line.foodItem->isPackage) {
        for (const SelPkgItemInfoPtr &item : line.selPackageItemArr) {
            if (!item || !item->packageItem)
                return false;
        }
    }
    return true;
}

OrderRequest::Item itemOf(const ShopCartInfo &line, bool ticked)
{
    OrderRequest::Item item;
    item.dish = line.foodItem;
    item.up_item_mode_no = line.qcfs->code;
    item.unit_code = line.selSpec->code;
    // Ticked lines get send mode "2" and all others "1".
    item.send_mode = ticked ? QStringLiteral("2") : QStringLiteral("1");
    item.custom_request = line.inputMemo;
    if (line.foodItem->isPackage)
        item.packageItems = line.selPackageItemArr;
    item.emptyPackageListAsText = true;
    return item;
}

} // namespace

Request buildRequest(const RequestIdentity &identity, const ShopCartOper &cart, const UserInfoModel *member)
{
    Request request;
    std::vector<OrderRequest::Item> items;
    // A line is split only when both the cart and the dish have order mode "2".
    const bool buffetTable = cart.orderMode == QLatin1String("2");
    const auto ticked = [&cart](const ShopCartInfoPtr &line) {
        return std::find(cart.shopCartSelected.begin(), cart.shopCartSelected.end(), line)
               != cart.shopCartSelected.end();
    };
    const auto add = [&](OrderRequest::Item item, const ShopCartInfoPtr &line) {
        // Numbers run 1, 2, 3 in the order items are added, so a split line takes two consecutive
        // numbers.
        item.bill_detail_id = QString::number(items.size() + 1);
        request.lineOfItem.insert(item.bill_detail_id, line);
        items.push_back(std::move(item));
    };

    for (const ShopCartInfoPtr &line : cart.shopCartAllArr) {
        if (!line || line->sendFlag != QLatin1String("1"))
            continue;
        // A sent line without a dish aborts the whole request with an empty Request.
        if (!line->foodItem)
            return {};
        // Lines whose dish has fihidden "2" are skipped.
        if (!writesLine(*line))
            continue;
        const bool buffetDish = buffetTable && line->foodItem->foodOrderMode == QLatin1String("2");
        // For example, a buffet dish with num 5 and orderNum 2 gives a within part of 3 with order
        // mode "2" and an above part of 2 with order mode "1". On any other line the within part
        // is num and the above part is 0.
        const float within = buffetDish ? line->num - line->orderNum : line->num;
        const float above = buffetDish ? line->orderNum : 0.0f;
        // Lines with nothing to send in either part are skipped before the writable check, so they
        // cannot abort the request.
        if (!(within > 0) && !(above > 0))
            continue;
        // An unwritable line with a quantity aborts the whole request.
        if (!writable(*line))
            return {};
        const bool send = ticked(line);
        if (within > 0) {
            OrderRequest::Item item = itemOf(*line, send);
            item.order_mode = buffetDish ? QStringLiteral("2") : QStringLiteral("1");
            item.number = within;
            // A dish with item requests sends only the chosen request, or none; other dishes send
            // their chosen memos. The above part always sends selMemoInfoArr.
            if (!line->foodItem->itemRequestList.empty()) {
                if (line->selItemRequest)
                    item.memos = {line->selItemRequest};
            } else {
                item.memos = line->selMemoInfoArr;
            }
            add(std::move(item), line);
        }
        if (above > 0) {
            OrderRequest::Item item = itemOf(*line, send);
            item.order_mode = QStringLiteral("1");
            item.number = above;
            item.memos = line->selMemoInfoArr;
            add(std::move(item), line);
        }
    }

    const SeatInfoPtr &table = cart.seatInfoSelected;
    OrderRequest::Envelope envelope;
    envelope.desk_id = table ? table->id : QString();
    envelope.desk_no = table ? table->code : QString();
    envelope.time_stamp = cart.sendPaperNo;
    envelope.order_mode = cart.orderMode;
    // The member's card goes with an order of the table the member logged in for.
    if (member && member->seatInfo && table && member->seatInfo == table)
        envelope.card_no = member->card_no;
    envelope.custom_request = cart.custInputMemo;
    envelope.tableMemos = cart.tableMemoArr;
    request.lines = OrderRequest::buildRequest(identity, envelope, items);
    return request;
}

bool writesLine(const ShopCartInfo &line)
{
    return line.sendFlag == QLatin1String("1") && !(line.foodItem && line.foodItem->fihidden == QLatin1String("2"));
}

void applyRepeatColours(const std::vector<OrderRequest::RepeatItem> &repeatItems,
                        const QHash<QString, std::weak_ptr<ShopCartInfo>> &lineOfItem, ShopCartOper &cart)
{
    for (const ShopCartInfoPtr &line : cart.shopCartAllArr) {
        if (line) {
            // Every line's colours are cleared first, so lines not repeated in this reply lose the
            // colours of an earlier one.
            line->backColor.clear();
            line->fontColor.clear();
        }
    }
    for (const OrderRequest::RepeatItem &repeat : repeatItems) {
        // A line since deleted locks to null, and a line still alive but no longer in the cart is
        // skipped as well.
        const ShopCartInfoPtr line = lineOfItem.value(repeat.bill_detail_id).lock();
        if (!line || std::find(cart.shopCartAllArr.begin(), cart.shopCartAllArr.end(), line) == cart.shopCartAllArr.end())
            continue;
        line->backColor = repeat.back_color;
        line->fontColor = repeat.font_color;
    }
}

} // namespace SendPaperOrder
