#pragma once
#include "basedata/ConfigOper.h"
#include "cart/MMShopCartManage.h"
#include "cart/ShopCartOper.h"
#include "model/CustomerTypeOper.h"
#include "model/FoodInfoOper.h"
#include "model/FoodMemoOper.h"
#include "model/MMPageManage.h"
#include "model/MenuReasonOper.h"
#include "model/QcfsOper.h"
#include "model/SeatInfoOper.h"
#include "model/TDReasonOper.h"

#include <memory>

// The process-wide holder of the in-memory data: the configuration reader,
// the catalogues and both carts. Read the managers afresh at each use: a
// base-data load replaces all of them (clear); whoever kept an old manager
// keeps the old data.
class MenuData
{
public:
    std::shared_ptr<ConfigOper> configOper;
    std::shared_ptr<FoodInfoOper> foodInfoOper;
    std::shared_ptr<ShopCartOper> shopCartOper;
    std::shared_ptr<FoodMemoOper> foodMemoOper;
    std::shared_ptr<SeatInfoOper> seatInfoOper;
    std::shared_ptr<QcfsOper> qcfsQper;
    std::shared_ptr<CustomerTypeOper> customerTypeQper;
    std::shared_ptr<MenuReasonOper> menuReasonOper;
    std::shared_ptr<TDReasonOper> tdreasonOper;
    std::shared_ptr<MMPageManage> mmPageManage;
    std::shared_ptr<MMShopCartManage> mmShopCartManage;

    // A holder with eleven new, empty managers.
    MenuData();

    // The one holder of the process, created on first use.
    static MenuData &sharedInstance();

    // Replaces every manager with a new, empty one (the carts included).
    void clear();
};
