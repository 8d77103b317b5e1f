#pragma once
#include "model/SeatInfo.h"
#include "model/VipButtonModel.h"
#include "model/VipCardModel.h"

#include <QJsonObject>
#include <QMap>
#include <QString>
#include <memory>
#include <vector>

// The logged-in member. One record is current at a time (shareInstance): a
// member login replaces it with a record built from the member reply, a
// logout empties it in place. A member is logged in while card_no has text.
class UserInfoModel
{
public:
    QString member_id;
    QString phone;
    QString headerUrl;
    QString card_no;
    QString name;
    QString sex;
    QString nation;
    QString balance_money;
    QString balance_score_money;
    QString birthday;
    QString lunar_birthday;
    QString card_type_name;
    QString total_recharge_money;
    QString shop_name;
    QString total_consume_money;
    QString ticket_count;
    QString valid_date;
    bool isLoginFromMenuModel = false;
    SeatInfoPtr seatInfo; // the table the member logged in for; absent at first
    std::vector<VipCardModelPtr> member_tikcet_list;
    std::vector<VipButtonModelPtr> card_status_list;

    // The current member record, created empty on first use.
    static std::shared_ptr<UserInfoModel> shareInstance();
    static void setShareInstance(const std::shared_ptr<UserInfoModel> &model);

    // Logs the member out: every text empty, the flag false, seatInfo a new
    // empty table, both lists empty. The record stays the same object.
    void clearUserInfo();

    // A record from the member reply: each field set from the key of the same
    // name; the table binding (seatInfo) never comes from the reply.
    static std::shared_ptr<UserInfoModel> fromJson(const QJsonObject &reply);
    // List field name -> element record class name.
    static QMap<QString, QString> elementClasses();
};

using UserInfoModelPtr = std::shared_ptr<UserInfoModel>;
