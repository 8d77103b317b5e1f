// The page-mode cart screen on the offscreen platform: the table of lines,
// expansion, line editing, footer, memo panel, serving mode, head-count,
// clear and back.
#include "CartScreenEnv.h"

#include "cart/CustSendPaperTabNoCollCell.h"
#include "cart/TotalShopCarView.h"
#include "foundation/MenuTools.h"
#include "menu_mode/MMShopCartCell.h"
#include "menu_mode/MMShopCartHCell.h"
#include "menu_mode/MMShopCartPkgCell.h"
#include "menu_mode/MMShopCartPkgHCell.h"
#include "menu_mode/MMShopCartViewCtl.h"
#include "model/FoodMemoOper.h"
#include "model/QcfsOper.h"
#include "model/UserInfoModel.h"
#include "menu_mode/MMCustomView.h"
#include "package/MMPackageViewCtl.h"
#include "platform/ProgressOverlay.h"
#include "support/MemoBreaks.h"
#include "support/ScreenWaits.h"
#include "support/ScreenshotDir.h"
#include "support/ShownText.h"

#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>

using namespace mmcarttest;

namespace {

// Adds the opened cart screen and shortcuts into its table and footer. open must run before any of
// them, because they all dereference screen.
class CartScreen : public CartScreenTest
{
protected:
    MMShopCartViewCtl *screen = nullptr;

    void open() { screen = openCart(); }
    // Fetches the row widget afresh each time. Tests re-read rows after every tap, because
    // expanding or folding puts a different cell class at the same index.
    QWidget *row(int section, int r) const { return screen->tableView->cellForRow({section, r}); }
    QString countText() const { return screen->footerView->allCountLable->text(); }
    QString totalText() const { return screen->footerView->totalMoney->text(); }
    // Expands the line and returns its expanded row.
    template <typename Cell>
    Cell *expand(int section, int r)
    {
        tap(row(section, r));
        // qobject_cast gives nullptr when the tap did not turn the row into the requested class.
        // That includes a tap on a row that was already expanded, which folds it, so callers
        // assert on the result.
        return qobject_cast<Cell *>(row(section, r));
    }
    QString sectionTitle(int section) const
    {
        // Each section header is searched for its title label by object name.
        return screen->tableView->headerView(section)->findChild<QLabel *>(QStringLiteral("sectionTitle"))->text();
    }
};

} // namespace

TEST_F(CartScreen, EmptyCartShowsNoSectionAndZeroFooter)
{
    open();
    // Over the whole screen: the opener leaves the display.
    EXPECT_EQ(screen->presentationStyle(), platform::PresentationStyle::FullScreen);
    EXPECT_FALSE(menuScreen->isOnScreen());
    EXPECT_EQ(screen->tableView->numberOfSections(), 0);
    // Both footer numbers carry one decimal even when whole, so an empty cart reads 0.0.
    EXPECT_EQ(countText(), QStringLiteral("0.0行"));
    EXPECT_EQ(totalText(), QStringLiteral("总价0.0"));
    EXPECT_TRUE(screen->memoView->isHidden());
    EXPECT_TRUE(screen->seatGroupView->isHidden());
}

TEST_F(CartScreen, LinesAreGroupedByKindAndOneLineExpandsAtATime)
{
    add(QStringLiteral("1013"), 2); // 招牌菜
    add(QStringLiteral("1021"));    // 热菜
    add(QStringLiteral("1023"));    // 热菜
    add(QStringLiteral("1071"));    // 套餐
    open();
    // Two rows in section 1 show that 1021 and 1023, both 热菜, share one section, so three sections
    // remain for four dishes.
    ASSERT_EQ(screen->tableView->numberOfSections(), 3);
    EXPECT_EQ(sectionTitle(0), QStringLiteral("招牌菜"));
    EXPECT_EQ(screen->tableView->numberOfRows(1), 2);
    // The count is lines, not portions: 1013 twice is one line, and with 1021, 1023 and 1071 that
    // makes 4.0 where portions would give 5.
    EXPECT_EQ(countText(), QStringLiteral("4.0行"));
    EXPECT_EQ(totalText(), QStringLiteral("总价") + MenuTools::floatStr(cart().getShopCartAllTotal()));
    EXPECT_TRUE(qobject_cast<MMShopCartCell *>(row(1, 0)));
    EXPECT_TRUE(qobject_cast<MMShopCartPkgCell *>(row(2, 0)));
    // A folded set-meal row is 50 high plus 30 per chosen item; three items, for example, give
    // 140.
    const int items = int(cart().shopCartKindArray[2].lines[0]->selPackageItemArr.size());
    EXPECT_EQ(row(2, 0)->height(), 50 + 30 * items);
    EXPECT_EQ(row(1, 0)->height(), 50);

    // The first tap expands; another line takes over; a tap on the expanded one collapses.
    ASSERT_TRUE(expand<MMShopCartHCell>(1, 0));
    // Expanding a plain dish row doubles it from 50 to 100.
    EXPECT_EQ(row(1, 0)->height(), 100);
    ASSERT_TRUE(expand<MMShopCartPkgHCell>(2, 0));
    // An expanded set-meal row keeps the 30 per item on top of its 100.
    EXPECT_EQ(row(2, 0)->height(), 100 + 30 * items);
    // Expanding the set meal folded the dish row back to its plain class, so only one row is
    // expanded at a time.
    EXPECT_TRUE(qobject_cast<MMShopCartCell *>(row(1, 0)));
    tap(row(2, 0));
    EXPECT_TRUE(qobject_cast<MMShopCartPkgCell *>(row(2, 0)));
    // With nothing expanded, the selection is back at defaultIndexPath.
    EXPECT_EQ(*screen->selectIndex, screen->defaultIndexPath);
}

TEST_F(CartScreen, SetMealRowsListTheirItemsFoldedAndUnfolded)
{
    const MMShopCartInfoPtr large = add(QStringLiteral("1071"));
    const MMShopCartInfoPtr small = add(QStringLiteral("1072"));
    ASSERT_GE(small->selPackageItemArr.size(), 1u);
    // Cut to one item before the screen opens, so the small row is built from one item and the two
    // rows differ in height.
    small->selPackageItemArr.resize(1);
    ASSERT_GT(large->selPackageItemArr.size(), small->selPackageItemArr.size());
    open();
    ASSERT_EQ(screen->tableView->numberOfSections(), 1);
    ASSERT_EQ(screen->tableView->numberOfRows(0), 2);
    // Both meals share one kind; each row index is taken from the cart's own order rather than
    // assumed.
    const int largeRow = cart().shopCartKindArray[0].lines[0] == large ? 0 : 1;
    const int smallRow = 1 - largeRow;
    QWidget *window = platform::ScreenHost::window();

    // Every chosen item's name is drawn inside its row, below the row's own line.
    const auto expectListed = [&](int r, const MMShopCartInfoPtr &line, const char *shape, const QString &picture) {
        // Lets pending paint events run before the window is grabbed.
        spin(50);
        const QImage shot = window->grab().toImage();
        ASSERT_TRUE(shot.save(testsupport::screenshotDir() + picture));
        QWidget *rowView = row(0, r);
        ASSERT_TRUE(rowView);
        const auto &chosen = line->selPackageItemArr;
        // All rectangles are mapped into window coordinates, so they compare with one another and
        // index straight into the grabbed image.
        const QRect rowRect(rowView->mapTo(window, QPoint()), rowView->size());
        const auto *list = rowView->findChild<QWidget *>(QStringLiteral("packageView"));
        ASSERT_TRUE(list);
        const QRect listRect(list->mapTo(window, QPoint()), list->size());
        const QList<QLabel *> names = list->findChildren<QLabel *>(QStringLiteral("packageName"));
        ASSERT_EQ(names.size(), qsizetype(chosen.size())) << shape;
        for (qsizetype i = 0; i < names.size(); ++i) {
            const QLabel *name = names[i];
            EXPECT_EQ(name->text(), QStringLiteral(">") + chosen[size_t(i)]->packageItem->foodItemName) << shape;
            // The text box uses the label's advance width, not its full width, so the checks cover
            // only the drawn characters.
            const QRect text(name->mapTo(window, QPoint()),
                             QSize(name->fontMetrics().horizontalAdvance(name->text()), name->height()));
            EXPECT_TRUE(listRect.contains(text)) << shape << " item " << i;
            EXPECT_TRUE(rowRect.contains(text)) << shape << " item " << i;
            EXPECT_GE(text.top(), rowRect.top() + 40) << shape << " item " << i;
            // Counts pixels darker than gray level 96 inside the text box; more than 20 means
            // glyphs were actually painted, not just laid out.
            int ink = 0;
            for (int y = text.top(); y <= text.bottom(); ++y) {
                for (int x = text.left(); x <= text.right(); ++x)
                    ink += qGray(shot.pixel(x, y)) < 96 ? 1 : 0;
            }
            EXPECT_GT(ink, 20) << shape << " item " << i << ": the name is drawn";
        }
    };

    // As the cart first shows them: both folded.
    EXPECT_TRUE(qobject_cast<MMShopCartPkgCell *>(row(0, largeRow)));
    EXPECT_TRUE(qobject_cast<MMShopCartPkgCell *>(row(0, smallRow)));
    EXPECT_EQ(row(0, largeRow)->height(), 50 + 30 * int(large->selPackageItemArr.size()));
    EXPECT_EQ(row(0, smallRow)->height(), 50 + 30 * int(small->selPackageItemArr.size()));
    expectListed(largeRow, large, "large folded", QStringLiteral("/mm-cart-set-meals-folded.png"));
    expectListed(smallRow, small, "small folded", QStringLiteral("/mm-cart-set-meals-folded.png"));

    // The small one unfolded, the large one still folded.
    ASSERT_TRUE(expand<MMShopCartPkgHCell>(0, smallRow));
    EXPECT_TRUE(qobject_cast<MMShopCartPkgCell *>(row(0, largeRow)));
    expectListed(largeRow, large, "large folded", QStringLiteral("/mm-cart-set-meals-unfolded.png"));
    expectListed(smallRow, small, "small unfolded", QStringLiteral("/mm-cart-set-meals-unfolded.png"));
}

TEST_F(CartScreen, AddAndSubtractKeepTheFooterAndTheSavedCartInStep)
{
    add(QStringLiteral("1013"));
    add(QStringLiteral("1021"), 3);
    open();
    auto *expanded = expand<MMShopCartHCell>(1, 0);
    ASSERT_TRUE(expanded);
    // A +1 writes the cart to the saved file at once, which therefore already holds both lines.
    tap(expanded->addOneButton);
    EXPECT_EQ(cart().shopCartKindArray[1].lines[0]->num, 4);
    EXPECT_TRUE(qobject_cast<MMShopCartHCell *>(row(1, 0))) << "stays expanded";
    EXPECT_EQ(savedLineCount(), 2);

    tap(qobject_cast<MMShopCartHCell *>(row(1, 0))->subOneButton);
    EXPECT_EQ(cart().shopCartKindArray[1].lines[0]->num, 3);
    EXPECT_TRUE(qobject_cast<MMShopCartHCell *>(row(1, 0)));

    // The last portion of the only line of its kind: line, kind and expansion go.
    auto *signature = expand<MMShopCartHCell>(0, 0);
    ASSERT_TRUE(signature);
    tap(signature->subOneButton);
    EXPECT_EQ(screen->tableView->numberOfSections(), 1);
    EXPECT_EQ(*screen->selectIndex, screen->defaultIndexPath);
    EXPECT_EQ(countText(), QStringLiteral("1.0行"));
    EXPECT_EQ(savedLineCount(), 1);
}

TEST_F(CartScreen, FooterCountsMemberPricesAfterEveryEdit)
{
    add(QStringLiteral("1013"), 2); // 68, member 62
    UserInfoModel::shareInstance()->card_no = QStringLiteral("8800123");
    open();
    // With a member card set, two portions cost 2 × 62 = 124.
    EXPECT_EQ(totalText(), QStringLiteral("总价124.0"));
    tap(expand<MMShopCartHCell>(0, 0)->addOneButton);
    // A third portion gives 3 × 62 = 186.
    EXPECT_EQ(totalText(), QStringLiteral("总价186.0")); // not the ordinary 204
    // A serving-mode change must leave the member total at 186.
    tap(qobject_cast<MMShopCartHCell *>(row(0, 0))->servingModeButton);
    EXPECT_EQ(totalText(), QStringLiteral("总价186.0"));
}

TEST_F(CartScreen, DeleteAsksFirst)
{
    add(QStringLiteral("1013"));
    add(QStringLiteral("1021"));
    open();
    // Delete goes through a confirmation alert first, and 取消 leaves both kinds in place.
    tap(expand<MMShopCartHCell>(1, 0)->deleteButton);
    platform::AlertView *ask = waitForAlert(QStringLiteral("确定要删除所选的菜品吗"));
    ASSERT_TRUE(ask);
    EXPECT_EQ(ask->title(), QStringLiteral("删除"));
    EXPECT_EQ(ask->buttonTitles(), QStringList({QStringLiteral("取消"), QStringLiteral("确定")}));
    ask->clickButton(QStringLiteral("取消"));
    EXPECT_EQ(screen->tableView->numberOfSections(), 2);

    // The row is still expanded after the cancelled alert, so its delete button is reached again
    // without another tap.
    tap(qobject_cast<MMShopCartHCell *>(row(1, 0))->deleteButton);
    ASSERT_TRUE(answerAlert(QStringLiteral("确定要删除所选的菜品吗"), QStringLiteral("确定")));
    EXPECT_EQ(screen->tableView->numberOfSections(), 1);
    EXPECT_EQ(*screen->selectIndex, screen->defaultIndexPath);
    EXPECT_EQ(countText(), QStringLiteral("1.0行"));
    EXPECT_EQ(savedLineCount(), 1);
}

TEST_F(CartScreen, ServingModeButtonStepsThroughTheModesAndTheSavedCartKeepsIt)
{
    const MMShopCartInfoPtr line = add(QStringLiteral("1021"));
    open();
    const auto &modes = menu().qcfsQper->qcfsArr;
    // The sample base data has exactly three serving modes, and the expected cycle below relies on
    // that count.
    ASSERT_EQ(modes.size(), 3u);
    QStringList seen;
    for (int i = 0; i < 3; ++i) {
        // Only the first pass expands the row; later passes reuse it, since a mode tap leaves it
        // expanded.
        auto *expanded = i == 0 ? expand<MMShopCartHCell>(0, 0) : qobject_cast<MMShopCartHCell *>(row(0, 0));
        ASSERT_TRUE(expanded);
        tap(expanded->servingModeButton);
        seen << qobject_cast<MMShopCartHCell *>(row(0, 0))->servingModeButton->text();
    }
    // The texts come out as modes 1, 2 and 0, so the line starts at mode 0 and each tap wraps past
    // the last mode.
    EXPECT_EQ(seen, QStringList({modes[1]->name, modes[2]->name, modes[0]->name}));

    // A fourth tap leaves mode 1 on the line before the saved cart is read back.
    tap(qobject_cast<MMShopCartHCell *>(row(0, 0))->servingModeButton);
    // Written to the saved cart: a restart finds the line's serving mode.
    MMShopCartManage restored;
    restored.readPList();
    ASSERT_EQ(restored.getShopCartTotal(), 1);
    EXPECT_EQ(restored.shopCartKindArray[0].lines[0]->qcfs->code, modes[1]->code);
}

TEST_F(CartScreen, PriceDialogTakesWholeNumbersOnly)
{
    const MMShopCartInfoPtr line = add(QStringLiteral("1021"));
    // The flag is set on the dish the line points at, before the screen opens.
    line->foodItem->canChgPrice = true;
    open();
    const QString total = totalText();
    struct Case
    {
        QString typed;
        QString refusal; // empty: accepted
        QString shown;
    };
    // The cases run in order on one line. A refused entry keeps the earlier accepted 12 on show,
    // and 007 is stored as typed but shown as 7.
    const Case cases[] = {
        {QStringLiteral("12"), QString(), QStringLiteral("12")},
        {QStringLiteral("12.5"), QStringLiteral("请输入数字"), QStringLiteral("12")},
        {QString(), QStringLiteral("请输入价格"), QStringLiteral("12")},
        {QStringLiteral("007"), QString(), QStringLiteral("7")},
    };
    auto *expanded = expand<MMShopCartHCell>(0, 0);
    for (const Case &c : cases) {
        expanded = qobject_cast<MMShopCartHCell *>(row(0, 0));
        ASSERT_TRUE(expanded);
        tap(expanded->changeButton);
        // The dialog is expected on top as soon as the tap returns, with no wait.
        platform::AlertView *dialog = topAlert();
        ASSERT_TRUE(dialog);
        EXPECT_EQ(dialog->title(), QStringLiteral("修改价格"));
        // The prompt's message is the same text as the refusal for 12.5, so a refusal is
        // recognised as a second alert after 保存.
        EXPECT_EQ(dialog->message(), QStringLiteral("请输入数字"));
        ASSERT_TRUE(dialog->textField());
        EXPECT_EQ(dialog->textField()->placeholderText(), QStringLiteral("价格"));
        dialog->textField()->setText(c.typed);
        dialog->clickButton(QStringLiteral("保存"));
        if (!c.refusal.isEmpty()) {
            platform::AlertView *refused = topAlert();
            ASSERT_TRUE(refused);
            EXPECT_EQ(refused->title(), QStringLiteral("修改价格"));
            EXPECT_EQ(refused->message(), c.refusal);
            refused->clickButton(QStringLiteral("好的"));
        }
        EXPECT_EQ(qobject_cast<MMShopCartHCell *>(row(0, 0))->nowPriceLabel->text(), c.shown) << c.typed.toStdString();
    }
    // The line keeps the raw text 007; only the label drops the leading zeros.
    EXPECT_EQ(line->chgPrice, QStringLiteral("007"));
    EXPECT_EQ(totalText(), total) << "a changed price is in no total";
}

// The price dialog, the serving-mode chooser and the clear question (the
// cart ends the head count's editing as it opens these two) give the
// keyboard back to the head count it was typed into when they opened,
// whichever button closes them, and to no other field: a digit typed next
// goes on into the head count.
TEST_F(CartScreen, ClosingAChooserGivesTheHeadCountItsKeyboardBack)
{
    const MMShopCartInfoPtr line = add(QStringLiteral("1021"));
    line->foodItem->canChgPrice = true;
    open();
    // Keyboard routing needs the window to be active, so it is activated before any field is
    // tapped.
    ASSERT_TRUE(testsupport::activateWindow());
    screen->manCountTextField->clear();
    screen->giveTextField->clear();
    testsupport::fingerTap(screen->manCountTextField);
    testsupport::typeAtKeyboard(QStringLiteral("4"));
    // Tracks the expected head count: each case appends a 2, so after the five cases the field
    // reads 422222.
    QString count = QStringLiteral("4");
    // Reuses the row when an earlier case left it expanded, otherwise expands it first.
    const auto openPriceDialog = [this] {
        auto *expanded = qobject_cast<MMShopCartHCell *>(row(0, 0));
        if (!expanded)
            expanded = expand<MMShopCartHCell>(0, 0);
        if (expanded)
            testsupport::fingerTap(expanded->changeButton);
    };
    const auto openServingModes = [this] { testsupport::fingerTap(screen->btnMode); };
    // Choosing mode 1 by its name is the case that must set the line's serving mode.
    const QString mode = menu().qcfsQper->qcfsArr[1]->name;
    struct Case
    {
        const char *name;
        std::function<void()> openIt;
        QString typedInside; // into the dialog's own field
        QString close;
    };
    const Case cases[] = {
        {"the price dialog, 保存", openPriceDialog, QStringLiteral("12"), QStringLiteral("保存")},
        {"the price dialog, 取消", openPriceDialog, QStringLiteral("15"), QStringLiteral("取消")},
        {"the serving modes, 关闭", openServingModes, QString(), QStringLiteral("关闭")},
        {"the serving modes, a mode chosen", openServingModes, QString(), mode},
        {"the clear question, 取消", [this] { testsupport::fingerTap(screen->btnClear); }, QString(),
         QStringLiteral("取消")},
    };
    for (const Case &c : cases) {
        c.openIt();
        platform::AlertView *dialog = topAlert();
        ASSERT_TRUE(dialog) << c.name;
        if (!c.typedInside.isEmpty()) {
            // While the price dialog is open its own field holds the keyboard, so 12 and 15 go
            // there and not into the head count.
            ASSERT_EQ(testsupport::keyboardHolder(), dialog->textField()) << c.name;
            testsupport::typeAtKeyboard(c.typedInside);
        }
        // The button is found by its index among the titles, via the object name alertButtonN, and
        // tapped as a user would, rather than through clickButton.
        const int index = int(dialog->buttonTitles().indexOf(c.close));
        ASSERT_GE(index, 0) << c.name;
        auto *button = dialog->findChild<QPushButton *>(QStringLiteral("alertButton%1").arg(index));
        ASSERT_TRUE(button) << c.name;
        testsupport::fingerTap(button);
        // The dialog must be gone before the keyboard holder is checked.
        ASSERT_EQ(topAlert(), nullptr) << c.name;
        EXPECT_EQ(testsupport::keyboardHolder(), screen->manCountTextField) << c.name;
        testsupport::typeAtKeyboard(QStringLiteral("2"));
        count += QLatin1Char('2');
        EXPECT_EQ(screen->manCountTextField->text(), count) << c.name;
        // The gift field stays empty, showing the keyboard went to no field other than the head
        // count.
        EXPECT_TRUE(screen->giveTextField->text().isEmpty()) << c.name;
    }
    // Only the 保存 case stored a price: 12 was saved and 15 was cancelled.
    EXPECT_EQ(line->chgPrice, QStringLiteral("12"));
    EXPECT_EQ(line->qcfs, menu().qcfsQper->qcfsArr[1]) << "the chosen mode is the line's";
}

// A panel opened over the middle of the cart, the whole-order memo or the
// table picker, takes the keyboard from the gift amount being typed in the
// bar (the head count gives it up on its own): keys typed while the panel
// shows leave the amount as it was; the memo field, once tapped, takes them.
TEST_F(CartScreen, APanelOpenedOverTheCartTakesTheKeyboardFromTheBar)
{
    add(QStringLiteral("1021"));
    open();
    ASSERT_TRUE(testsupport::activateWindow());
    struct Case
    {
        const char *name;
        QLineEdit *field;
        QPushButton *opener;
        QWidget *panel;
    };
    const Case cases[] = {
        {"the gift amount, 整单备注", screen->giveTextField, screen->btnMemo, screen->memoView},
        {"the gift amount, 选择餐台", screen->giveTextField, screen->btnDesk, screen->seatGroupView},
    };
    for (const Case &c : cases) {
        // Both panels are hidden at the start of each case, so the opener shows its own panel
        // fresh and the two never overlap.
        screen->memoView->hide();
        screen->seatGroupView->hide();
        // The second case finds the switch still on from the first, so it only clears the field
        // and taps it.
        if (c.field == screen->giveTextField && !screen->giveSwitch->isChecked()) {
            testsupport::fingerTap(screen->giveSwitch); // the switch empties the field and gives it the keyboard
        } else {
            c.field->clear();
            testsupport::fingerTap(c.field);
        }
        ASSERT_EQ(testsupport::keyboardHolder(), c.field) << c.name;
        testsupport::typeAtKeyboard(QStringLiteral("23"));
        testsupport::fingerTap(c.opener);
        // Waits until the panel shows and no progress overlay remains; the table picker talks to
        // the simulator, which is why the BFZT count is checked below.
        ASSERT_TRUE(waitFor([&] { return c.panel->isVisible() && !screen->hud; })) << c.name;
        EXPECT_NE(testsupport::keyboardHolder(), c.field) << c.name;
        // A 9 typed while the panel is open must not reach the amount, which stays 23.
        testsupport::typeAtKeyboard(QStringLiteral("9"));
        EXPECT_EQ(c.field->text(), QStringLiteral("23")) << c.name;
    }
    // One BFZT request arrived, matching the single opening of the table picker.
    EXPECT_EQ(received(QStringLiteral("BFZT")), 1);

    // Once the memo panel is open, tapping its field hands that field the keyboard, while the gift
    // amount keeps its 23.
    screen->editCustInputMemo->clear();
    testsupport::fingerTap(screen->btnMemo);
    ASSERT_TRUE(screen->memoView->isVisible());
    testsupport::fingerTap(screen->editCustInputMemo);
    testsupport::typeAtKeyboard(QStringLiteral("9"));
    EXPECT_EQ(screen->editCustInputMemo->text(), QStringLiteral("9"));
    EXPECT_EQ(screen->giveTextField->text(), QStringLiteral("23"));
}

TEST_F(CartScreen, ServingModeSheetSetsEveryLineAndTheSavedCartKeepsIt)
{
    add(QStringLiteral("1021"));
    add(QStringLiteral("1013"));
    open();
    tap(expand<MMShopCartHCell>(1, 0)->servingModeButton); // one line set on its own first
    tap(screen->btnMode);
    platform::AlertView *sheet = topAlert();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->title(), QStringLiteral("起菜方式"));
    const auto &modes = menu().qcfsQper->qcfsArr;
    // The sheet lists 关闭 first, then every mode in base-data order.
    EXPECT_EQ(sheet->buttonTitles(),
              QStringList({QStringLiteral("关闭"), modes[0]->name, modes[1]->name, modes[2]->name}));
    // Choosing mode 2 sets it on both lines, overriding the mode set on one line just before.
    sheet->clickButton(modes[2]->name);
    for (const auto &group : cart().shopCartKindArray)
        for (const auto &line : group.lines)
            EXPECT_EQ(line->qcfs, modes[2]);
    // The expanded row's label shows the new mode right away.
    EXPECT_EQ(qobject_cast<MMShopCartHCell *>(row(1, 0))->servingModeLabel->text(), modes[2]->name);

    // Read back into a fresh manager, both saved lines carry mode 2's code.
    MMShopCartManage restored;
    restored.readPList();
    ASSERT_EQ(restored.getShopCartTotal(), 2);
    for (const auto &group : restored.shopCartKindArray)
        for (const auto &line : group.lines)
            EXPECT_EQ(line->qcfs->code, modes[2]->code);
}

TEST_F(CartScreen, MemoPanelChipsAndSummary)
{
    add(QStringLiteral("1021"));
    open();
    tap(screen->btnMemo);
    ASSERT_FALSE(screen->memoView->isHidden());
    // At least three chips are needed: chips 0 and 2 get ticked, and chip 1 is the unticked
    // comparison.
    const int chips = screen->tableMemoColl->numberOfItems(0);
    ASSERT_GE(chips, 3);
    auto chip = [&](int i) { return qobject_cast<CustSendPaperTabNoCollCell *>(screen->tableMemoColl->cellForItem(0, i)); };
    // Chips are laid out at a fixed 85 by 45.
    EXPECT_EQ(chip(0)->size(), QSize(85, 45));
    const QString a = chip(0)->txtTabMemoName->text();
    const QString b = chip(2)->txtTabMemoName->text();
    tap(chip(0));
    tap(chip(2));
    // A ticked chip takes chipColor, while an unticked one stays white.
    EXPECT_EQ(chip(0)->backgroundColor(), CustSendPaperTabNoCollCell::chipColor());
    EXPECT_EQ(chip(1)->backgroundColor(), QColor(Qt::white));
    EXPECT_TRUE(cart().tableMemoArr.empty()) << "nothing reaches the cart before the confirmation";

    // Cancelled: the chips keep their flags, the cart and the summary do not change.
    tap(screen->btnMemoCancel);
    EXPECT_TRUE(screen->memoView->isHidden());
    // Cancel leaves the summary empty, since nothing was confirmed.
    EXPECT_TRUE(screen->selectMemoLabel->text().isEmpty());
    tap(screen->btnMemo);
    // Cancel still keeps the chips' ticks: after reopening, chip 0 is still coloured.
    EXPECT_EQ(chip(0)->backgroundColor(), CustSendPaperTabNoCollCell::chipColor());

    typeText(screen->editCustInputMemo, QStringLiteral("X"));
    tap(screen->btnMemoSubmit);
    // The summary puts the typed memo first, then the ticked chips in order, joined by commas:
    // X,a,b.
    EXPECT_EQ(screen->selectMemoLabel->text(), QStringLiteral("X,") + a + QLatin1Char(',') + b);
    EXPECT_EQ(cart().custInputMemo, QStringLiteral("X"));
    ASSERT_EQ(cart().tableMemoArr.size(), 2u);
    EXPECT_EQ(cart().tableMemoArr[0]->memoInfoName, a);

    // Confirmed again with one memo unticked: the memos are replaced, not added to.
    tap(screen->btnMemo);
    ASSERT_FALSE(screen->memoView->isHidden());
    tap(chip(2));
    tap(screen->btnMemoSubmit);
    ASSERT_EQ(cart().tableMemoArr.size(), 1u);
    EXPECT_EQ(cart().tableMemoArr[0]->memoInfoName, a);
    EXPECT_EQ(screen->selectMemoLabel->text(), QStringLiteral("X,") + a);
    // Ticking chip 2 again gives two memos once more, with b second, not three.
    tap(screen->btnMemo);
    tap(chip(2));
    tap(screen->btnMemoSubmit);
    ASSERT_EQ(cart().tableMemoArr.size(), 2u) << "the same memos confirmed twice stay two";
    EXPECT_EQ(cart().tableMemoArr[1]->memoInfoName, b);

    // The summary's other forms.
    const auto memos = screen->tableMemoArray;
    // The static memoSummary is checked directly for text alone, chips alone, and neither, which
    // gives an empty string.
    EXPECT_EQ(MMShopCartViewCtl::memoSummary(QStringLiteral("abc"), {}), QStringLiteral("abc"));
    EXPECT_EQ(MMShopCartViewCtl::memoSummary(QString(), memos), a + QLatin1Char(',') + b);
    EXPECT_EQ(MMShopCartViewCtl::memoSummary(QString(), {}), QString());

    // The table picker and the memo panel exclude each other.
    EXPECT_TRUE(screen->seatGroupView->isHidden());
}

TEST_F(CartScreen, MemosWithLineBreaksShowWholeInTheRowsAndTheSummary)
{
    const MMShopCartInfoPtr line = add(QStringLiteral("1021")); // no requests of its own
    open();
    // Each case sets the line's memo and reloads the table, so the folded row rebuilds its label
    // from the new text.
    for (const testsupport::MemoBreakCase &c : testsupport::memoBreakCases()) {
        line->inputMemo = c.text;
        screen->tableView->reloadData();
        auto *collapsed = qobject_cast<MMShopCartCell *>(row(0, 0));
        ASSERT_TRUE(collapsed) << c.name;
        EXPECT_EQ(collapsed->remarkLabel->text(), c.shown) << c.name;
    }
    // The expanded row is checked with the last case only.
    const testsupport::MemoBreakCase &last = testsupport::memoBreakCases().back();
    auto *expanded = expand<MMShopCartHCell>(0, 0);
    ASSERT_TRUE(expanded);
    EXPECT_EQ(expanded->remarkLabel->text(), last.shown);
    EXPECT_EQ(line->inputMemo, last.text) << "the cart keeps the text as it is";

    // A whole-order memo pasted with its breaks: one line in the summary.
    const QString pasted = QStringLiteral("靠窗\r\n第二排\u2028慢上");
    tap(screen->btnMemo);
    screen->editCustInputMemo->setText(pasted);
    tap(screen->btnMemoSubmit);
    EXPECT_EQ(cart().custInputMemo, pasted);
    EXPECT_EQ(screen->selectMemoLabel->text(), QStringLiteral("靠窗 第二排 慢上"));
}

// The memo column is the last of a row: a memo too long for it ends in "…"
// inside the window, in every kind of row, folded or unfolded, and the
// "…" is drawn whole within the window's right edge.
TEST_F(CartScreen, ALongMemoEndsInItsEllipsisInsideTheWindow)
{
    const MMShopCartInfoPtr dishLine = add(QStringLiteral("1021"));
    const MMShopCartInfoPtr mealLine = add(QStringLiteral("1071"));
    const QString memo = QStringLiteral("不要香菜 少盐少油 微辣 葱姜蒜另放 打包带走 分两份装");
    dishLine->inputMemo = memo;
    mealLine->inputMemo = memo;
    open();
    QWidget *window = platform::ScreenHost::window();
    // The layout checks below assume a window 1024 wide.
    ASSERT_EQ(window->width(), 1024);
    // Scans the cart in table order to find a line's section and row, giving {-1, -1} when the
    // line is absent.
    const auto indexOf = [this](const MMShopCartInfoPtr &line) {
        for (int s = 0; s < screen->tableView->numberOfSections(); ++s)
            for (int r = 0; r < screen->tableView->numberOfRows(s); ++r)
                if (cart().shopCartKindArray[size_t(s)].lines[size_t(r)] == line)
                    return std::pair{s, r};
        return std::pair{-1, -1};
    };
    struct Case
    {
        const char *row;
        MMShopCartInfoPtr line;
        bool expanded;
    };
    // The four cases cover each row class: dish and set meal, folded and unfolded.
    const Case cases[] = {
        {"MMShopCartCell", dishLine, false},
        {"MMShopCartHCell", dishLine, true},
        {"MMShopCartPkgCell", mealLine, false},
        {"MMShopCartPkgHCell", mealLine, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.row);
        const auto [section, r] = indexOf(c.line);
        ASSERT_GE(section, 0);
        // Unfolded cases tap first and fold again at the end, so every case starts with all rows
        // folded.
        if (c.expanded)
            tap(row(section, r));
        auto *shown = qobject_cast<MMShopCartTableCell *>(row(section, r));
        ASSERT_TRUE(shown);
        // The class-name check makes sure each case really shows the row class it names.
        ASSERT_STREQ(shown->metaObject()->className(), c.row);
        spin(20);
        QLabel *remark = shown->remarkLabel;
        ASSERT_TRUE(remark->isVisible());
        // The label holds the whole memo. shownText gives what is drawn, which must be a prefix of
        // it ending in the ellipsis.
        EXPECT_EQ(remark->text(), memo);
        const QRect inWindow(remark->mapTo(window, QPoint(0, 0)), remark->size());
        EXPECT_TRUE(window->rect().contains(inWindow)) << inWindow.x() << "+" << inWindow.width();
        EXPECT_TRUE(shown->rect().contains(remark->geometry())) << "within its row";
        EXPECT_GE(remark->width(), 190) << "the column keeps its room";
        const QString text = testsupport::shownText(remark);
        ASSERT_TRUE(text.endsWith(QChar(0x2026))) << qPrintable(text);
        // chopped(1) drops the ellipsis; what is left must be the start of the memo.
        EXPECT_TRUE(memo.startsWith(text.chopped(1))) << qPrintable(text);
        // Left-aligned: the drawn text, its "…" last, ends where its advance does.
        const int drawnRight = inWindow.x() + remark->contentsRect().x() + remark->fontMetrics().horizontalAdvance(text);
        EXPECT_LE(drawnRight, window->width());
        if (c.expanded)
            tap(row(section, r)); // folded again
    }
    ASSERT_TRUE(window->grab().save(testsupport::screenshotDir() + QStringLiteral("/mm-cart-long-memo.png")));
}

TEST_F(CartScreen, HeadCountTakesDigitsOnlyAndBackStoresOnlyWhatPasses)
{
    add(QStringLiteral("1021"));
    // Set before open, so the field starts out showing 3.
    cart().perNum = QStringLiteral("3");
    open();
    EXPECT_EQ(screen->manCountTextField->text(), QStringLiteral("3"));

    typeText(screen->manCountTextField, QStringLiteral("12a"));
    tap(screen->btnMode); // any button ends the editing first
    platform::AlertView *refused = waitForAlert(QStringLiteral("人数只能输入数字"));
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->title(), QStringLiteral("通知"));
    platform::Alerts::dismissAll();
    // A refused head count leaves perNum at 3 and the typed text in the field.
    EXPECT_EQ(cart().perNum, QStringLiteral("3"));
    EXPECT_EQ(screen->manCountTextField->text(), QStringLiteral("12a")) << "the field is not cleared";

    // 012 passes as digits and is stored as typed, leading zero included.
    typeText(screen->manCountTextField, QStringLiteral("012"));
    tap(screen->btnMode);
    platform::Alerts::dismissAll();
    EXPECT_EQ(cart().perNum, QStringLiteral("012"));

    // Back keeps a head-count only when it passes the same test.
    typeText(screen->manCountTextField, QStringLiteral("4/"));
    // 4/ fails the check, so perNum stays 012; back still runs the close callback once and the
    // menu returns on top.
    tap(screen->btnBack);
    EXPECT_EQ(cart().perNum, QStringLiteral("012"));
    EXPECT_EQ(closeCount, 1);
    EXPECT_TRUE(waitFor([this] { return platform::ScreenHost::topScreen() == menuScreen; }));

    screen = openCart();
    typeText(screen->manCountTextField, QStringLiteral("6"));
    tap(screen->btnBack);
    EXPECT_EQ(cart().perNum, QStringLiteral("6"));
}

TEST_F(CartScreen, ClearAsksThenEmptiesEverythingAndCloses)
{
    add(QStringLiteral("1021"), 2);
    cart().perNum = QStringLiteral("4");
    cart().custInputMemo = QStringLiteral("少辣");
    cart().seatInfoSelected = table(QStringLiteral("A01"));
    // Saved first, so the clear can be seen emptying the saved file as well.
    cart().writePList();
    open();
    EXPECT_EQ(screen->selectDeskLabel->text(), QStringLiteral("大厅1号桌"));
    tap(screen->btnClear);
    platform::AlertView *ask = waitForAlert(QStringLiteral("确定要清除所选的菜品吗"));
    ASSERT_TRUE(ask);
    EXPECT_EQ(ask->title(), QStringLiteral("清空"));
    ask->clickButton(QStringLiteral("取消"));
    // getShopCartTotal counts lines: two portions of 1021 are one line, and 取消 keeps it.
    EXPECT_EQ(cart().getShopCartTotal(), 1);
    EXPECT_EQ(closeCount, 0);

    tap(screen->btnClear);
    ASSERT_TRUE(answerAlert(QStringLiteral("确定要清除所选的菜品吗"), QStringLiteral("确定")));
    EXPECT_EQ(cart().getShopCartTotal(), 0);
    EXPECT_TRUE(cart().perNum.isEmpty());
    EXPECT_TRUE(cart().custInputMemo.isEmpty());
    // After the clear the selected seat is still an object, now with an empty code.
    EXPECT_TRUE(cart().seatInfoSelected->code.isEmpty());
    // The saved file now holds zero lines, not -1, and the screen closes through the callback.
    EXPECT_EQ(savedLineCount(), 0);
    EXPECT_EQ(closeCount, 1);
    EXPECT_TRUE(waitFor([this] { return platform::ScreenHost::topScreen() == menuScreen; }));
}

TEST_F(CartScreen, GiftSwitchChangesNothingInTheCart)
{
    add(QStringLiteral("1021"));
    open();
    // Switching on empties the gift field, and since no cart file is written, savedLineCount gives
    // -1 rather than 0.
    typeText(screen->giveTextField, QStringLiteral("abc"));
    screen->giveSwitch->setChecked(true);
    EXPECT_TRUE(screen->giveTextField->text().isEmpty());
    EXPECT_EQ(cart().getShopCartTotal(), 1);
    EXPECT_EQ(savedLineCount(), -1) << "nothing written";
}

TEST_F(CartScreen, EditingASetMealOpensTheChooserAndItsCloseRefreshesTheLines)
{
    add(QStringLiteral("1071"));
    open();
    auto *expanded = expand<MMShopCartPkgHCell>(0, 0);
    ASSERT_TRUE(expanded);
    // On a set-meal row, alertButton opens the package chooser as a screen of its own, which is
    // waited for below.
    tap(expanded->alertButton);
    MMPackageViewCtl *chooser = nullptr;
    ASSERT_TRUE(waitFor([&] {
        chooser = qobject_cast<MMPackageViewCtl *>(platform::ScreenHost::topScreen());
        return chooser && chooser->isOnScreen();
    }));
    // The chooser is handed the same dish object the catalogue holds for 1071.
    EXPECT_EQ(chooser->foodInfo, dish(QStringLiteral("1071")));
    // Adding inside the chooser does not change the cart's line count, which stays at 1.0.
    tap(chooser->btnAddNum);
    EXPECT_EQ(countText(), QStringLiteral("1.0行"));
    // Saving returns to the cart, where the row is still expanded and now shows an amount of 2.0.
    tap(chooser->btnSave);
    EXPECT_TRUE(waitFor([this] { return platform::ScreenHost::topScreen() == screen; }));
    auto *row0 = qobject_cast<MMShopCartPkgHCell *>(row(0, 0));
    ASSERT_TRUE(row0) << "the line stays expanded";
    EXPECT_EQ(row0->amountLabel->text(), QStringLiteral("2.0"));
    EXPECT_EQ(totalText(), QStringLiteral("总价") + MenuTools::floatStr(cart().getShopCartAllTotal()));
}

TEST_F(CartScreen, EditingADishOpensTheCustomisationOverTheWholeScreen)
{
    add(QStringLiteral("1013"));
    add(QStringLiteral("1021"), 2);
    open();
    // For a plain dish, alertButton opens an MMCustomView as a child of the cart screen, not as a
    // new screen.
    tap(expand<MMShopCartHCell>(1, 0)->alertButton);
    auto *custom = screen->findChild<MMCustomView *>();
    ASSERT_TRUE(custom);
    EXPECT_EQ(custom->geometry(), screen->rect());
    EXPECT_TRUE(custom->hasItem);

    // Back keeps the line.
    tap(custom->backButton);
    EXPECT_TRUE(waitFor([this] { return !screen->findChild<MMCustomView *>(); }));
    // Back leaves both lines in the cart.
    EXPECT_EQ(cart().getShopCartTotal(), 2);

    // Delete asks; "确定" removes the line and the pop-up and collapses the table.
    tap(qobject_cast<MMShopCartHCell *>(row(1, 0))->alertButton);
    custom = screen->findChild<MMCustomView *>();
    ASSERT_TRUE(custom);
    tap(custom->deleteButton);
    // Confirming the delete removes the line and the pop-up, and the selection returns to
    // defaultIndexPath.
    ASSERT_TRUE(answerAlert(QStringLiteral("确定要删除所选的菜品吗"), QStringLiteral("确定")));
    EXPECT_TRUE(waitFor([this] { return !screen->findChild<MMCustomView *>(); }));
    EXPECT_EQ(cart().getShopCartTotal(), 1);
    EXPECT_EQ(*screen->selectIndex, screen->defaultIndexPath);
    EXPECT_EQ(countText(), QStringLiteral("1.0行"));
}

// A tap on a cart row or its +1 leaves the keyboard in the head-count or
// gift field being typed in, and a tap on a memo chip leaves it in the memo
// field: the next key typed goes on into the field.
TEST_F(CartScreen, TapsOnRowsAndChipsLeaveTheKeyboardInTheField)
{
    const MMShopCartInfoPtr first = add(QStringLiteral("1021"));
    const MMShopCartInfoPtr second = add(QStringLiteral("1013"));
    open();
    ASSERT_TRUE(testsupport::activateWindow());
    struct Case
    {
        const char *name;
        std::function<QLineEdit *()> field;
        std::function<void()> tapIt;
    };
    auto headCount = [&] { return screen->manCountTextField; };
    auto gift = [&] { return screen->giveTextField; };
    // Opens the memo panel when it is hidden, so its field can be tapped; the other two fields sit
    // on the bar.
    auto memo = [&] {
        if (screen->memoView->isHidden())
            tap(screen->btnMemo);
        return screen->editCustInputMemo;
    };
    // Taps row (1,0), which expands or folds it in turn; only the keyboard holder matters here.
    auto tapRow = [&] { testsupport::fingerTap(row(1, 0)); };
    // Taps +1 on row (0,0), expanding the row first when needed; the two +1 cases add two
    // portions.
    auto tapPlusOne = [&] {
        auto *expanded = qobject_cast<MMShopCartHCell *>(row(0, 0));
        if (!expanded) {
            tap(row(0, 0));
            expanded = qobject_cast<MMShopCartHCell *>(row(0, 0));
        }
        ASSERT_NE(expanded, nullptr);
        testsupport::fingerTap(expanded->addOneButton);
    };
    // Taps chip 1 of the open memo panel.
    auto tapChip = [&] { testsupport::fingerTap(screen->tableMemoColl->cellForItem(0, 1)); };
    const std::vector<Case> cases = {
        {"head count, a row", headCount, tapRow},
        {"head count, +1", headCount, tapPlusOne},
        {"gift, a row", gift, tapRow},
        {"gift, +1", gift, tapPlusOne},
        {"memo, a chip", memo, tapChip},
    };
    for (const Case &c : cases) {
        QLineEdit *field = c.field();
        field->clear();
        testsupport::fingerTap(field);
        testsupport::typeAtKeyboard(QStringLiteral("3"));
        // The 3 typed before the tap and the 1 typed after it must both land, leaving the field at
        // 31.
        EXPECT_TRUE(testsupport::keyboardStaysAfter(c.tapIt, field, QStringLiteral("1"))) << c.name;
        EXPECT_EQ(field->text(), QStringLiteral("31")) << c.name;
    }
    // Two lines of one portion each, plus the two +1 cases, make 4.
    EXPECT_EQ(first->num + second->num, 4.0f) << "each +1 added a portion";
}
