// Page layouts and menu pages.
#include "foundation/MenuTools.h"
#include "model/MMPageManage.h"
#include "model/MMPageModeManage.h"
#include "support/CatalogueFixture.h"

#include <gtest/gtest.h>

using testsupport::CatalogueFixture;

namespace {

// Expected code, name, tag and frames of one page mode, compared field by field with what
// getPageMode returns.
struct Layout
{
    const char *code;
    const char *name;
    const char *tag;
    QPointF margin; // outer margin, added unscaled
    std::vector<QRectF> design; // frames on the 1024 x 768 design
};

// Expected table for all eight codes. Layout "8" starts with no frames and gets its rows from the
// loop below.
std::vector<Layout> designLayouts()
{
    std::vector<Layout> layouts = {
        {"1", "一图", "WhiteBoard", {6, 5}, {{6, 5, 956, 668}}},
        {"2", "两图", "Carve", {6, 5}, {{6, 5, 477, 666}, {485, 5, 477, 666}}},
        {"3", "左一右二", "Thong", {6, 5}, {{6, 5, 477, 666}, {485, 5, 477, 333}, {485, 338, 477, 333}}},
        {"4", "左二右一", "MiddleMan", {6, 5}, {{6, 5, 477, 333}, {6, 338, 477, 333}, {485, 5, 477, 666}}},
        {"5", "四图", "God", {6, 6}, {{6, 6, 477, 333}, {487, 6, 477, 333}, {6, 339, 477, 333}, {487, 339, 477, 333}}},
        {"6", "六图", "Cartoon", {6, 6},
         {{6, 6, 319, 331}, {327, 6, 319, 331}, {647, 6, 319, 331}, {6, 339, 319, 331}, {327, 339, 319, 331},
          {647, 339, 319, 331}}},
        {"7", "九图", "Palace", {8, 5},
         {{8, 5, 316, 220}, {329, 5, 315, 220}, {649, 5, 316, 220}, {8, 227, 316, 220}, {329, 227, 315, 220},
          {649, 227, 316, 220}, {8, 449, 316, 220}, {329, 449, 315, 220}, {649, 449, 316, 220}}},
        {"8", "列表", "Lane", {10, 10}, {}},
    };
    // Layout "8" has nine rows, each 73 high, stacked from y 10: row i starts at 10 + 73*i, so the
    // last row (i = 8) spans 594 to 667.
    for (int i = 0; i < 9; ++i)
        layouts.back().design.push_back(QRectF(10, 10 + 73 * i, 943, 73));
    return layouts;
}

// Each test chooses the screen size through the scale source and empties the page-mode list, so
// the next lookup builds the layouts for that size. TearDown resets both so no source or list is
// left over for later tests.
class PageLayouts : public ::testing::Test
{
protected:
    void useScreen(double width, double height)
    {
        MenuTools::setScaleSource([=] { return QSizeF(width, height); });
        MMPageModeManage::setPageModeList({});
    }
    void TearDown() override
    {
        MenuTools::setScaleSource(nullptr);
        MMPageModeManage::setPageModeList({});
    }
};

// Each coordinate is compared within 1e-6 rather than exactly, because the scale factors pass
// through float.
void expectNear(const QRectF &actual, const QRectF &expected, const std::string &what)
{
    EXPECT_NEAR(actual.x(), expected.x(), 1e-6) << what;
    EXPECT_NEAR(actual.y(), expected.y(), 1e-6) << what;
    EXPECT_NEAR(actual.width(), expected.width(), 1e-6) << what;
    EXPECT_NEAR(actual.height(), expected.height(), 1e-6) << what;
}

} // namespace

TEST_F(PageLayouts, EightLayoutsOnTheDesignAndALargerScreen)
{
    // The larger screen gives unequal factors: 1366/1024 = 1.333984375 across and 1024/768 down.
    const std::pair<double, double> screens[] = {{1024, 768}, {1366, 1024}};
    for (const auto &[width, height] : screens) {
        useScreen(width, height);
        // The factors are single precision.
        const double sx = float(width / 1024), sy = float(height / 768);
        for (const Layout &layout : designLayouts()) {
            const MMPageModePtr mode = MMPageModeManage::getPageMode(layout.code);
            ASSERT_TRUE(mode) << layout.code;
            EXPECT_EQ(mode->id, layout.code);
            EXPECT_EQ(mode->code, layout.code);
            EXPECT_EQ(mode->name, layout.name);
            EXPECT_EQ(mode->tag, layout.tag);
            ASSERT_EQ(size_t(mode->frameList.size()), layout.design.size()) << layout.code;
            for (size_t i = 0; i < layout.design.size(); ++i) {
                // Offsets from the outer margin and sizes scale; the margin does not.
                const QRectF &d = layout.design[i];
                // Worked case, layout "2" frame 1 at 1366 wide: x = 6 + (485 - 6) * 1.333984375 =
                // 644.978515625, and width = 477 * 1.333984375 = 636.310546875.
                const QRectF expected(layout.margin.x() + (d.x() - layout.margin.x()) * sx,
                                      layout.margin.y() + (d.y() - layout.margin.y()) * sy, d.width() * sx,
                                      d.height() * sy);
                expectNear(mode->frameList[int(i)], expected,
                           std::string(layout.code) + " #" + std::to_string(i) + " @" + std::to_string(int(width)));
            }
        }
    }
    // The worked example of the larger screen.
    const MMPageModePtr two = MMPageModeManage::getPageMode("2");
    // The list still holds the layouts built for the last screen of the loop, 1366 x 1024. The
    // height 666 * float(4/3) is only close to 888, hence the looser tolerance.
    EXPECT_NEAR(two->frameList[0].width(), 636.310546875, 1e-9);
    EXPECT_NEAR(two->frameList[0].height(), 888, 1e-4);
    EXPECT_NEAR(two->frameList[1].x(), 644.978515625, 1e-9);
    // Frame 0 starts on the margin, so its offset is zero and nothing moves when scaled.
    EXPECT_EQ(two->frameList[0].topLeft(), QPointF(6, 5));
}

TEST_F(PageLayouts, BuiltOnceOnFirstLookUpAndKept)
{
    useScreen(1024, 768);
    // Only getPageMode builds the list; reading it first leaves it empty.
    EXPECT_TRUE(MMPageModeManage::pageModeList().isEmpty()); // reading does not build
    const MMPageModePtr three = MMPageModeManage::getPageMode("3");
    ASSERT_TRUE(three);
    EXPECT_EQ(three->name, "左一右二");
    EXPECT_EQ(three->frameList.size(), 3);
    // Same pointer: a second lookup does not build again.
    EXPECT_EQ(MMPageModeManage::getPageMode("3"), three);
    EXPECT_EQ(MMPageModeManage::pageModeList().keys(), (QStringList{"1", "2", "3", "4", "5", "6", "7", "8"}));

    // Unknown codes, including "01" and " 1", give null and add no entries.
    for (const char *code : {"0", "9", "", "01", " 1"})
        EXPECT_EQ(MMPageModeManage::getPageMode(code), nullptr) << code;
    EXPECT_EQ(MMPageModeManage::pageModeList().size(), 8);

    // A new screen size does not change layouts already built, nor does
    // clearing the data holder.
    MenuTools::setScaleSource([] { return QSizeF(2048, 1536); });
    MenuData::sharedInstance().clear();
    EXPECT_EQ(MMPageModeManage::getPageMode("3"), three);
    // Still 477, the width from the 1024 x 768 build, although the source now reports double that
    // size.
    EXPECT_EQ(three->frameList[0].width(), 477);

    // Building again binds every code to a new object; holders keep the old one.
    MMPageModeManage::initPageModeList();
    EXPECT_EQ(MMPageModeManage::pageModeList().size(), 8);
    EXPECT_NE(MMPageModeManage::getPageMode("3"), three);
    EXPECT_EQ(MMPageModeManage::getPageMode("3")->frameList[0].width(), 954);

    QMap<QString, MMPageModePtr> onlyOne;
    onlyOne.insert("1", three);
    // A non-empty list given to setPageModeList is used as it stands, so "2" is missing and
    // nothing is built. An empty list makes the next lookup build all eight again.
    MMPageModeManage::setPageModeList(onlyOne);
    EXPECT_EQ(MMPageModeManage::getPageMode("2"), nullptr);
    EXPECT_EQ(MMPageModeManage::pageModeList().size(), 1);
    MMPageModeManage::setPageModeList({});
    EXPECT_TRUE(MMPageModeManage::getPageMode("2"));
    EXPECT_EQ(MMPageModeManage::pageModeList().size(), 8);
}

TEST(MMPageManage, InsertSortAndGetPage)
{
    MMPageManage manage;
    // A page with an empty code is dropped, and so is null.
    manage.insertPage(CatalogueFixture::page("", 5, "1"));
    manage.insertPage(nullptr);
    EXPECT_TRUE(manage.pageList.empty());

    auto a = CatalogueFixture::page("1", 2, "1");
    auto b = CatalogueFixture::page("2", 1, "1");
    auto c = CatalogueFixture::page("1", 3, "1");
    for (const auto &page : {a, b, c})
        manage.insertPage(page);
    // getPage returns the last page in the list with the code.
    EXPECT_EQ(manage.getPage("1"), c); // the last with the code
    // sort orders pages by the number given second, ascending: b(1), a(2), c(3). Negative numbers
    // come before zero, as shown further down.
    manage.sort();
    EXPECT_EQ(manage.pageList, (std::vector<MMPagePtr>{b, a, c}));
    EXPECT_EQ(manage.getPage("1"), c);
    EXPECT_EQ(manage.getPage("2"), b);

    // An unknown code gives a new empty page rather than null. It is not added to pageList, and
    // each call makes another one.
    const MMPagePtr missing = manage.getPage("X");
    ASSERT_TRUE(missing);
    EXPECT_TRUE(missing->id.isEmpty() && missing->code.isEmpty());
    EXPECT_EQ(missing->nowIndex, 0);
    EXPECT_FALSE(missing->pageMode || missing->firstKindCode || missing->secondKindCode);
    EXPECT_TRUE(missing->foodItemList.empty());
    missing->foodItemList.push_back(std::make_shared<FoodItem>());
    EXPECT_NE(manage.getPage("X"), missing);
    EXPECT_EQ(manage.pageList.size(), 3u);
    for (const MMPagePtr &page : manage.pageList)
        EXPECT_TRUE(page->foodItemList.empty());

    auto negative = CatalogueFixture::page("N", -4, "1");
    auto zero = CatalogueFixture::page("Z", 0, "1");
    manage.insertPage(zero);
    manage.insertPage(negative);
    manage.sort();
    EXPECT_EQ(manage.pageList.front(), negative);
    EXPECT_EQ(manage.pageList[1], zero);

    // pageList replaced directly: getPage follows it.
    manage.pageList = {a, c, b};
    EXPECT_EQ(manage.getPage("1"), c);
    manage.pageList = {c, a};
    EXPECT_EQ(manage.getPage("1"), a);
    // b is no longer in the list, so "2" gives a new empty page.
    EXPECT_NE(manage.getPage("2"), b);
    // Same length, other pages: the answer's place no longer holds the page.
    manage.pageList = {b, c};
    EXPECT_EQ(manage.getPage("1"), c);
    EXPECT_EQ(manage.getPage("2"), b);
    // b is gone again while the length stays two, so "2" is not found.
    manage.pageList = {c, zero};
    EXPECT_NE(manage.getPage("2"), b);
    EXPECT_EQ(manage.getPage("Z"), zero);
    MMPageManage empty;
    // Sorting an empty list leaves it empty.
    empty.sort();
    EXPECT_TRUE(empty.pageList.empty());
}

TEST(MMPageManage, SampleMenuPagesAndTheirText)
{
    auto data = std::make_shared<MenuData>();
    CatalogueFixture::fillSampleMenu(*data);
    const auto &pages = data->mmPageManage->pageList;
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_EQ(pages[0]->code, "P2");
    EXPECT_EQ(pages[1]->code, "P1");
    EXPECT_EQ(pages[2]->code, "P3");
    EXPECT_EQ(pages[1]->pageMode, MMPageModeManage::getPageMode("5"));
    // toString lists the fields in order: pageMode appears by its name, kind codes as
    // Optional("…") or nil, and item names after "List", including the double space after
    // firstKindCode.
    EXPECT_EQ(pages[0]->toString(),
              "MMPage (id id-P2 code P2 nowIndex 1 pageMode 两图 firstKindCode  Optional(\"20\") secondKindCode "
              "Optional(\"201\") Listcount 1 List  可乐)");
    // On a default page every text field is empty and null pointers print as nil.
    MMPage bare;
    EXPECT_EQ(bare.toString(),
              "MMPage (id  code  nowIndex 0 pageMode nil firstKindCode  nil secondKindCode nil Listcount 0 List )");
}
