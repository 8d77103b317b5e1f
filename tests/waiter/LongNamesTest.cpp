// Long names, as a restaurant may have them: with every name of the base
// data 30 characters long in the app and on the POS, and a waiter whose name
// is as long, the waiter's screens end each name that does not fit in "…"
// and cut nothing at an edge: the desk board with its group and state
// buttons and its tiles (the POS's messages on them), the open-table screen
// with its customer types, the table change confirmation, the bill view and
// the return and gift screens with a bill the POS lists.
#include "WaiterTestEnv.h"

#include "SimRestaurant.h"
#include "TableOperations.h"

#include "platform/ElidingButton.h"
#include "platform/ElidingLabel.h"
#include "platform/FittingLabel.h"
#include "platform/LabelText.h"
#include "platform/TextInk.h"
#include "sendorder/SenderPaperViewCtl.h"
#include "support/LabelSweep.h"
#include "support/LongTexts.h"
#include "support/ScreenshotDir.h"
#include "waiter/KTNumberView.h"
#include "waiter/TDReasonCell.h"
#include "waiter/TDTableView.h"
#include "waiter/WaiterFuncKTCtl.h"
#include "waiter/WaiterFunctionTDCtl.h"
#include "waiter/WaiterMainSeatCollView.h"
#include "waiter/WaiterMainSeatInfoCollCell.h"
#include "waiter/WaiterMainViewCtrl.h"
#include "waiter/WaiterReminderViewController.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QtMath>

using namespace waitertest;

namespace {

using testsupport::kEllipsis;

// The name a waiter logs in with, and opens tables under, 30 characters long.
QString longWaiter() { return testsupport::longText(QStringLiteral("张三丰")); }

// What the POS tells of the tables in use: one message with numbers in it
// (they must stay whole), one a long text.
const QString kNumbersMessage = QStringLiteral("4人 ¥1288.5 已等候35分钟");
QString longMessage() { return testsupport::longText(QStringLiteral("客人要求安静靠窗")); }

// A02's guests as the headers name them.
const QString kGuests = QStringLiteral("成人长…: 2  儿童长…: 1  长者长…: 1  ");

QString shownText(const QLabel *label) { return testsupport::drawnText(label).text; }

class LongNames : public WaiterTest
{
protected:
    void SetUp() override
    {
        WaiterTest::SetUp();
        if (HasFatalFailure())
            return;
        const QJsonObject document = testsupport::longTextBaseData(possim::SimRestaurant::sampleBaseData());
        ASSERT_NO_FATAL_FAILURE(testsupport::loadBaseData(document));
        sim().restaurant().useBaseData(document);
        cart().userCode = QStringLiteral("W01");
        // The simulator knows the table states by their sample names, which
        // the long names replaced: its tables take the states' codes instead,
        // every one free ("1") but the two in use ("2").
        for (possim::SimTable &desk : sim().restaurant().tables)
            desk.stateCode = QStringLiteral("1");

        // A01 and A02 in use, opened by the long-named waiter; A02 as a
        // buffet for guests of each customer type, its bill holding dishes of
        // several kinds, one of several sizes with memos, and a set meal with
        // its items.
        possim::SimRestaurant &r = sim().restaurant();
        for (const char *desk : {"A01", "A02"}) {
            ASSERT_TRUE(r.findTable(QLatin1String(desk)));
            r.findTable(QLatin1String(desk))->stateCode = QStringLiteral("2");
            possim::SimBill bill;
            bill.people = QStringLiteral("4");
            bill.waiter = longWaiter();
            bill.openTime = QStringLiteral("2024-01-05 11:58:00");
            if (QLatin1String(desk) == QLatin1String("A02")) {
                bill.orderMode = QStringLiteral("2");
                bill.customerCounts = {{QStringLiteral("1"), QStringLiteral("2")},
                                       {QStringLiteral("2"), QStringLiteral("1")},
                                       {QStringLiteral("3"), QStringLiteral("1")}};
            }
            r.bills.insert(QLatin1String(desk), bill);
        }
        addBillLine(QStringLiteral("1011"), QStringLiteral("01"), 1, {QStringLiteral("0301")});
        addBillLine(QStringLiteral("1021"), QStringLiteral("-1"), 2, {});
        addBillLine(QStringLiteral("2024"), QStringLiteral("02"), 1, {});
        possim::SimBillLine &meal = addBillLine(QStringLiteral("1071"), QStringLiteral("-1"), 1, {});
        for (const char *item : {"1022", "1062", "1052"}) {
            possim::SimBillLine part = billLine(QLatin1String(item), QStringLiteral("-1"), 1, longWaiter());
            meal.packageItems << part;
        }

        // The desk states come with the POS's messages for the tables in use.
        sim().setHandler(QStringLiteral("BFZT"), [this](const possim::SimRequest &request) {
            QJsonObject reply =
                QJsonDocument::fromJson(possim::operationBFZT(request, sim().restaurant()).text.toUtf8()).object();
            QJsonArray states;
            for (const QJsonValue &value : reply.value(QStringLiteral("desk_state_list")).toArray()) {
                QJsonObject state = value.toObject();
                const QString desk = state.value(QStringLiteral("desk_no")).toString();
                if (desk == QLatin1String("A01"))
                    state.insert(QStringLiteral("message"), longMessage());
                else if (desk == QLatin1String("A02"))
                    state.insert(QStringLiteral("message"), kNumbersMessage);
                states.append(state);
            }
            reply.insert(QStringLiteral("desk_state_list"), states);
            return possim::SimReply::json(reply);
        });
    }

    // Appends a line to A02's bill.
    possim::SimBillLine &addBillLine(const QString &code, const QString &unitCode, double quantity,
                                     const QStringList &memos)
    {
        possim::SimBill &bill = sim().restaurant().bills[QStringLiteral("A02")];
        possim::SimBillLine line = billLine(code, unitCode, quantity, longWaiter());
        line.detailId = QString::number(++bill.nextDetail);
        line.requestNos = memos;
        line.memo = testsupport::longText(QStringLiteral("不要香菜少盐"));
        bill.lines.append(line);
        return bill.lines.last();
    }

    // The desk board for the long-named waiter, its first desk-state refresh done.
    WaiterMainViewCtrl *openBoard()
    {
        auto *main = qobject_cast<WaiterMainViewCtrl *>(
            platform::ScreenRegistry::create(QLatin1String(WaiterMainViewCtrl::TAG)));
        EXPECT_NE(main, nullptr);
        if (!main)
            return nullptr;
        main->setProperty("waiterCode", QStringLiteral("W01"));
        main->setProperty("waiterName", longWaiter());
        cover->present(main, false);
        EXPECT_TRUE(waitFor([&] { return received(QStringLiteral("BFZT")) > 0 && !main->hud; }));
        EXPECT_TRUE(waitFor([main] { return main->isOnScreen() && !main->seatGroupButtons().isEmpty(); }));
        testsupport::flush();
        return main;
    }

    // Nothing cut on the screen, and at least `least` labels and buttons
    // looked at; every number whole, unless the screen shows memos (a memo
    // is a text: one too long ends in "…", digits and all).
    static void sweep(QWidget *screen, const std::string &where, int least, bool numbers = true)
    {
        testsupport::flush();
        EXPECT_GE(testsupport::expectNothingCut(screen, where), least) << where;
        if (numbers)
            testsupport::expectNumbersWhole(screen, where);
    }

    static void saveShot(const QString &name)
    {
        EXPECT_TRUE(platform::ScreenHost::window()->grab().save(testsupport::screenshotDir() + QLatin1Char('/') + name));
    }

    // The screen on top (of type T) once it has come and its overlay gone.
    template <typename T>
    static T *waitForScreen()
    {
        T *screen = nullptr;
        EXPECT_TRUE(waitFor([&] { return (screen = topAs<T>()) != nullptr && screen->isOnScreen() && !screen->hud; }));
        return screen;
    }

    // Closes the screen on top and waits for the board to be on top again.
    static void closeTop(platform::Screen *screen, WaiterMainViewCtrl *main)
    {
        screen->dismiss(false);
        EXPECT_TRUE(waitFor([main] { return topAs<WaiterMainViewCtrl>() == main && !main->hud; }));
    }
};

// Whether a button shows its title cut short with "…".
bool elided(const QPushButton *button)
{
    const auto *eliding = qobject_cast<const platform::ElidingButton *>(button);
    return eliding && eliding->isElided();
}

} // namespace

// The desk board, the open-table screen in both of its ways to count the
// guests, and the confirmation of a table change: every long name shows its
// start and ends in "…"; the POS's messages on the tiles too, their numbers
// whole.
TEST_F(LongNames, TheDeskBoardAndItsPopupsEndLongNamesInAnEllipsis)
{
    WaiterMainViewCtrl *main = openBoard();
    ASSERT_TRUE(main);

    {
        SCOPED_TRACE("desk board");
        // Group and state names are long: their buttons end them in "…".
        ASSERT_GE(main->seatGroupButtons().size(), 3);
        ASSERT_GE(main->seatStateButtons().size(), 5);
        for (const QList<QPushButton *> *row : {&main->seatGroupButtons(), &main->seatStateButtons()}) {
            for (const QPushButton *button : *row) {
                if (button->text().size() >= 30) {
                    EXPECT_TRUE(elided(button)) << button->text().toStdString();
                }
            }
        }
        EXPECT_EQ(main->titleLable->text(), QStringLiteral("操作员：") + longWaiter());
        EXPECT_TRUE(shownText(main->titleLable).endsWith(kEllipsis)) << shownText(main->titleLable).toStdString();

        // The tiles in view: names end in "…"; the messages of the tables in use show.
        QStringList messages;
        int tiles = 0;
        for (auto *tile : main->seatColl->findChildren<WaiterMainSeatInfoCollCell *>()) {
            if (!tile->isVisible())
                continue;
            ++tiles;
            EXPECT_EQ(tile->txtSeatInfo->text().size(), 30);
            EXPECT_TRUE(shownText(tile->txtSeatInfo).endsWith(kEllipsis)) << shownText(tile->txtSeatInfo).toStdString();
            if (!tile->txtSeatInfoMessage->isHidden())
                messages << tile->txtSeatInfoMessage->text();
        }
        EXPECT_GE(tiles, 8);
        messages.sort();
        EXPECT_EQ(messages, (QStringList{kNumbersMessage, longMessage()}));
        sweep(main, "desk board", tiles * 3 + 8);
        saveShot(QStringLiteral("waiter-long-names-board.png"));
    }

    {
        SCOPED_TRACE("open-table screen");
        tapDesk(main, QStringLiteral("A03"));
        tapFunction(main, QStringLiteral("开台"));
        WaiterFuncKTCtl *open = waitForScreen<WaiterFuncKTCtl>();
        ASSERT_TRUE(open);
        EXPECT_TRUE(shownText(open->atitleLabel).startsWith(QStringLiteral("开台<A03-")));
        EXPECT_TRUE(shownText(open->atitleLabel).endsWith(kEllipsis)) << shownText(open->atitleLabel).toStdString();
        // A pad per customer type, then the single head-count.
        for (QPushButton *way : {open->btnOrderMode1, open->btnOrderMode2}) {
            tap(way);
            int pads = 0;
            for (KTNumberView *pad : open->pads()) {
                if (pad->isHidden())
                    continue;
                ++pads;
                // The name ends in "…" left of the first number, which stands on top of the title's label.
                const QLabel *title = pad->myLabel;
                const testsupport::DrawnText drawn = testsupport::drawnText(title);
                const QRectF ink = platform::textInk(drawn.text, drawn.font, title, platform::labelTextRect(title),
                                                     platform::labelDrawFlags(title));
                EXPECT_LE(title->mapTo(pad, ink.topRight().toPoint()).x(), pad->myButton(1)->x())
                    << drawn.text.toStdString();
                if (title->text().size() > 30) {
                    EXPECT_TRUE(drawn.text.endsWith(kEllipsis)) << drawn.text.toStdString();
                }
            }
            EXPECT_GE(pads, 1);
            sweep(open, way == open->btnOrderMode1 ? "open-table screen, per customer type"
                                                   : "open-table screen, one head-count",
                  pads * 11 + 8);
            if (way == open->btnOrderMode1)
                saveShot(QStringLiteral("waiter-long-names-open-table.png"));
        }
        tap(open->cancelButton);
        ASSERT_TRUE(waitFor([main] { return topAs<WaiterMainViewCtrl>() == main; }));
    }

    {
        SCOPED_TRACE("table change");
        tapDesk(main, QStringLiteral("A01"));
        tapFunction(main, QStringLiteral("更换客位"));
        sweep(main, "desk board, changing tables", 20);
        tapDesk(main, QStringLiteral("A04"));
        auto *confirm = topAs<WaiterReminderViewController>();
        ASSERT_TRUE(confirm);
        testsupport::flush();
        EXPECT_EQ(confirm->oldSeatName->text(), table(QStringLiteral("A01"))->name);
        EXPECT_EQ(confirm->newSeatName->text(), table(QStringLiteral("A04"))->name);
        for (const QLabel *name : {confirm->oldSeatName, confirm->newSeatName})
            EXPECT_TRUE(shownText(name).endsWith(kEllipsis)) << shownText(name).toStdString();
        sweep(confirm, "table change confirmation", 7);
        saveShot(QStringLiteral("waiter-long-names-table-change.png"));
        tap(confirm->quitButton);
        ASSERT_TRUE(waitFor([main] { return topAs<WaiterMainViewCtrl>() == main; }));
    }
}

// The bill view, and the return and gift screens on A02's bill as the POS
// lists it: the kinds' headers, the rows, the reasons (one chosen) and the
// header with the waiter's name end their long names in "…".
TEST_F(LongNames, TheBillAndTheReturnAndGiftScreensEndLongNamesInAnEllipsis)
{
    WaiterMainViewCtrl *main = openBoard();
    ASSERT_TRUE(main);

    {
        SCOPED_TRACE("bill view");
        tapDesk(main, QStringLiteral("A02"));
        tapFunction(main, QStringLiteral("账单查询"));
        auto *bill = waitForScreen<SenderPaperViewCtl>();
        ASSERT_TRUE(bill);
        ASSERT_TRUE(waitFor([&] { return received(QStringLiteral("ZDCX")) >= 1 && !bill->hud; }));
        testsupport::flush();
        EXPECT_EQ(bill->txtWaiterName->text(), QStringLiteral("服务员: ") + longWaiter());
        // Every customer type's count shows: the long names give way to them.
        EXPECT_EQ(bill->txtPreNum->text(), kGuests);
        testsupport::expectShowsWhole(bill->txtPreNum, "bill view");
        sweep(bill, "bill view", 40, false);
        saveShot(QStringLiteral("waiter-long-names-bill.png"));
        closeTop(bill, main);
    }

    const struct
    {
        const char *function;
        const char *query;
        const char *shot;
    } screens[] = {
        {"退单", "TCCX", "waiter-long-names-return.png"},
        {"赠单", "ZCCX", "waiter-long-names-gift.png"},
    };
    for (const auto &s : screens) {
        SCOPED_TRACE(s.function);
        const int before = received(QLatin1String(s.query));
        tapDesk(main, QStringLiteral("A02"));
        tapFunction(main, QString::fromUtf8(s.function));
        WaiterFunctionTDCtl *screen = nullptr;
        ASSERT_TRUE(waitFor([&] { return (screen = topAs<WaiterFunctionTDCtl>()) != nullptr; }));
        ASSERT_TRUE(waitFor([&] { return received(QLatin1String(s.query)) > before && !screen->hud; }));
        testsupport::flush();
        ASSERT_EQ(screen->rowCount, 4);
        EXPECT_EQ(screen->countLabel->text(), kGuests);
        testsupport::expectShowsWhole(screen->countLabel, s.function);
        EXPECT_FALSE(screen->countLabel->isShrunk()) << "the waiter's name gives way to the counts";
        EXPECT_EQ(screen->waiterLabel->text(), longWaiter());
        EXPECT_TRUE(shownText(screen->waiterLabel).endsWith(kEllipsis)) << shownText(screen->waiterLabel).toStdString();
        // The header row stays on the screen.
        const QWidget *header = screen->waiterLabel->parentWidget();
        EXPECT_LE(screen->waiterLabel->mapTo(screen, QPoint(screen->waiterLabel->width(), 0)).x(), screen->width());
        EXPECT_LE(header->geometry().right(), screen->width());

        // The kinds' headers: each as wide as the list, the name inside it.
        int kinds = 0;
        for (int section = 0; section < screen->itemTableView->numberOfSections(); ++section) {
            QWidget *kindHeader = screen->itemTableView->headerView(section);
            ASSERT_TRUE(kindHeader);
            auto *name = kindHeader->findChild<QLabel *>(QStringLiteral("kindName"));
            ASSERT_TRUE(name);
            EXPECT_EQ(name->text().size(), 30);
            EXPECT_LE(name->geometry().right(), kindHeader->rect().right());
            ++kinds;
        }
        EXPECT_GE(kinds, 2);

        // Every reason, the first one chosen.
        const int reasons = screen->reasonTableView->numberOfRows(0);
        ASSERT_GE(reasons, 2);
        auto *first = qobject_cast<TDReasonCell *>(screen->reasonTableView->cellForRow(0, 0));
        ASSERT_TRUE(first);
        tap(first->resonBtn);
        testsupport::flush();
        for (int row = 0; row < reasons; ++row) {
            auto *cell = qobject_cast<TDReasonCell *>(screen->reasonTableView->cellForRow(0, row));
            ASSERT_TRUE(cell) << row;
            EXPECT_EQ(cell->resonBtn->text().size(), 30);
            EXPECT_TRUE(elided(cell->resonBtn)) << cell->resonBtn->text().toStdString();
            // The column keeps the width the screen gave it.
            EXPECT_LE(cell->resonBtn->width(), screen->reasonTableView->viewport()->width());
        }
        sweep(screen, s.function, 4 * 4 + kinds + reasons + 6);
        saveShot(QLatin1String(s.shot));
        closeTop(screen, main);
    }
}

// A pad's title stands left of its first number, which lies over the
// title's label: a short one shows whole, colon and all; a long one ends
// in "…" before the number, in the title's own font.
TEST(KTNumberViewTitle, ShowsWholeOrEndsInAnEllipsisLeftOfTheNumbers)
{
    const struct
    {
        QString title;
        bool whole;
    } cases[] = {
        {QStringLiteral("儿童："), true},
        {QStringLiteral("人数："), true},
        {testsupport::longText(QStringLiteral("成人")) + QStringLiteral("："), false},
        {QStringLiteral("VIP Guests:"), false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.title.toStdString());
        KTNumberView pad(QPoint(0, 0));
        pad.setTitleText(c.title);
        pad.show();
        testsupport::flush();
        const testsupport::DrawnText drawn = testsupport::drawnText(pad.myLabel);
        EXPECT_EQ(pad.myLabel->text(), c.title);
        EXPECT_EQ(drawn.font.pixelSize(), 25);
        if (c.whole)
            EXPECT_EQ(drawn.text, c.title);
        else
            EXPECT_TRUE(drawn.text.endsWith(kEllipsis) && c.title.startsWith(drawn.text.chopped(1)))
                << drawn.text.toStdString();
        const QRectF ink = platform::textInk(drawn.text, drawn.font, pad.myLabel, platform::labelTextRect(pad.myLabel),
                                             platform::labelDrawFlags(pad.myLabel));
        EXPECT_LE(pad.myLabel->mapTo(&pad, QPoint(qCeil(ink.right()), 0)).x(), pad.myButton(1)->x());
        EXPECT_GE(testsupport::expectNothingCut(&pad, c.title.toStdString()), 11);
    }
}
