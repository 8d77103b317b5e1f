// The kind table and the one section map it shares with the dish grid, on a
// small catalogue of its own: which kinds are shown, which grid section a
// tapped row asks for, and how a grid's report moves the chosen row.
#include "support/CatalogueFixture.h"
#include "support/Gestures.h"
#include "support/TestEnv.h"

#include "cart/ShopCartOper.h"
#include "mainmenu/KindSections.h"
#include "mainmenu/MainMenuFoodDataSource.h"
#include "mainmenu/MainMenuKindTabInterface.h"
#include "mainmenu/MainMenuKindTableView.h"
#include "mainmenu/T12MainMenuKindCell.h"
#include "mainmenu/T12MainMenuKindDataSource.h"
#include "mainmenu/T12MainMenuKindDelg.h"
#include "mainmenu/T12MainMenuKindHeader.h"
#include "model/MenuData.h"

#include <QLabel>
#include <QPushButton>

using testsupport::CatalogueFixture;

namespace {

// Records the grid sections the kind table asks for.
class Recorder : public MainMenuKindTabInterface
{
public:
    void didSelectKindCellForSecionWith(const MainMenuIndexPath &indexPath) override { asked.append(indexPath); }
    QList<MainMenuIndexPath> asked;
};

class KindList : public testsupport::FreshRootsTest
{
protected:
    void SetUp() override
    {
        FreshRootsTest::SetUp();
        MenuData::sharedInstance().clear();
        table = std::make_unique<MainMenuKindTableView>();
        table->resize(204, 600);
        table->registerCell(QLatin1String(T12MainMenuKindCell::TAG),
                            [](QWidget *parent) { return new T12MainMenuKindCell(parent); });
        table->registerCell(T12MainMenuKindDelg::HEADER_ID,
                            [](QWidget *parent) { return new T12MainMenuKindHeader(parent); });
        source = std::make_shared<T12MainMenuKindDataSource>();
        delegate = std::make_shared<T12MainMenuKindDelg>();
        delegate->tableView = table.get();
        source->t12MainMenuKindDelg = delegate;
        delegate->mainMenuKindTabInterface = recorder;
        table->setDelegate(delegate.get());
        table->setDataSource(source.get());
    }
    void TearDown() override
    {
        table.reset();
        MenuData::sharedInstance().clear();
        FreshRootsTest::TearDown();
    }

    // A first kind holding second kinds with the given marks, each with two
    // dishes; kind codes are the first kind's code and the kind's position.
    static FirstKindPtr group(const QString &code, const QStringList &marks)
    {
        FirstKindPtr first = CatalogueFixture::firstKind(code, QStringLiteral("组") + code);
        for (int k = 0; k < marks.size(); ++k) {
            const QString kindCode = code + QString::number(k);
            SecondKindPtr kind = CatalogueFixture::secondKind(kindCode, QStringLiteral("类") + kindCode, code, marks[k]);
            for (int d = 0; d < 2; ++d)
                kind->foodItemArr.push_back(CatalogueFixture::dish(
                    kindCode + QString::number(d), QStringLiteral("菜") + kindCode + QString::number(d), kindCode,
                    {CatalogueFixture::spec(QStringLiteral("-1"), QStringLiteral("10"), QStringLiteral("份"))}));
            first->secKindArr.push_back(kind);
        }
        return first;
    }
    static void useCatalogue(std::vector<FirstKindPtr> firsts)
    {
        MenuData::sharedInstance().foodInfoOper->firstKindArr = std::move(firsts);
    }
    static SecondKindPtr kindAt(int first, int second)
    {
        return MenuData::sharedInstance().foodInfoOper->firstKindArr[size_t(first)]->secKindArr[size_t(second)];
    }
    T12MainMenuKindCell *row(int section, int r) const
    {
        return qobject_cast<T12MainMenuKindCell *>(table->cellForRow({section, r}));
    }
    T12MainMenuKindHeader *header(int section) const
    {
        return qobject_cast<T12MainMenuKindHeader *>(table->headerView(section));
    }

    std::unique_ptr<MainMenuKindTableView> table;
    std::shared_ptr<T12MainMenuKindDataSource> source;
    std::shared_ptr<T12MainMenuKindDelg> delegate;
    std::shared_ptr<Recorder> recorder = std::make_shared<Recorder>();
};

} // namespace

TEST_F(KindList, RowTapAsksTheGridForTheSectionItsKindOccupies)
{
    // The first two first kinds hold 3 and 4 second kinds, one of them
    // hidden and standing between shown ones; the first has a kind without
    // a mark, which is shown.
    useCatalogue({group("1", {"1", "", "1"}), group("2", {"1", "2", "1", "1"}), group("3", {"1", "1"})});
    table->reloadData();
    ASSERT_EQ(table->numberOfSections(), 3);
    EXPECT_EQ(table->numberOfRows(0), 3);
    EXPECT_EQ(table->numberOfRows(1), 3);
    EXPECT_EQ(table->numberOfRows(2), 2);

    struct Case
    {
        int section, row;
        int gridSection;
        const char *kindCode;
    };
    const Case cases[] = {
        {0, 1, 1, "11"}, // the kind without a mark has its section
        {1, 0, 3, "20"},
        {1, 1, 4, "22"}, // the row after the hidden kind shows the kind after it
        {1, 2, 5, "23"},
        {2, 0, 6, "30"}, // six shown kinds before it: section 6
        {2, 1, 7, "31"},
    };
    MainMenuFoodDataSource grid;
    ASSERT_EQ(grid.numberOfSectionsInCollectionView(nullptr), 8);
    for (const Case &c : cases) {
        recorder->asked.clear();
        table->selectRow({c.section, c.row});
        ASSERT_EQ(recorder->asked.size(), 1) << c.kindCode;
        EXPECT_EQ(recorder->asked.front(), (MainMenuIndexPath{c.gridSection, 0})) << c.kindCode;
        EXPECT_EQ(delegate->selIndexPath, (MainMenuIndexPath{c.section, c.row}));
        // The grid shows that very kind in that section, and the row its name.
        EXPECT_EQ(grid.sections().section(c.gridSection)->kind->code, c.kindCode);
        EXPECT_EQ(grid.collectionView_numberOfItemsInSection(nullptr, c.gridSection), 2);
        EXPECT_EQ(row(c.section, c.row)->itemName->text(), QStringLiteral("类") + c.kindCode);
    }
}

TEST_F(KindList, GridSectionsAndKindRowsAreTheSameShownKinds)
{
    struct Case
    {
        const char *name;
        std::vector<QStringList> marks;
        int sections;
    };
    const Case cases[] = {
        {"all shown", {{"1", "1"}, {"1"}}, 3},
        {"no marks at all", {{"", ""}, {""}}, 3},
        {"hidden last", {{"1", "2"}, {"1", "1", "2"}}, 3},
        {"hidden first", {{"2", "1"}, {"2", "2", "1"}}, 2},
        {"everything hidden", {{"2"}, {"2"}}, 0},
    };
    for (const Case &c : cases) {
        std::vector<FirstKindPtr> firsts;
        for (size_t f = 0; f < c.marks.size(); ++f)
            firsts.push_back(group(QString::number(f + 1), c.marks[f]));
        useCatalogue(firsts);
        const KindSections map = KindSections::of(MenuData::sharedInstance().foodInfoOper->firstKindArr);
        MainMenuFoodDataSource grid;
        ASSERT_EQ(grid.numberOfSectionsInCollectionView(nullptr), c.sections) << c.name;
        table->reloadData();
        int rows = 0;
        for (int f = 0; f < table->numberOfSections(); ++f) {
            for (int r = 0; r < table->numberOfRows(f); ++r, ++rows) {
                const int section = map.sectionOfRow(f, r);
                ASSERT_GE(section, 0) << c.name;
                EXPECT_EQ(row(f, r)->itemName->text(), map.section(section)->kind->name) << c.name;
                EXPECT_NE(map.section(section)->kind->skhidden, "2") << c.name;
            }
        }
        EXPECT_EQ(rows, c.sections) << c.name;
    }
}

TEST_F(KindList, AGridReportMovesTheChosenRow)
{
    useCatalogue({group("1", {"1", "1"}), group("2", {"2", "1", "1"})});
    table->reloadData();
    EXPECT_EQ(delegate->selIndexPath, (MainMenuIndexPath{0, 0})) << "before any tap or scrolling";

    // The grid names a kind by its catalogue place: second kind 2 of first
    // kind 1 stands in row 1, after the hidden kind.
    delegate->collectionViewScrollTo({1, 2});
    EXPECT_EQ(delegate->selIndexPath, (MainMenuIndexPath{1, 1}));
    EXPECT_EQ(row(1, 1)->itemName->palette().color(QPalette::WindowText), QColor(201, 164, 92));
    EXPECT_EQ(row(0, 0)->itemName->palette().color(QPalette::WindowText), QColor(Qt::white));

    // A kind of a closed first kind: the chosen row moves, the section stays closed.
    testsupport::tap(header(0)->itemBtn);
    ASSERT_EQ(table->numberOfRows(0), 0);
    delegate->collectionViewScrollTo({0, 1});
    EXPECT_EQ(delegate->selIndexPath, (MainMenuIndexPath{0, 1}));
    EXPECT_EQ(table->numberOfRows(0), 0);
    EXPECT_TRUE(recorder->asked.isEmpty()) << "a report asks the grid for nothing";
}

TEST_F(KindList, HeaderOpensAndClosesItsFirstKind)
{
    useCatalogue({group("1", {"1", "1"}), group("2", {"1"})});
    table->reloadData();
    table->selectRow({1, 0});
    ASSERT_EQ(header(1)->stateImg->property("imageName").toString(), "arrow_031.png");
    EXPECT_EQ(header(1)->itemName->text(), "组2");
    EXPECT_EQ(table->rectForRow({0, 0}).top(), 50) << "a header row of 50 points";

    testsupport::tap(header(1)->itemBtn);
    EXPECT_EQ(table->numberOfRows(1), 0);
    EXPECT_EQ(header(1)->stateImg->property("imageName").toString(), "arrow_03.png");
    EXPECT_EQ(header(0)->stateImg->property("imageName").toString(), "arrow_031.png")
        << "a header handed out again shows its own section's arrow";
    testsupport::tap(header(1)->itemBtn);
    EXPECT_EQ(table->numberOfRows(1), 1);
    EXPECT_EQ(header(1)->stateImg->property("imageName").toString(), "arrow_031.png");
    EXPECT_EQ(delegate->selIndexPath, (MainMenuIndexPath{1, 0})) << "the chosen row keeps its place";
    EXPECT_TRUE(delegate->closeSectionArr.isEmpty()) << "no section stays closed";
}

TEST_F(KindList, TheDefaultGroupAloneHasNoHeaders)
{
    FirstKindPtr only = group("DEFAULT_FIRSTKIND_CODE", {"1", "1"});
    useCatalogue({only});
    table->reloadData();
    EXPECT_EQ(table->rectForRow({0, 0}).top(), 0);
    EXPECT_FALSE(row(0, 0)->imgBg->isHidden()) << "the chosen row shows its pictures";
    EXPECT_FALSE(row(0, 0)->imgLeft->isHidden());
    EXPECT_TRUE(row(0, 1)->imgBg->isHidden());

    only->code = QStringLiteral("9"); // a single group of another code keeps its header
    table->reloadData();
    EXPECT_EQ(table->rectForRow({0, 0}).top(), 50);
}
