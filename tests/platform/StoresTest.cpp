#include "platform/AppFolders.h"
#include "platform/SecureStore.h"
#include "platform/SettingsStore.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <sys/stat.h>

using namespace platform;

class StoresTest : public testsupport::FreshRootsTest
{
};

TEST_F(StoresTest, SecureStoreAddCopyRemove)
{
    const QByteArray secret("\x00\x01tag\xFF", 6);
    EXPECT_FALSE(SecureStore::copy(QStringLiteral("DEV_TAG")).has_value());
    ASSERT_TRUE(SecureStore::add(QStringLiteral("DEV_TAG"), secret));
    EXPECT_EQ(SecureStore::copy(QStringLiteral("DEV_TAG")), secret);
    // An item is added once; a second add of the same account fails and keeps the first.
    EXPECT_FALSE(SecureStore::add(QStringLiteral("DEV_TAG"), QByteArray("other")));
    EXPECT_EQ(SecureStore::copy(QStringLiteral("DEV_TAG")), secret);
    ASSERT_TRUE(SecureStore::add(QStringLiteral("账号"), QByteArray("二")));
    EXPECT_TRUE(SecureStore::remove(QStringLiteral("DEV_TAG")));
    EXPECT_FALSE(SecureStore::remove(QStringLiteral("DEV_TAG")));
    EXPECT_FALSE(SecureStore::copy(QStringLiteral("DEV_TAG")).has_value());
    EXPECT_EQ(SecureStore::copy(QStringLiteral("账号")), QByteArray("二"));
}

TEST_F(StoresTest, SecureStoreFileIsOwnerOnly)
{
    ASSERT_TRUE(SecureStore::add(QStringLiteral("DEV_TAG"), QByteArray("ABCDEFGHIJ")));
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(SecureStore::filePath()).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    // Rewriting the file keeps the mode.
    ASSERT_TRUE(SecureStore::add(QStringLiteral("other"), QByteArray("x")));
    ASSERT_EQ(::stat(QFile::encodeName(SecureStore::filePath()).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    // The secret is not in the settings file.
    QFile settings(SettingsStore::filePath());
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
    EXPECT_TRUE(QFileInfo(SettingsStore::filePath()).absolutePath().startsWith(base()));

    SettingsStore::remove(QStringLiteral("SYS_PORT"));
    EXPECT_FALSE(SettingsStore::contains(QStringLiteral("SYS_PORT")));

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
    ASSERT_TRUE(writeFileAtomically(path, QByteArray("two")));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("two"));
    // No temporary files are left beside it.
    EXPECT_EQ(QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files).size(), 1);

    struct Case { const char *name; bool ok; };
    const Case cases[] = {{"basedata", true}, {"基础数据.txt", true}, {"", false}, {".", false},
                          {"..", false}, {"a/b", false}, {"..\\x", false}, {"/etc", false}};
    for (const Case &c : cases)
        EXPECT_EQ(isSinglePathComponent(QString::fromUtf8(c.name)), c.ok) << c.name;
    EXPECT_FALSE(isSinglePathComponent(QString(QChar(0)) + QStringLiteral("a")));
}
