// Settings store, device settings record and the device identity.
#include "foundation/Constance.h"
#include "foundation/MenuTools.h"
#include "foundation/Preference.h"
#include "foundation/SysSetting.h"
#include "foundation/VornsKeyChainHelper.h"
#include "platform/SecureStore.h"
#include "platform/SettingsStore.h"
#include "support/TestEnv.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <cmath>
#include <sys/inotify.h>
#include <unistd.h>

namespace {

// What a restart does to the stores: the settings file is opened afresh.
void restart()
{
    // Tests call this between writing and reading, so that each read goes through a freshly opened
    // store.
    platform::SettingsStore::reopen();
}

// Adds nothing to the base fixture.
class SettingsTest : public testsupport::FreshRootsTest
{
};

TEST_F(SettingsTest, SettingsKeysEqualTheirNames)
{
    // Each key constant must equal its own name, since that string is the key written to the
    // settings file.
    const std::pair<QString, const char *> keys[] = {
        {Constance::ISFIRSTUSE, "ISFIRSTUSE"},           {Constance::SYS_IP, "SYS_IP"},
        {Constance::SYS_PORT, "SYS_PORT"},               {Constance::SYS_FUNC_PORT, "SYS_FUNC_PORT"},
        {Constance::SYS_DEVNO, "SYS_DEVNO"},             {Constance::SYS_FIXTAB, "SYS_FIXTAB"},
        {Constance::SYS_WAITERLOGIN, "SYS_WAITERLOGIN"}, {Constance::SYS_PAYFIRST, "SYS_PAYFIRST"},
        {Constance::SYS_USE_MONEY, "SYS_USE_MONEY"},     {Constance::SYS_USE_ZFB, "SYS_USE_ZFB"},
        {Constance::SYS_AUTO_KT, "SYS_AUTO_KT"},         {Constance::SYS_USE_WX, "SYS_USE_WX"},
        {Constance::SYS_DATA_TYPE, "SYS_DATA_TYPE"},     {Constance::SYS_WAITER_CODE, "SYS_WAITER_CODE"},
    };
    for (const auto &[key, name] : keys)
        EXPECT_EQ(key, QString::fromLatin1(name));
}

// Absent keys read as follows: a string is empty or the given default, a Boolean is false, an int
// is 0, and a float is the given default.
TEST_F(SettingsTest, AbsentKeysReadAsEmptyFalseZeroOrTheDefault)
{
    EXPECT_EQ(Preference::getInfoStr(QStringLiteral("never")), QString());
    EXPECT_EQ(Preference::getInfoStr(QStringLiteral("never"), QStringLiteral("dflt")), QStringLiteral("dflt"));
    EXPECT_FALSE(Preference::getInfoBool(QStringLiteral("MenuMode")));
    EXPECT_EQ(Preference::getInfoInt(QStringLiteral("never")), 0);
    EXPECT_EQ(Preference::getInfo(QStringLiteral("never"), 2.5f), 2.5f);
}

TEST_F(SettingsTest, ValuesSurviveARestart)
{
    Preference::commitInfo(QStringLiteral("t"), QStringLiteral("中文 text"));
    Preference::commitInfo(QStringLiteral("literal"), "007"); // a literal is a text, not a Boolean
    // Each type is stored once and read back after a reopen with its type's getter.
    Preference::commitInfo(QStringLiteral("i"), 42);
    Preference::commitInfo(QStringLiteral("b"), true);
    Preference::commitInfo(QStringLiteral("f"), -1.25f);
    restart();
    EXPECT_EQ(Preference::getInfoStr(QStringLiteral("t")), QStringLiteral("中文 text"));
    EXPECT_EQ(Preference::getInfoStr(QStringLiteral("literal")), QStringLiteral("007"));
    EXPECT_EQ(Preference::getInfoInt(QStringLiteral("i")), 42);
    EXPECT_TRUE(Preference::getInfoBool(QStringLiteral("b")));
    EXPECT_EQ(Preference::getInfo(QStringLiteral("f"), 9.0f), -1.25f);
}

// A float read gives the default for 0, -0 and NaN. Every other stored value, infinities included,
// comes back as stored.
TEST_F(SettingsTest, FloatReadGivesTheDefaultOnlyForZeroAndNaN)
{
    struct Case
    {
        float stored;
        float expected;
    };
    const Case cases[] = {
        {0.0f, 7.0f}, {-0.0f, 7.0f}, {std::nanf(""), 7.0f}, {-3.5f, -3.5f}, {INFINITY, INFINITY}, {-INFINITY, -INFINITY},
    };
    for (const Case &c : cases) {
        Preference::commitInfo(QStringLiteral("f"), c.stored);
        restart();
        // A stored NaN must read back as 7. A NaN result could never compare equal, so it would
        // fail this check.
        EXPECT_EQ(Preference::getInfo(QStringLiteral("f"), 7.0f), c.expected) << c.stored;
    }
}

TEST_F(SettingsTest, FirstRecordWritesTheDefaultsOnce)
{
    // A first record on an empty store reads the defaults and writes them.
    SysSetting first;
    EXPECT_FALSE(first.isNotFirstUse);
    EXPECT_FALSE(first.isSysInit);
    EXPECT_EQ(first.sysDevNo, QString());
    EXPECT_EQ(first.sysIP, QStringLiteral("192.168.X.X"));
    EXPECT_EQ(first.sysPort, QStringLiteral("36006"));
    EXPECT_EQ(first.sysDataType, 1);

    // After a reopen the defaults are still there, which shows they were saved and not just held
    // in memory.
    restart();
    EXPECT_TRUE(Preference::getInfoBool(QStringLiteral("SysInit")));
    EXPECT_EQ(Preference::getInfoStr(Constance::SYS_IP), QStringLiteral("192.168.X.X"));
    EXPECT_EQ(Preference::getInfoStr(Constance::SYS_PORT), QStringLiteral("36006"));
    EXPECT_EQ(Preference::getInfoStr(Constance::SYS_FIXTAB), QString());
    EXPECT_FALSE(Preference::getInfoBool(Constance::SYS_PAYFIRST));
    for (const QString &key : {Constance::SYS_WAITERLOGIN, Constance::SYS_USE_MONEY, Constance::SYS_USE_WX,
                               Constance::SYS_USE_ZFB})
        EXPECT_TRUE(Preference::getInfoBool(key)) << key.toStdString();
    EXPECT_EQ(Preference::getInfoInt(Constance::SYS_DATA_TYPE), 1);
    // SYS_DEVNO and SYS_WAITER_CODE are stored even though the device number is empty.
    EXPECT_TRUE(platform::SettingsStore::contains(Constance::SYS_DEVNO));
    EXPECT_TRUE(platform::SettingsStore::contains(Constance::SYS_WAITER_CODE));
    EXPECT_FALSE(Preference::getInfoBool(Constance::SYS_AUTO_KT));
    // ISFIRSTUSE and SYS_FUNC_PORT are never written by a first record.
    EXPECT_FALSE(platform::SettingsStore::contains(Constance::ISFIRSTUSE));
    EXPECT_FALSE(platform::SettingsStore::contains(Constance::SYS_FUNC_PORT));

    // A later record writes nothing: a changed key stays changed.
    Preference::commitInfo(Constance::SYS_IP, QStringLiteral("10.0.0.9"));
    // SysInit is already set, so this record writes no defaults. It reads the changed IP as
    // stored.
    SysSetting second;
    EXPECT_TRUE(second.isSysInit);
    EXPECT_EQ(second.sysIP, QStringLiteral("10.0.0.9"));
}

TEST_F(SettingsTest, RecordIsASnapshotAndClearKeepsTheDeviceState)
{
    // A record copies the settings when it is built; later commits do not change it.
    SysSetting older;
    Preference::commitInfo(Constance::SYS_DEVNO, QStringLiteral("007"));
    Preference::commitInfo(Constance::ISFIRSTUSE, true);
    EXPECT_EQ(SysSetting().sysDevNo, QStringLiteral("007"));
    EXPECT_EQ(older.sysDevNo, QString());

    SysSetting inUse;
    EXPECT_TRUE(inUse.isNotFirstUse);
    // clearSysConfig empties the device number but keeps SysInit and ISFIRSTUSE, so the device is
    // not treated as new.
    inUse.clearSysConfig();
    restart();
    EXPECT_EQ(Preference::getInfoStr(Constance::SYS_DEVNO), QString());
    EXPECT_TRUE(Preference::getInfoBool(QStringLiteral("SysInit")));
    EXPECT_TRUE(SysSetting().isNotFirstUse);
}

TEST_F(SettingsTest, SaveWritesTheFieldsBack)
{
    SysSetting record;
    record.sysIP = QStringLiteral("10.1.2.3");
    // Per the check below, SYS_DATA_T12 is stored as 2.
    record.sysDataType = Constance::SYS_DATA_T12;
    record.isAutoKT = true;
    record.saveSysConfig();
    restart();
    SysSetting again;
    EXPECT_EQ(again.sysIP, QStringLiteral("10.1.2.3"));
    EXPECT_EQ(again.sysDataType, 2);
    EXPECT_TRUE(again.isAutoKT);
}

// ---- Device tag and request identity ------------------------------------

class IdentityTest : public testsupport::FreshRootsTest
{
protected:
    // Returns true when every character is one of the 32 listed. An empty tag also returns true.
    static bool inAlphabet(const QString &tag)
    {
        for (QChar c : tag) {
            if (!QStringLiteral("345689ABCDEFGHIJKLMNOPQRSTUVWXYZ").contains(c))
                return false;
        }
        return true;
    }
};

TEST_F(IdentityTest, MissingTagIsMadeOnceAndSurvivesARestart)
{
    // Before any tag exists, the machine number is ten zeros.
    EXPECT_EQ(VornsKeyChainHelper::requestMachineNo(), QStringLiteral("0000000000"));
    const QString tag = VornsKeyChainHelper::ensureDeviceTag();
    EXPECT_EQ(tag.size(), 10);
    EXPECT_TRUE(inAlphabet(tag)) << tag.toStdString();
    restart();
    EXPECT_EQ(VornsKeyChainHelper::ensureDeviceTag(), tag);
    // The tag is stored under DEV_TAG in the keychain helper's store.
    EXPECT_EQ(VornsKeyChainHelper::load(QStringLiteral("DEV_TAG")), tag);
    EXPECT_EQ(VornsKeyChainHelper::requestMachineNo(), tag);
    // Clearing the settings leaves the tag alone.
    SysSetting().clearSysConfig();
    // clearSysConfig works on the settings store, and the tag is left in place.
    EXPECT_EQ(VornsKeyChainHelper::load(QStringLiteral("DEV_TAG")), tag);
}

TEST_F(IdentityTest, ShortOrBlankTagsAreReplacedLongOnesKept)
{
    struct Case
    {
        QString stored;
        bool trim;
        bool replaced;
        QString machineNo; // when kept
    };
    // In order: a 9-character tag is replaced. A blank tag is replaced when trimmed, but kept when
    // trim is false, and then its machine number is empty. A 12-character tag is kept, but its
    // machine number is cut to the first 10 characters. A 10-character tag is kept as is.
    const Case cases[] = {
        {QStringLiteral("A3C9X4567"), true, true, {}},
        {QStringLiteral("          "), true, true, {}},
        {QStringLiteral("          "), false, false, QStringLiteral("")},
        {QStringLiteral("ABCDEFGHJKLM"), true, false, QStringLiteral("ABCDEFGHJK")},
        {QStringLiteral("K7Q2M9X4D1"), true, false, QStringLiteral("K7Q2M9X4D1")},
    };
    for (const Case &c : cases) {
        VornsKeyChainHelper::save(c.stored, QStringLiteral("DEV_TAG"));
        const QString after = VornsKeyChainHelper::ensureDeviceTag(c.trim);
        // A new tag is random, so only its length and alphabet are checked.
        if (c.replaced) {
            EXPECT_EQ(after.size(), 10) << c.stored.toStdString();
            EXPECT_TRUE(inAlphabet(after));
        } else {
            EXPECT_EQ(after, c.stored);
            EXPECT_EQ(VornsKeyChainHelper::requestMachineNo(), c.machineNo) << c.stored.toStdString();
        }
    }
}

TEST_F(IdentityTest, RequestCarriesStoredNumberAndPaddedTag)
{
    // A 5-character tag is stored directly. ensureDeviceTag is never called, so the tag is not
    // replaced.
    VornsKeyChainHelper::save(QStringLiteral("A3C9X"), QStringLiteral("DEV_TAG"));
    // Built only so the first-use defaults are written.
    SysSetting(); // first use
    Preference::commitInfo(Constance::SYS_DEVNO, QStringLiteral("007"));
    EXPECT_EQ(VornsKeyChainHelper::requestCode(), QStringLiteral("007"));
    // A short tag is left-padded with zeros to 10 characters: A3C9X gives 00000A3C9X.
    EXPECT_EQ(VornsKeyChainHelper::requestMachineNo(), QStringLiteral("00000A3C9X"));
}

TEST_F(IdentityTest, SavingTwiceLeavesOneItemWithTheSecondValue)
{
    VornsKeyChainHelper::save(QStringLiteral("first"), QStringLiteral("STOREID"));
    VornsKeyChainHelper::save(QStringLiteral("第二"), QStringLiteral("STOREID"));
    EXPECT_EQ(VornsKeyChainHelper::load(QStringLiteral("STOREID")), QStringLiteral("第二"));
    QFile file(platform::SecureStore::filePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The store file is a JSON object, and the second save replaced the key rather than adding a
    // second one.
    EXPECT_EQ(QJsonDocument::fromJson(file.readAll()).object().keys(), QStringList{QStringLiteral("STOREID")});
    // A key that was never saved loads as an empty string.
    EXPECT_EQ(VornsKeyChainHelper::load(QStringLiteral("missing")), QString());
}

// A stop between removing an item and adding it back would lose the store
// id: a replacement is one atomic write, so every file the folder ever holds
// under the store's name has the item.
TEST_F(IdentityTest, ReplacingAnItemIsOneWriteOfTheFile)
{
    VornsKeyChainHelper::save(QStringLiteral("first"), QStringLiteral("STOREID"));
    const QString file = platform::SecureStore::filePath();
    // The watch is non-blocking, so the read loop ends once the queue is empty instead of waiting
    // for more events.
    const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    // The folder is watched, not the file, so a rename onto the store's name is also seen.
    ASSERT_GE(inotify_add_watch(watch, QFile::encodeName(QFileInfo(file).absolutePath()).constData(),
                                IN_MOVED_TO | IN_CLOSE_WRITE | IN_DELETE),
              0);
    VornsKeyChainHelper::save(QStringLiteral("second"), QStringLiteral("STOREID"));

    int writes = 0;
    // Events are read in place through a cast, so the buffer needs inotify_event's alignment.
    alignas(inotify_event) char buffer[8192];
    const QByteArray name = QFileInfo(file).fileName().toUtf8();
    for (ssize_t n; (n = ::read(watch, buffer, sizeof buffer)) > 0;) {
        for (char *p = buffer; p < buffer + n;) {
            const auto *event = reinterpret_cast<const inotify_event *>(p);
            // Only events that name the store file count. Events on a temporary file with another
            // name are ignored.
            if (event->len > 0 && name == event->name)
                ++writes;
            // Each record is a header followed by len bytes of padded name.
            p += sizeof(inotify_event) + event->len;
        }
    }
    ::close(watch);
    // Either one close-after-write or one rename onto the name counts as one. A delete followed by
    // a fresh write would count two.
    EXPECT_EQ(writes, 1);
    EXPECT_EQ(VornsKeyChainHelper::load(QStringLiteral("STOREID")), QStringLiteral("second"));
}

} // namespace
