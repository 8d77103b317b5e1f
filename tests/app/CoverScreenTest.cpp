// The cover screen's own rules: home picture (and its decoded copy), device
// tag, version check and the class-level screen stacks.
#include "AppTestEnv.h"

#include "app/CoverPicture.h"
#include "app/CoverViewCtl.h"
#include "app/LoadingViewCtl.h"
#include "foundation/Constance.h"
#include "foundation/MenuApplication.h"
#include "foundation/VornsKeyChainHelper.h"
#include "model/MenuData.h"
#include "platform/ProgressOverlay.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QLabel>
#include <QRegularExpression>

#include <functional>

using namespace apptest;

// Stands in for the waiter main screen, created under its TAG.
class FakeWaiterMainScreen : public platform::Screen
{
    Q_OBJECT
public:
    // The test below expects this object name to stop the menu stack from closing, so the fake
    // stands in for the waiter main screen.
    FakeWaiterMainScreen() { setObjectName(QStringLiteral("WaiterMainViewCtrl")); }
    int refreshes = 0;
    // Invokable by name through the meta-object system. The count shows how many refreshes reached
    // this screen.
    Q_INVOKABLE void updateTableState() { ++refreshes; }
};

namespace {

class CoverScreen : public AppTest
{
protected:
    CoverViewCtl *showCover()
    {
        // The cover is returned only after it is on screen and its hud is gone.
        auto *cover = new CoverViewCtl;
        cover->makeRoot();
        EXPECT_TRUE(waitFor([cover] { return cover->isOnScreen() && !cover->hud; }));
        return cover;
    }
    // Presents a chain of plain screens over from, returning them bottom first.
    static QList<QPointer<platform::Screen>> presentChain(platform::Screen *from, int count)
    {
        QList<QPointer<platform::Screen>> chain;
        // Each new screen is presented over the previous one. Only the last one is awaited as the
        // top screen.
        for (int i = 0; i < count; ++i) {
            auto *screen = new platform::Screen;
            from->present(screen, false);
            chain.append(screen);
            from = screen;
        }
        EXPECT_TRUE(waitFor([from] { return top() == from; }));
        return chain;
    }
};

} // namespace

// A 2 x 1 grey picture (PGM) of exactly `bytes` bytes, padded with a comment.
static QByteArray pictureOfSize(int bytes)
{
    const QByteArray dims("2 1\n255\n");
    const QByteArray pixels("\x40\xC0", 2);
    // Subtracts the "P5\n" magic (3 bytes), the header and the pixels. The "#" and "\n" around the
    // comment take 2 more. For 70 bytes: dims is 8 and pixels is 2, so comment is 57, giving 4 +
    // 55 + 1 + 8 + 2 = 70.
    const int comment = bytes - 3 - int(dims.size()) - int(pixels.size());
    return "P5\n#" + QByteArray(comment - 2, 'c') + "\n" + dims + pixels;
}

TEST_F(CoverScreen, HomePictureNeedsSeventyBytes)
{
    const QString path = CoverViewCtl::homePicturePath();
    QImage small(20, 10, QImage::Format_RGB32);
    small.fill(Qt::blue);
    ASSERT_TRUE(small.save(path, "PNG"));
    // The PNG must reach the minimum size so that it is shown rather than the built-in picture.
    ASSERT_GE(QFile(path).size(), CoverViewCtl::kMinHomePictureBytes);
    CoverViewCtl *cover = showCover();
    EXPECT_EQ(cover->homePageImg->pixmap().size(), QSize(20, 10));

    // Both files decode; only the size decides.
    for (const auto &[bytes, shown] : {std::pair{69, QSize(1024, 768)}, std::pair{70, QSize(2, 1)}}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(pictureOfSize(bytes));
        file.close();
        ASSERT_EQ(QFileInfo(path).size(), bytes);
        ASSERT_EQ(QImage(path).size(), QSize(2, 1)) << bytes << " bytes decode";
        // viewWillAppear reads the picture file again.
        cover->viewWillAppear(false);
        EXPECT_EQ(cover->homePageImg->pixmap().size(), shown) << bytes << " bytes (1024 x 768: the built-in picture)";
    }
}

TEST_F(CoverScreen, DeviceTagRule)
{
    // A four-character tag is replaced with ten characters from 3-9 and A-Z. The second run shows
    // that a stored twelve-character tag with spaces is kept as it stands.
    VornsKeyChainHelper::save(QStringLiteral("AB3C"), VornsKeyChainHelper::DEV_TAG);
    showCover();
    const QString made = VornsKeyChainHelper::load(VornsKeyChainHelper::DEV_TAG);
    EXPECT_EQ(made.size(), 10);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[3456789A-Z]{10}$")).match(made).hasMatch());

    // Clears the screens so the second cover starts fresh.
    platform::ScreenHost::reset();
    VornsKeyChainHelper::save(QStringLiteral(" ABCDEFGHJK "), VornsKeyChainHelper::DEV_TAG);
    showCover();
    EXPECT_EQ(VornsKeyChainHelper::load(VornsKeyChainHelper::DEV_TAG), QStringLiteral(" ABCDEFGHJK "));
}

TEST_F(CoverScreen, LoadingScreenRecordsSizeAndReplacesShortTag)
{
    // A nine-character tag is replaced by the loading screen, so the wait ends once a
    // ten-character tag has been stored.
    VornsKeyChainHelper::save(QStringLiteral("ABCDEFGH3"), VornsKeyChainHelper::DEV_TAG);
    auto *loading = new LoadingViewCtl;
    loading->makeRoot();
    ASSERT_TRUE(waitFor([] { return VornsKeyChainHelper::load(VornsKeyChainHelper::DEV_TAG).size() == 10; }));
    EXPECT_FLOAT_EQ(MenuApplication::ScreenW, 1024.0f);
    EXPECT_FLOAT_EQ(MenuApplication::ScreenH, 768.0f);
    EXPECT_EQ(loading->getTime().size(), 17);
    // Stopping and continuing the timer is only exercised here; nothing is checked afterwards.
    loading->stopTimer();
    loading->continueTimer();
}

TEST_F(CoverScreen, VersionCheckDownloadsOnlyForTwoDifferentVersions)
{
    CoverViewCtl *cover = showCover();
    struct Case
    {
        const char *loaded;
        const char *server;
        bool downloads;
    };
    // Only the "A"/"B" case, where both versions are present and differ, must start a download. A
    // download shows up as a visible progress overlay.
    const Case cases[] = {{"A", "A", false}, {"", "B", false}, {"A", "", false}, {"A", "B", true}};
    for (const Case &c : cases) {
        Constance::setOLD_BASE_DATA_VERSION(QLatin1String(c.loaded));
        Constance::setNOW_BASE_DATA_VERSION(QLatin1String(c.server));
        sim().clearRequests();
        cover->reloadDataview();
        const bool overlay = !platform::ProgressOverlay::visibleOverlays().isEmpty();
        EXPECT_EQ(overlay, c.downloads) << c.loaded << "/" << c.server;
        if (c.downloads) {
            EXPECT_EQ(platform::ProgressOverlay::visibleOverlays().last()->text(),
                      QStringLiteral("正在下载基础数据..."));
        }
    }
}

TEST_F(CoverScreen, MenuStackClosesDownToItsLowestEntry)
{
    CoverViewCtl *cover = showCover();
    const auto chain = presentChain(cover, 3);
    // Setting the static stack to all three screens makes getMenuController close them down to
    // one, which leaves chain[0] on top.
    CoverViewCtl::MenuViewControllerArr = chain;
    CoverViewCtl::getMenuController();
    ASSERT_TRUE(waitFor([] { return CoverViewCtl::MenuViewControllerArr.size() == 1; }));
    EXPECT_TRUE(waitFor([&chain] { return top() == chain[0]; }));

    // A waiter main screen on top stops the closing.
    auto *main = new FakeWaiterMainScreen;
    chain[0]->present(main, false);
    ASSERT_TRUE(waitFor([main] { return top() == main; }));
    // With the waiter main screen last in the stack, nothing closes and both entries stay.
    CoverViewCtl::MenuViewControllerArr = {chain[0], main};
    CoverViewCtl::getMenuController();
    spin(50);
    EXPECT_EQ(top(), main);
    EXPECT_EQ(CoverViewCtl::MenuViewControllerArr.size(), 2);
}

TEST_F(CoverScreen, PayStackClosesThenWaiterScreensRefresh)
{
    CoverViewCtl *cover = showCover();
    auto *main = new FakeWaiterMainScreen;
    cover->present(main, false);
    ASSERT_TRUE(waitFor([main] { return top() == main; }));
    CoverViewCtl::WaiterViewControllerArr = {main, cover};

    // An empty pay stack gives one refresh at once, so the count is checked without waiting.
    CoverViewCtl::closePayViews(); // empty pay stack: only the refresh
    EXPECT_EQ(main->refreshes, 1);

    const auto pay = presentChain(main, 2);
    CoverViewCtl::PayViewControllArr = pay;
    CoverViewCtl::closePayViews();
    // With two pay screens, the refresh comes only after they have closed, so the count must be
    // awaited.
    ASSERT_TRUE(waitFor([main] { return main->refreshes == 2; }));
    EXPECT_TRUE(CoverViewCtl::PayViewControllArr.isEmpty());
    EXPECT_EQ(top(), main);

    CoverViewCtl::closeMenuViews();
    // closeMenuViews refreshes the waiter screens too, and does so synchronously.
    EXPECT_EQ(main->refreshes, 3);
}

TEST_F(CoverScreen, SoldOutReplyAfterTheScreenIsGoneStillMarksDishes)
{
    // One dish, D1, is nested under a first kind and a second kind, so the sold-out reply has a
    // dish to mark.
    auto dish = std::make_shared<FoodItem>();
    dish->code = QStringLiteral("D1");
    auto kind = std::make_shared<SecondKind>();
    kind->foodItemArr = {dish};
    auto first = std::make_shared<FirstKind>();
    first->secKindArr = {kind};
    MenuData::sharedInstance().foodInfoOper->firstKindArr = {first};
    // The reply is delayed by 300 ms. This gives the test time to tear the cover down before the
    // answer arrives.
    sim().setHandler(QStringLiteral("PXZT"), [](const possim::SimRequest &r) {
        QJsonObject reply = envelopeFor(r, QStringLiteral("1"));
        reply["item_sellout_limit_list"] = QJsonArray{QJsonObject{{"no", "D1"}, {"state", "0"}}};
        return possim::SimReply::delayed(300, possim::SimReply::json(reply));
    });
    QPointer<CoverViewCtl> cover = new CoverViewCtl;
    cover->makeRoot();
    ASSERT_TRUE(waitFor([this] { return requestCount(QStringLiteral("PXZT")) == 1; }));
    // The cover is destroyed after its request has been sent but before the reply comes. The dish
    // must still end up marked.
    platform::ScreenHost::reset();
    ASSERT_TRUE(waitFor([cover] { return cover.isNull(); }));
    EXPECT_TRUE(waitFor([dish] { return dish->isSelOff; }));
}

#include "CoverScreenTest.moc"

// The cover picture is decoded once: later starts read the decoded copy kept
// in the caches folder, as long as it was made from the file as it stands.
TEST_F(CoverScreen, HomePictureIsReadFromItsDecodedCopyWhileTheFileStays)
{
    const QString path = CoverViewCtl::homePicturePath();
    QImage red(64, 48, QImage::Format_RGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(path, "JPG"));
    // The reference image is converted to RGB32, so the comparisons do not depend on the format
    // the loader returns.
    const QImage decoded = QImage(path).convertToFormat(QImage::Format_RGB32);

    EXPECT_EQ(CoverPicture::load(path).toImage().convertToFormat(QImage::Format_RGB32), decoded);
    // The copy is written asynchronously, so its appearance is awaited.
    ASSERT_TRUE(waitFor([] { return QFileInfo::exists(CoverPicture::copyPath()); })) << "the copy is made";

    // The copy's pixels show: mark them, and the mark comes back.
    const auto markCopy = [](char byte) {
        QFile copy(CoverPicture::copyPath());
        ASSERT_TRUE(copy.open(QIODevice::ReadWrite));
        ASSERT_TRUE(copy.seek(copy.size() - 4)); // the last pixel
        copy.write(QByteArray(4, byte));
    };
    markCopy('\x11');
    const QImage fromCopy = CoverPicture::load(path).toImage();
    EXPECT_EQ(fromCopy.pixel(63, 47) & 0xFFFFFF, 0x111111u);
    EXPECT_EQ(fromCopy.pixel(0, 0), decoded.pixel(0, 0));

    struct Case
    {
        const char *what;
        std::function<void()> change;
    };
    // There are three ways the copy stops matching: the file is replaced, the copy loses a byte,
    // and the copy's width at offset 24 is set to 1 << 20 = 1048576. Each must make load decode
    // the file again.
    const Case cases[] = {
        {"a new picture from a sync", [&] {
             QImage blue(64, 48, QImage::Format_RGB32);
             blue.fill(Qt::blue);
             QFile::remove(path);
             ASSERT_TRUE(blue.save(path, "JPG"));
             QFile file(path);
             ASSERT_TRUE(file.open(QIODevice::ReadWrite));
             // Moves the file's modification time 5 s ahead, so it differs from the time of the
             // file the copy was made from.
             file.setFileTime(QDateTime::currentDateTime().addSecs(5), QFileDevice::FileModificationTime);
         }},
        {"a copy cut short", [] {
             QFile copy(CoverPicture::copyPath());
             ASSERT_TRUE(copy.open(QIODevice::ReadWrite));
             ASSERT_TRUE(copy.resize(copy.size() - 1));
         }},
        {"a copy that claims a huge picture", [] {
             QFile copy(CoverPicture::copyPath());
             ASSERT_TRUE(copy.open(QIODevice::ReadWrite));
             ASSERT_TRUE(copy.seek(24)); // the width
             const qint32 huge = 1 << 20;
             copy.write(reinterpret_cast<const char *>(&huge), sizeof huge);
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(waitFor([] { return QFileInfo::exists(CoverPicture::copyPath()); }));
        // The copy is marked before each change. If load still read the copy, the mark would show
        // and the comparison below would fail.
        markCopy('\x11');
        c.change();
        const QImage want = QImage(path).convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(CoverPicture::load(path).toImage().convertToFormat(QImage::Format_RGB32), want)
            << "the file is decoded again";
        // The new copy is made: written after this turn of the event loop.
        QFile::remove(CoverPicture::copyPath());
        CoverPicture::load(path);
        ASSERT_TRUE(waitFor([] { return QFileInfo::exists(CoverPicture::copyPath()); }));
        EXPECT_EQ(CoverPicture::load(path).toImage().convertToFormat(QImage::Format_RGB32), want);
    }

    // A picture that does not decode gives nothing (the cover then shows its own).
    QFile broken(path);
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // A hundred bytes of 'x' do not decode, so load returns a null result.
    broken.write(QByteArray(100, 'x'));
    broken.close();
    EXPECT_TRUE(CoverPicture::load(path).isNull());
}
