#pragma once
// For the tests that start the POS simulator (they link pos_sim, the shared
// support library does not): what it received, what it answers, and its end.
#include "PosSimServer.h"
#include "support/Gestures.h"
#include "support/ServerSample.h"

#include "platform/Screen.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>
#include <memory>
#include <tuple>

namespace testsupport {

// Requests of the operation the simulator has received (of those it keeps).
inline int requestsReceived(const possim::PosSimServer &sim, const QString &operation)
{
    int count = 0;
    for (const possim::SimRequest &request : sim.requests())
        count += request.operation() == operation;
    return count;
}

inline QList<possim::SimRequest> requestsOf(const possim::PosSimServer &sim, const QString &operation)
{
    QList<possim::SimRequest> found;
    for (const possim::SimRequest &request : sim.requests()) {
        if (request.operation() == operation)
            found << request;
    }
    return found;
}

// Every request (of the operations, when given) arrived under a request-file
// name of its own, once.
inline void expectEachUploadedOnce(const possim::PosSimServer &sim, const QStringList &operations = {})
{
    QSet<QString> names;
    int counted = 0;
    for (const possim::SimRequest &request : sim.requests()) {
        if (!operations.isEmpty() && !operations.contains(request.operation()))
            continue;
        ++counted;
        names.insert(request.path);
        EXPECT_EQ(sim.uploadCount(request.path), 1) << request.path.toStdString();
    }
    EXPECT_EQ(names.size(), counted);
}

// What the simulator's sold-out refresh reports from now on: entries of dish
// code, state and remaining count.
inline void answerSoldOut(possim::PosSimServer &sim, const QList<std::tuple<QString, QString, QString>> &entries)
{
    sim.restaurant().selloutList.clear();
    for (const auto &[no, state, limit] : entries)
        sim.restaurant().selloutList.append(possim::SimSellout{no, state, limit});
}

// The chosen items of the set meal dishNo in an order ("DC") as it arrived,
// each "<item no>:<number>" in the order's own order; empty when the order
// has no such line.
inline QStringList packageItemsSent(const possim::SimRequest &order, const QString &dishNo)
{
    QStringList items;
    for (const QJsonValue &line : order.json.value(QStringLiteral("item_list")).toArray()) {
        if (line.toObject().value(QStringLiteral("no")).toString() != dishNo)
            continue;
        for (const QJsonValue &item : line.toObject().value(QStringLiteral("package_list")).toArray())
            items << item.toObject().value(QStringLiteral("no")).toString() + QLatin1Char(':')
                    + item.toObject().value(QStringLiteral("number")).toString();
    }
    return items;
}

// The settings pointed at the simulator as device devNo with device tag devTag.
inline void pointSettingsAt(const possim::PosSimServer &sim, const QString &devNo, const QString &devTag)
{
    pointSettingsAtServer(possim::PosSimServer::host(), sim.port(), devNo, devTag);
}

// The screens closed (their late replies let in), then the simulator stopped
// and gone.
inline void closeScreensAndStop(std::unique_ptr<possim::PosSimServer> &sim)
{
    platform::ScreenHost::reset();
    spin(20);
    if (sim)
        sim->stop();
    sim.reset();
}

} // namespace testsupport
