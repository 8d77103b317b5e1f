#pragma once
#include "platform/Screen.h"

#include <QPointer>
#include <QString>
#include <functional>

class QLabel;
class QTimer;
namespace platform {
class ProgressOverlay;
}

// The first screen: records the screen size, shows "Loading", loads the
// display switches; once it has been painted it runs the launch work handed
// to it, makes sure the device tag exists, then sends a device in its first
// use to the settings screen or loads the stored base data, after which the
// cover screen is presented over it. It stays beneath every later screen for
// the life of the process.
class LoadingViewCtl : public platform::Screen
{
    Q_OBJECT
public:
    static constexpr const char *TAG = "LoadingViewCtl";

    explicit LoadingViewCtl(QWidget *parent = nullptr);
    ~LoadingViewCtl() override;

    QPointer<platform::ProgressOverlay> hud; // nothing sets it
    QPointer<QTimer> timer;                  // nothing sets it

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void initMenuAppData();
    // Work of the application's launch that may wait until the loading
    // screen is on display (run once, before the device tag and the load).
    static void setLaunchWork(std::function<void()> work);
    void didReceiveMemoryWarning();
    void stopTimer();
    void continueTimer();
    QString getTime() const;

private:
    void recordScreenSize();
    void startLoading();

    QLabel *m_logo = nullptr;
};
