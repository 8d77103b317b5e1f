/*
 * Drives the fly-to-cart animation. animationOf measures the pressed button and the target in the
 * controller's coordinates, puts a FlyingPicture over the button, and hands the rest to a Flight
 * owned by the application. The Flight chains four legs: rise, land, grow and shrink. Each leg is
 * a QVariantAnimation running from 0 to 1, and its finished handler starts the next leg. The field
 * translation carries the picture's offset from one leg to the next. The pulse is drawn by a
 * ScaleEffect, which is installed on the target when first needed and removed once the target is
 * back at scale 1.0.
 */
#include "foundation/Animations.h"

#include "foundation/BundleImages.h"

#include <QCoreApplication>
#include <QEasingCurve>
#include <QPainter>
#include <QTimer>
#include <QVariantAnimation>

namespace {

// The timing curves of the platform's view animations.
QEasingCurve bezierCurve(qreal x1, qreal y1, qreal x2, qreal y2)
{
    // The spline runs from (0,0) to (1,1) and is shaped by the two control points. easeOut's (0,0)
    // and (0.58,1) start fast and slow down at the end.
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(QPointF(x1, y1), QPointF(x2, y2), QPointF(1, 1));
    return curve;
}
QEasingCurve easeOut() { return bezierCurve(0.0, 0.0, 0.58, 1.0); }
QEasingCurve easeIn() { return bezierCurve(0.42, 0.0, 1.0, 1.0); }
QEasingCurve easeInOut() { return bezierCurve(0.42, 0.0, 0.58, 1.0); }

// The picture that flies: an image drawn over its whole rectangle.
class FlyingPicture : public QWidget
{
public:
    FlyingPicture(const QImage &image, QWidget *parent)
        : QWidget(parent)
        , m_image(image)
    {
        setObjectName(QLatin1String(Animations::kFlyPictureName));
        // Clicks pass through the picture to the widgets under it while it flies.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        // The image is stretched over the widget's whole rectangle, so it takes the size of the
        // inset frame that animationOf gives it.
        painter.drawImage(QRectF(rect()), m_image, QRectF(m_image.rect()));
    }

private:
    QImage m_image;
};

// One flight. It belongs to no view, so that closing the screen does not
// stop the later legs, but to the application, so that one still in the
// air when the application ends is freed with it; it deletes itself after
// the last leg.
class Flight : public QObject
{
public:
    QPointer<QWidget> picture;
    QPointer<QWidget> target;
    // pictureOrigin is the picture's top-left at take-off. translation is its current offset from
    // that point, kept between legs so each leg starts where the last one ended. delta is the
    // offset from the centre of the button to the centre of the target.
    QPoint pictureOrigin;
    QPointF translation;
    QPointF delta;
    std::function<void(bool)> completion;

    void start()
    {
        // The timer has the flight as its context, so it is dropped if the flight is deleted
        // first.
        QTimer::singleShot(100, this, [this] { legRise(); });
    }

private:
    // Runs one leg: step(progress) for each frame, then done(finished).
    void runLeg(int durationMs, const QEasingCurve &curve, std::function<void(qreal)> step,
                std::function<void()> done)
    {
        // Each leg's animation is a child of the flight and deletes itself when it stops.
        auto *animation = new QVariantAnimation(this);
        animation->setStartValue(0.0);
        animation->setEndValue(1.0);
        animation->setDuration(durationMs);
        animation->setEasingCurve(curve);
        QObject::connect(animation, &QVariantAnimation::valueChanged, this,
                         [step](const QVariant &value) { step(value.toReal()); });
        QObject::connect(animation, &QVariantAnimation::finished, this, [done] { done(); });
        animation->start(QAbstractAnimation::DeleteWhenStopped);
    }

    void moveTo(const QPointF &from, const QPointF &to, qreal progress)
    {
        // Linear interpolation on the eased progress. From (0,0) to (80,-300), a progress of 0.5
        // gives (40,-150).
        translation = from + (to - from) * progress;
        if (picture)
            picture->move(pictureOrigin + translation.toPoint());
    }

    void scaleTo(qreal from, qreal to, qreal progress)
    {
        if (!target)
            return;
        // With create set, a ScaleEffect is installed if the target has no effect at all. If the
        // target carries some other effect, of returns nullptr and the target is not scaled.
        if (ScaleEffect *effect = ScaleEffect::of(target, true))
            effect->setScale(from + (to - from) * progress);
    }

    qreal currentScale() const
    {
        // Reading the scale installs nothing; a target without a ScaleEffect reads as 1.0.
        const ScaleEffect *effect = target ? ScaleEffect::of(target, false) : nullptr;
        return effect ? effect->scale() : 1.0;
    }

    void legRise()
    {
        const QPointF from = translation;
        // The peak is two fifths of the way across and 300 points above the start, not the target.
        // Example: delta (200,400) gives a peak at (80,-300).
        const QPointF to(delta.x() / 2.5, -300);
        runLeg(1000, easeOut(), [this, from, to](qreal p) { moveTo(from, to, p); }, [this] { legLand(); });
    }

    void legLand()
    {
        const QPointF from = translation;
        // The picture frame is inset equally on every side, so its centre is the button's centre.
        // Ending at delta therefore puts it centred on the target.
        const QPointF to = delta;
        runLeg(1000, easeIn(), [this, from, to](qreal p) { moveTo(from, to, p); }, [this] { legGrow(); });
    }

    void legGrow()
    {
        if (picture) {
            picture->hide();
            picture->deleteLater();
        }
        // The grow leg starts from the target's current scale, so a target that another flight is
        // already pulsing grows on from where it is.
        const qreal from = currentScale();
        runLeg(100, easeInOut(), [this, from](qreal p) { scaleTo(from, 1.5, p); },
               [this] { legShrink(!target.isNull()); });
    }

    void legShrink(bool grewToEnd)
    {
        const qreal from = currentScale();
        runLeg(100, easeInOut(), [this, from](qreal p) { scaleTo(from, 1.0, p); },
               [this] {
                   // Back at its normal size: the target goes without an effect
                   // again (unless another flight is pulsing it).
                   if (target) {
                       ScaleEffect *effect = ScaleEffect::of(target, false);
                       // The effect is removed only at scale 1.0, so a target that another flight
                       // left mid-pulse keeps its effect. Passing nullptr to setGraphicsEffect
                       // also deletes the old effect.
                       if (effect && qFuzzyCompare(effect->scale(), 1.0))
                           target->setGraphicsEffect(nullptr);
                   }
                   deleteLater();
               });
        // This runs right after the shrink leg is started, so the completion fires as the
        // shrinking begins, not after it ends.
        if (completion)
            completion(grewToEnd);
    }
};

// The rectangle of widget in the coordinates of view.
QRectF frameIn(const QWidget *widget, const QWidget *view)
{
    // Mapping through global coordinates lets widget sit anywhere under view, not only as a direct
    // child.
    return QRectF(QPointF(view->mapFromGlobal(widget->mapToGlobal(QPoint(0, 0)))), QSizeF(widget->size()));
}

} // namespace

void Animations::animationOf(QWidget *target, QWidget *flyBtn, QWidget *controller,
                             std::function<void(bool finished)> comletion)
{
    // With any argument null nothing flies. comletion is still called with false, later on the
    // event loop, with the controller or else the application as the timer's context.
    if (!target || !flyBtn || !controller) {
        // Nothing can fly; the caller still hears that the animation is over.
        QTimer::singleShot(0, controller ? static_cast<QObject *>(controller) : qApp,
                           [comletion = std::move(comletion)] {
                               if (comletion)
                                   comletion(false);
                           });
        return;
    }
    const QRectF start = frameIn(flyBtn, controller);
    const QRectF end = frameIn(target, controller);

    auto *picture = new FlyingPicture(BundleImages::imageNamed(QStringLiteral("xiaodoudou.png")), controller);
    // The picture is inset 10 points on each side of the button. For example, a 60×40 button gives
    // a 40×20 picture at the button's corner plus (10,10). qMax stops a button under 20 points
    // from giving a negative size.
    const QRect pictureFrame(qRound(start.x() + 10), qRound(start.y() + 10), qMax(0, flyBtn->width() - 20),
                             qMax(0, flyBtn->height() - 20));
    picture->setGeometry(pictureFrame);
    // Raising the picture keeps it above the controller's other children while it flies.
    picture->raise();
    picture->show();

    auto *flight = new Flight;
    flight->setParent(QCoreApplication::instance());
    flight->picture = picture;
    flight->target = target;
    flight->pictureOrigin = pictureFrame.topLeft();
    // Example: a button centred at (100,500) and a target centred at (300,900) give a delta of
    // (200,400).
    flight->delta = end.center() - start.center();
    flight->completion = std::move(comletion);
    flight->start();
}

// ---------------------------------------------------------------- ScaleEffect

ScaleEffect::ScaleEffect(QObject *parent)
    : QGraphicsEffect(parent)
{
}

void ScaleEffect::setScale(qreal scale)
{
    // Setting the same scale again causes no bounding-rect update and no repaint.
    if (qFuzzyCompare(scale, m_scale))
        return;
    m_scale = scale;
    // boundingRectFor depends on m_scale, so the effect's area must be recomputed before
    // repainting.
    updateBoundingRect();
    update();
}

ScaleEffect *ScaleEffect::of(QWidget *widget, bool create)
{
    if (!widget)
        return nullptr;
    auto *effect = qobject_cast<ScaleEffect *>(widget->graphicsEffect());
    // A new ScaleEffect is installed only when the widget has no graphics effect, so an effect
    // already in place is never replaced.
    if (!effect && create && !widget->graphicsEffect()) {
        effect = new ScaleEffect;
        widget->setGraphicsEffect(effect);
    }
    return effect;
}

QRectF ScaleEffect::boundingRectFor(const QRectF &rect) const
{
    // The area never shrinks below the source, so a scale under 1 still repaints the widget's full
    // rectangle. Example: 100×40 at scale 1.5 gives 150×60 about the same centre.
    const qreal factor = qMax<qreal>(m_scale, 1.0);
    const QSizeF size = rect.size() * factor;
    return QRectF(rect.center() - QPointF(size.width() / 2, size.height() / 2), size);
}

void ScaleEffect::draw(QPainter *painter)
{
    // At scale 1.0 the source is drawn directly, without going through a pixmap.
    if (qFuzzyCompare(m_scale, 1.0)) {
        drawSource(painter);
        return;
    }
    QPoint offset;
    const QPixmap pixmap = sourcePixmap(Qt::LogicalCoordinates, &offset, QGraphicsEffect::NoPad);
    const QPointF centre = sourceBoundingRect(Qt::LogicalCoordinates).center();
    painter->save();
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    // Translating to the centre, scaling, then translating back scales the pixmap about the
    // source's centre rather than its top-left corner.
    painter->translate(centre);
    painter->scale(m_scale, m_scale);
    painter->translate(-centre);
    painter->drawPixmap(offset, pixmap);
    painter->restore();
}
