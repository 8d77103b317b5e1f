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
    // as it closes: an alert, a progress overlay, the backdrop of a pop-up
    // screen. Called as the cover opens, before it shows, with what held the
    // keyboard just before. The text field the cover takes the keyboard from
    // then waits to have it back:
    // - the field that held it;
    // - where an alert or an overlay held it, the field that one took it
    //   from: an alert over a request's overlay gives the keyboard back to
    //   the field the overlay took it from;
    // - where nothing held it, the field the program took it from on this
    //   same turn of the event loop: a screen that ends a field's editing as
    //   it opens a cover leaves the field to the cover.
    // The field loses its turn when a widget is put over it meanwhile as
    // above; another cover, or a widget shown inside a cover (an alert's
    // buttons show with it), does not count: it closes first, or still lies
    // over the field when this one closes. Returns the field, or nullptr.
    static QWidget *waitForKeyboard(QWidget *cover, QWidget *keyboardBefore);
    // The cover closed (it is hidden): gives the keyboard back to the field
    // that waited for it when that is still an editable text field, enabled
    // and in sight, nothing was put over it, no other cover still open lies
    // over it, and the program gave no other text field the keyboard
    // meanwhile. Ends the wait; whether the field has the keyboard back.
    static bool giveKeyboardBack(QWidget *cover);
    // The cover closed without giving anything back: ends its wait.
    static void forgetWaiting(QWidget *cover);
    // A cover that is neither an alert nor an overlay (a pop-up's backdrop).
    static void markCover(QWidget *cover);
    // Whether the widget lies beneath a cover on display other than except.
    static bool isBeneathOpenCover(const QWidget *widget, const QWidget *except = nullptr);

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
