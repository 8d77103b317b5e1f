#include "platform/TouchFocus.h"

#include "platform/Alert.h"
#include "platform/ProgressOverlay.h"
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

// The focus policy a widget had before a tap stopped giving it the keyboard,
// kept for a field that becomes editable again.
const char *const kPolicyBefore = "touchFocusPolicyBefore";

bool staysOnDisplay(const QWidget *w, const QWidget *leaving)
{
    return w && w != leaving && !leaving->isAncestorOf(w) && w->isVisible();
}

// Where the keyboard goes when the widget that holds it hides inside
// `leaving`: an alert or a progress overlay still open (they cover
// everything beneath), else the screen around `leaving`, else the screen on
// display, else the window. None of them is a field the user did not tap.
QWidget *keyboardHolderAfter(QWidget *leaving)
{
    AlertView *alert = Alerts::topAlert();
    if (staysOnDisplay(alert, leaving)) {
        QWidget *field = alert->textField();
        return field && field->isVisible() ? field : alert;
    }
    const QList<ProgressOverlay *> overlays = ProgressOverlay::visibleOverlays();
    for (auto it = overlays.crbegin(); it != overlays.crend(); ++it) {
        if (staysOnDisplay(*it, leaving))
            return *it;
    }
    for (QWidget *w = leaving->parentWidget(); w; w = w->parentWidget()) {
        if (auto *screen = qobject_cast<Screen *>(w); screen && screen->isVisible())
            return screen;
    }
    Screen *top = ScreenHost::topScreen();
    if (staysOnDisplay(top, leaving))
        return top;
    return leaving->window() != leaving ? leaving->window() : nullptr;
}

// A tap gives the keyboard to the widget only when it is a text field.
void applyTapRule(QWidget *widget)
{
    const Qt::FocusPolicy policy = widget->focusPolicy();
    if (TouchFocus::isTextField(widget)) {
        const QVariant before = widget->property(kPolicyBefore);
        if (before.isValid()) {
            widget->setProperty(kPolicyBefore, QVariant());
            widget->setFocusPolicy(Qt::FocusPolicy(before.toInt()));
        }
        return;
    }
    if (!(policy & Qt::ClickFocus))
        return;
    widget->setProperty(kPolicyBefore, int(policy));
    widget->setFocusPolicy((policy & Qt::TabFocus) ? Qt::TabFocus : Qt::NoFocus);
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
    case QEvent::Polish:
    case QEvent::ReadOnlyChange:
        // Before the first showing, and whenever a field turns read-only or
        // editable. Tab and programmatic focus are kept.
        if (watched->isWidgetType())
            applyTapRule(static_cast<QWidget *>(watched));
        break;
    case QEvent::Hide: {
        // Sent before Qt moves the keyboard of a hidden widget on to the
        // next one in the tab chain, which is often another field. The
        // window's own keyboard holder counts while the window is inactive
        // too: it gets the keyboard back when the window is activated. A
        // window minimised hides nothing for good.
        if (event->spontaneous() || !watched->isWidgetType())
            break;
        auto *widget = static_cast<QWidget *>(watched);
        if (widget->isWindow())
            break;
        QWidget *focus = widget->window()->focusWidget();
        if (!focus || (focus != widget && !widget->isAncestorOf(focus)))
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
