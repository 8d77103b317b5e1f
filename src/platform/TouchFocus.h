#pragma once
#include <QList>
#include <QObject>
#include <QPointer>

class QWidget;

namespace platform {

// The tablet's keyboard habits in a desktop window. A tap gives the keyboard
// to a text field and to nothing else: a list, a grid, a button or a label
// tapped leaves it where it was (a screen that wants it somewhere moves it
// itself). And a field that leaves the user's sight takes the keyboard with
// it, so no key reaches a field the user cannot see. The field leaves sight
// when
// - it hides, or a widget around it does;
// - it is moved or squeezed out of its view: a widget that is or holds the
//   field moves or resizes (a scroll area or a paging strip moves its
//   content; the user's drag or wheel counts as the program's scroll), and
//   no part of the field is left inside all the widgets around it up to its
//   window. A field partly in view keeps the keyboard;
// - the program shows (show() on that very widget) or raises a widget of the
//   same window over it: one that is not the field nor around or inside it,
//   lies above it (its branch is the later child of the nearest widget
//   around both: the last child is on top), takes taps (is not transparent
//   for the mouse), and either covers the middle of the field's part in
//   view, or is a panel of the field's screen (a child of that screen)
//   over the middle of the screen: a pop-up panel there puts the screen
//   beneath it in the background, fields left showing at its edges
//   included. Pop-up menus, tooltips and other windows count for nothing
//   (Qt gives the keyboard back after a pop-up).
// A move or a show is judged at once; a resize once the widget has placed
// its children, and a raise once a chain of raises has settled, both on the
// next turn of the event loop. The keyboard then goes where it goes from a
// hidden field: to an alert or overlay still open, else to the screen
// around the field, else to the screen on display, else to the window;
// never on to the next field.
class TouchFocus : public QObject
{
public:
    // Once per application; widgets shown from then on follow these habits.
    // A focus policy set after a widget first shows is taken as it is.
    static void install();

    // A widget a tap gives the keyboard to: an editable line, text or number
    // field.
    static bool isTextField(const QWidget *widget);

    // Whether some of the widget is on display: it is visible and part of it
    // lies inside every widget around it up to its window.
    static bool isInSight(const QWidget *widget);

    // For a cover that takes the keyboard as it opens and may give it back
    // as it closes (an alert, a progress overlay). Called as it opens with
    // what held the keyboard just before: a text field then waits for the
    // keyboard, and loses its turn when a widget is put over it meanwhile as
    // above (another alert or overlay does not count: it closes first).
    static void waitForKeyboard(QWidget *keyboardBefore);
    // The cover closed: whether the field that waited may have the keyboard
    // back: it is still an editable text field, enabled and in sight, and
    // nothing was put over it. Ends its wait.
    static bool mayHaveKeyboardBack(QWidget *field);
    // The cover closed without giving anything back: ends the field's wait.
    static void forgetWaiting(QWidget *field);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    using QObject::QObject;
    // Judges the field on the next turn of the event loop: out of sight, or
    // covered by a widget raised meanwhile.
    void checkLater(QWidget *field, QWidget *raised);

    bool m_checkQueued = false;
    QPointer<QWidget> m_fieldToCheck;
    QList<QPointer<QWidget>> m_raised;
};

} // namespace platform
