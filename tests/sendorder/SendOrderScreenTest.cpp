// The send-order screen against the POS simulator: the bill read when it
// comes on screen with its header, rows and totals; the list tabs, ticks
// and select-all; the rows' buttons; serving modes; the whole-order memo
// screen; a picture of it for the docs.
#include "SendOrderTestEnv.h"

#include "cart/CustSendPaperTabNoCollCell.h"
#include "cart/MemoLabel.h"
#include "model/UserInfoModel.h"
#include "foundation/MenuTools.h"
#include "platform/ProgressOverlay.h"
#include "sendorder/CustSendPaperTabNoColl.h"
#include "sendorder/CustSendPaperViewCtl.h"
#include "support/CatalogueFixture.h"
#include "support/ElidedLines.h"
#include "support/ScreenWaits.h"
#include "support/ScrollChecks.h"
#include "support/ShownText.h"
#include "sendorder/SendOrderImages.h"
#include "sendorder/SendPaperShopCartTabCell.h"
#include "sendorder/SendPaperShopCartTableDataSource.h"
#include "sendorder/SendPaperTableView.h"
#include "sendorder/SendPaperTotals.h"
#include "sendorder/SenderPaperViewCtl.h"
#include "support/ScreenshotDir.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QApplication>
#include <QMouseEvent>
#include <QWindow>
#include <map>
#include <algorithm>

using namespace sendordertest;

namespace {

class SendOrderScreen : public SendOrderTest
{
protected:
    static ShopCartInfoPtr lineOf(const QString &code, const QString &sendFlag = QString())
    {
        for (const ShopCartInfoPtr &line : cart().shopCartAllArr) {
            if (line->foodItem->code == code && (sendFlag.isEmpty() || line->sendFlag == sendFlag))
                return line;
        }
        return {};
    }
    static int rowCount(SenderPaperViewCtl *screen)
    {
        int rows = 0;
        for (int s = 0; s < screen->tableShopCart->numberOfSections(); ++s)
            rows += screen->tableShopCart->numberOfRows(s);
        return rows;
    }
    static QColor textColor(const QLabel *label) { return label->palette().color(QPalette::WindowText); }
    static QColor background(const QWidget *widget) { return widget->palette().color(QPalette::Window); }
    // One line more of each dish on A01's bill, saved and not sent (its row
    // has its buttons), one portion.
    void addSavedLines(std::initializer_list<int> codes)
    {
        possim::SimBill &bill = restaurant().bills[QStringLiteral("A01")];
        for (int code : codes) {
            possim::SimBillLine line = billLine(QString::number(code), QStringLiteral("-1"), 1, QStringLiteral("1"));
            line.sendTime = QStringLiteral("11:50:00");
            line.detailId = QString::number(++bill.nextDetail);
            bill.lines << line;
        }
    }
    // The whole-order memo screen the screen's memo button opens, or nullptr.
    static CustSendPaperViewCtl *openMemos(SenderPaperViewCtl *screen)
    {
        tap(screen->tableMemoButton);
        return qobject_cast<CustSendPaperViewCtl *>(platform::ScreenHost::topScreen());
    }
};

} // namespace

TEST_F(SendOrderScreen, ComingOnScreenReadsTheBillIntoTheCartAndShowsIt)
{
    seedBill();
    const ShopCartInfoPtr mine = addLocal(QStringLiteral("1023"), 1);
    SenderPaperViewCtl *screen = openScreen();
    ASSERT_TRUE(screen);
    EXPECT_EQ(received(QStringLiteral("ZDCX")), 1);
    expectEachUploadedOnce({QStringLiteral("ZDCX")});

    EXPECT_EQ(screen->txtWaiterName->text(), QStringLiteral("服务员: W01"));
    EXPECT_EQ(screen->txtDeskName->text(), QStringLiteral("客位编号: A01"));
    EXPECT_EQ(screen->txtOpenDeskTime->text(), QStringLiteral("开单时间: 2024-01-05 11:30:00"));
    EXPECT_EQ(screen->txtPreNum->text(), QStringLiteral("人数: 4  "));
    EXPECT_EQ(screen->txtTabMemo->text(), QStringLiteral("快点上菜 靠窗"));
    EXPECT_EQ(screen->txtTotalMondy->text(), QStringLiteral("    合计价格: ￥258"));
    ASSERT_EQ(cart().shopCartAllArr.size(), 4u);
    EXPECT_EQ(cart().shopCartAllArr.front(), mine);
    EXPECT_EQ(cart().seatInfoSelected, table("A01"));
    EXPECT_FALSE(screen->selectItemButton->isVisible());
    EXPECT_FALSE(screen->backItemButton->isVisible());
    EXPECT_TRUE(screen->qicaiButton->isVisible()) << "lines not sent are shown";

    // A sent line: its state and time, no buttons, the bill's amount.
    SendPaperShopCartTabCell *chicken = rowOf(screen, lineOf("1021"));
    ASSERT_TRUE(chicken);
    EXPECT_EQ(chicken->txtCode->text(), QStringLiteral("1021"));
    EXPECT_EQ(chicken->txtName->text(), QStringLiteral("宫保鸡丁"));
    EXPECT_EQ(chicken->txtNum->text(), QStringLiteral("2"));
    EXPECT_EQ(chicken->txtTotal->text(), QStringLiteral("￥84"));
    EXPECT_EQ(chicken->txtMemo->text(), QStringLiteral("加蛋*2 "));
    EXPECT_EQ(chicken->txtsendTime->text(), QStringLiteral("11:32"));
    EXPECT_EQ(chicken->txtSendFlag->text(), QStringLiteral("已发送"));
    EXPECT_EQ(chicken->txtUserName->text(), QStringLiteral("W01"));
    EXPECT_TRUE(chicken->btnNumAdd->isHidden() && chicken->btnNumMul->isHidden() && chicken->btnSel->isHidden());
    EXPECT_FALSE(chicken->btnMemo->isEnabled());
    EXPECT_EQ(chicken->height(), 50);
    EXPECT_EQ(textColor(chicken->txtName), QColor(83, 1, 1));

    // A saved line of the bill and the local line: not sent, with buttons.
    SendPaperShopCartTabCell *duck = rowOf(screen, lineOf("1011"));
    ASSERT_TRUE(duck);
    EXPECT_EQ(duck->txtName->text(), QStringLiteral("青禾烤鸭[半只]"));
    EXPECT_EQ(duck->txtSendFlag->text(), QStringLiteral("未发送"));
    EXPECT_TRUE(duck->qifsButton->isVisible());
    EXPECT_EQ(duck->qifsButton->text(), QStringLiteral("!即起"));
    EXPECT_TRUE(duck->btnNumAdd->isVisible() && duck->btnSel->isVisible());
    EXPECT_TRUE(duck->imageMemo->isVisible()) << "no memo yet: the hint";
    EXPECT_EQ(SendOrderImages::imageName(duck->btnSel), SendOrderImages::kUnticked);
    ASSERT_TRUE(rowOf(screen, mine));
    EXPECT_TRUE(rowOf(screen, mine)->txtsendTime->text().isEmpty());

    // The set meal: its items under the row, the row grown for them, its badge.
    SendPaperShopCartTabCell *meal = rowOf(screen, lineOf("1071"));
    ASSERT_TRUE(meal);
    EXPECT_EQ(meal->height(), 50 + 40 * 4);
    const QList<QLabel *> items = meal->packageMemo->findChildren<QLabel *>();
    ASSERT_EQ(items.size(), 3);
    EXPECT_EQ(items[2]->property("tag").toInt(), 10002);
    EXPECT_EQ(items[2]->geometry(), QRect(100, 80, 800, 40));
    EXPECT_EQ(items[0]->text(), QStringLiteral("    ┣鱼香肉丝 x 1"));
    EXPECT_EQ(meal->packageMemo->height(), 120);
    EXPECT_EQ(meal->flagLable->text(), QStringLiteral("折"));
    EXPECT_EQ(background(meal->flagLable), QColor(239, 141, 55));

    // Group headers: 50 high; a group of sent lines only shows no tick.
    for (int s = 0; s < screen->tableShopCart->numberOfSections(); ++s) {
        QWidget *header = screen->tableShopCart->headerView(s);
        ASSERT_TRUE(header);
        EXPECT_EQ(header->height(), 50);
        const QString name = header->findChild<QLabel *>(QStringLiteral("headerName"))->text();
        auto *tick = header->findChild<QPushButton *>(QStringLiteral("headerTick"));
        EXPECT_EQ(tick->isVisible(), name != QStringLiteral("套餐")) << name.toStdString();
    }

    // Ticks for the picture.
    tap(duck->btnSel);
    ASSERT_TRUE(waitFor([&] { return cart().shopCartSelected.size() == 1; }));
    // The list's scroll bar shows or hides a turn of the event loop after
    // its range changed: the picture waits for it.
    const QScrollBar *bar = screen->tableShopCart->verticalScrollBar();
    ASSERT_TRUE(waitFor([bar] { return bar->isVisible() == (bar->maximum() > 0); }));
    const QString path = testsupport::screenshotDir() + QStringLiteral("/send-order.png");
    ASSERT_TRUE(platform::ScreenHost::window()->grab().save(path));
}

TEST_F(SendOrderScreen, ATickOrAPlusRedrawsOnlyWhatItChanged)
{
    seedBill();
    const ShopCartInfoPtr mine = addLocal(QStringLiteral("1023"), 1);
    SenderPaperViewCtl *screen = openScreen();
    ASSERT_TRUE(screen);
    SendPaperTableView *table = screen->tableShopCart;
    const ShopCartInfoPtr duck = lineOf("1011");
    std::vector<std::pair<ShopCartInfoPtr, SendPaperShopCartTabCell *>> others;
    for (const ShopCartInfoPtr &line : cart().shopCartAllArr) {
        ASSERT_TRUE(rowOf(screen, line));
        if (line != mine)
            others.emplace_back(line, rowOf(screen, line));
    }
    const auto othersUntouched = [&] {
        for (const auto &[line, row] : others) {
            if (rowOf(screen, line) != row)
                return false;
        }
        return true;
    };
    const auto groupTickOf = [table](const ShopCartInfoPtr &line) {
        const auto path = SendPaperShopCartTableDataSource::indexPathOf(line);
        QWidget *header = path ? table->headerView(path->section) : nullptr;
        return header ? SendOrderImages::imageName(header->findChild<QPushButton *>(QStringLiteral("headerTick")))
                      : QString();
    };
    const int reloads = table->reloadCount();
    const QString money = screen->txtTotalMondy->text();

    // The tick: the row, its group's tick (the sent chicken has none to
    // give) and select-all (the duck is not ticked yet).
    tap(rowOf(screen, mine)->btnSel);
    EXPECT_EQ(cart().shopCartSelected, std::vector<ShopCartInfoPtr>{mine});
    EXPECT_EQ(SendOrderImages::imageName(rowOf(screen, mine)->btnSel), SendOrderImages::kTicked);
    EXPECT_EQ(groupTickOf(mine), SendOrderImages::kTicked);
    EXPECT_EQ(SendOrderImages::imageName(screen->allSelectOrClearImageView), SendOrderImages::kUnticked);
    tap(rowOf(screen, duck)->btnSel);
    EXPECT_EQ(SendOrderImages::imageName(screen->allSelectOrClearImageView), SendOrderImages::kTicked);
    EXPECT_EQ(table->reloadCount(), reloads) << "the list is not drawn again";
    EXPECT_EQ(screen->txtTotalMondy->text(), money);
    EXPECT_TRUE(othersUntouched());

    // "+" and "－": the row's quantity and total and the money line.
    tap(rowOf(screen, mine)->btnNumAdd);
    EXPECT_EQ(rowOf(screen, mine)->txtNum->text(), QStringLiteral("2"));
    EXPECT_EQ(rowOf(screen, mine)->txtTotal->text(), QStringLiteral("￥") + MenuTools::showMoneyStr(mine->getSelfTotal()));
    EXPECT_EQ(screen->txtTotalMondy->text(), SendPaperTotals::moneyText(cart()));
    EXPECT_NE(screen->txtTotalMondy->text(), money);
    EXPECT_EQ(SendOrderImages::imageName(rowOf(screen, mine)->btnSel), SendOrderImages::kTicked) << "still ticked";
    tap(rowOf(screen, mine)->btnNumMul);
    EXPECT_EQ(rowOf(screen, mine)->txtNum->text(), QStringLiteral("1"));
    EXPECT_EQ(screen->txtTotalMondy->text(), money);
    EXPECT_EQ(table->reloadCount(), reloads);
    EXPECT_TRUE(othersUntouched());

    // The serving mode: that row alone.
    tap(rowOf(screen, duck)->qifsButton);
    EXPECT_EQ(rowOf(screen, duck)->qifsButton->text(), QStringLiteral("?叫起"));
    EXPECT_EQ(table->reloadCount(), reloads);
    EXPECT_TRUE(othersUntouched());
}

TEST_F(SendOrderScreen, ALongBillMakesTheRowsInViewEachShowingItsLine)
{
    // Forty lines more, sent and saved by turns, every fifth with a remark,
    // three in a state of their own (neither sent nor saved: no state text).
    seedBill();
    possim::SimBill &bill = restaurant().bills[QStringLiteral("A01")];
    QStringList codes;
    for (int code : {1012, 1013, 1014, 1015, 1016, 1022, 1024, 1025, 1026, 1027, 1028, 1029, 1030, 1031, 1032, 1033,
                     1034, 1035, 1041, 1042, 1043, 1044, 1045, 1046, 1047, 1048, 1051, 1052, 1053, 1054, 1055, 1056,
                     1061, 1062, 1063, 1064, 1065, 1066, 1067, 1068})
        codes << QString::number(code);
    for (int i = 0; i < codes.size(); ++i) {
        possim::SimBillLine line = billLine(codes[i], QStringLiteral("-1"), 1 + i % 3,
                                            i % 13 == 6 ? QStringLiteral("0")
                                            : i % 2     ? QStringLiteral("1")
                                                        : QStringLiteral("2"));
        line.sendTime = QStringLiteral("11:50:00");
        if (i % 5 == 0)
            line.memo = QStringLiteral("少辣");
        line.detailId = QString::number(++bill.nextDetail);
        bill.lines << line;
    }
    SenderPaperViewCtl *screen = openScreen();
    ASSERT_TRUE(screen);
    ASSERT_EQ(cart().shopCartAllArr.size(), 43u);
    SendPaperTableView *table = screen->tableShopCart;
    int rows = 0;
    for (int s = 0; s < table->numberOfSections(); ++s)
        rows += table->numberOfRows(s);
    ASSERT_EQ(rows, 43);

    // Every row in view, and no other, stands as a row showing its line as
    // a new row would (a row that showed another line before keeps nothing
    // of it).
    const auto checkRows = [&](const char *where) {
        SCOPED_TRACE(where);
        const QRect view(0, table->verticalScrollBar()->value(), table->viewport()->width(),
                         table->viewport()->height());
        int shown = 0;
        for (int s = 0; s < table->numberOfSections(); ++s) {
            for (int r = 0; r < table->numberOfRows(s); ++r) {
                SendPaperShopCartTabCell *cell = table->cellForRow(s, r);
                const QRect frame = table->rectForRow(s, r);
                ASSERT_EQ(cell != nullptr, frame.intersects(view)) << s << "/" << r;
                if (!cell)
                    continue;
                ++shown;
                ASSERT_TRUE(cell->isVisible());
                EXPECT_EQ(cell->geometry(), frame);
                const ShopCartInfoPtr line = cell->shopCartInfo;
                ASSERT_TRUE(line);
                const QString &flag = line->sendFlag;
                const bool sent = flag == QLatin1String("2") || flag == QLatin1String("3");
                const bool locked = sent || line->foodItem->fihidden == QLatin1String("2");
                EXPECT_EQ(cell->txtCode->text(), line->foodItem->code);
                EXPECT_EQ(cell->txtName->text(), SendPaperShopCartTableDataSource::nameText(*line));
                EXPECT_EQ(cell->txtNum->text(), MenuTools::showNumStr(line->num));
                EXPECT_EQ(cell->txtMemo->text(), SendPaperShopCartTableDataSource::memoText(*line));
                EXPECT_EQ(cell->txtSendFlag->text(), sent                       ? QStringLiteral("已发送")
                                                     : flag == QLatin1String("1") ? QStringLiteral("未发送")
                                                                                  : QString())
                    << line->foodItem->code.toStdString();
                EXPECT_EQ(cell->btnSel->isVisible(), !locked) << line->foodItem->code.toStdString();
                EXPECT_EQ(cell->btnNumAdd->isVisible(), !locked);
                EXPECT_EQ(cell->qifsButton->isVisible(), !sent);
                if (!sent) {
                    EXPECT_EQ(cell->qifsButton->text(), flag == QLatin1String("1") ? line->qcfs->name : QString());
                }
                EXPECT_EQ(cell->btnMemo->isEnabled(), !locked && line->foodItem->itemRequestList.empty());
                EXPECT_EQ(cell->imageMemo->isVisible(), !locked
                                                            && SendPaperShopCartTableDataSource::memoText(*line).isEmpty()
                                                            && line->foodItem->itemRequestList.empty());
                EXPECT_EQ(SendOrderImages::imageName(cell->btnSel),
                          SendPaperTotals::isTicked(cart(), line) ? SendOrderImages::kTicked : SendOrderImages::kUnticked);
                EXPECT_EQ(cell->packageMemo->findChildren<QLabel *>().size(), qsizetype(line->selPackageItemArr.size()));
                EXPECT_EQ(cell->flagLable->text(), line->disc_flg_name);
                EXPECT_EQ(background(cell), QColor(Qt::white));
            }
        }
        EXPECT_GE(shown, 5);
    };
    checkRows("top");
    EXPECT_FALSE(table->cellForRow(table->numberOfSections() - 1, 0)) << "the last group is out of view";

    // A tick on the first line not sent in view, then down and up again.
    ShopCartInfoPtr ticked;
    for (int s = 0; s < table->numberOfSections() && !ticked; ++s) {
        for (int r = 0; r < table->numberOfRows(s) && !ticked; ++r) {
            SendPaperShopCartTabCell *cell = table->cellForRow(s, r);
            if (cell && cell->btnSel->isVisible())
                ticked = cell->shopCartInfo;
        }
    }
    ASSERT_TRUE(ticked);
    tap(rowOf(screen, ticked)->btnSel);
    const QList<int> stops{500, 1200, table->verticalScrollBar()->maximum(), 0, 700};
    for (int y : stops) {
        table->verticalScrollBar()->setValue(y);
        checkRows(qPrintable(QStringLiteral("at %1").arg(y)));
    }
    const qsizetype rowsMade = table->widget()->findChildren<SendPaperShopCartTabCell *>().size();
    EXPECT_LE(rowsMade, 16);
    for (int y : stops) {
        table->verticalScrollBar()->setValue(y);
        checkRows(qPrintable(QStringLiteral("again at %1").arg(y)));
    }
    EXPECT_EQ(table->widget()->findChildren<SendPaperShopCartTabCell *>().size(), rowsMade)
        << "rows that left the view are used again";
    table->verticalScrollBar()->setValue(0);
    ASSERT_TRUE(rowOf(screen, ticked));
    EXPECT_EQ(SendOrderImages::imageName(rowOf(screen, ticked)->btnSel), SendOrderImages::kTicked);
}

// The kitchen reads a line's memo from this list: one too long for its
// column shows the lines that stand whole there and ends the last in "…",
// whether it came with the bill (sent or saved, breaks and all) or was
// typed on this device; a short one shows as it is.
TEST_F(SendOrderScreen, ALongMemoShowsWholeLinesEndingInAnEllipsis)
{
    struct Case
    {
        const char *name;
        const char *code;
        const char *sendMode; // a bill line sent ("2") or saved ("1"); empty: typed here
        QString memo;
        bool cut;
    };
    const Case cases[] = {
        {"sent, one long run", "1013", "2",
         QStringLiteral("不要香菜不要葱花少盐少油微辣葱姜蒜另外装一小碟米饭多一份打包带走分两份装"), true},
        {"saved, words and breaks", "1014", "1",
         QStringLiteral("不要香菜 少盐 少油\n微辣 葱姜蒜另放\r\n打包带走 分两份装 米饭多一份 汤要热"), true},
        {"typed here, digits and latin", "1024", "",
         QStringLiteral("3号桌客人对花生过敏 no peanuts at all 请厨房单独锅具制作 谢谢 12:30前上"), true},
        {"short", "1016", "2", QStringLiteral("少辣"), false},
    };
    seedBill();
    possim::SimBill &bill = restaurant().bills[QStringLiteral("A01")];
    for (const Case &c : cases) {
        if (!*c.sendMode)
            continue;
        possim::SimBillLine line = billLine(QLatin1String(c.code), QStringLiteral("-1"), 1, QLatin1String(c.sendMode));
        line.sendTime = QStringLiteral("11:50:00");
        line.memo = c.memo;
        line.detailId = QString::number(++bill.nextDetail);
        bill.lines << line;
    }
    for (const Case &c : cases) {
        if (!*c.sendMode)
            addLocal(QLatin1String(c.code), 1)->inputMemo = c.memo;
    }
    SenderPaperViewCtl *screen = openScreen();
    ASSERT_TRUE(screen);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ShopCartInfoPtr line;
        for (const ShopCartInfoPtr &l : cart().shopCartAllArr)
            if (l->foodItem->code == QLatin1String(c.code))
                line = l;
        ASSERT_TRUE(line);
        // Its row scrolled into view.
        const auto &groups = SendPaperTotals::shownGroups(cart());
        for (size_t g = 0; g < groups.size(); ++g) {
            const auto &lines = groups[g].lines;
            const auto at = std::find(lines.begin(), lines.end(), line);
            if (at != lines.end())
                screen->tableShopCart->verticalScrollBar()->setValue(
                    screen->tableShopCart->rectForRow(int(g), int(at - lines.begin())).top());
        }
        SendPaperShopCartTabCell *row = rowOf(screen, line);
        ASSERT_TRUE(row);
        spin(20);
        const QString whole = SendPaperShopCartTableDataSource::memoText(*line);
        ASSERT_FALSE(whole.isEmpty());
        EXPECT_EQ(row->txtMemo->text(), MemoLabel::oneLine(whole)) << "text() keeps the whole memo";
        if (!c.cut) {
            EXPECT_EQ(testsupport::shownText(row->txtMemo), row->txtMemo->text());
            continue;
        }
        EXPECT_GE(testsupport::expectWholeLinesEndingInEllipsis(row->txtMemo), 2) << "the column's room is used";
        EXPECT_EQ(row->txtMemo->palette().color(QPalette::WindowText), QColor(83, 1, 1));
    }
    const QString path = testsupport::screenshotDir() + QStringLiteral("/send-order-long-memos.png");
    ASSERT_TRUE(platform::ScreenHost::window()->grab().save(path));
}

// Two long dish names must not look alike in the list: a name longer than
// the row's lines shows the lines that stand whole, the last ending in "…".
TEST_F(SendOrderScreen, ALongDishNameShowsWholeLinesEndingInAnEllipsis)
{
    const QString longName = QStringLiteral("秘制古法慢火精心熬制十二小时的招牌红烧五花肉配时令蔬菜");
    dish(QStringLiteral("1023"))->name = longName;
    const ShopCartInfoPtr line = addLocal(QStringLiteral("1023"), 1);
    SenderPaperViewCtl *screen = openScreen();
    ASSERT_TRUE(screen);
    SendPaperShopCartTabCell *row = rowOf(screen, line);
    ASSERT_TRUE(row);
    spin(20);
    EXPECT_TRUE(row->txtName->text().contains(longName)) << "text() keeps the whole name";
    EXPECT_GE(testsupport::expectWholeLinesEndingInEllipsis(row->txtName), 1);
}

// Rows are taken for other lines as the list scrolls and reloads: a tap acts
// once on the line its row shows, and a button held down while the list
// reloads lets go, so that its release acts on no other line.
TEST_F(SendOrderScreen, ReusedRowsActOnTheirOwnLineAndAPressHeldAcrossAReloadOnNoOther)
{
    seedBill();
    addSavedLines({1012, 1013, 1014, 1015, 1016, 1022, 1024, 1025, 1026, 1027, 1028, 1029, 1030, 1031, 1032,
                   1033, 1034, 1035, 1041, 1042, 1043, 1044, 1045, 1046, 1047, 1048, 1051, 1052, 1053, 1054});
    SenderPaperViewCtl *screen = openScreen();
    ASSERT_TRUE(screen);
    SendPaperTableView *table = screen->tableShopCart;
    const auto quantities = [this] {
        std::map<const ShopCartInfo *, float> byLine;
        for (const ShopCartInfoPtr &line : cart().shopCartAllArr)
            byLine[line.get()] = line->num;
        return byLine;
    };

    for (int y : {400, 900, table->verticalScrollBar()->maximum(), 0, 600}) {
        table->verticalScrollBar()->setValue(y);
        for (int s = 0; s < table->numberOfSections(); ++s) {
            for (int r = 0; r < table->numberOfRows(s); ++r) {
                SendPaperShopCartTabCell *cell = table->cellForRow(s, r);
                if (!cell || !cell->btnNumAdd->isVisible())
                    continue;
                const ShopCartInfoPtr line = cell->shopCartInfo;
                std::map<const ShopCartInfo *, float> expected = quantities();
                expected[line.get()] += 1;
                tap(cell->btnNumAdd);
                ASSERT_EQ(quantities(), expected) << "at " << y << ", row " << s << "/" << r;
                ASSERT_EQ(table->cellForRow(s, r)->txtNum->text(), MenuTools::showNumStr(line->num));
            }
        }
    }

    table->verticalScrollBar()->setValue(0);
    QWindow *window = screen->window()->windowHandle();
    ASSERT_TRUE(window);
    const auto send = [window](QEvent::Type type, const QPoint &at, Qt::MouseButtons buttons) {
        QMouseEvent event(type, QPointF(at), QPointF(window->mapToGlobal(at)), Qt::LeftButton, buttons,
                          Qt::NoModifier);
        QApplication::sendEvent(window, &event);
    };
    int pressed = 0;
    for (int s = 0; s < table->numberOfSections(); ++s) {
        for (int r = 0; r < table->numberOfRows(s); ++r) {
            SendPaperShopCartTabCell *cell = table->cellForRow(s, r);
            if (!cell || !cell->btnNumAdd->isVisible())
                continue;
            ++pressed;
            QPushButton *button = cell->btnNumAdd;
            const ShopCartInfoPtr line = cell->shopCartInfo;
            const QPoint at = button->mapTo(screen->window(), button->rect().center());
            std::map<const ShopCartInfo *, float> before = quantities();
            send(QEvent::MouseButtonPress, at, Qt::LeftButton);
            ASSERT_TRUE(button->isDown());
            // The lines come in another order while the finger is down.
            std::reverse(cart().shopCartKindAllArr.begin(), cart().shopCartKindAllArr.end());
            for (auto &group : cart().shopCartKindAllArr)
                std::reverse(group.lines.begin(), group.lines.end());
            table->reloadData();
            EXPECT_FALSE(button->isDown()) << "row " << s << "/" << r;
            send(QEvent::MouseButtonRelease, at, Qt::NoButton);
            const std::map<const ShopCartInfo *, float> after = quantities();
            for (const auto &[other, num] : after) {
                if (other != line.get()) {
                    EXPECT_EQ(num, before[other]) << "row " << s << "/" << r << " acted on another line";
                }
            }
        }
    }
    EXPECT_GE(pressed, 3);
}

// The list under a finger, through the window: a drag that starts on a
// row's "+" scrolls the list by about the drag and changes no line; a tap in
// place on that "+" adds a portion at once.
TEST_F(SendOrderScreen, TheListScrollsUnderAFingerAndATapInPlaceStillAdds)
{
    seedBill();
    addSavedLines({1012, 1013, 1014, 1015, 1016, 1022, 1024, 1025, 1026, 1027, 1028, 1029, 1030, 1031, 1032});
    SenderPaperViewCtl *screen = openScreen();
    ASSERT_TRUE(screen);
    SendPaperTableView *table = screen->tableShopCart;
    ASSERT_GT(table->verticalScrollBar()->maximum(), 200);
    const auto portions = [this] {
        float all = 0;
        for (const ShopCartInfoPtr &line : cart().shopCartAllArr)
            all += line->num;
        return all;
    };
    // A row with a "+" in the lower half of the view: a drag up by a third of
    // the view keeps it in view.
    SendPaperShopCartTabCell *row = nullptr;
    for (int s = 0; s < table->numberOfSections() && !row; ++s) {
        for (int r = 0; r < table->numberOfRows(s) && !row; ++r) {
            SendPaperShopCartTabCell *cell = table->cellForRow(s, r);
            if (cell && cell->btnNumAdd->isVisible()
                && cell->mapTo(table->viewport(), QPoint(0, 0)).y() > table->viewport()->height() / 2
                && cell->mapTo(table->viewport(), QPoint(0, cell->height())).y() < table->viewport()->height())
                row = cell;
        }
    }
    ASSERT_TRUE(row);
    const ShopCartInfoPtr line = row->shopCartInfo;
    const float before = portions();
    const float lineBefore = line->num;
    EXPECT_TRUE(testsupport::dragsAndTaps(table, row->btnNumAdd, QPoint(0, -table->viewport()->height() / 3),
                                          [&] { return portions() != before; }));
    EXPECT_EQ(line->num, lineBefore + 1) << "the tap added to the row's own line";
    EXPECT_EQ(portions(), before + 1);
}

TEST_F(SendOrderScreen, GuestsOfABuffetTableAndItsMoneyLine)
{
    seedBill();
    possim::SimBill &bill = restaurant().bills[QStringLiteral("A01")];
    bill.orderMode = QStringLiteral("2");
    bill.customerCounts = {{QStringLiteral("1"), QStringLiteral("3")}, {QStringLiteral("9"), QStringLiteral("1")}};
    bill.selfHelpMoney = QStringLiteral("58.50");
    SenderPaperViewCtl *screen = openScreen();
    ASSERT_TRUE(screen);
    // A type the catalogue does not know keeps its count without a name.
    EXPECT_EQ(screen->txtPreNum->text(), QStringLiteral("成人: 3  : 1  "));
    // The saved half duck is charged only above the quota (3 adults x 1).
    EXPECT_EQ(screen->txtTotalMondy->text(),
              QStringLiteral("    自助菜品金额: ￥58.50    零点菜品金额: ￥83.50    合计金额: ￥142"));
}

TEST_F(SendOrderScreen, ListTabsTicksAndSelectAll)
{
    seedBill();
    const ShopCartInfoPtr mine = addLocal(QStringLiteral("1023"), 1);
    SenderPaperViewCtl *screen = openScreen();
    ASSERT_TRUE(screen);
    const ShopCartInfoPtr duck = lineOf("1011");
    EXPECT_EQ(rowCount(screen), 4);
    EXPECT_EQ(SendOrderImages::imageName(screen->allSelectOrClearImageView), SendOrderImages::kUnticked);

    // All lines: select-all ticks the lines not sent only, then clears.
    tap(screen->allSelectOrClearButton);
    EXPECT_EQ(cart().shopCartSelected, (std::vector<ShopCartInfoPtr>{mine, duck}));
    EXPECT_EQ(SendOrderImages::imageName(screen->allSelectOrClearImageView), SendOrderImages::kTicked);
    EXPECT_EQ(SendOrderImages::imageName(rowOf(screen, mine)->btnSel), SendOrderImages::kTicked);
    tap(screen->allSelectOrClearButton);
    EXPECT_TRUE(cart().shopCartSelected.empty());

    // A row's tick, then the other list: the ticks go, only the lines not sent show.
    tap(rowOf(screen, mine)->btnSel);
    EXPECT_EQ(cart().shopCartSelected, std::vector<ShopCartInfoPtr>{mine});
    tap(screen->noSendListButton);
    EXPECT_EQ(cart().orderClickMode, QStringLiteral("1"));
    EXPECT_TRUE(cart().shopCartSelected.empty());
    EXPECT_EQ(rowCount(screen), 2);
    EXPECT_EQ(screen->noSendListButton->property("titleColor").value<QColor>(), QColor(Qt::red));
    EXPECT_EQ(screen->itemListButton->property("titleColor").value<QColor>(), QColor(Qt::blue));
    EXPECT_TRUE(rowOf(screen, duck)->txtSendFlag->text().isEmpty());
    EXPECT_TRUE(screen->txtTotalMondy->text().endsWith(QStringLiteral("￥258"))) << "the whole table still";

    // A group's header tick ticks its lines, the next one unticks them.
    const auto headerTick = [screen](const QString &kind) -> QPushButton * {
        for (int s = 0; s < screen->tableShopCart->numberOfSections(); ++s) {
            QWidget *header = screen->tableShopCart->headerView(s);
            if (header->findChild<QLabel *>(QStringLiteral("headerName"))->text() == kind)
                return header->findChild<QPushButton *>(QStringLiteral("headerTick"));
        }
        return nullptr;
    };
    ASSERT_TRUE(headerTick(QStringLiteral("热菜")));
    tap(headerTick(QStringLiteral("热菜")));
    EXPECT_EQ(cart().shopCartSelected, std::vector<ShopCartInfoPtr>{mine});
    ASSERT_TRUE(headerTick(QStringLiteral("热菜"))); // drawn again
    tap(headerTick(QStringLiteral("热菜")));
    EXPECT_TRUE(cart().shopCartSelected.empty());
    tap(rowOf(screen, mine)->btnSel);

    // The bill read again puts the list back to all lines and unticks.
    tap(screen->refreshButton);
    ASSERT_TRUE(waitFor([screen] { return settled(screen); }));
    EXPECT_EQ(cart().orderClickMode, QStringLiteral("2"));
    EXPECT_TRUE(cart().shopCartSelected.empty());
    EXPECT_EQ(screen->itemListButton->property("titleColor").value<QColor>(), QColor(Qt::red));
    EXPECT_EQ(rowCount(screen), 4);
}

TEST_F(SendOrderScreen, RowButtonsChangeTheirLine)
{
    seedBill();
    const ShopCartInfoPtr mine = addLocal(QStringLiteral("1023"), 1);
    SenderPaperViewCtl *screen = openScreen();
    ASSERT_TRUE(screen);

    tap(rowOf(screen, mine)->btnNumAdd);
    EXPECT_EQ(mine->num, 2.0f);
    EXPECT_EQ(rowOf(screen, mine)->txtNum->text(), QStringLiteral("2"));
    tap(rowOf(screen, mine)->btnNumMul);
    EXPECT_EQ(mine->num, 1.0f);
    EXPECT_TRUE(platform::Alerts::openAlerts().isEmpty());

    // At one unit minus asks first; "取消" keeps the line, "确定" takes it out.
    tap(rowOf(screen, mine)->btnNumMul);
    platform::AlertView *question = waitForAlert(QStringLiteral("是否删除 麻婆豆腐？"));
    ASSERT_TRUE(question);
    EXPECT_EQ(question->title(), QStringLiteral("提示"));
    EXPECT_EQ(question->buttonTitles(), (QStringList{"取消", "确定"}));
    question->clickButton(QStringLiteral("取消"));
    EXPECT_EQ(mine->num, 1.0f);
    ASSERT_TRUE(rowOf(screen, mine)) << "\"取消\" keeps the line";
    tap(rowOf(screen, mine)->btnSel);
    ASSERT_EQ(cart().shopCartSelected.size(), 1u);
    tap(rowOf(screen, mine)->btnNumMul);
    ASSERT_TRUE(answerAlert(QStringLiteral("是否删除 麻婆豆腐？"), QStringLiteral("确定")));
    EXPECT_EQ(std::count(cart().shopCartAllArr.begin(), cart().shopCartAllArr.end(), mine), 0);
    EXPECT_TRUE(cart().shopCartSelected.empty()) << "a line that left the cart is ticked no more";
    EXPECT_FALSE(rowOf(screen, mine));

    // The next serving mode, round the catalogue's list.
    const ShopCartInfoPtr duck = lineOf("1011");
    tap(rowOf(screen, duck)->qifsButton);
    EXPECT_EQ(duck->qcfs->code, QStringLiteral("2"));
    EXPECT_EQ(rowOf(screen, duck)->qifsButton->text(), QStringLiteral("?叫起"));
    tap(rowOf(screen, duck)->qifsButton);
    tap(rowOf(screen, duck)->qifsButton);
    EXPECT_EQ(duck->qcfs->code, QStringLiteral("1"));

    // The name opens the memo picker for the line; the row shows its memos
    // once it has gone, without the bill being read again.
    tap(rowOf(screen, duck)->btnMemo);
    platform::Screen *picker = platform::ScreenHost::topScreen();
    ASSERT_TRUE(picker && picker->inherits("MemoInfoCtl"));
    EXPECT_EQ(picker->property("shopCartInfo").value<ShopCartInfoPtr>(), duck);
    duck->inputMemo = QStringLiteral("片薄些");
    picker->dismiss(false);
    ASSERT_TRUE(waitFor([&] { return rowOf(screen, duck) && rowOf(screen, duck)->txtMemo->text() == QStringLiteral("片薄些"); }));
    EXPECT_EQ(received(QStringLiteral("ZDCX")), 1);
}

TEST_F(SendOrderScreen, PlusAndMinusKeepThePartAboveTheQuota)
{
    // A buffet table of 2 adults: 水煮牛肉 allows 2 each, a quota of 4.
    seedBill();
    possim::SimBill &bill = restaurant().bills[QStringLiteral("A01")];
    bill.orderMode = QStringLiteral("2");
    bill.customerCounts = {{QStringLiteral("1"), QStringLiteral("2")}};
    const ShopCartInfoPtr beef = addLocal(QStringLiteral("1025"), 3);
    SenderPaperViewCtl *screen = openScreen();
    ASSERT_TRUE(screen);
    tap(rowOf(screen, beef)->btnNumAdd); // held 3: below the quota
    EXPECT_EQ(beef->num, 4.0f);
    EXPECT_EQ(beef->orderNum, 0.0f);
    tap(rowOf(screen, beef)->btnNumAdd); // held 4: this one is charged
    EXPECT_EQ(beef->num, 5.0f);
    EXPECT_EQ(beef->orderNum, 1.0f);
    tap(rowOf(screen, beef)->btnNumMul);
    EXPECT_EQ(beef->num, 4.0f);
    EXPECT_EQ(beef->orderNum, 0.0f);
}

TEST_F(SendOrderScreen, ServingModeSheetGivesTheShownLinesAMode)
{
    seedBill();
    const ShopCartInfoPtr mine = addLocal(QStringLiteral("1023"), 1);
    SenderPaperViewCtl *screen = openScreen();
    ASSERT_TRUE(screen);
    tap(screen->noSendListButton);
    tap(screen->qicaiButton);
    platform::AlertView *sheet = platform::Alerts::topAlert();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->title(), QStringLiteral("起菜方式"));
    EXPECT_EQ(sheet->buttonTitles(), (QStringList{"关闭", "!即起", "?叫起", "*加急"}));
    sheet->clickButton(QStringLiteral("*加急"));
    EXPECT_EQ(mine->qcfs->code, QStringLiteral("4"));
    EXPECT_EQ(lineOf("1011")->qcfs->code, QStringLiteral("4"));
    EXPECT_EQ(lineOf("1021")->qcfs->code, QStringLiteral("1")) << "not shown in this list";
    tap(screen->qicaiButton);
    platform::Alerts::topAlert()->clickButton(QStringLiteral("关闭"));
    EXPECT_EQ(mine->qcfs->code, QStringLiteral("4"));
}

TEST_F(SendOrderScreen, BillOfSentLinesOnlyHidesTheServingModeButton)
{
    seedBill();
    restaurant().bills[QStringLiteral("A01")].lines.removeAt(1); // the saved duck
    SenderPaperViewCtl *screen = openScreen();
    ASSERT_TRUE(screen);
    EXPECT_FALSE(screen->qicaiButton->isVisible());
    EXPECT_FALSE(screen->allSelectOrClearButton->isEnabled());
    EXPECT_TRUE(screen->allSelectOrClearLabel->isHidden());
}

TEST_F(SendOrderScreen, WholeOrderMemoScreen)
{
    seedBill();
    SenderPaperViewCtl *screen = openScreen();
    ASSERT_TRUE(screen);
    auto *memos = openMemos(screen);
    ASSERT_TRUE(memos);
    EXPECT_EQ(memos->backgroundColor(), QColor(0, 0, 0, 128));
    EXPECT_EQ(memos->editCustInputMemo->text(), QStringLiteral("靠窗"));
    // Two kinds of whole-order memos, one after the other, 80 x 40 each.
    ASSERT_EQ(memos->tableMemoColl->numberOfSections(), 2);
    CustSendPaperTabNoCollCell *hurry = memos->tableMemoColl->cellForItem(0, 0);
    ASSERT_TRUE(hurry);
    EXPECT_EQ(hurry->size(), QSize(80, 40));
    EXPECT_EQ(hurry->txtTabMemoName->text(), QStringLiteral("快点上菜"));
    EXPECT_EQ(hurry->backgroundColor(), QColor(83, 1, 1)) << "chosen by the bill";

    // A chip tap changes the cart at once: off, and on again at the end.
    tap(hurry);
    EXPECT_TRUE(cart().tableMemoArr.empty());
    EXPECT_EQ(memos->tableMemoColl->cellForItem(0, 0)->textColor(), QColor(83, 1, 1));
    tap(memos->tableMemoColl->cellForItem(1, 0));
    tap(memos->tableMemoColl->cellForItem(0, 0));
    ASSERT_EQ(cart().tableMemoArr.size(), 2u);
    EXPECT_EQ(cart().tableMemoArr[1]->memoInfoName, QStringLiteral("快点上菜"));
    memos->editCustInputMemo->setText(QStringLiteral("不要香菜"));
    tap(memos->btnSubmit);
    EXPECT_EQ(cart().custInputMemo, QStringLiteral("不要香菜"));
    EXPECT_EQ(screen->txtTabMemo->text(), QStringLiteral("需要儿童椅 快点上菜 不要香菜"));
    ASSERT_TRUE(waitFor([screen] { return platform::ScreenHost::topScreen() == screen; }));

    // Cancel drops the typed text and keeps the chips changed meanwhile.
    memos = openMemos(screen);
    ASSERT_TRUE(memos);
    memos->editCustInputMemo->setText(QString());
    tap(memos->tableMemoColl->cellForItem(1, 0));
    tap(memos->btnCancel);
    EXPECT_EQ(cart().custInputMemo, QStringLiteral("不要香菜"));
    EXPECT_EQ(cart().tableMemoArr.size(), 1u);
    EXPECT_EQ(screen->txtTabMemo->text(), QStringLiteral("需要儿童椅 快点上菜 不要香菜")) << "not redrawn by cancel";
    EXPECT_EQ(received(QStringLiteral("ZDCX")), 1) << "the memo screen does not read the bill again";
}

// Forty more whole-order memos overflow the memo screen's chips. Under a
// finger, through the window, they follow a drag down and back; a drag that
// starts on a chip chooses nothing, and a tap in place chooses it at once.
TEST_F(SendOrderScreen, ManyWholeOrderMemosScrollUnderAFingerAndATapInPlaceChooses)
{
    seedBill();
    auto kind = std::make_shared<MemoKind>();
    kind->kindCode = QStringLiteral("09");
    kind->kindName = QStringLiteral("整单要求");
    for (int i = 1; i <= 40; ++i) {
        kind->memoInfoArr.push_back(testsupport::CatalogueFixture::memo(
            QStringLiteral("09%1").arg(i, 2, 10, QLatin1Char('0')), QStringLiteral("要求%1").arg(i), kind->kindCode,
            QStringLiteral("0")));
    }
    menu().foodMemoOper->memoTableKind.push_back(kind);
    SenderPaperViewCtl *screen = openScreen();
    ASSERT_TRUE(screen);
    auto *memos = openMemos(screen);
    ASSERT_TRUE(memos);
    CustSendPaperTabNoColl *chips = memos->tableMemoColl;
    const int last = chips->numberOfSections() - 1;
    ASSERT_EQ(chips->numberOfItems(last), 40);
    const QStringList dragged = testsupport::expectEveryScrollAreaDrags(memos);
    EXPECT_TRUE(dragged.contains(QStringLiteral("CustSendPaperTabNoColl \"tableMemoColl\""))) << dragged.join(' ').toStdString();

    QList<QWidget *> cells;
    for (int i = 0; i < chips->numberOfItems(last); ++i)
        cells << chips->cellForItem(last, i);
    QWidget *chip = testsupport::firstInLowerHalf(chips, cells);
    ASSERT_TRUE(chip);
    const MemoInfoPtr memo = kind->memoInfoArr[size_t(cells.indexOf(chip))];
    const auto chosen = [&] {
        const auto &all = cart().tableMemoArr;
        return std::find(all.begin(), all.end(), memo) != all.end();
    };
    const size_t before = cart().tableMemoArr.size();
    EXPECT_TRUE(testsupport::dragsAndTaps(chips, chip, QPoint(0, -chips->viewport()->height() / 3), chosen));
    EXPECT_EQ(cart().tableMemoArr.size(), before + 1) << "that chip alone";
}

// A chip tapped while the waiter types the memo leaves the keyboard in the
// memo field, and so does a tap between the chips.
TEST_F(SendOrderScreen, TapsOnTheMemoChipsLeaveTheKeyboardInTheMemoField)
{
    seedBill();
    SenderPaperViewCtl *screen = openScreen();
    ASSERT_TRUE(screen);
    auto *memos = openMemos(screen);
    ASSERT_TRUE(memos);
    ASSERT_TRUE(testsupport::activateWindow());
    QLineEdit *field = memos->editCustInputMemo;
    const QString before = field->text();
    testsupport::fingerTap(field);
    field->end(false);
    testsupport::typeAtKeyboard(QStringLiteral("a"));
    const auto tapAChip = [&] { testsupport::fingerTap(memos->tableMemoColl->cellForItem(1, 0)); };
    const auto tapBetween = [&] { testsupport::fingerTapEmptySpot(memos->tableMemoColl->widget()); };
    EXPECT_TRUE(testsupport::keyboardStaysAfter(tapAChip, field, QStringLiteral("b"))) << "a chip";
    EXPECT_TRUE(testsupport::keyboardStaysAfter(tapBetween, field, QStringLiteral("c"))) << "between the chips";
    EXPECT_EQ(field->text(), before + QStringLiteral("abc"));
    ASSERT_EQ(cart().tableMemoArr.size(), 2u) << "the chip was chosen";
}
