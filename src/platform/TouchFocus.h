#pragma once
#include <QObject>

class QWidget;

namespace platform {

// The tablet's keyboard habits in a desktop window. A tap gives the keyboard
// to a text field and to nothing else: a list, a grid, a button or a label
// tapped leaves it where it was (a screen that wants it somewhere moves it
// itself). And a field that leaves the screen takes the keyboard with it:
// when a widget that holds it hides, the keyboard goes to an alert or
// overlay still open, else to the screen around it, never on to the next
// field, so no key reaches a field the user did not tap.
class TouchFocus : public QObject
{
public:
    // Once per application; widgets shown from then on follow these habits.
    // A focus policy set after a widget first shows is taken as it is.
    static void install();

    // A widget a tap gives the keyboard to: an editable line, text or number
    // field.
    static bool isTextField(const QWidget *widget);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    using QObject::QObject;
};

} // namespace platform
