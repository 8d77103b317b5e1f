/*
 * Checks how scroll areas answer a wheel, keys and a finger. Helpers turn bar values and widget
 * positions into viewport pixels, and unclipped and dragStartIn find where a finger can reach.
 * dragMovesContent drags from a point and compares the move with the bars' clamped ranges,
 * allowing dragSlack; dragsAndTaps, barAnswers and expectEveryScrollAreaDrags build on it. Checks
 * that return AssertionResult leave the verdict to the caller's EXPECT, the others report to gtest
 * themselves. flush, spin and waitForRest let queued events and kinetic glides settle before
 * values are read.
 */
#include "support/ScrollChecks.h"

#include "support/Gestures.h"

#include "platform/Screen.h"
#include "platform/TouchFocus.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QDeadlineTimer>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QScroller>
#include <QScrollerProperties>
#include <QStyle>
#include <QStyleOptionSlider>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>

namespace testsupport {

QRect shownIn(const QScrollArea *area, const QWidget *widget)
{
    // The content widget moves inside the viewport as the area scrolls, so mapping to the viewport
    // includes the current offset.
    return QRect(widget->mapTo(area->viewport(), QPoint(0, 0)), widget->size());
}

void expectScrollsAcrossOnly(QScrollArea *strip, const QList<QWidget *> &items, const std::string &name)
{
    // An ASSERT returns from this void function at once, and later steps would dereference these.
    ASSERT_TRUE(strip && strip->widget()) << name;
    ASSERT_FALSE(items.isEmpty()) << name;
    QScrollBar *across = strip->horizontalScrollBar();
    QScrollBar *down = strip->verticalScrollBar();
    QWidget *view = strip->viewport();
    // Content no wider than its view has no range, and nothing below could move.
    ASSERT_GT(strip->widget()->width(), view->width()) << name << ": the strip scrolls";
    ASSERT_TRUE(across->isVisible()) << name << ": its bar shows";
    // Starts at 0 so that the first wheel turn down has room to move across.
    across->setValue(0);
    flush();

    EXPECT_EQ(down->maximum(), 0) << name << ": no range up and down";
    for (const QWidget *item : items) {
        const QRect frame = shownIn(strip, item);
        EXPECT_TRUE(frame.top() >= 0 && frame.bottom() < view->height())
            << name << ": item " << items.indexOf(item) << " at " << frame.top() << ".." << frame.bottom()
            << " in a view " << view->height() << " tall";
    }

    // A vertical delta: the check at 436 wants the strip to turn it into a move across.
    wheelOver(view, QPoint(0, -120)); // a plain wheel turn, down: across, towards the end
    flush();
    EXPECT_EQ(down->value(), 0) << name << ": after a wheel turn down";
    EXPECT_GT(across->value(), 0) << name << ": after a wheel turn down";
    wheelOver(view, QPoint(0, 120));
    flush();
    EXPECT_EQ(down->value(), 0) << name << ": after a wheel turn up";
    EXPECT_EQ(across->value(), 0) << name << ": after a wheel turn up";
    // Sent straight to the strip, not through focus, so the area's own key handling is what is
    // tested.
    QKeyEvent key(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QApplication::sendEvent(strip, &key);
    flush();
    EXPECT_EQ(down->value(), 0) << name << ": after the Down key";

    // Turned sideways, the wheel takes the strip to its end.
    for (int notch = 0; notch < 200 && across->value() < across->maximum(); ++notch)
        wheelOver(view, QPoint(-120, 0));
    // The loop above stops after 200 notches, so a strip that sticks short of its end still
    // finishes, and the equality below reports it.
    flush();
    EXPECT_EQ(across->value(), across->maximum()) << name << ": the wheel reaches the end";
    EXPECT_EQ(down->value(), 0) << name;
    EXPECT_TRUE(view->rect().contains(shownIn(strip, items.last()))) << name << ": the last item whole at the end";

    // Back to 0 so that ensureWidgetVisible has to move the strip for the check at 457.
    across->setValue(0);
    strip->ensureWidgetVisible(items.last());
    flush();
    EXPECT_GT(across->value(), 0) << name;
    EXPECT_EQ(down->value(), 0) << name << ": the last item brought into view";
    EXPECT_TRUE(view->rect().contains(shownIn(strip, items.last()))) << name;
    across->setValue(0);
    flush();
}

QPoint pixelsPerStep(const QAbstractScrollArea *area)
{
    // A plain text view's bar counts lines: the height of its top line, as
    // its cursor there is drawn.
    if (const auto *text = qobject_cast<const QPlainTextEdit *>(area)) {
        // The cursor at the top-left position gives the height of the first line, which is what
        // one bar step scrolls.
        const int line = text->cursorRect(text->cursorForPosition(QPoint(0, 0))).height();
        // max guards against a zero-height cursor rect. With 18-pixel lines a step is (1, 18).
        return {1, std::max(1, line)};
    }
    return {1, 1};
}

QPoint scrollPlace(const QAbstractScrollArea *area)
{
    const QPoint step = pixelsPerStep(area);
    // Bar values times the step size: a vertical value of 3 with 18-pixel lines is 54 pixels down.
    return {area->horizontalScrollBar()->value() * step.x(), area->verticalScrollBar()->value() * step.y()};
}

void waitForRest(const QAbstractScrollArea *area)
{
    QWidget *view = area->viewport();
    // Without a scroller nothing glides, so there is nothing to wait for.
    if (!QScroller::hasScroller(view))
        return;
    QScroller *scroller = QScroller::scroller(view);
    // At most two seconds, checked every 10 ms, so a scroller that never settles cannot hang the
    // test.
    QDeadlineTimer deadline(2000);
    while (scroller->state() != QScroller::Inactive && !deadline.hasExpired())
        spin(10);
    flush();
}

int dragSlack(const QAbstractScrollArea *area)
{
    QWidget *view = area->viewport();
    // No scroller, so only the rounding allowance is left.
    if (!QScroller::hasScroller(view))
        return 2;
    QScroller *scroller = QScroller::scroller(view);
    const qreal start = scroller->scrollerProperties().scrollMetric(QScrollerProperties::DragStartDistance).toReal();
    // DragStartDistance is in metres; times the larger pixels-per-metre and rounded up, plus 2 for
    // rounding. For example, 0.002 m at 5000 px/m gives 10 px, so the slack is 12.
    return int(std::ceil(start * std::max(scroller->pixelPerMeter().x(), scroller->pixelPerMeter().y()))) + 2;
}

namespace {

// A move of by pixels from from, held to the bar's range (step pixels a unit).
int clampedMove(const QScrollBar *bar, int step, int from, int by)
{
    // The bounds are the bar's range in pixels. With step 1, range 0..100, from 90 and by 30, the
    // target 120 clamps to 100, so the move is 10.
    return std::clamp(from + by, bar->minimum() * step, bar->maximum() * step) - from;
}

} // namespace

::testing::AssertionResult dragMovesContent(QAbstractScrollArea *area, QPoint from, QPoint by)
{
    // An area that is not shown gets no finger events, so the drag would prove nothing.
    if (!area || !area->isVisible())
        return ::testing::AssertionFailure() << "the area is not on display";
    // A glide left from an earlier drag would otherwise go on moving the content after before is
    // read.
    waitForRest(area);
    const QPoint before = scrollPlace(area);
    // The content follows the finger the other way: a drag up shows what
    // lies below.
    const QPoint step = pixelsPerStep(area);
    // by is negated because the content moves opposite the finger.
    const QPoint wanted(clampedMove(area->horizontalScrollBar(), step.x(), before.x(), -by.x()),
                        clampedMove(area->verticalScrollBar(), step.y(), before.y(), -by.y()));
    // Read after the finger rested, at its release: held still, it leaves
    // no speed to glide on.
    fingerDrag(area->viewport(), from, by);
    // Read as soon as fingerDrag returns, which is at the release.
    const QPoint moved = scrollPlace(area) - before;
    waitForRest(area);
    // Must equal moved: any glide after the release fails the check.
    const QPoint settled = scrollPlace(area) - before;
    // Content that moves a line at a time is half a line off at most.
    const int slack = dragSlack(area) + std::max(step.x(), step.y()) / 2;
    // Besides being within slack, an axis expected to stay must not move at all, and one expected
    // to move must move.
    auto near = [slack](int got, int want) { return std::abs(got - want) <= slack && (want == 0) == (got == 0); };
    if (!near(moved.x(), wanted.x()) || !near(moved.y(), wanted.y()) || settled != moved) {
        return ::testing::AssertionFailure()
               << "a drag by (" << by.x() << ", " << by.y() << ") moved the content by (" << moved.x() << ", "
               << moved.y() << "), settling at (" << settled.x() << ", " << settled.y() << "); wanted about ("
               << wanted.x() << ", " << wanted.y() << ") within " << slack << " pixels";
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult dragsAndTaps(QAbstractScrollArea *area, QWidget *item, QPoint by,
                                        const std::function<bool()> &acted)
{
    if (!item || !item->isVisible())
        return ::testing::AssertionFailure() << "the item is not on display";
    QWidget *view = area->viewport();
    // The item's middle in viewport coordinates, where the drag starts and the tap will land.
    const QPoint pressAt = item->mapTo(view, item->rect().center());
    if (!view->rect().contains(pressAt))
        return ::testing::AssertionFailure() << "the item's middle lies outside the area's view";
    // Passes on the drag's own failure message unchanged.
    if (auto result = dragMovesContent(area, pressAt, by); !result)
        return result;
    // acted counts from the start, so a true here means the drag set the item off.
    if (acted())
        return ::testing::AssertionFailure() << "the item a drag started on acted";
    if (const auto *button = qobject_cast<const QAbstractButton *>(item); button && button->isDown())
        return ::testing::AssertionFailure() << "the button a drag started on stays pressed";
    // Re-read after the drag, since the scroll may have carried the item past the view's edge.
    if (!item->isVisible() || !view->rect().contains(item->mapTo(view, item->rect().center())))
        return ::testing::AssertionFailure() << "the drag took the item out of view: drag less";
    // Tapped through the window, so the event goes to whatever lies topmost at that point, as a
    // real finger's would.
    fingerTapThroughWindow(item, item->rect().center());
    if (!acted())
        return ::testing::AssertionFailure() << "a tap in place on the item did not act at once";
    return ::testing::AssertionSuccess();
}

QWidget *firstInLowerHalf(const QAbstractScrollArea *area, const QList<QWidget *> &items)
{
    QWidget *view = area->viewport();
    const int shown = view->height();
    for (QWidget *item : items) {
        if (!item || !item->isVisible())
            continue;
        const QRect frame(item->mapTo(view, QPoint(0, 0)), item->size());
        // Middle below the view's half and the whole item in view. In a view 300 tall, an item
        // from 160 to 199 has its middle near 180, past 150, so it is picked.
        if (frame.center().y() > shown / 2 && frame.top() >= 0 && frame.bottom() < shown)
            return item;
    }
    return nullptr;
}

namespace {

// The part of the widget that its parents leave on display, in its own
// coordinates. (visibleRegion() would also take away its opaque children: a
// view its content fills all over would show nothing.) What lies over it is
// not taken away.
QRect unclipped(const QWidget *widget)
{
    // Walks up to the window, adding each position to offset and cutting by the parent's rect in
    // this widget's coordinates. A 50-tall widget at y = -20 in a parent 100 tall keeps rows
    // 20..49.
    QRect shown = widget->rect();
    QPoint offset(0, 0);
    for (const QWidget *w = widget; !w->isWindow() && w->parentWidget(); w = w->parentWidget()) {
        offset += w->pos();
        shown &= w->parentWidget()->rect().translated(-offset);
    }
    return shown;
}

// A point of the area's view where a finger lands on the area's content
// (nothing else lies over it, and no text field, which would select), or
// (-1, -1).
QPoint dragStartIn(QAbstractScrollArea *area)
{
    QWidget *view = area->viewport();
    QWidget *window = view->window();
    const QRect shown = unclipped(view);
    // A grid of about eighths of the view, at least 8 pixels apart.
    const int stepX = std::max(8, view->width() / 8);
    const int stepY = std::max(8, view->height() / 8);
    // Starts at the middle and steps up and left only, and stops before row and column 0, so
    // points right of or below the middle are not tried.
    for (int y = view->height() / 2; y > 0; y -= stepY) {
        for (int x = view->width() / 2; x > 0; x -= stepX) {
            const QPoint at(x, y);
            if (!shown.contains(at))
                continue;
            // childAt gives the topmost widget at that point of the window, so a sibling laid over
            // the view is caught.
            QWidget *under = window->childAt(view->mapTo(window, at));
            // The hit must be the view or inside it; anything else covers the content there.
            if (!under || (under != view && !view->isAncestorOf(under)))
                continue;
            bool onField = false;
            // Any text field between the hit widget and the view rules the point out.
            for (QWidget *w = under; w && w != view; w = w->parentWidget())
                onField = onField || platform::TouchFocus::isTextField(w);
            if (!onField)
                return at;
        }
    }
    return {-1, -1};
}

// Whether another screen, presented over the area's own, covers all of what
// its parents leave on display: the area is out of sight then, not out of a
// finger's reach.
bool underAnotherScreen(QAbstractScrollArea *area)
{
    QWidget *view = area->viewport();
    QWidget *window = view->window();
    QWidget *own = window;
    // The nearest Screen from the area upward, the area itself included; the window when there is
    // none.
    for (QWidget *w = area; w && w != window; w = w->parentWidget()) {
        if (qobject_cast<platform::Screen *>(w)) {
            own = w;
            break;
        }
    }
    const QRect shown = unclipped(view);
    // Samples the visible part on a grid of about eighths, at least 8 pixels apart.
    for (int y = shown.top(); y <= shown.bottom(); y += std::max(8, shown.height() / 8)) {
        for (int x = shown.left(); x <= shown.right(); x += std::max(8, shown.width() / 8)) {
            QWidget *under = window->childAt(view->mapTo(window, QPoint(x, y)));
            // A single sample point showing the area's own screen, or nothing, means it is not
            // covered.
            if (!under || under == own || own->isAncestorOf(under))
                return false;
        }
    }
    return true;
}

} // namespace

QRect barPart(const QScrollBar *bar, int subControl)
{
    // Fills the option the way the bar's own painting would, so the style gives the same rects the
    // user sees.
    QStyleOptionSlider option;
    option.initFrom(bar);
    option.subControls = QStyle::SC_All;
    option.orientation = bar->orientation();
    // Some styles read orientation from this state flag rather than from the orientation field.
    if (bar->orientation() == Qt::Horizontal)
        option.state |= QStyle::State_Horizontal;
    option.minimum = bar->minimum();
    option.maximum = bar->maximum();
    option.sliderPosition = bar->sliderPosition();
    option.sliderValue = bar->value();
    option.singleStep = bar->singleStep();
    option.pageStep = bar->pageStep();
    // subControl arrives as an int so that the header need not include QStyle; it is cast back
    // here.
    return bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SubControl(subControl), bar);
}

::testing::AssertionResult barAnswers(QScrollBar *bar)
{
    // A bar without a range cannot page, so there is nothing to check.
    if (!bar || !bar->isVisible() || bar->maximum() <= bar->minimum())
        return ::testing::AssertionFailure() << "no bar with a range on display";
    const bool vertical = bar->orientation() == Qt::Vertical;
    const auto along = [vertical](QPoint p) { return vertical ? p.y() : p.x(); };
    const auto at = [vertical](QPoint base, int position) {
        return vertical ? QPoint(base.x(), position) : QPoint(position, base.y());
    };

    // A tap in the groove on the side with room pages that way.
    const bool forward = bar->value() < bar->maximum();
    const QRect handle = barPart(bar, QStyle::SC_ScrollBarSlider);
    const QRect groove = barPart(bar, QStyle::SC_ScrollBarGroove);
    // Six pixels past the handle, kept two pixels inside the groove's end. With the handle ending
    // at 100 and the groove at 300, the spot is 106.
    const int spot = forward ? std::min(along(handle.bottomRight()) + 6, along(groove.bottomRight()) - 2)
                             : std::max(along(handle.topLeft()) - 6, along(groove.topLeft()) + 2);
    const QPoint inGroove = at(handle.center(), spot);
    // A handle near the groove's end can leave no such point, or one that is clipped away.
    if (!groove.contains(inGroove) || handle.contains(inGroove) || !unclipped(bar).contains(inGroove))
        return ::testing::AssertionFailure() << "no room in the groove beside the handle";
    const int before = bar->value();
    fingerTapThroughWindow(bar, inGroove);
    spin(30);
    // About a page: text views page by whole lines, one more or less.
    const int room = forward ? bar->maximum() - before : before - bar->minimum();
    // For example, with pageStep 50, room 30 and singleStep 1: page is 30 and slack is 1, so went
    // must be 29 or 30.
    const int page = std::min(bar->pageStep(), room);
    const int slack = std::min(bar->singleStep(), bar->pageStep() / 2);
    const int went = forward ? bar->value() - before : before - bar->value();
    if (went < page - slack || went > std::min(room, page + slack) || went <= 0)
        return ::testing::AssertionFailure() << "a tap in the groove moved it from " << before << " to "
                                             << bar->value() << ", not by about a page (" << bar->pageStep() << ")";

    // The handle follows a drag towards the room left.
    const int dragged = bar->value();
    const bool further = dragged < bar->maximum();
    const QRect moved = barPart(bar, QStyle::SC_ScrollBarSlider);
    // A quarter of the groove's length, between 4 and 40 pixels, signed towards the room left. A
    // 200-pixel groove gives 40.
    const int length = std::max(4, std::min(40, along(QPoint(groove.width(), groove.height())) / 4)) * (further ? 1 : -1);
    fingerDrag(bar, moved.center(), vertical ? QPoint(0, length) : QPoint(length, 0));
    spin(30);
    // Only the direction is checked, not the distance.
    if (further ? bar->value() <= dragged : bar->value() >= dragged)
        return ::testing::AssertionFailure() << "a drag of the handle left it at " << bar->value();
    return ::testing::AssertionSuccess();
}

QStringList expectEveryScrollAreaDrags(QWidget *root)
{
    QStringList dragged;
    if (!root)
        return dragged;
    // findChildren searches the whole tree under root, nested areas included, but not root itself.
    const QList<QAbstractScrollArea *> areas = root->findChildren<QAbstractScrollArea *>();
    for (QAbstractScrollArea *area : areas) {
        // Skips areas that are hidden, clipped away entirely, marked kineticOwnGestures, or that
        // are text fields.
        if (!area->isVisible() || unclipped(area->viewport()).isEmpty()
            || area->property("kineticOwnGestures").toBool() || platform::TouchFocus::isTextField(area))
            continue;
        QScrollBar *across = area->horizontalScrollBar();
        QScrollBar *down = area->verticalScrollBar();
        // Neither bar has a range, so there is nothing to drag.
        if (across->maximum() <= across->minimum() && down->maximum() <= down->minimum())
            continue;
        const std::string name = std::string(area->metaObject()->className()) + " \""
                                 + area->objectName().toStdString() + "\"";
        const QPoint from = dragStartIn(area);
        // With no reachable point, an area covered by another screen is skipped quietly; any other
        // such area is a failure below.
        if (from == QPoint(-1, -1) && underAnotherScreen(area))
            continue;
        if (from == QPoint(-1, -1)) {
            ADD_FAILURE() << name << ": no place of its view a finger can reach";
            continue;
        }
        const QPoint before(across->value(), down->value());
        const QWidget *view = area->viewport();
        const QPoint step = pixelsPerStep(area);
        // Towards the end of each axis it can scroll, then back.
        for (const auto &[bar, span] : {std::pair{down, view->height()}, std::pair{across, view->width()}}) {
            if (bar->maximum() <= bar->minimum())
                continue;
            const bool vertical = bar == down;
            // The room in pixels towards the maximum when there is any, otherwise towards the
            // minimum.
            const int room = (bar->value() < bar->maximum() ? bar->maximum() - bar->value() : bar->value() - bar->minimum())
                             * (vertical ? step.y() : step.x());
            // A negative finger move sends the content towards the maximum, since the wanted move
            // is -by.
            const int sign = bar->value() < bar->maximum() ? -1 : 1;
            // With room 500 and a view 300 tall, the length is min(max(500, 30), 100) = 100 and by
            // is (0, -100).
            const int length = std::min(std::max(room, 30), span / 3) * sign;
            const QPoint by = vertical ? QPoint(0, length) : QPoint(length, 0);
            EXPECT_TRUE(dragMovesContent(area, from, by)) << name << (vertical ? ", up and down" : ", across");
            EXPECT_TRUE(dragMovesContent(area, from, -by)) << name << (vertical ? ", back" : ", back across");
        }
        for (QScrollBar *bar : {down, across}) {
            if (bar->isVisible() && bar->maximum() > bar->minimum() && !unclipped(bar).isEmpty()) {
                EXPECT_TRUE(barAnswers(bar)) << name << (bar == down ? ", its bar" : ", its bar across");
            }
        }
        // Puts both bars back where they were, since the drags and barAnswers moved them.
        across->setValue(before.x());
        down->setValue(before.y());
        flush();
        // Only areas that went through every check are named.
        dragged << QString::fromStdString(name);
    }
    return dragged;
}

} // namespace testsupport
