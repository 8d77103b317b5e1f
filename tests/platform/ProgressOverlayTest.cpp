/*
 * Checks the progress overlay. showOver puts a child over a view that fills it and swallows taps
 * and key input meant for what lies beneath. The overlay stays until remove() and is deleted
 * later. The fixture builds a root screen holding a button and a text field and counts the
 * button's clicks. TearDown removes any overlay still listed by visibleOverlays, so no blocking
 * layer leaks into the next case. The other cases cover the busy spinner, opt-in recording of
 * texts, stacked overlays, covering only part of a screen, and an alert shown above a window-wide
 * overlay.
 */
#include "platform/Alert.h"
#include "platform/ProgressOverlay.h"
#include "platform/Screen.h"
#include "support/TestEnv.h"

#include "InputHelpers.h"

#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace platform;
using platformtest::tap;
using platformtest::tapAt;

// A screen with a button and a text field, shown as the window's root.
class ProgressOverlayTest : public testsupport::FreshRootsTest
{
protected:
    void SetUp() override
    {
        FreshRootsTest::SetUp();
        // The host is reset before building, so the new screen becomes the root of an empty
        // window.
        ScreenHost::reset();
        screen = new Screen;
        button = new QPushButton(QStringLiteral("下单"), screen);
        button->setGeometry(100, 100, 120, 44);
        QObject::connect(button, &QPushButton::clicked, [this] { ++clicks; });
        field = new QLineEdit(screen);
        field->setGeometry(100, 200, 200, 30);
        screen->makeRoot();
        ScreenHost::window()->show();
    }
    void TearDown() override
    {
        // Overlays left by a failed case are removed before the host is reset.
        for (ProgressOverlay *overlay : ProgressOverlay::visibleOverlays())
            overlay->remove();
        ScreenHost::reset();
        FreshRootsTest::TearDown();
    }
    // The button's centre in window coordinates. A tap sent there is hit-tested from the window
    // and so reaches whatever lies on top.
    QPoint buttonInWindow() const { return button->mapTo(ScreenHost::window(), button->rect().center()); }

    Screen *screen = nullptr;
    QPushButton *button = nullptr;
    QLineEdit *field = nullptr;
    int clicks = 0;
};

TEST_F(ProgressOverlayTest, BlocksTapsAndKeysUntilRemoved)
{
    tap(button);
    ASSERT_EQ(clicks, 1);
    field->setFocus();

    ProgressOverlay *overlay = ProgressOverlay::showOver(screen, QStringLiteral("正在下单，请稍后..."));
    EXPECT_EQ(overlay->parentWidget(), screen);
    // The overlay covers the whole screen it was shown over: its geometry equals screen->rect().
    EXPECT_EQ(overlay->geometry(), screen->rect());
    EXPECT_EQ(overlay->text(), QStringLiteral("正在下单，请稍后..."));
    EXPECT_EQ(ProgressOverlay::visibleOverlays(), QList<ProgressOverlay *>{overlay});

    // A tap where the button is lands on the overlay; one sent to the button is dropped.
    QWidget *hit = tapAt(ScreenHost::window(), buttonInWindow());
    EXPECT_TRUE(hit == overlay || overlay->isAncestorOf(hit));
    // A tap sent straight to the button is dropped as well, so clicks stays at 1.
    tap(button);
    EXPECT_EQ(clicks, 1);
    platformtest::typeText(field, QStringLiteral("12"));
    // Key input to the field that already had focus is swallowed too.
    EXPECT_EQ(field->text(), QString());

    overlay->remove();
    overlay->remove(); // twice is harmless
    EXPECT_TRUE(ProgressOverlay::visibleOverlays().isEmpty());
    tapAt(ScreenHost::window(), buttonInWindow());
    EXPECT_EQ(clicks, 2);
    platformtest::typeText(field, QStringLiteral("12"));
    EXPECT_EQ(field->text(), QStringLiteral("12"));

    // remove() does not delete at once. The object still exists until deferred deletes are
    // flushed.
    QPointer<ProgressOverlay> gone(overlay);
    platformtest::flushDeletes();
    EXPECT_TRUE(gone.isNull());
}

// White pixels the overlay paints outside its text: the spinner's spokes.
static int spinnerPixels(ProgressOverlay *overlay)
{
    // The overlay is rendered onto black, so only what it paints lightens pixels. Its text label
    // plus a 2-pixel margin is skipped, and pixels with a gray level above 160 are counted as
    // spinner.
    QImage image(overlay->size(), QImage::Format_ARGB32);
    image.fill(Qt::black);
    overlay->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    const QLabel *label = overlay->findChild<QLabel *>(QStringLiteral("progressText"));
    // With no visible label the rect is empty and excludes nothing, so any light text would count
    // as well.
    const QRect text = label && label->isVisible() ? label->geometry().adjusted(-2, -2, 2, 2) : QRect();
    int white = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (!text.contains(x, y) && qGray(image.pixel(x, y)) > 160)
                ++white;
    return white;
}

TEST_F(ProgressOverlayTest, ANoticeWithoutWorkShowsNoSpinner)
{
    ProgressOverlay *working = ProgressOverlay::showOver(screen, QStringLiteral("正在上传日志"));
    EXPECT_TRUE(working->isBusy());
    // More than 20 light pixels outside the text means a spinner was drawn.
    EXPECT_GT(spinnerPixels(working), 20);
    working->remove();

    ProgressOverlay *notice = ProgressOverlay::showOver(screen, QStringLiteral("上传失败"));
    // setBusy(false) leaves a plain notice: no spinner pixels, but the overlay still blocks input.
    notice->setBusy(false);
    EXPECT_FALSE(notice->isBusy());
    EXPECT_EQ(spinnerPixels(notice), 0);
    // Still an overlay: it blocks the screen while it shows.
    tap(button);
    EXPECT_EQ(clicks, 0);
    notice->setBusy(true);
    EXPECT_GT(spinnerPixels(notice), 20);
}

TEST_F(ProgressOverlayTest, TextsAreRecordedOnlyWhenAsked)
{
    // The application keeps no texts: it runs all day.
    ProgressOverlay::setRecordTextHistory(false);
    ProgressOverlay *overlay = ProgressOverlay::showOver(screen, QStringLiteral("一"));
    overlay->setText(QStringLiteral("二"));
    // Texts set while recording was off are not kept.
    EXPECT_TRUE(ProgressOverlay::textHistory().isEmpty());
    ProgressOverlay::setRecordTextHistory(true);
    overlay->setText(QStringLiteral("三"));
    // Setting the same text twice records it once.
    overlay->setText(QStringLiteral("三"));
    EXPECT_EQ(ProgressOverlay::textHistory(), QStringList{QStringLiteral("三")});
    // The history is shared static state, so it is cleared for later cases.
    ProgressOverlay::clearTextHistory();
}

TEST_F(ProgressOverlayTest, StackedOverlaysRemoveOneByOne)
{
    ProgressOverlay *first = ProgressOverlay::showOver(screen, QStringLiteral("正在加载..."));
    // Shown with empty text and false as a third argument; the text is set afterwards.
    ProgressOverlay *second = ProgressOverlay::showOver(screen, QString(), false);
    // visibleOverlays lists the overlays in the order they were shown.
    EXPECT_EQ(ProgressOverlay::visibleOverlays(), (QList<ProgressOverlay *>{first, second}));
    second->setText(QStringLiteral("正在发送..."));
    EXPECT_EQ(second->text(), QStringLiteral("正在发送..."));

    first->remove();
    EXPECT_EQ(ProgressOverlay::visibleOverlays(), QList<ProgressOverlay *>{second});
    tap(button);
    EXPECT_EQ(clicks, 0); // the other one still blocks
    second->remove();
    tap(button);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ProgressOverlayTest, OnlyTheCoveredViewIsBlocked)
{
    // An overlay over a part of the screen leaves the rest usable.
    auto *panel = new QWidget(screen);
    panel->setGeometry(500, 100, 300, 300);
    auto *inside = new QPushButton(QStringLiteral("内"), panel);
    int insideClicks = 0;
    QObject::connect(inside, &QPushButton::clicked, [&] { ++insideClicks; });
    panel->show();

    // Only the panel is covered: the button inside it is blocked, and the screen's own button
    // still takes its tap.
    ProgressOverlay *overlay = ProgressOverlay::showOver(panel, QStringLiteral("..."));
    tap(inside);
    tap(button);
    EXPECT_EQ(insideClicks, 0);
    EXPECT_EQ(clicks, 1);

    // It follows the view's size.
    panel->resize(400, 320);
    // The overlay follows the panel's resize and fills 400×320 from the panel's origin.
    EXPECT_EQ(overlay->geometry(), QRect(0, 0, 400, 320));
}

TEST_F(ProgressOverlayTest, AlertOverAWindowOverlayStaysUsable)
{
    // A window-wide overlay lies under the alert. The alert's button must still take its tap,
    // while the root's button stays blocked.
    ProgressOverlay::showOver(ScreenHost::window(), QStringLiteral("正在同步..."));
    int answered = 0;
    AlertView *alert = Alerts::notice(QStringLiteral("服务器连接失败"), [&] { ++answered; });
    QPushButton *ok = alert->findChild<QPushButton *>();
    ASSERT_NE(ok, nullptr);
    tap(ok);
    EXPECT_EQ(answered, 1);
    tap(button);
    EXPECT_EQ(clicks, 0);
}
