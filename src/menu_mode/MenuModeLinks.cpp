/*
 * Makes a screen by its tag through the platform screen registry, and writes a console line when
 * none is registered.
 */
#include "menu_mode/MenuModeLinks.h"

#include "foundation/AppConsole.h"
#include "platform/Screen.h"

namespace MenuModeLinks {

platform::Screen *create(const QString &tag)
{
    platform::Screen *screen = platform::ScreenRegistry::create(tag);
    if (!screen)
        appConsole(QStringLiteral("no screen registered for ") + tag);
    return screen;
}

} // namespace MenuModeLinks
