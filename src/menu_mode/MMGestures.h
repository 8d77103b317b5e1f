#pragma once
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QWidget>
#include <functional>

// A view that scrolls when the finger drags it (a table, the paged pages).
// A press that starts on a tappable child and then moves hands the drag to
// the nearest ancestor that takes a drag in that direction, as the tablet's
// gestures do: the tap is then cancelled.
class MMDragTarget
{
public:
    virtual ~MMDragTarget() = default;
    // Whether a drag that has moved by delta so far is this view's to take.
    virtual bool acceptsDrag(const QPointF &delta) const = 0;
    virtual void dragBegan(const QPointF &globalStart) = 0;
    virtual void dragMoved(const QPointF &global) = 0;
    virtual void dragEnded(const QPointF &global) = 0;

    // The nearest widget from `from` upwards (itself included) that is a drag
    // target taking delta; nullptr when none.
    static MMDragTarget *find(QWidget *from, const QPointF &delta);
};

// Follows one press on a widget: a release without much movement is a tap
// (action), a movement past the slop hands the drag to the nearest drag
// target (MMDragTarget), and, when a swipe action is set, a quick sideways
// movement with no drag target taking it is a swipe (-1 left, 1 right).
// Stands in for the one-tap, left-swipe and right-swipe recognizers.
class MMTapRecognizer : public QObject
{
public:
    static constexpr qreal kSlop = 10;       // movement still counted as a tap
    static constexpr qreal kSwipeMinimum = 50;

    MMTapRecognizer(QWidget *view, std::function<void(MMTapRecognizer *)> action);

    int numberOfTapsRequired = 1;
    std::function<void(MMTapRecognizer *, int direction)> swipe;

    QWidget *view() const { return m_view; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QWidget> m_view;
    std::function<void(MMTapRecognizer *)> m_action;
    bool m_pressed = false;
    QPointF m_pressGlobal;
    MMDragTarget *m_drag = nullptr;
    QPointer<QWidget> m_dragWidget;
};
