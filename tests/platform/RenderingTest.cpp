#include "platform/Alert.h"
#include "platform/ProgressOverlay.h"
#include "platform/Screen.h"
#include "support/TestEnv.h"

#include "InputHelpers.h"

#include <QDir>
#include <QFontDatabase>
#include <QImage>
#include <QLabel>
#include <QPixmap>

using namespace platform;

namespace {
// Pixels clearly darker than the white background.
int inkPixels(const QImage &image)
{
    int ink = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) < 128)
                ++ink;
        }
    }
    return ink;
}

// Grabs go next to the build for a look by eye.
void keep(const QPixmap &pixmap, const QString &name)
{
    const QString dir = QStringLiteral(MENU_BINARY_DIR "/test-output/platform");
    QDir().mkpath(dir);
    pixmap.save(dir + QLatin1Char('/') + name);
}
} // namespace

TEST(Rendering, SimplifiedChineseFontDrawsGlyphs)
{
    EXPECT_FALSE(QFontDatabase::families(QFontDatabase::SimplifiedChinese).isEmpty());

    // "通知" must draw real glyphs, not empty boxes or nothing: the ink of
    // the two characters differs from that of two missing-glyph boxes.
    auto render = [](const QString &text) {
        QLabel label(text);
        label.setStyleSheet(QStringLiteral("background: white; color: black; font-size: 32px;"));
        label.adjustSize();
        return label.grab().toImage();
    };
    const QImage notice = render(QStringLiteral("通知"));
    const QImage other = render(QStringLiteral("下单"));
    keep(QPixmap::fromImage(notice), QStringLiteral("notice-label.png"));
    EXPECT_GT(inkPixels(notice), 60);
    EXPECT_NE(notice, other);
    EXPECT_GE(notice.width(), 2 * 28); // two full-width characters
}

class RenderingTest : public testsupport::FreshRootsTest
{
protected:
    void SetUp() override
    {
        FreshRootsTest::SetUp();
        ScreenHost::reset();
    }
    void TearDown() override
    {
        for (ProgressOverlay *overlay : ProgressOverlay::visibleOverlays())
            overlay->remove();
        ScreenHost::reset();
        FreshRootsTest::TearDown();
    }
};

TEST_F(RenderingTest, AlertAndOverlayAreDrawnOverTheWindow)
{
    auto *root = new Screen;
    auto *title = new QLabel(QStringLiteral("点菜"), root);
    title->setGeometry(20, 20, 200, 40);
    root->makeRoot();
    QWidget *window = ScreenHost::window();
    window->show();

    const QImage plain = window->grab().toImage();
    AlertSpec spec;
    spec.title = QStringLiteral("通知");
    spec.message = QStringLiteral("下单失败，JSON 格式错误");
    spec.cancelButton = QStringLiteral("取消");
    spec.otherButtons = {QStringLiteral("重试")};
    Alerts::show(spec);
    const QPixmap withAlert = window->grab();
    keep(withAlert, QStringLiteral("alert.png"));
    const QImage alertImage = withAlert.toImage();
    // The corner is dimmed; the panel in the middle is light again.
    EXPECT_LT(qGray(alertImage.pixel(5, 5)), qGray(plain.pixel(5, 5)) - 20);
    EXPECT_GT(qGray(alertImage.pixel(512, 384)), 200);
    Alerts::dismissAll();

    // A custom-presented dialog: the screen beneath is dimmed, not hidden.
    auto *dialog = new Screen;
    dialog->setFixedSize(400, 300);
    auto *dialogText = new QLabel(QStringLiteral("请输入桌号"), dialog);
    dialogText->setGeometry(20, 20, 300, 40);
    dialog->setAutoFillBackground(true);
    root->present(dialog, false, {}, PresentationStyle::Custom);
    const QPixmap withDialog = window->grab();
    keep(withDialog, QStringLiteral("custom-dialog.png"));
    const QImage dialogImage = withDialog.toImage();
    EXPECT_LT(qGray(dialogImage.pixel(5, 5)), qGray(plain.pixel(5, 5)) - 20);
    EXPECT_GT(inkPixels(dialogImage.copy(QRect(0, 0, 100, 100))), 0); // the root's title shows through
    EXPECT_GT(qGray(dialogImage.pixel(512, 384)), 200);
    dialog->dismiss(false);
    QCoreApplication::processEvents();

    ProgressOverlay::showOver(root, QStringLiteral("正在下单，请稍后..."));
    const QPixmap withOverlay = window->grab();
    keep(withOverlay, QStringLiteral("progress.png"));
    // A dark box in the middle, the rest of the screen as it was.
    const QImage overlayImage = withOverlay.toImage();
    EXPECT_GT(inkPixels(overlayImage.copy(QRect(452, 344, 120, 80))), 120 * 80 / 2);
    EXPECT_EQ(overlayImage.pixel(5, 5), plain.pixel(5, 5));
}
