#include "platform/KineticScroll.h"

#include "platform/TouchFocus.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QEvent>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollBar>
#include <QScroller>
#include <QScrollerProperties>
#include <QWidget>

#include <algorithm>
#include <utility>

namespace platform {

namespace {

// Set on an area that scrolls under its own gestures.
const char *const kOwnGestures = "kineticOwnGestures";
// Set on a kinetic area's viewport: its PressFollower.
const char *const kFollower = "kineticPressFollower";

// A press reaches what the finger touched at once, as on the tablet (Qt's
// scroller would hold it back until it knows whether a drag follows, and
// hand it on later to whatever then lies under the finger). When the press
// turns into a drag, the widget it went to is let go: it is released far
// from itself, so a button springs back up and a tile or row takes no tap;
// the finger's own release then ends the drag and reaches no one.
class PressFollower : public QObject
{
public:
    PressFollower(QWidget *viewport, QScroller *scroller)
        : QObject(viewport)
    {
        connect(scroller, &QScroller::stateChanged, this, [this](QScroller::State state) {
            // Each press is followed from its start, and none once the
            // scroller is at rest again (a tap ended, a drag given up).
            if (state == QScroller::Pressed || state == QScroller::Inactive)
                m_pressed = nullptr;
            else if (state == QScroller::Dragging)
                letGo();
        });
        viewport->setProperty(kFollower, QVariant::fromValue(static_cast<QObject *>(this)));
    }

    // The first widget a press goes to is the one the finger touched; the
    // press passed up to its parents changes nothing.
    void pressReached(QWidget *widget)
    {
        if (!m_pressed)
            m_pressed = widget;
    }

private:
    void letGo()
    {
        KineticScroll::letGo(std::exchange(m_pressed, nullptr));
    }

    QPointer<QWidget> m_pressed;
};

bool inPopup(const QWidget *widget)
{
    const Qt::WindowType type = widget->window()->windowType();
    return type == Qt::Popup || type == Qt::ToolTip;
}

// A drag on a text field selects text: the field takes the drag gesture of
// every scroller around it for itself, and a gesture started on the field
// never reaches their scrollers. (Each scroller has a gesture type of its
// own; a widget's own grab of a type hides its parents' grabs of it.)
void keepSelection(QWidget *field)
{
    for (QWidget *w = field->parentWidget(); w; w = w->isWindow() ? nullptr : w->parentWidget()) {
        if (QScroller::hasScroller(w)) {
            if (const Qt::GestureType type = QScroller::grabbedGesture(w))
                field->grabGesture(type);
        }
    }
}

// A field turned read-only scrolls with its list again.
void giveUpSelection(QWidget *field)
{
    for (QWidget *w = field->parentWidget(); w; w = w->isWindow() ? nullptr : w->parentWidget()) {
        if (QScroller::hasScroller(w)) {
            if (const Qt::GestureType type = QScroller::grabbedGesture(w))
                field->ungrabGesture(type);
        }
    }
}

bool wantsKinetic(const QAbstractScrollArea *area)
{
    return !area->property(kOwnGestures).toBool() && !TouchFocus::isTextField(area) && !inPopup(area);
}

void makeKinetic(QAbstractScrollArea *area)
{
    QWidget *viewport = area->viewport();
    if (!viewport || QScroller::hasScroller(viewport))
        return;
    QScroller::grabGesture(viewport, QScroller::LeftMouseButtonGesture);
    QScroller *scroller = QScroller::scroller(viewport);
    QScrollerProperties properties = scroller->scrollerProperties();
    properties.setScrollMetric(QScrollerProperties::MousePressEventDelay, 0);
    scroller->setScrollerProperties(properties);
    new PressFollower(viewport, scroller);
    // Fields polished before the area (a list filled before it showed)
    // keep their selection too; fields polished later see to it themselves.
    const QList<QWidget *> inside = viewport->findChildren<QWidget *>();
    for (QWidget *w : inside) {
        if (TouchFocus::isTextField(w))
            keepSelection(w);
    }
}

void makeStill(QAbstractScrollArea *area)
{
    QWidget *viewport = area->viewport();
    if (!viewport || !QScroller::hasScroller(viewport))
        return;
    QScroller::ungrabGesture(viewport);
    const QVariant follower = viewport->property(kFollower);
    viewport->setProperty(kFollower, QVariant());
    if (follower.isValid())
        delete follower.value<QObject *>();
}

void applyTo(QWidget *widget, bool readOnlyChanged)
{
    if (auto *area = qobject_cast<QAbstractScrollArea *>(widget)) {
        if (wantsKinetic(area))
            makeKinetic(area);
        else
            makeStill(area);
    }
    if (TouchFocus::isTextField(widget))
        keepSelection(widget);
    else if (readOnlyChanged)
        giveUpSelection(widget);
}

// A plain text view's vertical bar counts lines, and the scroller, which
// counts pixels, would move its text a line for every pixel of a drag. It is
// given the range and the place in pixels, and its moves go back as lines:
// the text follows the finger a line at a time. Its ends do not bounce.
bool scrollByPixels(QObject *watched, QEvent *event)
{
    auto *view = static_cast<QWidget *>(watched);
    auto *text = qobject_cast<QPlainTextEdit *>(view->parentWidget());
    if (!text || text->viewport() != view)
        return false;
    const int line = std::max(1, text->cursorRect(text->cursorForPosition(QPoint(0, 0))).height());
    QScrollBar *across = text->horizontalScrollBar();
    QScrollBar *down = text->verticalScrollBar();
    if (event->type() == QEvent::ScrollPrepare) {
        auto *prepare = static_cast<QScrollPrepareEvent *>(event);
        prepare->setViewportSize(QSizeF(view->size()));
        prepare->setContentPosRange(QRectF(0, 0, across->maximum(), qreal(down->maximum()) * line));
        prepare->setContentPos(QPointF(across->value(), qreal(down->value()) * line));
        prepare->accept();
        return true;
    }
    const QPointF place = static_cast<QScrollEvent *>(event)->contentPos();
    across->setValue(qRound(place.x()));
    down->setValue(qRound(place.y() / line));
    return true;
}

// Tells the followers of the kinetic areas around widget that a press
// reached it.
void pressReached(QWidget *widget)
{
    for (QWidget *w = widget; w; w = w->isWindow() ? nullptr : w->parentWidget()) {
        const QVariant follower = w->property(kFollower);
        if (follower.isValid())
            static_cast<PressFollower *>(follower.value<QObject *>())->pressReached(widget);
    }
}

// The finger on the window, from its press to its release. The window hands
// the finger's moves and release to the widget the press went to, and to no
// one once that widget is hidden or deleted (a tile that the drag scrolls out
// of view and its list puts back, a row that a reload makes anew): the
// scrollers around it would go on holding a lifted finger, and their list
// would take neither a tap nor a move of its scroll bar. Those moves and the
// release go to the scrollers' views instead.
struct Finger
{
    // The window took a press, and no release yet.
    bool down = false;
    // A widget of the window took the press: widget, hidden since or not.
    bool reached = false;
    QPointer<QWidget> widget;
    bool hidden = false;
    // The kinetic views around it, innermost first.
    QList<QPointer<QWidget>> views;
    // The view a move or the release is passed to now.
    QPointer<QWidget> passing;
};

Finger &finger()
{
    static Finger f;
    return f;
}

bool holdsAFinger(QWidget *view)
{
    if (!view || !QScroller::hasScroller(view))
        return false;
    const QScroller::State state = QScroller::scroller(view)->state();
    return state == QScroller::Pressed || state == QScroller::Dragging;
}

// The press the window has just handed to widget: the first widget it
// reaches is the one the finger touched.
void fingerReached(QWidget *widget)
{
    Finger &f = finger();
    if (!f.down || f.reached)
        return;
    f.reached = true;
    f.widget = widget;
    for (QWidget *w = widget; w; w = w->isWindow() ? nullptr : w->parentWidget()) {
        if (w->property(kFollower).isValid())
            f.views << w;
    }
}

// A move or the release of the finger, as the window got it: passed to the
// innermost view whose scroller holds the finger when the widget the press
// went to can no longer take it (the scrollers of the views around that one
// see it there too). The view itself does not act on it.
void passToScroller(const QMouseEvent *event)
{
    Finger &f = finger();
    QWidget *view = nullptr;
    for (const QPointer<QWidget> &v : std::as_const(f.views)) {
        if (holdsAFinger(v)) {
            view = v;
            break;
        }
    }
    if (!view || (f.widget && !f.hidden && (view == f.widget || view->isAncestorOf(f.widget))))
        return;
    const QPointF global = event->globalPosition();
    QMouseEvent passed(event->type(), view->mapFromGlobal(global), view->window()->mapFromGlobal(global), global,
                       event->button(), event->buttons(), event->modifiers(), event->pointingDevice());
    passed.setTimestamp(event->timestamp());
    f.passing = view;
    QApplication::sendEvent(view, &passed);
    f.passing = nullptr;
}

// What the window got from the finger, before it hands it on.
void fingerAtWindow(const QMouseEvent *event)
{
    Finger &f = finger();
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (event->button() == Qt::LeftButton) {
            f = Finger{};
            f.down = true;
        }
        break;
    case QEvent::MouseMove:
        if (f.down && event->buttons().testFlag(Qt::LeftButton))
            passToScroller(event);
        break;
    case QEvent::MouseButtonRelease:
        if (f.down && event->button() == Qt::LeftButton) {
            passToScroller(event);
            f = Finger{};
        }
        break;
    default:
        break;
    }
}

} // namespace

void KineticScroll::install()
{
    static KineticScroll *filter = nullptr;
    if (filter || !qApp)
        return;
    filter = new KineticScroll(qApp);
    qApp->installEventFilter(filter);
}

void KineticScroll::keepOwnGestures(QAbstractScrollArea *area)
{
    if (!area)
        return;
    area->setProperty(kOwnGestures, true);
    makeStill(area);
}

bool KineticScroll::isKinetic(const QAbstractScrollArea *area)
{
    return area && area->viewport() && QScroller::hasScroller(area->viewport());
}

void KineticScroll::letGo(QWidget *pressed)
{
    if (!pressed)
        return;
    const QPointF farAway(-QWIDGETSIZE_MAX, -QWIDGETSIZE_MAX);
    QMouseEvent release(QEvent::MouseButtonRelease, farAway, farAway, farAway, Qt::LeftButton, Qt::NoButton,
                        QGuiApplication::keyboardModifiers());
    static_cast<QObject *>(pressed)->event(&release);
}

bool KineticScroll::eventFilter(QObject *watched, QEvent *event)
{
    if (watched->isWindowType()) {
        if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseMove
            || event->type() == QEvent::MouseButtonRelease)
            fingerAtWindow(static_cast<QMouseEvent *>(event));
        return false;
    }
    if (!watched->isWidgetType())
        return false;
    switch (event->type()) {
    case QEvent::Polish:
    case QEvent::ReadOnlyChange:
        // Before the first showing, and whenever a field turns read-only or
        // editable.
        applyTo(static_cast<QWidget *>(watched), event->type() == QEvent::ReadOnlyChange);
        break;
    case QEvent::MouseButtonPress:
        if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
            fingerReached(static_cast<QWidget *>(watched));
            pressReached(static_cast<QWidget *>(watched));
        }
        break;
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease:
        // Passed on for the scroller's sake only: it has seen it.
        return watched == finger().passing.data();
    case QEvent::Hide:
        if (watched == finger().widget.data())
            finger().hidden = true;
        break;
    case QEvent::ScrollPrepare:
    case QEvent::Scroll:
        return scrollByPixels(watched, event);
    default:
        break;
    }
    return false;
}

} // namespace platform
