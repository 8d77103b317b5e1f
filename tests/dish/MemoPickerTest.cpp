// The memo picker: where the memos stand for 0, 1 and 2 practice kinds, the
// kind buttons, the memos toggled on the line and the typed memo kept.
#include "DishTestEnv.h"

#include "dish/CollectionView.h"
#include "dish/MemoInfoCollCell.h"
#include "dish/MemoInfoCtl.h"
#include "foundation/MenuTools.h"
#include "support/Gestures.h"
#include "support/ScreenWaits.h"
#include "support/ScrollChecks.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QWindow>

using namespace dishtest;
using platform::ScreenHost;

namespace {
class MemoPicker : public DishTest
{
protected:
    // Opens the picker from the dish detail's memo button.
    MemoInfoCtl *openOver(MenuFoodInfoViewCtl *detail)
    {
        tap(detail->btnItemRequest);
        auto *picker = qobject_cast<MemoInfoCtl *>(ScreenHost::topScreen());
        EXPECT_NE(picker, nullptr);
        if (picker) {
            EXPECT_TRUE(testsupport::waitUntil([picker] { return picker->isOnScreen(); }));
        }
        flush();
        return picker;
    }

    // The picker over the cucumber's detail, ten practice kinds (口味1 to
    // 口味10) after the fixture's one: a strip wider than its view.
    MemoInfoCtl *openWithTenKindsMore()
    {
        FoodMemoOper &memos = *MenuData::sharedInstance().foodMemoOper;
        for (int i = 1; i <= 10; ++i) {
            auto kind = std::make_shared<MemoKind>();
            kind->kindName = QStringLiteral("口味%1").arg(i);
            memos.memoPracKind.push_back(kind);
        }
        MenuFoodInfoViewCtl *detail = open(cucumber());
        EXPECT_TRUE(detail);
        return detail ? openOver(detail) : nullptr;
    }
};
} // namespace

TEST_F(MemoPicker, LayoutForZeroOneAndTwoPracticeKinds)
{
    FoodMemoOper &memos = *MenuData::sharedInstance().foodMemoOper;
    // The fixture has one practice kind, 做法 (少辣, 加蛋 +2 per portion).
    const std::vector<MemoKindPtr> fixtureKinds = memos.memoPracKind;
    ASSERT_EQ(fixtureKinds.size(), 1u);
    auto taste = std::make_shared<MemoKind>();
    taste->kindName = QStringLiteral("口味");
    taste->memoInfoArr = {CatalogueFixture::memo(QStringLiteral("M31"), QStringLiteral("加麻"), QStringLiteral("K4"),
                                                 QStringLiteral("0"), QStringLiteral("3"), MemoInfo::ADDPRICE_FIX)};
    const int width = qRound(1004 * MenuTools::scaleX());
    struct Case
    {
        std::vector<MemoKindPtr> kinds;
        bool stripShown;
        QRect collection;
        int memosShown;
    } cases[] = {
        {{}, false, QRect(10, 120, width, qRound(630 * MenuTools::scaleY())), 0},
        {fixtureKinds, false, QRect(10, 120, width, qRound(630 * MenuTools::scaleY())), 2},
        {{fixtureKinds[0], taste}, true, QRect(10, 180, width, qRound(570 * MenuTools::scaleY())), 2},
    };
    MenuFoodInfoViewCtl *detail = open(cucumber());
    ASSERT_TRUE(detail);
    const ShopCartInfoPtr line = detail->shopCartInfo;
    line->inputMemo = QStringLiteral("少放盐");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.kinds.size());
        memos.memoPracKind = c.kinds;
        MemoInfoCtl *picker = openOver(detail);
        ASSERT_TRUE(picker);
        EXPECT_EQ(picker->titleLable->text(), QStringLiteral("拍黄瓜"));
        EXPECT_EQ(picker->editCustMemo->text(), QStringLiteral("少放盐"));
        EXPECT_EQ(picker->scrollMemoKind->isVisible(), c.stripShown);
        EXPECT_EQ(picker->memoInfoColl->geometry(), c.collection);
        EXPECT_EQ(picker->memoInfoColl->numberOfItems(), c.memosShown);
        const QList<QPushButton *> buttons = picker->kindButtons();
        ASSERT_EQ(buttons.size(), qsizetype(c.kinds.size()));
        for (qsizetype i = 0; i < buttons.size(); ++i) {
            EXPECT_EQ(buttons[i]->geometry(), QRect(int(130 * i), 0, 130, 50));
            EXPECT_EQ(buttons[i]->text(), c.kinds[size_t(i)]->kindName);
        }
        if (!buttons.isEmpty()) {
            EXPECT_EQ(picker->selTasteMemoKind, buttons[0]) << "the first kind is chosen";
            EXPECT_EQ(MemoInfoCtl::buttonBackground(buttons[0]), QColor(245, 19, 49));
            EXPECT_EQ(MemoInfoCtl::buttonTitleColor(buttons[0]), QColor(Qt::white));
        }
        if (buttons.size() == 2) {
            EXPECT_FALSE(MemoInfoCtl::buttonBackground(buttons[1]).isValid()) << "no background yet";
            EXPECT_EQ(MemoInfoCtl::buttonTitleColor(buttons[1]), QColor(245, 19, 49));
            tap(buttons[1]);
            EXPECT_EQ(MemoInfoCtl::buttonBackground(buttons[0]), QColor(Qt::white));
            EXPECT_EQ(MemoInfoCtl::buttonTitleColor(buttons[0]), QColor(245, 19, 49));
            EXPECT_EQ(MemoInfoCtl::buttonBackground(buttons[1]), QColor(245, 19, 49));
            ASSERT_EQ(picker->memoInfoColl->numberOfItems(), 1);
            auto *cell = qobject_cast<MemoInfoCollCell *>(picker->memoInfoColl->cellForItem(0));
            EXPECT_EQ(cell->txtMemoInfo->text(), QStringLiteral("加麻"));
            EXPECT_EQ(cell->txtMemoInfoAddPrice->text(), QStringLiteral("+ 3"));
            // A tap adds the memo to the line, a second one takes it off.
            tap(cell);
            flush();
            EXPECT_EQ(line->selMemoInfoArr, std::vector<MemoInfoPtr>{taste->memoInfoArr[0]});
            cell = qobject_cast<MemoInfoCollCell *>(picker->memoInfoColl->cellForItem(0));
            EXPECT_EQ(cell->backgroundColor(), MemoInfoCollCell::chosenColor());
            tap(cell);
            flush();
            EXPECT_TRUE(line->selMemoInfoArr.empty());
            cell = qobject_cast<MemoInfoCollCell *>(picker->memoInfoColl->cellForItem(0));
            EXPECT_EQ(cell->backgroundColor(), MemoInfoCollCell::otherColor());
        }
        tap(picker->btnMemoClose);
        flush();
        EXPECT_EQ(ScreenHost::topScreen(), detail);
        EXPECT_EQ(line->inputMemo, QStringLiteral("少放盐")) << "kept exactly as typed";
    }

    // Closing stores what the field holds: a new text as typed, untrimmed,
    // and an emptied field as an empty memo.
    const QString typed[] = {QStringLiteral(" 不要葱 "), QString()};
    for (const QString &text : typed) {
        SCOPED_TRACE(text.toStdString());
        MemoInfoCtl *picker = openOver(detail);
        ASSERT_TRUE(picker);
        picker->editCustMemo->clear();
        picker->editCustMemo->insert(text); // as typed
        tap(picker->btnMemoClose);
        flush();
        EXPECT_EQ(ScreenHost::topScreen(), detail);
        EXPECT_EQ(line->inputMemo, text);
    }
}

// While the guest types a memo, a tap on a memo or on the strip around the
// memos leaves the keyboard in the memo field; once the picker closes, the
// dish detail has the keys again (the right arrow goes on to the next dish).
TEST_F(MemoPicker, TapsOnTheMemosLeaveTheKeyboardInTheMemoFieldAndClosingGivesTheDetailTheKeys)
{
    MenuFoodInfoViewCtl *detail = open(cucumber());
    ASSERT_TRUE(detail);
    const ShopCartInfoPtr line = detail->shopCartInfo;
    MemoInfoCtl *picker = openOver(detail);
    ASSERT_TRUE(picker);
    ASSERT_TRUE(testsupport::activateWindow());
    testsupport::fingerTap(picker->editCustMemo);
    testsupport::typeAtKeyboard(QStringLiteral("a"));
    const auto tapAMemo = [&] {
        testsupport::fingerTap(picker->memoInfoColl->cellForItem(0));
        flush();
    };
    const auto tapBetween = [&] { testsupport::fingerTapEmptySpot(picker->memoInfoColl->widget()); };
    EXPECT_TRUE(testsupport::keyboardStaysAfter(tapAMemo, picker->editCustMemo, QStringLiteral("b"))) << "a memo";
    EXPECT_TRUE(testsupport::keyboardStaysAfter(tapBetween, picker->editCustMemo, QStringLiteral("c")))
        << "between the memos";
    EXPECT_EQ(picker->editCustMemo->text(), QStringLiteral("abc"));
    EXPECT_EQ(line->selMemoInfoArr.size(), 1u) << "the memo was chosen";

    testsupport::fingerTap(picker->btnMemoClose);
    flush();
    ASSERT_EQ(ScreenHost::topScreen(), detail);
    EXPECT_EQ(line->inputMemo, QStringLiteral("abc"));
    QTest::keyClick(ScreenHost::window()->windowHandle(), Qt::Key_Right);
    EXPECT_NE(detail->foodInfo, cucumber()) << "the right arrow went on to the next dish";
}

// More practice kinds than the strip holds: the strip scrolls across only,
// its kind buttons whole in what it shows, and a tap on the last one, scrolled
// to with the wheel, chooses it, even on the foot its scroll bar lies over.
TEST_F(MemoPicker, AStripOfManyKindsScrollsAcrossOnly)
{
    MemoInfoCtl *picker = openWithTenKindsMore();
    ASSERT_TRUE(picker);
    QScrollArea *strip = picker->scrollMemoKind;
    const QRect frame(10, 120, qRound(1004 * MenuTools::scaleX()), 50);
    EXPECT_EQ(strip->geometry(), frame);
    const QList<QPushButton *> buttons = picker->kindButtons();
    ASSERT_EQ(buttons.size(), 11);
    QList<QWidget *> items;
    for (QPushButton *button : buttons)
        items << button;
    testsupport::expectScrollsAcrossOnly(strip, items, "memo kinds");
    const QString folder = QStringLiteral(MENU_BINARY_DIR "/test-output");
    QDir().mkpath(folder);
    strip->grab().save(folder + QStringLiteral("/memo-kinds.png")); // for a look: the bar over the buttons' foot

    // The last kind, scrolled to with a plain wheel and tapped at its foot,
    // where the bar lies.
    QScrollBar *across = strip->horizontalScrollBar();
    for (int notch = 0; notch < 100 && across->value() < across->maximum(); ++notch)
        testsupport::wheelOver(strip->viewport(), QPoint(0, -120));
    flush();
    QPushButton *last = buttons.last();
    testsupport::fingerTapAt(last, QPoint(last->width() / 2, last->height() - 2));
    flush();
    EXPECT_EQ(picker->selTasteMemoKind, buttons.last());
    EXPECT_EQ(strip->verticalScrollBar()->value(), 0);
}

// Ten kinds make a strip wider than its view. Under a finger, through the
// window, the strip follows drags across (a drag that starts on a kind
// chooses nothing), so its last kind is reached by drags alone and chosen by
// a tap in place; a drag up and down leaves it where it is.
TEST_F(MemoPicker, TheLastOfManyKindsIsReachedByDragsAlone)
{
    MemoInfoCtl *picker = openWithTenKindsMore();
    ASSERT_TRUE(picker);
    QScrollArea *strip = picker->scrollMemoKind;
    const QList<QPushButton *> buttons = picker->kindButtons();
    ASSERT_EQ(buttons.size(), 11);
    QScrollBar *across = strip->horizontalScrollBar();
    ASSERT_GT(across->maximum(), 0);
    QPointer<QPushButton> chosen = picker->selTasteMemoKind;

    // From the second kind, a drag the width of half the view.
    const QPoint from = buttons[1]->mapTo(strip->viewport(), buttons[1]->rect().center());
    EXPECT_TRUE(testsupport::dragMovesContent(strip, from, QPoint(-strip->viewport()->width() / 2, 0)));
    EXPECT_EQ(picker->selTasteMemoKind, chosen) << "a drag chooses no kind";

    // Drags alone reach the end.
    for (int i = 0; i < 10 && across->value() < across->maximum(); ++i) {
        testsupport::fingerDrag(strip->viewport(), QPoint(strip->viewport()->width() - 40, 25),
                                QPoint(-strip->viewport()->width() / 2, 0));
        testsupport::waitForRest(strip);
    }
    EXPECT_EQ(across->value(), across->maximum());
    EXPECT_EQ(picker->selTasteMemoKind, chosen) << "no drag chose a kind";
    QPushButton *last = buttons.last();
    EXPECT_TRUE(strip->viewport()->rect().contains(
        QRect(last->mapTo(strip->viewport(), QPoint(0, 0)), last->size())))
        << "the last kind shows whole";

    // Up and down: nothing moves.
    const int down = strip->verticalScrollBar()->value();
    testsupport::fingerDrag(last, last->rect().center(), QPoint(0, 30));
    testsupport::waitForRest(strip);
    EXPECT_EQ(across->value(), across->maximum());
    EXPECT_EQ(strip->verticalScrollBar()->value(), down);
    EXPECT_EQ(picker->selTasteMemoKind, chosen);

    testsupport::fingerTapThroughWindow(last, last->rect().center());
    flush();
    EXPECT_EQ(picker->selTasteMemoKind, last) << "a tap in place chooses the last kind";
}

// Sixty memos of one kind overflow the picker's collection. Under a finger,
// through the window, it follows a drag down and back; a drag that starts on
// a memo adds nothing to the line, and a tap in place adds that memo at once.
TEST_F(MemoPicker, ManyMemosScrollUnderAFingerAndATapInPlaceAddsOne)
{
    auto kind = std::make_shared<MemoKind>();
    kind->kindName = QStringLiteral("做法");
    for (int i = 1; i <= 60; ++i) {
        kind->memoInfoArr.push_back(CatalogueFixture::memo(QStringLiteral("N%1").arg(i), QStringLiteral("做法%1").arg(i),
                                                           QStringLiteral("K9"), QStringLiteral("0")));
    }
    MenuData::sharedInstance().foodMemoOper->memoPracKind = {kind};
    MenuFoodInfoViewCtl *detail = open(cucumber());
    ASSERT_TRUE(detail);
    const ShopCartInfoPtr line = detail->shopCartInfo;
    MemoInfoCtl *picker = openOver(detail);
    ASSERT_TRUE(picker);
    CollectionView *memos = picker->memoInfoColl;
    ASSERT_EQ(memos->numberOfItems(), 60);
    const QStringList dragged = testsupport::expectEveryScrollAreaDrags(picker);
    EXPECT_TRUE(dragged.contains(QStringLiteral("CollectionView \"memoInfoColl\""))) << dragged.join(' ').toStdString();

    QList<QWidget *> cells;
    for (int i = 0; i < memos->numberOfItems(); ++i)
        cells << memos->cellForItem(i);
    QWidget *cell = testsupport::firstInLowerHalf(memos, cells);
    ASSERT_TRUE(cell);
    const MemoInfoPtr memo = kind->memoInfoArr[size_t(cells.indexOf(cell))];
    EXPECT_TRUE(testsupport::dragsAndTaps(memos, cell, QPoint(0, -memos->viewport()->height() / 3),
                                          [&] { return !line->selMemoInfoArr.empty(); }));
    EXPECT_EQ(line->selMemoInfoArr, std::vector<MemoInfoPtr>{memo}) << "the memo tapped";
}
