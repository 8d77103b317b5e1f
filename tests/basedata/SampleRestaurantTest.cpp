// The whole sample restaurant, as the simulator serves it, loads to the
// catalogue its source describes.
#include "BaseDataTestSupport.h"

#include "basedata/BaseDataReader.h"
#include "basedata/T12BaseData.h"
#include "foundation/Constance.h"
#include "model/MMPageMode.h"
#include "platform/TextCodec.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace basedatatest;

namespace {

// Fixture that loads the sample restaurant's folder into a fresh MenuData before each test. The
// tests then read only the catalogue the load left in menu and the code it reported in result.
class SampleRestaurantTest : public ::testing::Test
{
protected:
    // The existence check is an ASSERT, so a missing sample stops the test before the loader runs
    // on an empty folder. The tests read result right after SetUp, so they rely on loadBaseData
    // having called back by the time it returns; the loader itself is only held locally.
    void SetUp() override
    {
        ASSERT_TRUE(QFileInfo::exists(sampleFile())) << "build the sample_restaurant target first";
        auto loader = std::make_shared<T12BaseData>(menu);
        loader->setBaseDataDir(sampleDir());
        loader->loadBaseData([this](int code, const QString &) { result = code; });
    }

    // The catalogue the loader fills, one per test.
    MenuData menu;
    // Stays -1 until the load's callback reports a code, so a load that never calls back fails
    // every RESULT_CODE_YES check.
    int result = -1;
};

// Turns kinds into their codes, in order, so a whole kind order can be compared with one
// QStringList literal and a failure prints both orders.
QStringList codes(const std::vector<SecondKindPtr> &kinds)
{
    QStringList out;
    for (const auto &kind : kinds)
        out << kind->code;
    return out;
}

} // namespace

// Shows that the file SetUp loaded is valid GB 18030 but not valid UTF-8, and that it holds CRLF
// line breaks. The load therefore has gone through the GB 18030 decoding and met raw line breaks.
TEST_F(SampleRestaurantTest, FileIsGb18030WithLineBreaks)
{
    const QByteArray bytes = readFile(sampleFile());
    EXPECT_FALSE(platform::decodeUtf8(bytes).has_value()); // Chinese text in GB 18030 is not UTF-8
    ASSERT_TRUE(platform::decodeGb18030(bytes).has_value());
    EXPECT_TRUE(bytes.contains("\r\n"));
}

TEST_F(SampleRestaurantTest, TablesStatesAndGroups)
{
    // This is an ASSERT so the indexing below never runs on a failed load. The version checked
    // next is recorded by that load.
    ASSERT_EQ(result, Constance::RESULT_CODE_YES);
    EXPECT_EQ(Constance::OLD_BASE_DATA_VERSION, "2024.05.01-01");
    const auto &states = menu.seatInfoOper->seatStateArr;
    // Six states; the first carries code "-1" with the name 全部.
    ASSERT_EQ(states.size(), 6u);
    EXPECT_EQ(states[0]->stateCode, "-1");
    EXPECT_EQ(states[0]->stateName, "全部");
    EXPECT_EQ(states[2]->stateName, "占用");
    // A colour is held as separate hex parts, so concatenating red, green and blue gives the
    // six-digit hex of the source, here E53935.
    EXPECT_EQ(states[2]->bgR + states[2]->bgG + states[2]->bgB, "E53935");
    // With no font colour given, alpha and red both come out as FF.
    EXPECT_EQ(states[3]->fA + states[3]->fR, "FFFF"); // no font colour: white
    EXPECT_EQ(states[5]->stateName, "预付");
    const auto &groups = menu.seatInfoOper->seatGroupArr;
    ASSERT_EQ(groups.size(), 4u);
    EXPECT_EQ(groups[0]->groupName, "全部");
    EXPECT_EQ(groups[2]->groupName, "包间");
    const auto &tables = menu.seatInfoOper->seatInfoArr;
    // 25 tables, because the takeaway table X01 has no group and is dropped. A table whose group
    // code 09 is absent from the group list is still kept, as the last one.
    EXPECT_EQ(tables.size(), 25u); // the takeaway table has no group and is left out
    for (const auto &table : tables)
        EXPECT_NE(table->code, "X01");
    EXPECT_EQ(tables.back()->groupCode, "09"); // a group the group list does not name
    // Six tables come back for group 02 under state code "-1", the code the first state entry
    // carries.
    EXPECT_EQ(menu.seatInfoOper->findSeatInfoArr(QStringLiteral("02"), QStringLiteral("-1")).size(), 6u);
}

TEST_F(SampleRestaurantTest, KindsAndDishes)
{
    const auto &firsts = menu.foodInfoOper->firstKindArr;
    // Two first kinds, and "20" comes before "10", so the order is not the codes' order.
    ASSERT_EQ(firsts.size(), 2u);
    EXPECT_EQ(firsts[0]->code, "20");
    EXPECT_EQ(codes(firsts[0]->secKindArr), QStringList({"201", "202"})); // "201" has no is_hidden: it sorts first
    EXPECT_EQ(firsts[1]->code, "10");
    // The hidden kind "108" sorts last.
    EXPECT_EQ(codes(firsts[1]->secKindArr), QStringList({"101", "102", "103", "104", "105", "106", "109", "108"}));
    // A second kind with no dishes is dropped entirely; secondKind finds nothing, not an empty
    // kind.
    EXPECT_EQ(secondKind(menu, "107"), nullptr); // a kind without dishes is dropped
    EXPECT_EQ(dishCount(menu), 66);
    // A hidden kind keeps is_hidden "2". A kind or dish without the field keeps an empty string,
    // not a default (see 201 and 2011 below).
    EXPECT_EQ(secondKind(menu, "108")->skhidden, "2");
    // "1066" is filed in two kinds: two dishes with one code.
    EXPECT_EQ(secondKind(menu, "109")->foodItemArr.size(), 3u);
    EXPECT_EQ(secondKind(menu, "109")->foodItemArr.back()->code, "1066");
    // Dish 1066 is filed in two kinds and becomes two distinct objects. The one in kind 109 is not
    // the one dish() returns.
    EXPECT_NE(secondKind(menu, "109")->foodItemArr.back(), dish(menu, "1066"));
    EXPECT_EQ(secondKind(menu, "201")->skhidden, "");
    EXPECT_EQ(dish(menu, "2011")->fihidden, "");

    // Sizes: listed ones, or the "-1" default from the dish itself.
    const auto duck = dish(menu, "1011");
    // Listed sizes are taken as given: the duck has two, and its second (半只) has member price 82.
    ASSERT_EQ(duck->foodSpec.size(), 2u);
    EXPECT_EQ(duck->foodSpec[1]->unit, "半只");
    EXPECT_EQ(duck->foodSpec[1]->memPrice, "82");
    EXPECT_EQ(dish(menu, "1014")->foodSpec.size(), 3u);
    const auto fish = dish(menu, "1012");
    // A dish with no sizes gets one built spec with code "-1". The spec copies the dish's price
    // 138 and its vipPrice 128, and its memPrice reads "0".
    ASSERT_EQ(fish->foodSpec.size(), 1u);
    EXPECT_EQ(fish->foodSpec[0]->code, "-1");
    EXPECT_EQ(fish->foodSpec[0]->price, "138");
    EXPECT_EQ(fish->foodSpec[0]->memPrice, "0");
    EXPECT_EQ(fish->foodSpec[0]->vipPrice, "128");
    // A dish's own missing member price stays an empty string.
    EXPECT_EQ(dish(menu, "1062")->vipPrice, ""); // no member price
    EXPECT_EQ(dish(menu, "1013")->enable_half, "1");

    // Limits per customer type on the dishes with order mode "2".
    EXPECT_TRUE(duck->foodSpec[0]->foodCustomerType.empty());
    // Customer-type limits hang on each spec: the duck's first spec has none and its second has
    // one (成人). Beef's single spec has two, the second being type "2" with maximum 1.
    ASSERT_EQ(duck->foodSpec[1]->foodCustomerType.size(), 1u);
    EXPECT_EQ(duck->foodSpec[1]->foodCustomerType[0]->name, "成人");
    const auto beef = dish(menu, "1025")->foodSpec.at(0)->foodCustomerType;
    ASSERT_EQ(beef.size(), 2u);
    EXPECT_EQ(beef[1]->code, "2");
    EXPECT_EQ(beef[1]->maxOrderNumber, "1");
    EXPECT_EQ(dish(menu, "2021")->foodSpec.at(0)->foodCustomerType.size(), 3u);
    // Order mode "1" gives no limits at all.
    EXPECT_TRUE(dish(menu, "1022")->foodSpec.at(0)->foodCustomerType.empty()); // order mode "1"
    // The shared customer-type list keeps maximum "0" for every type, so per-dish limits do not
    // leak into it.
    for (const auto &type : menu.customerTypeQper->customerTypeArr)
        EXPECT_EQ(type->maxOrderNumber, "0");

    EXPECT_TRUE(dish(menu, "1016")->isSelOff);
    EXPECT_TRUE(dish(menu, "2026")->isSelOff);
    EXPECT_FALSE(dish(menu, "1012")->isSelOff);
    // The escaped line break in the source description is removed by the load's text clean-up.
    EXPECT_EQ(fish->foodDescribe, "整条桂鱼改刀炸制，浇上酸甜番茄汁。"); // the escaped line break is gone
    EXPECT_EQ(dish(menu, "1014")->horizontal_picture, "1014.jpg");
    EXPECT_EQ(duck->vertical_picture, "1011_v.jpg");

    // Own memos with the dish's own prices.
    const auto tofu = dish(menu, "1023")->itemRequestList;
    // Dish 1023 carries four memos of its own, and the fourth, 加肉, keeps price 6 and addPriceType
    // "0".
    ASSERT_EQ(tofu.size(), 4u);
    EXPECT_EQ(tofu[3]->memoInfoName, "加肉");
    EXPECT_EQ(tofu[3]->memoInfoPrice, "6");
    EXPECT_EQ(tofu[3]->addPriceType, "0");
}

TEST_F(SampleRestaurantTest, MemosServingModesAndReasons)
{
    const auto &memos = *menu.foodMemoOper;
    ASSERT_EQ(memos.memoPracKind.size(), 2u);
    EXPECT_EQ(memos.memoPracKind[0]->kindName, "做法");
    EXPECT_EQ(memos.memoPracKind[1]->kindName, "加料");
    ASSERT_EQ(memos.memoTasteKind.size(), 1u);
    EXPECT_EQ(memos.memoTasteKind[0]->memoInfoArr.size(), 7u);
    ASSERT_EQ(memos.memoTableKind.size(), 2u);
    EXPECT_EQ(memos.memoTableKind[1]->memoInfoArr[1]->memoInfoPrice, "10");
    // A memo that lists no price keeps an empty price, not "0".
    EXPECT_EQ(memos.memoPracKind[0]->memoInfoArr[3]->memoInfoPrice, ""); // 少油 lists no price

    const auto &modes = menu.qcfsQper->qcfsArr;
    ASSERT_EQ(modes.size(), 3u);
    // A mode name keeps its leading '*' as given.
    EXPECT_EQ(modes[2]->name, "*加急");
    EXPECT_EQ(menu.tdreasonOper->ZDReasonArr.size(), 4u);
    ASSERT_EQ(menu.tdreasonOper->TDReasonArr.size(), 4u);
    // is_sellout is kept as the string "true".
    EXPECT_EQ(menu.tdreasonOper->TDReasonArr[3]->is_sellout, "true");
}

TEST_F(SampleRestaurantTest, SetMeals)
{
    const auto business = dish(menu, "1071");
    ASSERT_TRUE(business->isPackage);
    ASSERT_EQ(business->packGroupArr.size(), 3u);
    EXPECT_EQ(business->packGroupArr[0]->packageItemArr.size(), 3u);
    EXPECT_EQ(business->packGroupArr[0]->canSelNum, 1.0f);
    // A group without select_max gets canSelNum 0, which is how no limit is kept.
    EXPECT_EQ(business->packGroupArr[2]->canSelNum, 0.0f); // no select_max: no limit
    EXPECT_EQ(business->packGroupArr[0]->packageItemArr[0]->foodItemName, "鱼香肉丝");
    const auto family = dish(menu, "1073");
    ASSERT_EQ(family->packGroupArr.size(), 5u);
    const auto &staples = family->packGroupArr[3]->packageItemArr;
    ASSERT_EQ(staples.size(), 2u);
    // Only the item chosen by default carries a default quantity (4, capped at 8); the other one
    // reads 0.
    EXPECT_EQ(staples[0]->defaultnum, 4.0f);
    EXPECT_EQ(staples[0]->maxOrderNumber, 8.0f);
    EXPECT_EQ(staples[1]->defaultnum, 0.0f) << "only the items chosen by default come with a quantity";
    EXPECT_EQ(family->packGroupArr[1]->canSelNum, 3.0f);
    // The signature group offers the dishes the simulator's refresh marks
    // sold out (1014) and limited (1015).
    const auto &signature = family->packGroupArr[0]->packageItemArr;
    ASSERT_EQ(signature.size(), 3u);
    // The signature group's second and third items point at 1014 (unit "01") and 1015.
    EXPECT_EQ(signature[1]->foodItemCode, "1014");
    EXPECT_EQ(signature[1]->unitCode, "01");
    EXPECT_EQ(signature[2]->foodItemCode, "1015");
    EXPECT_FALSE(dish(menu, "1011")->isPackage);
}

TEST_F(SampleRestaurantTest, PagesInOrderWithAllEightLayouts)
{
    const auto &pages = menu.mmPageManage->pageList;
    ASSERT_EQ(pages.size(), 15u);
    QSet<QString> layouts;
    for (size_t i = 0; i < pages.size(); ++i) {
        // Pages come in order_no order with 1-based nowIndex. Example: i = 0 gives nowIndex 1 and
        // code "P01" (two digits, zero-padded).
        EXPECT_EQ(pages[i]->nowIndex, int(i) + 1);
        EXPECT_EQ(pages[i]->code, QStringLiteral("P%1").arg(i + 1, 2, 10, QLatin1Char('0')));
        ASSERT_TRUE(pages[i]->pageMode);
        layouts.insert(pages[i]->pageMode->code);
    }
    // 15 pages use eight distinct layout codes between them.
    EXPECT_EQ(layouts.size(), 8);
    EXPECT_EQ(pages[0]->foodItemList.size(), 1u);
    EXPECT_EQ(pages[0]->secondKindCode, QString("101"));
    EXPECT_EQ(pages[0]->firstKindCode, QString("10"));
    // Dishes beyond the page's tile count are kept: eight dishes on nine tiles here, five on three
    // tiles on page 14.
    EXPECT_EQ(pages[6]->foodItemList.size(), 8u); // eight dishes on nine tiles
    EXPECT_EQ(pages[8]->foodItemList[0]->code, "1055"); // the details' order, not the codes'
    // A dish listed on three pages keeps the pageIndex of its last detail, here 4.
    EXPECT_EQ(dish(menu, "1021")->pageIndex, 4);  // on three pages: the last detail wins
    EXPECT_EQ(pages[13]->foodItemList.size(), 5u); // five dishes on three tiles
    EXPECT_EQ(pages[14]->secondKindCode, QString("108")); // a page of the hidden kind
    // The same dish object sits on both pages; the page lists share it rather than copy it.
    EXPECT_EQ(pages[3]->foodItemList[0], pages[5]->foodItemList[3]);
    EXPECT_EQ(dish(menu, "2026")->pageIndex, 6);  // details written as JSON numbers
}

TEST_F(SampleRestaurantTest, BuiltInServingModesWhenTheListIsRemoved)
{
    // Removes the serving-mode list from the parsed sample and loads the result into a separate
    // MenuData through a temporary folder, so the fixture's menu is untouched.
    std::optional<QJsonObject> document = BaseDataReader::readDocument(sampleFile());
    ASSERT_TRUE(document);
    document->remove(QStringLiteral("up_item_mode_list"));
    QTemporaryDir dir;
    MenuData other;
    ASSERT_EQ(loadJson(other, dir.path(), QString::fromUtf8(QJsonDocument(*document).toJson())),
              Constance::RESULT_CODE_YES);
    // Without the list, three built-in modes appear: "!即起" first and code "3" last. The 66 dishes
    // are unchanged.
    ASSERT_EQ(other.qcfsQper->qcfsArr.size(), 3u);
    EXPECT_EQ(other.qcfsQper->qcfsArr[0]->name, "!即起");
    EXPECT_EQ(other.qcfsQper->qcfsArr[2]->code, "3");
    EXPECT_EQ(dishCount(other), 66);
}

TEST_F(SampleRestaurantTest, PictureListHasTheRealSizes)
{
    MenuData other;
    auto loader = std::make_shared<T12BaseData>(other);
    loader->setBaseDataDir(sampleDir());
    int code = -1;
    // Builds the picture list from the sample folder into its own MenuData, apart from the
    // catalogue SetUp loaded.
    loader->loadBaseDataPicture([&](int c, const QString &) { code = c; });
    EXPECT_EQ(code, Constance::RESULT_CODE_YES);
    const auto &pictures = other.configOper->pic_info;
    ASSERT_GT(pictures.size(), 60);
    // Every entry but the last is compared with the real file. The last is the cover entry, which
    // the picture-list test below shows listed with pic_size "0".
    for (const QJsonObject &entry : pictures.mid(0, pictures.size() - 1)) {
        const QString name = entry.value("pic_name").toString();
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(QFileInfo(sampleDir() + "/" + name).size(), entry.value("pic_size").toString().toLongLong());
        // Every sample picture is above 4000 bytes, the size at and below which the sync deletes a
        // fetched picture (see the small-picture sync test).
        EXPECT_GT(entry.value("pic_size").toString().toLongLong(), 4000);
    }
    EXPECT_EQ(pictures.last().value("pic_name").toString(), "VORN_首页.jpg");
    EXPECT_EQ(pictures.last().value("item_id").toString(), "0");
    EXPECT_GT(QFileInfo(sampleDir() + "/VORN_首页.jpg").size(), 4000);
}
