#pragma once
#include <QObject>
#include <QString>
#include <functional>

namespace platform {
class Screen;
}

// How the kind-list menu reaches the screens it opens by their TAG: the
// send-order screen (through SendOrderLink) and the dish and set-meal
// details ("MenuFoodInfoViewCtl", "MenuFoodInfoPakViewCtl", given foodInfo,
// nowOperactionShopCartInfo, callBack and the three places as Qt
// properties). The member screens are reached through VipScreensLink.
namespace MainMenuLinks {

// A new screen of that TAG, or nullptr when none is registered (a console
// line says so).
platform::Screen *create(const QString &tag);

// The send-order screen with selectAndBack false, presented over the menu
// without animation, the menu leaving the display (it appears again, and
// so refreshes its cart bar, when the send-order screen closes). isFromMain
// is set only when setFromMain is true (the send button's way).
platform::Screen *presentSendOrder(platform::Screen *menu, bool setFromMain, bool isFromMain);

// Runs done on the main thread once the screen has closed, while context lives.
void whenClosed(platform::Screen *screen, QObject *context, std::function<void()> done);

} // namespace MainMenuLinks
