#include "app/LoadingViewCtl.h"

#include "foundation/AppConsole.h"
#include "app/AppScreens.h"
#include "app/CoverViewCtl.h"
#include "app/SettingViewCtl.h"
#include "basedata/BaseData.h"
#include "basedata/MenuLoadGate.h"
#include "basedata/T12BaseData.h"
#include "foundation/Constance.h"
#include "foundation/DeviceClock.h"
#include "foundation/MenuApplication.h"
#include "foundation/MenuTools.h"
#include "foundation/Preference.h"
#include "foundation/SysSetting.h"
#include "foundation/VornsKeyChainHelper.h"
#include "platform/MainQueue.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QPointer>
#include <QLabel>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <limits>
#include <memory>
#include <utility>

namespace {
// Presents the settings screen as the loading screen does for a device in
// its first use.
void presentFirstUseSettings(platform::Screen *loading)
{
    SettingViewCtl *settings = createAppScreen<SettingViewCtl>();
    settings->isFromLoading = true;
    loading->present(settings, false);
}
} // namespace

LoadingViewCtl::LoadingViewCtl(QWidget *parent)
    : platform::Screen(parent)
{
    setObjectName(QLatin1String(TAG));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0x8e, 0x2f, 0x1d));
    setPalette(pal);
    auto *layout = new QVBoxLayout(this);
    layout->setAlignment(Qt::AlignCenter);
    m_logo = new QLabel(QStringLiteral("点菜"), this);
    m_logo->setObjectName(QStringLiteral("loadingLogo"));
    m_logo->setStyleSheet(QStringLiteral("color: #f7e3b5; font-size: 48px; font-weight: bold;"));
    m_logo->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_logo);
    layout->addSpacing(180);
}

LoadingViewCtl::~LoadingViewCtl() = default;

namespace {
std::function<void()> &launchWork()
{
    static std::function<void()> work;
    return work;
}
} // namespace

void LoadingViewCtl::setLaunchWork(std::function<void()> work)
{
    launchWork() = std::move(work);
}

void LoadingViewCtl::viewDidLoad()
{
    recordScreenSize();
    MenuTools::showWaitingDialog(this, true, QStringLiteral("Loading"));
    Constance::setQUICK_PLUS(Preference::getInfoBool(QStringLiteral("QuickPlus")));
    Constance::setMENU_MODE(Preference::getInfoBool(QStringLiteral("MenuMode")));
}

void LoadingViewCtl::initMenuAppData()
{
    VornsKeyChainHelper::ensureDeviceTag(true);
    recordScreenSize();
}

void LoadingViewCtl::recordScreenSize()
{
    // The application frame: the main window on this platform (the 1024 x 768
    // design), else the primary screen's available area.
    QSize frame = window() ? window()->size() : QSize();
    if (frame.isEmpty() && QGuiApplication::primaryScreen())
        frame = QGuiApplication::primaryScreen()->availableGeometry().size();
    MenuApplication::setScreenH(float(frame.height()));
    MenuApplication::setScreenW(float(frame.width()));
}

void LoadingViewCtl::viewWillAppear(bool) {}

void LoadingViewCtl::viewDidAppear(bool)
{
    // The loading screen goes out first; the menu, which may be large, is
    // read on the turn after it has been painted.
    platform::runAfterFirstPaint(this, [this] { startLoading(); });
}

void LoadingViewCtl::startLoading()
{
    if (auto work = std::exchange(launchWork(), nullptr))
        work();
    initMenuAppData();
    SysSetting setting;
    if (!setting.isNotFirstUse) {
        presentFirstUseSettings(this);
        return;
    }
    BaseDataPtr loader = BaseData::create();
    if (QFileInfo(T12BaseData().baseDataFile()).size() > 0) {
        // A stored menu: the cover screen goes out first, and the menu,
        // which may be large, is read right after its first frame. Work
        // that needs the catalogue waits for the read (MenuLoadGate); a
        // menu that cannot be read leads from the cover to the settings.
        CoverViewCtl *cover = createAppScreen<CoverViewCtl>();
        Constance::setUsingCoverViewCtl(cover);
        MenuLoadGate::begin();
        // Ends the wait also when the read never comes (the cover gone
        // before its first frame).
        struct PendingRead
        {
            bool ended = false;
            ~PendingRead()
            {
                if (!ended)
                    MenuLoadGate::end();
            }
        };
        auto pendingRead = std::make_shared<PendingRead>();
        present(cover, false);
        QPointer<CoverViewCtl> shown(cover);
        QPointer<LoadingViewCtl> self(this);
        platform::runAfterFirstPaint(cover, [self, loader, shown, pendingRead] {
            if (self) {
                loader->onLoaded = [](platform::Screen *) {};
                loader->onLoadFailed = [shown](platform::Screen *) {
                    if (shown)
                        presentFirstUseSettings(shown);
                };
                loader->loadBaseDataFromLoading(self, false);
            }
            pendingRead->ended = true;
            MenuLoadGate::end();
        });
        return;
    }
    loader->onLoaded = [](platform::Screen *controller) {
        if (!controller)
            return;
        CoverViewCtl *cover = createAppScreen<CoverViewCtl>();
        Constance::setUsingCoverViewCtl(cover);
        controller->present(cover, false);
    };
    loader->onLoadFailed = [](platform::Screen *controller) {
        if (controller)
            presentFirstUseSettings(controller);
    };
    loader->loadBaseDataFromLoading(this, false);
}

void LoadingViewCtl::didReceiveMemoryWarning()
{
    appConsole(QStringLiteral("LoadingViewCtl=====didReceiveMemoryWarning"));
}

void LoadingViewCtl::stopTimer()
{
    if (timer)
        timer->stop();
}

void LoadingViewCtl::continueTimer()
{
    if (timer)
        timer->start();
}

QString LoadingViewCtl::getTime() const
{
    return DeviceClock::now().toString(QStringLiteral("yyyyMMddHHmmsszzz"));
}
