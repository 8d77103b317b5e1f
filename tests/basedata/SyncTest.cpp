// The base-data sync against the POS simulator: the file, the pictures, the
// overlay, the stored flags, and failures that must destroy nothing.
#include "BaseDataTestSupport.h"

#include "DishPicture.h"
#include "PosSimServer.h"
#include "SampleRestaurant.h"
#include "support/CatalogueDump.h"
#include "basedata/BaseData.h"
#include "basedata/T12BaseData.h"
#include "foundation/Constance.h"
#include "foundation/MenuTools.h"
#include "foundation/Preference.h"
#include "net/NetUtil.h"
#include "platform/Alert.h"
#include "platform/Notifier.h"
#include "platform/ProgressOverlay.h"
#include "platform/Screen.h"
#include "platform/SettingsStore.h"

#include <QDir>
#include <QImage>
#include <QTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <gtest/gtest.h>

using namespace basedatatest;

namespace {

// The alert texts runSync compares with the first alert of a sync: success and base-data failure.
const QString DONE = QStringLiteral("载入基础数据完成");
const QString FAILED = QStringLiteral("基础数据下载失败，请重试！");

// Fixture that runs real syncs against a simulator serving from a served/ folder under the fresh
// roots. Tests swap the simulator's replies through intercepts and then check the stored files,
// flags and catalogue.
class SyncTest : public testsupport::FreshRootsTest
{
protected:
    void SetUp() override
    {
        FreshRootsTest::SetUp();
        served = base() + QStringLiteral("/served/");
        QDir().mkpath(served);
        sim = std::make_unique<possim::PosSimServer>();
        sim->setDataDir(served);
        // start(0) lets the simulator pick a free port. The port read back is written to the
        // settings so the sync reaches this simulator.
        ASSERT_TRUE(sim->start(0));
        platform::SettingsStore::setValue(Constance::SYS_IP, QStringLiteral("127.0.0.1"));
        platform::SettingsStore::setValue(Constance::SYS_PORT, QString::number(sim->port()));
        // A 10 ms retry delay and a 2 s timeout keep the failing cases short. TearDown puts back
        // 3000 and 10000.
        NetUtil::setRetryDelay(10);
        NetUtil::setTimeout(2000);
        // A root screen for the sync to show its overlay on. The two observers record the "stop"
        // and "again" notifications in posted, in the order they arrive.
        screen = new platform::Screen;
        screen->makeRoot();
        for (const QString &name : {QStringLiteral("stop"), QStringLiteral("again")})
            platform::Notifier::instance().observe(name, &receiver, [this, name](const QVariant &) { posted << name; });
    }
    void TearDown() override
    {
        // The screens go first and the simulator after. The shared catalogue is cleared so the
        // next test starts with no dishes.
        platform::ScreenHost::reset();
        sim.reset();
        NetUtil::setRetryDelay(3000);
        NetUtil::setTimeout(10000);
        MenuData::sharedInstance().clear();
        FreshRootsTest::TearDown();
    }

    // A small menu: two dishes on one two-tile page, three dish pictures
    // (one listed upper case), plus the cover picture.
    QJsonObject smallMenu(const QJsonArray &extraPictures = {})
    {
        // Kind 102 has no dishes, and the single page uses layout 2 with both dishes on it.
        const QJsonDocument doc = QJsonDocument::fromJson(R"({
          "kind_group_list":[{"no":"10","name":"中餐"}],
          "kind_group_detail_list":[{"kind_group_no":"10","kind_no":"101"},{"kind_group_no":"10","kind_no":"102"}],
          "kind_list":[{"no":"101","name":"热菜"},{"no":"102","name":"凉菜"}],
          "item_list":[
            {"no":"D1","kind_no":"101","name":"红烧肉","price":"38","unit":"份","horizontal_picture":"D1.JPG"},
            {"no":"D2","kind_no":"101","name":"清蒸鱼","price":"58","unit":"条","horizontal_picture":"D2.jpg","vertical_picture":"D2_v.jpg"}],
          "menu_page_list":[{"page_id":"1","page_no":"P1","mode_id":"2","mode_no":"2","order_no":"1","kind_no":"101"}],
          "menu_detail_list":[{"page_id":"1","page_no":"P1","item_id":"1","item_no":"D1","order_no":"1"},
                              {"page_id":"1","page_no":"P1","item_id":"2","item_no":"D2","order_no":"2"}]})");
        QJsonObject menu = doc.object();
        QJsonArray pictures;
        // Each picture is drawn, written to served/ and listed with its exact byte count, which
        // the sync compares with what it stores. D1 is listed in upper case (D1.JPG).
        for (const auto &[code, name, size] : {std::tuple{"D1", "D1.JPG", QSize(480, 360)},
                                               std::tuple{"D2", "D2.jpg", QSize(480, 360)},
                                               std::tuple{"D2", "D2_v.jpg", QSize(360, 480)}}) {
            const QByteArray bytes = possimgen::drawDishPicture(QString::fromLatin1(name), QString::fromLatin1(name), size);
            writeFile(served + QString::fromLatin1(name), bytes);
            pictures.append(QJsonObject{{"item_no", QString::fromLatin1(code)},
                                        {"pic_name", QString::fromLatin1(name)},
                                        {"pic_size", QString::number(bytes.size())}});
        }
        // Extra entries follow the three real ones.
        for (const QJsonValue &extra : extraPictures)
            pictures.append(extra);
        menu.insert(QStringLiteral("item_pic_list"), pictures);
        // The cover picture is served but not listed. The sync still fetches it, so three listed
        // pictures give a count of 4.
        writeFile(served + QStringLiteral("VORN_首页.jpg"),
                  possimgen::drawDishPicture(QStringLiteral("首页"), QStringLiteral("home"), QSize(640, 480)));
        return menu;
    }
    void serve(const QJsonObject &menu)
    {
        // The menu goes through the simulator's encoding into the base-data file name the sync
        // asks for.
        writeFile(served + Constance::E_JCSJ, possimgen::encodeBaseDataFile(menu));
    }

    // Runs a sync started by the settings screen to its alert; returns the
    // alert's text and records every overlay text seen on the way.
    QString runSync()
    {
        // The histories are cleared first so the first alert seen belongs to this sync.
        platform::Alerts::clearHistory();
        platform::ProgressOverlay::clearTextHistory();
        posted.clear();
        sim->clearRequests();
        {
            // The sync is created in an inner scope and its pointer dropped before waiting. It
            // must therefore keep itself alive until its alert, as the settings screen holds no
            // reference.
            auto sync = BaseData::create();
            sync->isFromSetting = true;
            sync->downloadData(screen);
        } // the settings screen keeps no reference
        // Waits up to 15 s for any alert. The overlay texts are copied whether or not one came.
        const bool ended = testsupport::waitUntil([] { return !platform::Alerts::history().isEmpty(); }, 15000);
        overlayTexts = platform::ProgressOverlay::textHistory();
        if (!ended)
            return QStringLiteral("(no alert)");
        return platform::Alerts::history().first().message;
    }
    QStringList requestedPaths() const
    {
        QStringList paths;
        // Paths in the order the simulator received them.
        for (const possim::SimRequest &request : sim->requests())
            paths << request.path;
        return paths;
    }
    QString config() const { return MenuTools::getConfigDir(); }
    QString stored() const { return MenuTools::getBaseDataDir() + Constance::E_JCSJ; }

    std::unique_ptr<possim::PosSimServer> sim;
    QString served;
    // A QPointer, so it reads null once the screen is deleted by ScreenHost::reset.
    QPointer<platform::Screen> screen;
    // The object the notification observers are registered on.
    QObject receiver;
    QStringList posted;
    QStringList overlayTexts;
};

} // namespace

TEST_F(SyncTest, FirstSyncFetchesEverythingAndLoads)
{
    serve(smallMenu());
    // Pictures take a while, so that each count stays on the overlay long
    // enough to be seen.
    sim->setIntercept([this](const possim::SimRequest &request) -> std::optional<possim::SimReply> {
        if (request.path == Constance::E_JCSJ)
            return std::nullopt;
        return possim::SimReply::delayed(80, possim::SimReply::bytes(readFile(served + request.path)));
    });
    ASSERT_EQ(runSync(), DONE);

    // "again" is not posted on success.
    EXPECT_EQ(posted, QStringList({"stop"})); // "again" only for a cover screen or a failure
    EXPECT_EQ(overlayTexts.first(), "正在下载基础数据...");
    for (int i = 1; i <= 4; ++i)
        EXPECT_TRUE(overlayTexts.contains(QStringLiteral("正在下载菜谱数据: %1 / 4 ").arg(i))) << i;
    EXPECT_TRUE(platform::ProgressOverlay::visibleOverlays().isEmpty());

    EXPECT_TRUE(Preference::getInfoBool(QStringLiteral("hadData")));
    EXPECT_TRUE(Preference::getInfoBool(Constance::ISFIRSTUSE));
    EXPECT_EQ(Preference::getInfoInt(Constance::SYS_DATA_TYPE), Constance::SYS_DATA_T12);
    EXPECT_TRUE(QFileInfo::exists(stored()));
    // The staging folder is gone after a successful sync.
    EXPECT_FALSE(QFileInfo::exists(BaseData::stagingDir()));
    EXPECT_EQ(dishCount(MenuData::sharedInstance()), 2);
    // pic_info is empty once the load is done.
    EXPECT_TRUE(MenuData::sharedInstance().configOper->pic_info.isEmpty()); // the load empties the list

    // The server is asked for the name it listed; the file is stored under
    // the name the dish carries.
    EXPECT_TRUE(requestedPaths().contains("D1.JPG"));
    // The request used D1.JPG and the file is stored as D1.jpg; the cover keeps its name.
    EXPECT_TRUE(QFileInfo::exists(config() + "D1.jpg"));
    EXPECT_TRUE(QFileInfo::exists(config() + "VORN_首页.jpg"));
    // Tile pictures for the two 477 x 666 tiles, then the thumbnails.
    EXPECT_EQ(QImage(config() + "红烧肉.jpg").size(), QSize(477, 666));
    // Both dishes get 477 x 666 tile pictures from the two-tile page, plus 80 x 80 thumbnails
    // prefixed "ff".
    EXPECT_EQ(QImage(config() + "清蒸鱼.jpg").size(), QSize(477, 666));
    EXPECT_EQ(QImage(config() + "ff红烧肉.jpg").size(), QSize(80, 80));
    EXPECT_EQ(QImage(config() + "ff清蒸鱼.jpg").size(), QSize(80, 80));
}

TEST_F(SyncTest, SecondSyncFetchesOnlyWhatChanged)
{
    serve(smallMenu());
    ASSERT_EQ(runSync(), DONE);
    // D2.jpg is now 2 bytes off its listed size (kept); D2_v.jpg 3 bytes (fetched again).
    for (const auto &[name, extra] : {std::pair{"D2.jpg", 2}, std::pair{"D2_v.jpg", 3}}) {
        QFile file(config() + QString::fromLatin1(name));
        ASSERT_TRUE(file.open(QIODevice::Append));
        file.write(QByteArray(extra, 'x'));
    }
    ASSERT_EQ(runSync(), DONE);
    QStringList fetched = requestedPaths();
    // Sorted, since the order of the fetches is not what is checked.
    fetched.sort();
    EXPECT_EQ(fetched, QStringList({"D2_v.jpg", "VORN_首页.jpg", "基础数据.txt"}));
    EXPECT_EQ(QFileInfo(config() + "D2_v.jpg").size(), QFileInfo(served + "D2_v.jpg").size());
}

TEST_F(SyncTest, FailedSyncKeepsTheOldMenuAndTheSavedCart)
{
    serve(smallMenu());
    ASSERT_EQ(runSync(), DONE);
    const QByteArray oldFile = readFile(stored());
    const QString cart = MenuTools::getBaseDataDir() + Constance::E_MMYDPX;
    ASSERT_TRUE(writeFile(cart, "<plist>saved cart</plist>"));
    const QByteArray cover = readFile(config() + "VORN_首页.jpg");

    // An error page with status 200 is stored as the file by the fetch.
    sim->setIntercept([](const possim::SimRequest &request) -> std::optional<possim::SimReply> {
        if (request.path == Constance::E_JCSJ)
            return possim::SimReply::plain(QStringLiteral("<html><body>Service Unavailable</body></html>"));
        return std::nullopt;
    });
    EXPECT_EQ(runSync(), FAILED);
    // Failure posts "stop" and then "again", and no picture is requested after the base file
    // fails.
    EXPECT_EQ(posted, QStringList({"stop", "again"}));
    EXPECT_EQ(requestedPaths(), QStringList{Constance::E_JCSJ}); // no picture is asked for

    sim->setIntercept({});
    // The intercept is cleared and the simulator stopped, so the second sync fails with no request
    // reaching it.
    sim->stop(); // and a server that is gone
    EXPECT_EQ(runSync(), FAILED);
    EXPECT_EQ(sim->requestCount(), 0);

    EXPECT_TRUE(platform::ProgressOverlay::visibleOverlays().isEmpty());
    // Both failures leave the stored file, the saved cart, the cover, the hadData flag and the two
    // loaded dishes as they were, and no staging folder.
    EXPECT_EQ(readFile(stored()), oldFile);
    EXPECT_EQ(readFile(cart), QByteArray("<plist>saved cart</plist>"));
    EXPECT_EQ(readFile(config() + "VORN_首页.jpg"), cover);
    EXPECT_TRUE(Preference::getInfoBool(QStringLiteral("hadData")));
    EXPECT_EQ(dishCount(MenuData::sharedInstance()), 2);
    EXPECT_FALSE(QFileInfo::exists(BaseData::stagingDir()));
}

TEST_F(SyncTest, ServerGoneDuringThePicturesKeepsTheOldOnesAndSaysSo)
{
    serve(smallMenu());
    ASSERT_EQ(runSync(), DONE);
    const auto stored = [this](const char *name) { return readFile(config() + QString::fromUtf8(name)); };
    const QByteArray oldD2v = stored("D2_v.jpg");
    const QByteArray oldCover = stored("VORN_首页.jpg");

    // A new menu: a third dish, and every picture drawn anew (other sizes).
    QJsonObject menu = smallMenu();
    QJsonArray items = menu.value("item_list").toArray();
    items.append(QJsonObject{{"no", "D3"}, {"kind_no", "101"}, {"name", "白切鸡"}, {"price", "48"}, {"unit", "份"}});
    menu.insert("item_list", items);
    QJsonArray pictures;
    for (const QJsonValue &value : menu.value("item_pic_list").toArray()) {
        QJsonObject entry = value.toObject();
        const QString name = entry.value("pic_name").toString();
        const QByteArray bytes = possimgen::drawDishPicture(name + "新", name, QSize(400, 300));
        writeFile(served + name, bytes);
        entry.insert("pic_size", QString::number(bytes.size()));
        pictures.append(entry);
    }
    menu.insert("item_pic_list", pictures);
    serve(menu);
    writeFile(served + "VORN_首页.jpg", possimgen::drawDishPicture("新首页", "home", QSize(800, 600)));

    // The server answers two pictures, drops the third and is gone after it.
    int pictureRequests = 0;
    sim->setIntercept([this, &pictureRequests](const possim::SimRequest &request) -> std::optional<possim::SimReply> {
        if (request.path == Constance::E_JCSJ)
            return std::nullopt;
        if (++pictureRequests <= 2)
            return std::nullopt;
        // The stop is queued on the simulator rather than called inside the intercept. The dropped
        // reply is answered first and the server is then gone.
        QTimer::singleShot(0, sim.get(), [this] { sim->stop(); });
        return possim::SimReply::dropped();
    });
    // The requests stop at the third picture; the cover is never asked for.
    EXPECT_EQ(runSync(), BaseData::MSG_PICTURES_FAILED);
    EXPECT_EQ(requestedPaths(), QStringList({"基础数据.txt", "D1.JPG", "D2.jpg", "D2_v.jpg"}));
    EXPECT_EQ(pictureRequests, 3);

    // The new base data is loaded; what arrived replaced its old copy, what
    // did not kept it, the cover picture too.
    EXPECT_TRUE(dish(MenuData::sharedInstance(), "D3"));
    EXPECT_TRUE(Preference::getInfoBool(QStringLiteral("hadData")));
    EXPECT_EQ(stored("D1.jpg"), readFile(served + "D1.JPG"));
    EXPECT_EQ(stored("D2.jpg"), readFile(served + "D2.jpg"));
    EXPECT_EQ(stored("D2_v.jpg"), oldD2v);
    EXPECT_EQ(stored("VORN_首页.jpg"), oldCover);
    EXPECT_FALSE(QFileInfo::exists(BaseData::stagingDir()));
    EXPECT_TRUE(platform::ProgressOverlay::visibleOverlays().isEmpty());

    // The server is back: the next sync fetches only what is still missing
    // or outdated.
    sim->setIntercept({});
    ASSERT_TRUE(sim->start(0));
    // The restarted simulator has a new port, which must be written to the settings again.
    platform::SettingsStore::setValue(Constance::SYS_PORT, QString::number(sim->port()));
    ASSERT_EQ(runSync(), DONE);
    QStringList fetched = requestedPaths();
    fetched.sort();
    // Only the picture that failed and the cover, which is always fetched, come along with the
    // base file.
    EXPECT_EQ(fetched, QStringList({"D2_v.jpg", "VORN_首页.jpg", "基础数据.txt"}));
    EXPECT_EQ(stored("D2_v.jpg"), readFile(served + "D2_v.jpg"));
    EXPECT_EQ(stored("VORN_首页.jpg"), readFile(served + "VORN_首页.jpg"));
}

// A picture whose reply runs to the end of the connection and is cut by a
// reset is a failed fetch: the old copy stays, and the sync says so.
TEST_F(SyncTest, APictureCutByAResetKeepsTheOldOne)
{
    serve(smallMenu());
    ASSERT_EQ(runSync(), DONE);
    const QByteArray old = readFile(config() + "D2_v.jpg");

    QJsonObject menu = smallMenu();
    const QByteArray drawn = possimgen::drawDishPicture("新的清蒸鱼", "D2_v.jpg", QSize(1200, 1600));
    // The drawn picture must be longer than the 10031 bytes sent, so the cut reply is shorter than
    // its listed size.
    ASSERT_GT(drawn.size(), 10031);
    QJsonArray pictures;
    for (const QJsonValue &value : menu.value("item_pic_list").toArray()) {
        QJsonObject entry = value.toObject();
        if (entry.value("pic_name").toString() == QLatin1String("D2_v.jpg"))
            entry.insert("pic_size", QString::number(drawn.size()));
        pictures.append(entry);
    }
    menu.insert("item_pic_list", pictures);
    serve(menu);
    writeFile(served + "D2_v.jpg", drawn);
    sim->setIntercept([&drawn](const possim::SimRequest &request) -> std::optional<possim::SimReply> {
        if (request.path != QLatin1String("D2_v.jpg"))
            return std::nullopt;
        // The reply has no Content-Length and ends in a reset after 10031 bytes of body.
        return possim::SimReply::cutByReset("HTTP/1.1 200 OK\r\nContent-Type: image/jpeg\r\n\r\n" + drawn.left(10031));
    });
    EXPECT_EQ(runSync(), BaseData::MSG_PICTURES_FAILED);
    EXPECT_EQ(readFile(config() + "D2_v.jpg"), old);
    EXPECT_EQ(sim->uploadCount(QStringLiteral("D2_v.jpg")), 1);
    EXPECT_FALSE(QFileInfo::exists(BaseData::stagingDir()));
}

TEST_F(SyncTest, FirstSyncWithoutPicturesStillLoadsAndSaysSo)
{
    serve(smallMenu());
    sim->setIntercept([](const possim::SimRequest &request) -> std::optional<possim::SimReply> {
        if (request.path == Constance::E_JCSJ)
            return std::nullopt;
        return possim::SimReply::withStatus(500, QStringLiteral("busy"));
    });
    EXPECT_EQ(runSync(), BaseData::MSG_PICTURES_FAILED);
    // Five requests: the base file, three pictures and the cover, each once despite the 500s.
    EXPECT_EQ(requestedPaths().size(), 5); // the file and each picture once: no retry
    EXPECT_EQ(dishCount(MenuData::sharedInstance()), 2);
    // The first-use flag is still set and the dishes load, but no picture is stored.
    EXPECT_TRUE(Preference::getInfoBool(Constance::ISFIRSTUSE));
    for (const char *name : {"D1.jpg", "D2.jpg", "D2_v.jpg", "VORN_首页.jpg"})
        EXPECT_FALSE(QFileInfo::exists(config() + QString::fromUtf8(name))) << name;
}

TEST_F(SyncTest, BaseDataWithoutADishIsRefused)
{
    serve(smallMenu());
    ASSERT_EQ(runSync(), DONE);
    const QByteArray oldFile = readFile(stored());
    const QByteArray cover = readFile(config() + "VORN_首页.jpg");
    // Four bodies with no usable dish: an empty object, lists of the wrong type, dishes written as
    // arrays, and a dish whose kind 999 is not in the kind list.
    for (const char *json : {
             R"({})",
             R"({"kind_list":{"no":"101"},"item_list":"D1","item_pic_list":[]})",
             R"({"kind_group_list":[{"no":"10","name":"中餐"}],"kind_list":[{"no":"101","name":"热菜"}],
                 "item_list":[["D1","101"]],"item_pic_list":[{"item_no":"D1","pic_name":"D1.JPG","pic_size":"1"}]})",
             R"({"kind_group_list":[{"no":"10","name":"中餐"}],"kind_list":[{"no":"101","name":"热菜"}],
                 "item_list":[{"no":"D1","kind_no":"999","name":"无类","price":"1","unit":"份"}]})",
         }) {
        writeFile(served + Constance::E_JCSJ, possimgen::encodeBaseDataFile(QJsonDocument::fromJson(json).object()));
        // The literal must parse as JSON, so each failure comes from the content, not from a
        // broken test string.
        ASSERT_FALSE(QJsonDocument::fromJson(json).isNull()) << json;
        EXPECT_EQ(runSync(), FAILED) << json;
        // Each refusal happens before any picture is fetched and leaves the stored file, cover,
        // dishes and flag as they were.
        EXPECT_EQ(requestedPaths(), QStringList{Constance::E_JCSJ}) << "no picture fetched: " << json;
        EXPECT_EQ(readFile(stored()), oldFile);
        EXPECT_EQ(readFile(config() + "VORN_首页.jpg"), cover);
        EXPECT_EQ(dishCount(MenuData::sharedInstance()), 2);
        EXPECT_TRUE(Preference::getInfoBool(QStringLiteral("hadData")));
        EXPECT_FALSE(QFileInfo::exists(BaseData::stagingDir()));
    }
}

TEST_F(SyncTest, AnInterruptedSwapIsMendedAtTheNextStart)
{
    serve(smallMenu());
    ASSERT_EQ(runSync(), DONE);
    const QByteArray oldFile = readFile(stored());
    const QString cart = MenuTools::getBaseDataDir() + Constance::E_MMYDPX;
    ASSERT_TRUE(writeFile(cart, "<plist>saved cart</plist>"));
    const QString baseDir = QDir(MenuTools::getBaseDataDir()).absolutePath();

    // Stopped after the stored base data was put aside, before the new file
    // was moved in (the folder may be missing or already made again).
    for (bool remade : {false, true}) {
        // Moving the stored folder to the old-data path stands for a stop after it was put aside.
        // The second pass also makes the folder again, empty.
        ASSERT_TRUE(QDir().rename(baseDir, QDir(BaseData::oldBaseDataDir()).absolutePath()));
        if (remade)
            QDir().mkpath(baseDir);
        MenuData::sharedInstance().clear();
        // A load at start puts the old folder back, with the base file and the saved cart, and
        // removes the old path.
        BaseData::create()->loadBaseDataFromLoading(nullptr, false);
        EXPECT_EQ(readFile(stored()), oldFile) << remade;
        EXPECT_EQ(readFile(cart), QByteArray("<plist>saved cart</plist>")) << remade;
        EXPECT_EQ(dishCount(MenuData::sharedInstance()), 2) << remade;
        EXPECT_FALSE(QFileInfo::exists(BaseData::oldBaseDataDir())) << remade;
    }

    // Stopped after the new file was moved in: the old folder goes.
    ASSERT_TRUE(writeFile(BaseData::oldBaseDataDir() + Constance::E_JCSJ, "old"));
    // When both folders exist, the old one is deleted and the stored file is kept.
    BaseData::restoreInterruptedSwap();
    EXPECT_EQ(readFile(stored()), oldFile);
    EXPECT_FALSE(QFileInfo::exists(BaseData::oldBaseDataDir()));

    // A sync after a stop does not lose the old base data on its way.
    ASSERT_TRUE(QDir().rename(baseDir, QDir(BaseData::oldBaseDataDir()).absolutePath()));
    // The base file's reply is dropped, so this sync fails while the old folder is still put
    // aside. The next load must still find the old file.
    sim->setIntercept([](const possim::SimRequest &request) -> std::optional<possim::SimReply> {
        if (request.path == Constance::E_JCSJ)
            return possim::SimReply::dropped();
        return std::nullopt;
    });
    EXPECT_EQ(runSync(), FAILED);
    EXPECT_EQ(requestedPaths(), QStringList{Constance::E_JCSJ});
    BaseData::create()->loadBaseDataFromLoading(nullptr, false);
    EXPECT_EQ(readFile(stored()), oldFile);
    EXPECT_EQ(dishCount(MenuData::sharedInstance()), 2);
}

TEST_F(SyncTest, ConfigFileRoadChecksTheBaseDataBeforeStoringIt)
{
    serve(smallMenu());
    ASSERT_EQ(runSync(), DONE);
    const QByteArray oldFile = readFile(stored());
    ASSERT_TRUE(writeFile(served + Constance::DOWN_FILE_NAME_CONFIG, "config"));
    sim->setIntercept([](const possim::SimRequest &request) -> std::optional<possim::SimReply> {
        if (request.path == Constance::E_JCSJ)
            return possim::SimReply::plain(QStringLiteral("<html><body>Service Unavailable</body></html>"));
        return std::nullopt;
    });
    // The loader a load leaves behind works on the stored base-data folder.
    auto road = BaseData::create();
    // A load first, so the loader works on the stored base-data folder.
    road->loadBaseDataFromLoading(nullptr, false);
    platform::Alerts::clearHistory();
    sim->clearRequests();
    road->downLoadConfigData();
    ASSERT_TRUE(testsupport::waitUntil([] { return !platform::Alerts::history().isEmpty(); }, 15000));
    EXPECT_EQ(platform::Alerts::history().first().message, FAILED);
    // The config file is fetched before the base file. The error page then fails the check, and
    // nothing is stored or staged.
    EXPECT_EQ(requestedPaths(), QStringList({Constance::DOWN_FILE_NAME_CONFIG, Constance::E_JCSJ}));
    EXPECT_EQ(readFile(stored()), oldFile);
    EXPECT_FALSE(QFileInfo::exists(BaseData::stagingDir()));
}

TEST_F(SyncTest, SuccessfulSyncReplacesTheSavedCart)
{
    serve(smallMenu());
    ASSERT_EQ(runSync(), DONE);
    const QString cart = MenuTools::getBaseDataDir() + Constance::E_MMYDPX;
    ASSERT_TRUE(writeFile(cart, "<plist>old cart</plist>"));
    ASSERT_EQ(runSync(), DONE);
    // A successful sync deletes the saved cart.
    EXPECT_FALSE(QFileInfo::exists(cart));
}

TEST_F(SyncTest, PictureNamesThatLeaveTheFolderAreRefused)
{
    // Two names that would leave the picture folder: one climbing up, one with a subfolder.
    const QJsonArray evil{QJsonObject{{"item_no", "D9"}, {"pic_name", "../evil.jpg"}, {"pic_size", "5000"}},
                          QJsonObject{{"item_no", "D9"}, {"pic_name", "a/b.jpg"}, {"pic_size", "5000"}}};
    // A decoy in base(), which must stay untouched.
    writeFile(base() + "/evil.jpg", QByteArray(6000, 'e'));
    serve(smallMenu(evil));
    ASSERT_EQ(runSync(), DONE);
    // The two refused entries still count: three pictures, two refused and the cover give 6 / 6,
    // yet neither is ever requested.
    EXPECT_TRUE(overlayTexts.contains(QStringLiteral("正在下载菜谱数据: 6 / 6 ")));
    for (const QString &path : requestedPaths())
        EXPECT_FALSE(path.contains("evil") || path.contains("b.jpg")) << path.toStdString();
    QDir appMenu(MenuTools::getConfigDir());
    appMenu.cdUp();
    // Nothing is written into the folder above the config folder.
    EXPECT_FALSE(QFileInfo::exists(appMenu.filePath("evil.jpg")));
    EXPECT_TRUE(QFileInfo::exists(base() + "/evil.jpg"));
}

TEST_F(SyncTest, SmallFetchedPicturesAreDeletedAtTheEnd)
{
    QJsonObject menu = smallMenu();
    // These bodies differ from the listed sizes, yet the sync still succeeds. After the sync the
    // 4000-byte picture is deleted and the 4001-byte one kept.
    writeFile(served + "D1.JPG", QByteArray(4000, 'p'));    // an error page stored as a picture
    writeFile(served + "D2.jpg", QByteArray(4001, 'p'));
    serve(menu);
    ASSERT_EQ(runSync(), DONE);
    EXPECT_FALSE(QFileInfo::exists(config() + "D1.jpg"));
    EXPECT_TRUE(QFileInfo::exists(config() + "D2.jpg"));
}

TEST(PictureList, MissingFileStillReportsSoTheSyncGoesOn)
{
    QTemporaryDir dir;
    MenuData menu;
    auto loader = std::make_shared<T12BaseData>(menu);
    loader->setBaseDataDir(dir.path());
    int calls = 0, code = -1;
    // With no file in the folder, the callback runs once with success and the list stays empty, so
    // the sync can go on.
    loader->loadBaseDataPicture([&](int c, const QString &) {
        ++calls;
        code = c;
    });
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(code, Constance::RESULT_CODE_YES);
    EXPECT_TRUE(menu.configOper->pic_info.isEmpty());
}

TEST(PictureList, UsableEntriesThenTheCoverPicture)
{
    QTemporaryDir dir;
    MenuData menu;
    menu.configOper->pic_info.append(QJsonObject{{"pic_name", "left-over.jpg"}});
    // Of the five entries, those lacking item_no, pic_name or pic_size are dropped. The duplicate
    // pic_name a.jpg is kept under both items, and the unknown field "extra" survives.
    ASSERT_EQ(loadJson(menu, dir.path(), QStringLiteral(R"({"item_pic_list":[
        {"item_no":"1","pic_name":"a.jpg","pic_size":"100","extra":"kept"},
        {"item_no":"","pic_name":"b.jpg","pic_size":"100"},
        {"item_no":"3","pic_size":"100"},
        {"item_no":"4","pic_name":"d.jpg"},
        {"item_no":"5","pic_name":"a.jpg","pic_size":"100"}]})")), Constance::RESULT_CODE_YES);
    auto loader = std::make_shared<T12BaseData>(menu);
    loader->setBaseDataDir(dir.path());
    // An empty callback is passed here.
    loader->loadBaseDataPicture({});
    const auto &list = menu.configOper->pic_info;
    // The 4 entries are: the left-over entry, the two usable ones and the cover.
    ASSERT_EQ(list.size(), 4);
    EXPECT_EQ(list[0].value("pic_name").toString(), "left-over.jpg"); // appended, not replaced
    EXPECT_EQ(list[1].value("extra").toString(), "kept");
    EXPECT_EQ(list[2].value("item_no").toString(), "5");
    // The cover entry is appended last, with "0" for both item fields and for its size.
    EXPECT_EQ(list[3], QJsonObject({{"item_id", "0"}, {"item_no", "0"}, {"pic_name", "VORN_首页.jpg"}, {"pic_size", "0"}}));
}

TEST_F(SyncTest, TheSampleRestaurantSyncsWhole)
{
    // The simulator serves the sample folder directly.
    sim->setDataDir(sampleDir());
    ASSERT_EQ(runSync(), DONE);
    const MenuData &menu = MenuData::sharedInstance();
    EXPECT_EQ(dishCount(menu), 66);
    EXPECT_EQ(menu.mmPageManage->pageList.size(), 15u);
    // 70 pictures are counted for the sample.
    EXPECT_TRUE(overlayTexts.contains(QStringLiteral("正在下载菜谱数据: 70 / 70 "))) << overlayTexts.join(" | ").toStdString();
    EXPECT_TRUE(QFileInfo::exists(config() + "1014.jpg")); // listed as "1014.JPG"
    // Tile pictures follow the tile size: 956 x 668 on a one-tile page, 477 x 666 on a tall tile,
    // and 477 x 333 where four set meals share four tiles.
    EXPECT_EQ(QImage(config() + "青禾烤鸭.jpg").size(), QSize(956, 668)); // the one-tile page
    EXPECT_EQ(QImage(config() + "ff青禾烤鸭.jpg").size(), QSize(80, 80));
    EXPECT_EQ(QImage(config() + "松鼠桂鱼.jpg").size(), QSize(477, 666)); // a tall tile: the vertical picture
    EXPECT_EQ(QImage(config() + "双人套餐.jpg").size(), QSize(477, 333)); // four set meals on four tiles
    EXPECT_EQ(QImage(config() + "商务套餐.jpg").size(), QSize(477, 333));
    // A dish shown only in list rows gets no tile picture or thumbnail; 米饭 has no picture at all.
    EXPECT_FALSE(QFileInfo::exists(config() + "扬州炒饭.jpg")); // list rows are too low for a tile picture
    EXPECT_FALSE(QFileInfo::exists(config() + "ff扬州炒饭.jpg"));
    EXPECT_FALSE(QFileInfo::exists(config() + "米饭.jpg")); // no picture at all
}

TEST_F(SyncTest, TheLoadTakesOverTheCatalogueReadToCheckTheFile)
{
    // The sync parses the new file once: the catalogue it reads to check the
    // file is the one the load ends with, the same as a reading of the
    // stored file, and the data's version is recorded then, not before.
    QJsonObject menu = smallMenu();
    menu.insert(QStringLiteral("data_base_version"), QStringLiteral("v42"));
    serve(menu);
    Constance::setOLD_BASE_DATA_VERSION(QStringLiteral("v41"));
    // During each picture request, the version must still be the old v41.
    sim->setIntercept([this](const possim::SimRequest &request) -> std::optional<possim::SimReply> {
        if (request.path != Constance::E_JCSJ)
            EXPECT_EQ(Constance::OLD_BASE_DATA_VERSION, "v41") << "recorded before the load";
        return std::nullopt;
    });
    ASSERT_EQ(runSync(), DONE);
    EXPECT_EQ(Constance::OLD_BASE_DATA_VERSION, "v42");

    // A separate load of the stored file must dump the same catalogue as the one the sync ended
    // with.
    MenuData stored;
    auto loader = std::make_shared<T12BaseData>(stored);
    int code = -1;
    loader->loadBaseData([&](int c, const QString &) { code = c; });
    ASSERT_EQ(code, Constance::RESULT_CODE_YES);
    EXPECT_EQ(testsupport::dumpCatalogue(MenuData::sharedInstance()), testsupport::dumpCatalogue(stored));
    EXPECT_EQ(dishCount(stored), 2);
}
