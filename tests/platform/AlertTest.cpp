/*
 * Tests the platform alert layer through the static Alerts facade. Each test builds alerts with
 * notice, confirm or show from an AlertSpec, then answers them either by tapping the real buttons
 * through the input helpers or by calling clickButton. It then checks the completion callbacks,
 * the button index convention, stacking and input blocking, the text formats and the recorded
 * history. Alerts holds shared state across calls: the open alerts in order, the top alert, the
 * history and the record flag. A closed alert is deleted only after platformtest::flushDeletes, so
 * QPointer checks must wait for that call.
 */
#include "platform/Alert.h"
#include "platform/ElidingButton.h"
#include "platform/Screen.h"
#include "support/LabelSweep.h"
#include "support/TestEnv.h"

#include "InputHelpers.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace platform;
using platformtest::tap;
using platformtest::tapAt;

namespace {
// Returns the first descendant push button whose text equals the title exactly, or null when none
// does; an elided button still matches because its text stays the full title.
QPushButton *buttonTitled(AlertView *alert, const QString &title)
{
    for (QPushButton *b : alert->findChildren<QPushButton *>()) {
        if (b->text() == title)
            return b;
    }
    return nullptr;
}
} // namespace

class AlertTest : public platformtest::ShownWindowTest
{
};

TEST_F(AlertTest, NoticeAndConfirmationHaveTheSharedTextsAndAnswers)
{
    int noticeDone = 0;
    AlertView *notice = Alerts::notice(QStringLiteral("下单成功"), [&] { ++noticeDone; });
    EXPECT_EQ(notice->title(), QStringLiteral("通知"));
    EXPECT_EQ(notice->message(), QStringLiteral("下单成功"));
    EXPECT_EQ(notice->buttonTitles(), QStringList{QStringLiteral("好")});
    EXPECT_EQ(notice->parentWidget(), ScreenHost::window());
    EXPECT_EQ(notice->geometry(), ScreenHost::window()->rect());
    EXPECT_TRUE(notice->isVisible());
    tap(buttonTitled(notice, QStringLiteral("好")));
    EXPECT_EQ(noticeDone, 1);
    EXPECT_TRUE(Alerts::openAlerts().isEmpty());

    // The confirmation answers true only on "确定".
    struct Case { QString button; bool answer; };
    // Each pass opens a fresh confirmation, and answer starts empty each time, so a callback that
    // never runs shows up as nullopt rather than the previous pass's value.
    for (const Case &c : {Case{QStringLiteral("确定"), true}, Case{QStringLiteral("取消"), false}}) {
        std::optional<bool> answer;
        AlertView *confirm = Alerts::confirm(QStringLiteral("确定要删除所选的菜品吗"), [&](bool ok) { answer = ok; });
        EXPECT_EQ(confirm->title(), QStringLiteral("提示"));
        EXPECT_EQ(confirm->buttonTitles(), (QStringList{QStringLiteral("取消"), QStringLiteral("确定")}));
        EXPECT_EQ(confirm->cancelButtonIndex(), 0);
        tap(buttonTitled(confirm, c.button));
        EXPECT_EQ(answer, c.answer) << c.button.toStdString();
    }
    // Three entries: the notice and then the two confirmations in the order shown, so entry 1 is
    // the first confirmation.
    ASSERT_EQ(Alerts::history().size(), 3);
    EXPECT_EQ(Alerts::history().at(1).message, QStringLiteral("确定要删除所选的菜品吗"));
}

TEST_F(AlertTest, ButtonIndexesPutCancelFirst)
{
    struct Case { QString cancel; QStringList others; QString tapped; int index; };
    // Convention: a cancel button takes index 0 and the other buttons follow from 1; with no
    // cancel, the others start at 0. Example: no cancel with 一 二 三 makes 三 index 2, while cancel
    // 关闭 with the same three makes 二 index 2 (关闭 0, 一 1, 二 2).
    const Case cases[] = {
        {QStringLiteral("取消"), {QStringLiteral("重试")}, QStringLiteral("重试"), 1},
        {QStringLiteral("取消"), {QStringLiteral("重试")}, QStringLiteral("取消"), 0},
        {QString(), {QStringLiteral("一"), QStringLiteral("二"), QStringLiteral("三")}, QStringLiteral("三"), 2},
        {QStringLiteral("关闭"), {QStringLiteral("一"), QStringLiteral("二"), QStringLiteral("三")}, QStringLiteral("关闭"), 0},
        {QStringLiteral("关闭"), {QStringLiteral("一"), QStringLiteral("二"), QStringLiteral("三")}, QStringLiteral("二"), 2},
    };
    for (const Case &c : cases) {
        AlertSpec spec;
        spec.title = QStringLiteral("通知");
        spec.cancelButton = c.cancel;
        spec.otherButtons = c.others;
        spec.tag = 7;
        int index = -1;
        int tag = 0;
        AlertView *alert = Alerts::show(spec, [&](AlertView *a, int i) {
            index = i;
            tag = a->tag();
        });
        // Without a cancel title there is no cancel button, so the index is -1.
        EXPECT_EQ(alert->cancelButtonIndex(), c.cancel.isEmpty() ? -1 : 0);
        // Taps on the real buttons give the index of the convention.
        tap(buttonTitled(alert, c.tapped));
        EXPECT_EQ(index, c.index) << c.tapped.toStdString();
        EXPECT_EQ(tag, 7);
    }
    AlertSpec plain;
    plain.title = QStringLiteral("t");
    plain.cancelButton = QStringLiteral("好");
    AlertView *alert = Alerts::show(plain);
    // Clicking by a title that no button has returns false and leaves the alert open; an index
    // past the single button is likewise ignored, so the alert stays on top.
    EXPECT_FALSE(alert->clickButton(QStringLiteral("没有")));
    alert->clickButton(5); // out of range: ignored
    EXPECT_EQ(Alerts::topAlert(), alert);
}

TEST_F(AlertTest, LongButtonTitlesEndInAnEllipsisInsideThePanel)
{
    // A serving mode's name of 30 characters: stacked with two others, and
    // side by side with the cancel button.
    const QString longName = QStringLiteral("即起长名称之特别说明文字长名称之特别说明文字长名称之特别说明");
    ASSERT_EQ(longName.size(), 30);
    // The first row stacks the long title with two short ones; the second leaves it alone beside
    // 关闭.
    const QList<QStringList> rows = {{longName, QStringLiteral("叫起"), QStringLiteral("加急")}, {longName}};
    for (const QStringList &others : rows) {
        AlertSpec spec;
        spec.title = QStringLiteral("起菜方式");
        spec.cancelButton = QStringLiteral("关闭");
        spec.otherButtons = others;
        int index = -1;
        AlertView *alert = Alerts::show(spec, [&](AlertView *, int i) { index = i; });
        QWidget *panel = alert->findChild<QWidget *>(QStringLiteral("alertPanel"));
        ASSERT_NE(panel, nullptr);
        // The panel keeps a fixed width of 300, so the 30-character title has to shrink rather
        // than widen the panel.
        EXPECT_EQ(panel->width(), 300);
        auto *button = qobject_cast<ElidingButton *>(buttonTitled(alert, longName));
        ASSERT_NE(button, nullptr);
        EXPECT_TRUE(button->isElided());
        EXPECT_TRUE(button->shownText().endsWith(QChar(0x2026))) << button->shownText().toStdString();
        EXPECT_TRUE(button->shownText().startsWith(QStringLiteral("即起长名称")));
        EXPECT_LE(button->geometry().right(), panel->width());
        EXPECT_GT(testsupport::expectNothingCut(alert, "alert"), int(others.size()));
        auto *close = qobject_cast<ElidingButton *>(buttonTitled(alert, QStringLiteral("关闭")));
        ASSERT_NE(close, nullptr);
        EXPECT_FALSE(close->isElided());
        tap(button);
        // In both rows the long name is the first of the other buttons, so it answers as index 1
        // after 关闭 at 0.
        EXPECT_EQ(index, 1) << "an elided title still answers as itself";
    }
}

TEST_F(AlertTest, MessageIsPlainText)
{
    // The markup must appear literally: every label in the alert uses plain text format, so tags,
    // entities and links are never rendered.
    const QString markup = QStringLiteral("<b>粗</b> & <a href='x'>link</a><br>");
    AlertView *alert = Alerts::notice(markup);
    auto *label = alert->findChild<QLabel *>(QStringLiteral("alertMessage"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->textFormat(), Qt::PlainText);
    EXPECT_EQ(label->text(), markup);
    for (QLabel *l : alert->findChildren<QLabel *>())
        EXPECT_EQ(l->textFormat(), Qt::PlainText);
}

TEST_F(AlertTest, TwoAlertsStackAndCloseSeparately)
{
    QStringList done;
    AlertView *first = Alerts::notice(QStringLiteral("一"), [&] { done << QStringLiteral("一"); });
    AlertView *second = Alerts::notice(QStringLiteral("二"), [&] { done << QStringLiteral("二"); });
    EXPECT_EQ(Alerts::openAlerts(), (QList<AlertView *>{first, second}));
    EXPECT_EQ(Alerts::topAlert(), second);

    // The newer alert is on top: a tap on the shared button position hits it.
    QWidget *window = ScreenHost::window();
    QPushButton *firstOk = buttonTitled(first, QStringLiteral("好"));
    // The tap goes to whatever widget lies at that window point; because both alerts place their
    // button at the same spot, the newer alert receives it.
    QWidget *hit = tapAt(window, firstOk->mapTo(window, firstOk->rect().center()));
    EXPECT_TRUE(second->isAncestorOf(hit));
    EXPECT_EQ(done, QStringList{QStringLiteral("二")});
    EXPECT_EQ(Alerts::openAlerts(), QList<AlertView *>{first});
    EXPECT_TRUE(first->isVisible());

    // Once the newer alert has closed, the older one answers its own button.
    tap(firstOk);
    EXPECT_EQ(done, (QStringList{QStringLiteral("二"), QStringLiteral("一")}));
    EXPECT_EQ(Alerts::topAlert(), nullptr);
}

TEST_F(AlertTest, OlderAlertTakesNoInputWhileANewerOneIsOpen)
{
    int firstDone = 0;
    AlertView *first = Alerts::notice(QStringLiteral("一"), [&] { ++firstDone; });
    Alerts::notice(QStringLiteral("二"));
    tap(buttonTitled(first, QStringLiteral("好")));
    EXPECT_EQ(firstDone, 0);
    EXPECT_EQ(Alerts::openAlerts().size(), 2);
}

TEST_F(AlertTest, AlertTakesInputFromTheScreenBeneath)
{
    auto *screen = new Screen;
    auto *button = new QPushButton(QStringLiteral("下单"), screen);
    button->setGeometry(462, 359, 100, 50); // under the alert's panel
    int clicks = 0;
    QObject::connect(button, &QPushButton::clicked, [&] { ++clicks; });
    screen->makeRoot();
    tap(button);
    ASSERT_EQ(clicks, 1);

    Alerts::notice(QStringLiteral("服务器连接失败"));
    // While the alert is open, neither the tap on the screen's button nor the tap on the dimmed
    // area reaches the screen, so clicks stays at 1.
    tap(button);                                   // sent straight to it
    tapAt(ScreenHost::window(), QPoint(20, 20));   // a tap on the dimmed part
    EXPECT_EQ(clicks, 0 + 1);
    EXPECT_EQ(Alerts::openAlerts().size(), 1);     // the dimmed part does not close it

    // The notice's only button closes it, after which the screen's button takes taps again.
    Alerts::topAlert()->clickButton(0);
    tap(button);
    EXPECT_EQ(clicks, 2);
}

TEST_F(AlertTest, TextFieldAlertReadsItsInput)
{
    AlertSpec spec;
    spec.title = QStringLiteral("修改只数");
    spec.cancelButton = QStringLiteral("取消");
    spec.otherButtons = {QStringLiteral("保存")};
    spec.input = AlertSpec::Input::PlainText;
    spec.placeholder = QStringLiteral("只数");
    QString typed;
    AlertView *alert = Alerts::show(spec, [&](AlertView *a, int index) {
        // Only the 保存 button (index 1, after cancel at 0) reads the field; cancelling leaves typed
        // empty.
        if (index == 1)
            typed = a->inputText();
    });
    ASSERT_NE(alert->textField(), nullptr);
    EXPECT_EQ(alert->textField()->placeholderText(), QStringLiteral("只数"));
    EXPECT_EQ(alert->textField()->echoMode(), QLineEdit::Normal);
    platformtest::typeText(alert->textField(), QStringLiteral("12"));
    EXPECT_TRUE(alert->clickButton(QStringLiteral("保存")));
    EXPECT_EQ(typed, QStringLiteral("12"));

    // The same spec is reused with only its input mode changed: Secure gives a password field and
    // None gives no field.
    spec.input = AlertSpec::Input::Secure;
    AlertView *secure = Alerts::show(spec);
    EXPECT_EQ(secure->textField()->echoMode(), QLineEdit::Password);
    spec.input = AlertSpec::Input::None;
    EXPECT_EQ(Alerts::show(spec)->textField(), nullptr);
}

TEST_F(AlertTest, CompletionRunsOnceAndMayShowTheNextAlert)
{
    int runs = 0;
    AlertView *first = Alerts::notice(QStringLiteral("一"), [&] {
        ++runs;
        Alerts::notice(QStringLiteral("二"));
    });
    first->clickButton(0);
    // A second click on an alert that has already closed does not run the completion again.
    first->clickButton(0);
    EXPECT_EQ(runs, 1);
    ASSERT_NE(Alerts::topAlert(), nullptr);
    EXPECT_EQ(Alerts::topAlert()->message(), QStringLiteral("二"));
    QPointer<AlertView> closed(first);
    EXPECT_FALSE(closed.isNull()); // still readable right after its completion
    // Pending deletions are processed here, which is what finally destroys the closed alert.
    platformtest::flushDeletes();
    EXPECT_TRUE(closed.isNull());
}

TEST_F(AlertTest, HistoryIsKeptOnlyWhenAsked)
{
    // The application keeps no history: it runs all day.
    Alerts::clearHistory();
    // With recording off, an alert that is shown leaves no history entry; turning recording back
    // on records only later alerts.
    Alerts::setRecordHistory(false);
    Alerts::notice(QStringLiteral("一"));
    EXPECT_TRUE(Alerts::history().isEmpty());
    Alerts::setRecordHistory(true);
    Alerts::notice(QStringLiteral("二"));
    ASSERT_EQ(Alerts::history().size(), 1);
    EXPECT_EQ(Alerts::history().first().message, QStringLiteral("二"));
    // Closes and clears everything so that later tests start with no open alerts and an empty
    // history.
    Alerts::dismissAll();
    Alerts::clearHistory();
}

TEST_F(AlertTest, DismissAllClosesWithoutCompletionsAndHistoryClears)
{
    int runs = 0;
    QPointer<AlertView> a = Alerts::notice(QStringLiteral("一"), [&] { ++runs; });
    QPointer<AlertView> b = Alerts::confirm(QStringLiteral("二"), [&](bool) { ++runs; });
    // Closing this way runs neither completion and leaves both alerts in the history until
    // clearHistory is called.
    Alerts::dismissAll();
    EXPECT_TRUE(Alerts::openAlerts().isEmpty());
    EXPECT_EQ(Alerts::history().size(), 2);
    platformtest::flushDeletes();
    EXPECT_TRUE(a.isNull() && b.isNull());
    EXPECT_EQ(runs, 0);
    Alerts::clearHistory();
    EXPECT_TRUE(Alerts::history().isEmpty());
}
