// Pictures of the page-mode cart screen and its table picker, grabbed from
// the real screen into <build>/screenshots. With APP_MENU_UPDATE_DOCS=1 they
// are written to docs/ instead (docs/mm-cart.png, docs/mm-table-picker.png);
// a plain test run never writes into the source tree.
#include "CartScreenEnv.h"

#include "basedata/BaseDataPictures.h"
#include "foundation/Constance.h"
#include "foundation/MenuTools.h"
#include "menu_mode/MMShopCartViewCtl.h"
#include "model/FoodMemoOper.h"
#include "platform/ProgressOverlay.h"
#include "support/ScreenshotDir.h"
#include "support/ScrollChecks.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPixmap>
#include <QPushButton>

using namespace mmcarttest;

namespace {
// The fixture adds nothing to CartScreenTest's setup but the folder the pictures are saved into.
class CartScreenshots : public CartScreenTest
{
protected:
    // Both grabs below are saved under this folder. Which folder that is gets decided inside
    // testsupport::screenshotDir, not here.
    static QString docsDir() { return testsupport::screenshotDir(); }
};
} // namespace

TEST_F(CartScreenshots, CartAndTablePicker)
{
    // The dish pictures as a sync leaves them.
    const QString config = MenuTools::getConfigDir();
    // Every plain file of the sample folder is copied into the config folder under the name
    // BaseDataPictures::localName gives it, except Constance::E_JCSJ and dot-files. QFile::copy
    // does not overwrite, so a file already there under that name stays as it was.
    const QDir sample(QStringLiteral(POSSIM_SAMPLE_DIR));
    for (const QString &name : sample.entryList(QDir::Files)) {
        if (name != Constance::E_JCSJ && !name.startsWith(QLatin1Char('.')))
            QFile::copy(sample.filePath(name), config + BaseDataPictures::localName(name));
    }
    // This has to follow the copy loop, because it builds the menu's dish pictures from the files
    // just placed in the config folder.
    BaseDataPictures::makeDishPictures(menu(), config);

    // Five cart lines go in, two of them with counts of 2 and 3, so the grab shows several rows
    // and quantities.
    add(QStringLiteral("1011"));
    add(QStringLiteral("1021"), 2);
    add(QStringLiteral("1023"));
    add(QStringLiteral("1071"));
    add(QStringLiteral("2012"), 3);
    cart().perNum = QStringLiteral("4");
    const auto &kinds = menu().foodMemoOper->memoTableKind;
    // This guards only the kinds list. The line below also takes front() of the first kind's memo
    // list.
    ASSERT_FALSE(kinds.empty());
    cart().tableMemoArr = {kinds.front()->memoInfoArr.front()};
    cart().custInputMemo = QStringLiteral("靠窗");
    // Three tables get non-free states in the simulator, so the picker grabbed later shows tiles
    // in more than one state.
    ASSERT_TRUE(sim().restaurant().setTableState(QStringLiteral("A02"), QStringLiteral("占用")));
    ASSERT_TRUE(sim().restaurant().setTableState(QStringLiteral("V03"), QStringLiteral("预付")));
    ASSERT_TRUE(sim().restaurant().setTableState(QStringLiteral("A05"), QStringLiteral("占用")));

    MMShopCartViewCtl *screen = openCart();
    // Taps the first row of section 1 before the grab. spin(50) lets the event loop finish what
    // the tap started, so the picture shows it.
    tap(screen->tableView->cellForRow({1, 0}));
    spin(50);
    const QImage cartShot = platform::ScreenHost::window()->grab().toImage();
    // EXPECT_EQ does not stop the test, so a window of another size is reported but its picture is
    // still saved.
    EXPECT_EQ(cartShot.size(), QSize(1024, 768));
    ASSERT_TRUE(cartShot.save(docsDir() + QStringLiteral("/mm-cart.png")));
    // Its lists follow a finger.
    EXPECT_TRUE(testsupport::expectEveryScrollAreaDrags(platform::ScreenHost::window())
                    .contains(QStringLiteral("MMShopCartTableView \"tableView\"")));

    tap(screen->btnDesk);
    // Waits until the picker is visible and the screen's hud is gone, so the table query has
    // finished before the grab.
    ASSERT_TRUE(waitFor([screen] { return !screen->seatGroupView->isHidden() && !screen->hud; }));
    spin(50);
    const QImage pickerShot = platform::ScreenHost::window()->grab().toImage();
    ASSERT_TRUE(pickerShot.save(docsDir() + QStringLiteral("/mm-table-picker.png")));
    EXPECT_TRUE(testsupport::expectEveryScrollAreaDrags(platform::ScreenHost::window())
                    .contains(QStringLiteral("MMShopCartCollView \"seatGroupColl\"")));
}
