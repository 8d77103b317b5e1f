// Filing memos by style under their kinds.
#include "model/FoodMemoOper.h"
#include "support/CatalogueFixture.h"

#include <gtest/gtest.h>

using testsupport::CatalogueFixture;

namespace {
// Flattens each kind into "code(name):memo codes" and keeps both kind order and memo order, so one
// list comparison checks naming, grouping and filing order together; e.g. kind K1 named 做法 holding
// memos a then b gives "K1(做法):a,b".
QStringList kindsOf(const std::vector<MemoKindPtr> &kinds)
{
    QStringList out;
    for (const MemoKindPtr &kind : kinds) {
        QStringList memos;
        for (const MemoInfoPtr &memo : kind->memoInfoArr)
            memos << memo->memoInfoCode;
        out << kind->kindCode + "(" + kind->kindName + "):" + memos.join(',');
    }
    return out;
}
} // namespace

// A new memo costs "0" and its add-price type is "1", which equals ADDPRICE_FIX; ADDPRICE_NUM is
// "0", so a default memo is never the numeric kind.
TEST(FoodMemoOper, NewMemoRecords)
{
    const MemoInfo memo;
    EXPECT_EQ(memo.memoInfoPrice, "0");
    EXPECT_EQ(memo.addPriceType, "1");
    EXPECT_EQ(MemoInfo::ADDPRICE_FIX, "1");
    EXPECT_EQ(MemoInfo::ADDPRICE_NUM, "0");
    EXPECT_FALSE(memo.isSelect);
    EXPECT_TRUE(memo.memoInfoCode.isEmpty() && memo.memoStyle.isEmpty() && memo.kindCode.isEmpty());
    const MemoKind kind;
    EXPECT_TRUE(kind.kindid.isEmpty() && kind.kindCode.isEmpty() && kind.kindName.isEmpty() && kind.memoInfoArr.empty());
}

// Style "0" files a memo under the practice list, "1" under taste and "2" under whole-order. Each
// list makes its own kind object the first time a kind code is used in it.
TEST(FoodMemoOper, FilesMemosByStyleAndKind)
{
    FoodMemoOper oper;
    oper.insertKindInfo("1", "K1", "做法");
    oper.insertKindInfo("2", "K2", "口味");
    oper.insertKindInfo("3", "", "无码"); // ignored
    // allKindInfo maps kind code to name, so only the two entries with a non-empty code count.
    EXPECT_EQ(oper.allKindInfo.size(), 2);

    // The memo's code doubles as its name, and the second argument of the fixture takes it.
    const auto file = [&](const char *code, const char *kind, const char *style) {
        oper.insertMemoInfo(CatalogueFixture::memo(code, code, kind, style));
    };
    file("a", "K1", "0");
    file("b", "K1", "0");
    file("c", "K1", "1");  // same kind code, taste list: its own kind
    file("d", "K2", "0");
    file("e", "K1", "2");
    file("f", "K9", "0");  // practice memo of an unregistered kind: dropped
    file("g", "K9", "2");  // whole-order memo of an unregistered kind: empty name
    file("h", "K8", "1");  // taste memo of an unregistered kind: kept, empty name
    file("a", "K1", "0");  // the same code again stands twice
    // Only the exact texts "0", "1" and "2" pick a list; empty, "3", padded, doubled and
    // full-width styles file memo x nowhere.
    for (const char *style : {"", "3", " 0", "1 ", "00", "０"})
        file("x", "K1", style);
    // An empty memo code, an empty kind code and a null pointer all leave every list unchanged.
    file("", "K1", "0");
    file("y", "", "0");
    oper.insertMemoInfo(nullptr);

    // f is missing because only practice filing needs a registered kind; taste and whole-order
    // filing make an unnamed kind instead.
    EXPECT_EQ(kindsOf(oper.memoPracKind), (QStringList{"K1(做法):a,b,a", "K2(口味):d"}));
    EXPECT_EQ(kindsOf(oper.memoTasteKind), (QStringList{"K1(做法):c", "K8():h"}));
    EXPECT_EQ(kindsOf(oper.memoTableKind), (QStringList{"K1(做法):e", "K9():g"}));
    // No filed kind carries the registered id, not even K1 with id "1".
    for (const auto *list : {&oper.memoPracKind, &oper.memoTasteKind, &oper.memoTableKind})
        for (const MemoKindPtr &kind : *list)
            EXPECT_TRUE(kind->kindid.isEmpty());
}

// A list's kind takes its name from allKindInfo only when it is created, so renaming a kind
// reaches later lists but not earlier ones.
TEST(FoodMemoOper, KindNamesAreFixedWhenTheKindIsMade)
{
    FoodMemoOper oper;
    oper.insertKindInfo("1", "K1", "旧名");
    auto first = CatalogueFixture::memo("a", "a", "K1", "0");
    oper.insertMemoInfo(first);
    // Registering a known code again overwrites its name.
    oper.insertKindInfo("1", "K1", "新名");
    EXPECT_EQ(oper.allKindInfo.value("K1"), "新名");
    oper.insertMemoInfo(CatalogueFixture::memo("b", "b", "K1", "0"));
    oper.insertMemoInfo(CatalogueFixture::memo("c", "c", "K1", "2"));
    EXPECT_EQ(kindsOf(oper.memoPracKind), QStringList{"K1(旧名):a,b"});
    EXPECT_EQ(kindsOf(oper.memoTableKind), QStringList{"K1(新名):c"});
    // The filed memo is the caller's object: a selection mark is seen by all.
    EXPECT_EQ(oper.memoPracKind[0]->memoInfoArr[0], first);
}

// The sample menu fills all three lists, and a dish holds its own memo record.
TEST(FoodMemoOper, SampleMenuHasMemosOfEveryStyle)
{
    auto data = std::make_shared<MenuData>();
    CatalogueFixture::fillSampleMenu(*data);
    const FoodMemoOper &oper = *data->foodMemoOper;
    EXPECT_EQ(kindsOf(oper.memoPracKind), QStringList{"K1(做法):M01,M02"});
    EXPECT_EQ(kindsOf(oper.memoTasteKind), QStringList{"K2(口味):M11"});
    EXPECT_EQ(kindsOf(oper.memoTableKind), QStringList{"K3(整单):M21,M22"});
    // The dish's own memo is a copy with its own surcharge.
    const FoodItemPtr pork = data->foodInfoOper->findFoodItemByItemCode("1002");
    ASSERT_EQ(pork->itemRequestList.size(), 1u);
    // Different pointers, so changing the dish's surcharge leaves the catalogue memo at its own
    // price.
    EXPECT_NE(pork->itemRequestList[0], oper.memoPracKind[0]->memoInfoArr[1]);
    EXPECT_EQ(pork->itemRequestList[0]->memoInfoPrice, "3");
    EXPECT_EQ(oper.memoPracKind[0]->memoInfoArr[1]->memoInfoPrice, "2");
}
