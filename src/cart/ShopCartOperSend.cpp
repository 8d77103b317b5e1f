// The kind-list cart: the send path's waiter login and the shared notice.
#include "cart/ShopCartOper.h"
#include "cart/WaiterLoginLink.h"

#include "foundation/MenuTools.h"
#include "platform/MainQueue.h"
#include "platform/Screen.h"

void ShopCartOper::sendPaperInController(platform::Screen *screen)
{
    if (!isAutoLogin()) {
        waiterLoginSuccess(screen, userCode, userName);
        return;
    }
    // The login callback holds the cart weakly: a cart replaced by a new
    // base-data load does nothing after the login.
    const std::weak_ptr<ShopCartOper> weakCart = weak_from_this();
    const QPointer<platform::Screen> target(screen);
    WaiterLoginLink::present(screen, [weakCart, target](const QString &code, const QString &name) {
        if (!target)
            return;
        // Closing the screens waits until the login dialog has reported back.
        platform::runOnMain(target, [weakCart, target, code, name] {
            const std::shared_ptr<ShopCartOper> cart = weakCart.lock();
            if (cart && target)
                cart->waiterLoginSuccess(target, code, name);
        });
    });
}

void ShopCartOper::waiterLoginSuccess(platform::Screen *screen, const QString &, const QString &)
{
    if (!screen)
        return;
    platform::Screen *presenter = screen->presentingScreen();
    if (!presenter)
        return;
    if (platform::Screen *below = presenter->presentingScreen())
        below->dismiss(false);
}

void ShopCartOper::sendPaperSuccess(const QObject *screen, const QString &message)
{
    MenuTools::showAlertDialog(screen, message);
}
