// The configuration file "config.dat": Base64 of a JSON object in GB 18030.
#include "BaseDataTestSupport.h"

#include "basedata/ConfigOper.h"
#include "foundation/Constance.h"
#include "foundation/MenuTools.h"
#include "foundation/VornsKeyChainHelper.h"

#include <gtest/gtest.h>

using namespace basedatatest;

namespace {

// Each entry checks one rule of the load. Only the kinds whose kind_state is "0" or empty (103,
// 104) end up hidden, while "show", "Show" and a missing state leave a kind visible. A hide_item
// entry without item_no is passed over. The second picture entry, whose pic_name is empty, comes
// back as the default picture with size "0".
const char *const CONFIG = R"({"basedata_info":{
  "kind_info":[{"kind_no":"101","kind_state":"show"},{"kind_no":"102","kind_state":"Show"},
               {"kind_no":"103","kind_state":"0"},{"kind_no":"104","kind_state":""},{"kind_no":"105"}],
  "hide_item":[{"item_no":"1001"},{"item_no":"1002"},{"no":"x"}]},
 "pic_info":[{"item_no":"1001","pic_name":"a.jpg","pic_size":"100","extra":"1"},
             {"item_no":"1002","pic_name":"","pic_size":"100"}]})";

// Base64 broken into lines of 60 characters.
QByteArray encoded(const QByteArray &json, const char *lineEnd)
{
    // For a 130-character Base64 text the loop emits characters 0–59, lineEnd, 60–119, lineEnd,
    // 120–129: separators go only between pieces, never after the last one.
    const QByteArray base64 = json.toBase64();
    QByteArray out;
    for (qsizetype i = 0; i < base64.size(); i += 60) {
        if (i > 0)
            out += lineEnd;
        out += base64.mid(i, 60);
    }
    return out;
}

class ConfigOperTest : public testsupport::FreshRootsTest
{
protected:
    // The file sits under MenuTools::getConfigDir(), so each test writes there and loadConfig
    // takes no path.
    QString path() const { return MenuTools::getConfigDir() + Constance::DOWN_FILE_NAME_CONFIG; }
};

} // namespace

TEST_F(ConfigOperTest, ReadsHiddenKindsDishesAndPictures)
{
    ASSERT_TRUE(writeFile(path(), encoded(QByteArray(CONFIG), "\r\n")));
    // A three-character device tag is stored first; after the load the tag read back has 10
    // characters, so the load replaces a short tag.
    VornsKeyChainHelper::save(QStringLiteral("ABC"), VornsKeyChainHelper::DEV_TAG);
    ConfigOper config;
    // Seeded with a stale entry to show that a successful load overwrites hideKind rather than
    // adding to it.
    config.hideKind = QStringList{"old"};
    ASSERT_TRUE(config.loadConfig());
    EXPECT_EQ(config.hideKind, QStringList({"103", "104"}));
    EXPECT_EQ(config.hideItem, QStringList({"1001", "1002"}));
    ASSERT_EQ(config.pic_info.size(), 2);
    EXPECT_EQ(config.pic_info[0].value("extra").toString(), "1");
    EXPECT_EQ(config.pic_info[1], QJsonObject({{"pic_name", "VORN_首页.jpg"}, {"pic_size", "0"}}));
    EXPECT_EQ(VornsKeyChainHelper::load(VornsKeyChainHelper::DEV_TAG).size(), 10); // a short tag is replaced

    // A second read replaces the hidden lists and appends the pictures again.
    const QString tag = VornsKeyChainHelper::load(VornsKeyChainHelper::DEV_TAG);
    ASSERT_TRUE(config.loadConfig());
    EXPECT_EQ(config.hideKind.size(), 2);
    // hideKind is replaced again, but pic_info grows from 2 to 4 entries because each load appends
    // the file's pictures.
    EXPECT_EQ(config.pic_info.size(), 4);
    // The tag is already 10 characters long, so the second load leaves it as it is.
    EXPECT_EQ(VornsKeyChainHelper::load(VornsKeyChainHelper::DEV_TAG), tag);
}

TEST_F(ConfigOperTest, UnreadableFilesChangeNothing)
{
    const struct { const char *name; QByteArray bytes; bool write; } cases[] = {
        {"no file", {}, false},
        {"lines broken with LF alone", encoded(QByteArray(CONFIG), "\n"), true},
        {"not Base64", QByteArray("this is not base64!"), true},
        {"Base64 of no JSON", QByteArray("not json").toBase64(), true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The file is removed at the start of each case, so the "no file" case and every later
        // case never see bytes a previous case wrote.
        QFile::remove(path());
        if (c.write) {
            ASSERT_TRUE(writeFile(path(), c.bytes));
        }
        ConfigOper config;
        config.hideKind = QStringList{"kept"};
        // A Base64 text broken with LF alone is refused just like text that is not Base64 or holds
        // no JSON.
        EXPECT_FALSE(config.loadConfig());
        // A refused file leaves the lists as they were and adds no pictures.
        EXPECT_EQ(config.hideKind, QStringList({"kept"}));
        EXPECT_TRUE(config.pic_info.isEmpty());
    }
}
