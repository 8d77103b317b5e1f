// The bill reader's policies of the giftable and returnable-dish queries
// ("ZCCX", "TCCX"): their texts, and the keys of an item that only these two
// read. The values a gift or return sends back about a line stay on that
// line, not on its dish: two lines of one dish may carry different ones.
#include "tables/BillQuery.h"

#include "basedata/BaseDataFields.h"
#include "cart/ShopCartInfo.h"

#include <QJsonObject>

namespace BillQuery {

namespace {

// Stores the item's text under key into field when the item has the key.
void keep(const QJsonObject &item, const char *key, QString &field)
{
    if (item.contains(QLatin1String(key)))
        field = jsonText(item, key);
}

void readLineValues(const QJsonObject &item, ShopCartInfo &line)
{
    keep(item, "sc_id", line.scId);
    keep(item, "total_price", line.subtotal_price);
    keep(item, "unit_code", line.unitCode);
    keep(item, "item_type", line.itemType);
    keep(item, "disc_flg", line.disc_flg);
    keep(item, "pkg_flg", line.pkgFlg);
    keep(item, "unit_id", line.unitId);
    keep(item, "is_change_price", line.isChangePrice);
    keep(item, "up_item_mode_id", line.upItemModeId);
    keep(item, "up_item_mode_no", line.upItemModeNo);
    keep(item, "order_mode", line.orderMode);
    // Only the item's own remark: "request" is not read here.
    line.inputMemo = jsonText(item, "custom_request");
}

} // namespace

Policy Policy::returnQuery()
{
    Policy policy;
    policy.jsonErrorText = QStringLiteral("退菜查询失败，JSON 格式错误");
    policy.protocolErrorText = QStringLiteral("退菜列表查询失败，通讯协议格式错误");
    policy.readLineAmounts = false; // total_price and disc_flg instead
    policy.tableMemos = TableMemos::EmptyWhenListed;
    policy.readItemExtras = [](const QJsonObject &item, ShopCartInfo &line) {
        readLineValues(item, line);
        keep(item, "rz_free_id", line.rz_free_id);
    };
    return policy;
}

Policy Policy::giftQuery()
{
    Policy policy = returnQuery();
    // The most of an item that may be given: an item without it (or with a
    // text that is no number) offers nothing to give.
    policy.usableItem = [](const QJsonObject &item) {
        return basedata::strictFloat(jsonText(item, "free_number_max")).has_value();
    };
    policy.readItemExtras = [](const QJsonObject &item, ShopCartInfo &line) {
        readLineValues(item, line);
        line.maxNumber = basedata::strictFloat(jsonText(item, "free_number_max")).value_or(0.0f);
    };
    return policy;
}

} // namespace BillQuery
