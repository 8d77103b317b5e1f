#pragma once
#include "platform/Screen.h"

#include <functional>

// What the openers of the send-order screen set before presenting it: the
// kind-list menu (its send button, its dish tiles and search results) and
// the waiter main screen (its bill function). The send-order screen (TAG
// "SenderPaperViewCtl") derives from it, so they reach it by its TAG
// without knowing the send-order screen's folder.
class SenderPaperOpening : public platform::Screen
{
    Q_OBJECT
    Q_PROPERTY(bool isFromMain MEMBER isFromMain)
    Q_PROPERTY(bool selectAndBack MEMBER selectAndBack)
public:
    using platform::Screen::Screen;

    // The menu's own flag, copied by the menu; the screen itself closes by
    // the cart's flag of the same name.
    bool isFromMain = false;
    // Shows the add-dishes and return-dishes buttons (the waiter main
    // screen's bill function sets it; the menu leaves it false).
    bool selectAndBack = false;
    // Runs first when the add-dishes button is used.
    std::function<void()> selectItemClick;
    // Kept for the opener; the return-dishes button asks for the right to
    // return and opens the return-items screen itself.
    std::function<void()> backItemClick;
};

namespace SendOrderLink {

inline constexpr const char *TAG = "SenderPaperViewCtl";
// The return-items screen, opened after a granted "QXJY" for returns.
inline constexpr const char *RETURN_ITEMS_TAG = "WaiterFunctionTDCtl";

// A new send-order screen by its TAG, not yet presented; nullptr when none
// is registered.
SenderPaperOpening *create();

} // namespace SendOrderLink
