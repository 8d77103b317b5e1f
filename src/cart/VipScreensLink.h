#pragma once
#include "platform/Screen.h"

#include <functional>

// What the opener of the member login sets before presenting it. The member
// login screen (TAG "VipLoginViewController") derives from it, so the menus
// reach it by its TAG without knowing the member screens' folder.
class VipLoginOpening : public platform::Screen
{
    Q_OBJECT
    Q_PROPERTY(bool isLoginFromMenuModel MEMBER isLoginFromMenuModel)
public:
    using platform::Screen::Screen;

    // Called when the user closes the login without logging in.
    std::function<void()> closeViewBlock;
    // Called after a successful login, while the login is still on display;
    // the login closes itself right after it returns.
    std::function<void()> callBackBlock;
    // True when the page-mode menu opens the login, false for the kind-list menu.
    bool isLoginFromMenuModel = false;
};

// What the opener of the member centre sets before presenting it. The member
// centre (TAG "VipContentViewController") derives from it.
class VipContentOpening : public platform::Screen
{
    Q_OBJECT
public:
    using platform::Screen::Screen;

    // Called every time the centre closes, also after its quit has logged
    // the member out (the member record is empty by then).
    std::function<void()> callBackBlock;
};

// How the menus open the member screens: created by their TAG, given their
// fields and presented over the menu without animation in the Custom style,
// so the menu stays on display behind them.
namespace VipScreensLink {

inline constexpr const char *LOGIN_TAG = "VipLoginViewController";
inline constexpr const char *CENTRE_TAG = "VipContentViewController";

// Presents the member login over `over`. closeViewBlock runs when the login
// is closed without a login; afterLogin runs after a successful login on a
// later turn of the main loop, once the login has closed, so a screen it
// presents comes on display in the login's place (nothing runs when `over`
// is gone by then). Returns the login, or nullptr when no member login is
// registered (nothing is shown then).
VipLoginOpening *presentLogin(platform::Screen *over, bool isLoginFromMenuModel, std::function<void()> closeViewBlock,
                              std::function<void()> afterLogin);

// Presents the member centre over `over`; callBackBlock runs whenever it
// closes. Returns the centre, or nullptr when none is registered.
VipContentOpening *presentCentre(platform::Screen *over, std::function<void()> callBackBlock);

} // namespace VipScreensLink
