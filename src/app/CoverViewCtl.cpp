/*
 * The cover screen: a full-screen picture with start, settings and waiter buttons, laid out by
 * scaling a 1024 x 768 design. Each appearance starts a sold-out refresh under a progress overlay,
 * shows the server's home picture or the built-in one, and, while Constance::HASYDPX is set, waits
 * for the stored menu's read to offer restoring the saved cart. The static stacks
 * PayViewControllArr and MenuViewControllerArr are unwound one screen at a time: each dismissal's
 * completion pops the entry and starts the next, and an emptied pay stack makes the waiter main
 * screens refresh their table states.
 */
#include "app/CoverViewCtl.h"

#include "foundation/AppConsole.h"
#include "app/AppImages.h"
#include "app/AppScreens.h"
#include "app/CoverPicture.h"
#include "app/SettingViewCtl.h"
#include "app/WaiterLoginViewCtl.h"
#include "basedata/BaseData.h"
#include "basedata/MenuLoadGate.h"
#include "basedata/SoldOutRefresh.h"
#include "cart/MMShopCartManage.h"
#include "foundation/Constance.h"
#include "foundation/MenuTools.h"
#include "foundation/VornsKeyChainHelper.h"
#include "model/MenuData.h"
#include "platform/Alert.h"
#include "platform/MainQueue.h"
#include "platform/ProgressOverlay.h"

#include <QFileInfo>
#include <QLabel>
#include <QPixmap>
#include <QPixmapCache>
#include <QPushButton>

namespace {

// Milliseconds between the waiter login's callback and presenting the waiter main screen.
constexpr int kLoginDelayMs = 400;

// The waiter main screen, known by its class or by the TAG it was created under.
bool isWaiterMainScreen(const QObject *screen)
{
    // A null QPointer converts to false here; the object name catches a screen created under that
    // TAG whose class has another name.
    return screen
        && (screen->inherits("WaiterMainViewCtrl") || screen->objectName() == QLatin1String("WaiterMainViewCtrl"));
}

// The waiter main screens of the waiter stack refresh their table states.
void refreshWaiterMainScreens()
{
    // Iterates a copy, so slots that change the static stack cannot disturb the loop; a screen
    // without an invokable updateTableState only makes invokeMethod return false.
    const QList<QPointer<platform::Screen>> waiters = CoverViewCtl::WaiterViewControllerArr;
    for (const QPointer<platform::Screen> &screen : waiters) {
        if (isWaiterMainScreen(screen))
            QMetaObject::invokeMethod(screen.data(), "updateTableState", Qt::DirectConnection);
    }
}

// Only the top is cleaned; a deleted screen lower down stays until it reaches the top.
void dropDeletedTop(QList<QPointer<platform::Screen>> &stack)
{
    while (!stack.isEmpty() && !stack.last())
        stack.removeLast();
}

void closePayStep()
{
    auto &pay = CoverViewCtl::PayViewControllArr;
    dropDeletedTop(pay);
    if (pay.isEmpty()) {
        refreshWaiterMainScreens();
        return;
    }
    // Recursive unwind: for [A, B], B is dismissed, popped, then A, and the empty stack refreshes
    // the waiter screens. The completion rereads the static and guards against an empty stack,
    // since it may have changed meanwhile.
    pay.last()->dismiss(false, [] {
        auto &stack = CoverViewCtl::PayViewControllArr;
        if (!stack.isEmpty())
            stack.removeLast();
        closePayStep();
    });
}

void closeMenuStep()
{
    auto &menu = CoverViewCtl::MenuViewControllerArr;
    dropDeletedTop(menu);
    // Leaves the bottom screen and stops at a waiter main screen: [X, W, Y, Z] with W the waiter
    // main closes Z, then Y, and keeps W and X.
    if (menu.size() < 2 || isWaiterMainScreen(menu.last()))
        return;
    menu.last()->dismiss(false, [] {
        auto &stack = CoverViewCtl::MenuViewControllerArr;
        if (!stack.isEmpty())
            stack.removeLast();
        closeMenuStep();
    });
}

} // namespace

CoverViewCtl::CoverViewCtl(QWidget *parent)
    : platform::Screen(parent)
{
    setObjectName(QLatin1String(TAG));
    buildView();
}

CoverViewCtl::~CoverViewCtl()
{
    appConsole(QStringLiteral("CoverViewCtl release"));
}

void CoverViewCtl::buildView()
{
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::black);
    setPalette(pal);

    homePageImg = new QLabel(this);
    homePageImg->setObjectName(QStringLiteral("homePageImg"));
    // The picture is stretched to the label's frame, without keeping its aspect ratio.
    homePageImg->setScaledContents(true);

    txtSysVersion = new QLabel(this);
    txtSysVersion->setObjectName(QStringLiteral("txtSysVersion"));
    txtSysVersion->setStyleSheet(QStringLiteral(
        "color: white; font-size: 15px; background: rgba(0, 0, 0, 90); border-radius: 6px; padding: 4px 10px;"));

    btnStartUse = new QPushButton(QStringLiteral("开始点菜"), this);
    btnStartUse->setObjectName(QStringLiteral("btnStartUse"));
    btnStartUse->setStyleSheet(QStringLiteral(
        "QPushButton { background: #d11717; color: white; font-size: 26px; font-weight: bold; border: none;"
        " border-radius: 34px; } QPushButton:pressed { background: #a50f0f; }"));

    const QString small = QStringLiteral(
        "QPushButton { background: rgba(0, 0, 0, 110); color: white; font-size: 17px;"
        " border: 1px solid rgba(255, 255, 255, 150); border-radius: 8px; }"
        " QPushButton:pressed { background: rgba(0, 0, 0, 170); }");
    btnSetting = new QPushButton(QStringLiteral("设置"), this);
    btnSetting->setObjectName(QStringLiteral("btnSetting"));
    btnSetting->setStyleSheet(small);
    btnHPSDMenu = new QPushButton(QStringLiteral("服务员"), this);
    btnHPSDMenu->setObjectName(QStringLiteral("btnHPSDMenu"));
    btnHPSDMenu->setStyleSheet(small);

    connect(btnStartUse, &QPushButton::clicked, this, [this] { onBtnStartUseClick(); });
    connect(btnSetting, &QPushButton::clicked, this, [this] { onBtnSettingClick(); });
    connect(btnHPSDMenu, &QPushButton::clicked, this, [this] { onBtnHPSDMenuClick(); });
    layoutView();
}

void CoverViewCtl::layoutView()
{
    // Frames on the 1024 x 768 design.
    const float sx = width() > 0 ? width() / 1024.0f : 1.0f;
    // Before the first show the size can be zero, giving scale 1. At 1280 x 800, sx = 1.25 and sy
    // ≈ 1.042, so the start button lands at (452, 656), 375 x 70.
    const float sy = height() > 0 ? height() / 768.0f : 1.0f;
    auto frame = [&](QWidget *w, int x, int y, int wd, int ht) {
        w->setGeometry(int(x * sx), int(y * sy), int(wd * sx), int(ht * sy));
    };
    frame(homePageImg, 0, 0, 1024, 768);
    frame(btnHPSDMenu, 24, 24, 110, 44);
    frame(btnSetting, 890, 24, 110, 44);
    frame(btnStartUse, 362, 630, 300, 68);
    // The version label keeps its natural size; only its position scales.
    txtSysVersion->adjustSize();
    txtSysVersion->move(int(24 * sx), int(722 * sy));
}

void CoverViewCtl::resizeEvent(QResizeEvent *event)
{
    platform::Screen::resizeEvent(event);
    layoutView();
}

QString CoverViewCtl::homePicturePath()
{
    // The folder path is joined with no separator added.
    return MenuTools::getConfigDir() + QStringLiteral("VORN_首页.jpg");
}

void CoverViewCtl::viewDidLoad()
{
    // Pictures are read afresh from their files: the shared picture cache
    // starts empty for this screen.
    QPixmapCache::clear();
    // Shows the first element of the pair getAppVersionInfo returns.
    txtSysVersion->setText(QStringLiteral("版本号：") + MenuTools::getAppVersionInfo().first);
    txtSysVersion->adjustSize();
}

void CoverViewCtl::viewWillAppear(bool)
{
    refreshData();

    // Drops the previous appearance's pixmap before a new one is chosen.
    homePageImg->clear();
    const QString path = homePicturePath();
    const QFileInfo info(path);
    QPixmap picture;
    // Files under kMinHomePictureBytes skip decoding and take the built-in picture.
    if (info.exists() && info.size() >= kMinHomePictureBytes)
        picture = CoverPicture::load(path);
    // No file, a file too small to be a picture, or one that does not
    // decode: the built-in home picture.
    if (picture.isNull())
        picture = AppImages::homePicture();
    homePageImg->setPixmap(picture);

    VornsKeyChainHelper::ensureDeviceTag(true);

    // The offer puts saved dishes back from the catalogue: at start-up it
    // waits for the stored menu's read, and when that read fails it is left
    // for the cover screen that follows a sync.
    if (Constance::HASYDPX) {
        // Guards against the screen being deleted before the read finishes.
        QPointer<CoverViewCtl> self(this);
        MenuLoadGate::whenLoaded([self](bool read) {
            // The flag is checked again, since another screen may have offered the restore
            // meanwhile; a failed read leaves it set. Clearing it afterwards makes the offer
            // happen once.
            if (!self || !read || !Constance::HASYDPX)
                return;
            self->hasYDPX();
            Constance::setHASYDPX(false);
        });
    }
}

void CoverViewCtl::viewDidAppear(bool) {}

void CoverViewCtl::removeHud()
{
    if (hud)
        hud->remove();
    hud = nullptr;
}

void CoverViewCtl::refreshData()
{
    // A refresh still running from an earlier appearance gives way: its
    // overlay would otherwise stay over the screen with nothing to remove it.
    removeHud();
    hud = platform::ProgressOverlay::showOver(this, QStringLiteral("正在获取估清菜品..."), true);

    QPointer<CoverViewCtl> self(this);
    // Captured so the callback can tell whether the current overlay is still the one this call
    // showed.
    QPointer<platform::ProgressOverlay> overlay = hud;
    SoldOutRefresh::send([self, overlay](SoldOutRefresh::Outcome) {
        // Only this refresh's own overlay: a later appearance shows its own.
        if (self && self->hud == overlay)
            self->removeHud();
    });
}

void CoverViewCtl::hasYDPX()
{
    // No file, an unreadable one (kept aside by the cart) or no entries:
    // nothing to restore, nothing shown.
    const std::optional<QVariantList> saved = MMShopCartManage::savedEntries();
    // nullopt and an empty list are handled the same.
    if (!saved || saved->isEmpty())
        return;
    platform::AlertSpec spec;
    spec.title = QStringLiteral("通知");
    spec.message = QStringLiteral("有未发送的菜品");
    spec.otherButtons = {QStringLiteral("清空"), QStringLiteral("加载")};
    spec.destructiveButton = 0; // "清空" throws the saved dishes away
    // Index 0 clears the cart; any other index reloads it with readPList.
    platform::Alerts::show(spec, [](platform::AlertView *, int index) {
        // The cart is looked up when the alert is answered, and may be absent by then.
        const auto cart = MenuData::sharedInstance().mmShopCartManage;
        if (!cart)
            return;
        if (index == 0)
            cart->clear(true);
        else
            cart->readPList();
    });
}

void CoverViewCtl::onBtnStartUseClick()
{
    // Page-mode menu by TAG; when the registry cannot build it, nothing happens and NOW_Controller
    // stays unchanged.
    if (Constance::MENU_MODE) {
        platform::Screen *menu = platform::ScreenRegistry::create(QStringLiteral("MMMainViewCtl"));
        if (!menu)
            return;
        Constance::setNOW_Controller(1);
        present(menu, false);
    } else {
        // Outside page mode the start button does what the waiter button does.
        showHPSDMenu();
    }
}

void CoverViewCtl::onBtnHPSDMenuClick() { showHPSDMenu(); }

void CoverViewCtl::showHPSDMenu()
{
    QPointer<CoverViewCtl> self(this);
    // self is checked in the login callback and again after the delay, because the cover can go
    // away in between; the waiter main screen receives the code and name as dynamic properties.
    WaiterLoginViewCtl::presentFrom(this, false, false, [self](const QString &waiterCode, const QString &waiterName) {
        if (!self)
            return;
        platform::runAfter(kLoginDelayMs, self, [self, waiterCode, waiterName] {
            if (!self)
                return;
            platform::Screen *main = platform::ScreenRegistry::create(QStringLiteral("WaiterMainViewCtrl"));
            if (!main)
                return;
            main->setProperty("waiterCode", waiterCode);
            main->setProperty("waiterName", waiterName);
            self->present(main, false);
        });
    });
}

void CoverViewCtl::onBtnSettingClick()
{
    // createAppScreen falls back to a new SettingViewCtl when the registry has none.
    present(createAppScreen<SettingViewCtl>(), false);
}

void CoverViewCtl::reloadDataview()
{
    const QString loaded = Constance::OLD_BASE_DATA_VERSION;
    const QString server = Constance::NOW_BASE_DATA_VERSION;
    // Downloads only when both versions are known and differ.
    if (loaded.isEmpty() || server.isEmpty() || loaded == server)
        return;
    BaseData::create()->downloadData(this);
}

// Both names run the same pay-stack unwind.
void CoverViewCtl::closePayViews() { closePayStep(); }
void CoverViewCtl::getController() { closePayStep(); }

void CoverViewCtl::removeController(platform::Screen *screen)
{
    if (!screen)
        return;
    // After the given screen is dismissed, the pay stack's top entry is popped and the rest
    // unwound; an already empty stack only refreshes the waiter screens.
    screen->dismiss(false, [] {
        auto &pay = CoverViewCtl::PayViewControllArr;
        if (pay.isEmpty()) {
            refreshWaiterMainScreens();
            return;
        }
        pay.removeLast();
        closePayStep();
    });
}

// Only refreshes the waiter table states; no screen is dismissed.
void CoverViewCtl::closeMenuViews() { refreshWaiterMainScreens(); }
void CoverViewCtl::getMenuController() { closeMenuStep(); }

void CoverViewCtl::removeMenuController(platform::Screen *screen)
{
    if (!screen)
        return;
    // The waiter main screen is never dismissed here; the screens above it are closed instead.
    if (isWaiterMainScreen(screen)) {
        closeMenuStep();
        return;
    }
    // Same as removeController, on the menu stack, stopping as closeMenuStep does.
    screen->dismiss(false, [] {
        auto &menu = CoverViewCtl::MenuViewControllerArr;
        if (!menu.isEmpty())
            menu.removeLast();
        closeMenuStep();
    });
}
