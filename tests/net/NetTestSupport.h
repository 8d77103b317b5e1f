#pragma once
#include "PosSimServer.h"
#include "support/TestEnv.h"

#include <QString>
#include <QStringList>
#include <memory>

// A fresh set of folders and settings, the POS simulator on a free loopback
// port, and the settings pointing at it. Retries and time-outs are short.
class NetFixture : public testsupport::FreshRootsTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Points the server address at a port where nothing listens.
    void pointAtClosedPort();

    // Entries of the day log of the fixture's clock, in order, without their
    // time stamps.
    static QStringList logEntries();

    // Writes bytes to a file of the simulator's data folder.
    void writeServedFile(const QString &name, const QByteArray &bytes);

    // Processes events for a while, so a callback that should not come has
    // its chance to come.
    static void settle(int ms = 150);

    std::unique_ptr<possim::PosSimServer> sim;
    QString dataDir;
};
