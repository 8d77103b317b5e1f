// The open-table screen: its people-count pads, the order-mode and
// reservation choices, the count check, and "KT"/"YDKT" against the
// simulator with what an accepted opening leaves in the waiter cart, the
// member number typed with it and every failure.
#include "WaiterTestEnv.h"

#include "TableOperations.h"

#include "foundation/InputNumViewCtl.h"
#include "foundation/MenuTools.h"
#include "model/UserInfoModel.h"
#include "platform/ProgressOverlay.h"
#include "platform/TextInk.h"
#include "support/RequestText.h"
#include "support/ScreenWaits.h"
#include "waiter/KTNumberView.h"
#include "waiter/WaiterFuncKTCtl.h"
#include "waiter/WaiterScreens.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace waitertest;
using namespace testsupport::requesttext;

namespace {

// One report the pad makes through clickKeyButton: the pad's tag and the code it passed, so a run
// of taps can be checked as a single ordered list.
struct Report
{
    QString tag;
    int code;
    // Needed so EXPECT_EQ can compare a whole QList<Report> against the expected sequence.
    bool operator==(const Report &other) const { return tag == other.tag && code == other.code; }
};

// Fixture that opens the open-table screen for a desk and collects the flags that each accepted
// opening passes to waiterKTSuccess.
class OpenTableScreen : public WaiterTest
{
protected:
    // The screen for a desk, presented over the cover stand-in as the main
    // screen presents it; the desk is the cart's chosen desk.
    WaiterFuncKTCtl *openFor(const QString &code, const QString &stateName = QStringLiteral("空闲"))
    {
        // Uses EXPECT rather than ASSERT because gtest's ASSERT macros return void and cannot be
        // used in a function that returns a pointer; a missing desk is reported but the code goes
        // on.
        const SeatInfoPtr desk = table(code);
        EXPECT_TRUE(desk);
        // The cart's desk is set before the screen exists; the member-login test later switches
        // the cart to another desk to show the login still follows this one.
        cart().seatInfoSelected = desk;
        auto *screen = waiterscreens::create<WaiterFuncKTCtl>();
        screen->tableCode = desk->code;
        screen->tableName = desk->name;
        screen->waiterCode = QStringLiteral("W01");
        screen->stateName = stateName;
        // Every accepted opening or reservation appends its flag; tests wait for the list to
        // become non-empty, and failures and cancels must leave it empty.
        screen->waiterKTSuccess = [this](const QString &flag) { successFlags << flag; };
        // Builds the title from tableCode and tableName, e.g. "开台<A12-大厅12号桌>" for desk A12, so it
        // must run after both are set.
        screen->viewChangeTitle();
        cover->present(screen, false, {}, platform::PresentationStyle::Custom);
        // The screen is returned even if the wait times out, so callers' ASSERT_TRUE(screen) only
        // proves it was created.
        EXPECT_TRUE(waitFor([screen] { return screen->isOnScreen(); }));
        return screen;
    }

    // Confirms count on the keypad that "更多" opened.
    static void typeOnKeypad(const QString &count)
    {
        // The keypad is found as the top screen once "更多" has presented it; the ASSERT only ends
        // this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE where they must stop.
        InputNumViewCtl *keypad = nullptr;
        ASSERT_TRUE(waitFor([&] { return (keypad = topAs<InputNumViewCtl>()) != nullptr; }));
        // Each character maps to its key, with '.' going to the "dot" key: "2.5" taps 2, dot, 5,
        // then "sure".
        for (QChar c : count)
            tap(keypad->key(c == QLatin1Char('.') ? QStringLiteral("dot") : QString(c)));
        tap(keypad->key(QStringLiteral("sure")));
    }

    // Flags received through waiterKTSuccess, in order; one accepted commit gives one entry.
    QStringList successFlags;
};

} // namespace

// Exercises a lone pad without any screen: its layout, the selection colours and the tag and code
// reported for each press.
TEST(KTNumberViewPad, PressesChooseWithdrawAndReport)
{
    KTNumberView pad(QPoint(30, 100));
    EXPECT_EQ(pad.geometry(), QRect(30, 100, 570, 50));
    // Buttons 1 and 9 sit 400 px apart, so the nine number buttons are spaced 50 px: 66, 116, …
    // 466.
    EXPECT_EQ(pad.myButton(1)->geometry(), QRect(66, 3, 44, 44));
    EXPECT_EQ(pad.myButton(9)->geometry(), QRect(466, 3, 44, 44));
    EXPECT_EQ(pad.myButtonMore->text(), QStringLiteral("更多"));
    QList<Report> reports;
    // The tag is set before the callback so every report carries "2".
    pad.editMyTag(QStringLiteral("2"));
    pad.clickKeyButton = [&](const QString &tag, int code) { reports.append({tag, code}); };
    // The unselected background, kept to compare against after each withdrawal.
    const QColor grey = pad.bgPurpleColor;

    tap(pad.myButton(3));
    // getSelectNumber pairs the pad's tag with its chosen number.
    EXPECT_EQ(pad.getSelectNumber(), (std::pair<QString, QString>{"2", "3"}));
    EXPECT_EQ(KTNumberView::backgroundOf(pad.myButton(3)), QColor(Qt::red));
    // A second tap on the red button clears the choice and turns it grey again.
    tap(pad.myButton(3)); // withdrawn
    EXPECT_EQ(pad.myclickNumber, QString());
    EXPECT_EQ(KTNumberView::backgroundOf(pad.myButton(3)), grey);
    tap(pad.myButton(3));
    // Choosing 5 after 3 moves the red from 3 to 5; only one number is red at a time.
    tap(pad.myButton(5));
    EXPECT_EQ(pad.myclickNumber, QStringLiteral("5"));
    EXPECT_EQ(KTNumberView::backgroundOf(pad.myButton(3)), grey);
    EXPECT_EQ(KTNumberView::backgroundOf(pad.myButton(5)), QColor(Qt::red));
    // While grey, "更多" asks for the keypad, sets the number to "0" and greys the red number.
    tap(pad.myButtonMore); // grey: asks for the keypad
    EXPECT_EQ(pad.myclickNumber, QStringLiteral("0"));
    EXPECT_EQ(KTNumberView::backgroundOf(pad.myButton(5)), grey);
    // These three calls put the pad in the state the screen leaves after a count of 12 comes back
    // from the keypad.
    pad.setMoreBGRed();
    pad.setMoreText(QStringLiteral("12"));
    pad.setSelectNumber(QStringLiteral("12"));
    // A red "更多" withdraws the typed count instead of opening the keypad: the number empties and
    // the title returns.
    tap(pad.myButtonMore); // red: the typed count is withdrawn
    EXPECT_EQ(pad.myclickNumber, QString());
    EXPECT_EQ(pad.myButtonMore->text(), QStringLiteral("更多"));
    // Six taps give five reports: the expected list holds button 3 twice, then 5, then 0 for the
    // grey "更多" and -1 for withdrawing a typed count.
    EXPECT_EQ((QList<Report>{{"2", 3}, {"2", 3}, {"2", 5}, {"2", 0}, {"2", -1}}), reports);

    // clearSelectNumber leaves a typed count's title; a reservation takes no count.
    pad.setMoreBGRed();
    pad.setMoreText(QStringLiteral("12"));
    // clearSelectNumber greys the button but keeps the "12" title.
    pad.clearSelectNumber();
    EXPECT_EQ(pad.myButtonMore->text(), QStringLiteral("12"));
    EXPECT_EQ(KTNumberView::backgroundOf(pad.myButtonMore), grey);
    reports.clear();
    // In reservation mode presses report nothing, keep no number, and "更多" only resets its title.
    pad.isOrder = true;
    tap(pad.myButton(4));
    tap(pad.myButtonMore);
    EXPECT_TRUE(reports.isEmpty());
    EXPECT_EQ(pad.myclickNumber, QString());
    EXPECT_EQ(pad.myButtonMore->text(), QStringLiteral("更多"));
}

TEST_F(OpenTableScreen, ATypedHeadCountShowsEveryDigitOnThePad)
{
    // The more button stands 54 px inside its pad and reaches past its
    // edge: a typed count shows whole in those 54 px, in a smaller font
    // where its own does not hold it; "更多" and short counts keep theirs.
    WaiterFuncKTCtl *screen = openFor(QStringLiteral("A12"));
    ASSERT_TRUE(screen);
    KTNumberView *pad = screen->pads()[0];
    QPushButton *more = pad->myButtonMore;
    // The part of the more button lying inside the pad: pad width minus the button's x, 54 px
    // here.
    const int shown = pad->width() - more->x();
    ASSERT_EQ(shown, 54);
    const auto expectWhole = [&](const QString &count, const std::string &where) {
        EXPECT_EQ(more->text(), count) << where;
        // Measures the painted ink of the text laid out left-aligned from x = 3 in the button, so
        // the check covers real glyph extents, not the font's nominal width.
        const QRectF ink = platform::textInk(more->text(), more->font(), more,
                                             QRectF(3, 0, more->width(), more->height()),
                                             Qt::AlignLeft | Qt::AlignVCenter);
        EXPECT_GE(ink.left(), 0) << where;
        // The ink must end within the 54 px the pad shows, not at the button's own right edge.
        EXPECT_LE(ink.right(), shown) << where << ": the ink ends at " << ink.right();
        EXPECT_GE(ink.top(), 0) << where;
        EXPECT_LE(ink.bottom(), more->height()) << where;
    };
    expectWhole(QStringLiteral("更多"), "更多");
    EXPECT_EQ(more->font().pixelSize(), 24);
    const struct
    {
        const char *typed;
        bool shrinks;
    } cases[] = {{"999", false}, {"9999", true}, {"99999", true}, {"12", false}};
    for (const auto &c : cases) {
        // From the second case on, the button shows the previous count in red, so the first tap
        // withdraws it and the next opens the keypad.
        if (more->text() != QStringLiteral("更多"))
            fingerTap(more); // a typed count is withdrawn first
        fingerTap(more);
        ASSERT_NO_FATAL_FAILURE(typeOnKeypad(QLatin1String(c.typed)));
        ASSERT_TRUE(waitFor([&] { return topAs<WaiterFuncKTCtl>() == screen; }));
        expectWhole(QLatin1String(c.typed), c.typed);
        EXPECT_EQ(more->font().pixelSize() < 24, c.shrinks) << c.typed << ": " << more->font().pixelSize() << " px";
        // The screen stores the typed count under the pad's tag.
        EXPECT_EQ(screen->manNumberArray.value(pad->myTag), QLatin1String(c.typed));
    }
    // Withdrawn, the button says "更多" in its own font again.
    fingerTap(more);
    expectWhole(QStringLiteral("更多"), "更多 again");
    EXPECT_EQ(more->font().pixelSize(), 24);
}

TEST_F(OpenTableScreen, RowsPerCustomerTypeOrOneHeadCount)
{
    WaiterFuncKTCtl *screen = openFor(QStringLiteral("A12"));
    ASSERT_TRUE(screen);
    // Tags "1" to "3" key the three customer-type pads, each starting at "0".
    EXPECT_EQ(screen->atitleLabel->text(), QStringLiteral("开台<A12-大厅12号桌>"));
    ASSERT_EQ(screen->pads().size(), 3);
    EXPECT_EQ(screen->pads()[1]->myLabel->text(), QStringLiteral("儿童："));
    EXPECT_EQ(screen->pads()[2]->geometry().topLeft(), QPoint(30, 100));
    // Tags "1" to "3" key the three customer-type pads, each starting at "0".
    EXPECT_EQ(screen->manNumberArray, (QMap<QString, QString>{{"1", "0"}, {"2", "0"}, {"3", "0"}}));
    EXPECT_EQ(screen->bottomMargin, 10);
    // Not reserved: opened plainly, no choice shown.
    EXPECT_TRUE(screen->orderButton->isHidden());
    EXPECT_TRUE(screen->kaitaibutton->isHidden());
    EXPECT_TRUE(screen->kaitaibutton->isChecked());
    EXPECT_FALSE(screen->btnOrderMode1->isHidden());

    // Counts: every pad empty fails; one pad at 3 passes, the others at "0".
    EXPECT_FALSE(screen->checkCustomerTypeNumber(QStringLiteral("2")));
    tap(screen->pads()[0]->myButton(3));
    EXPECT_TRUE(screen->checkCustomerTypeNumber(QStringLiteral("2")));
    EXPECT_EQ(screen->manNumberArray, (QMap<QString, QString>{{"1", "3"}, {"2", "0"}, {"3", "0"}}));

    // The selector of the mode in force changes nothing.
    tap(screen->btnOrderMode1);
    EXPECT_EQ(screen->pads()[0]->myclickNumber, QStringLiteral("3"));
    // One head-count.
    tap(screen->btnOrderMode2);
    EXPECT_EQ(screen->nowSelectOrderMode, 1);
    EXPECT_FALSE(screen->pads()[0]->isHidden());
    EXPECT_TRUE(screen->pads()[1]->isHidden());
    EXPECT_EQ(screen->pads()[0]->myLabel->text(), QStringLiteral("人数："));
    EXPECT_EQ(screen->pads()[0]->myclickNumber, QString()) << "cleared";
    // The single count lives under the key "man", beside the customer-type keys rather than
    // replacing them.
    EXPECT_EQ(screen->manNumberArray.value("man"), QStringLiteral("0"));
    EXPECT_EQ(screen->manNumberArray.value("1"), QStringLiteral("3")) << "the other mode's counts stay";
    // The bottom margin grows from 10 to 40 in this mode.
    EXPECT_EQ(screen->bottomMargin, 40);
    EXPECT_EQ(screen->labelOrderMode2->palette().color(QPalette::WindowText), QColor(Qt::red));
    EXPECT_EQ(screen->imageOrderMode2->property("imageName").toString(), QStringLiteral("rememberPasswordSelected.png"));
    EXPECT_FALSE(screen->checkCustomerTypeNumber(QStringLiteral("1")));

    // "更多" opens the keypad with the stored count; 2.5 gives 2.
    tap(screen->pads()[0]->myButtonMore);
    typeOnKeypad(QStringLiteral("2.5"));
    ASSERT_TRUE(waitFor([&] { return topAs<WaiterFuncKTCtl>() == screen; }));
    EXPECT_EQ(screen->manNumberArray.value("man"), QStringLiteral("2"));
    EXPECT_EQ(screen->pads()[0]->myButtonMore->text(), QStringLiteral("2"));
    EXPECT_EQ(KTNumberView::backgroundOf(screen->pads()[0]->myButtonMore), QColor(Qt::red));
    EXPECT_TRUE(screen->checkCustomerTypeNumber(QStringLiteral("1")));
    // Pressing a number after a typed count keeps the stored count for the keypad.
    tap(screen->pads()[0]->myButton(4));
    tap(screen->pads()[0]->myButtonMore);
    InputNumViewCtl *keypad = nullptr;
    ASSERT_TRUE(waitFor([&] { return (keypad = topAs<InputNumViewCtl>()) != nullptr; }));
    EXPECT_EQ(keypad->perNumStr.value_or(QString()), QStringLiteral("2"));
    tap(keypad->key(QStringLiteral("close")));
    ASSERT_TRUE(waitFor([&] { return topAs<WaiterFuncKTCtl>() == screen; }));
    // Closing the keypad without confirming still makes the pad answer "0".
    EXPECT_EQ(screen->pads()[0]->myclickNumber, QStringLiteral("0")) << "answered, though nothing is red";
}

TEST_F(OpenTableScreen, WaiterWhoMayNotChooseGetsOneHeadCount)
{
    // Set before the screen opens, so it is laid out with no choice of mode.
    MenuTools::setCustomValue(QStringLiteral("is_open_self"), QStringLiteral("false"));
    WaiterFuncKTCtl *screen = openFor(QStringLiteral("A01"));
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->is_open_self(), std::optional<QString>(QStringLiteral("false")));
    for (QWidget *w : {static_cast<QWidget *>(screen->btnOrderMode1), static_cast<QWidget *>(screen->btnOrderMode2),
                       static_cast<QWidget *>(screen->labelOrderMode1), static_cast<QWidget *>(screen->imageOrderMode2),
                       static_cast<QWidget *>(screen->orderModeLabel), static_cast<QWidget *>(screen->deskTypeLabel),
                       screen->customerTypeTitleView})
        EXPECT_TRUE(w->isHidden()) << w->objectName().toStdString();
    // With the choice hidden the screen starts in the single head-count mode, and the third pad is
    // hidden.
    EXPECT_EQ(screen->nowSelectOrderMode, 1);
    EXPECT_EQ(screen->pads()[0]->myLabel->text(), QStringLiteral("人数："));
    EXPECT_TRUE(screen->pads()[2]->isHidden());
}

TEST_F(OpenTableScreen, ReservedDeskOffersTheReservationUntilTheFirstCommit)
{
    // Opened with the state "预订", the reservation choice is shown and checked; it and the opening
    // choice behave as a pair, each tap checking one and clearing the other.
    WaiterFuncKTCtl *screen = openFor(QStringLiteral("T03"), QStringLiteral("预订"));
    ASSERT_TRUE(screen);
    EXPECT_TRUE(screen->orderButton->isChecked());
    EXPECT_FALSE(screen->orderButton->isHidden());
    EXPECT_FALSE(screen->kaitaibutton->isHidden());
    tap(screen->kaitaibutton);
    EXPECT_FALSE(screen->orderButton->isChecked());
    tap(screen->orderButton);
    EXPECT_TRUE(screen->orderButton->isChecked());

    // One head-count as a reservation: the pad takes no count and the check passes.
    tap(screen->btnOrderMode2);
    tap(screen->pads()[0]->myButton(2));
    EXPECT_EQ(screen->pads()[0]->myclickNumber, QString());
    EXPECT_TRUE(screen->checkCustomerTypeNumber(QStringLiteral("1")));

    // After a commit the layout leaves the choices as they are.
    tap(screen->kaitaibutton);
    // Back to an opening with no count: refused on the screen with "请选择人数", before any request.
    tap(screen->commitButton); // no count: refused at once
    EXPECT_EQ(alertMessages(), QStringList{QStringLiteral("请选择人数")});
    // A later layout pass must not re-check the reservation choice the waiter cleared.
    screen->viewDidLayoutSubviews();
    EXPECT_FALSE(screen->orderButton->isChecked());
    EXPECT_EQ(sim().requestCount(), 0);
}

TEST_F(OpenTableScreen, OpeningWithCustomerTypesIsRecordedInTheCart)
{
    WaiterFuncKTCtl *screen = openFor(QStringLiteral("A03"));
    ASSERT_TRUE(screen);
    // Preset to "1" to show that an accepted opening rewrites it.
    cart().orderMode = QStringLiteral("1");
    // The third pad carries tag "3" and the first tag "1", as the cart's counts below show.
    tap(screen->pads()[2]->myButton(1)); // 长者 1
    tap(screen->pads()[0]->myButton(3)); // 成人 3
    tap(screen->commitButton);
    ASSERT_TRUE(waitFor([&] { return !successFlags.isEmpty(); }));
    EXPECT_EQ(successFlags, QStringList{QStringLiteral("1")});
    EXPECT_EQ(platform::ProgressOverlay::textHistory(), QStringList{QStringLiteral("正在开台中...")});
    const auto kt = requestsOf(QStringLiteral("KT"));
    ASSERT_EQ(kt.size(), 1);
    // The customer types in the order of the customer-type list.
    EXPECT_EQ(kt[0].body, golden("KT-types.txt"));
    // The bill's people are the sum of the pads: 3 + 1 = 4.
    EXPECT_EQ(sim().restaurant().bills[QStringLiteral("A03")].people, QStringLiteral("4"));
    EXPECT_EQ(cart().manNumberArray, (QMap<QString, QString>{{"1", "3"}, {"2", "0"}, {"3", "1"}}));
    // After the opening the cart's order mode is "2", and selfHelpMoney is "0" when the answer
    // carries none.
    EXPECT_EQ(cart().orderMode, QStringLiteral("2"));
    EXPECT_EQ(cart().selfHelpMoney, QStringLiteral("0"));
    EXPECT_TRUE(QDateTime::fromString(cart().openDeskTime, QStringLiteral("yyyy-MM-dd HH:mm:ss")).isValid())
        << cart().openDeskTime.toStdString();
    EXPECT_TRUE(cart().openDeskTime.startsWith(QStringLiteral("2024-01-05 12:30:")));
    // An accepted opening closes the screen, leaving the cover on top.
    EXPECT_EQ(topAs<CoverStandIn>(), cover) << "the screen closed";
    EXPECT_EQ(received(QStringLiteral("HYCX")), 0) << "no member number typed";
    EXPECT_TRUE(alertMessages().isEmpty());
}

TEST_F(OpenTableScreen, AWithdrawnCountIsNotSentAndTheBuffetPriceIsKept)
{
    // The server prices the buffet in its answer.
    sim().setHandler(QStringLiteral("KT"), [this](const possim::SimRequest &request) {
        QJsonObject answer =
            QJsonDocument::fromJson(possim::operationKT(request, sim().restaurant()).text.toUtf8()).object();
        answer.insert("self_help_money", "58.00");
        return possim::SimReply::json(answer);
    });
    WaiterFuncKTCtl *screen = openFor(QStringLiteral("A05"));
    ASSERT_TRUE(screen);
    // 儿童: 6 typed on the keypad, then withdrawn with "更多".
    KTNumberView *children = screen->pads()[1];
    // The second pad, tag "2", gets 6 from the keypad and is then withdrawn by a second tap, going
    // back to "0".
    tap(children->myButtonMore);
    typeOnKeypad(QStringLiteral("6"));
    ASSERT_TRUE(waitFor([&] { return topAs<WaiterFuncKTCtl>() == screen; }));
    EXPECT_EQ(screen->manNumberArray.value("2"), QStringLiteral("6"));
    tap(children->myButtonMore);
    EXPECT_EQ(screen->manNumberArray.value("2"), QStringLiteral("0"));
    // "更多" again, and the keypad closed without a count: the pad answers
    // "0", which on its own passes the count check.
    tap(children->myButtonMore);
    InputNumViewCtl *keypad = nullptr;
    ASSERT_TRUE(waitFor([&] { return (keypad = topAs<InputNumViewCtl>()) != nullptr; }));
    EXPECT_EQ(keypad->perNumStr.value_or(QString()), QStringLiteral("0"));
    tap(keypad->key(QStringLiteral("close")));
    ASSERT_TRUE(waitFor([&] { return topAs<WaiterFuncKTCtl>() == screen; }));
    EXPECT_EQ(children->myclickNumber, QStringLiteral("0"));
    EXPECT_TRUE(screen->checkCustomerTypeNumber(QStringLiteral("2")));

    tap(screen->pads()[0]->myButton(2)); // 成人 2
    tap(screen->commitButton);
    ASSERT_TRUE(waitFor([&] { return !successFlags.isEmpty(); }));
    const auto kt = requestsOf(QStringLiteral("KT"));
    ASSERT_EQ(kt.size(), 1);
    // Only counts above zero are sent: the withdrawn children's "0" is absent, leaving tag "1"
    // with 2.
    const QJsonArray types = kt[0].json.value("customer_type_number_list").toArray();
    ASSERT_EQ(types.size(), 1) << "the withdrawn count is not sent";
    EXPECT_EQ(types[0].toObject().value("customer_type_no").toString(), QStringLiteral("1"));
    EXPECT_EQ(types[0].toObject().value("customer_type_number").toString(), QStringLiteral("2"));
    EXPECT_EQ(sim().restaurant().bills[QStringLiteral("A05")].people, QStringLiteral("2"));
    EXPECT_EQ(cart().manNumberArray, (QMap<QString, QString>{{"1", "2"}, {"2", "0"}, {"3", "0"}}));
    // The buffet price from the reply is kept in the cart.
    EXPECT_EQ(cart().selfHelpMoney, QStringLiteral("58.00"));
}

TEST_F(OpenTableScreen, MemberNumberIsCheckedAndLogsInOnlyForAnOpenedTable)
{
    // Not letters and digits: nothing at all is sent.
    WaiterFuncKTCtl *screen = openFor(QStringLiteral("A04"));
    ASSERT_TRUE(screen);
    tap(screen->btnOrderMode2);
    tap(screen->pads()[0]->myButton(2));
    // A leading space, a hyphen or Chinese characters each get the same alert, and no request is
    // sent for any of them.
    for (const QString &number : {QStringLiteral(" 13800000001"), QStringLiteral("1380-0000"), QStringLiteral("会员")}) {
        clearAlerts();
        screen->loginTextField->setText(number);
        tap(screen->commitButton);
        EXPECT_EQ(alertMessages(), QStringList{QStringLiteral("只能输入字母或数字")}) << number.toStdString();
    }
    EXPECT_EQ(sim().requestCount(), 0);

    // A refused opening logs nobody in.
    clearAlerts();
    // The simulator's desk is made occupied, so KT is refused with a message naming the desk.
    ASSERT_TRUE(sim().restaurant().setTableState(QStringLiteral("A04"), QStringLiteral("占用")));
    screen->loginTextField->setText(QStringLiteral("13800000001"));
    tap(screen->commitButton);
    ASSERT_TRUE(waitForAlert(QStringLiteral("大厅4号桌已被占用")));
    EXPECT_TRUE(nothingInTheAir());
    EXPECT_EQ(received(QStringLiteral("HYCX")), 0);
    EXPECT_EQ(topAs<WaiterFuncKTCtl>(), screen) << "a refused opening stays open";
    // No member lookup runs and no card is stored after a refused opening.
    EXPECT_TRUE(UserInfoModel::shareInstance()->card_no.isEmpty());

    // An accepted one logs the member in for the desk it was opened for, even
    // when another desk is chosen by the time the member reply comes.
    clearAlerts();
    ASSERT_TRUE(sim().restaurant().setTableState(QStringLiteral("A04"), QStringLiteral("空闲")));
    const SeatInfoPtr a04 = table(QStringLiteral("A04"));
    sim().setHandler(QStringLiteral("HYCX"), [this](const possim::SimRequest &request) {
        // Two KT requests by then: the refused one and this accepted one, showing the lookup
        // follows the opening's answer.
        EXPECT_EQ(received(QStringLiteral("KT")), 2) << "after the opening was answered";
        // The member reply is held back 150 ms so the chosen desk can change before it lands.
        return possim::SimReply::delayed(150, possim::SimReply::json(QJsonObject{
                                                  {"operation", "HYCX"},
                                                  {"code", request.json.value("code")},
                                                  {"machine_no", request.json.value("machine_no")},
                                                  {"success_flag", "1"},
                                                  {"card_no", "8800001"},
                                                  {"name", QStringLiteral("林晓")}}));
    });
    tap(screen->commitButton);
    ASSERT_TRUE(waitFor([&] { return !successFlags.isEmpty(); }));
    // Switching the cart's desk after success but before the member reply; the login must still
    // record A04.
    cart().seatInfoSelected = table(QStringLiteral("V01"));
    ASSERT_TRUE(waitFor([] { return UserInfoModel::shareInstance()->card_no == QStringLiteral("8800001"); }));
    EXPECT_EQ(UserInfoModel::shareInstance()->seatInfo, a04);
    EXPECT_EQ(received(QStringLiteral("HYCX")), 1);
    EXPECT_EQ(requestsOf(QStringLiteral("HYCX"))[0].json.value("number").toString(), QStringLiteral("13800000001"));
    EXPECT_TRUE(alertMessages().isEmpty());
}

// While the waiter types the member number, a tap on a head-count number,
// an order mode or the screen's empty space leaves the keyboard in the
// number field: the whole number typed is the one looked up.
TEST_F(OpenTableScreen, TapsOnThePadsLeaveTheKeyboardInTheMemberNumberField)
{
    WaiterFuncKTCtl *screen = openFor(QStringLiteral("A04"));
    ASSERT_TRUE(screen);
    // The window must be active for taps and typed keys to reach the keyboard focus.
    ASSERT_TRUE(activateWindow());
    fingerTap(screen->loginTextField);
    testsupport::typeAtKeyboard(QStringLiteral("13800"));
    struct Case
    {
        const char *name;
        std::function<void()> tapIt;
        QString typed;
    };
    // The three cases type "00", "00" and "01" after "13800", building "13800000001" only if no
    // tap stole the keyboard.
    const std::vector<Case> cases = {
        {"a head-count number", [&] { fingerTap(screen->pads()[0]->myButton(2)); }, QStringLiteral("00")},
        {"an order mode", [&] { fingerTap(screen->btnOrderMode1); }, QStringLiteral("00")},
        {"the screen's empty space",
         [&] { testsupport::fingerTapEmptySpot(screen); },
         QStringLiteral("01")},
    };
    for (const Case &c : cases)
        EXPECT_TRUE(testsupport::keyboardStaysAfter(c.tapIt, screen->loginTextField, c.typed)) << c.name;
    EXPECT_EQ(screen->loginTextField->text(), QStringLiteral("13800000001"));
    // The tap on 2 still chose it while the keyboard stayed in the field.
    EXPECT_EQ(KTNumberView::backgroundOf(screen->pads()[0]->myButton(2)), QColor(Qt::red)) << "the number was chosen";
    tap(screen->commitButton);
    ASSERT_TRUE(waitFor([&] { return received(QStringLiteral("HYCX")) == 1; }));
    EXPECT_EQ(requestsOf(QStringLiteral("HYCX"))[0].json.value("number").toString(), QStringLiteral("13800000001"));
}

// The member number being typed gets the keyboard back after the screen's
// own count refusal, after an opening that failed with the POS down (its
// overlay took the keyboard first), and after the count pad of "更多" closed
// by 确定 or by 关闭: the next keys go on into the number.
TEST_F(OpenTableScreen, TheMemberNumberGetsTheKeyboardBack)
{
    // Waits for the alert with this text and closes it with its first button.
    const auto closeNotice = [](const QString &text) {
        platform::AlertView *notice = waitForAlert(text);
        ASSERT_TRUE(notice) << text.toStdString();
        fingerTap(notice->findChild<QPushButton *>(QStringLiteral("alertButton0")));
    };
    // Opens the keypad with "更多", checks it takes the keyboard, taps 3 and closes it with the
    // given key.
    const auto useCountPad = [](WaiterFuncKTCtl *screen, const QString &closeKey) {
        fingerTap(screen->pads()[0]->myButtonMore);
        InputNumViewCtl *keypad = nullptr;
        ASSERT_TRUE(waitFor([&] { return (keypad = topAs<InputNumViewCtl>()) != nullptr; }));
        ASSERT_TRUE(waitFor([&] { return testsupport::keyboardHolder() == keypad; })) << "the pad takes the keyboard";
        fingerTap(keypad->key(QStringLiteral("3")));
        fingerTap(keypad->key(closeKey));
        ASSERT_TRUE(waitFor([&] { return topAs<WaiterFuncKTCtl>() == screen; }));
    };
    struct Case
    {
        const char *name;
        int opened; // "KT" requests sent
        std::function<void(WaiterFuncKTCtl *)> act;
    };
    // The counts of KT requests differ because only the case with a chosen number gets as far as
    // the dropped request.
    const Case cases[] = {
        {"no count chosen", 0,
         [&](WaiterFuncKTCtl *screen) {
             fingerTap(screen->commitButton);
             // With customer-type pads the refusal text is "请选择各客层的人数", unlike the single-count
             // mode's "请选择人数".
             closeNotice(QStringLiteral("请选择各客层的人数"));
         }},
        {"the POS down", 1,
         [&](WaiterFuncKTCtl *screen) {
             fingerTap(screen->pads()[0]->myButton(2));
             fingerTap(screen->commitButton);
             closeNotice(QStringLiteral("开台失败，请重试"));
         }},
        {"the count pad closed by 确定", 0,
         [&](WaiterFuncKTCtl *screen) { useCountPad(screen, QStringLiteral("sure")); }},
        {"the count pad closed by 关闭", 0,
         [&](WaiterFuncKTCtl *screen) { useCountPad(screen, QStringLiteral("close")); }},
    };
    // Every KT is dropped, so the one case that sends it fails as with the server down.
    sim().setHandler(QStringLiteral("KT"), [](const possim::SimRequest &) { return possim::SimReply::dropped(); });
    for (const Case &c : cases) {
        // Cleared per case so received("KT") counts only this case's requests.
        sim().clearRequests();
        WaiterFuncKTCtl *screen = openFor(QStringLiteral("A04"));
        ASSERT_TRUE(screen) << c.name;
        ASSERT_TRUE(activateWindow()) << c.name;
        fingerTap(screen->loginTextField);
        testsupport::typeAtKeyboard(QStringLiteral("13800"));
        c.act(screen);
        EXPECT_EQ(testsupport::keyboardHolder(), screen->loginTextField) << c.name;
        // "13800" plus "001" gives "13800001" only if the field regained the keyboard.
        testsupport::typeAtKeyboard(QStringLiteral("001"));
        EXPECT_EQ(screen->loginTextField->text(), QStringLiteral("13800001")) << c.name;
        EXPECT_EQ(received(QStringLiteral("KT")), c.opened) << c.name;
        EXPECT_EQ(topAs<WaiterFuncKTCtl>(), screen) << c.name;
        // Each case closes its screen and waits for the cover before opening the next.
        screen->dismiss(false);
        ASSERT_TRUE(waitFor([&] { return topAs<CoverStandIn>() == cover; })) << c.name;
    }
}

TEST_F(OpenTableScreen, FailedMemberLoginIsShownAfterTheOpening)
{
    WaiterFuncKTCtl *screen = openFor(QStringLiteral("A07"));
    ASSERT_TRUE(screen);
    tap(screen->pads()[1]->myButton(2));
    // A member number the simulator does not know.
    screen->loginTextField->setText(QStringLiteral("A99"));
    tap(screen->commitButton);
    // The lookup failure is shown only after the opening itself succeeded and reported its flag.
    ASSERT_TRUE(waitForAlert(QStringLiteral("会员不存在")));
    EXPECT_EQ(successFlags, QStringList{QStringLiteral("1")});
    EXPECT_EQ(received(QStringLiteral("KT")), 1);
    EXPECT_EQ(received(QStringLiteral("HYCX")), 1);
}

TEST_F(OpenTableScreen, FailuresOfTheOpeningAndTheReservation)
{
    struct Case
    {
        const char *name;
        const char *desk;
        const char *state;
        bool reserve;
        // An empty function leaves the simulator's own handler in place.
        std::function<possim::SimReply(const possim::SimRequest &)> reply; // none: the simulator's own
        QString shown;
        bool closes;
    };
    const auto answer = [](const QString &operation, const QString &flag, const QString &message) {
        return [=](const possim::SimRequest &request) {
            return possim::SimReply::json(QJsonObject{{"operation", operation},
                                                      {"code", request.json.value("code")},
                                                      {"machine_no", request.json.value("machine_no")},
                                                      {"success_flag", flag},
                                                      {"message", message}});
        };
    };
    const Case cases[] = {
        {"opening dropped", "A08", "空闲", false, [](const possim::SimRequest &) { return possim::SimReply::dropped(); },
         QStringLiteral("开台失败，请重试"), false},
        {"reservation dropped", "T04", "预订", true,
         [](const possim::SimRequest &) { return possim::SimReply::dropped(); }, QStringLiteral("预订失败，请重试"),
         false},
        {"not JSON", "A08", "空闲", false, [](const possim::SimRequest &) { return possim::SimReply::plain("<html>"); },
         QStringLiteral("JSON 格式错误"), false},
        {"answer of KT to YDKT", "T04", "预订", true, answer("KT", "1", QString()), QStringLiteral("通讯协议格式错误"),
         false},
        {"opening refused without a message", "A08", "空闲", false, answer("KT", "0", QString()),
         QStringLiteral("开台失败"), false},
        {"reservation refused: closes", "A08", "预订", true, {}, QStringLiteral("大厅8号桌当前为空闲，不能预订开台"), true},
    };
    for (const Case &c : cases) {
        clearAlerts();
        sim().clearRequests();
        // The override goes on YDKT for a reservation and on KT otherwise.
        if (c.reply)
            sim().setHandler(QLatin1String(c.reserve ? "YDKT" : "KT"), c.reply);
        WaiterFuncKTCtl *screen = openFor(QLatin1String(c.desk), QString::fromUtf8(c.state));
        ASSERT_TRUE(screen) << c.name;
        EXPECT_EQ(screen->orderButton->isChecked(), c.reserve) << c.name;
        tap(screen->pads()[0]->myButton(2));
        // Watches the screen, which is deleted in the case that closes it.
        const QPointer<WaiterFuncKTCtl> guard(screen);
        tap(screen->commitButton);
        ASSERT_TRUE(waitForAlert(c.shown)) << c.name;
        EXPECT_EQ(sim().requestCount(), 1) << c.name << ": sent once";
        EXPECT_TRUE(successFlags.isEmpty()) << c.name;
        // Every failure removes the progress overlay.
        EXPECT_TRUE(platform::ProgressOverlay::visibleOverlays().isEmpty()) << c.name;
        if (c.closes) {
            EXPECT_EQ(topAs<CoverStandIn>(), cover) << c.name;
        } else {
            ASSERT_TRUE(guard) << c.name;
            EXPECT_EQ(topAs<WaiterFuncKTCtl>(), screen) << c.name;
            // A failed request keeps the screen and the number chosen on it.
            EXPECT_EQ(screen->pads()[0]->myclickNumber, QStringLiteral("2")) << c.name << ": the choices stay";
            screen->dismiss(false);
        }
        // Both handlers are removed so the next case starts from the simulator's own replies; the
        // short spin lets a closed screen finish going away.
        sim().removeHandler(QStringLiteral("KT"));
        sim().removeHandler(QStringLiteral("YDKT"));
        spin(20);
    }
    // None of the failures writes the buffet price or the opening time into the cart.
    EXPECT_EQ(cart().selfHelpMoney, QStringLiteral("0"));
    EXPECT_TRUE(cart().openDeskTime.isEmpty()) << "no failure touches the cart";
}

TEST_F(OpenTableScreen, AcceptedReservationGoesOnLikeAnOpening)
{
    // The simulator's desk must itself be reserved, or YDKT is refused as in the last failure
    // case.
    ASSERT_TRUE(sim().restaurant().setTableState(QStringLiteral("V05"), QStringLiteral("预订")));
    WaiterFuncKTCtl *screen = openFor(QStringLiteral("V05"), QStringLiteral("预订"));
    ASSERT_TRUE(screen);
    tap(screen->btnOrderMode2);
    // In the single-count mode a reservation commits without any head count.
    tap(screen->commitButton); // no head-count needed
    ASSERT_TRUE(waitFor([&] { return !successFlags.isEmpty(); }));
    EXPECT_EQ(platform::ProgressOverlay::textHistory(), QStringList{QStringLiteral("正在预订中...")});
    const auto ydkt = requestsOf(QStringLiteral("YDKT"));
    ASSERT_EQ(ydkt.size(), 1);
    EXPECT_EQ(ydkt[0].json.value("order_mode").toString(), QStringLiteral("1"));
    // The number sent is "0" and no KT is sent at all.
    EXPECT_EQ(ydkt[0].json.value("number").toString(), QStringLiteral("0"));
    EXPECT_EQ(received(QStringLiteral("KT")), 0);
    // Unlike an opening with customer types, the cart's order mode stays "1" here.
    EXPECT_EQ(cart().orderMode, QStringLiteral("1"));
    EXPECT_EQ(cart().manNumberArray.value("man"), QStringLiteral("0"));
    EXPECT_TRUE(sim().restaurant().bills[QStringLiteral("V05")].reserved);
}

TEST_F(OpenTableScreen, CancelSendsNothing)
{
    WaiterFuncKTCtl *screen = openFor(QStringLiteral("A09"));
    ASSERT_TRUE(screen);
    // A number is chosen first, so the cancel is tested with something that could be sent.
    tap(screen->pads()[0]->myButton(2));
    tap(screen->cancelButton);
    // Nothing is waiting on the simulator right after the cancel.
    EXPECT_TRUE(nothingInTheAir());
    ASSERT_TRUE(waitFor([&] { return topAs<CoverStandIn>() == cover; }));
    EXPECT_EQ(sim().requestCount(), 0);
    EXPECT_TRUE(successFlags.isEmpty());
}

