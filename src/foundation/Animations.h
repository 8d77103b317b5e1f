#pragma once
#include <QGraphicsEffect>
#include <QPointer>
#include <QWidget>
#include <functional>

// The fly-to-cart animation: a small picture rises from the pressed button,
// lands on the cart button, and the cart button pulses once.
class Animations
{
public:
    // Name of the flying picture widget (a child of the controller's view
    // while it flies).
    static constexpr const char *kFlyPictureName = "flyToCartPicture";

    // Sets the flight up and returns at once; the legs run on the main loop:
    // after 0.1 s the picture rises 300 points while moving two fifths of the
    // way (1 s, ease-out), then lands on the target's centre (1 s, ease-in)
    // and is removed; the target grows to 1.5 times its size (0.1 s) and
    // shrinks back (0.1 s). comletion is called once, as the shrinking
    // starts, with whether the growing ran to its end. The frames of the
    // views are never changed: the target is scaled by a ScaleEffect.
    static void animationOf(QWidget *target, QWidget *flyBtn, QWidget *controller,
                            std::function<void(bool finished)> comletion);
};

// Draws a widget scaled about its centre without touching its geometry (the
// stand-in for a view's transform). Installed on the target while it pulses.
class ScaleEffect : public QGraphicsEffect
{
    Q_OBJECT
public:
    explicit ScaleEffect(QObject *parent = nullptr);
    qreal scale() const { return m_scale; }
    void setScale(qreal scale);

    // The widget's ScaleEffect; when it has none and create is set, a new one
    // is installed (unless another effect is in place).
    static ScaleEffect *of(QWidget *widget, bool create);

    QRectF boundingRectFor(const QRectF &rect) const override;

protected:
    void draw(QPainter *painter) override;

private:
    qreal m_scale = 1.0;
};
