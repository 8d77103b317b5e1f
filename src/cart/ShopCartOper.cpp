#include "cart/ShopCartOper.h"
