#include "mainmenu/MainMenuLinks.h"

#include "cart/SendOrderLink.h"
#include "foundation/AppConsole.h"
#include "platform/Screen.h"


namespace MainMenuLinks {

platform::Screen *create(const QString &tag)
{
    platform::Screen *screen = platform::ScreenRegistry::create(tag);
    if (!screen)
        appConsole(QStringLiteral("no screen registered for ") + tag);
    return screen;
}

platform::Screen *presentSendOrder(platform::Screen *menu, bool setFromMain, bool isFromMain)
{
    if (!menu)
        return nullptr;
    SenderPaperOpening *screen = SendOrderLink::create();
    if (!screen)
        return nullptr;
    screen->selectAndBack = false;
    if (setFromMain)
        screen->isFromMain = isFromMain;
    menu->present(screen, false);
    return screen;
}

void whenClosed(platform::Screen *screen, QObject *context, std::function<void()> done)
{
    if (!screen || !context || !done)
        return;
    QObject::connect(screen, &QObject::destroyed, context, [done = std::move(done)] { done(); });
}

} // namespace MainMenuLinks
