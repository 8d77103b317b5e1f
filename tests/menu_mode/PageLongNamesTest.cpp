// Names of 30 characters on every page of the page-mode menu and on its
// kind tabs, made of Chinese characters alone or with Latin words among
// them: a tile's texts never lie over one another (a name ends in "…"
// before its price begins), none is cut at an edge, and a tab's name stays
// inside its tab and the window, the chosen tab's and the others' alike.
#include "MenuModeHelpers.h"
#include "MenuModeTestEnv.h"

#include "cart/MMShopCartInfo.h"
#include "menu_mode/MMImageView.h"
#include "menu_mode/PageTypeCell.h"
#include "platform/LabelText.h"
#include "platform/TextInk.h"
#include "support/LabelSweep.h"
#include "support/LongTexts.h"
#include "support/ScreenshotDir.h"

#include <QLabel>
#include <QSet>
#include <QTextBoundaryFinder>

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
        ASSERT_NO_FATAL_FAILURE(useLongNames(GetParam().words));
        ASSERT_EQ(dish(QStringLiteral("1062"))->name.size(), 30);
    }
};

} // namespace

// Each page with its first dish in the cart (a badge of two digits), its
// second limited ("剩2.5") and its third sold out, so that every text a
// tile may show is on display: the texts of one tile, where they are drawn,
// do not meet, and nothing is cut.
TEST_P(LongNamesOnPages, NoTextOfADishLiesOverAnotherAndNoneIsCut)
{
    MMMainViewCtl *menu = openMenu();
    ASSERT_NE(menu, nullptr);
    const auto &pages = MenuData::sharedInstance().mmPageManage->pageList;
    ASSERT_GE(pages.size(), 15u);

    // The kinds of tile seen: row or picture, with or without a member price.
    QSet<QString> kinds;
    int namesElided = 0;
    for (size_t i = 0; i < pages.size(); ++i) {
        const MMPagePtr &page = pages[i];
        const std::string where = "page " + page->code.toStdString();
        const auto &dishes = page->foodItemList;
        ASSERT_FALSE(dishes.empty()) << where;
        cart()->updateShopCart(dishes[0], 12, MMShopCartOperaction::Alert);
        if (dishes.size() > 1) {
            dishes[1]->state = QStringLiteral("1");
            dishes[1]->canSelNum = 2.5f;
        }
        if (dishes.size() > 2)
            dishes[2]->isSelOff = true;
        showPage(menu, int(i));
        PageView *view = nullptr;
        for (PageView *shown : menu->visiblePageViews()) {
            if (shown->getPage() == page)
                view = shown;
        }
        ASSERT_NE(view, nullptr) << where;
        view->updateFeesItemView();
        spin(10);

        testsupport::expectNothingCut(menu, where);
        for (FeesItemView *tile : view->tiles()) {
            if (!onDisplay(tile) || !tile->foodItem())
                continue;
            const std::string dishWhere = where + " dish " + tile->foodItem()->code.toStdString();
            const bool vip = !tile->vipPriceLable->isHidden();
            kinds.insert(QString(tile->isRowTile() ? "row" : "picture") + (vip ? " member" : ""));
            namesElided += testsupport::drawnText(tile->nameLabel).text.endsWith(testsupport::kEllipsis) ? 1 : 0;

            struct Drawn
            {
                const QLabel *label;
                QRectF ink;
            };
            QList<Drawn> drawn;
            for (const QLabel *label : tile->findChildren<QLabel *>()) {
                if (onDisplay(label) && platform::isPlainTextLabel(label)) {
                    // What the label shows of its ink: it draws nothing past its edges.
                    const QRectF box(label->mapTo(tile, QPoint(0, 0)), label->size());
                    drawn.append({label, inkIn(label, tile) & box});
                }
            }
            EXPECT_GE(drawn.size(), 2) << dishWhere << ": the name and the price at least";
            for (qsizetype a = 0; a < drawn.size(); ++a) {
                for (qsizetype b = a + 1; b < drawn.size(); ++b) {
                    EXPECT_FALSE(drawn[a].ink.intersects(drawn[b].ink))
                        << dishWhere << ": \"" << testsupport::drawnText(drawn[a].label).text.toStdString()
                        << "\" " << rectText(drawn[a].ink) << " and \""
                        << testsupport::drawnText(drawn[b].label).text.toStdString() << "\" "
                        << rectText(drawn[b].ink) << " are drawn over each other";
                }
            }
        }
        if (page->code == QStringLiteral("P10")) {
            menu->window()->grab().save(testsupport::screenshotDir() + QStringLiteral("/mm-long-names-list-")
                                        + QString::fromLatin1(GetParam().name).replace(' ', '-') + ".png");
        }
    }
    EXPECT_EQ(kinds, (QSet<QString>{"row", "row member", "picture", "picture member"}))
        << "every layout of a tile, with and without a member price";
    EXPECT_GE(namesElided, 50) << "the long names were on display";
}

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

// A tab breaks a word too wide for it, and ends a name too long for it,
// only between characters as a reader sees them: never between a letter
// and its accent, inside a pair of code units, an emoji sequence or a flag,
// or between the parts of a Korean syllable. Its text, without the break
// marks, is the name or the start of the name followed by "…".
TEST(KindTab, BreaksAndEndsNamesOnlyBetweenWholeCharacters)
{
    const QChar breakMark(0x200B);
    const auto boundaries = [](const QString &text) {
        QSet<qsizetype> at{0};
        QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
        for (qsizetype b = finder.toNextBoundary(); b >= 0; b = finder.toNextBoundary())
            at.insert(b);
        return at;
    };
    const QString names[] = {
        QStringLiteral("Specialities"),
        QStringLiteral("Cafe\u0301Cre\u0300meBru\u0302le\u0301eSpe\u0301cialite\u0301s"),
        QStringLiteral("\U0001F468\u200D\U0001F469\u200D\U0001F467Family\U0001F44D\U0001F3FDThumbs"
                       "\U0001F1E8\U0001F1F3Flags"),
        // 한국요리 in conjoining jamo: a syllable is two or three code units.
        QStringLiteral("\u1112\u1161\u11AB\u1100\u116E\u11A8\u110B\u116D\u1105\u1175LongName"),
        QStringLiteral("𠀀𠀁𠀂𠀃𠀄𠀅𠀆𠀇𠀈𠀉𠀊𠀋"),
    };
    QWidget list;
    list.resize(44, 200);
    for (const QString &name : names) {
        for (const bool chosen : {false, true}) {
            const std::string where = name.toStdString() + (chosen ? " (chosen)" : "");
            PageTypeCell cell(QStringLiteral("typecell"), chosen ? std::optional<int>(0) : std::nullopt,
                              QStringLiteral("101"), name, 0, 0, &list);
            const QString text = cell.showLable->text();
            QString plain = text;
            plain.remove(breakMark);
            const bool ended = plain.endsWith(testsupport::kEllipsis) && plain != name;
            const QString kept = ended ? plain.chopped(1) : plain;
            EXPECT_TRUE(name.startsWith(kept) && (ended || kept == name)) << where << ": shows " << text.toStdString();
            EXPECT_TRUE(boundaries(name).contains(kept.size())) << where << ": ends inside a character: " << text.toStdString();
            // Each break mark stands where a character begins.
            const QSet<qsizetype> starts = boundaries(plain);
            qsizetype marks = 0;
            for (qsizetype i = 0; i < text.size(); ++i) {
                if (text.at(i) != breakMark)
                    continue;
                EXPECT_TRUE(starts.contains(i - marks)) << where << ": a break inside a character at " << i - marks;
                ++marks;
            }
        }
    }
}
