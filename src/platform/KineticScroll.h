#pragma once
#include <QObject>

class QAbstractScrollArea;
class QWidget;

namespace platform {

// The tablet's scrolling in a desktop window: every scroll area moves under
// a finger drag on its content and glides on after a quick release (Qt's
// kinetic scroller, driven by the left mouse button, which is what a touch
// becomes); a plain text view, which scrolls by lines, follows it a line at
// a time. A press that turns into a drag never reaches the tile or row it
// started on; a press released in place reaches it as a tap at once. The
// list follows the finger to its release, and comes to rest then, whatever
// becomes of the widget the press went to (a row put back or deleted as the
// list scrolls or reloads). Over an area that scrolls one way only, a drag
// the other way goes to the area around it. Text fields keep their mouse
// selection: a drag on an editable field inside a list selects text, and a
// text area editable when it first shows does not scroll under a drag.
class KineticScroll : public QObject
{
public:
    // Once per application; scroll areas shown from then on scroll under a
    // drag.
    static void install();

    // An area that scrolls under gestures of its own (it turns pages, it
    // tells a swipe from a drag): left to them. Call before it first shows.
    static void keepOwnGestures(QAbstractScrollArea *area);

    // Whether a drag on the area's content scrolls it.
    static bool isKinetic(const QAbstractScrollArea *area);

    // Lets go of the widget a press went to once the press turned into a
    // drag: released far from itself, so a button springs back up and a
    // tile or row takes no tap. Sent straight to the widget, past every
    // filter (a scroller would take the release as the drag's end).
    static void letGo(QWidget *pressed);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    using QObject::QObject;
};

} // namespace platform
