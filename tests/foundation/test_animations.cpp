// The fly-to-cart animation: where the picture starts, rises and lands, when
// the completion runs, and that closing the screen does not stop it.
#include "foundation/Animations.h"
#include "support/TestEnv.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QPointer>
#include <QPushButton>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Records every position the flying picture takes.
class PathRecorder : public QObject
{
public:
    QList<QPoint> positions;
    QPointer<QWidget> picture;

    void watch(QWidget *controller)
    {
        picture = controller->findChild<QWidget *>(QLatin1String(Animations::kFlyPictureName));
        if (picture) {
            positions.append(picture->pos());
            picture->installEventFilter(this);
        }
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Move)
            positions.append(static_cast<QWidget *>(watched)->pos());
        return false;
    }
};

struct Stage
{
    std::unique_ptr<QWidget> controller = std::make_unique<QWidget>();
    QPushButton *flyBtn;
    QPushButton *cart;

    Stage(QRect buttonFrame, QRect cartFrame)
    {
        controller->resize(1024, 768);
        // The button sits in a panel of its own: its frame is converted.
        auto *panel = new QWidget(controller.get());
        panel->setGeometry(50, 500, 400, 200);
        flyBtn = new QPushButton(QStringLiteral("+"), panel);
        flyBtn->setGeometry(buttonFrame.translated(-50, -500));
        cart = new QPushButton(QStringLiteral("购物车"), controller.get());
        cart->setGeometry(cartFrame);
        controller->show();
    }
};

} // namespace

TEST(AnimationsTest, PictureRisesThenLandsOnTheTargetWhichPulsesOnce)
{
    // The cart straight above the button, 200 points higher: dx = 0.
    Stage stage(QRect(100, 600, 80, 60), QRect(110, 410, 60, 40));
    const QRect cartFrame = stage.cart->geometry();
    int calls = 0;
    bool finishedFlag = false;
    qreal scaleAtCompletion = 0;
    bool pictureGoneAtCompletion = false;
    qint64 completedAfter = 0;
    PathRecorder recorder;
    QElapsedTimer clock;
    clock.start();

    Animations::animationOf(stage.cart, stage.flyBtn, stage.controller.get(), [&](bool finished) {
        ++calls;
        finishedFlag = finished;
        completedAfter = clock.elapsed();
        const ScaleEffect *effect = ScaleEffect::of(stage.cart, false);
        scaleAtCompletion = effect ? effect->scale() : 1.0;
        pictureGoneAtCompletion = recorder.picture.isNull() || !recorder.picture->isVisible();
    });
    recorder.watch(stage.controller.get());

    // The picture: the button's rectangle inset by 10 points, on top.
    ASSERT_FALSE(recorder.picture.isNull());
    EXPECT_EQ(recorder.picture->geometry(), QRect(110, 610, 60, 40));
    EXPECT_EQ(stage.controller->children().last(), recorder.picture.data());

    ASSERT_TRUE(testsupport::waitUntil([&] { return calls > 0; }, 5000));
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(finishedFlag);
    EXPECT_GE(completedAfter, 2150); // 0.1 s delay, two 1 s legs and the 0.1 s growth
    EXPECT_NEAR(scaleAtCompletion, 1.5, 0.01);
    EXPECT_TRUE(pictureGoneAtCompletion);

    // Straight up 300 points, then down onto the cart's centre.
    int highest = INT_MAX;
    for (QPoint p : recorder.positions) {
        EXPECT_EQ(p.x(), 110);
        highest = qMin(highest, p.y());
    }
    EXPECT_EQ(highest, 610 - 300);
    ASSERT_FALSE(recorder.positions.isEmpty());
    EXPECT_EQ(recorder.positions.last(), QPoint(110, 610 - 200)); // centres 630 -> 430

    // The pulse ends at the normal size; the frame never changed.
    ASSERT_TRUE(testsupport::waitUntil([&] { return stage.cart->graphicsEffect() == nullptr; }, 2000));
    EXPECT_EQ(stage.cart->geometry(), cartFrame);
    EXPECT_EQ(calls, 1);
}

TEST(AnimationsTest, SidewaysFlightMovesTwoFifthsAcrossWhileRising)
{
    // Button centre (140, 630), cart centre (640, 470): dx = 500, dy = -160.
    Stage stage(QRect(100, 600, 80, 60), QRect(610, 450, 60, 40));
    PathRecorder recorder;
    bool done = false;
    Animations::animationOf(stage.cart, stage.flyBtn, stage.controller.get(), [&](bool) { done = true; });
    recorder.watch(stage.controller.get());
    ASSERT_TRUE(testsupport::waitUntil([&] { return done; }, 5000));

    // At the top of the rise the picture is 200 points (500 / 2.5) across.
    QPoint top(0, INT_MAX);
    for (QPoint p : recorder.positions)
        if (p.y() < top.y())
            top = p;
    EXPECT_EQ(top, QPoint(110 + 200, 610 - 300));
    EXPECT_EQ(recorder.positions.last(), QPoint(110 + 500, 610 - 160));
    // The completion comes before the last pulse leg; the flight ends (and
    // deletes itself) with it, before the stage goes.
    EXPECT_TRUE(testsupport::waitUntil([&] { return stage.cart->graphicsEffect() == nullptr; }, 2000));
}

// A flight still in the air when the application ends is freed with it;
// one that landed is gone.
TEST(AnimationsTest, AFlightBelongsToTheApplicationUntilItLands)
{
    Stage stage(QRect(100, 600, 80, 60), QRect(610, 450, 60, 40));
    const QObjectList before = QCoreApplication::instance()->children();
    Animations::animationOf(stage.cart, stage.flyBtn, stage.controller.get(), {});
    QList<QPointer<QObject>> added;
    for (QObject *child : QCoreApplication::instance()->children()) {
        if (!before.contains(child))
            added.append(child);
    }
    ASSERT_EQ(added.size(), 1);
    EXPECT_TRUE(testsupport::waitUntil([&] { return added.front().isNull(); }, 8000));
}

TEST(AnimationsTest, ClosingTheScreenDoesNotStopTheLaterLegs)
{
    auto stage = std::make_unique<Stage>(QRect(100, 600, 80, 60), QRect(110, 100, 60, 40));
    // A second, independent flight to a target that outlives the screen.
    QWidget other;
    other.resize(1024, 768);
    auto *button = new QPushButton(&other);
    button->setGeometry(300, 600, 80, 60);
    auto *cart = new QPushButton(&other);
    cart->setGeometry(300, 100, 60, 40);
    other.show();

    QList<bool> closedFlights;
    QList<bool> keptFlights;
    Animations::animationOf(stage->cart, stage->flyBtn, stage->controller.get(),
                            [&](bool finished) { closedFlights.append(finished); });
    Animations::animationOf(cart, button, &other, [&](bool finished) { keptFlights.append(finished); });
    Animations::animationOf(cart, button, &other, [&](bool finished) { keptFlights.append(finished); });

    // The picture is on its way up: the first leg has begun.
    QPointer<QWidget> flying = stage->controller->findChild<QWidget *>(QLatin1String(Animations::kFlyPictureName));
    ASSERT_TRUE(flying);
    const QPoint origin = flying->pos();
    ASSERT_TRUE(testsupport::waitUntil([&] { return flying && flying->pos() != origin; }, 5000));
    stage.reset(); // the screen, its picture and its cart go away mid-flight

    ASSERT_TRUE(testsupport::waitUntil([&] { return closedFlights.size() == 1 && keptFlights.size() == 2; }, 5000));
    EXPECT_FALSE(closedFlights.first()); // the cart it was to pulse was gone
    EXPECT_EQ(keptFlights, (QList<bool>{true, true}));
    ASSERT_TRUE(testsupport::waitUntil([&] { return cart->graphicsEffect() == nullptr; }, 2000));
    EXPECT_EQ(cart->geometry(), QRect(300, 100, 60, 40));
    EXPECT_TRUE(other.findChildren<QWidget *>(QLatin1String(Animations::kFlyPictureName)).isEmpty());
}

TEST(ScaleEffectTest, DrawsTheWidgetScaledAboutItsCentreWithoutMovingIt)
{
    QWidget parent;
    parent.resize(200, 200);
    parent.setStyleSheet(QStringLiteral("background: white;"));
    auto *target = new QWidget(&parent);
    target->setStyleSheet(QStringLiteral("background: rgb(200, 0, 0);"));
    target->setAttribute(Qt::WA_StyledBackground);
    target->setGeometry(80, 80, 40, 40);
    parent.show();

    ScaleEffect *effect = ScaleEffect::of(target, true);
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(ScaleEffect::of(target, false), effect);
    effect->setScale(1.5);
    const QImage grown = parent.grab().toImage();
    // The 40-point square now covers 60 points about the same centre.
    EXPECT_EQ(grown.pixelColor(73, 100), QColor(200, 0, 0));
    EXPECT_EQ(grown.pixelColor(126, 100), QColor(200, 0, 0));
    EXPECT_EQ(grown.pixelColor(66, 100), QColor(Qt::white));
    EXPECT_EQ(target->geometry(), QRect(80, 80, 40, 40));

    effect->setScale(1.0);
    const QImage normal = parent.grab().toImage();
    EXPECT_EQ(normal.pixelColor(76, 100), QColor(Qt::white));
    EXPECT_EQ(normal.pixelColor(82, 100), QColor(200, 0, 0));
}
