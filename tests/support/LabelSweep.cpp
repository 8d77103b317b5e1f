/*
 * Checks that the labels and buttons on display under a widget show their text uncut, and holds
 * two helpers for text colour and restyling. Each check walks the widget tree with findChildren
 * and skips what is hidden, empty or not plain text. drawnText gives the string and font a label
 * really paints, platform::textInk measures the ink of that text or of one number in it, and
 * visiblePart clips the label to what its parents leave on display. inside compares the two with a
 * half-pixel slack. Failures go through ADD_FAILURE, so one sweep reports every cut label.
 */
#include "support/LabelSweep.h"

#include "platform/ElidingButton.h"
#include "platform/ElidingLabel.h"
#include "platform/FittingLabel.h"
#include "platform/LabelText.h"
#include "platform/TextInk.h"

#include <QAbstractScrollArea>
#include <QFontMetricsF>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace testsupport {

namespace {

// A number found in a text: where it starts and how many UTF-16 units it spans, so its ink can be
// measured inside the drawn string, and its digits for comparing.
struct Number
{
    qsizetype start;
    qsizetype length;
    QString digits;
};

QList<Number> numbersIn(const QString &text)
{
    // Digit runs joined by '.' or ',' count as one number: "¥168.0" gives "168.0" at start 1,
    // length 5, and "1,234.5" gives one number, not three.
    static const QRegularExpression number(QStringLiteral("\\d+(?:[.,]\\d+)*"));
    QList<Number> found;
    // Matches come left to right and never overlap, so the shown and wanted lists line up in
    // order.
    for (auto it = number.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        found.append({m.capturedStart(), m.capturedLength(), m.captured()});
    }
    return found;
}

// What the widget's parents leave of it on display, in its own coordinates:
// its rect cut by each parent's up to the window, or up to a scroll area's
// viewport, whose content moves under it.
QRect visiblePart(const QWidget *label)
{
    // Starts from the label's whole rect in its own coordinates, before any parent clips it.
    QRect part = label->rect();
    const QWidget *child = label;
    // The walk ends at the first window (a label that is itself a window is never clipped) or when
    // no parent is left.
    for (const QWidget *parent = label->parentWidget(); parent && !child->isWindow();
         child = parent, parent = parent->parentWidget()) {
        // A parent that is a scroll area's viewport does not clip, and nothing above it does
        // either: its content scrolls under it, so a row is judged by itself and the parents below
        // the viewport.
        if (const auto *area = qobject_cast<const QAbstractScrollArea *>(parent->parentWidget());
            area && area->viewport() == parent)
            break;
        // Each parent's rect is mapped into the label's coordinates. For a label at (10, 5) in a
        // 100 x 20 parent, this is (-10, -5, 100, 20), which cuts a 120 x 10 label to (0, 0, 90,
        // 10).
        part &= QRect(label->mapFrom(parent, QPoint(0, 0)), parent->size());
    }
    return part;
}

// Edges are compared with left + width rather than QRect::right(), so a 90-wide rect at 0 allows
// ink up to 90.5. An ink right edge of 90.4 passes, and 90.6 fails.
bool inside(const QRectF &ink, const QRect &rect)
{
    // A glyph's box may reach a hair past the pixel it ends on.
    const qreal slack = 0.5;
    return ink.left() >= rect.left() - slack && ink.top() >= rect.top() - slack
           && ink.right() <= rect.left() + rect.width() + slack && ink.bottom() <= rect.top() + rect.height() + slack;
}

// Builds "outer/inner/label" from the nearest child of the window down to the label. Each step
// uses the object name, or the class name when the name is empty. The window itself is left out.
std::string describe(const QWidget *label)
{
    QString path;
    for (const QWidget *w = label; w && !w->isWindow(); w = w->parentWidget()) {
        const QString part = w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                                       : w->objectName();
        path = path.isEmpty() ? part : part + QLatin1Char('/') + path;
    }
    return path.toStdString();
}

std::string rectText(const QRectF &r)
{
    return QStringLiteral("(%1, %2 %3 x %4)")
        .arg(r.x(), 0, 'f', 1)
        .arg(r.y(), 0, 'f', 1)
        .arg(r.width(), 0, 'f', 1)
        .arg(r.height(), 0, 'f', 1)
        .toStdString();
}

// isVisible is false when the label or any parent is hidden; a zero-sized label has nothing on
// display either.
bool onDisplay(const QWidget *label) { return label->isVisible() && !label->size().isEmpty(); }

} // namespace

// A FittingLabel reports its own shown font. The other labels are polished first so that font()
// reflects any style sheet before it is read.
DrawnText drawnText(const QLabel *label)
{
    if (const auto *fitting = qobject_cast<const platform::FittingLabel *>(label))
        return {fitting->shownText(), fitting->shownFont()};
    label->ensurePolished();
    if (const auto *eliding = qobject_cast<const platform::ElidingLabel *>(label))
        return {eliding->shownText(), eliding->font()};
    return {label->text(), label->font()};
}

// Only labels whose full text holds a number are counted and checked.
int expectNumbersWhole(QWidget *root, const std::string &where)
{
    int checked = 0;
    for (const QLabel *label : root->findChildren<QLabel *>()) {
        if (!onDisplay(label) || !platform::isPlainTextLabel(label))
            continue;
        const QList<Number> numbers = numbersIn(label->text());
        if (numbers.isEmpty())
            continue;
        ++checked;
        const DrawnText drawn = drawnText(label);
        const std::string name = describe(label);
        // The number lists are compared in order. "¥16…" shown for "¥168.0" gives ["16"] against
        // ["168.0"] and fails, and the ink check is skipped because the positions no longer match.
        const QList<Number> shown = numbersIn(drawn.text);
        QStringList wanted, got;
        for (const Number &n : numbers)
            wanted << n.digits;
        for (const Number &n : shown)
            got << n.digits;
        if (wanted != got) {
            ADD_FAILURE() << where << ": " << name << " shows \"" << drawn.text.toStdString() << "\" of \""
                          << label->text().toStdString() << "\": a number lost digits";
            continue;
        }
        const QRect textRect = platform::labelTextRect(label);
        const int flags = platform::labelDrawFlags(label);
        const QRect room = visiblePart(label);
        for (const Number &n : shown) {
            // Each number's ink is measured inside the drawn text, at its start there, with the
            // rect and flags the label paints with.
            const QRectF ink = platform::textInk(drawn.text, drawn.font, label, textRect, flags, n.start, n.length);
            if (!inside(ink, room)) {
                ADD_FAILURE() << where << ": " << name << " cuts " << n.digits.toStdString() << " of \""
                              << label->text().toStdString() << "\": its ink " << rectText(ink) << " at "
                              << drawn.font.pixelSize() << " px lies outside " << rectText(room);
            }
        }
    }
    return checked;
}

// Counts every plain label on display, with or without a number, and then the buttons as well.
int expectNothingCut(QWidget *root, const std::string &where)
{
    int checked = 0;
    for (const QLabel *label : root->findChildren<QLabel *>()) {
        if (!onDisplay(label) || !platform::isPlainTextLabel(label))
            continue;
        ++checked;
        // A label flagged "turned" is measured from its "shownFont" and "turnedRoom" properties.
        // The text's advance must fit turnedRoom, the line height must fit the label's width, and
        // the whole label must be on display. A 130 px text in 120 px of room fails.
        if (label->property("turned").toBool()) {
            // A text drawn a quarter turn lies along the label's height, in
            // the font the label tells.
            const QFontMetricsF metrics(label->property("shownFont").value<QFont>(), label);
            const qreal length = metrics.horizontalAdvance(label->text());
            const int room = label->property("turnedRoom").toInt();
            if (length > room + 0.5 || metrics.height() > label->width() + 0.5
                || visiblePart(label) != label->rect()) {
                ADD_FAILURE() << where << ": " << describe(label) << " cuts its turned text \""
                              << label->text().toStdString() << "\": " << length << " px long in " << room
                              << " px";
            }
            continue;
        }
        const DrawnText drawn = drawnText(label);
        const QRectF ink = platform::textInk(drawn.text, drawn.font, label, platform::labelTextRect(label),
                                             platform::labelDrawFlags(label));
        const QRect room = visiblePart(label);
        if (!inside(ink, room)) {
            ADD_FAILURE() << where << ": " << describe(label) << " cuts \"" << drawn.text.toStdString()
                          << "\": its ink " << rectText(ink) << " at " << drawn.font.pixelSize()
                          << " px lies outside " << rectText(room);
        }
    }
    // Only buttons with a text and no icon are checked. Their title's extent comes from the font's
    // advances, not from ink.
    for (const QPushButton *button : root->findChildren<QPushButton *>()) {
        if (!onDisplay(button) || button->text().isEmpty() || !button->icon().isNull())
            continue;
        ++checked;
        const auto *eliding = qobject_cast<const platform::ElidingButton *>(button);
        const QString shown = eliding ? eliding->shownText() : button->text();
        // The style centres the title in its room unless told otherwise;
        // its width is what has to fit, and the room has to be on display.
        const QRect titleRoom = platform::buttonTitleRect(button);
        // The room is the style's title rect cut by what the parents leave on display, so an
        // unclipped title still fails when its room is off screen.
        const QRect room = titleRoom & visiblePart(button);
        qreal widest = 0;
        const QFontMetricsF metrics(button->font());
        // A title broken with '\n' is as wide as its widest line.
        for (const QString &line : shown.split(QLatin1Char('\n')))
            widest = std::max(widest, metrics.horizontalAdvance(line));
        const bool leftAligned = button->styleSheet().contains(QLatin1String("text-align: left"));
        // A centred title of width 60 in a title room at left 10 and 100 wide spans 30 to 90. With
        // "text-align: left" in the button's own sheet, it starts at 10.
        const qreal left = leftAligned ? titleRoom.left() : titleRoom.left() + (titleRoom.width() - widest) / 2;
        const qreal right = left + widest;
        if (left < room.left() - 0.5 || right > room.left() + room.width() + 0.5) {
            ADD_FAILURE() << where << ": " << describe(button) << " cuts its title \"" << shown.toStdString()
                          << "\": it spans " << left << " to " << right << " px, " << rectText(room)
                          << " is on display";
        }
    }
    return checked;
}

// Renders the widget with grab() and scans every pixel; RGB32 drops alpha. Starting at white means
// an all-white image returns white. The strict '<' keeps the first darkest pixel in row order.
QColor darkestPixel(QWidget *widget)
{
    const QImage image = widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QColor darkest(Qt::white);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.lightness() < darkest.lightness())
                darkest = c;
        }
    }
    return darkest;
}

// Ancestors are prepended, so the topmost sheet is set first, then the descendants in findChildren
// order. QPointer skips any widget deleted while the earlier sheets are set, and the count still
// includes it.
int polishAnew(QWidget *root)
{
    // From the top down: a sheet set again polishes what lies under it too.
    QList<QPointer<QWidget>> styled;
    for (QWidget *w = root; w; w = w->parentWidget()) {
        if (!w->styleSheet().isEmpty())
            styled.prepend(w);
    }
    for (QWidget *w : root->findChildren<QWidget *>()) {
        if (!w->styleSheet().isEmpty())
            styled.append(w);
    }
    for (const QPointer<QWidget> &w : std::as_const(styled)) {
        if (w)
            w->setStyleSheet(w->styleSheet());
    }
    return int(styled.size());
}

// The null check is fatal and returns at once; the later checks are EXPECTs, so a label that is
// hidden, elided and cut reports all three.
void expectShowsWhole(const QLabel *label, const std::string &where)
{
    ASSERT_NE(label, nullptr) << where;
    const std::string name = describe(label);
    EXPECT_TRUE(onDisplay(label)) << where << ": " << name << " is not on display";
    const DrawnText drawn = drawnText(label);
    EXPECT_EQ(drawn.text, label->text()) << where << ": " << name << " shows part of its text";
    const QRectF ink = platform::textInk(drawn.text, drawn.font, label, platform::labelTextRect(label),
                                         platform::labelDrawFlags(label));
    const QRect room = visiblePart(label);
    EXPECT_TRUE(inside(ink, room)) << where << ": " << name << " \"" << label->text().toStdString()
                                   << "\": its ink " << rectText(ink) << " at " << drawn.font.pixelSize()
                                   << " px lies outside " << rectText(room);
}

} // namespace testsupport
