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

    // Presents screen over this one. The host takes ownership.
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
    void ensureLoaded();
    QPointer<Screen> m_presenting;
    QPointer<Screen> m_presented;
    PresentationStyle m_style = PresentationStyle::FullScreen;
    bool m_loaded = false;
    bool m_onScreen = false;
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

// The main window that hosts the screens: 1024 x 768 logical pixels.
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
