// Scroll bars made into the tablet's indicators: they lie over the content's
// edge, so that a strip keeps its whole frame for its content and gets no
// range across the way it scrolls, whatever style sheets its screen sets.
#include "platform/ScrollIndicators.h"
#include "support/Gestures.h"
#include "support/ScrollChecks.h"
#include "support/TestEnv.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <memory>

using platform::kScrollIndicatorThickness;

namespace {

const QColor kContent(200, 30, 30);

// A strip of buttons in a borderless area with its bars as the screens set
// them: across (a row of buttons as tall as the frame, no up-down bar) or
// down (a list as wide as the frame, no sideways bar).
struct Strip
{
    std::unique_ptr<QWidget> screen = std::make_unique<QWidget>();
    QScrollArea *area = nullptr;
    QList<QPushButton *> buttons;
    bool across = true;

    Strip(bool acrossStrip, int count)
        : across(acrossStrip)
    {
        screen->resize(1024, 768);
        area = new QScrollArea(screen.get());
        area->setFrameShape(QFrame::NoFrame);
        area->setWidgetResizable(false);
        area->setHorizontalScrollBarPolicy(across ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
        area->setVerticalScrollBarPolicy(across ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
        area->setGeometry(0, 100, across ? 400 : 300, across ? 58 : 200);
        auto *content = new QWidget;
        content->setAutoFillBackground(true);
        QPalette pal = content->palette();
        pal.setColor(QPalette::Window, kContent);
        content->setPalette(pal);
        const int step = 130;
        content->resize(across ? count * step : 300, across ? 58 : count * step);
        for (int i = 0; i < count; ++i) {
            auto *button = new QPushButton(QStringLiteral("%1").arg(i), content);
            button->setFocusPolicy(Qt::NoFocus);
            button->setGeometry(across ? QRect(i * step, 5, 120, 45) : QRect(5, i * step, 290, 120));
            buttons << button;
        }
        area->setWidget(content);
    }

    QScrollBar *bar() const { return across ? area->horizontalScrollBar() : area->verticalScrollBar(); }
    QScrollBar *crossBar() const { return across ? area->verticalScrollBar() : area->horizontalScrollBar(); }
};

} // namespace

// Each case: a strip across or down, its buttons overflowing it or not, the
// style sheets a screen may set around it, and the bars made indicators
// before the strip shows or once it is laid out.
TEST(ScrollIndicators, TheBarLiesOverTheContentAndLeavesNoRangeAcross)
{
    const struct
    {
        const char *name;
        bool across;
        int buttons;
        QString areaSheet;   // set on the area after the bars become indicators
        QString screenSheet; // set on the screen before
        bool onceShown;      // the bars become indicators once the strip shows
    } cases[] = {
        {"a row that scrolls", true, 10, {}, {}, false},
        {"a row that fits", true, 3, {}, {}, false},
        {"a list that scrolls", false, 10, {}, {}, false},
        {"a list that fits", false, 1, {}, {}, false},
        {"a row under a screen's sheet", true, 10, {}, QStringLiteral("QPushButton { color: black; }"), false},
        {"a list with a sheet of its own", false, 10, QStringLiteral("QScrollArea { background: white; }"), {}, false},
        {"a list with a sheet for its bars", false, 10, QStringLiteral("QScrollBar { background: green; }"),
         QStringLiteral("QWidget { font-size: 18px; }"), false},
        {"a row made so once shown", true, 10, {}, {}, true},
        {"a list made so once shown", false, 10, {}, {}, true},
    };
    for (const auto &c : cases) {
        Strip strip(c.across, c.buttons);
        strip.screen->setStyleSheet(c.screenSheet);
        if (c.onceShown) {
            strip.screen->show();
            testsupport::flush();
        }
        platform::useScrollIndicators(strip.area);
        strip.area->setStyleSheet(c.areaSheet);
        strip.screen->show();
        testsupport::flush();
        const bool overflows = c.buttons * 130 > (c.across ? 400 : 200);

        EXPECT_EQ(strip.area->viewport()->geometry(), strip.area->rect()) << c.name << ": the whole frame";
        EXPECT_EQ(strip.crossBar()->maximum(), 0) << c.name;
        EXPECT_EQ(strip.bar()->isVisible(), overflows) << c.name;
        EXPECT_EQ(strip.bar()->maximum() > 0, overflows) << c.name;
        if (overflows) {
            // A thin bar at the viewport's far edge, over the content.
            const QRect bar(strip.bar()->mapTo(strip.area, QPoint(0, 0)), strip.bar()->size());
            const QRect frame = strip.area->rect();
            const QRect edge = c.across ? QRect(0, frame.height() - kScrollIndicatorThickness, frame.width(),
                                                kScrollIndicatorThickness)
                                        : QRect(frame.width() - kScrollIndicatorThickness, 0,
                                                kScrollIndicatorThickness, frame.height());
            EXPECT_EQ(bar, edge) << c.name;
        }
        for (const QPushButton *button : std::as_const(strip.buttons)) {
            const QRect shown = testsupport::shownIn(strip.area, button);
            if (c.across)
                EXPECT_TRUE(shown.top() >= 0 && shown.bottom() < strip.area->viewport()->height()) << c.name;
            else
                EXPECT_TRUE(shown.left() >= 0 && shown.right() < strip.area->viewport()->width()) << c.name;
        }

        // A wheel turn across the strip's way never moves it that way (over
        // a row, a plain wheel turn scrolls it along); one along it scrolls,
        // as far as the last button.
        testsupport::wheelOver(strip.area->viewport(), c.across ? QPoint(0, -120) : QPoint(-120, 0));
        testsupport::flush();
        EXPECT_EQ(strip.crossBar()->value(), 0) << c.name;
        EXPECT_EQ(strip.bar()->value() > 0, c.across && overflows) << c.name;
        for (int notch = 0; notch < 50 && strip.bar()->value() < strip.bar()->maximum(); ++notch)
            testsupport::wheelOver(strip.area->viewport(), c.across ? QPoint(-120, 0) : QPoint(0, -120));
        testsupport::flush();
        EXPECT_EQ(strip.bar()->value(), strip.bar()->maximum()) << c.name;
        EXPECT_TRUE(strip.area->viewport()->rect().contains(testsupport::shownIn(strip.area, strip.buttons.last()))) << c.name;
        EXPECT_EQ(strip.crossBar()->value(), 0) << c.name;
    }
}

// The picture of a scrolled row: the handle is a thin shade over the
// content, and beside it the content shows through the bar's place.
TEST(ScrollIndicators, TheContentShowsThroughTheBarsPlace)
{
    Strip strip(true, 10);
    platform::useScrollIndicators(strip.area);
    strip.screen->show();
    testsupport::flush();
    const QPixmap grabbed = strip.area->grab();
    const QString dir = QStringLiteral(MENU_BINARY_DIR "/test-output/platform");
    QDir().mkpath(dir);
    grabbed.save(dir + QStringLiteral("/scroll-indicator-row.png"));

    const QImage image = grabbed.toImage();
    const int y = image.height() - kScrollIndicatorThickness / 2 - 1;
    // The handle, at the start: the content darkened, not a grey bar.
    const QColor handle = image.pixelColor(20, y);
    EXPECT_LT(handle.red(), kContent.red()) << handle.name().toStdString();
    EXPECT_GT(handle.red(), 2 * handle.green()) << handle.name().toStdString();
    // Past the handle, the content itself.
    EXPECT_EQ(image.pixelColor(image.width() - 20, y), kContent);
    // Above the bar, a button's lowest line is drawn as the button draws it.
    QPushButton *first = strip.buttons.first();
    const QPoint foot(first->width() / 2, first->height() - 1);
    EXPECT_EQ(image.pixelColor(first->mapTo(strip.area, foot)), first->grab().toImage().pixelColor(foot));
}
