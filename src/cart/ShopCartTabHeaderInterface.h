#pragma once
#include "cart/ShopCartInfo.h"

#include <QObject>

// Receiver of the buttons of a pop-up cart header cell (ShopCartTabCell):
// tag 1 one more, 2 one less, 3 open the line, 4 remove the line.
class ShopCartTabHeaderInterface : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    // Does nothing here.
    virtual void onHeaderItemClick(int tag, const ShopCartInfoPtr &shopCartInfo) {}
};
