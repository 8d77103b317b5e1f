#include "cart/CartLineId.h"

#include "foundation/DeviceClock.h"

#include <QDateTime>
#include <QRandomGenerator>

namespace {
std::function<quint32()> &installedSource()
{
    static std::function<quint32()> source;
    return source;
}

// The time part of the id. Ids are made by the thousand when a bill is read
// into the cart, mostly within one millisecond: the text of the last clock
// reading is kept and made again only for a reading with other local date
// and time fields (all the text shows).
QString timeText(const QDateTime &moment)
{
    struct Last
    {
        QDate date;
        QTime time;
        QString text;
    };
    thread_local Last last;
    const QDate date = moment.date();
    const QTime time = moment.time();
    if (last.text.isEmpty() || date != last.date || time != last.time) {
        last.text = moment.toString(QStringLiteral("yyyyMMddHHmmsszzz"));
        last.date = date;
        last.time = time;
    }
    return last.text;
}
} // namespace

QString CartLineId::make()
{
    const quint32 random = installedSource() ? installedSource()() : QRandomGenerator::global()->generate();
    return timeText(DeviceClock::now()) + QString::number(random);
}

void CartLineId::setRandomSource(std::function<quint32()> source) { installedSource() = std::move(source); }

void CartLineId::reset() { installedSource() = {}; }
