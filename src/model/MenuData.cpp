/*
 * Creates the single process-wide data holder on first use and builds its managers through clear,
 * so construction and a later reset give the same empty state.
 */
#include "model/MenuData.h"

MenuData::MenuData()
{
    clear();
}

MenuData &MenuData::sharedInstance()
{
    // A function-local static is constructed on the first call, and C++11 makes that construction
    // thread-safe.
    static MenuData instance;
    return instance;
}

void MenuData::clear()
{
    configOper = std::make_shared<ConfigOper>();
    foodInfoOper = std::make_shared<FoodInfoOper>();
    shopCartOper = std::make_shared<ShopCartOper>();
    foodMemoOper = std::make_shared<FoodMemoOper>();
    seatInfoOper = std::make_shared<SeatInfoOper>();
    qcfsQper = std::make_shared<QcfsOper>();
    customerTypeQper = std::make_shared<CustomerTypeOper>();
    menuReasonOper = std::make_shared<MenuReasonOper>();
    tdreasonOper = std::make_shared<TDReasonOper>();
    mmPageManage = std::make_shared<MMPageManage>();
    mmShopCartManage = std::make_shared<MMShopCartManage>();
}
