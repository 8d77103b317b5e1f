#include "platform/Screen.h"

#include "platform/Alert.h"
#include "platform/InputShield.h"
#include "platform/KineticScroll.h"
#include "platform/ProgressOverlay.h"
#include "platform/TouchFocus.h"

#include <QApplication>
#include <QEvent>
#include <QHash>
#include <QPainter>
#include <QPalette>
#include <QSet>
#include <QtDebug>

namespace platform {

namespace {

constexpr int kWindowWidth = 1024;
constexpr int kWindowHeight = 768;

struct HostState
{
    QPointer<QWidget> window;
    QPointer<Screen> root;
    // Bumped by reset(): steps queued before it are dropped.
    quint64 generation = 0;
};

HostState &host()
{
    static HostState state;
    return state;
}

// Runs work on the next turn of the main loop, unless the host was reset
// in between.
void postStep(std::function<void()> work)
{
    const quint64 generation = host().generation;
    QMetaObject::invokeMethod(
        ScreenHost::window(),
        [generation, work = std::move(work)] {
            if (generation == host().generation && work)
                work();
        },
        Qt::QueuedConnection);
}

// Gives the keyboard to the screen on display when a covered screen still
// holds it (a focused button beneath would otherwise take key presses).
// Focus inside an alert or overlay, or already inside the top screen, stays.
void focusTopScreen()
{
    Screen *top = ScreenHost::topScreen();
    if (!top)
        return;
    QWidget *focus = QApplication::focusWidget();
    if (focus == ScreenHost::window())
        focus = nullptr; // where a closed pop-up left the keyboard
    if (focus == top || (focus && top->isAncestorOf(focus)))
        return;
    Screen *holder = nullptr;
    for (QWidget *w = focus; w && !holder; w = w->parentWidget())
        holder = qobject_cast<Screen *>(w);
    if (focus && !holder)
        return;
    top->setFocus(Qt::OtherFocusReason);
}

// Keeps the full-screen children of the window at the window's size.
class WindowWatcher : public QObject
{
public:
    explicit WindowWatcher(QWidget *window)
        : QObject(window)
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

} // namespace

// The dimmed layer just below a custom-presented screen: it covers the window,
// keeps the screen centred on it, and takes every tap outside the screen.
class ScreenBackdrop : public QWidget
{
public:
    ScreenBackdrop(QWidget *window, Screen *screen)
        : QWidget(window)
        , m_screen(screen)
        , m_watched(screen)
    {
        setObjectName(QStringLiteral("screenBackdrop"));
        new InputShield(this);
        screen->installEventFilter(this);
    }
    ~ScreenBackdrop() override;

    void recentre()
    {
        if (m_screen && m_screen->parentWidget() == parentWidget())
            m_screen->move(x() + (width() - m_screen->width()) / 2, y() + (height() - m_screen->height()) / 2);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(0, 0, 0, 110));
    }
    void resizeEvent(QResizeEvent *) override { recentre(); }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Compared as plain objects: events still reach the filter while
        // the screen's QWidget part is being destroyed, when it no longer is
        // a Screen to cast to.
        if (watched == m_watched && event->type() == QEvent::Resize)
            recentre();
        return QWidget::eventFilter(watched, event);
    }

private:
    QPointer<Screen> m_screen;
    const QObject *m_watched; // identity only, never used to reach the screen
};

// The steps shared by present, dismiss and makeRoot.
struct ScreenTransition
{
    static Screen *bottomOf(Screen *screen)
    {
        while (screen->m_presenting)
            screen = screen->m_presenting;
        return screen;
    }

    static QList<Screen *> chainFrom(Screen *bottom)
    {
        QList<Screen *> chain;
        for (Screen *s = bottom; s && !chain.contains(s); s = s->m_presented)
            chain.append(s);
        return chain;
    }

    // The screens of a chain the user sees: the top one, and below it every
    // presenter that a custom presentation leaves on display.
    static QList<Screen *> visibleOf(const QList<Screen *> &chain)
    {
        QList<Screen *> visible;
        for (qsizetype i = chain.size() - 1; i >= 0; --i) {
            visible.prepend(chain[i]);
            if (i == 0 || chain[i]->m_style != PresentationStyle::Custom)
                break;
        }
        return visible;
    }

    // Shows or hides a screen together with its backdrop.
    static void setShown(Screen *screen, bool shown)
    {
        if (screen->m_backdrop)
            screen->m_backdrop->setVisible(shown);
        screen->setVisible(shown);
    }

    // Shows what the chain shows, hides the rest, and stacks the chain in
    // order with the window's overlays and alerts above it.
    static void syncVisibility(Screen *bottom)
    {
        QWidget *window = ScreenHost::window();
        const QList<Screen *> chain = chainFrom(bottom);
        const QList<Screen *> visible = visibleOf(chain);
        for (Screen *s : chain) {
            if (s->parentWidget() != window)
                continue; // a screen outside the window is left as it is
            setShown(s, visible.contains(s));
            if (s->m_backdrop)
                s->m_backdrop->raise();
            s->raise();
        }
        for (ProgressOverlay *overlay : ProgressOverlay::visibleOverlays()) {
            if (overlay->parentWidget() == window)
                overlay->raise();
        }
        Alerts::raiseOpen();
    }

    static void detach(Screen *screen)
    {
        screen->m_phase = Screen::Phase::Off;
        screen->m_onScreen = false;
        if (screen->m_presenting && screen->m_presenting->m_presented == screen)
            screen->m_presenting->m_presented = nullptr;
        screen->m_presenting = nullptr;
        screen->m_presented = nullptr;
    }

    static void forgetBackdrop(Screen *screen)
    {
        if (screen)
            screen->m_backdrop = nullptr;
    }

    // Runs the appearance steps from `before` to `after` for the chain that
    // starts at bottom: the "will" steps now, the "did" steps and the
    // completion on the next turn of the main loop. `closing` screens are
    // unlinked now and deleted after the completion.
    static void run(Screen *bottom, const QList<Screen *> &before, const QList<Screen *> &after,
                    const QList<Screen *> &closing, bool animated, std::function<void()> completion)
    {
        // Screens' own steps may close or delete screens: hold guards only.
        const QPointer<Screen> base(bottom);
        QList<QPointer<Screen>> leaving;
        QList<QPointer<Screen>> entering;
        QList<Screen *> candidates = before;
        for (Screen *s : closing) {
            if (!candidates.contains(s))
                candidates.append(s);
        }
        // Top screens leave first.
        for (qsizetype i = candidates.size() - 1; i >= 0; --i) {
            Screen *s = candidates[i];
            if (!after.contains(s) && (s->m_phase == Screen::Phase::On || s->m_phase == Screen::Phase::Appearing))
                leaving.append(s);
        }
        for (Screen *s : after) {
            if (s->m_phase == Screen::Phase::Off || s->m_phase == Screen::Phase::Disappearing)
                entering.append(s);
        }
        QList<QPointer<Screen>> closed;
        for (Screen *s : closing)
            closed.append(s);

        for (const auto &s : leaving) {
            if (!s)
                continue;
            s->m_phase = Screen::Phase::Disappearing;
            s->m_onScreen = false;
            s->viewWillDisappear(animated);
        }
        for (const auto &s : entering) {
            if (!s)
                continue;
            s->m_phase = Screen::Phase::Appearing;
            s->m_onScreen = true;
            s->viewWillAppear(animated);
        }
        for (const auto &s : closed) {
            if (!s)
                continue;
            const Screen::Phase phase = s->m_phase;
            detach(s);
            s->m_closed = true;
            // A closing screen still waiting for its "did disappear" keeps that step.
            if (phase == Screen::Phase::Disappearing)
                s->m_phase = phase;
            setShown(s, false);
        }
        if (base)
            syncVisibility(base);
        // Closed pop-ups give the keyboard back, the top one first, before
        // the completion (which may move it on itself).
        for (qsizetype i = closed.size() - 1; i >= 0; --i) {
            if (closed[i] && closed[i]->m_backdrop)
                TouchFocus::giveKeyboardBack(closed[i]->m_backdrop);
        }

        postStep([leaving, entering, closed, animated, completion = std::move(completion)] {
            for (const auto &s : leaving) {
                if (s && s->m_phase == Screen::Phase::Disappearing) {
                    s->m_phase = Screen::Phase::Off;
                    s->viewDidDisappear(animated);
                }
            }
            for (const auto &s : entering) {
                if (s && s->m_phase == Screen::Phase::Appearing) {
                    s->m_phase = Screen::Phase::On;
                    s->viewDidAppear(animated);
                }
            }
            if (completion)
                completion();
            focusTopScreen();
            for (const auto &s : closed) {
                if (!s)
                    continue;
                if (s->m_backdrop)
                    s->m_backdrop->deleteLater();
                s->deleteLater();
            }
        });
    }

    // The size a custom-presented screen is shown at: its fixed or set size,
    // else its size hint, else the whole window.
    static QSize customSize(Screen *screen, const QSize &window)
    {
        if (screen->minimumSize() == screen->maximumSize() && !screen->minimumSize().isEmpty())
            return screen->minimumSize();
        if (screen->testAttribute(Qt::WA_Resized) && !screen->size().isEmpty())
            return screen->size();
        const QSize hint = screen->sizeHint();
        if (hint.isValid() && !hint.isEmpty())
            return hint.boundedTo(window);
        return window;
    }
};

ScreenBackdrop::~ScreenBackdrop()
{
    ScreenTransition::forgetBackdrop(m_screen);
}

bool WindowWatcher::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Resize && watched == parent()) {
        auto *window = static_cast<QWidget *>(watched);
        for (QObject *child : window->children()) {
            auto *screen = qobject_cast<Screen *>(child);
            if (screen && screen->presentationStyle() == PresentationStyle::FullScreen)
                screen->setGeometry(window->rect());
            else if (dynamic_cast<ScreenBackdrop *>(child) || qobject_cast<AlertView *>(child))
                static_cast<QWidget *>(child)->setGeometry(window->rect());
        }
    }
    return false;
}

// ---------------------------------------------------------------- Screen

Screen::Screen(QWidget *parent)
    : QWidget(parent)
{
}

Screen::~Screen()
{
    // Screens this one presents close with it; so does its backdrop.
    if (Screen *presented = m_presented) {
        ScreenTransition::detach(presented);
        presented->m_closed = true;
        ScreenTransition::setShown(presented, false);
        presented->deleteLater();
        if (presented->m_backdrop)
            presented->m_backdrop->deleteLater();
    }
    if (m_presenting && m_presenting->m_presented == this)
        m_presenting->m_presented = nullptr;
    if (m_backdrop) {
        // The backdrop filters this screen's events; none reach it from a
        // screen that is no longer one.
        removeEventFilter(m_backdrop);
        m_backdrop->hide();
        m_backdrop->deleteLater();
    }
}

void Screen::ensureLoaded()
{
    if (m_loaded)
        return;
    m_loaded = true;
    viewDidLoad();
}

void Screen::present(Screen *screen, bool animated, std::function<void()> completion, PresentationStyle style)
{
    if (!screen || screen == this || screen->m_presenting || screen->m_presented || screen == host().root) {
        qWarning("Screen::present: the screen is already on display or presents another");
        return;
    }
    // Presenting from a screen that already presents one goes over the top
    // of its chain instead of being refused.
    Screen *presenter = this;
    while (presenter->m_presented)
        presenter = presenter->m_presented;
    if (presenter == screen)
        return;

    Screen *bottom = ScreenTransition::bottomOf(presenter);
    if (bottom->m_closed || screen->m_closed) {
        // A closed screen (a late reply, say) has nothing left to present over.
        qWarning("Screen::present: the presenting screen was already closed");
        return;
    }
    // A screen shown outside the host counts as on display when it presents.
    if (bottom != host().root && bottom->m_phase == Phase::Off) {
        bottom->m_phase = Phase::On;
        bottom->m_onScreen = true;
    }
    const QList<Screen *> before = ScreenTransition::visibleOf(ScreenTransition::chainFrom(bottom));

    QWidget *window = ScreenHost::window();
    screen->m_style = style;
    if (screen->parentWidget() != window)
        screen->setParent(window);
    screen->hide();
    if (style == PresentationStyle::Custom) {
        auto *backdrop = new ScreenBackdrop(window, screen);
        backdrop->hide();
        backdrop->setGeometry(window->rect());
        screen->m_backdrop = backdrop;
        // A pop-up takes the keyboard from the field beneath, as an alert
        // does, and gives it back as it closes.
        TouchFocus::markCover(backdrop);
        TouchFocus::waitForKeyboard(backdrop, window->focusWidget());
        screen->ensureLoaded();
        screen->resize(ScreenTransition::customSize(screen, window->size()));
        backdrop->recentre();
    } else {
        screen->setGeometry(window->rect());
        screen->ensureLoaded();
    }
    presenter->m_presented = screen;
    screen->m_presenting = presenter;

    const QList<Screen *> after = ScreenTransition::visibleOf(ScreenTransition::chainFrom(bottom));
    ScreenTransition::run(bottom, before, after, {}, animated, std::move(completion));
}

void Screen::dismiss(bool animated, std::function<void()> completion)
{
    Screen *presenter = nullptr;
    Screen *target = nullptr;
    if (m_presented) {
        presenter = this;
        target = m_presented;
    } else if (m_presenting) {
        presenter = m_presenting;
        target = this;
    } else {
        // Nothing to close: the caller still gets its completion.
        if (completion)
            postStep(std::move(completion));
        return;
    }
    Screen *bottom = ScreenTransition::bottomOf(presenter);
    const QList<Screen *> chain = ScreenTransition::chainFrom(bottom);
    const qsizetype cut = chain.indexOf(target);
    const QList<Screen *> before = ScreenTransition::visibleOf(chain);
    const QList<Screen *> after = ScreenTransition::visibleOf(chain.mid(0, cut));
    const QList<Screen *> closing = chain.mid(cut);
    ScreenTransition::run(bottom, before, after, closing, animated, std::move(completion));
}

void Screen::makeRoot()
{
    HostState &state = host();
    if (state.root == this)
        return;
    if (m_presenting || m_closed) {
        qWarning("Screen::makeRoot: a presented or closed screen cannot become the root");
        return;
    }
    QList<Screen *> before;
    QList<Screen *> closing;
    if (state.root) {
        const QList<Screen *> chain = ScreenTransition::chainFrom(state.root);
        before = ScreenTransition::visibleOf(chain);
        closing = chain;
    }
    QWidget *window = ScreenHost::window();
    if (parentWidget() != window) {
        setParent(window);
        hide();
    }
    setGeometry(window->rect());
    state.root = this;
    ensureLoaded();
    const QList<Screen *> after = ScreenTransition::visibleOf(ScreenTransition::chainFrom(this));
    ScreenTransition::run(this, before, after, closing, false, {});
}

// ---------------------------------------------------------------- ScreenRegistry

namespace {
QHash<QString, ScreenRegistry::Factory> &factories()
{
    static QHash<QString, ScreenRegistry::Factory> map;
    return map;
}
} // namespace

void ScreenRegistry::add(const QString &tag, Factory factory) { factories().insert(tag, std::move(factory)); }

bool ScreenRegistry::has(const QString &tag) { return factories().contains(tag); }

Screen *ScreenRegistry::create(const QString &tag)
{
    const auto it = factories().constFind(tag);
    if (it == factories().constEnd() || !*it)
        return nullptr;
    Screen *screen = (*it)();
    if (screen && screen->objectName().isEmpty())
        screen->setObjectName(tag);
    return screen;
}

// ---------------------------------------------------------------- ScreenHost

QWidget *ScreenHost::window()
{
    HostState &state = host();
    if (!state.window) {
        auto *window = new QWidget;
        window->setObjectName(QStringLiteral("mainWindow"));
        window->setFixedSize(kWindowWidth, kWindowHeight);
        QPalette palette = window->palette();
        palette.setColor(QPalette::Window, Qt::white);
        window->setPalette(palette);
        window->setAutoFillBackground(true);
        new WindowWatcher(window);
        state.window = window;
        TouchFocus::install();
        KineticScroll::install();
    }
    return state.window;
}

Screen *ScreenHost::rootScreen() { return host().root; }

Screen *ScreenHost::topScreen()
{
    Screen *root = host().root;
    if (!root)
        return nullptr;
    return ScreenTransition::chainFrom(root).last();
}

void ScreenHost::reset()
{
    HostState &state = host();
    ++state.generation;
    state.root = nullptr;
    Alerts::dismissAll();
    QWidget *window = state.window;
    if (!window)
        return;
    for (ProgressOverlay *overlay : ProgressOverlay::visibleOverlays()) {
        QWidget *view = overlay->parentWidget();
        if (view == window || window->isAncestorOf(view))
            overlay->remove();
    }
    for (Screen *screen : window->findChildren<Screen *>()) {
        ScreenTransition::detach(screen);
        screen->m_closed = true;
    }
    for (QObject *child : window->children()) {
        if (qobject_cast<Screen *>(child) || dynamic_cast<ScreenBackdrop *>(child)) {
            static_cast<QWidget *>(child)->hide();
            child->deleteLater();
        }
    }
}

} // namespace platform
