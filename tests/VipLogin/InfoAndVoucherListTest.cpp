// The member information and the voucher list: what they show of the member
// record, their rows and their close.
#include "VipTestEnv.h"

#include "VipLogin/MyCardListController.h"
#include "VipLogin/VipInfoViewController.h"
#include "VipLogin/View/VipChitCell.h"
#include "VipLogin/View/VipInfoCell.h"
#include "model/UserInfoModel.h"
#include "support/LabelSweep.h"
#include "support/ScrollChecks.h"

#include <QLabel>
#include <QPushButton>

using namespace viptest;

namespace {

// Returns the cell's four label texts in display order: name, sex, phone, birthday. On the card
// row the same four labels hold card type, recharge total, shop and consume total, as the
// expectations below show.
QStringList linesOf(const VipInfoCell *cell)
{
    return {cell->name->text(), cell->sex->text(), cell->phone->text(), cell->birthday->text()};
}

// One voucher more on the member's card.
void addVoucher(UserInfoModel &member, const QString &title, const QString &value, const QString &date)
{
    // Each call appends a new shared VipCardModel, so the list shows vouchers in the order they
    // were added. The count field is fixed at "1"; the cell's count label shows the value instead,
    // as the list test expects.
    auto v = std::make_shared<VipCardModel>();
    v->title = title;
    v->value = value;
    v->valid_date = date;
    v->count = QStringLiteral("1");
    member.member_tikcet_list.push_back(v);
}

// An empty fixture: present, tap, top, root and waitFor all come from VipTest.
class InfoAndVoucherListTest : public VipTest
{
};

} // namespace

TEST_F(InfoAndVoucherListTest, InformationShowsCaptionsAndTextsAsHeld)
{
    // The screen reads the shared record when it is presented, so every field is set before
    // present is called.
    const auto member = UserInfoModel::shareInstance();
    member->card_no = QStringLiteral("8800002");
    member->name = QStringLiteral("周明远");
    member->sex = QStringLiteral("男");
    member->phone = QStringLiteral("13900000002");
    member->card_type_name = QStringLiteral("钻石卡");
    // A recharge total with three decimals must come out exactly as held, not rounded.
    member->total_recharge_money = QStringLiteral("5000.005");
    member->shop_name = QStringLiteral("滨江店");
    member->total_consume_money = QStringLiteral("3480");
    // birthday left empty: the caption alone

    auto *info = present<VipInfoViewController>();
    ASSERT_NE(info, nullptr);
    VipTableView *table = info->tableView;
    // Exactly two rows, the personal row and then the card row, each 195 high.
    ASSERT_EQ(table->numberOfRowsInSection(0), 2);
    for (int r = 0; r < 2; ++r)
        EXPECT_EQ(table->heightOfRow({0, r}), 195);
    auto *personal = qobject_cast<VipInfoCell *>(table->cellForRowAtIndexPath({0, 0}));
    auto *card = qobject_cast<VipInfoCell *>(table->cellForRowAtIndexPath({0, 1}));
    ASSERT_TRUE(personal && card);
    // Each line is a caption, a colon, a space and the value. The empty birthday leaves only the
    // caption and its trailing space.
    EXPECT_EQ(linesOf(personal), (QStringList{QStringLiteral("姓名: 周明远"), QStringLiteral("性别: 男"),
                                              QStringLiteral("手机号: 13900000002"), QStringLiteral("出生年月: ")}));
    EXPECT_EQ(linesOf(card), (QStringList{QStringLiteral("卡型名称: 钻石卡"), QStringLiteral("累计充值: 5000.005"),
                                          QStringLiteral("开卡门店: 滨江店"), QStringLiteral("累计消费: 3480")}));

    // Taken once: the open screen keeps its texts, a new one shows the change.
    member->name = QStringLiteral("周先生");
    // The record changed and the table reloaded, the open screen still shows the old name: its
    // texts were taken once, when it opened.
    table->reloadData();
    EXPECT_EQ(qobject_cast<VipInfoCell *>(table->cellForRowAtIndexPath({0, 0}))->name->text(),
              QStringLiteral("姓名: 周明远"));
    tap(table->cellForRowAtIndexPath({0, 0}));
    // Rows carry no action; the screen stack is unchanged.
    EXPECT_EQ(top(), info) << "a tap on a row does nothing";
    tap(info->closeBtn);
    // The close does not finish at once, so wait for the root to be back on top before presenting
    // again.
    ASSERT_TRUE(waitFor([this] { return top() == root(); }));
    info = present<VipInfoViewController>();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(qobject_cast<VipInfoCell *>(info->tableView->cellForRowAtIndexPath({0, 0}))->name->text(),
              QStringLiteral("姓名: 周先生"));

    // A missing key, or no dictionary, clears its line.
    VipInfoCell cell;
    // setDic called directly on a standalone cell: a map with only the "name" key gives that line
    // the bare value, without its caption, and empties the other three.
    cell.setDic(QMap<QString, QString>{{QStringLiteral("name"), QStringLiteral("x")}});
    EXPECT_EQ(linesOf(&cell), (QStringList{QStringLiteral("x"), QString(), QString(), QString()}));
    // std::nullopt empties all four lines.
    cell.setDic(std::nullopt);
    EXPECT_EQ(linesOf(&cell), (QStringList{QString(), QString(), QString(), QString()}));
}

// Every line of the information, names and figures alike, is drawn in the
// panel's grey, also after the style sheets polish the screen anew.
TEST_F(InfoAndVoucherListTest, EveryInformationLineIsDrawnInOneGrey)
{
    const auto member = UserInfoModel::shareInstance();
    member->card_no = QStringLiteral("8800002");
    member->name = QStringLiteral("周明远");
    member->sex = QStringLiteral("男");
    member->phone = QStringLiteral("13900000002");
    member->birthday = QStringLiteral("1980-02-02");
    member->card_type_name = QStringLiteral("钻石卡");
    member->total_recharge_money = QStringLiteral("5000");
    member->shop_name = QStringLiteral("滨江店");
    member->total_consume_money = QStringLiteral("3480");
    auto *info = present<VipInfoViewController>();
    ASSERT_NE(info, nullptr);
    // RGB 50, 50, 50. It is checked both in the palette and in the darkest pixel drawn, so a
    // style-sheet colour that overrides the palette at paint time would fail the second check.
    const QColor grey(50, 50, 50);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "as opened" : "polished anew");
        for (int row = 0; row < 2; ++row) {
            auto *cell = qobject_cast<VipInfoCell *>(info->tableView->cellForRowAtIndexPath({0, row}));
            ASSERT_NE(cell, nullptr);
            // Casting the four members to QLabel lets one initializer list hold them.
            for (QLabel *line : {static_cast<QLabel *>(cell->name), static_cast<QLabel *>(cell->sex),
                                 static_cast<QLabel *>(cell->phone), static_cast<QLabel *>(cell->birthday)}) {
                EXPECT_EQ(line->palette().color(QPalette::WindowText), grey) << line->text().toStdString();
                EXPECT_EQ(testsupport::darkestPixel(line), grey) << line->text().toStdString();
            }
        }
        // Only after the first round. polishAnew must report more than zero, or the second round
        // would just repeat the first.
        if (round == 0)
            EXPECT_GT(testsupport::polishAnew(info), 0);
    }
}

TEST_F(InfoAndVoucherListTest, VoucherListShowsEveryVoucherAsACard)
{
    const auto member = UserInfoModel::shareInstance();
    member->card_no = QStringLiteral("8800001");
    // Three vouchers; the middle one has empty title, value and date.
    for (const auto &[title, value, date] : {std::tuple{"满100减20", "20", "2030-06-30"}, std::tuple{"", "", ""},
                                             std::tuple{"生日券", "50.5", "2030-05-31"}}) {
        // The literals are narrow UTF-8 strings, hence fromUtf8.
        addVoucher(*member, QString::fromUtf8(title), QString::fromUtf8(value), QString::fromUtf8(date));
    }
    auto *list = present<MyCardListController>();
    ASSERT_NE(list, nullptr);
    VipTableView *table = list->tableView;
    ASSERT_EQ(table->numberOfRowsInSection(0), 3);
    // The value label puts "¥ " before the value, so the empty voucher shows "¥ " alone.
    const QStringList values{QStringLiteral("¥ 20"), QStringLiteral("¥ "), QStringLiteral("¥ 50.5")};
    for (int r = 0; r < 3; ++r) {
        auto *row = qobject_cast<VipChitContentCell *>(table->cellForRowAtIndexPath({0, r}));
        ASSERT_NE(row, nullptr);
        // Each slot is 125 high and the card is 85 high with its top 30 down, which leaves 125 -
        // 30 - 85 = 10 below it.
        EXPECT_EQ(table->heightOfRow({0, r}), 125);
        EXPECT_EQ(row->count->text(), values[r]);
        // A 320 x 85 card at x 90, 30 below the top of its 125-point slot.
        EXPECT_EQ(row->frame(), QRectF(90, table->topOfRow({0, r}) + 30, 320, 85)) << r;
    }
    auto *empty = qobject_cast<VipChitContentCell *>(table->cellForRowAtIndexPath({0, 1}));
    EXPECT_TRUE(empty->chitName->text().isEmpty());
    EXPECT_TRUE(empty->validDate->text().isEmpty());
    EXPECT_EQ(qobject_cast<VipChitContentCell *>(table->cellForRowAtIndexPath({0, 0}))->chitName->text(),
              QStringLiteral("满100减20"));

    // Another slot height keeps the insets: 30 on top, 10 at the bottom.
    auto *first = qobject_cast<VipChitContentCell *>(table->cellForRowAtIndexPath({0, 0}));
    // The cell ignores the x and width it is given. For a 200-high slot it keeps x 90 and width
    // 320, and its height becomes 200 - 30 - 10 = 160.
    first->setFrame(QRectF(0, 0, 700, 200));
    EXPECT_EQ(first->frame(), QRectF(90, 30, 320, 160));

    tap(list->closeBtn);
    ASSERT_TRUE(waitFor([this] { return top() == root(); }));
    // The record's list is cleared after the close; the next list takes its row count from the
    // record when it opens and shows none.
    member->member_tikcet_list.clear();
    list = present<MyCardListController>();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->tableView->numberOfRowsInSection(0), 0);
}

// Twelve vouchers overflow the list. Under a finger, through the window, it
// follows a drag down and back; a drag that starts on a voucher selects
// nothing, and a tap in place selects it at once.
TEST_F(InfoAndVoucherListTest, ManyVouchersScrollUnderAFingerAndATapInPlaceSelectsOne)
{
    const auto member = UserInfoModel::shareInstance();
    member->card_no = QStringLiteral("8800001");
    for (int i = 1; i <= 12; ++i)
        addVoucher(*member, QStringLiteral("代金券%1").arg(i), QStringLiteral("10"), QStringLiteral("2030-06-30"));
    auto *list = present<MyCardListController>();
    ASSERT_NE(list, nullptr);
    VipTableView *table = list->tableView;
    ASSERT_EQ(table->numberOfRowsInSection(0), 12);
    // Drags every scroll area of the screen and returns their descriptions; the table must be
    // among them, named by class and object name.
    const QStringList dragged = testsupport::expectEveryScrollAreaDrags(list);
    EXPECT_TRUE(dragged.contains(QStringLiteral("VipTableView \"tableView\""))) << dragged.join(' ').toStdString();

    QList<QWidget *> rows;
    for (int r = 0; r < table->numberOfRowsInSection(0); ++r)
        rows << table->cellForRowAtIndexPath({0, r});
    // The row is chosen from the lower half of the view so that a drag upward by a third of the
    // viewport height stays inside the table.
    auto *voucher = qobject_cast<VipTableViewCell *>(testsupport::firstInLowerHalf(table, rows));
    ASSERT_NE(voucher, nullptr);
    // The chosen row's index, compared with the selection after the tap.
    const int row = int(rows.indexOf(voucher));
    // The predicate lets the helper read the selection as it goes: nothing selected after the
    // drag, a selection after the tap in place.
    EXPECT_TRUE(testsupport::dragsAndTaps(table, voucher, QPoint(0, -table->viewport()->height() / 3),
                                          [&] { return table->indexPathForSelectedRow().has_value(); }));
    ASSERT_TRUE(table->indexPathForSelectedRow().has_value());
    // The selected row is the one tapped, not a row shifted by the scroll.
    EXPECT_EQ(table->indexPathForSelectedRow()->row, row);
    EXPECT_TRUE(voucher->isSelected());
}
