#include "menu_mode/MMOrderRequest.h"

#include "cart/MMShopCartInfo.h"
#include "cart/MMShopCartManage.h"
#include "foundation/MenuTools.h"

#include <vector>

namespace MMOrderRequest {

namespace {

const QString kDisplayName = QStringLiteral("下单");

QString line(int indent, const QString &key, const QString &value, bool last = false)
{
    return MenuTools::valueLine(indent, key, value, last);
}

QString blanks(int indent, const QString &text)
{
    return QString(indent, QLatin1Char(' ')) + text;
}

// A closing line: with a comma unless it closes the last entry of its list.
QString closing(int indent, const QString &bracket, bool last)
{
    return blanks(indent, last ? bracket : bracket + QLatin1Char(','));
}

// {id, no} entries of memos: whole-order memos at indent 4, a line's at 8.
void appendMemoEntries(QStringList &lines, const std::vector<MemoInfoPtr> &memos, int indent)
{
    for (size_t i = 0; i < memos.size(); ++i) {
        lines << blanks(indent, QStringLiteral("{"))
              << line(indent + 4, QStringLiteral("id"), memos[i]->memoInfoid)
              << line(indent + 4, QStringLiteral("no"), memos[i]->memoInfoCode, true)
              << closing(indent, QStringLiteral("}"), i + 1 == memos.size());
    }
}

std::vector<MemoInfoPtr> present(const std::vector<MemoInfoPtr> &memos)
{
    std::vector<MemoInfoPtr> out;
    for (const MemoInfoPtr &memo : memos) {
        if (memo)
            out.push_back(memo);
    }
    return out;
}

bool writable(const MMShopCartInfo &info)
{
    if (!info.foodItem || !info.selSpec || !info.qcfs)
        return false;
    if (info.foodItem->isPackage) {
        for (const SelPkgItemInfoPtr &item : info.selPackageItemArr) {
            if (!item || !item->packageItem)
                return false;
        }
    }
    return true;
}

// One item entry, from "{" to its closing line.
void appendItem(QStringList &lines, const MMShopCartInfo &info, int runningNumber, bool last)
{
    const FoodItem &dish = *info.foodItem;
    const QString servingMode = info.qcfs->code;
    lines << blanks(4, QStringLiteral("{"))
          << line(8, QStringLiteral("bill_detail_id"), QString::number(runningNumber))
          << line(8, QStringLiteral("bill_detail_id"), info.shopCartInfoId)
          << line(8, QStringLiteral("id"), dish.id)
          << line(8, QStringLiteral("no"), dish.code)
          << line(8, QStringLiteral("up_item_mode_no"), servingMode)
          << line(8, QStringLiteral("unit_code"), info.selSpec->code)
          << line(8, QStringLiteral("temp_item_name"), dish.name)
          << line(8, QStringLiteral("order_mode"), QStringLiteral("1"))
          << line(8, QStringLiteral("number"), numberText(info.num))
          << line(8, QStringLiteral("send_mode"), QStringLiteral("2"))
          << line(8, QStringLiteral("custom_request"), info.inputMemo);

    if (dish.isPackage) {
        lines << blanks(8, QStringLiteral("\"item_type\":\"3\",")) << blanks(8, QStringLiteral("\"package_list\":["));
        const auto &items = info.selPackageItemArr;
        for (size_t i = 0; i < items.size(); ++i) {
            const PackageItem &item = *items[i]->packageItem;
            lines << blanks(8, QStringLiteral("{"))
                  << line(12, QStringLiteral("id"), item.foodItemId)
                  << line(12, QStringLiteral("no"), item.foodItemCode)
                  << line(12, QStringLiteral("number"), numberText(items[i]->num))
                  << line(12, QStringLiteral("unit_id"), item.unitId)
                  << line(12, QStringLiteral("unit_code"), item.unitCode)
                  << line(12, QStringLiteral("up_item_mode_no"), servingMode)
                  << blanks(12, QStringLiteral("\"custom_request\":\"\","))
                  << blanks(12, QStringLiteral("\"request_list\":[]"))
                  << closing(8, QStringLiteral("}"), i + 1 == items.size());
        }
        lines << blanks(8, QStringLiteral("],"));
    } else {
        lines << blanks(8, QStringLiteral("\"item_type\":\"1\",")) << blanks(8, QStringLiteral("\"package_list\":[],"));
    }

    lines << blanks(8, QStringLiteral("\"request_list\":["));
    if (!dish.itemRequestList.empty()) {
        // A dish with practices of its own sends the chosen practice alone.
        if (info.selItemRequest)
            appendMemoEntries(lines, {info.selItemRequest}, 8);
    } else {
        appendMemoEntries(lines, present(info.selMemoInfoArr), 8);
    }
    lines << blanks(8, QStringLiteral("]")) << closing(4, QStringLiteral("}"), last);
}

} // namespace

QString waitingText() { return QStringLiteral("正在下单，请稍后..."); }
QString buildFailedText() { return QStringLiteral("生成") + kDisplayName + QStringLiteral("数据失败"); }
QString transferFailedText() { return kDisplayName + QStringLiteral("失败"); }
QString jsonErrorText() { return jsonFormatErrorText(kDisplayName); }
QString protocolErrorText() { return protocolFormatErrorText(kDisplayName); }
QString refusedText() { return QStringLiteral("点菜失败"); }
QString acceptedText() { return QStringLiteral("下单成功"); }

QString numberText(float quantity)
{
    return MenuTools::floatStr(quantity);
}

QStringList buildRequest(const RequestIdentity &identity, const MMShopCartManage &cart, const QString &card_no)
{
    std::vector<const MMShopCartInfo *> written;
    for (const MMShopCartKindGroup &group : cart.shopCartKindArray) {
        for (const auto &info : group.lines) {
            if (!info || !(info->num > 0))
                continue;
            if (!writable(*info))
                return {};
            written.push_back(info.get());
        }
    }

    const SeatInfoPtr &table = cart.seatInfoSelected;
    QStringList lines{
        QStringLiteral("{"),
        line(4, QStringLiteral("operation"), identity.operation),
        line(4, QStringLiteral("code"), identity.code),
        line(4, QStringLiteral("machine_no"), identity.machine_no),
        line(4, QStringLiteral("desk_id"), table ? table->id : QString()),
        line(4, QStringLiteral("desk_no"), table ? table->code : QString()),
        line(4, QStringLiteral("time_stamp"), cart.sendPaperNo),
        line(4, QStringLiteral("order_mode"), QStringLiteral("1")),
        line(4, QStringLiteral("card_no"), card_no),
        line(4, QStringLiteral("custom_request"), cart.custInputMemo),
        blanks(4, QStringLiteral("\"request_list\":[")),
    };
    appendMemoEntries(lines, present(cart.tableMemoArr), 4);
    lines << blanks(4, QStringLiteral("],")) << blanks(4, QStringLiteral("\"item_list\":["));
    for (size_t i = 0; i < written.size(); ++i)
        appendItem(lines, *written[i], int(i) + 1, i + 1 == written.size());
    lines << blanks(4, QStringLiteral("]")) << QStringLiteral("}");
    return lines;
}

Result readReply(const QString &replyText, const RequestIdentity &sent)
{
    Result result;
    const ReplyCheckResult check = checkReply(replyText, sent, kDisplayName, refusedText());
    result.status = check.status();
    if (result.status != Result::Status::Accepted)
        result.message = check.message;
    return result;
}

} // namespace MMOrderRequest
