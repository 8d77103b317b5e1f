#pragma once
#include <QObject>
#include <QString>
#include <functional>

namespace platform {
class Screen;
}

// How the page-mode menu reaches the screens it opens by their TAG, the
// member screens ("VipLoginViewController", "VipContentViewController")
// among them: the application registers each, or a placeholder until it is
// built.
namespace MenuModeLinks {

// A new screen of that TAG, or nullptr when none is registered (a console
// line says so).
platform::Screen *create(const QString &tag);
// Runs done on the main thread once the screen has closed, while context
// lives.
void whenClosed(platform::Screen *screen, QObject *context, std::function<void()> done);

} // namespace MenuModeLinks
