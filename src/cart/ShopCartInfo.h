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

// One line of the kind-list and waiter cart, or of a table's bill read back
// from the POS server (then it also carries the server's state of the line).
// Shared by reference between the cart's lists and the screens; compared by
// identity. The dish, size, memos, request and serving mode are the
// catalogue's own records.
class ShopCartInfo
{
public:
    QString disc_flg_name;
    QString subtotal_price = QStringLiteral("0"); // server subtotal of a bill line; rewritten by getSelfTotal
    QString disc_flg;
    QString shopCartInfoId;
    FoodItemPtr foodItem;
    float num = 0;
    float orderNum = 0; // charged instead of num at a buffet table for a buffet dish
    FoodItemSpecPtr selSpec;
    std::vector<PackageItemPtr> packAgeItemArr;
    std::vector<MemoInfoPtr> selMemoInfoArr;
    MemoInfoPtr selItemRequest; // the one memo chosen from the dish's own list
    QString inputMemo;
    QString userName;
    std::vector<SelPkgItemInfoPtr> selPackageItemArr;
    QcfsPtr qcfs;
    QString sendTime;
    QString sendFlag = QStringLiteral("1");   // "1" not sent; "2" and "3" sent
    QString submitFlag = QStringLiteral("1"); // "1" made on this device; "2" bill line
    QString fontColor;
    QString backColor;
    float maxNumber = 0; // most the return and gift screens may act on
    float tdNum = 0;     // quantity the return and gift screens act on
    QString orderMode;
    QString scId;
    QString unitCode;
    QString rz_free_id;
    // The bill's own values of this line, sent back with a gift or a
    // return of it: kept on the line, since two lines of one dish may carry
    // different ones.
    QString itemType;
    QString pkgFlg;
    QString unitId;
    QString isChangePrice;
    QString upItemModeId;
    QString upItemModeNo;

    // The line's money total, in single precision in this order: the
    // charged quantity (orderNum when the cart's and the dish's order modes
    // are both "2", else num) times the unit price (the size's member price
    // when the logged-in member's table is the cart's very table record and
    // the member has a card number, else the size's price), then the memo
    // surcharges (only the dish's own request when the dish has a list of
    // them), then the set-meal surcharges times num. A sent line (sendFlag
    // not "1") with a subtotal totals that subtotal. Also writes the total
    // into subtotal_price, except where that text would read back as another
    // amount than the sent line's subtotal.
    float getSelfTotal();
    // One portion: the size's price plus, for a set meal, the surcharges of
    // its chosen items (not multiplied by a quantity).
    float getSelfSingleTotal() const;
    // The memo codes that tell lines of one dish and size apart: the dish's
    // own request code when the dish has such a list, else the chosen memo
    // codes (sorted in place first) each followed by a blank, then the typed
    // memo.
    QString getMemoInfoToString();
};

using ShopCartInfoPtr = std::shared_ptr<ShopCartInfo>;
