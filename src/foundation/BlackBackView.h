#pragma once
#include <QPointer>
#include <QWidget>

// The dimming view a detail screen (dish and set meal) puts over itself
// while the pop-up cart comes in and leaves: black at 50 % opacity over the
// whole screen. The screen holds it in a QPointer.
namespace BlackBackView {

inline constexpr const char *NAME = "atestView";

// A new dimming view with the frame of `over`, added as its topmost child
// and held in `held`; the view held before is removed first.
void create(QWidget *over, QPointer<QWidget> &held);

// Takes the held view away: with animated, it fades out in 0.5 s (ease-out)
// after 0.1 s and is then removed (the fade belongs to the view, so it goes
// with the view, and the view with its screen); otherwise it is removed at
// once and `held` is cleared.
void destroy(QPointer<QWidget> &held, bool animated);

} // namespace BlackBackView
