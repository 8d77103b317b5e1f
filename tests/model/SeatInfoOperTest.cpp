// Tables, table states and groups.
#include "model/SeatInfoOper.h"
#include "support/CatalogueFixture.h"

#include <gtest/gtest.h>

using testsupport::CatalogueFixture;

namespace {
// Names are kept in list order, so the comparisons check order as well as content.
QStringList namesOf(const std::vector<SeatInfoPtr> &seats)
{
    QStringList names;
    for (const SeatInfoPtr &seat : seats)
        names << seat->name;
    return names;
}

// Colours are compared as the concatenation of their hex parts, background then foreground.
void expectAllTablesState(const SeatState &state)
{
    EXPECT_EQ(state.stateid, "-1");
    EXPECT_EQ(state.stateCode, "-1");
    EXPECT_EQ(state.stateName, "全部");
    EXPECT_EQ(state.stateMessage, "");
    EXPECT_EQ(state.bgR + state.bgG + state.bgB + state.bgA, "666666FF");
    EXPECT_EQ(state.fR + state.fG + state.fB + state.fA, "FFFFFFFF");
}
} // namespace

// insertState puts each state with code "-1" at the front, so the later all-tables state ends up
// first, ahead of the ordinary ones in insertion order. States with an empty code and null are
// dropped. Groups follow the same rule, while tables drop only an empty code and keep duplicate
// codes.
TEST(SeatInfoOper, AllTablesEntriesGoToTheFront)
{
    SeatInfoOper oper;
    auto ordinary1 = CatalogueFixture::seatState("1", "空闲", "00AA00");
    auto all1 = SeatState::defaultValue();
    auto ordinary2 = CatalogueFixture::seatState("2", "占用", "CC0000");
    auto all2 = SeatState::defaultValue();
    for (const auto &state : {ordinary1, all1, ordinary2, all2})
        oper.insertState(state);
    oper.insertState(CatalogueFixture::seatState("", "空", "000000"));
    oper.insertState(nullptr);
    EXPECT_EQ(oper.seatStateArr, (std::vector<SeatStatePtr>{all2, all1, ordinary1, ordinary2}));

    auto groupA = CatalogueFixture::seatGroup("A", "大厅");
    auto groupAll = CatalogueFixture::seatGroup("-1", "全部");
    oper.insertGroup(groupA);
    oper.insertGroup(groupAll);
    oper.insertGroup(CatalogueFixture::seatGroup("", "空"));
    EXPECT_EQ(oper.seatGroupArr, (std::vector<SeatGroupPtr>{groupAll, groupA}));

    oper.insertInfo(CatalogueFixture::seat("", "无码", "A"));
    oper.insertInfo(CatalogueFixture::seat("T1", "一", "A"));
    oper.insertInfo(CatalogueFixture::seat("T1", "一'", "A"));
    EXPECT_EQ(namesOf(oper.seatInfoArr), (QStringList{"一", "一'"}));
}

TEST(SeatInfoOper, NewTablesAndStates)
{
    // A default table starts in its own all-tables state rather than an empty one.
    const SeatInfo table;
    EXPECT_TRUE(table.id.isEmpty() && table.code.isEmpty() && table.name.isEmpty() && table.groupCode.isEmpty()
                && table.stateCode.isEmpty());
    ASSERT_TRUE(table.stateInfo);
    expectAllTablesState(*table.stateInfo);
    EXPECT_NE(SeatInfo().stateInfo, SeatInfo().stateInfo); // every table its own state

    // A default SeatState, unlike the one made by defaultValue, has empty fields and no tables.
    const SeatState plain;
    EXPECT_TRUE(plain.stateCode.isEmpty() && plain.bgR.isEmpty() && plain.fA.isEmpty() && plain.seatInfoArr.empty());

    auto receiver = CatalogueFixture::seatState("2", "占用", "CC0000");
    // defaultValue called through an instance returns a new object and leaves the receiver as it
    // was.
    const SeatStatePtr made = receiver->defaultValue();
    expectAllTablesState(*made);
    EXPECT_NE(made, receiver);
    EXPECT_EQ(receiver->stateName, "占用"); // receiver unchanged

    auto keeper = std::make_shared<SeatState>();
    keeper->seatInfoArr.push_back(std::make_shared<SeatInfo>());
    auto source = CatalogueFixture::seatState("3", "预付", "0000CC");
    source->stateMessage = "留言";
    source->seatInfoArr.push_back(std::make_shared<SeatInfo>());
    source->seatInfoArr.push_back(std::make_shared<SeatInfo>());
    // copyValue copies the id, code, name, message and colours but not seatInfoArr, so keeper
    // keeps its single table. A null source changes nothing.
    keeper->copyValue(source);
    EXPECT_EQ(keeper->stateid, source->stateid);
    EXPECT_EQ(keeper->stateName, "预付");
    EXPECT_EQ(keeper->stateMessage, "留言");
    EXPECT_EQ(keeper->bgB + keeper->fA, "CCFF");
    EXPECT_EQ(keeper->seatInfoArr.size(), 1u);
    keeper->copyValue(nullptr); // nothing happens
    EXPECT_EQ(keeper->stateName, "预付");
}

// findSeatInfoArr takes "-1" as any group or any state. Before any change every table is in the
// "-1" state, so state "1" matches none, and an unknown group or empty codes match nothing.
TEST(SeatInfoOper, FilterTakesMinusOneAsAny)
{
    auto data = std::make_shared<MenuData>();
    CatalogueFixture::fillSampleMenu(*data);
    SeatInfoOper &oper = *data->seatInfoOper;

    struct Case
    {
        const char *group;
        const char *state;
        QStringList names;
    };
    // Before any state reply every table is in the all-tables state.
    const Case before[] = {
        {"-1", "-1", {"一号桌", "二号桌", "三号桌", "二号包间"}},
        {"A", "-1", {"一号桌", "二号桌"}},
        {"B", "-1", {"三号桌", "二号包间"}},
        {"-1", "1", {}},
        {"C", "-1", {}},
        {"", "", {}},
    };
    for (const Case &c : before)
        EXPECT_EQ(namesOf(oper.findSeatInfoArr(c.group, c.state)), c.names) << c.group << "/" << c.state;

    // The arguments are the table code, the state code and the message.
    oper.chgSeatState("T01", "2", "3人");
    oper.chgSeatState("T03", "1", "");
    const Case after[] = {
        {"-1", "2", {"一号桌"}},
        {"A", "2", {"一号桌"}},
        {"B", "2", {}},
        {"-1", "1", {"三号桌"}},
        {"-1", "-1", {"一号桌", "二号桌", "三号桌", "二号包间"}},
    };
    for (const Case &c : after)
        EXPECT_EQ(namesOf(oper.findSeatInfoArr(c.group, c.state)), c.names) << c.group << "/" << c.state;
}

TEST(SeatInfoOper, StateChangeTouchesOnlyTheFirstTablesOwnState)
{
    auto data = std::make_shared<MenuData>();
    CatalogueFixture::fillSampleMenu(*data);
    SeatInfoOper &oper = *data->seatInfoOper;
    // Two tables share code T02; the ASSERT below guards the position of state "2" in the sample
    // list.
    const SeatInfoPtr first = oper.seatInfoArr[1];  // 二号桌, code T02
    const SeatInfoPtr second = oper.seatInfoArr[3]; // 二号包间, code T02
    const SeatStatePtr busy = oper.seatStateArr[3];
    ASSERT_EQ(busy->stateCode, "2");
    const SeatStatePtr firstOwnState = first->stateInfo;

    // chgSeatState copies the state's values into the table's existing state object and sets the
    // message on it. The table's own stateCode field stays empty.
    oper.chgSeatState("T02", "2", "4人 已点菜");
    EXPECT_EQ(first->stateInfo, firstOwnState); // values copied into its own object
    EXPECT_NE(first->stateInfo, busy);
    EXPECT_EQ(first->stateInfo->stateid, busy->stateid);
    EXPECT_EQ(first->stateInfo->stateCode, "2");
    EXPECT_EQ(first->stateInfo->stateName, "占用");
    EXPECT_EQ(first->stateInfo->bgR + first->stateInfo->bgG + first->stateInfo->bgB, "CC0000");
    EXPECT_EQ(first->stateInfo->stateMessage, "4人 已点菜");
    EXPECT_EQ(busy->stateMessage, ""); // the catalogue's state is unchanged
    EXPECT_TRUE(first->stateCode.isEmpty());
    expectAllTablesState(*second->stateInfo); // same code, later table: untouched
    for (const SeatInfoPtr &other : {oper.seatInfoArr[0], oper.seatInfoArr[2]})
        expectAllTablesState(*other->stateInfo);

    // findSeatInfoWith returns the last table with the code, while chgSeatState changed the first
    // one.
    EXPECT_EQ(oper.findSeatInfoWith("T02"), second); // the last one with the code
    EXPECT_EQ(oper.findSeatInfoWith("T09"), nullptr);

    oper.chgSeatState("T02", "2", ""); // an empty message clears the message
    EXPECT_EQ(first->stateInfo->stateMessage, "");
    // An unknown state code or an unknown table changes nothing.
    oper.chgSeatState("T02", "9", "x"); // unknown state: unchanged
    EXPECT_EQ(first->stateInfo->stateCode, "2");
    oper.chgSeatState("T99", "1", "x"); // unknown table: nothing
    // "-1" resolves to the first state with that code, which is the defaultValue entry put at the
    // front, so the table returns to the all-tables values.
    oper.chgSeatState("T02", "-1", "");
    // The first "-1" state of the list is the one made by defaultValue.
    expectAllTablesState(*first->stateInfo);
}
