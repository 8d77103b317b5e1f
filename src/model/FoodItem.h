#pragma once
#include "model/FoodItemSpec.h"
#include "model/MemoInfo.h"
#include "model/MemoKind.h"
#include "model/PackageGroup.h"

#include <QString>
#include <memory>
#include <vector>

// One dish of the base data. Shared by its kind, the menu pages and every
// cart line made from it, so a change to its sold-out or limit state or to
// its bill attributes is seen by every holder.
class FoodItem
{
public:
    QString id;
    QString code;       // key of every look-up, of cart lines and of requests
    QString name;
    QString other_Name;
    QString briefCode;  // searched without regard to letter case
    QString kindCode;   // code of the dish's second kind
    std::vector<FoodItemSpecPtr> foodSpec;
    int pageIndex = 0;
    QString horizontal_picture;
    QString vertical_picture;
    QString enable_half;
    QString cofermWeight;
    QString weightUnit;
    std::vector<MemoKindPtr> memoKindArr;
    std::vector<MemoInfoPtr> itemRequestList; // the dish's own memo copies
    std::vector<PackageGroupPtr> packGroupArr;
    bool isPackage = false;
    bool canChgPrice = false;
    bool isSelOff = false;  // sold out
    float canSelNum = 0;    // remaining quantity while state is "1"
    QString state = QStringLiteral("-1"); // "-1" no limit, "1" limited
    bool isTemp = false;
    QString sortNumber = QStringLiteral("0");
    QString fihidden = QStringLiteral("1"); // copy of the kind's skhidden
    QString freeNumberMax;
    QString foodDescribe;
    QString foodOrderMode;
    QString itemType;       // bill-line attributes written by the bill queries
    QString discFlg;
    QString pkgFlg;
    QString unitId;
    QString isChangePrice;
    QString upItemModeId;
    QString upItemModeNo;
    QString orderMode;
    QString vipPrice;

    // The extra price that the default choices of a set meal add: the sum of
    // addPrice over the items whose defaultSel is exactly "1"; 0 for a dish
    // that is not a set meal. A non-numeric addPrice counts as 0.
    float getPackagePrice() const;
};

using FoodItemPtr = std::shared_ptr<FoodItem>;
