#include "cart/MMShopCartManage.h"
