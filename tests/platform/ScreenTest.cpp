/*
 * Checks the screen stack. ScreenHost owns one fixed 1024×768 window with a root screen, and a
 * screen can present another either full-screen or as a centred custom dialog, then dismiss it.
 * LogScreen writes each lifecycle callback into the fixture's log. settle() turns the event loop
 * so the deferred "did" steps and completions run, then returns and clears the log. Comparing
 * those logs pins the order: "will" steps run as soon as present or dismiss is called, and "did"
 * steps and completions run after the transition. Further cases cover closing chains, presenting
 * mid-transition, refused presentations, closed screens, alerts, reset, the registry and deleting
 * a presenter.
 */
#include "platform/Alert.h"
#include "platform/Screen.h"
#include "support/TestEnv.h"

#include "InputHelpers.h"

#include <QHBoxLayout>
#include <QPushButton>

using namespace platform;
using platformtest::tap;
using testsupport::waitUntil;

namespace {

// Writes every appearance step to a shared log as "name:step".
class LogScreen : public Screen
{
public:
    // The log belongs to the fixture, which outlives every screen a case makes. The object name
    // becomes the prefix of each entry.
    LogScreen(const QString &name, QStringList *log)
        : m_log(log)
    {
        setObjectName(name);
    }
    void viewDidLoad() override { add(QStringLiteral("load")); }
    void viewWillAppear(bool) override { add(QStringLiteral("willAppear")); }
    void viewDidAppear(bool) override { add(QStringLiteral("didAppear")); }
    void viewWillDisappear(bool) override { add(QStringLiteral("willDisappear")); }
    void viewDidDisappear(bool) override { add(QStringLiteral("didDisappear")); }

private:
    void add(const QString &step) { m_log->append(objectName() + QLatin1Char(':') + step); }
    QStringList *m_log;
};

} // namespace

class ScreenTest : public platformtest::ShownWindowTest
{
protected:
    // Hands back an unparented screen. It stays the caller's to delete until it becomes root or is
    // presented.
    LogScreen *make(const QString &name) { return new LogScreen(name, &log); }
    // Runs the queued steps of the transitions, then hands back and clears the log.
    QStringList settle()
    {
        // Several turns of the loop, because a finishing step can queue further work, as a
        // completion does after the "did" steps.
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        const QStringList steps = log;
        log.clear();
        return steps;
    }
    LogScreen *rootScreen()
    {
        // The root's own steps are settled and thrown away, so later expectations start from an
        // empty log.
        LogScreen *root = make(QStringLiteral("root"));
        root->makeRoot();
        settle();
        return root;
    }
    QStringList log;
};

TEST_F(ScreenTest, WindowIsFixedAndRootFillsIt)
{
    QWidget *window = ScreenHost::window();
    // Each call returns the same window.
    EXPECT_EQ(window, ScreenHost::window());
    EXPECT_EQ(window->size(), QSize(1024, 768));
    // Minimum size equals maximum size, so the window cannot be resized.
    EXPECT_EQ(window->minimumSize(), window->maximumSize());

    LogScreen *root = make(QStringLiteral("root"));
    root->makeRoot();
    // Before settling only load and willAppear are logged; didAppear needs a turn of the loop.
    EXPECT_EQ(log, (QStringList{"root:load", "root:willAppear"}));
    EXPECT_EQ(settle(), (QStringList{"root:load", "root:willAppear", "root:didAppear"}));
    EXPECT_EQ(ScreenHost::rootScreen(), root);
    EXPECT_EQ(ScreenHost::topScreen(), root);
    EXPECT_EQ(root->parentWidget(), window);
    EXPECT_EQ(root->geometry(), QRect(0, 0, 1024, 768));
    EXPECT_TRUE(root->isVisible());
    EXPECT_TRUE(root->isOnScreen());

    // A new root replaces the old one, which leaves and is deleted.
    QPointer<LogScreen> old(root);
    LogScreen *next = make(QStringLiteral("next"));
    next->makeRoot();
    // The new root loads first. Then both "will" steps run, and then both "did" steps, interleaved
    // old before new.
    EXPECT_EQ(settle(), (QStringList{"next:load", "root:willDisappear", "next:willAppear", "root:didDisappear",
                                     "next:didAppear"}));
    platformtest::flushDeletes();
    // The replaced root is deleted later, not at once: its pointer is null only after
    // flushDeletes.
    EXPECT_TRUE(old.isNull());
    EXPECT_EQ(ScreenHost::rootScreen(), next);
}

TEST_F(ScreenTest, FullScreenHidesThePresenterUntilDismissed)
{
    LogScreen *root = rootScreen();
    LogScreen *menu = make(QStringLiteral("menu"));
    QStringList atCompletion;
    // Snapshots the log at the moment the completion runs.
    root->present(menu, true, [&] { atCompletion = log; });
    // The "will" steps run at once, the rest after the transition.
    EXPECT_EQ(log, (QStringList{"menu:load", "root:willDisappear", "menu:willAppear"}));
    EXPECT_TRUE(atCompletion.isEmpty());
    EXPECT_EQ(settle(), (QStringList{"menu:load", "root:willDisappear", "menu:willAppear", "root:didDisappear",
                                     "menu:didAppear"}));
    // The snapshot holds five entries, so every step, menu:didAppear included, was logged before
    // the completion ran.
    EXPECT_EQ(atCompletion.size(), 5); // the completion came after every step

    EXPECT_EQ(menu->presentingScreen(), root);
    EXPECT_EQ(root->presentedScreen(), menu);
    EXPECT_EQ(menu->presentationStyle(), PresentationStyle::FullScreen);
    EXPECT_EQ(ScreenHost::topScreen(), menu);
    EXPECT_EQ(menu->geometry(), QRect(0, 0, 1024, 768));
    EXPECT_TRUE(menu->isVisible());
    // A full-screen presentation hides the presenter, so it is also not on screen.
    EXPECT_FALSE(root->isVisible());
    EXPECT_FALSE(root->isOnScreen());

    bool dismissed = false;
    QPointer<LogScreen> gone(menu);
    // Called on the presenter, dismiss closes the screen it presented, which is deleted
    // afterwards.
    root->dismiss(true, [&] { dismissed = true; });
    EXPECT_EQ(settle(), (QStringList{"menu:willDisappear", "root:willAppear", "menu:didDisappear",
                                     "root:didAppear"}));
    EXPECT_TRUE(dismissed);
    EXPECT_TRUE(root->isVisible());
    EXPECT_EQ(root->presentedScreen(), nullptr);
    EXPECT_EQ(ScreenHost::topScreen(), root);
    platformtest::flushDeletes();
    EXPECT_TRUE(gone.isNull());
}

TEST_F(ScreenTest, CustomDialogLeavesThePresenterOnDisplay)
{
    LogScreen *root = rootScreen();
    auto *rootButton = new QPushButton(QStringLiteral("设置"), root);
    rootButton->setGeometry(10, 10, 80, 40);
    rootButton->show();
    int rootClicks = 0;
    QObject::connect(rootButton, &QPushButton::clicked, [&] { ++rootClicks; });

    LogScreen *keypad = make(QStringLiteral("keypad"));
    keypad->setFixedSize(400, 300);
    auto *keyButton = new QPushButton(QStringLiteral("1"), keypad);
    int keyClicks = 0;
    QObject::connect(keyButton, &QPushButton::clicked, [&] { ++keyClicks; });

    root->present(keypad, true, {}, PresentationStyle::Custom);
    // Nothing is logged for root, because a custom presentation leaves the presenter on display.
    EXPECT_EQ(settle(), (QStringList{"keypad:load", "keypad:willAppear", "keypad:didAppear"}));
    EXPECT_TRUE(root->isVisible());
    EXPECT_TRUE(root->isOnScreen());
    EXPECT_TRUE(keypad->isVisible());
    // Centred at its own size over a dimmed layer covering the window.
    EXPECT_EQ(keypad->parentWidget(), ScreenHost::window());
    // Centred at its own size: (1024-400)/2 = 312 and (768-300)/2 = 234.
    EXPECT_EQ(keypad->geometry(), QRect(312, 234, 400, 300));
    // The dimmed layer is found by object name among the window's direct children only.
    auto *backdrop = ScreenHost::window()->findChild<QWidget *>(QStringLiteral("screenBackdrop"),
                                                                 Qt::FindDirectChildrenOnly);
    ASSERT_NE(backdrop, nullptr);
    EXPECT_EQ(backdrop->geometry(), ScreenHost::window()->rect());
    EXPECT_TRUE(backdrop->isVisible());

    // The dialog takes the input; the presenter beneath it gets none.
    tap(keyButton);
    tap(rootButton);
    // The point (50,30) lies on rootButton, at (10,10,80,40) on a root placed at the origin.
    // Hit-tested from the window, the tap must still land on the backdrop and not on the button.
    platformtest::tapAt(ScreenHost::window(), QPoint(50, 30));
    EXPECT_EQ(keyClicks, 1);
    EXPECT_EQ(rootClicks, 0);

    // dismiss() on the dialog itself closes it; the presenter does not "appear" again.
    QPointer<QWidget> backdropGone(backdrop);
    // keypad presents nothing, so calling dismiss on it closes it. The backdrop is deleted with it
    // once deletes are flushed.
    keypad->dismiss(false);
    EXPECT_EQ(settle(), (QStringList{"keypad:willDisappear", "keypad:didDisappear"}));
    EXPECT_EQ(root->presentedScreen(), nullptr);
    tap(rootButton);
    EXPECT_EQ(rootClicks, 1);
    platformtest::flushDeletes();
    EXPECT_TRUE(backdropGone.isNull());
}

TEST_F(ScreenTest, CustomDialogTakesItsSizeHintWithoutAFixedSize)
{
    LogScreen *root = rootScreen();
    LogScreen *popup = make(QStringLiteral("popup"));
    auto *content = new QPushButton(QStringLiteral("宽按钮"), popup);
    content->setMinimumSize(500, 200);
    auto *layout = new QHBoxLayout(popup);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(content);
    root->present(popup, false, {}, PresentationStyle::Custom);
    settle();
    // Without a fixed size the dialog takes its sizeHint, here at least the button's 500×200
    // minimum.
    EXPECT_EQ(popup->size(), popup->sizeHint());
    EXPECT_EQ(popup->mapTo(ScreenHost::window(), QPoint(0, 0)),
              QPoint((1024 - popup->width()) / 2, (768 - popup->height()) / 2));
    // A later change of the size keeps it centred.
    popup->setFixedSize(200, 100);
    // After setFixedSize(200,100) the dialog sits at (1024-200)/2 = 412, (768-100)/2 = 334: it is
    // centred again after the resize.
    EXPECT_EQ(popup->mapTo(ScreenHost::window(), QPoint(0, 0)), QPoint(412, 334));
}

TEST_F(ScreenTest, DismissClosesEveryScreenAboveIt)
{
    LogScreen *root = rootScreen();
    LogScreen *menu = make(QStringLiteral("menu"));
    LogScreen *cart = make(QStringLiteral("cart"));
    LogScreen *login = make(QStringLiteral("login"));
    // Presented with default arguments, menu covers root. cart and login then stack on it as
    // custom dialogs, so menu, cart and login all stay visible.
    root->present(menu);
    menu->present(cart, true, {}, PresentationStyle::Custom);
    cart->present(login, true, {}, PresentationStyle::Custom);
    settle();
    EXPECT_EQ(ScreenHost::topScreen(), login);
    EXPECT_TRUE(menu->isVisible() && cart->isVisible() && login->isVisible());

    QList<QPointer<Screen>> closing{menu, cart, login};
    bool done = false;
    root->dismiss(true, [&] { done = true; });
    const QStringList steps = settle();
    // Closing the chain runs the "will" steps from the top down, then root:willAppear, then the
    // "did" steps in the same order. The completion runs after all of them.
    EXPECT_EQ(steps, (QStringList{"login:willDisappear", "cart:willDisappear", "menu:willDisappear",
                                  "root:willAppear", "login:didDisappear", "cart:didDisappear",
                                  "menu:didDisappear", "root:didAppear"}));
    EXPECT_TRUE(done);
    EXPECT_EQ(ScreenHost::topScreen(), root);
    platformtest::flushDeletes();
    for (const auto &s : closing)
        EXPECT_TRUE(s.isNull());
}

TEST_F(ScreenTest, DismissOfAScreenPresentingNothingClosesItself)
{
    LogScreen *root = rootScreen();
    LogScreen *menu = make(QStringLiteral("menu"));
    LogScreen *detail = make(QStringLiteral("detail"));
    root->present(menu);
    menu->present(detail);
    settle();
    // A default presentation hides the presenter, so menu is off screen under detail.
    EXPECT_FALSE(menu->isOnScreen());

    // detail presents nothing: it is closed by menu, which comes back.
    detail->dismiss();
    EXPECT_EQ(settle(), (QStringList{"detail:willDisappear", "menu:willAppear", "detail:didDisappear",
                                     "menu:didAppear"}));
    EXPECT_EQ(ScreenHost::topScreen(), menu);
    // menu presents nothing now: it closes itself the same way.
    menu->dismiss();
    // With menu closed, root comes back with its appear steps.
    EXPECT_EQ(settle(), (QStringList{"menu:willDisappear", "root:willAppear", "menu:didDisappear",
                                     "root:didAppear"}));
    // The root presents nothing and has no presenter: nothing closes, the completion still runs.
    bool done = false;
    // With nothing to close, no step is logged, but the completion is still called.
    root->dismiss(true, [&] { done = true; });
    EXPECT_TRUE(settle().isEmpty());
    EXPECT_TRUE(done);
    EXPECT_EQ(ScreenHost::rootScreen(), root);
}

TEST_F(ScreenTest, HiddenScreensInAClosingChainGetNoSecondDisappearance)
{
    LogScreen *root = rootScreen();
    LogScreen *menu = make(QStringLiteral("menu"));
    LogScreen *picture = make(QStringLiteral("picture"));
    root->present(menu);
    menu->present(picture);
    settle();
    // menu was already hidden under picture, so closing the chain gives it no second
    // disappearance. Only picture, the visible top, and root log steps.
    root->dismiss();
    EXPECT_EQ(settle(), (QStringList{"picture:willDisappear", "root:willAppear", "picture:didDisappear",
                                     "root:didAppear"}));
}

TEST_F(ScreenTest, PresentingDuringATransitionStillWorks)
{
    LogScreen *root = rootScreen();
    LogScreen *menu = make(QStringLiteral("menu"));
    LogScreen *keypad = make(QStringLiteral("keypad"));
    LogScreen *extra = make(QStringLiteral("extra"));
    int completions = 0;
    root->present(menu, true, [&] { ++completions; });
    // Before menu's transition ended: from menu, and again from root (which goes on top).
    menu->present(keypad, true, [&] { ++completions; }, PresentationStyle::Custom);
    // root already presents menu, so the new screen goes on top of the current chain and ends up
    // presented by keypad.
    root->present(extra, true, [&] { ++completions; }, PresentationStyle::Custom);
    const QStringList steps = settle();
    EXPECT_EQ(completions, 3);
    EXPECT_EQ(menu->presentedScreen(), keypad);
    EXPECT_EQ(keypad->presentedScreen(), extra);
    EXPECT_EQ(ScreenHost::topScreen(), extra);
    EXPECT_TRUE(menu->isVisible() && keypad->isVisible() && extra->isVisible());
    for (const QString name : {"menu", "keypad", "extra"}) {
        EXPECT_EQ(steps.count(name + ":willAppear"), 1) << name.toStdString();
        EXPECT_EQ(steps.count(name + ":didAppear"), 1) << name.toStdString();
    }
    // root disappears once, although it was asked to present twice.
    EXPECT_EQ(steps.count("root:didDisappear"), 1);

    // Dismissing straight after presenting, before the transition ends, is balanced too.
    LogScreen *flash = make(QStringLiteral("flash"));
    extra->present(flash);
    // Dismissed before its transition ended: flash appears and disappears once each, never gets
    // didAppear, and extra stays on top.
    flash->dismiss();
    const QStringList flashSteps = settle();
    EXPECT_EQ(flashSteps.count("flash:willAppear"), 1);
    EXPECT_EQ(flashSteps.count("flash:willDisappear"), 1);
    EXPECT_EQ(flashSteps.count("flash:didAppear"), 0);
    EXPECT_EQ(flashSteps.count("flash:didDisappear"), 1);
    EXPECT_EQ(ScreenHost::topScreen(), extra);
    EXPECT_TRUE(extra->isOnScreen());
}

TEST_F(ScreenTest, PresentingTheSameScreenTwiceIsRefused)
{
    LogScreen *root = rootScreen();
    LogScreen *menu = make(QStringLiteral("menu"));
    root->present(menu);
    settle();
    // Three refused cases: a screen presenting itself, the root presenting itself, and menu
    // presenting the root already below it. None logs a step.
    menu->present(menu);
    root->present(root);
    menu->present(root);
    EXPECT_TRUE(settle().isEmpty());
    EXPECT_EQ(ScreenHost::topScreen(), menu);
    EXPECT_EQ(menu->presentedScreen(), nullptr);
}

TEST_F(ScreenTest, AClosedScreenPresentsNothing)
{
    // A reply that arrives after its screen was dismissed must not put a
    // screen over whatever the user sees now. The screen is closed from the
    // dismissal on and deleted only after its completion: present from it
    // in between, right after dismiss and from the dismissal's completion.
    LogScreen *root = rootScreen();
    LogScreen *menu = make(QStringLiteral("menu"));
    root->present(menu);
    settle();
    const QPointer<LogScreen> guard(menu);
    LogScreen *late = make(QStringLiteral("late"));
    LogScreen *later = make(QStringLiteral("later"));
    bool completed = false;
    bool stillThere = false;
    // The completion runs while menu still exists, and it tries to present from it.
    menu->dismiss(true, [&] {
        stillThere = !guard.isNull();
        menu->present(later, true, [&] { completed = true; });
    });
    // Presenting straight after dismiss must also be refused: neither late screen shows, and
    // neither completion runs.
    menu->present(late, true, [&] { completed = true; });
    EXPECT_EQ(settle(), (QStringList{"menu:willDisappear", "root:willAppear", "menu:didDisappear",
                                     "root:didAppear"}));
    EXPECT_TRUE(stillThere);
    EXPECT_TRUE(guard.isNull()) << "the dismissed screen is deleted after its completion";
    EXPECT_FALSE(completed);
    EXPECT_EQ(ScreenHost::topScreen(), root);
    EXPECT_EQ(root->presentedScreen(), nullptr);
    // Refused screens are left unparented and hidden, so the case owns and deletes them.
    for (LogScreen *s : {late, later}) {
        EXPECT_EQ(s->parentWidget(), nullptr);
        EXPECT_FALSE(s->isVisible());
        delete s;
    }
}

TEST_F(ScreenTest, AlertsStayAboveScreensPresentedLater)
{
    LogScreen *root = rootScreen();
    AlertView *alert = Alerts::notice(QStringLiteral("下单成功"));
    LogScreen *menu = make(QStringLiteral("menu"));
    root->present(menu);
    settle();
    QWidget *window = ScreenHost::window();
    // Hit-tested at the window's centre after menu was presented over root, the alert shown
    // earlier must still be on top.
    QWidget *hit = window->childAt(window->rect().center());
    EXPECT_TRUE(hit == alert || alert->isAncestorOf(hit));
}

TEST_F(ScreenTest, ResetClosesEverythingAndDropsPendingSteps)
{
    LogScreen *root = rootScreen();
    LogScreen *menu = make(QStringLiteral("menu"));
    bool completed = false;
    root->present(menu, true, [&] { completed = true; });
    Alerts::notice(QStringLiteral("通知"));
    QPointer<Screen> r(root), m(menu);
    // The reset happens while menu's transition is pending: root and top are cleared and alerts
    // are closed at once.
    ScreenHost::reset();
    EXPECT_EQ(ScreenHost::rootScreen(), nullptr);
    EXPECT_EQ(ScreenHost::topScreen(), nullptr);
    EXPECT_TRUE(Alerts::openAlerts().isEmpty());
    // Pending steps are dropped, so neither the completion nor menu:didAppear runs after the
    // reset.
    const QStringList steps = settle();
    EXPECT_FALSE(completed);
    EXPECT_FALSE(steps.contains("menu:didAppear"));
    platformtest::flushDeletes();
    EXPECT_TRUE(r.isNull());
    EXPECT_TRUE(m.isNull());
}

TEST_F(ScreenTest, RegistryCreatesByTag)
{
    // Registers a factory under a tag. create calls it each time and returns null for a tag with
    // no factory.
    ScreenRegistry::add(QStringLiteral("RegistryTestCtl"), [this] { return make(QStringLiteral("made")); });
    EXPECT_TRUE(ScreenRegistry::has(QStringLiteral("RegistryTestCtl")));
    EXPECT_FALSE(ScreenRegistry::has(QStringLiteral("NoSuchCtl")));
    EXPECT_EQ(ScreenRegistry::create(QStringLiteral("NoSuchCtl")), nullptr);
    Screen *a = ScreenRegistry::create(QStringLiteral("RegistryTestCtl"));
    Screen *b = ScreenRegistry::create(QStringLiteral("RegistryTestCtl"));
    ASSERT_NE(a, nullptr);
    EXPECT_NE(a, b); // a new screen each time
    EXPECT_EQ(a->objectName(), QStringLiteral("made"));
    // These screens were never presented or made root, so the case deletes them itself.
    delete a;
    delete b;
}

TEST_F(ScreenTest, DeletingAPresenterClosesWhatItPresents)
{
    LogScreen *root = rootScreen();
    LogScreen *menu = make(QStringLiteral("menu"));
    LogScreen *dialog = make(QStringLiteral("dialog"));
    root->present(menu);
    menu->present(dialog, false, {}, PresentationStyle::Custom);
    settle();
    QPointer<Screen> d(dialog);
    // Deleting menu directly clears root's presented screen and schedules dialog for deletion,
    // leaving root on top.
    delete menu;
    EXPECT_EQ(root->presentedScreen(), nullptr);
    platformtest::flushDeletes();
    EXPECT_TRUE(d.isNull());
    EXPECT_EQ(ScreenHost::topScreen(), root);
}
