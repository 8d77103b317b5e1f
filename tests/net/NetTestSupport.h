#pragma once
#include "PosSimServer.h"
#include "support/TestEnv.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

// One kind of transport call: what it asks for and how it is made.
struct TransportCall
{
    const char *name;
    // Starts the call for a request-file (or data-file, or picture) name;
    // the callback gets true for success.
    std::function<void(const QString &name, std::function<void(bool)> done)> start;
    // A name of this kind; n tells two names apart.
    std::function<QString(int n)> fileName;
    // The fetches store what they receive at savedPath(name).
    bool storesFile = false;
};

// plain compressed with zlib: windowBits 15 + 16 for gzip, 15 for a zlib
// stream, -15 for raw deflate.
QByteArray gzip(const QByteArray &plain, int windowBits = 15 + 16);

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

    // The four kinds of call: a request text, a JSON dictionary, a data
    // file and a picture (the two fetches save to savedPath).
    QList<TransportCall> transportCalls();
    QString savedPath(const QString &name) const;
    // A good answer for any kind of request.
    static possim::SimReply goodAnswer();

    // Processes events for a while, so a callback that should not come has
    // its chance to come.
    static void settle(int ms = 150);

    std::unique_ptr<possim::PosSimServer> sim;
    QString dataDir;
};
