// The permission check "QXJY" and the bill load "ZDCX" of the waiter main
// screen.
#include "waiter/WaiterMainViewCtrl.h"

#include "foundation/AppConsole.h"

void WaiterMainViewCtrl::authorityQuery(const QString &moduleId)
{
    appConsole(QStringLiteral("authorityQuery ") + moduleId);
}

void WaiterMainViewCtrl::updateBillState()
{
    appConsole(QStringLiteral("updateBillState"));
}
