// The dish screens with every name of the sample restaurant's base data 30
// characters long: the dish detail of a dish with sizes and member prices,
// of one with its own requests and of a plain one, the memo picker with
// each memo kind, and the size chooser. Each long name ends in "…", every
// price and surcharge stays whole, and nothing is cut at an edge.
#include "DishTestEnv.h"

#include "SimRestaurant.h"
#include "dish/CollectionView.h"
#include "dish/FoodInfoMemoCollCell.h"
#include "dish/FoodInfoMemoCollDataSource.h"
#include "dish/FoodInfoSpecTabCell.h"
#include "dish/MemoInfoCollCell.h"
#include "dish/MemoInfoCtl.h"
#include "dish/SpecificationCountView.h"
#include "dish/SpecificationView.h"
#include "dish/TableView.h"
#include "platform/ElidingButton.h"
#include "support/LabelSweep.h"
#include "support/ShownText.h"
#include "support/LongTexts.h"
#include "support/SampleRestaurant.h"
#include "support/ScreenshotDir.h"

#include <QPixmap>
#include <QPushButton>

using namespace dishtest;
using platform::ScreenHost;

namespace {

using testsupport::kEllipsis;

// Loads the sample restaurant, replaces its base data with the long-text version, then picks three
// dishes for the tests to open.
class DishLongNames : public DishTest
{
protected:
    void SetUp() override
    {
        DishTest::SetUp();
        MenuData &data = MenuData::sharedInstance();
        // If a loader's assertion fails, SetUp stops here, and gtest then skips the test body.
        ASSERT_NO_FATAL_FAILURE(testsupport::loadSampleRestaurant(data, QStringLiteral(POSSIM_SAMPLE_DIR)));
        ASSERT_NO_FATAL_FAILURE(
            testsupport::loadBaseData(testsupport::longTextBaseData(possim::SimRestaurant::sampleBaseData())));
        // The walk goes in catalogue order, and the first match for each role is kept; packages
        // are skipped. sized needs at least two sizes and plain exactly one, so those two always
        // differ, but requested may be the same dish as sized.
        for (const FirstKindPtr &first : data.foodInfoOper->firstKindArr) {
            for (const SecondKindPtr &kind : first->secKindArr) {
                for (const FoodItemPtr &food : kind->foodItemArr) {
                    if (food->isPackage)
                        continue;
                    const bool memberPrice = std::any_of(food->foodSpec.begin(), food->foodSpec.end(),
                                                         [](const FoodItemSpecPtr &s) { return !s->vipPrice.isEmpty(); });
                    if (!sized && food->foodSpec.size() >= 2 && memberPrice)
                        sized = food;
                    if (!requested && !food->itemRequestList.empty())
                        requested = food;
                    if (!plain && food->foodSpec.size() == 1 && food->itemRequestList.empty())
                        plain = food;
                }
            }
        }
        // Without all three dishes, the cases below would have no subject.
        ASSERT_TRUE(sized && requested && plain);
    }

    // What a label or button draws.
    static QString shown(const QWidget *widget) { return testsupport::drawnTextOf(widget); }
    // Grabs the whole window, so the picture shows the screen as presented over the root.
    static void save(QWidget *screen, const QString &name)
    {
        EXPECT_TRUE(screen->window()->grab().save(testsupport::screenshotDir() + QStringLiteral("/%1.png").arg(name)));
    }

    FoodItemPtr sized;     // several sizes, member prices
    FoodItemPtr requested; // its own requests
    FoodItemPtr plain;     // one size, no request of its own
};

} // namespace

TEST_F(DishLongNames, DishDetailEndsNamesInAnEllipsisAndKeepsPricesWhole)
{
    struct Case
    {
        const char *name;
        FoodItemPtr food;
    };
    // Built inside the test body, after SetUp has filled the three pointers.
    const Case cases[] = {{"sizes", sized}, {"own requests", requested}, {"plain", plain}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::string where = std::string("detail of ") + c.name + " " + c.food->code.toStdString();
        MenuFoodInfoViewCtl *detail = open(c.food);
        ASSERT_TRUE(detail);
        // Both helpers return a count that is held to a minimum, so a screen with fewer checked
        // texts than expected fails instead of passing.
        EXPECT_GE(testsupport::expectNothingCut(detail, where), 10);
        EXPECT_GE(testsupport::expectNumbersWhole(detail, where), 1);
        EXPECT_TRUE(shown(detail->foodName).endsWith(kEllipsis)) << shown(detail->foodName).toStdString();

        // Each size row: its prices whole, its unit ending in "…".
        const int sizes = detail->tabSpecInfo->numberOfRows();
        EXPECT_EQ(sizes, int(c.food->foodSpec.size()));
        for (int r = 0; r < sizes; ++r) {
            auto *row = qobject_cast<FoodInfoSpecTabCell *>(detail->tabSpecInfo->cellForRow(r));
            ASSERT_TRUE(row);
            const FoodItemSpecPtr spec = c.food->foodSpec[size_t(r)];
            const QString text = shown(row->txtSpecInfo);
            // The price must stand whole at the start: "￥ ", the price, then "/". Only the unit
            // after it may be elided.
            EXPECT_TRUE(text.startsWith(QStringLiteral("￥ ") + spec->price + QLatin1Char('/'))) << text.toStdString();
            if (!spec->vipPrice.isEmpty()) {
                EXPECT_TRUE(text.contains(QStringLiteral("￥ ") + spec->vipPrice + QLatin1Char('/'))) << text.toStdString();
            }
            EXPECT_TRUE(text.endsWith(kEllipsis)) << text.toStdString();
            // The same pixel size means the ellipsis comes from eliding the text, not from a
            // shrunken font.
            EXPECT_EQ(row->txtSpecInfo->shownFont().pixelSize(), row->txtSpecInfo->font().pixelSize())
                << "a unit ends in \"…\" in the row's font: " << text.toStdString();
        }

        // Each request chip: its name ending in "…" before a whole surcharge.
        if (!c.food->itemRequestList.empty()) {
            const int chips = detail->collMemoInfo->numberOfItems();
            EXPECT_EQ(chips, int(c.food->itemRequestList.size()));
            EXPECT_FALSE(detail->collMemoInfo->isHidden());
            for (int i = 0; i < chips; ++i) {
                auto *chip = qobject_cast<FoodInfoMemoCollCell *>(detail->collMemoInfo->cellForItem(i));
                ASSERT_TRUE(chip);
                const QString whole = detail->foodInfoCollDataSource->itemText(i);
                const QString name = c.food->itemRequestList[size_t(i)]->memoInfoName;
                // itemText is the name followed by the surcharge, so whatever lies past the name's
                // length is the surcharge, e.g. "+3".
                const QString surcharge = whole.mid(name.size());
                const QString text = shown(chip->txtName);
                EXPECT_TRUE(text.endsWith(kEllipsis + surcharge)) << text.toStdString() << " of " << whole.toStdString();
                // Dropping the surcharge and the one ellipsis character must leave a prefix of the
                // request's name.
                EXPECT_TRUE(name.startsWith(text.left(text.size() - surcharge.size() - 1)));
            }
        }
        save(detail, QStringLiteral("dish-long-names-%1").arg(c.food->code));
        detail->onCloseBtnClick();
        // Waits until the root is back on top, so the next case's detail is presented over it and
        // not over this one.
        ASSERT_TRUE(testsupport::waitUntil([this] { return ScreenHost::topScreen() == root; }));
    }
}

TEST_F(DishLongNames, MemoPickerEndsNamesInAnEllipsisForEachKind)
{
    MenuFoodInfoViewCtl *detail = open(plain);
    ASSERT_TRUE(detail);
    tap(detail->btnItemRequest);
    auto *picker = qobject_cast<MemoInfoCtl *>(ScreenHost::topScreen());
    ASSERT_TRUE(picker);
    ASSERT_TRUE(testsupport::waitUntil([picker] { return picker->isOnScreen(); }));
    flush();
    // text() keeps the whole dish name, while the drawn text ends in "…".
    EXPECT_EQ(picker->titleLable->text(), plain->name);
    EXPECT_TRUE(shown(picker->titleLable).endsWith(kEllipsis));

    const QList<QPushButton *> kinds = picker->kindButtons();
    // The test needs at least two kinds, or the loop below would check no kind buttons.
    ASSERT_GE(kinds.size(), 2) << "the strip of memo kinds shows";
    for (qsizetype k = 0; k < kinds.size(); ++k) {
        const std::string where = "memo kind " + std::to_string(k);
        // Tapping a kind fills the collection with that kind's memos before they are checked.
        tap(kinds[k]);
        flush();
        EXPECT_TRUE(shown(kinds[k]).endsWith(kEllipsis)) << where << " " << kinds[k]->text().toStdString();
        const int memos = picker->memoInfoColl->numberOfItems();
        EXPECT_GT(memos, 0) << where;
        for (int i = 0; i < memos; ++i) {
            auto *cell = qobject_cast<MemoInfoCollCell *>(picker->memoInfoColl->cellForItem(i));
            ASSERT_TRUE(cell) << where;
            EXPECT_TRUE(shown(cell->txtMemoInfo).endsWith(kEllipsis))
                << where << " " << cell->txtMemoInfo->text().toStdString();
        }
        // The title, the buttons in view and each memo's name and surcharge.
        EXPECT_GE(testsupport::expectNothingCut(picker, where), 2 + memos) << where;
        save(picker, QStringLiteral("memo-picker-long-names-%1").arg(k));
    }
}

TEST_F(DishLongNames, SizeChooserEndsUnitsInAnEllipsis)
{
    // The chooser is shown alone without a parent, so the unique_ptr owns and deletes it.
    std::unique_ptr<SpecificationCountView> chooser(SpecificationCountView::viewFromXib());
    ASSERT_TRUE(chooser);
    chooser->setCount(1.0);
    chooser->setTitlesArr(sized->foodSpec);
    chooser->show();
    flush();
    const QList<QPushButton *> buttons = chooser->specView->buttons();
    ASSERT_EQ(buttons.size(), qsizetype(sized->foodSpec.size()));
    for (QPushButton *button : buttons)
        EXPECT_TRUE(shown(button).endsWith(kEllipsis)) << button->text().toStdString();
    // The minimum is one text per size button plus one more.
    EXPECT_GE(testsupport::expectNothingCut(chooser.get(), "size chooser"), buttons.size() + 1);
    EXPECT_TRUE(chooser->grab().save(testsupport::screenshotDir() + QStringLiteral("/size-chooser-long-names.png")));
}
