// Where the keyboard goes in the window: a tap gives it to a text field and
// to nothing else, and a field that leaves the screen takes it along instead
// of handing it to the next field. Taps and keys come as the window system
// delivers them, in the active window.
#include "platform/Alert.h"
#include "platform/ProgressOverlay.h"
#include "platform/Screen.h"
#include "support/Gestures.h"
#include "support/ScreenWaits.h"
#include "support/TestEnv.h"

#include "InputHelpers.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QTextEdit>
#include <QVBoxLayout>

using namespace platform;
using testsupport::fingerTap;
using testsupport::fingerTapAt;
using testsupport::keyboardHolder;
using testsupport::keyboardStaysAfter;
using testsupport::TapCase;
using testsupport::typeAtKeyboard;

namespace {

// A screen as the app builds them: fields, a list of buttons that take no
// focus inside a scroll area, plain buttons and labels, and a pop-up panel
// with a field of its own, laid out before a second field.
class FieldsScreen : public Screen
{
public:
    FieldsScreen()
    {
        setObjectName(QStringLiteral("fieldsScreen"));
        auto *layout = new QVBoxLayout(this);
        field = new QLineEdit(this);
        layout->addWidget(field);

        popUp = new QWidget(this);
        auto *popUpLayout = new QVBoxLayout(popUp);
        popUpField = new QLineEdit(popUp);
        popUpLayout->addWidget(popUpField);
        layout->addWidget(popUp);

        list = new QScrollArea(this);
        auto *content = new QWidget;
        auto *contentLayout = new QVBoxLayout(content);
        for (int i = 0; i < 3; ++i) {
            auto *cellButton = new QPushButton(QStringLiteral("cell %1").arg(i), content);
            cellButton->setFocusPolicy(Qt::NoFocus);
            cellButton->setFixedHeight(40);
            contentLayout->addWidget(cellButton);
            cellButtons.append(cellButton);
        }
        contentLayout->addSpacing(200);
        list->setWidget(content);
        list->setFixedHeight(200);
        layout->addWidget(list);

        button = new QPushButton(QStringLiteral("button"), this);
        layout->addWidget(button);
        label = new QLabel(QStringLiteral("selectable label"), this);
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        layout->addWidget(label);
        itemList = new QListWidget(this);
        itemList->addItems({QStringLiteral("a"), QStringLiteral("b")});
        layout->addWidget(itemList);
        readOnlyText = new QTextEdit(this);
        readOnlyText->setReadOnly(true);
        readOnlyText->setPlainText(QStringLiteral("notes"));
        layout->addWidget(readOnlyText);
        secondField = new QLineEdit(this);
        layout->addWidget(secondField);
    }

    QLineEdit *field = nullptr;
    QWidget *popUp = nullptr;
    QLineEdit *popUpField = nullptr;
    QScrollArea *list = nullptr;
    QList<QPushButton *> cellButtons;
    QPushButton *button = nullptr;
    QLabel *label = nullptr;
    QListWidget *itemList = nullptr;
    QTextEdit *readOnlyText = nullptr;
    QLineEdit *secondField = nullptr;
};

class TouchFocusTest : public platformtest::ShownWindowTest
{
protected:
    void SetUp() override
    {
        ShownWindowTest::SetUp();
        screen = new FieldsScreen;
        screen->makeRoot();
        testsupport::flush();
        ASSERT_TRUE(testsupport::activateWindow());
    }
    FieldsScreen *screen = nullptr;
};

} // namespace

TEST_F(TouchFocusTest, ATapOnAnythingButATextFieldLeavesTheKeyboardInTheField)
{
    const std::vector<TapCase> cases = {
        {"a cell's button in a scroll area", [this] { fingerTap(screen->cellButtons[1]); }},
        {"the list's empty space", [this] { fingerTapAt(screen->list->viewport(), QPoint(20, 190)); }},
        {"a plain button", [this] { fingerTap(screen->button); }},
        {"a selectable label", [this] { fingerTap(screen->label); }},
        {"a row of an item list", [this] { fingerTapAt(screen->itemList->viewport(), QPoint(10, 5)); }},
        {"a read-only text", [this] { fingerTapAt(screen->readOnlyText->viewport(), QPoint(5, 5)); }},
        {"the screen between widgets", [this] { fingerTapAt(screen, QPoint(2, 2)); }},
    };
    for (const auto &c : cases) {
        screen->field->clear();
        fingerTap(screen->field);
        ASSERT_EQ(keyboardHolder(), screen->field) << c.name;
        EXPECT_TRUE(keyboardStaysAfter(c.tapIt, screen->field, QStringLiteral("k"))) << c.name;
        EXPECT_EQ(screen->field->text(), QStringLiteral("k")) << c.name;
    }
    EXPECT_TRUE(screen->secondField->text().isEmpty());
}

TEST_F(TouchFocusTest, ATapOnAnotherTextFieldTakesTheKeyboard)
{
    fingerTap(screen->field);
    fingerTap(screen->secondField);
    typeAtKeyboard(QStringLiteral("s"));
    EXPECT_EQ(screen->secondField->text(), QStringLiteral("s"));
    EXPECT_TRUE(screen->field->text().isEmpty());
}

TEST_F(TouchFocusTest, AHiddenFieldTakesTheKeyboardAlongAndTheNextFieldGetsNoKey)
{
    screen->secondField->setText(QStringLiteral("4"));
    fingerTap(screen->popUpField);
    typeAtKeyboard(QStringLiteral("m"));
    screen->popUp->hide();
    EXPECT_EQ(keyboardHolder(), screen);
    typeAtKeyboard(QStringLiteral("2"));
    EXPECT_EQ(screen->field->text(), QString());
    EXPECT_EQ(screen->secondField->text(), QStringLiteral("4"));
    EXPECT_EQ(screen->popUpField->text(), QStringLiteral("m"));

    // The field itself hidden, with no screen around it: the window keeps the keyboard.
    auto *loose = new QLineEdit(ScreenHost::window());
    loose->show();
    fingerTap(loose);
    ASSERT_EQ(keyboardHolder(), loose);
    loose->hide();
    EXPECT_EQ(keyboardHolder(), screen) << "the screen on display";
    typeAtKeyboard(QStringLiteral("3"));
    EXPECT_EQ(screen->secondField->text(), QStringLiteral("4"));
    EXPECT_EQ(screen->field->text(), QString());
}

TEST_F(TouchFocusTest, ADismissedScreenHandsNoFieldBeneathTheKeyboard)
{
    // A pop-up screen: the one beneath stays on display, fields and all.
    auto *over = new FieldsScreen;
    over->setObjectName(QStringLiteral("over"));
    over->setFixedSize(400, 600);
    screen->present(over, false, {}, PresentationStyle::Custom);
    testsupport::flush();
    fingerTap(over->field);
    typeAtKeyboard(QStringLiteral("o"));
    over->dismiss(false);
    testsupport::flush();
    EXPECT_EQ(keyboardHolder(), screen);
    typeAtKeyboard(QStringLiteral("9"));
    EXPECT_EQ(screen->field->text(), QString());
    EXPECT_EQ(screen->secondField->text(), QString());
    EXPECT_EQ(screen->popUpField->text(), QString());
}

// While the window is not the active one, a field that hides still takes the
// keyboard along: activated again, the window gives it to no other field.
// Minimised and restored, the window keeps it in the field.
TEST_F(TouchFocusTest, TheWindowInactiveOrMinimisedChangesNothingOfThat)
{
    screen->secondField->setText(QStringLiteral("4"));
    fingerTap(screen->popUpField);
    QWidget other;
    other.setGeometry(0, 0, 100, 100);
    other.show();
    other.activateWindow();
    ASSERT_TRUE(testsupport::waitUntil([&] { return other.isActiveWindow(); }));
    screen->popUp->hide();
    other.hide();
    ASSERT_TRUE(testsupport::activateWindow());
    EXPECT_EQ(keyboardHolder(), screen);
    typeAtKeyboard(QStringLiteral("7"));
    EXPECT_EQ(screen->secondField->text(), QStringLiteral("4"));
    EXPECT_EQ(screen->field->text(), QString());

    fingerTap(screen->field);
    QWidget *window = ScreenHost::window();
    window->setWindowState(Qt::WindowMinimized);
    testsupport::flush();
    window->setWindowState(Qt::WindowNoState);
    window->show();
    testsupport::flush();
    ASSERT_TRUE(testsupport::activateWindow());
    EXPECT_EQ(keyboardHolder(), screen->field);
    typeAtKeyboard(QStringLiteral("m"));
    EXPECT_EQ(screen->field->text(), QStringLiteral("m"));
}

// The keyboard of a closing alert or overlay goes to what still covers the
// screen: the alert beneath, with its field; an overlay gives it back only
// to a widget still on display.
TEST_F(TouchFocusTest, AlertsAndOverlaysOverOneAnotherKeepTheKeyboardOnTop)
{
    AlertSpec asking;
    asking.title = QStringLiteral("修改价格");
    asking.cancelButton = QStringLiteral("取消");
    asking.input = AlertSpec::Input::PlainText;
    AlertView *below = Alerts::show(asking);
    AlertView *above = Alerts::notice(QStringLiteral("请输入数字"));
    fingerTap(above->findChild<QPushButton *>(QStringLiteral("alertButton0")));
    EXPECT_EQ(keyboardHolder(), below->textField());
    typeAtKeyboard(QStringLiteral("2"));
    EXPECT_EQ(below->textField()->text(), QStringLiteral("2"));
    below->clickButton(0);
    EXPECT_EQ(keyboardHolder(), screen);

    fingerTap(screen->popUpField);
    ProgressOverlay *overlay = ProgressOverlay::showOver(screen, QStringLiteral("正在发送..."));
    screen->popUp->hide();
    overlay->remove();
    EXPECT_EQ(keyboardHolder(), screen);
    typeAtKeyboard(QStringLiteral("5"));
    EXPECT_EQ(screen->popUpField->text(), QString());
}

// A field made editable once shown takes the keyboard at a tap; made
// read-only again, it no longer does.
TEST_F(TouchFocusTest, AFieldThatBecomesEditableTakesTheKeyboardAtATap)
{
    auto *later = new QLineEdit(screen);
    later->setReadOnly(true);
    later->setGeometry(300, 2, 100, 30);
    later->show();
    testsupport::flush();
    fingerTap(screen->field);
    fingerTap(later);
    EXPECT_EQ(keyboardHolder(), screen->field);
    later->setReadOnly(false);
    fingerTap(later);
    EXPECT_EQ(keyboardHolder(), later);
    typeAtKeyboard(QStringLiteral("e"));
    EXPECT_EQ(later->text(), QStringLiteral("e"));
    fingerTap(screen->field);
    later->setReadOnly(true);
    fingerTap(later);
    EXPECT_EQ(keyboardHolder(), screen->field);
}
