#include "platform/MainQueue.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <memory>

namespace platform {

void runAfter(int milliseconds, const QObject *context, std::function<void()> work)
{
    // Precise: a coarse timer may fire up to 5 % early, and a delay such as
    // the 3 s before a data file is asked for again is meant as stated.
    QTimer::singleShot(milliseconds, Qt::PreciseTimer, context, std::move(work));
}

void runOnMain(const QObject *context, std::function<void()> work)
{
    // Without a context the work belongs to the application (as runAfter does).
    QObject *target = context ? const_cast<QObject *>(context) : QCoreApplication::instance();
    QMetaObject::invokeMethod(target, std::move(work), Qt::QueuedConnection);
}

namespace {

// Watches one widget for its first paint, then hands the work to the next
// turn of the event loop (after the painted frame has gone out) and goes.
class FirstPaintWatch : public QObject
{
public:
    FirstPaintWatch(QWidget *widget, std::function<void()> work, int fallbackMs)
        : QObject(widget), m_widget(widget), m_work(std::move(work))
    {
        widget->installEventFilter(this);
        QTimer::singleShot(fallbackMs, this, [this] { fire(); });
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_widget && event->type() == QEvent::Paint)
            QTimer::singleShot(0, this, [this] { fire(); });
        return false;
    }

private:
    void fire()
    {
        if (!m_work)
            return;
        auto work = std::move(m_work);
        m_work = nullptr;
        if (m_widget)
            m_widget->removeEventFilter(this);
        deleteLater();
        work();
    }

    QPointer<QWidget> m_widget;
    std::function<void()> m_work;
};

} // namespace

void runAfterFirstPaint(QWidget *widget, std::function<void()> work, int fallbackMs)
{
    if (!widget)
        return;
    if (!widget->window() || !widget->window()->isVisible()) {
        runOnMain(widget, std::move(work));
        return;
    }
    new FirstPaintWatch(widget, std::move(work), fallbackMs);
}

} // namespace platform
