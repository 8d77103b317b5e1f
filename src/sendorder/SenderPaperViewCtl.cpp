// The send-order screen: its views, header, whole-order memo, the send
// confirmation and its alerts, add and return dishes, refresh and closing.
#include "sendorder/SenderPaperViewCtl.h"

#include "cart/MemoLabel.h"
#include "cart/ShopCartOper.h"
#include "cart/ShopCartViewCtl.h"
#include "foundation/AppConsole.h"
#include "foundation/MenuTools.h"
#include "model/MenuData.h"
#include "platform/Alert.h"
#include "platform/ElidingLabel.h"
#include "platform/ProgressOverlay.h"
#include "sendorder/CustSendPaperViewCtl.h"
#include "sendorder/SendOrderImages.h"
#include "sendorder/SendPaperShopCartTabDlg.h"
#include "sendorder/SendPaperShopCartTableDataSource.h"
#include "sendorder/SendPaperTableView.h"
#include "sendorder/SendPaperTotals.h"
#include "tables/OrderRequest.h"
#include "tables/PermissionCheck.h"

#include <QLabel>
#include <QPushButton>

namespace {

// Returns the catalogue's shared waiter cart, which can be null; every caller in this file checks
// it.
std::shared_ptr<ShopCartOper> sharedCart() { return MenuData::sharedInstance().shopCartOper; }

// Copies the catalogue's serving modes, or gives an empty list when the catalogue has none; the
// constructor's copy fixes them for the screen's life.
std::vector<QcfsPtr> servingModesNow()
{
    const std::shared_ptr<QcfsOper> modes = MenuData::sharedInstance().qcfsQper;
    return modes ? modes->qcfsArr : std::vector<QcfsPtr>();
}

const QString kRed = QStringLiteral("#530101");

// Label may be any QLabel subclass with a QWidget* constructor; plain text format keeps server
// strings from being read as rich text.
template <typename Label = QLabel>
Label *headerLabel(QWidget *parent, const QString &name)
{
    auto *label = new Label(parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setStyleSheet(QStringLiteral("color: #530101; font-size: 18px;"));
    return label;
}

// NoFocus keeps the bar buttons from taking keyboard focus; the style sheet gives every bar button
// the same dark-red fill.
QPushButton *barButton(QWidget *parent, const QString &name, const QString &title)
{
    auto *button = new QPushButton(title, parent);
    button->setObjectName(name);
    button->setFocusPolicy(Qt::NoFocus);
    button->setStyleSheet(QStringLiteral(
        "QPushButton { background: #530101; color: white; border: none; border-radius: 6px; font-size: 20px;"
        " font-weight: bold; } QPushButton:pressed { background: #3a0000; }"));
    return button;
}

// The colour is stored in the "titleColor" property, and the whole style sheet is replaced, so any
// earlier style on the button is lost and its background becomes transparent.
void setTitleColor(QPushButton *button, const QColor &color)
{
    button->setProperty("titleColor", color);
    button->setStyleSheet(QStringLiteral("QPushButton { background: transparent; border: none; font-size: 20px;"
                                         " font-weight: bold; color: %1; }")
                              .arg(color.name()));
}

} // namespace

SenderPaperViewCtl::SenderPaperViewCtl(QWidget *parent)
    : SenderPaperOpening(parent)
    , qicaifangshiArray(servingModesNow())
{
    // The object name lets the screen be found by TAG, the same name registerSendOrderScreens
    // uses.
    setObjectName(QLatin1String(TAG));
    buildView();
}

SenderPaperViewCtl::~SenderPaperViewCtl()
{
    appConsole(QStringLiteral("release SenderPaperViewCtl"));
    // The table keeps raw pointers to the data source and delegate. These unique_ptr members are
    // destroyed after this body, but the table, a child widget, is deleted only later by the
    // QWidget base, so the pointers are cleared here.
    if (tableShopCart) {
        tableShopCart->dataSource = nullptr;
        tableShopCart->delegate = nullptr;
    }
}

void SenderPaperViewCtl::buildView()
{
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0xfa, 0xf7, 0xf2));
    setPalette(pal);

    // Every widget is created at fixed design sizes; layoutView, called at the end, scales them
    // all to the real window.
    closeButton = barButton(this, QStringLiteral("closeButton"), QStringLiteral("返回"));
    refreshButton = barButton(this, QStringLiteral("refreshButton"), QStringLiteral("刷新账单"));
    txtDeskName = headerLabel(this, QStringLiteral("txtDeskName"));
    txtWaiterName = headerLabel<platform::ElidingLabel>(this, QStringLiteral("txtWaiterName"));
    txtPreNum = headerLabel<platform::FittingLabel>(this, QStringLiteral("txtPreNum"));
    txtOpenDeskTime = headerLabel(this, QStringLiteral("txtOpenDeskTime"));
    txtDeskName->setText(QStringLiteral("客位编号: "));
    txtWaiterName->setText(QStringLiteral("服务员: "));
    txtOpenDeskTime->setText(QStringLiteral("开单时间: "));
    tableMemoButton = barButton(this, QStringLiteral("tableMemoButton"), QStringLiteral("整单备注"));
    // The memo button keeps barButton's style with its font reduced from 20px to 17px by text
    // replacement, so that style must keep the "20px" string.
    tableMemoButton->setStyleSheet(tableMemoButton->styleSheet().replace(QStringLiteral("20px"), QStringLiteral("17px")));
    // Memos taller than the box show whole lines, the last ending in "…".
    txtTabMemo = headerLabel<platform::ElidingLabel>(this, QStringLiteral("txtTabMemo"));
    txtTabMemo->setStyleSheet(QStringLiteral("color: #333333; font-size: 17px; background: white;"
                                             " border: 1px solid #e0d6ca; padding: 2px 6px;"));

    auto *tabBar = new QWidget(this);
    tabBar->setObjectName(QStringLiteral("tabBar"));
    tabBar->setAttribute(Qt::WA_StyledBackground, true);
    tabBar->setStyleSheet(QStringLiteral("#tabBar { background: #f1e7da; }"));
    // This raw geometry is replaced by layoutView, which finds the bar by its object name because
    // no member holds it.
    tabBar->setGeometry(0, 140, 1024, 48);
    itemListButton = new QPushButton(QStringLiteral("全部菜品"), this);
    itemListButton->setObjectName(QStringLiteral("itemListButton"));
    noSendListButton = new QPushButton(QStringLiteral("未发送菜品"), this);
    noSendListButton->setObjectName(QStringLiteral("noSendListButton"));
    for (QPushButton *tab : {itemListButton, noSendListButton})
        tab->setFocusPolicy(Qt::NoFocus);
    // The screen opens on the all-lines tab, shown in red; the not-sent tab is shown in blue.
    setListTabs(true);
    allSelectOrClearButton = new QPushButton(this);
    allSelectOrClearButton->setObjectName(QStringLiteral("allSelectOrClearButton"));
    allSelectOrClearButton->setFlat(true);
    allSelectOrClearButton->setFocusPolicy(Qt::NoFocus);
    // The image and label sit inside the button and ignore the mouse, so clicks on them reach the
    // button.
    allSelectOrClearImageView = new QLabel(allSelectOrClearButton);
    allSelectOrClearImageView->setGeometry(0, 0, 44, 44);
    allSelectOrClearImageView->setAttribute(Qt::WA_TransparentForMouseEvents, true);
    allSelectOrClearLabel = new QLabel(QStringLiteral("全选"), allSelectOrClearButton);
    allSelectOrClearLabel->setGeometry(46, 0, 70, 44);
    allSelectOrClearLabel->setStyleSheet(QStringLiteral("color: #530101; font-size: 18px;"));
    allSelectOrClearLabel->setAttribute(Qt::WA_TransparentForMouseEvents, true);
    auto *qicai = new QPushButton(QStringLiteral("起菜方式"), this);
    qicai->setObjectName(QStringLiteral("qicaiButton"));
    qicai->setFocusPolicy(Qt::NoFocus);
    // The button is kept through a QPointer, so later code must check it for null before use, as
    // layoutView and viewDidLoad do.
    qicaiButton = qicai;

    viewShopCart = new QWidget(this);
    viewShopCart->setObjectName(QStringLiteral("viewShopCart"));
    // The cart view stays hidden until viewDidLoad calls showShopCartView.
    viewShopCart->hide();
    tableShopCart = new SendPaperTableView(viewShopCart);
    tableShopCart->setObjectName(QStringLiteral("tableShopCart"));

    txtTotalMondy = headerLabel<platform::FittingLabel>(this, QStringLiteral("txtTotalMondy"));
    txtTotalMondy->setStyleSheet(QStringLiteral("color: #530101; font-size: 18px; font-weight: bold;"));
    selectItemButton = barButton(this, QStringLiteral("selectItemButton"), QStringLiteral("加菜"));
    backItemButton = barButton(this, QStringLiteral("backItemButton"), QStringLiteral("退菜"));
    sendButton = barButton(this, QStringLiteral("sendButton"), QStringLiteral("发送"));

    connect(closeButton, &QPushButton::clicked, this, &SenderPaperViewCtl::onBtnCloseClick);
    // Refresh goes through updateBillState, which marks isUpdate before querying; the appearance
    // query calls updateZDCX directly.
    connect(refreshButton, &QPushButton::clicked, this, &SenderPaperViewCtl::updateBillState);
    connect(tableMemoButton, &QPushButton::clicked, this, &SenderPaperViewCtl::onBtnTableMemoClick);
    connect(itemListButton, &QPushButton::clicked, this, &SenderPaperViewCtl::onBtnItemListClick);
    connect(noSendListButton, &QPushButton::clicked, this, &SenderPaperViewCtl::onBtnNoSendListClick);
    connect(allSelectOrClearButton, &QPushButton::clicked, this, &SenderPaperViewCtl::onBtnAllSelectOrClearClick);
    connect(qicai, &QPushButton::clicked, this, &SenderPaperViewCtl::clickModeClick);
    connect(selectItemButton, &QPushButton::clicked, this, &SenderPaperViewCtl::onBtnSelectItemClick);
    connect(backItemButton, &QPushButton::clicked, this, &SenderPaperViewCtl::onBtnBackItemClick);
    // The send button first shows the confirmation alert; nothing is sent until its second button
    // is pressed.
    connect(sendButton, &QPushButton::clicked, this, &SenderPaperViewCtl::onBtnSelTabClick);
    layoutView();
}

void SenderPaperViewCtl::layoutView()
{
    // Positions are given on a 1024-wide design and multiplied by these factors; for example, with
    // sx 1.25 the refresh button at x 892 and width 120 becomes x 1115 and width 150 after qRound.
    const float sx = MenuTools::scaleX();
    const float sy = MenuTools::scaleY();
    const auto at = [sx, sy](QWidget *w, int x, int y, int width, int height) {
        w->setGeometry(qRound(x * sx), qRound(y * sy), qRound(width * sx), qRound(height * sy));
    };
    at(closeButton, 12, 8, 100, 42);
    at(refreshButton, 892, 8, 120, 42);
    at(txtDeskName, 130, 8, 250, 42);
    at(txtWaiterName, 390, 8, 220, 42);
    at(txtPreNum, 620, 8, 260, 42);
    at(txtOpenDeskTime, 20, 58, 360, 34);
    at(tableMemoButton, 20, 98, 110, 36);
    at(txtTabMemo, 140, 98, 872, 36);
    if (QWidget *bar = findChild<QWidget *>(QStringLiteral("tabBar")))
        at(bar, 0, 140, 1024, 48);
    at(itemListButton, 20, 142, 130, 44);
    at(noSendListButton, 160, 142, 140, 44);
    at(allSelectOrClearButton, 320, 142, 120, 44);
    if (qicaiButton)
        at(qicaiButton, 460, 147, 110, 34);
    at(viewShopCart, 10, 192, 1004, 508);
    // The table fills its already scaled container in real pixels, so it is not scaled a second
    // time.
    tableShopCart->setGeometry(0, 0, viewShopCart->width(), viewShopCart->height());
    at(txtTotalMondy, 10, 708, 600, 52);
    at(selectItemButton, 620, 708, 120, 52);
    at(backItemButton, 750, 708, 120, 52);
    at(sendButton, 880, 708, 132, 52);
}

void SenderPaperViewCtl::resizeEvent(QResizeEvent *event)
{
    SenderPaperOpening::resizeEvent(event);
    // Relaid out on every resize, after which the add and return buttons are shown or hidden
    // again.
    layoutView();
    viewDidLayoutSubviews();
}

void SenderPaperViewCtl::viewDidLoad()
{
    showShopCartView();
    if (qicaiButton) {
        qicaiButton->setStyleSheet(QStringLiteral("QPushButton { border-radius: 2px; border: 1px solid white;"
                                                  " background: transparent; color: white; font-size: 17px; }"
                                                  " QPushButton { background-color: #8e2f1d; }"));
        // The serving-mode button starts hidden; showQiCaiButton, called from viewWillAppear,
        // decides whether it appears.
        qicaiButton->hide();
    }
}

void SenderPaperViewCtl::viewWillAppear(bool)
{
    // The query starts first and empties the bill's lines; the calls that follow draw the cart as
    // it stands, and the reply draws it again once it arrives.
    updateZDCX();
    updataShopCartInfo();
    showQiCaiButton();
    tableShopCart->reloadData();
    viewDidLayoutSubviews();
}

void SenderPaperViewCtl::viewDidLayoutSubviews()
{
    selectItemButton->setVisible(selectAndBack);
    backItemButton->setVisible(selectAndBack);
}

// ---- The cart table ---------------------------------------------------------------

void SenderPaperViewCtl::showShopCartView()
{
    viewShopCart->show();
    // A new data source and delegate replace any earlier ones each time this runs, and the table
    // is pointed at them.
    sendPaperShopCartDataSource = std::make_unique<SendPaperShopCartTableDataSource>();
    sendPaperShopCartDataSource->controller = this;
    sendPaperShopCartDelg = std::make_unique<SendPaperShopCartTabDlg>();
    sendPaperShopCartDelg->controller = this;
    tableShopCart->dataSource = sendPaperShopCartDataSource.get();
    tableShopCart->delegate = sendPaperShopCartDelg.get();
    if (const std::shared_ptr<ShopCartOper> cart = sharedCart()) {
        // The cart is sorted and its selection cleared before the first draw.
        cart->sortShopCart();
        cart->shopCartSelected.clear();
    }
    tableShopCart->reloadData();
    updataShopCartInfo();
}

// ---- Header and memo ------------------------------------------------------------

void SenderPaperViewCtl::setListTabs(bool allLines)
{
    // The active tab's title is red and the other's blue.
    setTitleColor(itemListButton, allLines ? QColor(Qt::red) : QColor(Qt::blue));
    setTitleColor(noSendListButton, allLines ? QColor(Qt::blue) : QColor(Qt::red));
}

void SenderPaperViewCtl::updataView()
{
    const std::shared_ptr<ShopCartOper> cart = sharedCart();
    if (!cart)
        return;
    const std::shared_ptr<CustomerTypeOper> types = MenuData::sharedInstance().customerTypeQper;
    // Customer types fall back to an empty list when the catalogue has none, so guestsText always
    // receives a list.
    txtWaiterName->setText(SendPaperTotals::waiterText(*cart));
    txtPreNum->setText(
        SendPaperTotals::guestsText(*cart, types ? types->customerTypeArr : std::vector<CustomerTypePtr>()));
    txtDeskName->setText(SendPaperTotals::deskText(*cart));
    txtOpenDeskTime->setText(SendPaperTotals::openTimeText(*cart));
    txtTabMemo->setWordWrap(true);
    cart->orderClickMode = QStringLiteral("2");
    setListTabs(true);
}

void SenderPaperViewCtl::updataMemo()
{
    if (const std::shared_ptr<ShopCartOper> cart = sharedCart())
        txtTabMemo->setText(MemoLabel::oneLine(SendPaperTotals::memoText(*cart)));
}

void SenderPaperViewCtl::onBtnTableMemoClick()
{
    platform::Screen *screen = platform::ScreenRegistry::create(QLatin1String(CustSendPaperViewCtl::TAG));
    auto *memoScreen = qobject_cast<CustSendPaperViewCtl *>(screen);
    // When the registry gives nothing or some other type, that object is deleted and the memo
    // screen is made directly, so the button always opens one.
    if (!memoScreen) {
        delete screen;
        memoScreen = new CustSendPaperViewCtl;
    }
    // Half-transparent black (alpha 128) shades this screen under the memo screen, which reaches
    // back through controller.
    memoScreen->setBackgroundColor(QColor(0, 0, 0, 128));
    memoScreen->controller = this;
    present(memoScreen, false, {}, platform::PresentationStyle::Custom);
}

// ---- Sending -------------------------------------------------------------------------

void SenderPaperViewCtl::onBtnSelTabClick()
{
    const std::shared_ptr<ShopCartOper> cart = sharedCart();
    // For example, no cart or no ticked line gives 0, which asks whether to save and labels the
    // button "保存"; one or more ticked lines ask whether to order.
    const int ticked = cart ? SendPaperTotals::tickedCount(*cart) : 0;
    platform::AlertSpec spec;
    spec.title = QStringLiteral("通知");
    spec.message = ticked >= 1 ? QStringLiteral("确定下单吗")
                               : QStringLiteral("您未勾选任何菜品，将进行菜品信息的保存，是否继续?");
    spec.cancelButton = QStringLiteral("取消");
    spec.otherButtons = {ticked >= 1 ? QStringLiteral("下单") : QStringLiteral("保存")};
    spec.tag = TAG_SEND_CONFIRM;
    const QPointer<SenderPaperViewCtl> self(this);
    platform::Alerts::show(spec, [self](platform::AlertView *alert, int index) {
        if (self)
            self->alertView_willDismissWithButtonIndex(alert, index);
    });
}

void SenderPaperViewCtl::alertView_willDismissWithButtonIndex(platform::AlertView *alertView, int buttonIndex)
{
    if (!alertView)
        return;
    switch (alertView->tag()) {
    case TAG_SEND_CONFIRM:
        // Index 0 is "取消"; only the second button sends.
        if (buttonIndex == 1)
            sendFoodClick();
        break;
    case TAG_SEND_FAILED:
    case TAG_BUILD_FAILED:
        // "取消" (index 0) leaves the cart and the screen as they are.
        if (buttonIndex == 1)
            sendFoodClick();
        break;
    case TAG_SENT:
        // Any button closing the accepted-order alert drops the unsent lines and closes the
        // screen.
        if (const std::shared_ptr<ShopCartOper> cart = sharedCart())
            cart->clearNOSenderItem();
        dissmissVc();
        break;
    default:
        break;
    }
}

void SenderPaperViewCtl::sendFoodClick()
{
    // The overlay stays up until a reply or failure comes back; sendFoodSuccess and sendFoodFailed
    // remove it.
    showHud(OrderRequest::waitingText());
    const QPointer<SenderPaperViewCtl> self(this);
    sendPaperInController(
        this,
        [self](const QString &message) {
            if (self) {
                self->sendFoodSuccess(message);
                return;
            }
            // No screen to answer on: the accepted order leaves the cart
            // at once, so nothing of it can be sent a second time.
            if (const std::shared_ptr<ShopCartOper> cart = sharedCart()) {
                cart->tableMemoArr.clear();
                cart->clearNOSenderItem();
            }
        },
        [self](const QString &message) {
            if (self)
                self->sendFoodFailed(message);
        });
}

void SenderPaperViewCtl::sendFoodSuccess(const QString &message)
{
    removeHud();
    if (const std::shared_ptr<ShopCartOper> cart = sharedCart())
        cart->tableMemoArr.clear();
    const QPointer<SenderPaperViewCtl> self(this);
    platform::AlertView *alert = MenuTools::showAlertDialog(
        this, message.isEmpty() ? QStringLiteral("下单成功") : message,
        [self](platform::AlertView *shown, int index) {
            if (self)
                self->alertView_willDismissWithButtonIndex(shown, index);
        });
    // The tag is set after showing; the callback reads it only when the alert closes, so that
    // close routes to TAG_SENT.
    alert->setTag(TAG_SENT);
}

void SenderPaperViewCtl::sendFoodFailed(const QString &message)
{
    removeHud();
    platform::AlertSpec spec;
    spec.title = QStringLiteral("通知");
    spec.message = message;
    // While the POS is down every "重试" fails again: "取消" lets the waiter
    // leave the alert, and with it the screen and the table.
    spec.cancelButton = QStringLiteral("取消");
    spec.otherButtons = {QStringLiteral("重试")};
    // The kind is chosen by comparing texts, so an exact match with buildFailedText gives
    // TAG_BUILD_FAILED; both tags are handled alike in the dismiss switch.
    spec.tag = message == OrderRequest::buildFailedText() ? TAG_BUILD_FAILED : TAG_SEND_FAILED;
    const QPointer<SenderPaperViewCtl> self(this);
    platform::Alerts::show(spec, [self](platform::AlertView *alert, int index) {
        if (self)
            self->alertView_willDismissWithButtonIndex(alert, index);
    });
}

// ---- Add dishes, return dishes, refresh -------------------------------------------------

void SenderPaperViewCtl::onBtnSelectItemClick()
{
    // The optional selectItemClick hook runs first; the bill check's reply then opens the menu.
    if (selectItemClick)
        selectItemClick();
    checkUpdateBillState();
}

void SenderPaperViewCtl::onBtnBackItemClick() { closeView(); }

// Returning dishes first needs the return module to pass the permission check.
void SenderPaperViewCtl::closeView() { authorityQuery(PermissionCheck::kModuleReturn); }

void SenderPaperViewCtl::updateBillState()
{
    // Set here and read by billQueryReply for every later reply on this screen.
    isUpdate = true;
    updateZDCX();
}

// ---- Closing ---------------------------------------------------------------------------

void SenderPaperViewCtl::onBtnCloseClick() { dissmissVc(); }

void SenderPaperViewCtl::dissmissVc()
{
    // The presenter as it was before the close: the pop-up cart below the
    // screen closes with it when the road began at the waiter main screen.
    const QPointer<platform::Screen> presenter = presentingScreen();
    const std::shared_ptr<ShopCartOper> cart = sharedCart();
    const bool fromMain = cart && cart->isFromMain;
    const QPointer<SenderPaperViewCtl> self(this);
    dismiss(false);
    if (!fromMain) {
        // The first close took what the screen presented; this one the screen.
        if (self && self->presentingScreen())
            self->dismiss(false);
        return;
    }
    // A pop-up cart as presenter also closes the screen that presented it.
    if (presenter && qobject_cast<ShopCartViewCtl *>(presenter.data())) {
        if (platform::Screen *below = presenter->presentingScreen())
            below->dismiss(false);
    }
    // The main menu is matched by class name, because that type is only reached through the
    // registry.
    if (presenter && presenter->inherits("MainMenuViewCtl"))
        presenter->dismiss(false);
}

// ---- Overlay ------------------------------------------------------------------------------

void SenderPaperViewCtl::removeHud()
{
    // The QPointer is null once the overlay has been deleted elsewhere, and then only the field is
    // reset.
    if (hud)
        hud->remove();
    hud = nullptr;
}

void SenderPaperViewCtl::showHud(const QString &text)
{
    // Removing first keeps at most one overlay, as the class promises.
    removeHud();
    hud = platform::ProgressOverlay::showOver(this, text, true);
}

void registerSendOrderScreens()
{
    // updateZDCX's openMenu and onBtnTableMemoClick look screens up in this registry, so
    // registration must come before they run.
    platform::ScreenRegistry::add(QLatin1String(SenderPaperViewCtl::TAG), [] { return new SenderPaperViewCtl; });
    platform::ScreenRegistry::add(QLatin1String(CustSendPaperViewCtl::TAG), [] { return new CustSendPaperViewCtl; });
}
