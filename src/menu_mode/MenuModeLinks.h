#pragma once
#include <QObject>
#include <QString>
#include <functional>

namespace platform {
class Screen;
}

// How the page-mode menu reaches the screens it opens by their TAG (the
// member screens go through VipScreensLink): the application registers each.
namespace MenuModeLinks {

// A new screen of that TAG, or nullptr when none is registered (a console
// line says so).
platform::Screen *create(const QString &tag);

} // namespace MenuModeLinks
