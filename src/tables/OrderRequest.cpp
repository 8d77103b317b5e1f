/*
 * Writes the "DC" order request line by line and reads its reply. buildRequest() writes the
 * identity's opening lines and the envelope's values, then the whole-order memos through
 * appendMemoEntries(). It then writes each Item through appendItem(), which adds a set meal's
 * package entries and the item's own memos. Nested lists get deeper indents in steps of four, and
 * closing() decides each entry's trailing comma. readReply() checks the reply against the sent
 * identity and, for an accepted or refused reply, collects the repeat_item entries.
 */
#include "tables/OrderRequest.h"

#include "foundation/MenuTools.h"

#include <QJsonArray>

namespace OrderRequest {

namespace {

const QString kDisplayName = QStringLiteral("下单");

// Writes one key and value line at the indent. Structural lines without a value go through
// blanks() instead.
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
    // For example, closing(4, "}", false) gives "    }," and closing(8, "]", true) gives "
    // ]".
    return blanks(indent, last ? bracket : bracket + QLatin1Char(','));
}

// {id, no} entries of memos: whole-order memos at indent 4, an item's at 8.
void appendMemoEntries(QStringList &lines, const std::vector<MemoInfoPtr> &memos, int indent)
{
    // Null memos are filtered out first, so the comma test counts only the entries actually
    // written.
    std::vector<MemoInfoPtr> present;
    for (const MemoInfoPtr &memo : memos) {
        if (memo)
            present.push_back(memo);
    }
    for (size_t i = 0; i < present.size(); ++i) {
        lines << blanks(indent, QStringLiteral("{"))
              << line(indent + 4, QStringLiteral("id"), present[i]->memoInfoid)
              << line(indent + 4, QStringLiteral("no"), present[i]->memoInfoCode, true)
              << closing(indent, QStringLiteral("}"), i + 1 == present.size());
    }
}

void appendItem(QStringList &lines, const Item &item, bool last)
{
    // item.dish must be set, because it is dereferenced without a check.
    const FoodItem &dish = *item.dish;
    lines << blanks(4, QStringLiteral("{")) << line(8, QStringLiteral("bill_detail_id"), item.bill_detail_id);
    // The guest's form sends two bill_detail_id keys: the running number, then the cart line's id.
    if (!item.lineId.isEmpty())
        lines << line(8, QStringLiteral("bill_detail_id"), item.lineId);
    lines << line(8, QStringLiteral("id"), dish.id)
          << line(8, QStringLiteral("no"), dish.code)
          << line(8, QStringLiteral("up_item_mode_no"), item.up_item_mode_no)
          << line(8, QStringLiteral("unit_code"), item.unit_code)
          << line(8, QStringLiteral("temp_item_name"), dish.name)
          << line(8, QStringLiteral("order_mode"), item.order_mode)
          << line(8, QStringLiteral("number"), numberText(item.number))
          << line(8, QStringLiteral("send_mode"), item.send_mode)
          << line(8, QStringLiteral("custom_request"), item.custom_request);

    // For a set meal, each chosen item's packageItem is dereferenced and must be set. Every
    // package entry also repeats the parent's up_item_mode_no.
    if (dish.isPackage) {
        lines << blanks(8, QStringLiteral("\"item_type\":\"3\",")) << blanks(8, QStringLiteral("\"package_list\":["));
        const auto &chosen = item.packageItems;
        for (size_t i = 0; i < chosen.size(); ++i) {
            const PackageItem &offered = *chosen[i]->packageItem;
            lines << blanks(8, QStringLiteral("{"))
                  << line(12, QStringLiteral("id"), offered.foodItemId)
                  << line(12, QStringLiteral("no"), offered.foodItemCode)
                  << line(12, QStringLiteral("number"), numberText(chosen[i]->num))
                  << line(12, QStringLiteral("unit_id"), offered.unitId)
                  << line(12, QStringLiteral("unit_code"), offered.unitCode)
                  << line(12, QStringLiteral("up_item_mode_no"), item.up_item_mode_no)
                  << blanks(12, QStringLiteral("\"custom_request\":\"\","))
                  << blanks(12, QStringLiteral("\"request_list\":[]"))
                  << closing(8, QStringLiteral("}"), i + 1 == chosen.size());
        }
        // The comma is needed because the item's request_list always follows.
        lines << blanks(8, QStringLiteral("],"));
    } else {
        // The waiter's form writes the empty list as the quoted text "[]" rather than as a JSON
        // array.
        lines << blanks(8, QStringLiteral("\"item_type\":\"1\","))
              << blanks(8, item.emptyPackageListAsText ? QStringLiteral("\"package_list\":\"[]\",")
                                                       : QStringLiteral("\"package_list\":[],"));
    }

    lines << blanks(8, QStringLiteral("\"request_list\":["));
    appendMemoEntries(lines, item.memos, 8);
    // request_list is the item's last key, and only the item's closing brace depends on whether it
    // is the last item.
    lines << blanks(8, QStringLiteral("]")) << closing(4, QStringLiteral("}"), last);
}

} // namespace

QString waitingText() { return QStringLiteral("正在下单，请稍后..."); }
QString buildFailedText() { return QStringLiteral("生成") + kDisplayName + QStringLiteral("数据失败"); }
QString transferFailedText() { return kDisplayName + QStringLiteral("失败"); }
QString jsonErrorText() { return jsonFormatErrorText(kDisplayName); }
QString protocolErrorText() { return protocolFormatErrorText(kDisplayName); }
QString refusedText() { return QStringLiteral("点菜失败"); }

QString numberText(float quantity)
{
    return MenuTools::floatStr(quantity);
}

QStringList buildRequest(const RequestIdentity &identity, const Envelope &envelope, const std::vector<Item> &items)
{
    QStringList lines = identity.openingLines() + QStringList{
        line(4, QStringLiteral("desk_id"), envelope.desk_id),
        line(4, QStringLiteral("desk_no"), envelope.desk_no),
        line(4, QStringLiteral("time_stamp"), envelope.time_stamp),
        line(4, QStringLiteral("order_mode"), envelope.order_mode),
        line(4, QStringLiteral("card_no"), envelope.card_no),
        line(4, QStringLiteral("custom_request"), envelope.custom_request),
        blanks(4, QStringLiteral("\"request_list\":[")),
    };
    // Whole-order memos sit at indent 4 with their keys at indent 8, one level shallower than an
    // item's memos.
    appendMemoEntries(lines, envelope.tableMemos, 4);
    lines << blanks(4, QStringLiteral("],")) << blanks(4, QStringLiteral("\"item_list\":["));
    // Every item is written, and only the final one closes without a comma.
    for (size_t i = 0; i < items.size(); ++i)
        appendItem(lines, items[i], i + 1 == items.size());
    lines << blanks(4, QStringLiteral("]")) << QStringLiteral("}");
    return lines;
}

Result readReply(const QString &replyText, const RequestIdentity &sent)
{
    Result result;
    const ReplyCheckResult check = checkReply(replyText, sent, kDisplayName, refusedText());
    result.status = check.status();
    // An accepted reply's server message is kept apart from message, which holds only alerts.
    if (result.status == Result::Status::Accepted)
        result.acceptedMessage = jsonText(check.reply, "message");
    else
        result.message = check.message;
    // Only accepted or refused replies go on to be read for repeat_item; every other status
    // returns here.
    if (result.status != Result::Status::Accepted && result.status != Result::Status::Refused)
        return result;

    const QJsonValue repeat = check.reply.value(QLatin1String("repeat_item"));
    // A missing, non-list or empty repeat_item leaves hasRepeatList false and repeatItems empty.
    if (!repeat.isArray() || repeat.toArray().isEmpty())
        return result;
    result.hasRepeatList = true;
    for (const QJsonValue &value : repeat.toArray()) {
        // A non-object entry becomes an empty object, so its bill_detail_id is empty and the entry
        // is skipped.
        const QJsonObject entry = value.toObject();
        RepeatItem item{jsonText(entry, "bill_detail_id"), jsonText(entry, "back_color"),
                        jsonText(entry, "font_color")};
        if (!item.bill_detail_id.isEmpty())
            result.repeatItems.push_back(item);
    }
    return result;
}

} // namespace OrderRequest
