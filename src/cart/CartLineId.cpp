#include "cart/CartLineId.h"

#include "foundation/DeviceClock.h"

#include <QRandomGenerator>

namespace {
std::function<quint32()> &installedSource()
{
    static std::function<quint32()> source;
    return source;
}
} // namespace

QString CartLineId::make()
{
    const quint32 random = installedSource() ? installedSource()() : QRandomGenerator::global()->generate();
    return DeviceClock::now().toString(QStringLiteral("yyyyMMddHHmmsszzz")) + QString::number(random);
}

void CartLineId::setRandomSource(std::function<quint32()> source) { installedSource() = std::move(source); }

void CartLineId::reset() { installedSource() = {}; }
