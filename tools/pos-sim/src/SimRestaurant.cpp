#include "SimRestaurant.h"

namespace possim {

namespace {

QJsonObject item(const QString &name, const QString &size, const QString &price, const QString &count)
{
    return QJsonObject{{"item_name", name},      {"item_size_name", size}, {"price", price},
                       {"last_subtotal", price}, {"count", count},         {"last_make_fee", "0"}};
}

SimMember sampleMember()
{
    SimMember m;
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
        {"member_tikcet_list",
         QJsonArray{QJsonObject{{"value", "20"}, {"title", "满100减20"}, {"valid_date", "2030-06-30"},
                                {"type", "1"}, {"threshold", "100"}, {"count", "1"}},
                    QJsonObject{{"value", "50"}, {"title", "生日券"}, {"valid_date", "2030-05-31"},
                                {"type", "2"}, {"threshold", "0"}, {"count", "1"}}}},
        {"card_status_list", QJsonArray{QJsonObject{{"name", "常客"}}, QJsonObject{{"name", "爱吃辣"}}}},
    };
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

} // namespace

SimRestaurant::SimRestaurant()
{
    reset();
}

void SimRestaurant::reset()
{
    members = {sampleMember()};
    printedDesks.clear();
    calledUpDesks.clear();
}

std::optional<SimMember> SimRestaurant::findMemberByNumber(const QString &number) const
{
    for (const auto &m : members) {
        if (!number.isEmpty() && (m.number == number || m.info.value("card_no").toString() == number))
            return m;
    }
    return std::nullopt;
}

std::optional<SimMember> SimRestaurant::findMemberByCard(const QString &cardNo) const
{
    for (const auto &m : members) {
        if (!cardNo.isEmpty() && m.info.value("card_no").toString() == cardNo)
            return m;
    }
    return std::nullopt;
}

} // namespace possim
