// The set-meal item grid in both forms (kind-list and page mode): what its
// sections, headers and cells show for a line, and how a cell's buttons
// reach the choice rules.
#include "PackageTestEnv.h"

#include "foundation/BundleImages.h"
#include "foundation/MenuTools.h"
#include "package/FoodInfoPkgCollCell.h"
#include "package/FoodInfoPkgCollDelgFlowLyt.h"
#include "package/FoodInfoPkgCollHeader.h"
#include "package/FoodInfoPkgDataSource.h"
#include "package/MMPackageCollCell.h"
#include "package/MMPackageCollDelgFlowLyt.h"
#include "package/MMPackageCollHeader.h"
#include "package/MMPackageDataSource.h"
#include "package/PackageGridView.h"
#include "package/PackagePictureView.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>

using namespace packagetest;

namespace {

// The kind-list form: its data source, cell, header and layout types, the cart line type it reads,
// and whether its cells carry separate plus and minus picture widgets, which is checked against
// btnAddImage.
struct KindList
{
    using Source = FoodInfoPkgDataSource;
    using Cell = FoodInfoPkgCollCell;
    using Header = FoodInfoPkgCollHeader;
    using Layout = FoodInfoPkgCollDelgFlowLyt;
    using Line = ShopCartInfo;
    static constexpr bool buttonPictures = true;
};
// The page-mode form fills the same roles with the MM types; its cells have no plus or minus
// picture widgets, so btnAddImage stays null.
struct PageMode
{
    using Source = MMPackageDataSource;
    using Cell = MMPackageCollCell;
    using Header = MMPackageCollHeader;
    using Layout = MMPackageCollDelgFlowLyt;
    using Line = MMShopCartInfo;
    static constexpr bool buttonPictures = false;
};

// Code, name and other name all come from one string, and the other name gets " en" appended;
// chgNumTag "1" makes plus and minus show, and selMode "1" with num 1 makes a chosen quantity show
// as it stands.
PackageItemPtr makeItem(const QString &group, const QString &name, const QString &price = QStringLiteral("0"),
                        const QString &unit = QStringLiteral("份"))
{
    auto item = std::make_shared<PackageItem>();
    item->groupCode = group;
    item->foodItemCode = name;
    item->foodItemName = name;
    item->foodOtherName = name + QStringLiteral(" en");
    item->addPrice = price;
    item->unitName = unit;
    item->chgNumTag = QStringLiteral("1");
    item->selMode = QStringLiteral("1");
    item->num = 1;
    return item;
}

// The limit goes into canSelNum; selectMode defaults to "1", which the choice rules treat as a
// limit on the sum of quantities.
PackageGroupPtr makeGroup(const QString &code, const QString &name, float limit, std::vector<PackageItemPtr> items,
                          const QString &selectMode = QStringLiteral("1"))
{
    auto group = std::make_shared<PackageGroup>();
    group->groupCode = code;
    group->groupName = name;
    group->canSelNum = limit;
    group->selectMode = selectMode;
    group->packageItemArr = std::move(items);
    return group;
}

// Runs once per form: a grid of fixed size wired to that form's data source and layout, with one
// set meal and one cart line, so a button tap on a cell can be checked in line->selPackageItemArr.
template <class Form>
class ItemGrid : public PackageTest
{
protected:
    void SetUp() override
    {
        PackageTest::SetUp();
        food = std::make_shared<FoodItem>();
        food->isPackage = true;
        line = std::make_shared<typename Form::Line>();
        line->foodItem = food;
        grid = new PackageGridView;
        grid->resize(688, 704);
        // Cells and headers are made by factories registered under each class's TAG; cell() and
        // headerText() cast the grid's widgets back to these classes.
        grid->registerCell(QLatin1String(Form::Cell::TAG), [](QWidget *parent) { return new typename Form::Cell(parent); });
        grid->registerHeader(QLatin1String(Form::Header::TAG),
                             [](QWidget *parent) { return new typename Form::Header(parent); });
        source = std::make_shared<typename Form::Source>();
        source->foodInfo = food;
        source->shopCartInfo = line;
        layout = std::make_shared<typename Form::Layout>();
        grid->setDataSource(source);
        grid->setDelegate(layout);
    }
    // The grid has no parent, so the fixture deletes it, and does so before the base tear-down
    // runs.
    void TearDown() override
    {
        delete grid;
        PackageTest::TearDown();
    }
    // qobject_cast gives null when the widget at that index is missing or of another class, which
    // the tests catch with ASSERT_TRUE.
    typename Form::Cell *cell(int section, int item)
    {
        return qobject_cast<typename Form::Cell *>(grid->cellForItem(section, item));
    }
    QString headerText(int section)
    {
        auto *header = qobject_cast<typename Form::Header *>(grid->headerView(section));
        return header ? header->txtHeaderInfo->text() : QStringLiteral("<none>");
    }

    FoodItemPtr food;
    std::shared_ptr<typename Form::Line> line;
    PackageGridView *grid = nullptr;
    std::shared_ptr<typename Form::Source> source;
    std::shared_ptr<typename Form::Layout> layout;
};

using Forms = ::testing::Types<KindList, PageMode>;
// Every ItemGrid test runs twice, once with KindList and once with PageMode.
TYPED_TEST_SUITE(ItemGrid, Forms);

TYPED_TEST(ItemGrid, HeadersShowTheNameOrTheRule)
{
    auto four = [] {
        return std::vector<PackageItemPtr>{makeItem("G", "a"), makeItem("G", "b"), makeItem("G", "c"), makeItem("G", "d")};
    };
    // A named group shows its name. An unnamed one shows its item count, "选" and the whole part of
    // its limit, so 2.5 shows as 2. Limit 0 shows "可选项".
    this->food->packGroupArr = {
        makeGroup("G1", QStringLiteral("主菜"), 2, four()),
        makeGroup("G2", QString(), 2, four()),
        makeGroup("G3", QString(), 2.5f, four()),
        makeGroup("G4", QString(), 0, four()),
        makeGroup("G5", QString(), 1, {}),
        makeGroup("G6", QString(), 3e10f, four()),
    };
    this->grid->reloadData();
    ASSERT_EQ(this->grid->numberOfSections(), 6);
    EXPECT_EQ(this->headerText(0), QStringLiteral("主菜"));
    EXPECT_EQ(this->headerText(1), QStringLiteral("4选2"));
    EXPECT_EQ(this->headerText(2), QStringLiteral("4选2"));
    EXPECT_EQ(this->headerText(3), QStringLiteral("可选项"));
    EXPECT_EQ(this->headerText(4), QStringLiteral("0选1")) << "a group without items keeps its header";
    EXPECT_EQ(this->grid->numberOfItems(4), 0);
    // 3e10f is stored as the nearest float, 30000001024, and the header prints that whole part in
    // full.
    EXPECT_EQ(this->headerText(5), QStringLiteral("4选30000001024")) << "the whole part, however large";

    // With no groups left, a reload gives no sections.
    this->food->packGroupArr.clear();
    this->grid->reloadData();
    EXPECT_EQ(this->grid->numberOfSections(), 0);
}

TYPED_TEST(ItemGrid, CellShowsItsItemAndTheLinesChoice)
{
    PackageItemPtr chosen = makeItem("G", QStringLiteral("宫保鸡丁"), QStringLiteral("2.50"), QStringLiteral("份"));
    PackageItemPtr half = makeItem("G", QStringLiteral("可乐"), QStringLiteral("5"), QStringLiteral("瓶"));
    PackageItemPtr free = makeItem("G", QStringLiteral("拍黄瓜"), QStringLiteral("0"), QStringLiteral("碟"));
    // Uses selMode "2" with num 2, so its cell shows 2 for a chosen quantity of 1.
    PackageItemPtr portions = makeItem("G", QStringLiteral("米饭"));
    portions->selMode = QStringLiteral("2");
    portions->num = 2;
    this->food->packGroupArr = {makeGroup("G", QString(), 0, {chosen, half, free, portions})};
    // Three of the four items have entries; the fourth, free, has none, so its cell gets a fresh
    // entry of quantity 0.
    this->line->selPackageItemArr = {chosenEntry(chosen, 2), chosenEntry(half, 1.5f), chosenEntry(portions, 1)};
    this->grid->reloadData();
    ASSERT_EQ(this->grid->numberOfItems(0), 4);

    auto *c0 = this->cell(0, 0);
    ASSERT_TRUE(c0);
    EXPECT_EQ(c0->txtFoodName->text(), QStringLiteral("宫保鸡丁"));
    EXPECT_EQ(c0->txtFoodOtherName->text(), QStringLiteral("宫保鸡丁 en"));
    EXPECT_EQ(c0->txtFoodSpec->text(), QStringLiteral("￥2.50/份")) << "the stored text, unformatted";
    EXPECT_FALSE(c0->imgSel->isHidden());
    EXPECT_EQ(c0->txtNum->text(), QStringLiteral("2"));
    EXPECT_EQ(c0->selPackageItem, this->line->selPackageItemArr[0]);
    EXPECT_EQ(this->cell(0, 1)->txtNum->text(), QStringLiteral("1.5"));
    EXPECT_EQ(this->cell(0, 3)->txtNum->text(), QStringLiteral("2")) << "1 of an item worth 2 portions";

    auto *c2 = this->cell(0, 2);
    EXPECT_EQ(c2->txtFoodSpec->text(), QStringLiteral("￥0/碟"));
    EXPECT_TRUE(c2->imgSel->isHidden());
    EXPECT_EQ(c2->txtNum->text(), QStringLiteral("0"));
    ASSERT_TRUE(c2->selPackageItem);
    EXPECT_EQ(c2->selPackageItem->packageItem, free);
    EXPECT_EQ(c2->selPackageItem->num, 0.0f);
    EXPECT_EQ(this->line->selPackageItemArr.size(), 3u) << "the fresh entry is not added";

    // The layout gives each item a size of 215 by 260, and the cell placed in the grid takes
    // exactly that size.
    EXPECT_EQ(this->layout->collectionView_layout_sizeForItemAtIndexPath(this->grid, 0, 0), QSize(215, 260));
    EXPECT_EQ(c0->size(), QSize(215, 260));
}

TYPED_TEST(ItemGrid, ChosenIsTheVeryItemRecord)
{
    PackageItemPtr item = makeItem("G", "a");
    // A copy with equal fields; entries are matched to items by pointer, so an entry for the copy
    // leaves the cell unchosen at "0".
    auto lookalike = std::make_shared<PackageItem>(*item); // same codes, another record
    this->food->packGroupArr = {makeGroup("G", QString(), 0, {item})};
    this->line->selPackageItemArr = {chosenEntry(lookalike, 3)};
    this->grid->reloadData();
    EXPECT_TRUE(this->cell(0, 0)->imgSel->isHidden());
    EXPECT_EQ(this->cell(0, 0)->txtNum->text(), QStringLiteral("0"));

    // Two entries of the item: the first is shown and handed on.
    SelPkgItemInfoPtr first = chosenEntry(item, 4);
    SelPkgItemInfoPtr second = chosenEntry(item, 7);
    // Even with the lookalike first, the cell shows the first entry that points at the item
    // itself, quantity 4. Plus then raises only that entry from 4 to 5, and the later 7 stays as
    // it is.
    this->line->selPackageItemArr = {chosenEntry(lookalike, 3), first, second};
    this->grid->reloadData();
    EXPECT_EQ(this->cell(0, 0)->txtNum->text(), QStringLiteral("4"));
    tap(this->cell(0, 0)->btnAdd);
    EXPECT_EQ(first->num, 5.0f);
    EXPECT_EQ(second->num, 7.0f);
}

TYPED_TEST(ItemGrid, ChangeableQuantityShowsPlusAndMinus)
{
    // Only chgNumTag "1" shows plus and minus. "0" and an empty tag both hide them, and the
    // picture widgets too where the form has them.
    PackageItemPtr fixed = makeItem("G", "a");
    fixed->chgNumTag = QStringLiteral("0");
    PackageItemPtr blank = makeItem("G", "b");
    blank->chgNumTag.clear();
    PackageItemPtr changeable = makeItem("G", "c");
    this->food->packGroupArr = {makeGroup("G", QString(), 0, {fixed, blank, changeable})};
    this->grid->reloadData();
    for (int i = 0; i < 3; ++i) {
        auto *c = this->cell(0, i);
        const bool shown = i == 2;
        EXPECT_EQ(!c->btnAdd->isHidden(), shown) << i;
        EXPECT_EQ(!c->btnMul->isHidden(), shown) << i;
        EXPECT_EQ(c->btnAddImage != nullptr, TypeParam::buttonPictures);
        if (c->btnAddImage) {
            EXPECT_EQ(!c->btnAddImage->isHidden(), shown) << i;
            EXPECT_EQ(!c->btnMulImage->isHidden(), shown) << i;
        }
    }
    // The select button still reports.
    tap(this->cell(0, 0)->btnSel);
    // With no limit, select on the fixed item adds its entry, so hidden plus and minus buttons do
    // not stop the select button.
    ASSERT_EQ(this->line->selPackageItemArr.size(), 1u);
    EXPECT_EQ(this->line->selPackageItemArr[0]->packageItem, fixed);
}

TYPED_TEST(ItemGrid, ButtonsReportTheirTagToTheRules)
{
    PackageItemPtr a = makeItem("G", "a");
    PackageItemPtr b = makeItem("G", "b");
    // Limit 3 under quantity rules: a at 2 leaves room for exactly 1 more.
    this->food->packGroupArr = {makeGroup("G", QString(), 3, {a, b})};
    this->line->selPackageItemArr = {chosenEntry(a, 2)};
    this->grid->reloadData();

    // Plus on b: the fresh entry joins at 1; the cell shows it after a reload.
    tap(this->cell(0, 1)->btnAdd);
    // The tap adds the cell's fresh entry itself, raised from 0 to 1, so 2 + 1 reaches the limit.
    ASSERT_EQ(this->line->selPackageItemArr.size(), 2u);
    EXPECT_EQ(this->line->selPackageItemArr[1]->num, 1.0f);
    EXPECT_EQ(this->cell(0, 1)->txtNum->text(), QStringLiteral("0")) << "the cell changes nothing itself";
    this->grid->reloadData();
    EXPECT_EQ(this->cell(0, 1)->txtNum->text(), QStringLiteral("1"));
    EXPECT_FALSE(this->cell(0, 1)->imgSel->isHidden());

    // Minus on a, then select on a: out of the line (limit reached otherwise).
    tap(this->cell(0, 0)->btnMul);
    // Minus lowers a from 2 to 1, which leaves a total of 2.
    EXPECT_EQ(this->line->selPackageItemArr[0]->num, 1.0f);
    tap(this->cell(0, 0)->btnSel);
    // Select on a chosen entry that is not a default takes it out, which leaves only b.
    ASSERT_EQ(this->line->selPackageItemArr.size(), 1u);
    EXPECT_EQ(this->line->selPackageItemArr[0]->packageItem, b);

    // A used cell keeps nothing of its previous fill.
    QWidget *before = this->cell(0, 0);
    this->grid->reloadData();
    EXPECT_EQ(this->cell(0, 0), before) << "cells are reused";
    EXPECT_TRUE(this->cell(0, 0)->imgSel->isHidden());
    EXPECT_EQ(this->cell(0, 0)->txtNum->text(), QStringLiteral("0"));

    // Once the data source is gone, the buttons reach nobody.
    this->source.reset();
    // After the fixture drops its source pointer, a tap leaves the line unchanged.
    tap(this->cell(0, 0)->btnSel);
    EXPECT_EQ(this->line->selPackageItemArr.size(), 1u);
}

TYPED_TEST(ItemGrid, PictureIsTheItemsFileOrTheErrorPicture)
{
    // A 40 by 30 picture saved under the first item's name in the config folder; its cell must
    // show it at that size.
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    ASSERT_TRUE(picture.save(MenuTools::getConfigDir() + QStringLiteral("宫保鸡丁.jpg"), "JPG"));
    // A file with the right name but no image data, so its cell falls back to the error picture.
    QFile garbage(MenuTools::getConfigDir() + QStringLiteral("坏图.jpg"));
    ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
    garbage.write("not a picture");
    garbage.close();
    // A picture outside the folder that a name with a path must not reach.
    QDir(MenuTools::getConfigDir()).mkpath(QStringLiteral("sub"));
    ASSERT_TRUE(picture.save(MenuTools::getConfigDir() + QStringLiteral("sub/x.jpg"), "JPG"));

    // The items in order are a good picture, a broken file, no file, an empty name, and a name
    // with a path; only the first shows its own picture.
    this->food->packGroupArr = {makeGroup("G", QString(), 0,
                                          {makeItem("G", QStringLiteral("宫保鸡丁")), makeItem("G", QStringLiteral("坏图")),
                                           makeItem("G", QStringLiteral("缺图")), makeItem("G", QString()),
                                           makeItem("G", QStringLiteral("sub/x"))})};
    this->grid->reloadData();
    const QImage error = BundleImages::imageNamed(QStringLiteral("image_error.png"));
    ASSERT_FALSE(error.isNull());
    const QImage shown = this->cell(0, 0)->imgFoodInfo->image();
    EXPECT_EQ(shown.size(), QSize(40, 30));
    EXPECT_NE(shown, error);
    // Cells 1 to 4 each show the bundled error picture.
    for (int i = 1; i < 5; ++i)
        EXPECT_EQ(this->cell(0, i)->imgFoodInfo->image(), error) << i;
}

TYPED_TEST(ItemGrid, NoDishOrLineShowsNothing)
{
    PackageItemPtr a = makeItem("G", "a");
    this->food->packGroupArr = {makeGroup("G", QString(), 0, {a})};
    // With no line, the item's cell still exists but shows no name and holds no entry.
    this->line.reset();
    this->grid->reloadData();
    ASSERT_EQ(this->grid->numberOfItems(0), 1);
    EXPECT_TRUE(this->cell(0, 0)->txtFoodName->text().isEmpty());
    EXPECT_FALSE(this->cell(0, 0)->selPackageItem);
    tap(this->cell(0, 0)->btnSel); // reaches the data source, changes nothing

    // With no set meal, a reload gives no sections at all.
    this->food.reset();
    this->grid->reloadData();
    EXPECT_EQ(this->grid->numberOfSections(), 0);
}

// The one-time set-up differs: the kind-list cell shows its picture whole.
TEST(ItemGridCells, PictureModes)
{
    // Cells built alone, outside any grid, to read the picture content mode each class sets up.
    FoodInfoPkgCollCell kindList;
    MMPackageCollCell pageMode;
    EXPECT_EQ(kindList.imgFoodInfo->contentMode(), PackagePictureView::ContentMode::ScaleAspectFit);
    EXPECT_EQ(pageMode.imgFoodInfo->contentMode(), PackagePictureView::ContentMode::ScaleAspectFill);
    EXPECT_EQ(QLatin1String(FoodInfoPkgCollCell::TAG), QLatin1String("FoodInfoPkgCollCell"));
    EXPECT_EQ(QLatin1String(MMPackageCollHeader::TAG), QLatin1String("MMPackageCollHeader"));
    // The button tags shared with the choice rules are 1 select, 2 minus and 3 plus.
    EXPECT_EQ(MMPackageCollCell::BTN_SEL, 1);
    EXPECT_EQ(MMPackageCollCell::BTN_MUL, 2);
    EXPECT_EQ(FoodInfoPkgCollCell::BTN_ADD, 3);
}

} // namespace
