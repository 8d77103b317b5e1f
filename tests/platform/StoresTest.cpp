/*
 * Checks the platform stores against the test roots under base(): secure items added once and kept
 * apart from settings in an owner-only file, settings flushed at once so a reopened store reads
 * them, atomic writes that leave no temporary files, and path names checked to be a single
 * component. Opening the settings store also clears what an interrupted run left behind. Two kinds
 * of leftover are checked: a lock file that no running process owns, and files named like
 * half-finished saves. Each test calls SettingsStore::reopen() to force a fresh open, because that
 * is where this cleanup happens.
 */
#include "platform/AppFolders.h"
#include "platform/SecureStore.h"
#include "platform/SettingsStore.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSettings>
#include <QSysInfo>
#include <functional>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace platform;

// The fixture only renames the shared one; the checks against base() rely on the folders it sets
// up.
class StoresTest : public testsupport::FreshRootsTest
{
};

TEST_F(StoresTest, SecureStoreAddCopyRemove)
{
    // The explicit length 6 keeps the leading zero byte, which the plain C-string constructor
    // would drop; with the high byte, this shows values are stored as bytes rather than text.
    const QByteArray secret("\x00\x01tag\xFF", 6);
    // An account never added gives an empty optional, not an empty array.
    EXPECT_FALSE(SecureStore::copy(QStringLiteral("DEV_TAG")).has_value());
    ASSERT_TRUE(SecureStore::add(QStringLiteral("DEV_TAG"), secret));
    EXPECT_EQ(SecureStore::copy(QStringLiteral("DEV_TAG")), secret);
    // An item is added once; a second add of the same account fails and keeps the first.
    EXPECT_FALSE(SecureStore::add(QStringLiteral("DEV_TAG"), QByteArray("other")));
    EXPECT_EQ(SecureStore::copy(QStringLiteral("DEV_TAG")), secret);
    // A non-ASCII account and value must survive the later removal of the other account.
    ASSERT_TRUE(SecureStore::add(QStringLiteral("账号"), QByteArray("二")));
    EXPECT_TRUE(SecureStore::remove(QStringLiteral("DEV_TAG")));
    // A second remove of the same account reports false, since nothing is left to remove.
    EXPECT_FALSE(SecureStore::remove(QStringLiteral("DEV_TAG")));
    EXPECT_FALSE(SecureStore::copy(QStringLiteral("DEV_TAG")).has_value());
    EXPECT_EQ(SecureStore::copy(QStringLiteral("账号")), QByteArray("二"));
}

TEST_F(StoresTest, SecureStoreFileIsOwnerOnly)
{
    ASSERT_TRUE(SecureStore::add(QStringLiteral("DEV_TAG"), QByteArray("ABCDEFGHIJ")));
    struct stat st {};
    // QFile::encodeName gives the path in the local 8-bit form that stat expects.
    ASSERT_EQ(::stat(QFile::encodeName(SecureStore::filePath()).constData(), &st), 0);
    // Only the permission bits are compared: 0600 is read and write for the owner alone.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    // Rewriting the file keeps the mode.
    ASSERT_TRUE(SecureStore::add(QStringLiteral("other"), QByteArray("x")));
    ASSERT_EQ(::stat(QFile::encodeName(SecureStore::filePath()).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    // The secret is not in the settings file.
    QFile settings(SettingsStore::filePath());
    // Nothing has set a setting yet, so the settings file may not exist; then there is nothing to
    // search.
    if (settings.open(QIODevice::ReadOnly)) {
        EXPECT_FALSE(settings.readAll().contains("ABCDEFGHIJ"));
    }
}

TEST_F(StoresTest, SettingsPersistAndClearingKeepsSecureItems)
{
    SettingsStore::setValue(QStringLiteral("SYS_IP"), QStringLiteral("192.168.1.20"));
    SettingsStore::setValue(QStringLiteral("SYS_PORT"), 8080);
    ASSERT_TRUE(SecureStore::add(QStringLiteral("DEV_TAG"), QByteArray("ABCDEFGHIJ")));

    // Flushed at once: a fresh store on the same file reads the values.
    SettingsStore::reopen();
    EXPECT_EQ(SettingsStore::value(QStringLiteral("SYS_IP")).toString(), QStringLiteral("192.168.1.20"));
    EXPECT_EQ(SettingsStore::value(QStringLiteral("SYS_PORT")).toInt(), 8080);
    // The settings file must lie under the test's own root, not the user's.
    EXPECT_TRUE(QFileInfo(SettingsStore::filePath()).absolutePath().startsWith(base()));

    SettingsStore::remove(QStringLiteral("SYS_PORT"));
    EXPECT_FALSE(SettingsStore::contains(QStringLiteral("SYS_PORT")));

    // The reopen proves the clear reached the file; the secure item lives in a separate file and
    // is untouched.
    SettingsStore::clear();
    SettingsStore::reopen();
    EXPECT_FALSE(SettingsStore::contains(QStringLiteral("SYS_IP")));
    EXPECT_EQ(SecureStore::copy(QStringLiteral("DEV_TAG")), QByteArray("ABCDEFGHIJ"));
}

TEST_F(StoresTest, FoldersAndAtomicWrites)
{
    EXPECT_TRUE(AppFolders::documentsRoot().startsWith(base()));
    EXPECT_TRUE(AppFolders::cachesRoot().startsWith(base()));
    const QString path = AppFolders::documentsRoot() + QStringLiteral("/a/b/MMSelectItemList.plist");
    ASSERT_TRUE(writeFileAtomically(path, QByteArray("one")));
    // The second write replaces the first in place.
    ASSERT_TRUE(writeFileAtomically(path, QByteArray("two")));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("two"));
    // No temporary files are left beside it.
    EXPECT_EQ(QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files).size(), 1);

    struct Case { const char *name; bool ok; };
    // Accepted: plain names, including non-ASCII. Refused: empty, the dot entries, either
    // separator, and an absolute path.
    const Case cases[] = {{"basedata", true}, {"基础数据.txt", true}, {"", false}, {".", false},
                          {"..", false}, {"a/b", false}, {"..\\x", false}, {"/etc", false}};
    for (const Case &c : cases)
        EXPECT_EQ(isSinglePathComponent(QString::fromUtf8(c.name)), c.ok) << c.name;
    // Built with QChar(0) because a string literal would end at the zero.
    EXPECT_FALSE(isSinglePathComponent(QString(QChar(0)) + QStringLiteral("a")));
}

// A stop at the wrong moment leaves the settings lock behind; opening the
// store removes it when no running process owns it, so the next write does
// not wait for it to go stale.
TEST_F(StoresTest, LocksThatNoRunningProcessOwnsAreRemovedAtOpen)
{
    const QString lockPath = SettingsStore::filePath() + QStringLiteral(".lock");
    // Each planted lock is preceded by a reopen so the next access opens the store anew. The
    // config folder is made first so the lock can be written. The final contains() triggers the
    // open-time check.
    auto leaveLock = [&](const std::function<void()> &write) {
        SettingsStore::reopen();
        QDir().mkpath(AppFolders::configRoot());
        write();
        SettingsStore::contains(QStringLiteral("SYS_IP")); // opens the store
    };

    // Empty: the stop came between creating the lock and writing its owner.
    leaveLock([&] { QFile(lockPath).open(QIODevice::WriteOnly); });
    EXPECT_FALSE(QFileInfo::exists(lockPath));

    // A lock as this process writes it, with the number of a process that has ended.
    auto lockOf = [&](qint64 pid) {
        // QLockFile writes the real format; everything before the first newline is swapped for the
        // given pid. For example, "1234\nrest" with pid 99 becomes "99\nrest".
        const QString scratch = base() + QStringLiteral("/scratch.lock");
        QByteArray contents;
        {
            // Scoped so the lock is released, and its file removed, before the contents are
            // returned.
            QLockFile lock(scratch);
            EXPECT_TRUE(lock.tryLock(0));
            QFile file(scratch);
            EXPECT_TRUE(file.open(QIODevice::ReadOnly));
            contents = file.readAll();
        }
        return QByteArray::number(pid) + contents.mid(contents.indexOf('\n'));
    };
    // The child exits at once and is reaped, so its pid names a process known to have ended.
    const pid_t child = fork();
    if (child == 0)
        _exit(0);
    ASSERT_EQ(waitpid(child, nullptr, 0), child);
    leaveLock([&] {
        QFile file(lockPath);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(lockOf(child));
    });
    EXPECT_FALSE(QFileInfo::exists(lockPath));
    // With the lock gone, a write completes and survives a reopen.
    SettingsStore::setValue(QStringLiteral("SYS_IP"), QStringLiteral("10.0.0.1"));
    SettingsStore::reopen();
    EXPECT_EQ(SettingsStore::value(QStringLiteral("SYS_IP")).toString(), QStringLiteral("10.0.0.1"));

    // Owned by a process that still runs (the test runner's parent): kept.
    leaveLock([&] {
        QFile file(lockPath);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The parent process is running for the whole test, so this lock counts as owned and must
        // stay.
        file.write(lockOf(getppid()));
    });
    EXPECT_TRUE(QFileInfo::exists(lockPath));
    // Removed by hand so it cannot hold up later tests.
    QFile::remove(lockPath);
}

TEST_F(StoresTest, UnfinishedSavesAreRemovedOthersKept)
{
    const QString folder = AppFolders::dataRoot();
    // Leftovers end in a dot and six letters or digits. The kept names have no such suffix, a
    // five-character one, one with a non-alphanumeric character, or a seven-character one.
    const QStringList leftovers{"keychain.json.eHNIHR", "MMSelectItemList.plist.a1B2c3", ".hidden.ini.ZZZZZZ"};
    const QStringList kept{"keychain.json", "1014.jpg", "notes.backup", "keychain.json.eHNIH", "a.json.eHNIH!",
                           "keychain.json.eHNIHRx"};
    for (const QString &name : leftovers + kept)
        ASSERT_TRUE(writeFileAtomically(folder + QLatin1Char('/') + name, QByteArray("x")));
    // A directory with a leftover-like name must stay; only files are removed.
    QDir().mkpath(folder + QStringLiteral("/dir.json.abcdef"));

    removeUnfinishedSaves(folder);
    QStringList expected = kept + QStringList{"dir.json.abcdef"};
    expected.sort();
    // Hidden is included so the hidden leftover would show if it remained; sorting by name matches
    // the sorted expected list.
    EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name), expected);
}

TEST_F(StoresTest, OpeningTheSettingsRemovesItsUnfinishedSaves)
{
    SettingsStore::setValue(QStringLiteral("SYS_IP"), QStringLiteral("10.0.0.1"));
    // A half-finished save beside the settings file, holding a different value.
    const QString leftover = SettingsStore::filePath() + QStringLiteral(".Qx81Zk");
    ASSERT_TRUE(writeFileAtomically(leftover, QByteArray("[General]\nSYS_IP=half")));
    SettingsStore::reopen();
    // The completed save's value is the one read, and the leftover is gone after the reopen.
    EXPECT_EQ(SettingsStore::value(QStringLiteral("SYS_IP")).toString(), QStringLiteral("10.0.0.1"));
    EXPECT_FALSE(QFileInfo::exists(leftover));
}
