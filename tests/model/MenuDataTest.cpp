// The process-wide data holder and the empty managers it starts with.
#include "model/MMPageModeManage.h"
#include "model/MenuData.h"
#include "model/UserInfoModel.h"
#include "support/CatalogueFixture.h"

#include <gtest/gtest.h>

using testsupport::CatalogueFixture;

namespace {

// Checks that every manager exists and holds no data, and that the carts start with their
// defaults: no one logged in automatically, modes "2", waiter mode "1" and a zero self-help
// amount. A failing ASSERT leaves only this helper, not the calling test.
void expectEmptyManagers(const MenuData &data)
{
    ASSERT_TRUE(data.configOper && data.foodInfoOper && data.shopCartOper && data.foodMemoOper && data.seatInfoOper
                && data.qcfsQper && data.customerTypeQper && data.menuReasonOper && data.tdreasonOper
                && data.mmPageManage && data.mmShopCartManage);
    EXPECT_TRUE(data.configOper->pic_info.isEmpty() && data.configOper->hideKind.isEmpty()
                && data.configOper->hideItem.isEmpty() && data.configOper->devTag.isEmpty());
    EXPECT_TRUE(data.foodInfoOper->firstKindArr.empty() && data.foodInfoOper->tempFoodInfo.empty());
    EXPECT_TRUE(data.foodMemoOper->memoPracKind.empty() && data.foodMemoOper->memoTasteKind.empty()
                && data.foodMemoOper->memoTableKind.empty() && data.foodMemoOper->allKindInfo.isEmpty());
    EXPECT_TRUE(data.seatInfoOper->seatInfoArr.empty() && data.seatInfoOper->seatStateArr.empty()
                && data.seatInfoOper->seatGroupArr.empty());
    EXPECT_TRUE(data.qcfsQper->qcfsArr.empty());
    EXPECT_TRUE(data.customerTypeQper->customerTypeArr.empty());
    EXPECT_TRUE(data.menuReasonOper->retreatReason.empty() && data.menuReasonOper->presendReason.empty());
    EXPECT_TRUE(data.tdreasonOper->TDReasonArr.empty() && data.tdreasonOper->ZDReasonArr.empty());
    EXPECT_TRUE(data.mmPageManage->pageList.empty());

    const ShopCartOper &cart = *data.shopCartOper;
    EXPECT_TRUE(cart.shopCartArr.empty() && cart.shopCartAllArr.empty() && cart.shopCartKindArr.empty()
                && cart.shopCartKindAllArr.empty() && cart.tableMemoArr.empty() && cart.shopCartSelected.empty()
                && cart.manNumberArray.isEmpty() && cart.controllerArr.isEmpty());
    EXPECT_FALSE(cart.isFromMain || cart.isFromSenderPaper);
    EXPECT_TRUE(cart.custInputMemo.isEmpty() && cart.sendPaperNo.isEmpty() && cart.perNum.isEmpty()
                && cart.openDeskTime.isEmpty() && cart.userCode.isEmpty() && cart.userName.isEmpty());
    // The selected table starts as an empty object rather than null, so callers can read its
    // fields at once. The changed table, by contrast, starts null.
    ASSERT_TRUE(cart.seatInfoSelected);
    EXPECT_TRUE(cart.seatInfoSelected->code.isEmpty() && cart.seatInfoSelected->id.isEmpty());
    EXPECT_EQ(cart.seatInfoChanged, nullptr);
    EXPECT_EQ(cart.selfHelpMoney, "0");
    EXPECT_EQ(cart.waiter_mode, "1");
    EXPECT_FALSE(cart.isAutoLogin());
    EXPECT_EQ(cart.orderMode, "2");
    EXPECT_EQ(cart.orderClickMode, "2");

    const MMShopCartManage &guestCart = *data.mmShopCartManage;
    EXPECT_TRUE(guestCart.shopCartKindArray.empty() && guestCart.tableMemoArr.empty());
    EXPECT_TRUE(guestCart.custInputMemo.isEmpty() && guestCart.sendPaperNo.isEmpty() && guestCart.perNum.isEmpty()
                && guestCart.openDeskTime.isEmpty() && guestCart.userCode.isEmpty() && guestCart.userName.isEmpty());
    ASSERT_TRUE(guestCart.seatInfoSelected);
    // The two carts each own a separate table object, so choosing a table in one doesn't touch the
    // other.
    EXPECT_NE(guestCart.seatInfoSelected, cart.seatInfoSelected);
}

} // namespace

// sharedInstance returns the same holder on every call. After clear it looks exactly like a newly
// built holder.
TEST(MenuData, OneSharedHolderWithEmptyManagers)
{
    MenuData &shared = MenuData::sharedInstance();
    EXPECT_EQ(&MenuData::sharedInstance(), &shared);
    shared.clear();
    expectEmptyManagers(shared);
    expectEmptyManagers(MenuData());
}

// clear swaps in new managers instead of emptying the old ones. The old objects stay whole for
// anyone still holding them.
TEST(MenuData, ClearReplacesEveryManagerAndOldReferencesStayValid)
{
    MenuData &data = MenuData::sharedInstance();
    data.clear();
    CatalogueFixture::fillSampleMenu(data);
    data.shopCartOper->perNum = "4";
    data.shopCartOper->tableMemoArr.push_back(data.foodMemoOper->memoTableKind[0]->memoInfoArr[0]);
    data.mmShopCartManage->userName = "小王";
    data.configOper->hideItem << "1001";
    data.menuReasonOper->insertRetreatReason("1", "退");

    // before keeps the managers as they were. After clear, the pointer comparisons show that each
    // one was replaced.
    const MenuData before = data; // every manager as it was
    const FoodItemPtr dish = data.foodInfoOper->findFoodItemByItemCode("1002");
    const SeatInfoPtr table = data.seatInfoOper->findSeatInfoWith("T01");

    data.clear();
    expectEmptyManagers(data);
    EXPECT_NE(data.configOper, before.configOper);
    EXPECT_NE(data.foodInfoOper, before.foodInfoOper);
    EXPECT_NE(data.shopCartOper, before.shopCartOper);
    EXPECT_NE(data.foodMemoOper, before.foodMemoOper);
    EXPECT_NE(data.seatInfoOper, before.seatInfoOper);
    EXPECT_NE(data.qcfsQper, before.qcfsQper);
    EXPECT_NE(data.customerTypeQper, before.customerTypeQper);
    EXPECT_NE(data.menuReasonOper, before.menuReasonOper);
    EXPECT_NE(data.tdreasonOper, before.tdreasonOper);
    EXPECT_NE(data.mmPageManage, before.mmPageManage);
    EXPECT_NE(data.mmShopCartManage, before.mmShopCartManage);
    EXPECT_EQ(&MenuData::sharedInstance(), &data);

    // Whoever kept a manager or a record keeps the old data.
    EXPECT_EQ(before.foodInfoOper->findFoodItemByItemCode("1002"), dish);
    EXPECT_EQ(dish->name, "鱼香肉丝");
    EXPECT_EQ(dish->foodSpec.size(), 2u);
    EXPECT_EQ(before.seatInfoOper->findSeatInfoWith("T01"), table);
    EXPECT_EQ(before.shopCartOper->perNum, "4");
    EXPECT_EQ(before.shopCartOper->tableMemoArr.size(), 1u);
    EXPECT_EQ(before.mmShopCartManage->userName, "小王");
    EXPECT_EQ(before.mmPageManage->pageList.size(), 3u);
    EXPECT_EQ(before.mmPageManage->getPage("P1")->foodItemList.size(), 3u);
    // The new catalogue is empty, so the same lookup now finds nothing.
    EXPECT_EQ(data.foodInfoOper->findFoodItemByItemCode("1002"), nullptr);
    // Leaves the shared holder empty for the tests that follow.
    data.clear();
}

// Kinds and dishes keep the order the load leaves them in, not code order. Kind 20 comes before
// 10, and 101 lists 1003, 1002, 1001. Dish 1001 sits under two second kinds.
TEST(MenuData, SampleMenuAsTheLoadLeavesIt)
{
    auto data = std::make_shared<MenuData>();
    CatalogueFixture::fillSampleMenu(*data);
    const FoodInfoOper &foods = *data->foodInfoOper;
    QStringList tree;
    for (const FirstKindPtr &first : foods.firstKindArr) {
        for (const SecondKindPtr &second : first->secKindArr) {
            QStringList dishes;
            for (const FoodItemPtr &food : second->foodItemArr)
                dishes << food->code;
            tree << first->code + "/" + second->code + ":" + dishes.join(',');
        }
    }
    EXPECT_EQ(tree, (QStringList{"20/201:3001,1001", "20/202:4001", "10/102:2001,2002", "10/101:1003,1002,1001"}));
    const FoodItemPtr setMeal = foods.findFoodItemByItemCode("1003");
    // The set meal's package price is read from the loaded data as 5.5.
    EXPECT_FLOAT_EQ(setMeal->getPackagePrice(), 5.5f);
    // 4001 carries hidden mark "2", while 2001 has an empty mark.
    EXPECT_EQ(foods.findFoodItemByItemCode("4001")->fihidden, "2");
    EXPECT_EQ(foods.findFoodItemByItemCode("2001")->fihidden, "");
    // Two state entries are named 全部 and 全部2, and the first seat group has code "-1".
    EXPECT_EQ(data->seatInfoOper->seatStateArr[0]->stateName, "全部");
    EXPECT_EQ(data->seatInfoOper->seatStateArr[1]->stateName, "全部2");
    EXPECT_EQ(data->seatInfoOper->seatGroupArr[0]->groupCode, "-1");
    EXPECT_EQ(data->qcfsQper->qcfsArr.size(), 2u);
}

// clear touches only the holder's own managers. The shared member and the static page layouts both
// live outside it.
TEST(MenuData, ClearLeavesTheMemberAndThePageLayouts)
{
    // Neither the logged-in member nor the page layouts belong to the holder.
    auto member = std::make_shared<UserInfoModel>();
    member->card_no = "88001234";
    UserInfoModel::setShareInstance(member);
    // Page layouts are looked up statically by mode code, with no holder involved.
    const MMPageModePtr layout = MMPageModeManage::getPageMode("5");
    ASSERT_TRUE(layout);

    MenuData::sharedInstance().clear();
    EXPECT_EQ(UserInfoModel::shareInstance(), member);
    EXPECT_EQ(member->card_no, "88001234");
    EXPECT_EQ(MMPageModeManage::getPageMode("5"), layout);
    // All eight layouts remain after clear.
    EXPECT_EQ(MMPageModeManage::pageModeList().size(), 8);
    // Resets the shared member so later tests start logged out.
    UserInfoModel::setShareInstance(std::make_shared<UserInfoModel>());
}
