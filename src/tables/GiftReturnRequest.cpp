/*
 * Builds the gift and return requests for a table's bill, with one set of functions switched by
 * Kind. The screens first take shownGroups() of the cart. They turn the ticked positions into cart
 * lines with linesToSend(), which calls lineAt() for each position, and pick a reason with
 * reasonAt(). buildRequest() then writes the request lines, and readReply() turns the server's
 * JSON reply into a Result. No function keeps state between calls: each works only on its
 * arguments, so they can be called in any order.
 */
#include "tables/GiftReturnRequest.h"

#include "cart/ShopCartOper.h"
#include "foundation/MenuTools.h"
#include "model/TDReason.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>

namespace GiftReturnRequest {

namespace {

bool isGift(Kind kind) { return kind == Kind::Gift; }

// Every text and operation function of this file goes through here: Gift gets the first literal
// and Return the second, both decoded as UTF-8.
QString pick(Kind kind, const char *gift, const char *giveBack)
{
    return QString::fromUtf8(isGift(kind) ? gift : giveBack);
}

// One entry of item_list: the line's own values and its dish's codes.
void appendItem(Kind kind, const ShopCartInfo &line, bool last, QStringList &lines)
{
    // The dish may be null here, since buildRequest accepts any line; then id, no and
    // temp_item_name are written as empty values.
    const FoodItem *dish = line.foodItem.get();
    // Writes each key of the entry at indent 4; only custom_request, the entry's final key, is
    // passed as last.
    const auto value = [&lines](const char *key, const QString &text, bool lastKey = false) {
        lines << MenuTools::valueLine(4, QLatin1String(key), text, lastKey);
    };
    lines << QStringLiteral("        {");
    value("sc_id", line.scId);
    // rz_free_id appears only in a return's entries; a gift entry goes straight from sc_id to id.
    if (!isGift(kind))
        value("rz_free_id", line.rz_free_id);
    value("id", dish ? dish->id : QString());
    value("no", dish ? dish->code : QString());
    value("unit_code", line.unitCode);
    // tdNum is written through floatStr, so a whole quantity keeps a decimal point: a tdNum of 2
    // becomes "2.0".
    value("number", MenuTools::floatStr(line.tdNum));
    value("item_type", line.itemType);
    value("order_mode", line.orderMode);
    value("pkg_flg", line.pkgFlg);
    value("temp_item_name", dish ? dish->name : QString());
    value("disc_flg", line.disc_flg);
    value("unit_id", line.unitId);
    value("is_change_price", line.isChangePrice);
    value("up_item_mode_id", line.upItemModeId);
    value("up_item_mode_no", line.upItemModeNo);
    value("custom_request", line.inputMemo, true);
    // Only the final entry closes without a comma, so item_list still parses as a JSON array.
    lines << (last ? QStringLiteral("        }") : QStringLiteral("        },"));
}

} // namespace

// ---- The query ----------------------------------------------------------------------

QString queryOperation(Kind kind) { return pick(kind, "ZCCX", "TCCX"); }
QString queryWaitingText(Kind kind) { return pick(kind, "正在查询赠菜列表...", "正在查询退菜列表..."); }
QString queryBuildFailedText(Kind kind) { return pick(kind, "查询增材失败", "生成退菜列表查询数据失败"); }
QString queryTransferFailedText(Kind kind) { return pick(kind, "赠菜查询失败，请重试", "退菜查询结果数据异常"); }

BillQuery::Policy queryPolicy(Kind kind)
{
    return isGift(kind) ? BillQuery::Policy::giftQuery() : BillQuery::Policy::returnQuery();
}

// ---- The gift or return -------------------------------------------------------------

QString operation(Kind kind) { return pick(kind, "ZC", "TC"); }
QString waitingText(Kind kind) { return pick(kind, "正在赠餐...", "正在退菜..."); }
QString buildFailedText(Kind kind) { return pick(kind, "生成赠菜数据失败", "生成退菜数据失败"); }
QString transferFailedText(Kind kind) { return pick(kind, "赠菜失败，请重试", "退菜权数据异常"); }
QString unreadableText(Kind kind) { return pick(kind, "赠菜失败！", "退菜失败！"); }
QString successText(Kind kind) { return pick(kind, "赠单成功", "退单成功"); }
QString successButtonText() { return QStringLiteral("好的"); }
QString noDishText() { return QStringLiteral("请选择菜品！"); }
QString noReasonText(Kind kind) { return pick(kind, "请选择赠菜原因！", "请选择退菜原因！"); }

const std::vector<ShopCartKindGroup> &shownGroups(const ShopCartOper &cart)
{
    return cart.orderClickMode == QLatin1String("1") ? cart.shopCartKindArr : cart.shopCartKindAllArr;
}

ShopCartInfoPtr lineAt(const std::vector<ShopCartKindGroup> &groups, const ItemPosition &position)
{
    // A negative or too-large section or row gives a null pointer instead of indexing out of
    // range; callers must check the result.
    if (position.section < 0 || position.section >= int(groups.size()))
        return {};
    const std::vector<ShopCartInfoPtr> &lines = groups[size_t(position.section)].lines;
    if (position.row < 0 || position.row >= int(lines.size()))
        return {};
    return lines[size_t(position.row)];
}

std::vector<ShopCartInfoPtr> linesToSend(const std::vector<ShopCartKindGroup> &groups,
                                         const std::vector<ItemPosition> &ticked)
{
    std::vector<ShopCartInfoPtr> lines;
    for (const ItemPosition &position : ticked) {
        const ShopCartInfoPtr line = lineAt(groups, position);
        // Skips positions outside the groups, lines without a dish and lines with no quantity to
        // act on: a tdNum of 0 or below never reaches the request.
        if (!line || !line->foodItem || MenuTools::isFloat(line->tdNum, 0) <= 0)
            continue;
        // A line named twice would be given or returned twice.
        if (std::find(lines.begin(), lines.end(), line) != lines.end())
            continue;
        lines.push_back(line);
    }
    return lines;
}

TDReason reasonAt(const std::vector<std::shared_ptr<TDReason>> &reasons, int index)
{
    // A null entry in the list also falls back to the empty reason, the same as an index out of
    // range.
    if (index >= 0 && index < int(reasons.size()) && reasons[size_t(index)])
        return *reasons[size_t(index)];
    return TDReason();
}

QStringList buildRequest(Kind kind, const RequestIdentity &identity, const Request &request)
{
    // The identity supplies the opening brace and the operation fields; the desk values follow,
    // each at indent 4.
    QStringList lines = identity.openingLines() + QStringList{
        MenuTools::valueLine(4, QStringLiteral("desk_id"), request.deskId),
        MenuTools::valueLine(4, QStringLiteral("desk_no"), request.deskNo),
        QStringLiteral("    \"item_list\":["),
    };
    for (size_t i = 0; i < request.lines.size(); ++i) {
        // A null line pointer writes nothing, while the other lines are still written in order.
        if (request.lines[i])
            appendItem(kind, *request.lines[i], i + 1 == request.lines.size(), lines);
    }
    // The closing bracket takes a comma because the reason, time_stamp and auth_code keys always
    // follow.
    lines << QStringLiteral("        ],");
    // A gift sends only its reason id. A return sends a nested cancel_reason object whose is_break
    // is its last key.
    if (isGift(kind)) {
        lines << MenuTools::valueLine(4, QStringLiteral("free_reason_id"), request.reasonId);
    } else {
        lines << QStringLiteral("    \"cancel_reason\":") << QStringLiteral("        {")
              << MenuTools::valueLine(4, QStringLiteral("id"), request.reasonId)
              << MenuTools::valueLine(4, QStringLiteral("is_sellout"), request.reasonIsSellout)
              << MenuTools::valueLine(4, QStringLiteral("is_break"), request.reasonIsBreak, true)
              << QStringLiteral("         },");
    }
    // auth_code is the last key of the request, so it is written without a comma before the final
    // brace.
    lines << MenuTools::valueLine(4, QStringLiteral("time_stamp"), request.timeStamp)
          << MenuTools::valueLine(4, QStringLiteral("auth_code"), request.authCode, true) << QStringLiteral("}");
    return lines;
}

Result readReply(Kind kind, const QString &replyText)
{
    Result result;
    // The reply is decoded as UTF-8. Anything that is not a JSON object leaves the default status,
    // Unreadable.
    const QJsonDocument document = QJsonDocument::fromJson(replyText.toUtf8());
    if (!document.isObject()) {
        result.message = unreadableText(kind);
        return result;
    }
    const QJsonObject reply = document.object();
    // success_flag is compared as the text "1". Any other value, or no success_flag at all, falls
    // through to a refusal.
    if (jsonText(reply, "success_flag") == QLatin1String("1")) {
        result.status = Result::Status::Accepted;
        result.message = successText(kind);
        return result;
    }
    result.status = Result::Status::Refused;
    // askForCode is only ever set on a refused reply, never on an accepted or unreadable one.
    result.askForCode = jsonText(reply, "auth_flg") == QLatin1String("0");
    result.message = jsonText(reply, "message");
    if (result.message.isEmpty())
        result.message = unreadableText(kind);
    return result;
}

} // namespace GiftReturnRequest
