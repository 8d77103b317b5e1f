// Names of 30 characters on the kind tabs of the page-mode menu, made of
// Chinese characters alone or with Latin words among them: a tab's name
// stays inside its tab and the window, the chosen tab's and the others'
// alike.
#include "MenuModeHelpers.h"
#include "MenuModeTestEnv.h"

#include "SimRestaurant.h"
#include "cart/MMShopCartInfo.h"
#include "menu_mode/MMImageView.h"
#include "menu_mode/PageTypeCell.h"
#include "platform/ElidingLabel.h"
#include "platform/LabelText.h"
#include "platform/TextInk.h"
#include "support/LabelSweep.h"
#include "support/LongTexts.h"
#include "support/ScreenshotDir.h"

#include <QLabel>
#include <QSet>

using namespace menumodetest;

namespace {

struct Filler
{
    const char *name;
    QString words; // what fills each name up to 30 characters
};

void PrintTo(const Filler &filler, std::ostream *os) { *os << filler.name; }

bool onDisplay(const QWidget *widget) { return widget->isVisible() && !widget->size().isEmpty(); }

// Where the label draws its text's ink, in ancestor's coordinates.
QRectF inkIn(const QLabel *label, const QWidget *ancestor)
{
    const testsupport::DrawnText drawn = testsupport::drawnText(label);
    const QRectF ink = platform::textInk(drawn.text, drawn.font, label, platform::labelTextRect(label),
                                         platform::labelDrawFlags(label));
    return ink.translated(label->mapTo(ancestor, QPoint(0, 0)));
}

bool inside(const QRectF &ink, const QRect &rect)
{
    // A glyph's box may reach a hair past the pixel it ends on.
    const qreal slack = 0.5;
    return ink.left() >= rect.left() - slack && ink.top() >= rect.top() - slack
           && ink.right() <= rect.left() + rect.width() + slack && ink.bottom() <= rect.top() + rect.height() + slack;
}

std::string rectText(const QRectF &r)
{
    return QStringLiteral("(%1, %2 %3 x %4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toStdString();
}

class LongNamesOnPages : public MenuModeTest, public ::testing::WithParamInterface<Filler>
{
protected:
    void SetUp() override
    {
        MenuModeTest::SetUp();
        if (HasFatalFailure())
            return;
        const QJsonObject sample = possim::SimRestaurant::sampleBaseData();
        QJsonObject document = testsupport::longTextBaseData(sample, 30, GetParam().words);
        // The table states keep their names: the tables go by them.
        document.insert(QStringLiteral("desk_state_list"), sample.value(QStringLiteral("desk_state_list")));
        ASSERT_NO_FATAL_FAILURE(testsupport::loadBaseData(document));
        sim().restaurant().useBaseData(document);
        ASSERT_EQ(dish(QStringLiteral("1062"))->name.size(), 30);
    }
};

} // namespace

// The first and the last kind chosen in turn: every tab, chosen or not,
// draws its name inside the tab's picture and inside the window.
TEST_P(LongNamesOnPages, EveryKindTabKeepsItsNameInsideTheTab)
{
    MMMainViewCtl *menu = openMenu();
    ASSERT_NE(menu, nullptr);
    QWidget *window = menu->window();
    MMTableView *tabs = menu->pageTableView;
    const int rows = tabs->numberOfRowsInSection(0);
    ASSERT_GE(rows, 8);
    int chosen = 0;
    int others = 0;
    for (int selected : {0, rows - 1}) {
        menu->tableView_didSelectRowAtIndexPath(tabs, 0, selected);
        for (int row = 0; row < rows; ++row) {
            tabs->scrollToRow(0, row);
            spin(10);
            auto *tab = qobject_cast<PageTypeCell *>(tabs->cellForRowAtIndexPath(0, row));
            ASSERT_NE(tab, nullptr) << row;
            const std::string where = "tab " + tab->name.value_or(QString()).toStdString()
                                      + (tab->isSelectedRow() ? " (chosen)" : "");
            ++(tab->isSelectedRow() ? chosen : others);
            const QRectF ink = inkIn(tab->showLable, window);
            const QRect picture(tab->backImage->mapTo(window, QPoint(0, 0)), tab->backImage->size());
            EXPECT_TRUE(inside(ink, picture)) << where << ": its ink " << rectText(ink) << " runs out of the tab "
                                              << rectText(picture);
            EXPECT_TRUE(inside(ink, window->rect())) << where << ": its ink " << rectText(ink)
                                                     << " runs out of the window";
            testsupport::expectNothingCut(tab, where);
        }
        window->grab().save(testsupport::screenshotDir() + QStringLiteral("/mm-long-names-tabs-")
                            + QString::fromLatin1(GetParam().name).replace(' ', '-') + "-"
                            + QString::number(selected) + ".png");
    }
    EXPECT_EQ(chosen, 2);
    EXPECT_EQ(others, 2 * rows - 2);
}

INSTANTIATE_TEST_SUITE_P(Names, LongNamesOnPages,
                         ::testing::Values(Filler{"Chinese", QString()},
                                           Filler{"Latin words", QStringLiteral("LongName Specialities特色招牌")}),
                         [](const ::testing::TestParamInfo<Filler> &info) {
                             return QString::fromLatin1(info.param.name).remove(' ').toStdString();
                         });
