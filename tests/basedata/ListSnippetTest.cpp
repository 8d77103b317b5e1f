// Single lists of the base-data file, each a snippet that catches one rule
// of the reader: absent versus empty values, defaults, required keys, the
// strict numbers, the working tables and the fixed reading order.
#include "BaseDataTestSupport.h"

#include "foundation/Constance.h"
#include "model/MMPageMode.h"

#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

using namespace basedatatest;

namespace {

// Two second kinds under one first kind, for the lists that need dishes.
const QString KINDS = QStringLiteral(R"(
 "kind_group_list":[{"id":"K10","no":"10","name":"中餐"}],
 "kind_group_detail_list":[{"kind_group_no":"10","kind_no":"101"},{"kind_group_no":"10","kind_no":"102"}],
 "kind_list":[{"id":"S1","no":"101","name":"热菜","is_hidden":"1"},{"id":"S2","no":"102","name":"凉菜","is_hidden":"1"}])");

// Puts KINDS first in the object, then the given lists. lists must not begin with a comma, since
// one is already added between them.
QString withKinds(const QString &lists)
{
    return QStringLiteral("{") + KINDS + QStringLiteral(",") + lists + QStringLiteral("}");
}

// item("1") gives {"id":"I1","no":"1","kind_no":"101","name":"菜1","price":"10","unit":"份"}. extra
// is appended after a comma only when it is not empty, and kind moves a dish to "102" or to a kind
// no group holds.
QString item(const QString &code, const QString &extra = QString(), const QString &kind = QStringLiteral("101"))
{
    return QStringLiteral(R"({"id":"I%1","no":"%1","kind_no":"%2","name":"菜%1","price":"10","unit":"份"%3})")
        .arg(code, kind, extra.isEmpty() ? QString() : QStringLiteral(",") + extra);
}

// One case: a name for the trace, the whole document text, and the checks run against the
// catalogue it loads into.
struct Snippet
{
    const char *name;
    QString json;
    std::function<void(const MenuData &)> check;
};

// The cases are grouped by list, and each is loaded on its own into a fresh MenuData, so no case
// depends on another.
std::vector<Snippet> snippets()
{
    std::vector<Snippet> cases;

    // ---- tables ----------------------------------------------------------
    cases.push_back({"state colours, defaults and the all-tables state", QStringLiteral(R"({"desk_state_list":[
        {"id":"1","no":"1","name":"空闲","back_color":"FF00FF00"},
        {"no":"2","name":"占用","back_color":"","font_color":"80112233"},
        {"no":"3","name":"预结","back_color":"00FF00"},
        {"no":"","name":"无码"}, {"no":"4"}]})"),
                     [](const MenuData &m) {
                         // Five elements give four states. The all-tables state "-1" is added in
                         // front, and the element with an empty no and the one with no name are
                         // left out.
                         const auto &states = m.seatInfoOper->seatStateArr;
                         ASSERT_EQ(states.size(), 4u);
                         EXPECT_EQ(states[0]->stateCode, "-1");
                         EXPECT_EQ(states[0]->stateName, "全部");
                         // An eight-digit colour splits into alpha, red, green and blue pairs in
                         // that order. The missing font_color gives "FFFFFFFF".
                         EXPECT_EQ(states[1]->bgA + states[1]->bgR + states[1]->bgG + states[1]->bgB, "FF00FF00");
                         EXPECT_EQ(states[1]->fA + states[1]->fR + states[1]->fG + states[1]->fB, "FFFFFFFF");
                         EXPECT_EQ(states[2]->bgA, "FF"); // empty background takes the default
                         // The default background is alpha "FF" with "00" in each colour pair.
                         EXPECT_EQ(states[2]->bgR + states[2]->bgG + states[2]->bgB, "000000");
                         // The font colour "80112233" splits the same way: fA "80", fR "11", fG
                         // "22", fB "33".
                         EXPECT_EQ(states[2]->fA, "80");
                         EXPECT_EQ(states[2]->fB, "33");
                         EXPECT_EQ(states[3]->bgA, "00"); // six digits: the blue part is empty
                         // "00FF00" is cut two by two from the left with no padding, so alpha
                         // takes "00" and red takes "FF".
                         EXPECT_EQ(states[3]->bgR, "FF");
                         EXPECT_EQ(states[3]->bgG, "00");
                         EXPECT_EQ(states[3]->bgB, "");
                         // This element has no id, so stateid stays empty rather than taking a
                         // default.
                         EXPECT_EQ(states[3]->stateid, "");
                     }});
    cases.push_back({"a listed all-tables state stands first and no default is added", QStringLiteral(R"({
        "desk_state_list":[{"no":"2","name":"占用"},{"no":"-1","name":"所有"}]})"),
                     [](const MenuData &m) {
                         // When the list itself holds "-1", that state is moved in front of the
                         // one listed before it, and no "全部" is added, leaving two states.
                         const auto &states = m.seatInfoOper->seatStateArr;
                         ASSERT_EQ(states.size(), 2u);
                         EXPECT_EQ(states[0]->stateName, "所有");
                     }});
    cases.push_back({"tables need a group; the last group of a table wins", QStringLiteral(R"({
        "desk_group_detail_list":[{"desk_group_no":"1","desk_no":"A01"},{"desk_group_no":"2","desk_no":"A01"},
                                  {"desk_group_no":"1","desk_no":""}],
        "desk_name_list":[{"id":"x","no":"A01","name":"一号"},{"no":"A02","name":"二号"},{"no":"A01","name":"重号"}],
        "desk_group_list":[{"no":"1","name":"大厅"},{"no":"2","name":"包间"}]})"),
                     [](const MenuData &m) {
                         // A02 has no desk_group_detail row and is dropped. The two A01 elements
                         // stay two tables, in file order, and the detail row with an empty
                         // desk_no is ignored.
                         const auto &tables = m.seatInfoOper->seatInfoArr;
                         ASSERT_EQ(tables.size(), 2u); // both A01 elements, no A02
                         // A01 has rows for groups "1" and "2"; the later row sets its group.
                         EXPECT_EQ(tables[0]->groupCode, "2");
                         // The second table is the repeated A01 element with its own name, not a
                         // merge with the first.
                         EXPECT_EQ(tables[1]->name, "重号");
                         const auto &groups = m.seatInfoOper->seatGroupArr;
                         // The two listed groups plus the added all-tables group "-1" in front
                         // make three.
                         ASSERT_EQ(groups.size(), 3u);
                         EXPECT_EQ(groups[0]->groupCode, "-1");
                         EXPECT_EQ(groups[0]->groupName, "全部");
                         EXPECT_TRUE(m.seatInfoOper->seatStateArr.empty()); // no state list: no state at all
                     }});
    cases.push_back({"an empty group list adds no all-tables group", QStringLiteral(R"({"desk_group_list":[]})"),
                     [](const MenuData &m) { EXPECT_TRUE(m.seatInfoOper->seatGroupArr.empty()); }});

    // ---- kinds -----------------------------------------------------------
    cases.push_back({"without kind groups every kind goes to the default kind", QStringLiteral("{")
                         + QStringLiteral(R"("kind_list":[{"no":"101","name":"热菜"},{"no":"102","name":"凉菜"}],"item_list":[)")
                         + item(QStringLiteral("1")) + QStringLiteral(",") + item(QStringLiteral("2"), {}, QStringLiteral("102"))
                         + QStringLiteral("]}"),
                     [](const MenuData &m) {
                         // With no kind_group_list, both second kinds fall under one first kind
                         // whose code and name are the literal texts below.
                         const auto &kinds = m.foodInfoOper->firstKindArr;
                         ASSERT_EQ(kinds.size(), 1u);
                         EXPECT_EQ(kinds[0]->code, "DEFAULT_FIRSTKIND_CODE");
                         EXPECT_EQ(kinds[0]->name, "DEFAULT_FIRSTKIND_NAME");
                         ASSERT_EQ(kinds[0]->secKindArr.size(), 2u);
                         EXPECT_EQ(kinds[0]->secKindArr[0]->skhidden, ""); // is_hidden absent: empty, not "1"
                     }});
    cases.push_back({"one group with two kinds makes every group count", QStringLiteral(R"({
        "kind_group_list":[{"no":"10","name":"中餐"},{"no":"20","name":"酒水"}],
        "kind_group_detail_list":[{"kind_group_no":"10","kind_no":"101"},{"kind_group_no":"10","kind_no":"102"},
                                  {"kind_group_no":"20","kind_no":"201"},{"kind_group_no":"20","kind_no":"101"}],
        "kind_list":[{"no":"101","name":"热菜"},{"no":"102","name":"凉菜"},{"no":"201","name":"饮料"},{"no":"301","name":"无组"}],
        "item_list":[)") + item(QStringLiteral("1")) + QStringLiteral(",") + item(QStringLiteral("2"), {}, QStringLiteral("102"))
                         + QStringLiteral(",") + item(QStringLiteral("3"), {}, QStringLiteral("201")) + QStringLiteral(",")
                         + item(QStringLiteral("4"), {}, QStringLiteral("301")) + QStringLiteral("]}"),
                     [](const MenuData &m) {
                         // Group 10 holds two kinds, so the listed groups become the first kinds
                         // instead of the default one.
                         const auto &kinds = m.foodInfoOper->firstKindArr;
                         ASSERT_EQ(kinds.size(), 2u);
                         EXPECT_EQ(kinds[0]->code, "20"); // first kinds sort by descending code
                         ASSERT_EQ(kinds[0]->secKindArr.size(), 1u);
                         // Kind 101 is paired with both 10 and 20, but only its first pair counts,
                         // so group 20 holds just 201.
                         EXPECT_EQ(kinds[0]->secKindArr[0]->code, "201");
                         EXPECT_EQ(kinds[1]->secKindArr.size(), 2u); // 101 stays with its first pair
                         // Kind 301 is in no group and is dropped, and with it dish "4", which
                         // belongs to 301.
                         EXPECT_EQ(secondKind(m, "301"), nullptr);
                         EXPECT_EQ(dish(m, "4"), nullptr);
                     }});
    cases.push_back({"groups of one kind each give way to the default kind", QStringLiteral(R"({
        "kind_group_list":[{"no":"10","name":"中餐"},{"no":"20","name":"酒水"}],
        "kind_group_detail_list":[{"kind_group_no":"10","kind_no":"101"},{"kind_group_no":"20","kind_no":"201"}],
        "kind_list":[{"no":"101","name":"热菜"},{"no":"201","name":"饮料"}],
        "item_list":[)") + item(QStringLiteral("1")) + QStringLiteral(",") + item(QStringLiteral("3"), {}, QStringLiteral("201"))
                         + QStringLiteral("]}"),
                     [](const MenuData &m) {
                         // Every group holds one kind only, so the groups are set aside and one
                         // default first kind takes both 101 and 201.
                         const auto &kinds = m.foodInfoOper->firstKindArr;
                         ASSERT_EQ(kinds.size(), 1u);
                         EXPECT_EQ(kinds[0]->code, "DEFAULT_FIRSTKIND_CODE");
                         EXPECT_EQ(kinds[0]->secKindArr.size(), 2u);
                         // The second kinds carry the default code as firstKind_code, matching the
                         // first kind that holds them.
                         EXPECT_EQ(kinds[0]->secKindArr[0]->firstKind_code, "DEFAULT_FIRSTKIND_CODE");
                     }});
    cases.push_back({"without kind group pairs the kinds go to the first group", QStringLiteral(R"({
        "kind_group_list":[{"no":"10","name":"中餐"},{"no":"20","name":"酒水"}],
        "kind_list":[{"no":"101","name":"热菜"},{"no":"102","name":"凉菜"}],
        "item_list":[)") + item(QStringLiteral("1")) + QStringLiteral(",") + item(QStringLiteral("2"), {}, QStringLiteral("102"))
                         + QStringLiteral("]}"),
                     [](const MenuData &m) {
                         // With groups but no pairs, every kind joins the first listed group, 10.
                         // Group 20 is left empty and is not kept.
                         const auto &kinds = m.foodInfoOper->firstKindArr;
                         ASSERT_EQ(kinds.size(), 1u); // 20 received nothing
                         EXPECT_EQ(kinds[0]->code, "10");
                         EXPECT_EQ(kinds[0]->secKindArr.size(), 2u);
                     }});

    // ---- memos -----------------------------------------------------------
    cases.push_back({"memos: absent prices stay empty, dishes keep the first offer", withKinds(QStringLiteral(R"(
        "request_kind_list":[{"id":"K","no":"01","name":"做法"},{"no":"02","name":"口味"},{"no":"02","name":"口味二"}],
        "request_list":[{"id":"M1","no":"m1","name":"清蒸","kind_no":"01","request_flag":"0"},
                        {"no":"m2","name":"微辣","kind_no":"02","request_flag":"1","add_money":"1","add_money_mode":"0"},
                        {"no":"m3","name":"无风格","kind_no":"02"},
                        {"no":"m4","name":"无类","request_flag":"1"}],
        "item_request_list":[{"item_no":"1","request_no":"m1","add_money":"5","add_money_mode":"1"},
                             {"item_no":"1","request_no":"m1","add_money":"9","add_money_mode":"0"},
                             {"item_no":"1","request_no":"m3"},
                             {"item_no":"1","request_no":"nothing","add_money":"2"},
                             {"item_no":"2","request_no":"m2","add_money":"3","add_money_mode":"1"}],
        "item_list":[)") + item(QStringLiteral("1")) + QStringLiteral(",") + item(QStringLiteral("2"))
                                                                              + QStringLiteral("]")),
                     [](const MenuData &m) {
                         // One practice kind, 做法, is kept; its kindid is empty although the
                         // element gives id "K".
                         const auto &practice = m.foodMemoOper->memoPracKind;
                         ASSERT_EQ(practice.size(), 1u);
                         EXPECT_EQ(practice[0]->kindName, "做法");
                         EXPECT_EQ(practice[0]->kindid, "");
                         // m1 gives no add_money or add_money_mode, so the catalogue's memo leaves
                         // both empty: absent values are not filled in.
                         const auto &memo = practice[0]->memoInfoArr.at(0);
                         EXPECT_EQ(memo->memoInfoPrice, "");   // not the record's "0"
                         EXPECT_EQ(memo->addPriceType, "");    // not the record's "1"
                         // Kind 02 is listed twice; the later element, 口味二, is the one kept.
                         ASSERT_EQ(m.foodMemoOper->memoTasteKind.size(), 1u);
                         EXPECT_EQ(m.foodMemoOper->memoTasteKind[0]->kindName, "口味二");
                         // Dish 1 offers m1 twice, first adding 5, then 9. Only the first offer is
                         // kept.
                         const auto own = dish(m, "1")->itemRequestList;
                         ASSERT_EQ(own.size(), 2u);            // m1 once, m3; the unknown memo is passed over
                         EXPECT_EQ(own[0]->memoInfoPrice, "5");
                         // The name comes from the catalogue's memo m1, while the price comes from
                         // the dish's own offer.
                         EXPECT_EQ(own[0]->memoInfoName, "清蒸");
                         EXPECT_NE(own[0], memo);               // a copy, not the catalogue's memo
                         EXPECT_EQ(own[1]->memoInfoCode, "m3");
                         // m3 is offered with no add_money, so the dish's copy has an empty price
                         // as well.
                         EXPECT_EQ(own[1]->memoInfoPrice, "");
                         // Dish 2's offer of m2 carries its own add_money, 3.
                         EXPECT_EQ(dish(m, "2")->itemRequestList.at(0)->memoInfoPrice, "3");
                     }});

    // ---- serving modes and customer types --------------------------------
    cases.push_back({"no usable serving mode gives the built-in three", QStringLiteral(R"({
        "up_item_mode_list":[{"no":"","name":"空"},{"no":"9"}]})"),
                     [](const MenuData &m) {
                         // The element with an empty no and the one with no name are both dropped.
                         // With nothing left, the three built-in modes are used.
                         const auto &modes = m.qcfsQper->qcfsArr;
                         ASSERT_EQ(modes.size(), 3u);
                         EXPECT_EQ(modes[0]->name, "!即起");
                         EXPECT_EQ(modes[1]->id, "000000002");
                         EXPECT_EQ(modes[2]->name, "V不打印");
                     }});
    cases.push_back({"one listed serving mode stands alone", QStringLiteral(R"({
        "up_item_mode_list":[{"no":"5","name":"等叫"}]})"),
                     [](const MenuData &m) {
                         // A single usable mode replaces the built-in three. Its element has no
                         // id, so id stays empty.
                         ASSERT_EQ(m.qcfsQper->qcfsArr.size(), 1u);
                         EXPECT_EQ(m.qcfsQper->qcfsArr[0]->id, "");
                     }});
    cases.push_back({"order mode 2 gives limit copies of the last customer type", withKinds(QStringLiteral(R"(
        "customer_type_list":[{"id":"A0","no":"A","name":"成人"},{"id":"B","no":"B","name":"儿童"},{"id":"A1","no":"A","name":"大人"}],
        "item_max_order_number_list":[
            {"item_no":"1","unit_code":"-1","customer_type_no":"A","max_order_number":"3"},
            {"item_no":"1","unit_code":"-1","customer_type_no":"B","max_order_number":"5"},
            {"item_no":"1","unit_code":"02","customer_type_no":"A","max_order_number":"9"},
            {"item_no":"1","unit_code":"-1","customer_type_no":"Z","max_order_number":"9"},
            {"item_no":"2","unit_code":"-1","customer_type_no":"A","max_order_number":"4"}],
        "item_order_mode_list":[{"item_no":"1","order_mode":"2"},{"item_no":"2","order_mode":"1"}],
        "item_list":[)") + item(QStringLiteral("1")) + QStringLiteral(",") + item(QStringLiteral("2"))
                                                                              + QStringLiteral("]")),
                     [](const MenuData &m) {
                         // All three customer types are kept, even the two sharing code "A".
                         // maxOrderNumber is "0" when the list gives none.
                         ASSERT_EQ(m.customerTypeQper->customerTypeArr.size(), 3u);
                         EXPECT_EQ(m.customerTypeQper->customerTypeArr[0]->maxOrderNumber, "0");
                         // For dish 1, in order mode "2", only rows with unit_code "-1" and a
                         // known customer type count: A gives 3 and B gives 5. The row for unit
                         // "02" and the row for type "Z" are passed over.
                         const auto limits = dish(m, "1")->foodSpec.at(0)->foodCustomerType;
                         ASSERT_EQ(limits.size(), 2u);
                         // Type A is named by its last element, A1 大人, not the first one, A0 成人.
                         EXPECT_EQ(limits[0]->id, "A1");
                         EXPECT_EQ(limits[0]->name, "大人");
                         // The unit "02" row for A, with 9, does not replace the 3 from the unit
                         // "-1" row.
                         EXPECT_EQ(limits[0]->maxOrderNumber, "3");
                         EXPECT_EQ(limits[1]->maxOrderNumber, "5");
                         EXPECT_EQ(dish(m, "1")->foodOrderMode, "2");
                         // Dish 2 has a limit row too, but in order mode "1" it gets no limits.
                         EXPECT_TRUE(dish(m, "2")->foodSpec.at(0)->foodCustomerType.empty());
                         EXPECT_EQ(dish(m, "2")->foodOrderMode, "1");
                     }});

    cases.push_back({"sizes and memo offers of a dish apart from each other in their lists", withKinds(QStringLiteral(R"(
        "request_list":[{"no":"m1","name":"清蒸","kind_no":"01"},{"no":"m2","name":"微辣","kind_no":"02"}],
        "item_request_list":[{"item_no":"1","request_no":"m1"},{"item_no":"2","request_no":"m1"},
                             {"item_no":"1","request_no":"m2"},{"item_no":"1","request_no":"m1"}],
        "item_spec_list":[{"item_no":"1","unit_code":"01","price":"12","unit_name":"小"},
                          {"item_no":"2","unit_code":"01","price":"8","unit_name":"小"},
                          {"item_no":"1","unit_code":"02","price":"20","unit_name":"大"}],
        "item_list":[)") + item(QStringLiteral("1")) + QStringLiteral(",") + item(QStringLiteral("2"))
                                                                              + QStringLiteral("]")),
                     [](const MenuData &m) {
                         // The rows of dish 1 and dish 2 alternate in each list. Each dish still
                         // gets only its own rows, in file order.
                         const auto one = dish(m, "1"), two = dish(m, "2");
                         ASSERT_TRUE(one && two);
                         ASSERT_EQ(one->foodSpec.size(), 2u);
                         EXPECT_EQ(one->foodSpec[0]->unit, "小");
                         EXPECT_EQ(one->foodSpec[1]->unit, "大");
                         ASSERT_EQ(two->foodSpec.size(), 1u);
                         EXPECT_EQ(two->foodSpec[0]->price, "8");
                         ASSERT_EQ(one->itemRequestList.size(), 2u);
                         // Dish 1 offers m1, m2, then m1 again; the repeated m1 is dropped, so m2
                         // stays second.
                         EXPECT_EQ(one->itemRequestList[0]->memoInfoCode, "m1");
                         EXPECT_EQ(one->itemRequestList[1]->memoInfoCode, "m2");
                         // Dish 2's single m1 offer is its only memo.
                         ASSERT_EQ(two->itemRequestList.size(), 1u);
                     }});

    // ---- sizes and dishes ----------------------------------------
    cases.push_back({"dish fields: absent versus empty and the defaults", withKinds(QStringLiteral(R"(
        "item_spec_list":[{"item_no":"1","unit_code":"01","price":"12","unit_name":"小"},
                          {"item_no":"1","unit_code":"01","price":"14","unit_name":"小","vip_price":""},
                          {"item_no":"1","unit_code":"02","price":"","unit_name":"大"},
                          {"item_no":"5","unit_code":"01","price":"8","unit_name":"小"}],
        "item_state_list":[{"item_no":"1","state":"0"},{"item_no":"2","state":"0"},{"item_no":"2","state":"1"},
                           {"item_no":"3","state":"00"},{"item_no":"4","state":"00"}],
        "item_describe_list":[{"item_no":"1","describe":"好吃"},{"item_no":"2","describe":""},
                              {"item_no":"5","describe":"无状态"}],
        "item_list":[)") + item(QStringLiteral("1"), QStringLiteral(R"("member_price":"9","sort_number":"","pkg_flag":"",
                                  "horizontal_picture":"JPG_1.JPG","vertical_picture":"a.Jpg")"))
                                                                              + QStringLiteral(",")
                                                                              + item(QStringLiteral("2"), QStringLiteral(R"("sort_number":" ","pkg_flag":"00","enable_half":"1")"))
                                                                              + QStringLiteral(",")
                                                                              + QStringLiteral(R"({"no":"3","kind_no":"101","name":"菜3","price":"","unit":"份"})")
                                                                              + QStringLiteral(",") + item(QStringLiteral("4"))
                                                                              + QStringLiteral(",") + item(QStringLiteral("5"))
                                                                              + QStringLiteral("]")),
                     [](const MenuData &m) {
                         // Dish 1 has two rows for unit "01", priced 12 and 14. Both become sizes,
                         // so a repeated unit code is not merged.
                         const auto one = dish(m, "1");
                         ASSERT_TRUE(one);
                         ASSERT_EQ(one->foodSpec.size(), 2u); // the size with an empty price is skipped
                         // The size rows give no member_price or vip_price, so both stay empty on
                         // the size.
                         EXPECT_EQ(one->foodSpec[0]->memPrice, "");
                         EXPECT_EQ(one->foodSpec[0]->vipPrice, "");
                         EXPECT_EQ(one->foodSpec[1]->price, "14");
                         // The dish's own member_price "9" becomes its vipPrice.
                         EXPECT_EQ(one->vipPrice, "9");
                         // An empty sort_number becomes "0", while dish 2's " " is kept as it is.
                         EXPECT_EQ(one->sortNumber, "0");
                         // An empty pkg_flag means no set meal. Dish 2's "00" means one, with no
                         // groups since no package list is given.
                         EXPECT_FALSE(one->isPackage);
                         // Dish 1's only state row is "0", which marks it sold out.
                         EXPECT_TRUE(one->isSelOff);
                         EXPECT_EQ(one->foodDescribe, "好吃");
                         // The upper-case "JPG_" and ".JPG" of the horizontal name are lowered;
                         // the mixed "Jpg" of the vertical one is kept.
                         EXPECT_EQ(one->horizontal_picture, "jpg_1.jpg");
                         EXPECT_EQ(one->vertical_picture, "a.Jpg");
                         EXPECT_EQ(one->fihidden, "1");
                         const auto two = dish(m, "2");
                         ASSERT_TRUE(two);
                         EXPECT_EQ(two->sortNumber, " ");
                         EXPECT_TRUE(two->isPackage);
                         EXPECT_TRUE(two->packGroupArr.empty());
                         // Dish 2 has state rows "0" then "1" and is not sold out, so the later
                         // row counts.
                         EXPECT_FALSE(two->isSelOff);
                         // An empty describe is kept as an empty description.
                         EXPECT_EQ(two->foodDescribe, "");
                         ASSERT_EQ(two->foodSpec.size(), 1u);
                         const auto spec = two->foodSpec[0];
                         // Dish 2 has no size rows, so one size is built from the dish itself:
                         // code "-1", member price "0", and the dish's price, unit and
                         // enable_half.
                         EXPECT_EQ(spec->code, "-1");
                         EXPECT_EQ(spec->memPrice, "0");
                         EXPECT_EQ(spec->price, "10");
                         EXPECT_EQ(spec->unit, "份");
                         EXPECT_EQ(spec->enable_half, "1");
                         EXPECT_EQ(spec->foodItemCode, "2");
                         EXPECT_EQ(dish(m, "3"), nullptr); // an empty price skips the dish
                         // Sold out is the state "0" exactly: "00" is not, and
                         // neither is a dish whose other lists have rows but
                         // the state list none.
                         ASSERT_TRUE(dish(m, "4"));
                         EXPECT_FALSE(dish(m, "4")->isSelOff);
                         const auto five = dish(m, "5");
                         ASSERT_TRUE(five);
                         // Dish 5 has a size row and a description but no state row, and stays on
                         // sale.
                         EXPECT_EQ(five->foodDescribe, "无状态");
                         ASSERT_EQ(five->foodSpec.size(), 1u);
                         EXPECT_FALSE(five->isSelOff);
                     }});

    // ---- set meals -------------------------------------------------------
    cases.push_back({"set meals: numbers, defaults and shared items", withKinds(QStringLiteral(R"(
        "package_detail_list":[
          {"package_no":"9","package_group_no":"01","item_no":"1","number":"0.5","unit_code":"-1","unit_name":"份","add_money_mode":"1","add_money":"0"},
          {"package_no":"9","package_group_no":"01","item_no":"8","number":"2","unit_id":"U","unit_code":"-1","unit_name":"份","add_money_mode":"1","add_money":"3","default_select":"","max_order_number":"4"},
          {"package_no":"9","package_group_no":"01","item_no":"1","number":"1,5","unit_code":"-1","unit_name":"份","add_money_mode":"1","add_money":"0"},
          {"package_no":"9","package_group_no":"01","item_no":"1","number":"1","unit_code":"-1","unit_name":"份","add_money_mode":"1"},
          {"package_no":"9","package_group_no":"1","item_no":"1","number":"1","unit_code":"-1","unit_name":"份","add_money_mode":"1","add_money":"0"}],
        "package_group_list":[
          {"package_id":"P","package_no":"9","package_group_no":"01","package_group_name":"主菜","select_max":"1"},
          {"package_no":"9","package_group_no":"01","select_min":"2"},
          {"package_no":"9","package_group_no":"02","select_max":"x"}],
        "item_list":[)") + item(QStringLiteral("1"), QStringLiteral(R"("other_name":"One")")) + QStringLiteral(",")
                                                                              + item(QStringLiteral("9"), QStringLiteral(R"("pkg_flag":"1")"))
                                                                              + QStringLiteral("]")),
                     [](const MenuData &m) {
                         const auto meal = dish(m, "9");
                         ASSERT_TRUE(meal);
                         // The two 01 elements become two groups. Group 02 is refused because "x"
                         // is no number.
                         ASSERT_EQ(meal->packGroupArr.size(), 2u); // the group with select_max "x" is skipped
                         const auto &first = meal->packGroupArr[0];
                         // select_max "1" gives canSelNum 1, and the absent select_min gives
                         // mustSelNum 0.
                         EXPECT_EQ(first->selectMode, "1");
                         EXPECT_EQ(first->canSelNum, 1.0f);
                         EXPECT_EQ(first->mustSelNum, 0.0f);
                         ASSERT_EQ(first->packageItemArr.size(), 2u); // "1,5", no add_money and group "1" are out
                         const auto &half = first->packageItemArr[0];
                         // number "0.5" becomes the default count 0.5, while num stays 1.
                         EXPECT_EQ(half->defaultnum, 0.5f);
                         EXPECT_EQ(half->num, 1.0f);
                         // An absent default_select gives "0", while the other item's empty
                         // default_select stays "".
                         EXPECT_EQ(half->defaultSel, "0");
                         // No max_order_number gives 0; the other item's "4" gives 4.
                         EXPECT_EQ(half->maxOrderNumber, 0.0f);
                         EXPECT_EQ(half->foodItemName, "菜1");
                         // The item's name and other name are copied from dish 1.
                         EXPECT_EQ(half->foodOtherName, "One");
                         EXPECT_EQ(half->chgNumTag, "1");
                         EXPECT_EQ(half->selMode, "2");
                         const auto &other = first->packageItemArr[1];
                         EXPECT_EQ(other->defaultSel, "");
                         EXPECT_EQ(other->maxOrderNumber, 4.0f);
                         EXPECT_EQ(other->foodItemName, ""); // dish 8 is not in the list
                         EXPECT_EQ(meal->packGroupArr[1]->packageItemArr[0], half); // shared, not copied
                         // The second 01 element gives its select_min 2 to the second group. Both
                         // 01 groups get the code 01 detail rows, the same objects in each.
                         EXPECT_EQ(meal->packGroupArr[1]->mustSelNum, 2.0f);
                     }});

    cases.push_back({"set meals: offered dishes are named by the last dish of their code with a name, "
                     "also one that is not itself kept",
                     withKinds(QStringLiteral(R"(
        "package_detail_list":[
          {"package_no":"9","package_group_no":"01","item_no":"3","number":"1","unit_code":"-1","unit_name":"份","add_money_mode":"1","add_money":"0"},
          {"package_no":"9","package_group_no":"01","item_no":"4","number":"1","unit_code":"-1","unit_name":"份","add_money_mode":"1","add_money":"0"},
          {"package_no":"9","package_group_no":"01","item_no":"5","number":"1","unit_code":"-1","unit_name":"份","add_money_mode":"1","add_money":"0"}],
        "package_group_list":[{"package_no":"9","package_group_no":"01"}],
        "item_list":[)") + item(QStringLiteral("3"), QStringLiteral(R"("other_name":"Old")"))
                               + QStringLiteral(R"(,{"no":"3","name":"新名"},)")
                               + item(QStringLiteral("4"), QStringLiteral(R"("other_name":"Four")"))
                               + QStringLiteral(R"(,{"no":"4","name":""},{"no":"5","other_name":"Five"},)")
                               + item(QStringLiteral("9"), QStringLiteral(R"("pkg_flag":"1")"))
                               + QStringLiteral("]")),
                     [](const MenuData &m) {
                         // The three offers are named by looking up their codes across every
                         // item_list element, including those not kept as dishes.
                         const auto meal = dish(m, "9");
                         ASSERT_TRUE(meal);
                         ASSERT_EQ(meal->packGroupArr.size(), 1u);
                         const auto &items = meal->packGroupArr[0]->packageItemArr;
                         // All three offers are kept, even the one for dish 5, which has no entry
                         // that would make it a dish.
                         ASSERT_EQ(items.size(), 3u);
                         // The later entry of dish 3 has no price: not a dish, but it names the item.
                         EXPECT_EQ(items[0]->foodItemName, "新名");
                         // The naming entry for 3 has no other_name, so the other name comes out
                         // empty and "Old" is lost.
                         EXPECT_EQ(items[0]->foodOtherName, "");
                         ASSERT_TRUE(dish(m, "3"));
                         // The catalogue's dish 3 keeps the name of its first, priced entry.
                         EXPECT_EQ(dish(m, "3")->name, "菜3");
                         // An entry with an empty name does not rename.
                         EXPECT_EQ(items[1]->foodItemName, "菜4");
                         EXPECT_EQ(items[1]->foodOtherName, "Four");
                         // Without a name no entry names the item.
                         EXPECT_EQ(items[2]->foodItemName, "");
                         // Entry 5's other_name "Five" is not used either, since that entry has no
                         // name.
                         EXPECT_EQ(items[2]->foodOtherName, "");
                     }});

    // ---- reasons ---------------------------------------------------------
    cases.push_back({"reasons: gift reasons need no flags, return reasons need both", QStringLiteral(R"({
        "reason_free_list":[{"id":"1","name":"赠送"},{"id":"","name":"空号"},{"name":"无号"},{"id":"1","name":"重复"}],
        "reason_cancel_list":[{"id":"1","name":"退一"},{"id":"2","name":"退二","is_sellout":"","is_break":"true"},
                              {"id":"3","name":"退三","is_sellout":"true"}]})"),
                     [](const MenuData &m) {
                         // Gift reasons need an id and a name. The elements with an empty id and
                         // no id are dropped, and the repeated id "1" is kept as a second reason.
                         const auto &gifts = m.tdreasonOper->ZDReasonArr;
                         ASSERT_EQ(gifts.size(), 2u);
                         // A gift reason without is_sellout gets "false".
                         EXPECT_EQ(gifts[0]->is_sellout, "false");
                         EXPECT_EQ(gifts[1]->name, "重复");
                         const auto &returns = m.tdreasonOper->TDReasonArr;
                         // A return reason needs is_sellout and is_break present. Reason 1 has
                         // neither and reason 3 lacks is_break, so only reason 2 is kept.
                         ASSERT_EQ(returns.size(), 1u);
                         // An empty is_sellout counts as present and stays empty.
                         EXPECT_EQ(returns[0]->is_sellout, "");
                         EXPECT_EQ(returns[0]->is_break, "true");
                     }});

    // ---- pages -----------------------------------------------------------
    const QString page = QStringLiteral(
        R"({"page_id":"%1","page_no":"%2","mode_id":"m","mode_no":"%3","order_no":"%4","kind_no":"%5"})");
    // The same text fills page_id and page_no, so pageJson("A", ...) makes a page whose id and
    // code are both A.
    auto pageJson = [page](const char *no, const char *mode, const char *order, const char *kind = "101") {
        return page.arg(QString::fromLatin1(no), QString::fromLatin1(no), QString::fromLatin1(mode),
                        QString::fromLatin1(order), QString::fromLatin1(kind));
    };
    // The details list dishes out of order and mix JSON numbers with texts for order_no.
    cases.push_back({"pages: only layouts 1 to 8, sorted, the later of two pages with one code", withKinds(
        QStringLiteral(R"("menu_page_list":[)") + pageJson("A", "3", "3") + QStringLiteral(",") + pageJson("B", "01", "1")
        + QStringLiteral(",") + pageJson("C", "9", "2") + QStringLiteral(",") + pageJson("D", "8", "1")
        + QStringLiteral(",") + pageJson("A", "1", "2") + QStringLiteral(",") + pageJson("E", "2", "4", "10")
        + QStringLiteral(",") + pageJson("F", "2", "1.5")
        + QStringLiteral(R"(,{"page_id":"G","page_no":"G","mode_no":"2","order_no":"5","kind_no":"101"}],
        "menu_detail_list":[
          {"page_id":"x","page_no":"A","item_id":"x","item_no":"1","order_no":2},
          {"page_id":"x","page_no":"A","item_id":"x","item_no":"2","order_no":"1"},
          {"page_id":"x","page_no":"D","item_id":"x","item_no":"3","order_no":5},
          {"page_id":"x","page_no":"D","item_id":"x","item_no":"2","order_no":2.5},
          {"page_id":"x","page_no":"B","item_id":"x","item_no":"1","order_no":"7"},
          {"page_id":"x","page_no":"D","item_id":"x","item_no":"404","order_no":"1"},
          {"page_id":"x","page_no":"D","item_id":"","item_no":"1","order_no":"1"}],
        "item_list":[)") + item(QStringLiteral("1")) + QStringLiteral(",") + item(QStringLiteral("2")) + QStringLiteral(",")
        + item(QStringLiteral("3")) + QStringLiteral("]")),
                     [](const MenuData &m) {
                         const auto &pages = m.mmPageManage->pageList;
                         ASSERT_EQ(pages.size(), 3u); // 01, 9, a first-kind code, 1.5 and no mode_id are out
                         EXPECT_EQ(pages[0]->code, "D");
                         // Pages are sorted by order_no: D (1), then A (2), then A (3).
                         EXPECT_EQ(pages[1]->code, "A");
                         // nowIndex copies order_no, so the two A pages get 2 and 3.
                         EXPECT_EQ(pages[1]->nowIndex, 2);
                         EXPECT_EQ(pages[2]->code, "A");
                         EXPECT_EQ(pages[2]->nowIndex, 3);
                         ASSERT_TRUE(pages[0]->pageMode);
                         // Layout "8" resolves to a page mode whose code is "8".
                         EXPECT_EQ(pages[0]->pageMode->code, "8");
                         // The first-kind code is found from kind 101, which KINDS places under
                         // 10.
                         EXPECT_EQ(pages[0]->firstKindCode, QString("10"));
                         EXPECT_EQ(pages[0]->secondKindCode, QString("101"));
                         // Details go to the last page "A" after sorting, in file order.
                         EXPECT_TRUE(pages[1]->foodItemList.empty());
                         // Both A details, for dishes 1 and 2, land on the A with order 3; the A
                         // with order 2 stays empty.
                         ASSERT_EQ(pages[2]->foodItemList.size(), 2u);
                         EXPECT_EQ(pages[2]->foodItemList[0]->code, "1");
                         // Of the four details for D, only dish 3 is placed. 2.5 is passed over,
                         // dish 404 is unknown, and the detail with an empty item_id is dropped.
                         ASSERT_EQ(pages[0]->foodItemList.size(), 1u);
                         EXPECT_EQ(pages[0]->foodItemList[0]->code, "3");
                         EXPECT_EQ(dish(m, "3")->pageIndex, 5);   // a number
                         EXPECT_EQ(dish(m, "2")->pageIndex, 1);   // a text; 2.5 is passed over
                         EXPECT_EQ(dish(m, "1")->pageIndex, 7);   // the page "B" is missing, the index is set
                     }});

    // ---- the frame -------------------------------------------------------
    cases.push_back({"an empty document loads to empty catalogues", QStringLiteral("{}"),
                     [](const MenuData &m) {
                         // An empty object still loads with RESULT_CODE_YES, and every catalogue
                         // stays empty apart from the serving modes.
                         EXPECT_TRUE(m.foodInfoOper->firstKindArr.empty());
                         EXPECT_TRUE(m.qcfsQper->qcfsArr.size() == 3u); // the built-in modes
                         EXPECT_TRUE(m.mmPageManage->pageList.empty());
                     }});
    cases.push_back({"line breaks anywhere, escaped ones inside names, other value types", QStringLiteral(
        "{\r\n\t\"item_list\":[{\"no\":\"1\",\"kind_no\":\"101\",\"name\":\"红\\r\\n烧\r\n肉\",\"price\":\"8\",\"unit\":\"份\"},\n"
        "{\"no\":2,\"kind_no\":\"101\",\"name\":\"数\",\"price\":\"8\",\"unit\":\"份\"}, 7, null],\r\n")
        + KINDS + QStringLiteral(",\"customer_type_list\":{\"no\":\"1\"},\"data_base_version\":5}"),
                     [](const MenuData &m) {
                         // Line breaks between values and the raw CR LF inside the name are
                         // removed, and so is the escaped \r\n there, leaving 红烧肉. The dish with a
                         // numeric no and the elements 7 and null are passed over, leaving one
                         // dish.
                         ASSERT_EQ(dishCount(m), 1);
                         EXPECT_EQ(dish(m, "1")->name, "红烧肉");
                         // A customer_type_list that is an object instead of an array gives no
                         // types, and a numeric data_base_version does not stop the load.
                         EXPECT_TRUE(m.customerTypeQper->customerTypeArr.empty());
                     }});
    return cases;
}

} // namespace

TEST(BaseDataLists, EachSnippetLoadsAsItsRulesSay)
{
    // Each snippet loads on its own, into a fresh temporary folder and MenuData. The load must
    // return RESULT_CODE_YES before its checks run.
    for (const Snippet &snippet : snippets()) {
        SCOPED_TRACE(snippet.name);
        QTemporaryDir dir;
        MenuData menuData;
        ASSERT_EQ(loadJson(menuData, dir.path(), snippet.json), Constance::RESULT_CODE_YES);
        snippet.check(menuData);
    }
}

TEST(BaseDataLists, VersionIsKeptWhenTheFileGivesNone)
{
    QTemporaryDir dir;
    MenuData menuData;
    // Both globals are set first, so the test can see whether a load changes them.
    Constance::OLD_BASE_DATA_VERSION = QStringLiteral("before");
    Constance::NOW_BASE_DATA_DOWNLOAD_COUNT = 0;
    // An empty data_base_version records nothing: the old version and the count stay as they were.
    loadJson(menuData, dir.path(), QStringLiteral(R"({"data_base_version":""})"));
    EXPECT_EQ(Constance::OLD_BASE_DATA_VERSION, "before");
    EXPECT_EQ(Constance::NOW_BASE_DATA_DOWNLOAD_COUNT, 0);
    loadJson(menuData, dir.path(), QStringLiteral(R"({"data_base_version":"v2"})"));
    // A non-empty version replaces the stored one.
    EXPECT_EQ(Constance::OLD_BASE_DATA_VERSION, "v2");
    EXPECT_EQ(Constance::NOW_BASE_DATA_DOWNLOAD_COUNT, 6); // recorded with every version
}

// A list's keys are found by where a member name lies in the document's text
// (a name that repeats is kept there once): a later document that holds
// other names at the same places is read by its own names, and so is an
// element whose names come in another order, repeat, or are unknown.
TEST(BaseDataLists, KeysAreFoundByTheNamesOfEachDocument)
{
    QTemporaryDir dir;
    // Each call loads into a fresh MenuData but reuses the folder, so the documents follow one
    // another. The result lists each gift reason as id=name.
    const auto giftNames = [&](const QString &json) {
        MenuData menuData;
        EXPECT_EQ(loadJson(menuData, dir.path(), json), Constance::RESULT_CODE_YES);
        QStringList names;
        for (const auto &reason : menuData.tdreasonOper->ZDReasonArr)
            names << reason->id + QLatin1Char('=') + reason->name;
        return names;
    };
    // The plain list: both reasons load with their ids and names.
    EXPECT_EQ(giftNames(QStringLiteral(R"({"reason_free_list":[{"id":"1","name":"甲"},{"id":"2","name":"乙"}]})")),
              (QStringList{"1=甲", "2=乙"}));
    // The same places, other names: nothing is a gift reason's name.
    EXPECT_EQ(giftNames(QStringLiteral(R"({"reason_free_list":[{"id":"1","nama":"甲"},{"id":"2","nama":"乙"}]})")),
              QStringList());
    // With the id spelled "ie" the reasons have no id, so none is kept either.
    EXPECT_EQ(giftNames(QStringLiteral(R"({"reason_free_list":[{"ie":"1","name":"甲"},{"ie":"2","name":"乙"}]})")),
              QStringList());
    // Orders, repeats (the last counts) and unknown names mixed in one list.
    EXPECT_EQ(giftNames(QStringLiteral(R"({"reason_free_list":[
        {"id":"1","name":"甲"},
        {"name":"乙","x":"-","id":"2"},
        {"id":"3","name":"丙","name":"丁","id":"4"},
        {"nam":"戊","id":"5"},
        {"names":"己","id":"6","name":"庚"}]})")),
              (QStringList{"1=甲", "2=乙", "4=丁", "6=庚"}));
}
