/*
 * Creates the send-order screen through the screen registry; a screen of another class is logged,
 * deleted, and nullptr is returned.
 */
#include "cart/SendOrderLink.h"

#include "foundation/AppConsole.h"

namespace SendOrderLink {

SenderPaperOpening *create()
{
    platform::Screen *screen = platform::ScreenRegistry::create(QLatin1String(TAG));
    if (auto *opening = qobject_cast<SenderPaperOpening *>(screen))
        return opening;
    appConsole(QStringLiteral("no send-order screen registered"));
    delete screen;
    return nullptr;
}

} // namespace SendOrderLink
