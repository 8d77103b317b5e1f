#pragma once

class QAbstractScrollArea;

namespace platform {

// How thick an indicator is, in pixels.
inline constexpr int kScrollIndicatorThickness = 6;

// The tablet's scroll indicators lie over the content and take no room from
// it, and the screens are laid out for that; a Qt scroll bar takes its extent
// from the viewport. This turns the area's scroll bars into indicators: thin
// bars lying over the viewport's edge, which keeps the area's whole frame
// whether or not a bar shows. Content as tall (or as wide) as the frame then
// shows whole and gets no range across the way the area scrolls. The bars
// still take the mouse, and over an area that scrolls across only a plain
// wheel turn scrolls it across. A style sheet around the area must give scroll bars
// no border, margin or padding: Qt lays a bar so styled beside the viewport.
void useScrollIndicators(QAbstractScrollArea *area);

} // namespace platform
