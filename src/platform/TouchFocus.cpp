#include "platform/TouchFocus.h"

#include "platform/Screen.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace platform {

namespace {

// Where the keyboard goes when the widget that holds it hides inside
// `leaving`: the screen around `leaving`, else the screen on display, else
// the window. None of them takes a typed key.
QWidget *keyboardHolderAfter(QWidget *leaving)
{
    for (QWidget *w = leaving->parentWidget(); w; w = w->parentWidget()) {
        if (auto *screen = qobject_cast<Screen *>(w); screen && screen->isVisible())
            return screen;
    }
    Screen *top = ScreenHost::topScreen();
    if (top && top != leaving && !leaving->isAncestorOf(top) && top->isVisible())
        return top;
    return leaving->window() != leaving ? leaving->window() : nullptr;
}

} // namespace

void TouchFocus::install()
{
    static TouchFocus *filter = nullptr;
    if (filter || !qApp)
        return;
    filter = new TouchFocus(qApp);
    qApp->installEventFilter(filter);
}

bool TouchFocus::isTextField(const QWidget *widget)
{
    if (const auto *line = qobject_cast<const QLineEdit *>(widget))
        return !line->isReadOnly();
    if (const auto *text = qobject_cast<const QTextEdit *>(widget))
        return !text->isReadOnly();
    if (const auto *plain = qobject_cast<const QPlainTextEdit *>(widget))
        return !plain->isReadOnly();
    if (const auto *spin = qobject_cast<const QAbstractSpinBox *>(widget))
        return !spin->isReadOnly();
    if (const auto *combo = qobject_cast<const QComboBox *>(widget))
        return combo->isEditable();
    return false;
}

bool TouchFocus::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Polish: {
        // Before the first showing: a click no longer gives the keyboard to
        // anything but a text field. Tab and programmatic focus are kept.
        auto *widget = qobject_cast<QWidget *>(watched);
        if (widget && (widget->focusPolicy() & Qt::ClickFocus) && !isTextField(widget))
            widget->setFocusPolicy((widget->focusPolicy() & Qt::TabFocus) ? Qt::TabFocus : Qt::NoFocus);
        break;
    }
    case QEvent::Hide: {
        // Sent before Qt moves the keyboard of a hidden widget on to the
        // next one in the tab chain, which is often another field.
        auto *widget = qobject_cast<QWidget *>(watched);
        QWidget *focus = QApplication::focusWidget();
        if (!widget || !focus || widget->isWindow() || (focus != widget && !widget->isAncestorOf(focus)))
            break;
        if (QWidget *holder = keyboardHolderAfter(widget))
            holder->setFocus(Qt::OtherFocusReason);
        else
            focus->clearFocus();
        break;
    }
    default:
        break;
    }
    return false;
}

} // namespace platform
