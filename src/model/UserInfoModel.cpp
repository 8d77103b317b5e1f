/*
 * Holds the current member record in a function-local static and builds member records from the
 * member reply. shareInstance hands out that record and makes a new empty one if null was stored.
 * clearUserInfo empties a record in place, so every holder of the pointer sees the logout.
 * fromJson reads the text fields through ModelText, so numbers in the reply become text, and
 * builds the voucher and tag lists through their own fromJson.
 */
#include "model/UserInfoModel.h"

#include "model/ModelText.h"

#include <QJsonArray>

namespace {
UserInfoModelPtr &currentMember()
{
    // Created on the first call rather than at program start.
    static UserInfoModelPtr member = std::make_shared<UserInfoModel>();
    return member;
}
} // namespace

UserInfoModelPtr UserInfoModel::shareInstance()
{
    UserInfoModelPtr &member = currentMember();
    // After setShareInstance(nullptr) the next call creates a fresh empty record, so this never
    // returns null.
    if (!member)
        member = std::make_shared<UserInfoModel>();
    return member;
}

void UserInfoModel::setShareInstance(const UserInfoModelPtr &model)
{
    // Code that still holds the previous record keeps that object; only later shareInstance calls
    // see the new one.
    currentMember() = model;
}

void UserInfoModel::clearUserInfo()
{
    isLoginFromMenuModel = false;
    // Every text field is listed here so one loop empties them all; a new text field stays filled
    // on logout unless it is added to this list.
    for (QString *text : {&member_id, &phone, &headerUrl, &card_no, &name, &sex, &nation, &balance_money,
                          &balance_score_money, &birthday, &lunar_birthday, &card_type_name,
                          &total_recharge_money, &shop_name, &total_consume_money, &ticket_count,
                          &valid_date})
        *text = QString();
    // A new table object, which starts with its own all-tables state, replaces the old one instead
    // of clearing it, so any holder of the old table keeps it unchanged.
    seatInfo = std::make_shared<SeatInfo>();
    member_tikcet_list.clear();
    card_status_list.clear();
}

UserInfoModelPtr UserInfoModel::fromJson(const QJsonObject &reply)
{
    auto member = std::make_shared<UserInfoModel>();
    ModelText::readText(reply, "member_id", member->member_id);
    ModelText::readText(reply, "phone", member->phone);
    ModelText::readText(reply, "headerUrl", member->headerUrl);
    ModelText::readText(reply, "card_no", member->card_no);
    ModelText::readText(reply, "name", member->name);
    ModelText::readText(reply, "sex", member->sex);
    ModelText::readText(reply, "nation", member->nation);
    ModelText::readText(reply, "balance_money", member->balance_money);
    ModelText::readText(reply, "balance_score_money", member->balance_score_money);
    ModelText::readText(reply, "birthday", member->birthday);
    ModelText::readText(reply, "lunar_birthday", member->lunar_birthday);
    ModelText::readText(reply, "card_type_name", member->card_type_name);
    ModelText::readText(reply, "total_recharge_money", member->total_recharge_money);
    ModelText::readText(reply, "shop_name", member->shop_name);
    ModelText::readText(reply, "total_consume_money", member->total_consume_money);
    ModelText::readText(reply, "ticket_count", member->ticket_count);
    ModelText::readText(reply, "valid_date", member->valid_date);
    ModelText::readFlag(reply, "isLoginFromMenuModel", member->isLoginFromMenuModel);
    // A missing or non-array key adds nothing, and elements that are not objects are skipped; the
    // same holds for the tag list below.
    for (const QJsonValue &card : reply.value(QLatin1String("member_tikcet_list")).toArray()) {
        if (card.isObject())
            member->member_tikcet_list.push_back(VipCardModel::fromJson(card.toObject()));
    }
    for (const QJsonValue &tag : reply.value(QLatin1String("card_status_list")).toArray()) {
        if (tag.isObject())
            member->card_status_list.push_back(VipButtonModel::fromJson(tag.toObject()));
    }
    return member;
}

// Has the same role as SingleConsumeModel::elementClasses, for both list fields.
QMap<QString, QString> UserInfoModel::elementClasses()
{
    return {{QStringLiteral("member_tikcet_list"), QStringLiteral("VipCardModel")},
            {QStringLiteral("card_status_list"), QStringLiteral("VipButtonModel")}};
}
