#include "app/LoadingViewCtl.h"

#include "foundation/AppConsole.h"
#include "app/AppScreens.h"
#include "app/CoverViewCtl.h"
#include "app/SettingViewCtl.h"
#include "basedata/BaseData.h"
#include "foundation/Constance.h"
#include "foundation/DeviceClock.h"
#include "foundation/MenuApplication.h"
#include "foundation/MenuTools.h"
#include "foundation/Preference.h"
#include "foundation/SysSetting.h"
#include "foundation/VornsKeyChainHelper.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <limits>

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

void LoadingViewCtl::viewDidLoad()
{
    initMenuAppData();
    MenuTools::showWaitingDialog(this, true, QStringLiteral("Loading"));
    Constance::setQUICK_PLUS(Preference::getInfoBool(QStringLiteral("QuickPlus")));
    Constance::setMENU_MODE(Preference::getInfoBool(QStringLiteral("MenuMode")));
}

void LoadingViewCtl::initMenuAppData()
{
    VornsKeyChainHelper::ensureDeviceTag(true);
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
    SysSetting setting;
    if (!setting.isNotFirstUse) {
        presentFirstUseSettings(this);
        return;
    }
    BaseDataPtr loader = BaseData::create();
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
