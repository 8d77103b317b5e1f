#pragma once
#include "model/MemoInfo.h"
#include "model/SecondKind.h"
#include "model/SeatInfo.h"
#include "model/FoodItem.h"

#include <QString>
#include <QVariantList>
#include <memory>
#include <optional>
#include <vector>

class MMShopCartInfo;

// The change that MMShopCartManage::updateShopCart makes to a dish's line.
enum class MMShopCartOperaction { AddOne = 0, SubOne = 1, Delete = 2, Alert = 3 };

// Lines of the page-mode cart filed under one dish kind.
struct MMShopCartKindGroup
{
    SecondKindPtr secondKind;
    std::vector<std::shared_ptr<MMShopCartInfo>> lines;
};

// The guest's cart of the page-mode menu, grouped by dish kind, with the
// order data that the page-mode cart screen collects.
class MMShopCartManage
{
public:
    std::vector<MMShopCartKindGroup> shopCartKindArray;
    std::vector<MemoInfoPtr> tableMemoArr;
    QString custInputMemo;
    QString sendPaperNo;
    SeatInfoPtr seatInfoSelected = std::make_shared<SeatInfo>();
    QString perNum;
    QString openDeskTime;
    QString userCode;
    QString userName;

    // ---- Cart operations and the saved cart "MMSelectItemList.plist"
    // (MMShopCartManageUpdate.cpp, MMShopCartManagePersist.cpp) ----------
    // Changes the line of the dish (found by dish code): AddOne adds 1,
    // SubOne takes 1 (removing the line at 0 or below), Delete removes it,
    // Alert sets its quantity to num; AddOne and Alert make a new line when
    // the dish has none. Then, when save is true, writePList. Returns the
    // line changed, made or removed, or nothing.
    std::shared_ptr<MMShopCartInfo> updateShopCart(const FoodItemPtr &foodItem, float num,
                                                   MMShopCartOperaction operaction, bool save = true);
    // Files the line at the end of its dish kind's group; sets sendPaperNo.
    void insert(const std::shared_ptr<MMShopCartInfo> &info);
    // The first line whose dish has the dish's code, groups and lines in order.
    std::shared_ptr<MMShopCartInfo> getShopCartInfoWithFoodItem(const FoodItemPtr &foodItem) const;
    // The number of lines (1 per line, whatever its quantity).
    float getShopCartTotal() const;
    // The sums of the lines' member-price and ordinary totals (single
    // precision, groups and lines in order).
    float getShopCartAllTotalVip() const;
    float getShopCartAllTotal() const;
    // Resets and drops every line (the order data stays); writePList when save.
    void clear(bool save = true);

    // The saved cart file in the base-data folder.
    static QString plistPath();
    // Where an unreadable saved cart is kept ("MMSelectItemList.plist.bad").
    static QString badPlistPath();
    // Replaces the file with the cart's lines (atomically: a crash leaves
    // the old file or the new one).
    void writePList() const;
    // Adds the saved lines to the cart (without saving).
    void readPList();
    // The saved entries: nothing when there is no file or it is no readable
    // property-list array. An unreadable file writes one day-log line and is
    // kept as badPlistPath() before a save can overwrite it.
    static std::optional<QVariantList> savedEntries();
};

using MMShopCartManagePtr = std::shared_ptr<MMShopCartManage>;
