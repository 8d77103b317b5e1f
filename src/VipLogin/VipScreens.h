#pragma once
#include <QString>

namespace platform {
class Screen;
}

// The member screens by their TAG: "VipLoginViewController",
// "VipContentViewController", "VipInfoViewController",
// "MyCardListController" and "CostHistoryViewController".
namespace VipScreens {

// Registers the member screens with platform::ScreenRegistry, and their
// views' interface files. Calling it again changes nothing.
void registerVipScreens();
// The interface files of the member views and rows (BaseView::registerXib),
// registered once.
void registerXibs();
// A new member screen of that TAG: the registered one, else the member
// screen's own class; nullptr for a TAG that names no member screen.
platform::Screen *create(const QString &tag);

} // namespace VipScreens
