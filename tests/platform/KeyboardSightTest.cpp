// The keyboard and the user's sight: a field scrolled out of its view or
// covered by a widget the program puts over it gives up the keyboard, one
// still in view keeps it; an alert gives the keyboard back, as it closes, to
// the field that had it. Taps and keys come as the window system delivers
// them, in the active window.
#include "platform/Alert.h"
#include "platform/ProgressOverlay.h"
#include "platform/Screen.h"
#include "support/Gestures.h"
#include "support/ScreenWaits.h"
#include "support/TestEnv.h"

#include "InputHelpers.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

using namespace platform;
using testsupport::fingerTap;
using testsupport::keyboardHolder;
using testsupport::typeAtKeyboard;

namespace {

// Fields at fixed places: two on the screen (a panel hidden over the first),
// two in a scroll area's content
// beside them, an empty strip of rows across the screen's middle, stacked
// over everything else, and below it a field at the foot of a plain box and
// one at the foot of a box that lays it out.
class SightScreen : public Screen
{
public:
    SightScreen()
    {
        setObjectName(QStringLiteral("sightScreen"));
        field = new QLineEdit(this);
        field->setObjectName(QStringLiteral("field"));
        field->setGeometry(100, 100, 200, 30);
        nextField = new QLineEdit(this);
        nextField->setObjectName(QStringLiteral("nextField"));
        nextField->setGeometry(100, 140, 200, 30);
        panelOverField = new QWidget(this);
        panelOverField->setGeometry(80, 90, 300, 60);
        panelOverField->hide();

        area = new QScrollArea(this);
        area->setGeometry(400, 100, 300, 200);
        auto *content = new QWidget;
        content->resize(280, 600);
        areaField = new QLineEdit(content);
        areaField->setObjectName(QStringLiteral("areaField"));
        areaField->setGeometry(20, 250, 200, 30);
        areaNextField = new QLineEdit(content);
        areaNextField->setObjectName(QStringLiteral("areaNextField"));
        areaNextField->setGeometry(20, 290, 200, 30);
        area->setWidget(content);

        rows = new QWidget(this);
        rows->setObjectName(QStringLiteral("rows"));
        rows->setGeometry(0, 330, 1024, 200);

        box = new QWidget(this);
        box->setGeometry(100, 560, 200, 100);
        boxField = new QLineEdit(box);
        boxField->setObjectName(QStringLiteral("boxField"));
        boxField->setGeometry(0, 60, 200, 30);

        column = new QWidget(this);
        column->setGeometry(400, 560, 200, 150);
        auto *columnLayout = new QVBoxLayout(column);
        columnLayout->addStretch();
        columnField = new QLineEdit(column);
        columnField->setObjectName(QStringLiteral("columnField"));
        columnLayout->addWidget(columnField);
    }

    QStringList texts() const
    {
        return {field->text(),     nextField->text(), areaField->text(),
                areaNextField->text(), boxField->text(),  columnField->text()};
    }

    QLineEdit *field = nullptr;
    QLineEdit *nextField = nullptr;
    QWidget *panelOverField = nullptr; // hidden
    QScrollArea *area = nullptr;
    QLineEdit *areaField = nullptr;
    QLineEdit *areaNextField = nullptr;
    QWidget *rows = nullptr;
    QWidget *box = nullptr;
    QLineEdit *boxField = nullptr;
    QWidget *column = nullptr;
    QLineEdit *columnField = nullptr;
};

class KeyboardSightTest : public platformtest::ShownWindowTest
{
protected:
    void SetUp() override
    {
        ShownWindowTest::SetUp();
        screen = new SightScreen;
        screen->makeRoot();
        testsupport::flush();
        ASSERT_TRUE(testsupport::activateWindow());
    }

    // The field tapped, emptied of what earlier cases typed.
    void tapAfresh(QLineEdit *field)
    {
        for (QLineEdit *f : screen->findChildren<QLineEdit *>())
            f->clear();
        fingerTap(field);
        ASSERT_EQ(keyboardHolder(), field);
    }

    // After the keyboard left field: it is with the screen, and a key typed
    // reaches no field.
    void expectNoFieldTakesKeys(const char *name)
    {
        EXPECT_EQ(keyboardHolder(), screen) << name;
        const QStringList before = screen->texts();
        typeAtKeyboard(QStringLiteral("k"));
        EXPECT_EQ(screen->texts(), before) << name;
    }

    // After "a" went into field and a cover came and went: with the
    // keyboard back, the next key goes into the field; without, into none.
    void expectKeysBackIn(QLineEdit *field, bool back, const char *name)
    {
        if (back) {
            EXPECT_EQ(keyboardHolder(), field) << name;
            typeAtKeyboard(QStringLiteral("b"));
            EXPECT_EQ(field->text(), QStringLiteral("ab")) << name;
        } else {
            expectNoFieldTakesKeys(name);
            EXPECT_EQ(field->text(), QStringLiteral("a")) << name;
        }
    }

    SightScreen *screen = nullptr;
};

} // namespace

// A scroll moves the area's content, a squeeze shrinks the view: the field
// keeps the keyboard while a strip of it shows, and gives it up once none
// does, however it came out of view. A squeeze is judged once the widgets
// are laid out: a layout that keeps the field in view keeps it the keyboard.
TEST_F(KeyboardSightTest, AFieldMovedOutOfItsViewGivesUpTheKeyboard)
{
    struct Case
    {
        const char *name;
        QLineEdit *field;
        int scrolledTo; // the area's field: its top at 250 - scrolledTo in a view about 198 high
        std::function<void()> move;
        bool keeps;
    };
    SightScreen *s = screen;
    QScrollArea *area = s->area;
    QScrollBar *bar = area->verticalScrollBar();
    const Case cases[] = {
        {"scrolled past by the program", s->areaField, 150, [&] { bar->setValue(0); }, false},
        {"scrolled past the other way", s->areaField, 150, [&] { bar->setValue(290); }, false},
        {"scrolled to a strip of it", s->areaField, 150, [&] { bar->setValue(60); }, true},
        {"scrolled past by a wheel turn", s->areaField, 230, [&] { testsupport::wheelOver(area, QPoint(0, -120)); },
         false},
        {"the view squeezed away from it", s->areaField, 150, [&] { area->resize(300, 60); }, false},
        {"the view squeezed to a strip of it", s->areaField, 150, [&] { area->resize(300, 110); }, true},
        {"its box squeezed away from it", s->boxField, 0, [&] { s->box->resize(200, 50); }, false},
        {"its box squeezed to a strip of it", s->boxField, 0, [&] { s->box->resize(200, 70); }, true},
        {"its box squeezed, the box's layout moving it up", s->columnField, 0, [&] { s->column->resize(200, 60); },
         true},
    };
    for (const Case &c : cases) {
        area->resize(300, 200);
        bar->setValue(c.scrolledTo);
        s->box->resize(200, 100);
        s->column->resize(200, 150);
        testsupport::flush();
        tapAfresh(c.field);
        typeAtKeyboard(QStringLiteral("a"));
        c.move();
        testsupport::flush();
        if (c.keeps) {
            EXPECT_EQ(keyboardHolder(), c.field) << c.name;
            typeAtKeyboard(QStringLiteral("b"));
            EXPECT_EQ(c.field->text(), QStringLiteral("ab")) << c.name;
        } else {
            expectNoFieldTakesKeys(c.name);
            EXPECT_EQ(c.field->text(), QStringLiteral("a")) << c.name;
        }
    }
}

// A widget shown or raised over the field takes the keyboard from it when it
// covers the field's middle, or when it is a panel of the screen over the
// screen's middle; one beside it, beneath it, letting taps through, deep in
// another widget, or a pop-up window leaves the keyboard in the field.
TEST_F(KeyboardSightTest, AWidgetPutOverTheFieldTakesTheKeyboardFromIt)
{
    struct Case
    {
        const char *name;
        std::function<QWidget *()> put; // shows or raises the widget and returns it
        bool keeps;
    };
    // A plain panel of the screen at rect, hidden.
    auto panel = [this](const QRect &rect) {
        auto *w = new QWidget(screen);
        w->setAttribute(Qt::WA_StyledBackground, true);
        w->setStyleSheet(QStringLiteral("background: white;"));
        w->setGeometry(rect);
        w->hide();
        return w;
    };
    const QRect overField(80, 90, 300, 60);
    const Case cases[] = {
        {"a panel shown over it",
         [&] {
             QWidget *w = panel(overField);
             w->show();
             return w;
         },
         false},
        {"a panel raised over it",
         [&] {
             QWidget *w = panel(overField);
             w->stackUnder(screen->field);
             w->show();
             EXPECT_EQ(keyboardHolder(), screen->field) << "shown beneath it";
             w->raise();
             return w;
         },
         false},
        {"a panel of the screen over the screen's middle, clear of the field",
         [&] {
             QWidget *w = panel(QRect(312, 284, 400, 200));
             w->show();
             return w;
         },
         false},
        {"a panel over its end, clear of its middle",
         [&] {
             QWidget *w = panel(QRect(250, 90, 100, 60));
             w->show();
             return w;
         },
         true},
        {"a panel beside it",
         [&] {
             QWidget *w = panel(QRect(320, 90, 60, 90));
             w->show();
             return w;
         },
         true},
        {"a row shown in a strip across the screen's middle",
         [&] {
             auto *row = new QLabel(QStringLiteral("row"), screen->rows);
             row->setGeometry(312, 0, 400, 60);
             row->show();
             return row;
         },
         true},
        {"a label over it that lets taps through",
         [&] {
             auto *label = new QLabel(QStringLiteral("hint"), screen);
             label->setAttribute(Qt::WA_TransparentForMouseEvents);
             label->setGeometry(overField);
             label->show();
             return label;
         },
         true},
        {"a pop-up window over it all",
         [&] {
             auto *popUp = new QWidget(screen, Qt::Popup);
             popUp->setGeometry(QRect(screen->mapToGlobal(QPoint(0, 0)), screen->size()));
             popUp->show();
             return popUp;
         },
         true},
    };
    for (const Case &c : cases) {
        tapAfresh(screen->field);
        typeAtKeyboard(QStringLiteral("a"));
        QWidget *put = c.put();
        testsupport::flush();
        if (c.keeps)
            EXPECT_EQ(keyboardHolder(), screen->field) << c.name;
        else
            EXPECT_EQ(keyboardHolder(), screen) << c.name;
        delete put;
        testsupport::flush();
        expectKeysBackIn(screen->field, c.keeps, c.name);
    }
}

// An alert closed by a tap on its button gives the keyboard back to the field
// that had it when it opened, while that field is still in view and
// editable, before the completion runs; where no field had it, none gets it.
TEST_F(KeyboardSightTest, AnAlertGivesTheKeyboardBackToTheFieldThatHadIt)
{
    struct Case
    {
        const char *name;
        QLineEdit *tapped; // nullptr: the screen has the keyboard
        std::function<void()> beforeAlert;
        std::function<void()> whileOpen;
        std::function<void()> completion;
        QLineEdit *expected; // nullptr: no field gets it
    };
    SightScreen *s = screen;
    const Case cases[] = {
        {"the field that had it", s->field, {}, {}, {}, s->field},
        {"a field in a scroll area", s->areaField, {}, {}, {}, s->areaField},
        {"no field had it", nullptr, {}, {}, {}, nullptr},
        {"the screen took it from the field a turn before", s->field,
         [s] {
             s->field->clearFocus();
             testsupport::flush();
         },
         {}, {}, nullptr},
        {"the screen ends the field's editing as the alert opens", s->field, [s] { s->field->clearFocus(); }, {}, {},
         s->field},
        {"the screen gives another field the keyboard while it is open", s->field, {},
         [s] { s->nextField->setFocus(); }, {}, s->nextField},
        {"the field hidden meanwhile", s->field, {}, [s] { s->field->hide(); }, {}, nullptr},
        {"the field made read-only meanwhile", s->field, {}, [s] { s->field->setReadOnly(true); }, {}, nullptr},
        {"the field disabled meanwhile", s->field, {}, [s] { s->field->setEnabled(false); }, {}, nullptr},
        {"the field scrolled out meanwhile", s->areaField, {}, [s] { s->area->verticalScrollBar()->setValue(0); },
         {}, nullptr},
        {"a panel shown over the field meanwhile", s->field, {}, [s] { s->panelOverField->show(); }, {}, nullptr},
        {"the completion moves it on", s->field, {}, {}, [s] { s->nextField->setFocus(); }, s->nextField},
    };
    for (const Case &c : cases) {
        s->field->show();
        s->panelOverField->hide();
        s->field->setReadOnly(false);
        s->field->setEnabled(true);
        s->area->verticalScrollBar()->setValue(150);
        testsupport::flush();
        if (c.tapped) {
            tapAfresh(c.tapped);
        } else {
            s->setFocus();
            ASSERT_EQ(keyboardHolder(), s);
        }
        if (c.beforeAlert)
            c.beforeAlert();
        QWidget *holderInCompletion = nullptr;
        AlertView *alert = Alerts::notice(QStringLiteral("会员不存在"), [&] {
            holderInCompletion = keyboardHolder();
            if (c.completion)
                c.completion();
        });
        EXPECT_NE(keyboardHolder(), c.tapped) << c.name << ": the alert takes the keyboard";
        if (c.whileOpen)
            c.whileOpen();
        fingerTap(alert->findChild<QPushButton *>(QStringLiteral("alertButton0")));
        if (c.expected) {
            EXPECT_EQ(holderInCompletion, c.completion ? c.tapped : c.expected)
                << c.name << ": given back before the completion";
        } else {
            EXPECT_EQ(keyboardHolder(), s) << c.name;
            const QStringList before = s->texts();
            typeAtKeyboard(QStringLiteral("k"));
            EXPECT_EQ(s->texts(), before) << c.name;
            continue;
        }
        EXPECT_EQ(keyboardHolder(), c.expected) << c.name;
        typeAtKeyboard(QStringLiteral("k"));
        EXPECT_EQ(c.expected->text(), QStringLiteral("k")) << c.name;
    }
}

// The alert's buttons show with it, in the middle of the window: a field
// lying where they show is not taken for a field a panel was put over, and
// gets the keyboard back as the alert closes.
TEST_F(KeyboardSightTest, AFieldWhereTheAlertsButtonsShowGetsTheKeyboardBack)
{
    AlertView *probe = Alerts::notice(QStringLiteral("请选择各客层的人数"));
    QWidget *probeButton = probe->findChild<QPushButton *>(QStringLiteral("alertButton0"));
    ASSERT_TRUE(probeButton);
    const QPoint buttonMiddle = probeButton->mapTo(probe, probeButton->rect().center());
    fingerTap(probeButton);
    auto *middle = new QLineEdit(screen);
    middle->resize(200, 30);
    middle->move(buttonMiddle - QPoint(100, 15));
    middle->show();
    testsupport::flush();
    tapAfresh(middle);
    typeAtKeyboard(QStringLiteral("a"));
    AlertView *alert = Alerts::notice(QStringLiteral("请选择各客层的人数"));
    QWidget *button = alert->findChild<QPushButton *>(QStringLiteral("alertButton0"));
    ASSERT_TRUE(button->geometry().translated(button->parentWidget()->mapTo(alert, QPoint())).contains(
        middle->geometry().center()))
        << "the field lies beneath the button";
    fingerTap(button);
    EXPECT_EQ(keyboardHolder(), middle);
    typeAtKeyboard(QStringLiteral("b"));
    EXPECT_EQ(middle->text(), QStringLiteral("ab"));
}

// Alerts over one another: the top one closing gives the keyboard back to the
// field of the alert beneath, that one to the screen's field; an alert that
// its predecessor's completion opens records the field given back. An alert
// closing beneath another alert or an overlay gives nothing back; closed all
// at once between tests, alerts give nothing back.
TEST_F(KeyboardSightTest, AlertsOverOneAnotherGiveTheKeyboardBackInTurn)
{
    fingerTap(screen->field);
    AlertSpec asking;
    asking.title = QStringLiteral("授权码");
    asking.cancelButton = QStringLiteral("取消");
    asking.otherButtons = {QStringLiteral("确定")};
    asking.input = AlertSpec::Input::PlainText;
    AlertView *below = Alerts::show(asking);
    ASSERT_EQ(keyboardHolder(), below->textField());
    typeAtKeyboard(QStringLiteral("1"));
    AlertView *above = Alerts::notice(QStringLiteral("授权码错误"));
    fingerTap(above->findChild<QPushButton *>(QStringLiteral("alertButton0")));
    EXPECT_EQ(keyboardHolder(), below->textField());
    typeAtKeyboard(QStringLiteral("2"));
    EXPECT_EQ(below->textField()->text(), QStringLiteral("12"));
    fingerTap(below->findChild<QPushButton *>(QStringLiteral("alertButton1")));
    EXPECT_EQ(keyboardHolder(), screen->field);

    // The completion opens the next alert: it closes onto the field.
    AlertView *next = nullptr;
    Alerts::notice(QStringLiteral("登录失败"), [&] { next = Alerts::notice(QStringLiteral("请重试")); });
    fingerTap(Alerts::topAlert()->findChild<QPushButton *>(QStringLiteral("alertButton0")));
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(keyboardHolder(), next);
    fingerTap(next->findChild<QPushButton *>(QStringLiteral("alertButton0")));
    EXPECT_EQ(keyboardHolder(), screen->field);
    typeAtKeyboard(QStringLiteral("f"));
    EXPECT_EQ(screen->field->text(), QStringLiteral("f"));

    // An alert closed beneath another one still open gives the field
    // nothing: the one on top keeps its keyboard.
    AlertView *first = Alerts::notice(QStringLiteral("登录失败"));
    AlertView *asked = Alerts::show(asking);
    first->clickButton(0);
    EXPECT_EQ(keyboardHolder(), asked->textField());
    asked->clickButton(0);

    // Nor beneath an overlay put up meanwhile: the overlay has it.
    fingerTap(screen->field);
    AlertView *notice = Alerts::notice(QStringLiteral("会员不存在"));
    ProgressOverlay *overlay = ProgressOverlay::showOver(screen, QStringLiteral("正在登录..."));
    fingerTap(notice->findChild<QPushButton *>(QStringLiteral("alertButton0")));
    EXPECT_EQ(keyboardHolder(), overlay);
    overlay->remove();

    Alerts::notice(QStringLiteral("通知"));
    Alerts::dismissAll();
    EXPECT_EQ(keyboardHolder(), screen);
    typeAtKeyboard(QStringLiteral("x"));
    EXPECT_EQ(screen->field->text(), QStringLiteral("f"));
}

// A request's overlay takes the keyboard from the field, and the alert that
// reports the request's end gives it back, whether the overlay goes before
// the alert comes or the alert opens over the overlay: that alert gives back
// the field the overlay took it from. A screen that ends the field's editing
// as it puts up the overlay leaves the field to the overlay the same way.
// A field hidden or covered meanwhile gets nothing.
TEST_F(KeyboardSightTest, AnAlertOverARequestsOverlayGivesTheKeyboardBackToTheFieldBeneath)
{
    enum class Order {
        OverlayGoesFirst, // then the alert comes
        AlertOverOverlay, // the overlay goes while the alert is open
        AlertClosedFirst, // the alert over the overlay is closed before the overlay goes
    };
    struct Case
    {
        const char *name;
        bool screenEndsEditing; // the screen takes the keyboard as it puts up the overlay
        Order order;
        std::function<void()> whileOverlay;
        bool back;
    };
    SightScreen *s = screen;
    const Case cases[] = {
        {"the overlay goes, then the alert comes", false, Order::OverlayGoesFirst, {}, true},
        {"the alert opens over the overlay", false, Order::AlertOverOverlay, {}, true},
        {"the alert over the overlay closes first", false, Order::AlertClosedFirst, {}, true},
        {"the screen ends the editing, the overlay goes first", true, Order::OverlayGoesFirst, {}, true},
        {"the screen ends the editing, the alert over the overlay", true, Order::AlertOverOverlay, {}, true},
        {"the field hidden under the overlay", false, Order::AlertOverOverlay, [s] { s->field->hide(); }, false},
        {"a panel shown over the field under the overlay", false, Order::AlertOverOverlay,
         [s] { s->panelOverField->show(); }, false},
    };
    for (const Case &c : cases) {
        s->field->show();
        s->panelOverField->hide();
        testsupport::flush();
        tapAfresh(s->field);
        typeAtKeyboard(QStringLiteral("a"));
        if (c.screenEndsEditing)
            s->field->clearFocus();
        ProgressOverlay *overlay = ProgressOverlay::showOver(s, QStringLiteral("服务员登录中..."));
        EXPECT_EQ(keyboardHolder(), overlay) << c.name;
        if (c.whileOverlay)
            c.whileOverlay();
        testsupport::flush();
        AlertView *alert = nullptr;
        if (c.order == Order::OverlayGoesFirst) {
            overlay->remove();
            alert = Alerts::notice(QStringLiteral("网络异常，登录失败，请重试！"));
        } else {
            alert = Alerts::notice(QStringLiteral("网络异常，登录失败，请重试！"));
            if (c.order == Order::AlertClosedFirst) {
                fingerTap(alert->findChild<QPushButton *>(QStringLiteral("alertButton0")));
                EXPECT_EQ(keyboardHolder(), overlay) << c.name << ": the overlay still covers the field";
            }
            overlay->remove();
        }
        if (c.order != Order::AlertClosedFirst) {
            EXPECT_EQ(keyboardHolder(), alert) << c.name << ": the alert keeps it while open";
            typeAtKeyboard(QStringLiteral("x"));
            fingerTap(alert->findChild<QPushButton *>(QStringLiteral("alertButton0")));
        }
        testsupport::flush();
        expectKeysBackIn(s->field, c.back, c.name);
    }
}

namespace {

// A pop-up as screens present them: a dimmed dialog over the screen, with a
// field of its own and a button that closes it.
class PopUpScreen : public Screen
{
public:
    PopUpScreen()
    {
        setFixedSize(300, 200);
        field = new QLineEdit(this);
        field->setGeometry(20, 20, 260, 30);
        close = new QPushButton(QStringLiteral("确定"), this);
        close->setGeometry(20, 140, 260, 40);
        QObject::connect(close, &QPushButton::clicked, this, [this] { dismiss(false); });
    }
    QLineEdit *field = nullptr;
    QPushButton *close = nullptr;
};

} // namespace

// A pop-up screen takes the keyboard from the field beneath as it opens and,
// closed by its button, gives it back, as an alert does: also when the
// screen ended the field's editing as it opened the pop-up, and after keys
// went into the pop-up's own field. A field hidden meanwhile, or one the
// pop-up took nothing from, gets nothing.
TEST_F(KeyboardSightTest, APopUpGivesTheKeyboardBackAsItCloses)
{
    struct Case
    {
        const char *name;
        bool fieldHadIt;
        bool screenEndsEditing;
        bool typeInPopUp;
        bool hideField;
        bool back;
    };
    const Case cases[] = {
        {"the field that had it", true, false, false, false, true},
        {"the screen ends the editing as it opens it", true, true, false, false, true},
        {"keys typed into the pop-up's own field", true, false, true, false, true},
        {"the field hidden while it shows", true, false, false, true, false},
        {"no field had it", false, false, false, false, false},
    };
    SightScreen *s = screen;
    for (const Case &c : cases) {
        s->field->show();
        testsupport::flush();
        tapAfresh(s->field);
        typeAtKeyboard(QStringLiteral("a"));
        if (!c.fieldHadIt) {
            s->setFocus();
            testsupport::flush();
        }
        if (c.screenEndsEditing)
            s->field->clearFocus();
        auto *popUp = new PopUpScreen;
        s->present(popUp, false, {}, PresentationStyle::Custom);
        testsupport::flush();
        EXPECT_NE(keyboardHolder(), s->field) << c.name;
        if (c.typeInPopUp) {
            fingerTap(popUp->field);
            typeAtKeyboard(QStringLiteral("p"));
            EXPECT_EQ(popUp->field->text(), QStringLiteral("p")) << c.name;
        }
        if (c.hideField)
            s->field->hide();
        fingerTap(popUp->close);
        testsupport::flush();
        ASSERT_EQ(ScreenHost::topScreen(), s) << c.name;
        expectKeysBackIn(s->field, c.back, c.name);
    }
}
