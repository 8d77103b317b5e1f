#pragma once
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

namespace platform {

enum class PresentationStyle {
    FullScreen, // hides the presenter; dismissing it makes the presenter appear again
    Custom      // dimmed dialog over the presenter, which stays on display
};

// Base of every screen (view controller). Screens live inside the host's main
// window; the host calls the appearance steps as the tablet's platform does.
class Screen : public QWidget
{
    Q_OBJECT
public:
    explicit Screen(QWidget *parent = nullptr);
    ~Screen() override;

    // Called once, before the first appearance.
    virtual void viewDidLoad() {}
    virtual void viewWillAppear(bool animated) {}
    virtual void viewDidAppear(bool animated) {}
    virtual void viewWillDisappear(bool animated) {}
    virtual void viewDidDisappear(bool animated) {}

    Screen *presentingScreen() const { return m_presenting; }
    Screen *presentedScreen() const { return m_presented; }
    PresentationStyle presentationStyle() const { return m_style; }
    bool isOnScreen() const { return m_onScreen; }

    // Presents screen over this one (over the top of its chain when this one
    // already presents another). The host takes ownership. A full-screen
    // screen fills the window; a custom one is shown centred at its fixed
    // size (else its set size, else its size hint) over a dimmed backdrop.
    // The "will" steps run at once; the "did" steps and then the completion
    // run on the next turn of the main loop.
    void present(Screen *screen, bool animated = true, std::function<void()> completion = {},
                 PresentationStyle style = PresentationStyle::FullScreen);
    // Dismisses the screen this one presents; when it presents none, this
    // screen itself is dismissed by its presenter. Screens that the dismissed
    // one presents close with it. The dismissed screens are deleted later.
    void dismiss(bool animated = true, std::function<void()> completion = {});

    // Makes the screen the root of the main window (the first screen).
    void makeRoot();

private:
    friend class ScreenHost;
    friend struct ScreenTransition;
    void ensureLoaded();
    // Where the screen is in its appearance steps.
    enum class Phase { Off, Appearing, On, Disappearing };
    QPointer<Screen> m_presenting;
    QPointer<Screen> m_presented;
    QPointer<QWidget> m_backdrop; // the dimmed backdrop of a custom presentation
    PresentationStyle m_style = PresentationStyle::FullScreen;
    Phase m_phase = Phase::Off;
    bool m_loaded = false;
    bool m_onScreen = false;
    bool m_closed = false; // dismissed or replaced, waiting to be deleted
};

// Creates screens by their TAG (there are no interface files).
class ScreenRegistry
{
public:
    using Factory = std::function<Screen *()>;
    static void add(const QString &tag, Factory factory);
    static bool has(const QString &tag);
    static Screen *create(const QString &tag); // nullptr for an unknown tag
};

// The main window that hosts the screens: 1024 x 768 logical pixels, made on
// first use. Every screen on display is a child of it.
class ScreenHost
{
public:
    static QWidget *window();
    static Screen *rootScreen();
    static Screen *topScreen(); // the screen the user sees (last presented)
    // Closes every screen and forgets the root (between tests).
    static void reset();
};

} // namespace platform
