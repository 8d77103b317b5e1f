// Scroll areas under a finger: a drag on the content scrolls it and glides
// on after a quick release, the item it started on does not act, a tap in
// place does at once; a strip that scrolls one way passes drags the other
// way to the list around it; text fields keep their mouse selection. Input
// goes through the window, as the window system delivers it, so that the
// gesture sees it.
#include "platform/KineticScroll.h"
#include "platform/Screen.h"
#include "support/Gestures.h"
#include "support/ScrollChecks.h"

#include "InputHelpers.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QScroller>
#include <QTest>
#include <QTextEdit>
#include <QVBoxLayout>
#include <QWindow>

using namespace platform;
using testsupport::dragMovesContent;
using testsupport::dragSlack;
using testsupport::dragsAndTaps;
using testsupport::fingerDrag;
using testsupport::fingerTapThroughWindow;
using testsupport::scrollPlace;
using testsupport::waitForRest;

namespace {

// A column of buttons that take no keyboard, as the app's lists hold.
struct ButtonList
{
    QScrollArea *area = nullptr;
    QList<QPushButton *> buttons;
    QList<int> clicks;
};

// The buttons count their clicks into list: it must stay where it is.
void buildButtonList(ButtonList &list, QWidget *parent, int count, QSize viewSize)
{
    list.area = new QScrollArea(parent);
    list.area->setFrameShape(QFrame::NoFrame);
    auto *content = new QWidget;
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    list.clicks.fill(0, count);
    for (int i = 0; i < count; ++i) {
        auto *button = new QPushButton(QStringLiteral("row %1").arg(i), content);
        button->setFocusPolicy(Qt::NoFocus);
        button->setFixedHeight(40);
        layout->addWidget(button);
        QObject::connect(button, &QPushButton::clicked, button, [&clicks = list.clicks, i] { ++clicks[i]; });
        list.buttons.append(button);
    }
    list.area->setWidget(content);
    list.area->setWidgetResizable(true);
    list.area->setGeometry(QRect(QPoint(20, 20), viewSize));
    list.area->show();
}

class KineticScrollTest : public platformtest::ShownWindowTest
{
protected:
    QWidget *window() const { return ScreenHost::window(); }
};

TEST_F(KineticScrollTest, AListScrollsUnderADragAndItsRowsActOnlyOnATapInPlace)
{
    ButtonList list;
    buildButtonList(list, window(), 20, QSize(300, 200));
    testsupport::flush();
    ASSERT_TRUE(KineticScroll::isKinetic(list.area));

    // Up and down again, each drag starting on a row.
    EXPECT_TRUE(dragsAndTaps(list.area, list.buttons[3], QPoint(0, -90), [&] { return list.clicks[3] > 0; }));
    EXPECT_EQ(list.clicks[3], 1) << "the tap in place acted once";
    EXPECT_TRUE(dragsAndTaps(list.area, list.buttons[4], QPoint(0, 60), [&] { return list.clicks[4] > 0; }));
    int others = 0;
    for (int i = 0; i < list.clicks.size(); ++i)
        others += (i == 3 || i == 4) ? 0 : list.clicks[i];
    EXPECT_EQ(others, 0) << "no other row acted";
}

TEST_F(KineticScrollTest, AQuickFlickGlidesOnAndAPressStopsTheGlide)
{
    ButtonList list;
    buildButtonList(list, window(), 60, QSize(300, 200));
    testsupport::flush();
    QScrollBar *down = list.area->verticalScrollBar();

    // A finger held still before it lifts leaves the content where it is.
    EXPECT_TRUE(dragMovesContent(list.area, QPoint(150, 150), QPoint(0, -100)));
    const int afterHeldDrag = down->value();

    fingerDrag(list.area->viewport(), QPoint(150, 150), QPoint(0, -100), 0);
    const int atRelease = down->value();
    waitForRest(list.area);
    EXPECT_GT(down->value(), atRelease + 20) << "a flick glides on past the finger";
    EXPECT_GT(atRelease, afterHeldDrag);
    int clicks = 0;
    for (int c : list.clicks)
        clicks += c;
    EXPECT_EQ(clicks, 0) << "neither drag tapped a row";
}

// Lists put back the rows that leave their view and make them anew on a
// reload, also under a finger. Whatever becomes of the row a drag started
// on, the list follows the finger to its end, its release ends the drag,
// and the list is free again: a tap acts at once, its bar moves it.
TEST_F(KineticScrollTest, ADragEndsWhateverBecomesOfTheRowItStartedOn)
{
    enum class Fate { Hidden, Deleted };
    const struct
    {
        const char *name;
        Fate fate;
        int after; // pixels the finger has come when it happens
    } cases[] = {
        {"hidden while the list follows the finger", Fate::Hidden, 40},
        {"deleted while the list follows the finger", Fate::Deleted, 40},
        {"hidden before the finger moves", Fate::Hidden, 0},
        {"deleted before the finger moves", Fate::Deleted, 0},
    };
    for (const auto &c : cases) {
        ButtonList list;
        buildButtonList(list, window(), 20, QSize(300, 200));
        testsupport::flush();
        QWidget *view = list.area->viewport();
        QScroller *scroller = QScroller::scroller(view);
        QPointer<QPushButton> pressed = list.buttons[2];
        const QPoint from = pressed->mapTo(view, pressed->rect().center());
        const QPoint by(0, -120);
        bool happened = false;
        fingerDrag(view, from, by, 150, [&](QPoint moved) {
            if (happened || -moved.y() < c.after)
                return;
            happened = true;
            if (c.fate == Fate::Hidden)
                pressed->hide();
            else
                delete pressed.data();
        });
        ASSERT_TRUE(happened) << c.name;
        waitForRest(list.area);
        EXPECT_EQ(scroller->state(), QScroller::Inactive) << c.name;
        EXPECT_NEAR(scrollPlace(list.area).y(), -by.y(), dragSlack(list.area)) << c.name << ": the list follows to the end";
        EXPECT_EQ(list.clicks[2], 0) << c.name;

        QPushButton *next = list.buttons[5];
        ASSERT_TRUE(view->rect().contains(next->mapTo(view, next->rect().center()))) << c.name;
        fingerTapThroughWindow(next, next->rect().center());
        EXPECT_EQ(list.clicks[5], 1) << c.name << ": the next tap";
        list.area->verticalScrollBar()->setValue(0);
        testsupport::spin(100);
        EXPECT_EQ(list.area->verticalScrollBar()->value(), 0) << c.name << ": the bar";
        delete list.area;
    }
}

// A list of rows, one of them a strip of buttons that scrolls across only.
TEST_F(KineticScrollTest, AStripAcrossTakesDragsAlongItAndPassesDragsAcrossToItsList)
{
    auto *outer = new QScrollArea(window());
    outer->setFrameShape(QFrame::NoFrame);
    outer->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < 3; ++i) {
        auto *row = new QPushButton(QStringLiteral("above %1").arg(i), content);
        row->setFixedHeight(60);
        column->addWidget(row);
    }
    auto *strip = new QScrollArea(content);
    strip->setFrameShape(QFrame::NoFrame);
    strip->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    strip->setFixedHeight(60);
    auto *chips = new QWidget;
    auto *row = new QHBoxLayout(chips);
    row->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < 12; ++i) {
        auto *chip = new QPushButton(QStringLiteral("chip %1").arg(i), chips);
        chip->setFixedSize(100, 40);
        row->addWidget(chip);
    }
    strip->setWidget(chips);
    column->addWidget(strip);
    for (int i = 0; i < 10; ++i) {
        auto *below = new QPushButton(QStringLiteral("below %1").arg(i), content);
        below->setFixedHeight(60);
        column->addWidget(below);
    }
    outer->setWidget(content);
    outer->setWidgetResizable(true);
    outer->setGeometry(20, 20, 400, 300);
    outer->show();
    testsupport::flush();
    ASSERT_TRUE(KineticScroll::isKinetic(outer));
    ASSERT_TRUE(KineticScroll::isKinetic(strip));
    ASSERT_GT(strip->horizontalScrollBar()->maximum(), 0);
    ASSERT_EQ(strip->verticalScrollBar()->maximum(), 0);

    const QPoint onStrip = strip->viewport()->rect().center();
    const QPoint listBefore = scrollPlace(outer);
    EXPECT_TRUE(dragMovesContent(strip, onStrip, QPoint(-150, 0))) << "along the strip";
    EXPECT_EQ(scrollPlace(outer), listBefore) << "a drag along the strip leaves the list";

    const QPoint stripBefore = scrollPlace(strip);
    const QPoint inList = strip->viewport()->mapTo(outer->viewport(), onStrip);
    EXPECT_TRUE(dragMovesContent(outer, inList, QPoint(0, -80))) << "across the strip";
    EXPECT_EQ(scrollPlace(strip), stripBefore) << "a drag across the strip leaves it";
}

// Dragging across a field selects its text, as a mouse does: an editable
// field or text area never scrolls under a drag, and neither does the area
// around the field. A read-only text scrolls like any list, a plain text
// (which scrolls by lines) a line at a time.
TEST_F(KineticScrollTest, TextFieldsKeepTheirMouseSelection)
{
    // An area that scrolls both ways, so any drag on it could scroll it.
    auto *area = new QScrollArea(window());
    auto *content = new QWidget;
    content->setFixedSize(900, 900);
    auto *field = new QLineEdit(QStringLiteral("a field with some words in it"), content);
    field->setGeometry(20, 20, 260, 30);
    area->setWidget(content);
    area->setGeometry(20, 20, 300, 300);

    auto *notes = new QTextEdit(window());
    notes->setPlainText(QStringLiteral("many lines\n").repeated(60));
    notes->setGeometry(340, 20, 300, 200);
    auto *readOnly = new QTextEdit(window());
    readOnly->setReadOnly(true);
    readOnly->setPlainText(QStringLiteral("many lines\n").repeated(60));
    readOnly->setGeometry(660, 20, 300, 200);
    // Its bar counts lines, not pixels.
    auto *plain = new QPlainTextEdit(window());
    plain->setReadOnly(true);
    plain->setPlainText(QStringLiteral("many lines\n").repeated(60));
    plain->setGeometry(340, 240, 300, 200);
    area->show();
    notes->show();
    readOnly->show();
    plain->show();
    testsupport::flush();

    ASSERT_TRUE(KineticScroll::isKinetic(area));
    EXPECT_FALSE(KineticScroll::isKinetic(notes)) << "an editable text area";
    EXPECT_TRUE(KineticScroll::isKinetic(readOnly)) << "a read-only text";

    const QPoint areaBefore = scrollPlace(area);
    // Leftwards: the content could follow (it lies at its start).
    fingerDrag(field, QPoint(240, 15), QPoint(-150, 5));
    waitForRest(area);
    EXPECT_EQ(scrollPlace(area), areaBefore) << "a drag on a field leaves its area";
    EXPECT_FALSE(field->selectedText().isEmpty()) << "and selects text";

    fingerDrag(notes->viewport(), QPoint(10, 10), QPoint(100, 120));
    EXPECT_TRUE(notes->textCursor().hasSelection());
    EXPECT_EQ(notes->verticalScrollBar()->value(), 0);

    EXPECT_TRUE(dragMovesContent(readOnly, QPoint(150, 150), QPoint(0, -100)));
    ASSERT_TRUE(KineticScroll::isKinetic(plain));
    EXPECT_TRUE(dragMovesContent(plain, QPoint(150, 150), QPoint(0, -100))) << "a plain text";
    EXPECT_TRUE(dragMovesContent(plain, QPoint(150, 50), QPoint(0, 60))) << "a plain text, back";

    // A line field turned read-only scrolls with its area.
    field->setReadOnly(true);
    const QPoint beforeReadOnlyDrag = scrollPlace(area);
    fingerDrag(field, QPoint(200, 15), QPoint(-100, 0));
    waitForRest(area);
    EXPECT_NE(scrollPlace(area), beforeReadOnlyDrag) << "a read-only field scrolls with its area";
}

TEST_F(KineticScrollTest, AnAreaWithGesturesOfItsOwnIsLeftToThem)
{
    auto *own = new QScrollArea(window());
    KineticScroll::keepOwnGestures(own);
    auto *content = new QWidget;
    content->setFixedSize(200, 900);
    own->setWidget(content);
    own->setGeometry(20, 20, 200, 200);
    own->show();
    testsupport::flush();
    EXPECT_FALSE(KineticScroll::isKinetic(own));
    fingerDrag(own->viewport(), QPoint(100, 150), QPoint(0, -100));
    EXPECT_EQ(own->verticalScrollBar()->value(), 0);
}

// Content that fits its area has nothing to scroll: a press reaches the
// button at once, as it does outside any area.
TEST_F(KineticScrollTest, AnAreaWithNothingToScrollPassesThePressAtOnce)
{
    ButtonList list;
    buildButtonList(list, window(), 3, QSize(300, 200));
    testsupport::flush();
    QWindow *handle = window()->windowHandle();
    const QPoint at = list.buttons[1]->mapTo(window(), list.buttons[1]->rect().center());
    QTest::mousePress(handle, Qt::LeftButton, Qt::NoModifier, at);
    EXPECT_TRUE(list.buttons[1]->isDown());
    QTest::mouseRelease(handle, Qt::LeftButton, Qt::NoModifier, at);
    EXPECT_EQ(list.clicks[1], 1);
}

} // namespace
