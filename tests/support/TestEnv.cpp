/*
 * Redirects the application folders and the settings store to temporary directories.
 * installTestRoots uses one directory for the whole process, FreshRootsTest one per test, and
 * TearDown points back at the process directory. waitUntil polls a predicate while it pumps
 * events.
 */
#include "support/TestEnv.h"

#include "platform/Alert.h"
#include "platform/AppFolders.h"
#include "platform/SettingsStore.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QThread>

namespace testsupport {

void installTestRoots()
{
    // The static keeps the folder alive until the process exits, and every call reuses it.
    static QTemporaryDir processDir;
    platform::AppFolders::useBase(processDir.path());
    platform::SettingsStore::reopen();
}

void FreshRootsTest::SetUp()
{
    // The directory is removed with the fixture, after TearDown has already pointed the roots
    // elsewhere.
    m_dir = std::make_unique<QTemporaryDir>();
    ASSERT_TRUE(m_dir->isValid());
    platform::AppFolders::useBase(m_dir->path());
    platform::SettingsStore::reopen();
    platform::Alerts::dismissAll();
    platform::Alerts::clearHistory();
}

void FreshRootsTest::TearDown()
{
    platform::Alerts::dismissAll();
    platform::SettingsStore::reopen();
    installTestRoots();
}

bool waitUntil(const std::function<bool()> &pred, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!pred()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        // Outside a running event loop deleteLater() would never happen.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Sleeping a millisecond each round keeps a predicate that waits on another thread from
        // spinning the CPU.
        QThread::msleep(1);
    }
    return true;
}

} // namespace testsupport
