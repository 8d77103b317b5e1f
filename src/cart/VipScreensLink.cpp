#include "cart/VipScreensLink.h"

#include "foundation/AppConsole.h"
#include "platform/MainQueue.h"

#include <QPointer>

namespace VipScreensLink {

namespace {

template <typename T>
T *create(const char *tag)
{
    platform::Screen *screen = platform::ScreenRegistry::create(QLatin1String(tag));
    if (T *typed = qobject_cast<T *>(screen))
        return typed;
    appConsole(QStringLiteral("no member screen registered for ") + QLatin1String(tag));
    delete screen;
    return nullptr;
}

} // namespace

VipLoginOpening *presentLogin(platform::Screen *over, bool isLoginFromMenuModel, std::function<void()> closeViewBlock,
                              std::function<void()> afterLogin)
{
    if (!over)
        return nullptr;
    VipLoginOpening *login = create<VipLoginOpening>(LOGIN_TAG);
    if (!login)
        return nullptr;
    login->isLoginFromMenuModel = isLoginFromMenuModel;
    login->closeViewBlock = std::move(closeViewBlock);
    // The login closes itself right after this returns: the next screen is
    // presented on the following turn, over the menu rather than over the
    // closing login (which would take it down with it).
    const QPointer<platform::Screen> menu(over);
    login->callBackBlock = [menu, afterLogin = std::move(afterLogin)] {
        if (menu && afterLogin)
            platform::runOnMain(menu, afterLogin);
    };
    over->present(login, false, {}, platform::PresentationStyle::Custom);
    return login;
}

VipContentOpening *presentCentre(platform::Screen *over, std::function<void()> callBackBlock)
{
    if (!over)
        return nullptr;
    VipContentOpening *centre = create<VipContentOpening>(CENTRE_TAG);
    if (!centre)
        return nullptr;
    centre->callBackBlock = std::move(callBackBlock);
    over->present(centre, false, {}, platform::PresentationStyle::Custom);
    return centre;
}

} // namespace VipScreensLink
