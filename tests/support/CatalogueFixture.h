#pragma once
#include "model/CustomerType.h"
#include "model/FirstKind.h"
#include "model/FoodItem.h"
#include "model/FoodItemSpec.h"
#include "model/MMPage.h"
#include "model/MemoInfo.h"
#include "model/MenuData.h"
#include "model/PackageGroup.h"
#include "model/PackageItem.h"
#include "model/Qcfs.h"
#include "model/SeatGroup.h"
#include "model/SeatInfo.h"
#include "model/SeatState.h"
#include "model/SecondKind.h"
#include "model/TDReason.h"

#include <QString>
#include <vector>

namespace testsupport {

// Builders of catalogue records and one sample restaurant filled into a
// MenuData the way the base-data load fills it (inserts, then
// noFoodItemHidden and sortFoodItem, then the pages).
//
// The sample restaurant (fillSampleMenu):
//   first kinds "10" 热菜类 and "20" 酒水类;
//   second kinds "101" 热菜 (skhidden "1") and "102" 凉菜 (skhidden "") under
//   "10", "201" 酒水 ("1"), "202" 员工餐 ("2", hidden) and "203" 空类 (no
//   dishes, removed) under "20";
//   dishes
//     "1001" 宫保鸡丁  in 101, one size "-1" 28/份, member 25, sort "2"
//     "1002" 鱼香肉丝  in 101, sizes "01" 大份 38 (member 35) and "02" 小份 22
//                      (no member price), sort "1", its own memo copy of M02
//                      priced "3", per-size limits (adult 2, child 1)
//     "1003" 双人套餐  in 101, set meal 88, sort "" (comes first), groups G1
//                      (items 1001 default +2.5, 3001 +5) and G2 (items 2001
//                      default +3, 2002 +0); getPackagePrice 5.5
//     "2001" 拍黄瓜    in 102, 12/份
//     "2002" 凉拌木耳  in 102, 16/份
//     "3001" 可乐      in 201, 6/瓶, member 5
//     "1001" 宫保鸡丁(酒水) in 201: a second dish with a duplicate code
//     "4001" 员工饭    in 202 (hidden kind)
//   memo kinds K1 做法, K2 口味, K3 整单 (registered), memos
//     M01 少辣 (practice), M02 加蛋 (practice, +2 per unit), M11 微辣 (taste),
//     M21 打包 (whole order), M22 加急 (whole order, +5 fixed);
//   serving modes 1 !即起, 2 ?叫起; customer types 1 成人, 2 儿童;
//   return reason 1 菜品质量, gift reason 11 老顾客;
//   table states: two "-1" states (the all-tables state made by defaultValue
//   and a second one named 全部2), "1" 空闲, "2" 占用, "3" 预付;
//   groups "-1" 全部, "A" 大厅, "B" 包间; tables T01 (A), T02 (A), T03 (B) and
//   a second T02 (B) with the duplicate code;
//   pages P1 (nowIndex 2, layout "5", kind 101: 1001 1002 1003),
//   P2 (nowIndex 1, layout "2", kind 201: 3001), P3 (nowIndex 3, layout "1",
//   kind 102: 2001 2002), sorted P2 P1 P3.
// After the sort the catalogue order is: "20" [201 (3001, 1001 酒水), 202
// (4001)], then "10" [102 (2001, 2002), 101 (1003, 1002, 1001)]; so the first
// dish with code "1001" is 宫保鸡丁(酒水) and page P1 shows that one.
class CatalogueFixture
{
public:
    static FirstKindPtr firstKind(const QString &code, const QString &name);
    static SecondKindPtr secondKind(const QString &code, const QString &name, const QString &firstCode,
                                    const QString &skhidden = QStringLiteral("1"));
    static FoodItemSpecPtr spec(const QString &code, const QString &price, const QString &unit,
                                const QString &vipPrice = QString());
    static FoodItemPtr dish(const QString &code, const QString &name, const QString &kindCode,
                            std::vector<FoodItemSpecPtr> specs, const QString &sortNumber = QStringLiteral("0"),
                            const QString &briefCode = QString());
    static CustomerTypePtr customerType(const QString &code, const QString &name,
                                        const QString &maxOrderNumber = QStringLiteral("0"));
    static MemoInfoPtr memo(const QString &code, const QString &name, const QString &kindCode,
                            const QString &style, const QString &price = QStringLiteral("0"),
                            const QString &addPriceType = MemoInfo::ADDPRICE_FIX);
    static PackageItemPtr packageItem(const QString &groupCode, const QString &foodCode, const QString &name,
                                      const QString &addPrice, const QString &defaultSel,
                                      float defaultnum = 0);
    static PackageGroupPtr packageGroup(const QString &packageCode, const QString &groupCode,
                                        const QString &name, float canSelNum,
                                        std::vector<PackageItemPtr> items);
    static QcfsPtr qcfs(const QString &id, const QString &code, const QString &name);
    static TDReasonPtr reason(const QString &id, const QString &name);
    // A state with the given background colour ("RRGGBB") and white text.
    static SeatStatePtr seatState(const QString &code, const QString &name, const QString &rgb);
    static SeatGroupPtr seatGroup(const QString &code, const QString &name);
    static SeatInfoPtr seat(const QString &code, const QString &name, const QString &groupCode);
    static MMPagePtr page(const QString &code, int nowIndex, const QString &layoutCode);

    // Fills the empty managers of `data` with the sample restaurant.
    static void fillSampleMenu(MenuData &data);
};

} // namespace testsupport
