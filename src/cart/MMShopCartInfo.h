#pragma once
#include "model/FoodItem.h"
#include "model/FoodItemSpec.h"
#include "model/MemoInfo.h"
#include "model/PackageItem.h"
#include "model/Qcfs.h"
#include "model/SelPkgItemInfo.h"

#include <QString>
#include <memory>
#include <vector>

// One line of the guest's page-mode cart: a dish in one size with
// its quantity, memos, serving mode and set-meal choices.
class MMShopCartInfo
{
public:
    QString shopCartInfoId;
    FoodItemPtr foodItem;
    float num = 1;
    FoodItemSpecPtr selSpec;
    std::vector<PackageItemPtr> packAgeItemArr;
    std::vector<MemoInfoPtr> selMemoInfoArr;
    MemoInfoPtr selItemRequest; // the one memo chosen from the dish's own list
    QString inputMemo;
    QString userName;
    std::vector<SelPkgItemInfoPtr> selPackageItemArr;
    QcfsPtr qcfs;
    QString cofermWeight;
    QString weightUnit = QStringLiteral("只");
    QString chgPrice = QStringLiteral("0");

    // The line's total at the member price (the size's vipPrice
    // when it has one, else its price), with memo and set-meal surcharges.
    float getSelfVipTotal() const;
    // The line's total at the ordinary price.
    float getSelfTotal() const;
    // One portion: the size's price plus the set-meal surcharges.
    float getSelfSingleTotal() const;
    // The memo names as the guest sees them.
    QString getMemoTitleToString() const;
    // The memo codes that tell the line's memo choice apart; sorts
    // selMemoInfoArr by code first.
    QString getMemoInfoToString();

private:
    float totalFrom(float unitPrice) const;
};

using MMShopCartInfoPtr = std::shared_ptr<MMShopCartInfo>;
