#pragma once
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
// The send-order screen with selectAndBack false over the dimmed menu (the
// way of the dish and set-meal details): a custom presentation without
// animation, so the menu stays on display behind the host's half-transparent
// black backdrop. The screen is laid out on the whole window and keeps its
// own opaque background, so its bill stays readable. closed runs once it
// has closed (the menu, which did not leave the display, then redraws what
// the send-order screen may have changed in the cart).
platform::Screen *presentSendOrderDimmed(platform::Screen *menu, std::function<void()> closed);

} // namespace MainMenuLinks
