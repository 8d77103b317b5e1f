// The logged-in member, vouchers, tags and the consumption history.
#include "model/ConsumeHistoryModel.h"
#include "model/UserInfoModel.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <gtest/gtest.h>

namespace {

// Reads a stored reply from the test data folder. A file that fails to open is reported as a
// failure, and the test goes on with an empty object because parsing no data yields no object.
QJsonObject replyFixture(const char *name)
{
    QFile file(QStringLiteral(MENU_TEST_DATA_DIR "/fixtures/") + QLatin1String(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return QJsonDocument::fromJson(file.readAll()).object();
}

// Pointers to every text field of a member, so one loop can check that all of them were emptied.
std::vector<QString *> textsOf(UserInfoModel &m)
{
    return {&m.member_id,  &m.phone,          &m.headerUrl,         &m.card_no,
            &m.name,       &m.sex,            &m.nation,            &m.balance_money,
            &m.balance_score_money, &m.birthday, &m.lunar_birthday, &m.card_type_name,
            &m.total_recharge_money, &m.shop_name, &m.total_consume_money, &m.ticket_count,
            &m.valid_date};
}

} // namespace

// Reads a member from a stored reply, then logs out through the shared instance.
TEST(MemberRecords, MemberFromReplyAndLoggedOutInPlace)
{
    const UserInfoModelPtr member = UserInfoModel::fromJson(replyFixture("member_reply.json"));
    EXPECT_EQ(member->card_no, "88001234");
    EXPECT_EQ(member->name, "张三");
    EXPECT_EQ(member->balance_money, "1280.5");       // a number becomes its text
    EXPECT_EQ(member->ticket_count, "3");
    EXPECT_EQ(member->member_id, "9007199254740993"); // long ids sent as text stay exact
    EXPECT_EQ(member->total_recharge_money, "2000");
    EXPECT_FALSE(member->isLoginFromMenuModel);
    EXPECT_EQ(member->seatInfo, nullptr);
    // The list key is spelled "tikcet" as the model names it; the reply has to use that spelling.
    ASSERT_EQ(member->member_tikcet_list.size(), 2u);
    EXPECT_EQ(member->member_tikcet_list[0]->title, "代金券");
    EXPECT_EQ(member->member_tikcet_list[0]->count, "2");
    EXPECT_EQ(member->member_tikcet_list[1]->value, "50");
    ASSERT_EQ(member->card_status_list.size(), 2u);
    EXPECT_EQ(member->card_status_list[1]->name, "生日月");

    // The shared instance is the very object passed in, so changes made through either handle are
    // seen by both.
    UserInfoModel::setShareInstance(member);
    const UserInfoModelPtr shared = UserInfoModel::shareInstance();
    EXPECT_EQ(shared, member);
    shared->isLoginFromMenuModel = true;
    shared->seatInfo = std::make_shared<SeatInfo>();
    shared->seatInfo->code = "T01";
    const SeatInfoPtr oldTable = shared->seatInfo;

    // clearUserInfo empties the texts and lists and resets the flag. It gives the member a fresh,
    // empty SeatInfo instead of blanking the old one.
    shared->clearUserInfo();
    EXPECT_EQ(UserInfoModel::shareInstance(), member); // emptied in place
    for (QString *text : textsOf(*member))
        EXPECT_TRUE(text->isEmpty());
    EXPECT_FALSE(member->isLoginFromMenuModel);
    ASSERT_TRUE(member->seatInfo);
    EXPECT_NE(member->seatInfo, oldTable);
    EXPECT_TRUE(member->seatInfo->code.isEmpty() && member->seatInfo->id.isEmpty());
    EXPECT_EQ(oldTable->code, "T01"); // whoever held the old table keeps it
    EXPECT_TRUE(member->member_tikcet_list.empty() && member->card_status_list.empty());
    // Puts an empty member back so later tests don't inherit this one.
    UserInfoModel::setShareInstance(std::make_shared<UserInfoModel>());
}

// Null values and arrays given for text fields leave the text empty. List elements that are not
// objects are skipped, which leaves one card status out of three entries. The text "1" reads as
// true for the flag.
TEST(MemberRecords, MissingAndMisspelledKeys)
{
    QJsonObject reply{{"card_no", "1"},
                      {"member_ticket_list", QJsonArray{QJsonObject{{"title", "券"}}}}, // not "tikcet"
                      {"card_status_list", QJsonArray{QJsonObject{{"name", "新会员"}}, 5, "x"}},
                      {"unknown_key", "ignored"},
                      {"name", QJsonValue::Null},
                      {"sex", QJsonArray{}},
                      {"isLoginFromMenuModel", "1"},
                      {"seatInfo", QJsonObject{{"code", "T01"}}}};
    const UserInfoModelPtr member = UserInfoModel::fromJson(reply);
    EXPECT_TRUE(member->member_tikcet_list.empty());
    ASSERT_EQ(member->card_status_list.size(), 1u);
    EXPECT_TRUE(member->name.isEmpty());
    EXPECT_TRUE(member->sex.isEmpty());
    EXPECT_TRUE(member->isLoginFromMenuModel);
    EXPECT_EQ(member->seatInfo, nullptr); // the table binding never comes from a reply

    const UserInfoModel fresh;
    EXPECT_EQ(fresh.seatInfo, nullptr);
    EXPECT_FALSE(fresh.isLoginFromMenuModel);
    // elementClasses names the element type of each list field, which tells parsing what to build
    // from each array entry.
    EXPECT_EQ(UserInfoModel::elementClasses().value("member_tikcet_list"), "VipCardModel");
    EXPECT_EQ(UserInfoModel::elementClasses().value("card_status_list"), "VipButtonModel");
    EXPECT_EQ(ConsumeHistoryModel::elementClasses().value("consume_list"), "SingleConsumeModel");
    EXPECT_EQ(SingleConsumeModel::elementClasses().value("item_list"), "ItemModel");
}

// A history reply nests visits, and each visit nests its items.
TEST(MemberRecords, HistoryFromReply)
{
    const ConsumeHistoryModelPtr history = ConsumeHistoryModel::fromJson(replyFixture("history_reply.json"));
    EXPECT_EQ(history->operation, "LSXF");
    EXPECT_EQ(history->success_flag, "1");
    EXPECT_EQ(history->code, "001");
    ASSERT_EQ(history->consume_list.size(), 2u);
    const SingleConsumeModelPtr &visit = history->consume_list[0];
    EXPECT_EQ(visit->people_qty, "4");
    EXPECT_EQ(visit->last_total, "356.8");
    // selected is absent from the reply, so it keeps its default of false.
    EXPECT_FALSE(visit->selected);
    ASSERT_EQ(visit->item_list.size(), 2u);
    EXPECT_EQ(visit->item_list[0]->item_size_name, "大份");
    EXPECT_EQ(visit->item_list[0]->last_make_fee, "5");
    // The item flags arrive as booleans, each item with its own values.
    EXPECT_TRUE(visit->item_list[0]->is_sellout);
    EXPECT_FALSE(visit->item_list[0]->is_limit);
    EXPECT_TRUE(visit->item_list[1]->is_limit);
    EXPECT_TRUE(history->consume_list[1]->item_list.empty()); // no item_list key

    // The history model is a BaseModel, so envelope fields such as message come from the same
    // reply.
    const BaseModel &envelope = *history; // a reply envelope like any other
    EXPECT_EQ(envelope.message, "成功");
    const ConsumeHistoryModel fresh;
    EXPECT_TRUE(fresh.consume_list.empty() && fresh.operation.isEmpty() && fresh.message.isEmpty());
}
