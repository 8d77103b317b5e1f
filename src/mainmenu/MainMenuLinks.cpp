/*
 * Opens the screens the menu needs. create looks a screen up by tag in the screen registry and
 * writes a console line when no screen is registered. Both send-order presenters share
 * newSendOrder. One presents plainly and sets isFromMain only when asked. The other sizes the
 * screen to the window, runs a callback when it is destroyed, and uses a custom presentation.
 */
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

namespace {
// A new send-order screen as the menu opens it, without the add-dishes and
// return-dishes buttons; nullptr without a menu or a send-order screen.
SenderPaperOpening *newSendOrder(platform::Screen *menu)
{
    if (!menu)
        return nullptr;
    SenderPaperOpening *screen = SendOrderLink::create();
    if (screen)
        screen->selectAndBack = false;
    return screen;
}
} // namespace

platform::Screen *presentSendOrder(platform::Screen *menu, bool setFromMain, bool isFromMain)
{
    SenderPaperOpening *screen = newSendOrder(menu);
    if (!screen)
        return nullptr;
    // When setFromMain is false, isFromMain keeps the screen's own value.
    if (setFromMain)
        screen->isFromMain = isFromMain;
    menu->present(screen, false);
    return screen;
}

platform::Screen *presentSendOrderDimmed(platform::Screen *menu, std::function<void()> closed)
{
    SenderPaperOpening *screen = newSendOrder(menu);
    if (!screen)
        return nullptr;
    // With no host window, the screen keeps its own size.
    if (QWidget *window = platform::ScreenHost::window())
        screen->resize(window->size());
    if (closed)
        QObject::connect(screen, &QObject::destroyed, menu, [closed = std::move(closed)] { closed(); });
    menu->present(screen, false, {}, platform::PresentationStyle::Custom);
    return screen;
}

} // namespace MainMenuLinks
