/*
 * Builds the three sample members as plain JSON data. Each builder function fills a SimMember's
 * number, its info object and, for two of the members, its consume_list. Helpers build the nested
 * items, vouchers and tags, and sampleMembers returns fresh copies in a fixed order. Values are
 * strings throughout, except the is_sellout and is_limit flags, which are booleans.
 */
#include "SimMembers.h"

#include "SimRestaurant.h"

#include <QJsonArray>
#include <QJsonObject>

namespace possim {

namespace {

// last_subtotal starts equal to price and last_make_fee at "0"; callers override them where a
// count above 1 or a making fee changes the total.
QJsonObject item(const QString &name, const QString &size, const QString &price, const QString &count)
{
    return QJsonObject{{"item_name", name},      {"item_size_name", size}, {"price", price},
                       {"last_subtotal", price}, {"count", count},         {"last_make_fee", "0"}};
}

// Every field is kept as a string, exactly as the caller passes it.
QJsonObject voucher(const QString &value, const QString &title, const QString &validDate, const QString &type,
                    const QString &threshold, const QString &count)
{
    return QJsonObject{{"value", value}, {"title", title},         {"valid_date", validDate},
                       {"type", type},   {"threshold", threshold}, {"count", count}};
}

// Each name becomes {"name": name}, in the given order.
QJsonArray tags(const QStringList &names)
{
    QJsonArray list;
    for (const QString &name : names)
        list.append(QJsonObject{{"name", name}});
    return list;
}

SimMember regular()
{
    SimMember m;
    // The member's number is the same as its phone.
    m.number = QStringLiteral("13800000001");
    m.info = QJsonObject{
        {"member_id", "M0001"},
        {"phone", "13800000001"},
        {"headerUrl", ""},
        {"card_no", "8800001"},
        {"name", "林晓"},
        {"sex", "女"},
        {"nation", "中国"},
        {"balance_money", "268.50"},
        {"balance_score_money", "1200"},
        {"birthday", "1990-05-01"},
        {"lunar_birthday", "1990-04-07"},
        {"card_type_name", "金卡"},
        {"total_recharge_money", "1000.00"},
        {"shop_name", "总店"},
        {"total_consume_money", "731.50"},
        {"ticket_count", "2"},
        {"valid_date", "2030-12-31"},
        {"member_tikcet_list", QJsonArray{voucher("20", "满100减20", "2030-06-30", "1", "100", "1"),
                                          voucher("50", "生日券", "2030-05-31", "2", "0", "1")}},
        {"card_status_list", tags({QStringLiteral("常客"), QStringLiteral("爱吃辣")})},
    };
    // Two visits, each with an item_list; the second visit lists one dish.
    m.consume_list = QJsonArray{
        QJsonObject{{"consume_date", "2024-01-05 12:30:45"},
                    {"people_qty", "2"},
                    {"consume_shop", "总店"},
                    {"last_total", "96.00"},
                    {"orig_total", "108.00"},
                    {"item_list", QJsonArray{item("宫保鸡丁", "例", "38.00", "1"), item("米饭", "碗", "2.00", "2")}}},
        QJsonObject{{"consume_date", "2024-02-14 18:05:00"},
                    {"people_qty", "4"},
                    {"consume_shop", "总店"},
                    {"last_total", "635.50"},
                    {"orig_total", "660.00"},
                    {"item_list", QJsonArray{item("清蒸鲈鱼", "条", "88.00", "1")}}},
    };
    return m;
}

SimMember frequentGuest()
{
    SimMember m;
    // The number again matches the phone; the third voucher has a count of "0".
    m.number = QStringLiteral("13900000002");
    m.info = QJsonObject{
        {"member_id", "M0002"},
        {"phone", "13900000002"},
        {"headerUrl", ""},
        {"card_no", "8800002"},
        {"name", "周明远"},
        {"sex", "男"},
        {"nation", "中国"},
        {"balance_money", "1520.00"},
        {"balance_score_money", "5900"},
        {"birthday", "1985-11-20"},
        {"lunar_birthday", "1985-10-09"},
        {"card_type_name", "钻石卡"},
        {"total_recharge_money", "5000.00"},
        {"shop_name", "滨江店"},
        {"total_consume_money", "3480.5"},
        {"ticket_count", "11"},
        {"valid_date", "2031-03-31"},
        {"member_tikcet_list", QJsonArray{voucher("10", "午市代金券", "2030-08-31", "1", "50", "1"),
                                          voucher("5", "饮品券", "2030-09-30", "1", "0", "10"),
                                          voucher("100", "满500减100", "2030-01-31", "1", "500", "0")}},
        {"card_status_list",
         tags({QStringLiteral("常客"), QStringLiteral("爱吃辣"), QStringLiteral("不吃香菜"), QStringLiteral("商务宴请"),
               QStringLiteral("本月生日"), QStringLiteral("偏爱靠窗座位"), QStringLiteral("素食"),
               QStringLiteral("需要儿童座椅"), QStringLiteral("少盐少油")})},
    };
    QJsonObject soldOut = item("松鼠鳜鱼", "条", "128.00", "1");
    // The boolean is added on top of the fields that item() sets.
    soldOut.insert("is_sellout", true);
    QJsonObject limited = item("手撕包菜", "份", "22.00", "2");
    // 2 × 22.00 gives a subtotal of 44.00.
    limited.insert("last_subtotal", "44.00");
    limited.insert("is_limit", true);
    QJsonObject made = item("蒜蓉粉丝蒸扇贝", "只", "18.00", "6");
    // 6 × 18.00 = 108.00, plus the 10.00 making fee, gives a last_subtotal of 118.00.
    made.insert("last_subtotal", "118.00");
    made.insert("last_make_fee", "10.00");
    // The third visit has empty people_qty and count strings, to exercise blank values.
    m.consume_list = QJsonArray{
        QJsonObject{{"consume_date", "2024-03-08 19:12:30"},
                    {"people_qty", "6"},
                    {"consume_shop", "滨江店"},
                    {"last_total", "128.5"},
                    {"orig_total", "320.00"},
                    {"item_list", QJsonArray{soldOut, limited, made, item("米饭", "碗", "12.00", "6")}}},
        // A visit whose dishes the server no longer holds: no item_list.
        QJsonObject{{"consume_date", "2024-02-20 12:01:00"},
                    {"people_qty", "1"},
                    {"consume_shop", "总店"},
                    {"last_total", "45.00"},
                    {"orig_total", "45.00"}},
        QJsonObject{{"consume_date", "2023-12-31 20:45:10"},
                    {"people_qty", ""},
                    {"consume_shop", "滨江店"},
                    {"last_total", "36"},
                    {"orig_total", "40"},
                    {"item_list", QJsonArray{item("酸辣汤", "碗", "36", "")}}},
    };
    return m;
}

SimMember newMember()
{
    SimMember m;
    // The number is not a phone and phone is empty. info has neither a voucher list nor
    // card_status_list, and consume_list keeps SimMember's default.
    m.number = QStringLiteral("VIP0003");
    m.info = QJsonObject{
        {"member_id", "M0003"},        {"phone", ""},           {"headerUrl", ""},
        {"card_no", "8800003"},        {"name", "陈静"},        {"sex", "女"},
        {"nation", "中国"},            {"balance_money", "0"},  {"balance_score_money", "0"},
        {"birthday", ""},              {"lunar_birthday", ""},  {"card_type_name", "普通卡"},
        {"total_recharge_money", "0"}, {"shop_name", "总店"},   {"total_consume_money", "0"},
        {"ticket_count", "0"},         {"valid_date", "2029-06-30"},
    };
    return m;
}

} // namespace

QList<SimMember> sampleMembers()
{
    // Built anew on each call, in the order regular, frequent guest, new member.
    return {regular(), frequentGuest(), newMember()};
}

} // namespace possim
