/*
 * Builds and runs the pop-up cart screen. presentFrom refuses an empty cart, creates the screen
 * through the registry and presents it over its presenter. viewDidLoad wires a data source and a
 * delegate to the table. reloadData runs on load, on each appearance and after every line change;
 * it sorts the shared cart and refreshes the table, the line count and the total, and closes the
 * pop-up once the cart has no rows. close hands the dimming back and dismisses only once. Sending
 * goes through the cart, an optional waiter login, then the presenter's callBack.
 */
#include "cart/ShopCartViewCtl.h"

#include "cart/ShopCartOper.h"
#include "cart/ShopCartTabDataSource.h"
#include "cart/ShopCartTabDelg.h"
#include "cart/ShopCartTableView.h"
#include "cart/WaiterLoginLink.h"
#include "foundation/MenuTools.h"
#include "model/MenuData.h"
#include "platform/Alert.h"
#include "platform/MainQueue.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace {

std::shared_ptr<ShopCartOper> sharedCart() { return MenuData::sharedInstance().shopCartOper; }

// The screen is of that class, or was created under that TAG.
bool isScreen(const QObject *screen, const char *tag)
{
    // Matches either by class through the meta-object or by object name, so a screen named with
    // the tag counts whatever its class.
    return screen && (screen->inherits(tag) || screen->objectName() == QLatin1String(tag));
}

bool hasMethod(const QObject *object, const char *signature)
{
    // indexOfMethod only sees methods the meta-object knows (slots, signals, invokables), and
    // needs the normalized signature.
    return object && object->metaObject()->indexOfMethod(signature) >= 0;
}

// Taps on a label run a step (the count closes the pop-up).
class TapFilter : public QObject
{
public:
    TapFilter(QObject *parent, std::function<void()> onTap)
        : QObject(parent)
        , m_onTap(std::move(onTap))
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // A mouse release anywhere on the watched label runs the step and is consumed. Presses and
        // other events pass on.
        if (event->type() == QEvent::MouseButtonRelease) {
            m_onTap();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_onTap;
};

} // namespace

void registerCartScreens()
{
    // The factory makes a parentless pop-up; presentFrom asks for it under this same TAG.
    platform::ScreenRegistry::add(QLatin1String(ShopCartViewCtl::TAG), [] { return new ShopCartViewCtl; });
}

ShopCartViewCtl::ShopCartViewCtl(QWidget *parent)
    : platform::Screen(parent)
{
    // Naming the object after TAG lets lookups by object name find this screen.
    setObjectName(QLatin1String(TAG));
    buildView();
}

ShopCartViewCtl::~ShopCartViewCtl() = default;

void ShopCartViewCtl::buildView()
{
    // The whole window: the host's dimmed backdrop shows through everywhere
    // but the cart panel.
    setFixedSize(qRound(1024 * MenuTools::scaleX()), qRound(768 * MenuTools::scaleY()));

    // Created first and later sized to the whole screen. The panel, created after it as a sibling,
    // lies above it, so only taps outside the panel reach btnSpace.
    btnSpace = new QPushButton(this);
    btnSpace->setObjectName(QStringLiteral("btnSpace"));
    btnSpace->setFlat(true);
    btnSpace->setFocusPolicy(Qt::NoFocus);
    btnSpace->setStyleSheet(QStringLiteral("QPushButton { border: none; background: transparent; }"));

    viewShopCart = new QFrame(this);
    viewShopCart->setObjectName(QStringLiteral("viewShopCart"));
    viewShopCart->setStyleSheet(QStringLiteral("QFrame#viewShopCart { background: white; border-radius: 10px; }"));

    auto *title = new QLabel(QStringLiteral("购物车"), viewShopCart);
    title->setObjectName(QStringLiteral("txtShopCartTitle"));
    title->setStyleSheet(QStringLiteral("color: #530101; font-size: 22px; font-weight: bold;"));
    title->setGeometry(20, 14, 100, 32);

    txtShopCartNum = new platform::FittingLabel(viewShopCart);
    txtShopCartNum->setObjectName(QStringLiteral("txtShopCartNum"));
    txtShopCartNum->setAlignment(Qt::AlignCenter);
    txtShopCartNum->setStyleSheet(QStringLiteral(
        "color: white; background: #d11717; border-radius: 14px; font-size: 15px; font-weight: bold;"));
    // The filter is the label's child and is deleted with it. this stays valid in the lambda
    // because the label belongs to this screen.
    txtShopCartNum->installEventFilter(new TapFilter(txtShopCartNum, [this] { onBtnShopCartNumClick(); }));

    btnClearShopCart = new QPushButton(QStringLiteral("清空购物车"), viewShopCart);
    btnClearShopCart->setObjectName(QStringLiteral("btnClearShopCart"));
    btnClearShopCart->setFocusPolicy(Qt::NoFocus);
    btnClearShopCart->setStyleSheet(QStringLiteral(
        "QPushButton { border: 1px solid #999999; border-radius: 6px; color: #555555; font-size: 15px; }"
        " QPushButton:pressed { background: #eeeeee; }"));

    tabShopCart = new ShopCartTableView(viewShopCart);

    btnShopCartMoney = new QPushButton(viewShopCart);
    btnShopCartMoney->setObjectName(QStringLiteral("btnShopCartMoney"));
    btnShopCartMoney->setFocusPolicy(Qt::NoFocus);
    btnShopCartMoney->setStyleSheet(QStringLiteral(
        "QPushButton { border: none; color: #530101; font-size: 22px; font-weight: bold; text-align: left; }"));

    btnSendPaper = new QPushButton(QStringLiteral("下单"), viewShopCart);
    btnSendPaper->setObjectName(QStringLiteral("btnSendPaper"));
    btnSendPaper->setFocusPolicy(Qt::NoFocus);
    btnSendPaper->setStyleSheet(QStringLiteral(
        "QPushButton { background: #530101; color: white; border: none; border-radius: 8px; font-size: 20px;"
        " font-weight: bold; } QPushButton:pressed { background: #3a0000; }"));

    connect(btnSpace, &QPushButton::clicked, this, [this] { onBtnSpaceClick(); });
    connect(btnClearShopCart, &QPushButton::clicked, this, [this] { onBtnClearChopCartClick(); });
    connect(btnShopCartMoney, &QPushButton::clicked, this, [this] { onBtnShopCartMoney(); });
    connect(btnSendPaper, &QPushButton::clicked, this, [this] { onBtnSendPaperClick(); });
    layoutView();
}

void ShopCartViewCtl::resizeEvent(QResizeEvent *event)
{
    platform::Screen::resizeEvent(event);
    layoutView();
}

void ShopCartViewCtl::layoutView()
{
    // Frames on the 1024 x 768 design.
    const float sx = width() > 0 ? width() / 1024.0f : 1.0f;
    const float sy = height() > 0 ? height() / 768.0f : 1.0f;
    btnSpace->setGeometry(rect());
    // Example: at 2048 x 1536, sx and sy are 2, so the panel is 1200 x 1240 at (424, 148). The
    // controls inside keep fixed pixel offsets from the panel's edges.
    const int pw = int(600 * sx);
    const int ph = int(620 * sy);
    viewShopCart->setGeometry((width() - pw) / 2, (height() - ph) / 2, pw, ph);
    txtShopCartNum->setGeometry(112, 16, 40, 28);
    btnClearShopCart->setGeometry(pw - 130, 14, 110, 32);
    // The table fills the panel between the 60-pixel title strip and the 80-pixel bottom strip
    // that holds the total and the send button.
    tabShopCart->setGeometry(0, 60, pw, ph - 60 - 80);
    btnShopCartMoney->setGeometry(20, ph - 66, pw - 200, 52);
    btnSendPaper->setGeometry(pw - 160, ph - 66, 140, 52);
}

void ShopCartViewCtl::viewDidLoad()
{
    // The table keeps only raw pointers; these unique_ptrs own both objects for the screen's life.
    shopCartTabDataSource = std::make_unique<ShopCartTabDataSource>();
    shopCartTabDelg = std::make_unique<ShopCartTabDelg>();
    tabShopCart->dataSource = shopCartTabDataSource.get();
    tabShopCart->delegate = shopCartTabDelg.get();
    shopCartTabDelg->shopCartTableView = tabShopCart;
    shopCartTabDelg->superController = this;
    reloadData();
}

void ShopCartViewCtl::viewDidAppear(bool)
{
    // Also after a line's detail screen or the waiter login over it closed.
    reloadData();
}

void ShopCartViewCtl::reloadData()
{
    const std::shared_ptr<ShopCartOper> cart = sharedCart();
    // getTotalRowNum decides emptiness, while the count label below shows shopCartArr.size().
    if (!cart || cart->getTotalRowNum() == 0) {
        close();
        return;
    }
    // Sorted before the table reads it, so the sections follow the sorted order of shopCartArr.
    cart->sortShopCart();
    tabShopCart->reloadData();
    btnShopCartMoney->setText(QStringLiteral("共￥") + MenuTools::showMoneyStr(cart->getShopCartTotal()));
    txtShopCartNum->setText(QString::number(cart->shopCartArr.size()));
}

void ShopCartViewCtl::close()
{
    // Not on display yet (a reload while loading): the appearance reloads
    // and closes then. Already leaving: once is enough.
    if (m_closing || !presentingScreen())
        return;
    // Set before any of the steps below, so a close they set off again returns at once.
    m_closing = true;
    const QPointer<platform::Screen> presenter = viewControl;
    // The presenter refreshes its own count and total before it is uncovered.
    if (presenter)
        presenter->viewWillAppear(true);
    const bool dims = isScreen(presenter, "MainMenuViewCtl") || isScreen(presenter, "MenuFoodInfoViewCtl");
    // Create runs before destroy(true), both directly. Each call is skipped on its own when the
    // presenter lacks that invokable.
    if (dims && hasMethod(presenter, "createBlackBackView()"))
        QMetaObject::invokeMethod(presenter, "createBlackBackView", Qt::DirectConnection);
    if (dims && hasMethod(presenter, "destroyBlackBackView(bool)"))
        QMetaObject::invokeMethod(presenter, "destroyBlackBackView", Qt::DirectConnection, Q_ARG(bool, true));
    // presentingScreen is read again because the steps above ran the presenter's code; the
    // dismissal is animated.
    if (platform::Screen *below = presentingScreen())
        below->dismiss(true);
}

void ShopCartViewCtl::onBtnSpaceClick() { close(); }
void ShopCartViewCtl::onBtnShopCartNumClick() { close(); }
void ShopCartViewCtl::onBtnShopCartMoney() { close(); }

void ShopCartViewCtl::onBtnClearChopCartClick()
{
    platform::AlertSpec spec;
    spec.title = QStringLiteral("提示");
    spec.message = QStringLiteral("是否清空购物车？");
    spec.cancelButton = QStringLiteral("取消");
    spec.otherButtons = {QStringLiteral("确定")};
    const QPointer<ShopCartViewCtl> self(this);
    // The answer goes through a QPointer, so a pop-up gone before the answer ignores it.
    platform::Alerts::show(spec, [self](platform::AlertView *, int index) {
        if (self)
            self->alertView_didDismissWithButtonIndex(index);
    });
}

void ShopCartViewCtl::alertView_didDismissWithButtonIndex(int buttonIndex)
{
    // Only index 1 ("确定") calls clearNOSenderItem and closes. The pop-up does not reload first.
    if (buttonIndex != 1)
        return;
    if (const std::shared_ptr<ShopCartOper> cart = sharedCart())
        cart->clearNOSenderItem();
    close();
}

void ShopCartViewCtl::onBtnSendPaperClick()
{
    const std::shared_ptr<ShopCartOper> cart = sharedCart();
    // The same empty test as presentFrom; the send stops at the notice.
    if (!cart || cart->getTotalRowNum() == 0) {
        MenuTools::showAlertView(this, EMPTY_CART_NOTICE);
        return;
    }
    // A cart not marked isFromMain sends from this screen by itself, and none of the follow-up
    // below runs.
    if (!cart->isFromMain) {
        cart->sendPaperInController(this);
        return;
    }
    const QPointer<ShopCartViewCtl> self(this);
    // With isAutoLogin the waiter login comes first. Only its completion, posted to the main
    // queue, leads to sendFollowUp; its two strings are not used here.
    if (cart->isAutoLogin()) {
        WaiterLoginLink::present(this, [self](const QString &, const QString &) {
            if (self)
                platform::runOnMain(self, [self] { self->sendFollowUp(); });
        });
        return;
    }
    // Without a login the follow-up is still queued rather than run now, so it runs after this
    // click handler returns.
    platform::runOnMain(this, [self] {
        if (self)
            self->sendFollowUp();
    });
}

void ShopCartViewCtl::sendFollowUp()
{
    // A callBack takes the place of the presenter's viewWillAppear refresh; they never both run.
    if (callBack)
        callBack();
    else if (viewControl)
        // Nothing follows for this presenter: it stays on display, so its
        // count and total must show what was changed here, as after a close.
        viewControl->viewWillAppear(true);
    // Leaves together with anything it still presents.
    if (platform::Screen *below = presentingScreen())
        below->dismiss(false);
}

ShopCartViewCtl *ShopCartViewCtl::presentFrom(platform::Screen *presenter, std::function<void()> callBack)
{
    // A null presenter gets nothing, not even the empty-cart notice.
    if (!presenter)
        return nullptr;
    const std::shared_ptr<ShopCartOper> cart = sharedCart();
    if (!cart || cart->getTotalRowNum() == 0) {
        MenuTools::showAlertView(presenter, EMPTY_CART_NOTICE);
        return nullptr;
    }
    ShopCartViewCtl *popup = nullptr;
    // The registry comes first. Anything it makes that is not a ShopCartViewCtl is deleted, and a
    // plain pop-up is made instead.
    if (platform::Screen *screen = platform::ScreenRegistry::create(QLatin1String(TAG))) {
        popup = qobject_cast<ShopCartViewCtl *>(screen);
        if (!popup)
            delete screen;
    }
    if (!popup)
        popup = new ShopCartViewCtl;
    // viewControl and callBack are set before presenting, so close and sendFollowUp can use them
    // from the first appearance.
    popup->viewControl = presenter;
    popup->callBack = std::move(callBack);
    presenter->present(popup, true, {}, platform::PresentationStyle::Custom);
    return popup;
}
