#include "platform/TouchFocus.h"

#include "platform/Alert.h"
#include "platform/InputShield.h"
#include "platform/ProgressOverlay.h"
#include "platform/Screen.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

#include <optional>
#include <utility>

namespace platform {

namespace {

// The focus policy a widget had before a tap stopped giving it the keyboard,
// kept for a field that becomes editable again.
const char *const kPolicyBefore = "touchFocusPolicyBefore";

bool staysOnDisplay(const QWidget *w, const QWidget *leaving)
{
    return w && w != leaving && !leaving->isAncestorOf(w) && w->isVisible();
}

// Where the keyboard goes when the widget that holds it leaves the display
// inside `leaving` (`leaving` itself, or around it): an alert or a progress
// overlay still open (they cover everything beneath), else the screen around
// `leaving`, else the screen on display, else the window. None of them is a
// field the user did not tap.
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

// Takes the keyboard from `focus` as `leaving` (the focus or a widget around
// it) leaves the user's sight.
void takeKeyboardFrom(QWidget *focus, QWidget *leaving)
{
    QWidget *holder = keyboardHolderAfter(leaving);
    if (holder == focus)
        return; // the field of the alert on top: nothing else may have it
    if (holder)
        holder->setFocus(Qt::OtherFocusReason);
    else
        focus->clearFocus();
}

// The part of the widget that the widgets around it leave on display, in
// its window's coordinates; empty when none.
QRect rectInSight(const QWidget *widget)
{
    QRect r = widget->rect();
    for (const QWidget *w = widget; !w->isWindow(); w = w->parentWidget()) {
        const QWidget *parent = w->parentWidget();
        r.translate(w->pos());
        r &= parent->rect();
        if (r.isEmpty())
            return {};
    }
    return r;
}

// The text field holding the keyboard of the widget's window; nullptr when
// the keyboard is elsewhere.
QWidget *textFieldWithKeyboard(const QWidget *widget)
{
    QWidget *focus = widget->window()->focusWidget();
    return focus && TouchFocus::isTextField(focus) ? focus : nullptr;
}

// The child of `ancestor` that is or holds `widget`.
const QWidget *branchIn(const QWidget *ancestor, const QWidget *widget)
{
    while (widget && widget->parentWidget() != ancestor)
        widget = widget->parentWidget();
    return widget;
}

// Whether `shown`, just shown or raised, now lies over `field` as the
// header describes.
bool liesOver(const QWidget *shown, const QWidget *field)
{
    if (!field || !field->isVisible() || !shown->isVisible() || shown->isWindow() || field == shown
        || field->window() != shown->window() || shown->isAncestorOf(field) || field->isAncestorOf(shown)
        || shown->testAttribute(Qt::WA_TransparentForMouseEvents))
        return false;
    // The nearest widget around both; above the field when its branch
    // there comes later among the children (the last child is on top).
    const QWidget *common = shown->parentWidget();
    while (common && !common->isAncestorOf(field))
        common = common->parentWidget();
    if (!common)
        return false;
    const QObjectList &children = common->children();
    auto stackIndex = [&](const QWidget *w) { return children.indexOf(const_cast<QWidget *>(branchIn(common, w))); };
    if (stackIndex(shown) < stackIndex(field))
        return false;
    const QRect shownPart = rectInSight(shown);
    const QRect fieldPart = rectInSight(field);
    if (shownPart.isEmpty() || fieldPart.isEmpty())
        return false;
    if (shownPart.contains(fieldPart.center()))
        return true;
    const Screen *screen = nullptr;
    for (const QWidget *w = field->parentWidget(); w && !screen; w = w->parentWidget())
        screen = qobject_cast<const Screen *>(w);
    return screen && shown->parentWidget() == screen && shownPart.contains(rectInSight(screen).center());
}

// Marks a cover that is neither an alert nor an overlay.
const char *const kCover = "touchFocusCover";

// A cover: an alert, a progress overlay, a pop-up's backdrop, or the pop-up
// screen that stands on that backdrop (the two open and close as one).
bool isCover(const QWidget *widget)
{
    if (qobject_cast<const AlertView *>(widget) || qobject_cast<const ProgressOverlay *>(widget)
        || widget->property(kCover).toBool())
        return true;
    const auto *screen = qobject_cast<const Screen *>(widget);
    return screen && screen->presentationStyle() == PresentationStyle::Custom && screen->presentingScreen();
}

// Whether `shown` is or lies inside a cover that does not hold `field`.
bool isPartOfCoverOver(const QWidget *shown, const QWidget *field)
{
    for (const QWidget *w = shown; w && !w->isWindow(); w = w->parentWidget()) {
        if (isCover(w) && !w->isAncestorOf(field))
            return true;
    }
    return false;
}

// A text field whose keyboard a cover took as it opened, waiting to have it
// back as that cover closes.
struct Wait
{
    QPointer<QWidget> cover;
    QPointer<QWidget> field;
    bool passedOver = false; // a widget was put over the field meanwhile
};

QList<Wait> &waits()
{
    static QList<Wait> list;
    return list;
}

const Wait *waitOf(const QWidget *cover)
{
    for (const Wait &wait : waits()) {
        if (wait.cover == cover)
            return &wait;
    }
    return nullptr;
}

// Ends the cover's wait and returns it; nothing when it had none.
std::optional<Wait> endWait(const QWidget *cover)
{
    QList<Wait> &list = waits();
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (list[i].cover == cover)
            return list.takeAt(i);
    }
    return std::nullopt;
}

// The text field the program took the keyboard from and gave it to nothing
// (clearFocus), until the event loop turns.
QPointer<QWidget> &fieldLeftThisTurn()
{
    static QPointer<QWidget> field;
    return field;
}

void noteFieldLeft(QWidget *field)
{
    static bool forgetQueued = false;
    fieldLeftThisTurn() = field;
    if (forgetQueued)
        return;
    forgetQueued = true;
    QMetaObject::invokeMethod(
        qApp,
        [] {
            forgetQueued = false;
            fieldLeftThisTurn() = nullptr;
        },
        Qt::QueuedConnection);
}

// What `shown`, shown or raised by the program, does to the field with the
// keyboard and to the fields waiting for it.
void judgeShown(QWidget *shown)
{
    if (!shown->isVisible() || shown->isWindow())
        return;
    if (QWidget *field = textFieldWithKeyboard(shown); field && liesOver(shown, field))
        takeKeyboardFrom(field, field);
    // Another cover over a waiting field closes before the cover the field
    // waits for, or still lies over the field when that one closes.
    for (Wait &wait : waits()) {
        if (!wait.passedOver && wait.field && !isPartOfCoverOver(shown, wait.field) && liesOver(shown, wait.field))
            wait.passedOver = true;
    }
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

bool TouchFocus::isInSight(const QWidget *widget)
{
    return widget && widget->isVisible() && !rectInSight(widget).isEmpty();
}

QWidget *TouchFocus::waitForKeyboard(QWidget *cover, QWidget *keyboardBefore)
{
    QList<Wait> &list = waits();
    // A cover deleted without closing leaves its wait: forget the waits of
    // covers and fields gone from the display, and the oldest beyond a few.
    list.removeIf([](const Wait &w) { return !w.cover || !w.field || !w.field->isVisible(); });
    if (list.size() > 16)
        list.remove(0, list.size() - 16);
    if (!cover)
        return nullptr;
    endWait(cover);
    QWidget *field = nullptr;
    if (!keyboardBefore) {
        field = fieldLeftThisTurn();
    } else if (isTextField(keyboardBefore)) {
        field = keyboardBefore;
    } else if (qobject_cast<AlertView *>(keyboardBefore) || qobject_cast<ProgressOverlay *>(keyboardBefore)) {
        const Wait *before = waitOf(keyboardBefore);
        field = before && !before->passedOver ? before->field : nullptr;
    }
    // Only a field the cover lies over waits for it.
    if (!field || !InputShield::isBeneath(cover, field))
        return nullptr;
    list.append({cover, field, false});
    return field;
}

bool TouchFocus::giveKeyboardBack(QWidget *cover)
{
    const std::optional<Wait> wait = endWait(cover);
    if (!wait || wait->passedOver)
        return false;
    QWidget *field = wait->field;
    if (!field || !isTextField(field) || !field->isEnabled() || !isInSight(field) || isBeneathOpenCover(field, cover))
        return false;
    // A screen that gave a field the keyboard while the cover was open
    // (the login's empty account) keeps it there.
    QWidget *focus = field->window()->focusWidget();
    if (focus && focus != field && isTextField(focus))
        return false;
    field->setFocus(Qt::OtherFocusReason);
    return true;
}

void TouchFocus::forgetWaiting(QWidget *cover) { endWait(cover); }

void TouchFocus::markCover(QWidget *cover) { cover->setProperty(kCover, true); }

bool TouchFocus::isBeneathOpenCover(const QWidget *widget, const QWidget *except)
{
    auto beneath = [&](const QWidget *cover) {
        return cover && cover != except && cover->isVisible() && InputShield::isBeneath(cover, widget);
    };
    for (const AlertView *alert : Alerts::openAlerts()) {
        if (beneath(alert))
            return true;
    }
    for (const ProgressOverlay *overlay : ProgressOverlay::visibleOverlays()) {
        if (beneath(overlay))
            return true;
    }
    for (const QObject *child : widget->window()->children()) {
        if (child->isWidgetType() && child->property(kCover).toBool() && beneath(static_cast<const QWidget *>(child)))
            return true;
    }
    return false;
}

void TouchFocus::checkLater(QWidget *field, QWidget *raised)
{
    const bool queued = m_checkQueued;
    m_checkQueued = true;
    if (field)
        m_fieldToCheck = field;
    if (raised && !m_raised.contains(raised))
        m_raised.append(raised);
    if (queued)
        return;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_checkQueued = false;
            const QPointer<QWidget> field = std::exchange(m_fieldToCheck, nullptr);
            for (const QPointer<QWidget> &raised : std::exchange(m_raised, {})) {
                if (raised)
                    judgeShown(raised);
            }
            if (field && field->isVisible() && textFieldWithKeyboard(field) == field && !isInSight(field))
                takeKeyboardFrom(field, field);
        },
        Qt::QueuedConnection);
}

bool TouchFocus::eventFilter(QObject *watched, QEvent *event)
{
    if (!watched->isWidgetType())
        return false;
    auto *widget = static_cast<QWidget *>(watched);
    switch (event->type()) {
    case QEvent::Polish:
    case QEvent::ReadOnlyChange:
        // Before the first showing, and whenever a field turns read-only or
        // editable. Tab and programmatic focus are kept.
        applyTapRule(widget);
        break;
    case QEvent::Hide: {
        // Sent before Qt moves the keyboard of a hidden widget on to the
        // next one in the tab chain, which is often another field. The
        // window's own keyboard holder counts while the window is inactive
        // too: it gets the keyboard back when the window is activated. A
        // window minimised hides nothing for good.
        if (event->spontaneous() || widget->isWindow())
            break;
        QWidget *focus = widget->window()->focusWidget();
        if (!focus || (focus != widget && !widget->isAncestorOf(focus)))
            break;
        takeKeyboardFrom(focus, widget);
        break;
    }
    case QEvent::FocusOut: {
        // The program took the keyboard from a field and gave it to nothing
        // (a screen ending the field's editing): Qt has no holder by now.
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason == Qt::OtherFocusReason && !QApplication::focusWidget() && isTextField(widget))
            noteFieldLeft(widget);
        break;
    }
    case QEvent::Move:
    case QEvent::Resize: {
        // A field scrolled or squeezed out of its view.
        QWidget *field = textFieldWithKeyboard(widget);
        if (!field || (field != widget && !widget->isAncestorOf(field)) || !field->isVisible())
            break;
        if (event->type() == QEvent::Resize) {
            // The widget places its children (layout, resize handler) only
            // after this event: a field outside its new size for now may be
            // moved back into it.
            checkLater(field, nullptr);
        } else if (rectInSight(field).isEmpty()) {
            takeKeyboardFrom(field, field);
        }
        break;
    }
    case QEvent::ShowToParent:
    case QEvent::ZOrderChange: {
        // A widget the program shows (this one, not those shown with it as
        // their parent shows) or raises. Raises are judged once the event
        // loop turns: the screen host raises a chain of screens and
        // backdrops one by one, and only their final order counts.
        if (event->type() == QEvent::ZOrderChange) {
            if (widget->isVisible() && (waits().size() || textFieldWithKeyboard(widget)))
                checkLater(nullptr, widget);
        } else {
            judgeShown(widget);
        }
        break;
    }
    default:
        break;
    }
    return false;
}

} // namespace platform
