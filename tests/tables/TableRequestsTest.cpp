// The table-state query and the opening of a table: request texts against
// golden bytes, replies read from tables of reply texts, and what a state
// reply does to the table catalogue and the picker's groups.
#include "foundation/MenuTools.h"
#include "model/SeatInfoOper.h"
#include "support/CatalogueFixture.h"
#include "support/RequestText.h"
#include "tables/OpenTable.h"
#include "tables/TableStates.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

using testsupport::CatalogueFixture;
using namespace testsupport::requesttext;

TEST(TableRequestText, GoldenBytes)
{
    // The state query carries nothing but the identity; its body must match the golden file byte
    // for byte, so any change in field order, spacing or line endings fails here.
    EXPECT_EQ(requestBody(TableStates::buildRequest(testIdentity("BFZT"))), golden("BFZT.txt"));

    // A plain opening of V01 for 4 guests. order_mode and customerTypeNumbers keep whatever
    // Request gives them by default.
    OpenTable::Request open;
    open.desk_id = QStringLiteral("DV01");
    open.desk_no = QStringLiteral("V01");
    open.user_no = QStringLiteral("W01");
    open.number = QStringLiteral("4");
    EXPECT_EQ(requestBody(OpenTable::buildRequest(testIdentity("KT"), open)), golden("KT.txt"));

    // The waiter's form: a reservation with one count per customer type; a
    // quotation mark in a value cannot end it early.
    OpenTable::Request reserve;
    reserve.desk_id = QStringLiteral("DA03");
    reserve.desk_no = QStringLiteral("A03");
    reserve.user_no = QStringLiteral("W\"02");
    reserve.order_mode = QStringLiteral("2");
    reserve.number = QStringLiteral("0");
    // Two pairs, customer type "1" with 3 and type "2" with 1, while the single count is "0".
    reserve.customerTypeNumbers = {{QStringLiteral("1"), QStringLiteral("3")}, {QStringLiteral("2"), QStringLiteral("1")}};
    EXPECT_EQ(requestBody(OpenTable::buildRequest(testIdentity("YDKT"), reserve)), golden("YDKT-types.txt"));
}

TEST(TableRequestText, EveryRequestIsOneJsonObject)
{
    OpenTable::Request open;
    // Unless it is escaped, this value would end the string early and add a second desk_no key.
    // The check below passes only if the parsed desk_no equals this whole raw text.
    open.desk_no = QStringLiteral("A01\",\"desk_no\":\"V01");
    open.number = QStringLiteral("2");
    for (const QStringList &lines : {TableStates::buildRequest(testIdentity("BFZT")),
                                     OpenTable::buildRequest(testIdentity("KT"), open)}) {
        QJsonParseError error{};
        // The request lines, joined with CRLF, must parse as one JSON object. On failure the
        // request is printed.
        const QJsonDocument doc = QJsonDocument::fromJson(lines.join(QStringLiteral("\r\n")).toUtf8(), &error);
        ASSERT_EQ(error.error, QJsonParseError::NoError) << lines.join('\n').toStdString();
        // Only a request that carries desk_no is checked. If the state query had one, the
        // comparison below would fail.
        if (doc.object().contains(QStringLiteral("desk_no"))) {
            EXPECT_EQ(doc.object().value("desk_no").toString(), open.desk_no);
            // This passes whether the list is absent or empty, because toArray() on a missing key
            // gives an empty array.
            EXPECT_TRUE(doc.object().value("customer_type_number_list").toArray().isEmpty());
        }
    }
}

// ---- BFZT replies -------------------------------------------------------

TEST(TableStatesReply, Outcomes)
{
    using S = TableStates::Result::Status;
    // The envelope's own machine_no is "0000ABC345". The lower-case variant counts as another
    // device, so the comparison is case-sensitive.
    QJsonObject foreign = replyEnvelope("BFZT", "1");
    foreign["machine_no"] = "0000abc345";
    QJsonObject otherOperation = replyEnvelope("KT", "1");
    // A reply with no operation field is treated as an echo mismatch, not as a refusal.
    QJsonObject noOperation = replyEnvelope("BFZT", "1");
    noOperation.remove("operation");
    struct Case
    {
        const char *name;
        QString text;
        S status;
        QString message;
    };
    // Both unreadable kinds, non-JSON text and a top-level array, give the same message. A refused
    // state query never passes the POS's message on, and a missing success_flag counts as a
    // refusal.
    const Case cases[] = {
        {"not JSON", QStringLiteral("<html>"), S::Unreadable, "桌台状态查询失败，JSON 格式错误"},
        {"array", QStringLiteral("[{}]"), S::Unreadable, "桌台状态查询失败，JSON 格式错误"},
        {"foreign device", compactJson(foreign), S::EchoMismatch, "桌台状态查询失败，通讯协议格式错误"},
        {"answer to KT", compactJson(otherOperation), S::EchoMismatch, "桌台状态查询失败，通讯协议格式错误"},
        {"no operation", compactJson(noOperation), S::EchoMismatch, "桌台状态查询失败，通讯协议格式错误"},
        {"refused without message", compactJson(replyEnvelope("BFZT", "0")), S::Refused, ""},
        {"refused with message: not shown", compactJson(replyEnvelope("BFZT", "0", "系统忙")), S::Refused, ""},
        {"no success_flag", compactJson(QJsonObject{{"operation", "BFZT"}, {"code", "001"}, {"machine_no", "0000ABC345"}}),
         S::Refused, ""},
        {"accepted", compactJson(replyEnvelope("BFZT", "1")), S::Accepted, ""},
    };
    for (const Case &c : cases) {
        const TableStates::Result result = TableStates::readReply(c.text, testIdentity("BFZT"));
        EXPECT_EQ(result.status, c.status) << c.name;
        EXPECT_EQ(result.message, c.message) << c.name;
        // answered() holds exactly for the two outcomes in which the POS really replied: Refused
        // and Accepted.
        EXPECT_EQ(result.answered(), c.status == S::Refused || c.status == S::Accepted) << c.name;
    }
}

TEST(TableStatesReply, ReadsOnlyCompleteEntriesOfAnAcceptedReply)
{
    QJsonObject accepted = replyEnvelope("BFZT", "1");
    // Only the first and last entries survive: an empty desk_no, a missing state, a numeric state
    // or a non-object drops an entry. The earlier T03 goes because its state is a number, not
    // because it is a duplicate.
    accepted["desk_state_list"] = QJsonArray{
        QJsonObject{{"desk_no", "T01"}, {"desk_state_no", "2"}, {"message", "4人"}},
        QJsonObject{{"desk_no", ""}, {"desk_state_no", "2"}},
        QJsonObject{{"desk_no", "T02"}},
        QJsonObject{{"desk_no", "T03"}, {"desk_state_no", 3}}, // not a text
        QJsonValue(7),
        QJsonObject{{"desk_no", "T03"}, {"desk_state_no", "1"}},
    };
    const auto result = TableStates::readReply(compactJson(accepted), testIdentity("BFZT"));
    ASSERT_EQ(result.entries.size(), 2);
    EXPECT_EQ(result.entries[0].message, QStringLiteral("4人"));
    EXPECT_EQ(result.entries[1].desk_no, QStringLiteral("T03"));
    // A missing message reads as a null QString.
    EXPECT_EQ(result.entries[1].message, QString());

    // The same list under success_flag "0" yields no entries at all.
    QJsonObject refused = accepted;
    refused["success_flag"] = "0";
    EXPECT_TRUE(TableStates::readReply(compactJson(refused), testIdentity("BFZT")).entries.isEmpty());
}

// ---- the catalogue and the picker -----------------------------------------

namespace {

// The fixture's tables T01, T02 (group A), T03 and a second T02 (group B),
// states 1 空闲, 2 占用, 3 预付, plus 4 预订 and a table of a group that the
// catalogue does not list.
class TableStatesCatalogue : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CatalogueFixture::fillSampleMenu(menu);
        // Adds state "4" so that a state outside free, occupied and prepaid exists.
        catalogue().insertState(CatalogueFixture::seatState("4", QStringLiteral("预订"), "1E88E5"));
        // Z01 belongs to group "Z", which no group record lists, so the picker cannot place it.
        catalogue().insertInfo(CatalogueFixture::seat("Z01", QStringLiteral("临时桌"), "Z"));
        // A copy of the table pointers taken before any test regroups them. It is the full table
        // list later passed to pickerGroups.
        seatArray = catalogue().seatInfoArr;
    }

    SeatInfoOper &catalogue() { return *menu.seatInfoOper; }
    // Index follows insertion order: 0 T01, 1 T02, 2 T03, 3 the second T02, 4 Z01.
    SeatInfoPtr table(size_t index) const { return menu.seatInfoOper->seatInfoArr.at(index); }

    // Wraps the entries in an accepted envelope and goes through readReply, so its entry filtering
    // applies.
    TableStates::Result accepted(const QJsonArray &entries)
    {
        QJsonObject object = replyEnvelope("BFZT", "1");
        object["desk_state_list"] = entries;
        return TableStates::readReply(compactJson(object), testIdentity("BFZT"));
    }

    // Renders each group as "code:table,table" in group order, for example "A:T01,T02".
    static QStringList codes(const std::vector<SeatGroupPtr> &groups)
    {
        QStringList out;
        for (const auto &group : groups) {
            QStringList tables;
            for (const auto &seat : group->seatInfoArr)
                tables << seat->code;
            out << group->groupCode + ":" + tables.join(',');
        }
        return out;
    }

    MenuData menu;
    std::vector<SeatInfoPtr> seatArray;
};

// The message key is added only when given, so leaving it out exercises the null-message path.
QJsonObject entry(const char *desk, const char *state, const char *message = nullptr)
{
    QJsonObject object{{"desk_no", desk}, {"desk_state_no", state}};
    if (message)
        object["message"] = message;
    return object;
}

} // namespace

TEST_F(TableStatesCatalogue, AcceptedReplyWritesStatesIntoTheTablesOwnRecords)
{
    // The pointer is captured to show that applyStates changes the record the table already points
    // to instead of swapping in a catalogue state.
    const SeatStatePtr before = table(0)->stateInfo;
    // T01 becomes occupied with a message. T02 gets 3 and then 1, an unknown state code 9 goes to
    // T03, and NOPE names no table and is ignored.
    TableStates::applyStates(accepted({entry("T01", "2", "4人"), entry("T02", "3"), entry("T02", "1"),
                                       entry("T03", "9"), entry("NOPE", "2")}),
                             catalogue());
    EXPECT_EQ(table(0)->stateInfo, before) << "the table keeps its own record";
    EXPECT_EQ(table(0)->stateInfo->stateName, QStringLiteral("占用"));
    EXPECT_EQ(table(0)->stateInfo->stateMessage, QStringLiteral("4人"));
    EXPECT_TRUE(table(0)->stateCode.isEmpty()) << "only stateInfo changes";
    EXPECT_EQ(table(1)->stateInfo->stateName, QStringLiteral("空闲")) << "the later entry wins";
    EXPECT_EQ(table(1)->stateInfo->stateMessage, QString());
    EXPECT_NE(table(2)->stateInfo->stateName, QStringLiteral("占用")) << "unknown state code: unchanged";
    // table(3) is the second T02. A desk code updates only the first table carrying it.
    EXPECT_NE(table(3)->stateInfo->stateName, QStringLiteral("空闲")) << "only the first table with the code";
    // The catalogue's state records are not written through.
    for (const auto &state : catalogue().seatStateArr)
        EXPECT_TRUE(state->stateMessage.isEmpty());
}

TEST_F(TableStatesCatalogue, PickerAfterAnAcceptedReplyOffersFreeOccupiedAndPrepaidTables)
{
    // T01 is reserved, T02 is prepaid, T03 is occupied and Z01 is free. Only states 1 to 3 are
    // offered, and a table needs a listed group, so the result is A with T02 and B with T03.
    const auto groups = TableStates::pickerGroups(
        accepted({entry("T01", "4"), entry("T02", "3"), entry("T03", "2"), entry("Z01", "1")}), catalogue(),
        seatArray);
    ASSERT_TRUE(groups);
    // T01 is reserved, the second T02 never got a state, Z01 has no listed group.
    EXPECT_EQ(codes(*groups), QStringList({"A:T02", "B:T03"}));
    // The groups are the catalogue's own records.
    EXPECT_EQ(catalogue().seatGroupArr[1]->seatInfoArr.size(), 1u);
    // Pointer equality shows the returned groups are the catalogue's own records, rewritten in
    // place; group A sits at index 1.
    EXPECT_EQ(groups->front(), catalogue().seatGroupArr[1]);

    // T02 reserved as well: group A has nothing to offer, and is emptied in the catalogue too.
    const auto later = TableStates::pickerGroups(accepted({entry("T02", "4")}), catalogue(), seatArray);
    ASSERT_TRUE(later);
    EXPECT_EQ(codes(*later), QStringList({"B:T03"}));
    EXPECT_TRUE(catalogue().seatGroupArr[1]->seatInfoArr.empty());
}

TEST_F(TableStatesCatalogue, RefusedReplyOffersEveryGroupedTableAndAppliesNothing)
{
    // The reply is refused yet carries a list: the list is neither read nor applied.
    QJsonObject refused = replyEnvelope("BFZT", "0", QStringLiteral("系统忙"));
    refused["desk_state_list"] = QJsonArray{entry("T01", "2")};
    const auto result = TableStates::readReply(compactJson(refused), testIdentity("BFZT"));
    const auto groups = TableStates::pickerGroups(result, catalogue(), seatArray);
    ASSERT_TRUE(groups);
    // Every grouped table is offered in catalogue order whatever its state. Z01 is still left out
    // for lack of a listed group.
    EXPECT_EQ(codes(*groups), QStringList({"A:T01,T02", "B:T03,T02"}));
    EXPECT_NE(table(0)->stateInfo->stateName, QStringLiteral("占用"));
}

TEST_F(TableStatesCatalogue, UnreadableOrForeignReplyKeepsThePickerClosed)
{
    // Group A is preset to T01 alone, so any regrouping would show up as a change.
    catalogue().seatGroupArr[1]->seatInfoArr = {table(0)};
    QJsonObject foreign = replyEnvelope("BFZT", "1");
    // Code "002" marks the reply as foreign. Both it and unparseable text must give nullopt, apply
    // no state and leave the groups as they were.
    foreign["code"] = "002";
    foreign["desk_state_list"] = QJsonArray{entry("T01", "2")};
    for (const QString &text : {compactJson(foreign), QStringLiteral("not json")}) {
        const auto result = TableStates::readReply(text, testIdentity("BFZT"));
        EXPECT_FALSE(TableStates::pickerGroups(result, catalogue(), seatArray).has_value());
        EXPECT_NE(table(0)->stateInfo->stateName, QStringLiteral("占用"));
        EXPECT_EQ(catalogue().seatGroupArr[1]->seatInfoArr.size(), 1u) << "groups untouched";
    }
}

TEST_F(TableStatesCatalogue, AcceptedEmptyListOffersOnlyTablesWithAnEarlierState)
{
    // An accepted empty list offers only tables that already hold a state.
    auto groups = TableStates::pickerGroups(accepted({}), catalogue(), seatArray);
    ASSERT_TRUE(groups);
    EXPECT_TRUE(groups->empty()) << "no table has a state yet";
    // States persist between replies: once T03 is free, a later empty list still offers it.
    TableStates::applyStates(accepted({entry("T03", "1")}), catalogue());
    groups = TableStates::pickerGroups(accepted({}), catalogue(), seatArray);
    EXPECT_EQ(codes(*groups), QStringList({"B:T03"}));
}

TEST(TableStatesPicker, CatalogueWithoutGroupsOffersNothing)
{
    SeatInfoOper catalogue;
    catalogue.insertInfo(CatalogueFixture::seat("T01", QStringLiteral("一号"), "A"));
    // With tables but no group records, no group can be built, so the result is empty.
    const auto groups = TableStates::rebuildGroups(catalogue, catalogue.seatInfoArr, false);
    EXPECT_TRUE(groups.empty());
}

// ---- KT replies ---------------------------------------------------------

TEST(OpenTableReply, Outcomes)
{
    using S = OpenTable::Result::Status;
    QJsonObject foreign = replyEnvelope("KT", "1");
    // A code other than the envelope's marks the reply as coming from another device.
    foreign["code"] = "01";
    QJsonObject withMoney = replyEnvelope("KT", "1");
    // self_help_money is read as text and passed through unchanged.
    withMoney["self_help_money"] = "12.5";
    struct Case
    {
        const char *name;
        QString text;
        S status;
        QString message;
        QString money;
    };
    // Unlike the state query, a refused opening passes the POS's message through, with "开台失败" as
    // the fallback. The money reads "0" whenever the POS answered, even on refusal, and stays
    // empty otherwise.
    const Case cases[] = {
        {"not JSON", QStringLiteral("{\"operation\":"), S::Unreadable, "开台失败，JSON 格式错误", ""},
        {"answer to BFZT", compactJson(replyEnvelope("BFZT", "1")), S::EchoMismatch, "开台失败，通讯协议格式错误", ""},
        {"foreign device", compactJson(foreign), S::EchoMismatch, "开台失败，通讯协议格式错误", ""},
        {"refused without message", compactJson(replyEnvelope("KT", "0")), S::Refused, "开台失败", "0"},
        {"refused with message", compactJson(replyEnvelope("KT", "0", "大厅1号桌已被占用")), S::Refused, "大厅1号桌已被占用", "0"},
        {"accepted", compactJson(replyEnvelope("KT", "1")), S::Accepted, "", "0"},
        {"accepted with self-help money", compactJson(withMoney), S::Accepted, "", "12.5"},
    };
    for (const Case &c : cases) {
        const OpenTable::Result result = OpenTable::readReply(c.text, testIdentity("KT"));
        EXPECT_EQ(result.status, c.status) << c.name;
        EXPECT_EQ(result.message, c.message) << c.name;
        EXPECT_EQ(result.self_help_money, c.money) << c.name;
    }
    // A reservation's reply must repeat "YDKT".
    EXPECT_EQ(OpenTable::readReply(compactJson(replyEnvelope("KT", "1")), testIdentity("YDKT")).status, S::EchoMismatch);
}

TEST(OpenTableReply, FixedTexts)
{
    // These texts are shown to the user, so they are pinned exactly.
    EXPECT_EQ(OpenTable::waitingText(), QStringLiteral("正在开台中..."));
    EXPECT_EQ(OpenTable::buildFailedText(), QStringLiteral("生成开台数据失败，请重试"));
    EXPECT_EQ(OpenTable::retryText(), QStringLiteral("开台失败，请重试"));
    EXPECT_EQ(TableStates::waitingText(), QStringLiteral("正在查询桌台状态..."));
    EXPECT_EQ(TableStates::retryText(), QStringLiteral("桌台状态查询失败，请重试"));
}
