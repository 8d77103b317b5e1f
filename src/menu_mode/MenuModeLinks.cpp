#include "menu_mode/MenuModeLinks.h"

#include "foundation/AppConsole.h"
#include "platform/Screen.h"

#include <QPointer>

namespace MenuModeLinks {

platform::Screen *create(const QString &tag)
{
    platform::Screen *screen = platform::ScreenRegistry::create(tag);
    if (!screen)
        appConsole(QStringLiteral("no screen registered for ") + tag);
    return screen;
}

void whenClosed(platform::Screen *screen, QObject *context, std::function<void()> done)
{
    if (!screen || !context || !done)
        return;
    QObject::connect(screen, &QObject::destroyed, context, [done = std::move(done)] { done(); });
}

} // namespace MenuModeLinks
