/*
 * Runs the dish-ordering screen. It builds a header bar, the kind table, the main dish grid, a
 * hidden search panel with its own grid, the login title and a cart bar, all laid out from a 1024
 * x 768 design scaled to the screen. viewDidLoad wires the kind table and main grid to their data
 * sources and delegates. The search button toggles the panel, making a fresh search source and
 * delegate at each opening and pointing the kind table at whichever grid is showing. Each
 * appearance reloads every grid, quietly clears the search text, refreshes sold-out states in the
 * background and updates the cart bar.
 */
#include "mainmenu/MainMenuViewCtl.h"

#include "basedata/SoldOutRefresh.h"
#include "cart/ShopCartOper.h"
#include "cart/WaiterLoginLink.h"
#include "foundation/AppConsole.h"
#include "foundation/BlackBackView.h"
#include "foundation/HeaderBarButton.h"
#include "foundation/MenuTools.h"
#include "mainmenu/MainMenuCollView.h"
#include "mainmenu/MainMenuFoodCollCell.h"
#include "mainmenu/MainMenuFoodCollDelgFlowLyt.h"
#include "mainmenu/MainMenuFoodDataSource.h"
#include "mainmenu/MainMenuImages.h"
#include "mainmenu/MainMenuKindTableView.h"
#include "mainmenu/MainMenuLoginTitle.h"
#include "mainmenu/MainMenuSeachCollCell.h"
#include "mainmenu/MainMenuSearchCollDataSource.h"
#include "mainmenu/MainMenuSearchCollDelgFyt.h"
#include "mainmenu/T12MainMenuKindCell.h"
#include "mainmenu/T12MainMenuKindDataSource.h"
#include "mainmenu/T12MainMenuKindDelg.h"
#include "mainmenu/T12MainMenuKindHeader.h"
#include "model/MenuData.h"
#include "platform/MainQueue.h"
#include "platform/Notifier.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

void registerMainMenuScreens()
{
    // The registry builds the screen on demand from this factory, under the screen's TAG.
    platform::ScreenRegistry::add(QLatin1String(MainMenuViewCtl::TAG), [] { return new MainMenuViewCtl; });
}

MainMenuViewCtl::MainMenuViewCtl(QWidget *parent)
    : platform::Screen(parent)
    , menuData(MenuData::sharedInstance())
{
    setObjectName(QLatin1String(TAG));
    // Builds widgets only. Data sources and delegates are created later, in viewDidLoad.
    buildView();
}

MainMenuViewCtl::~MainMenuViewCtl()
{
    appConsole(QStringLiteral("MainMenuViewCtl release"));
    // The tables refer to their data sources and delegates without owning
    // them: they go first.
    if (kindTabView) {
        // Cleared before the members owning the source and delegate are destroyed, so the table
        // keeps no pointer to them.
        kindTabView->setDataSource(nullptr);
        kindTabView->setDelegate(nullptr);
    }
}

void MainMenuViewCtl::buildView()
{
    setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet(QStringLiteral("MainMenuViewCtl { background: rgb(246, 241, 232); }"));

    auto *header = new QWidget(this);
    header->setObjectName(QStringLiteral("headerBar"));
    header->setAttribute(Qt::WA_StyledBackground, true);
    header->setStyleSheet(QStringLiteral("#headerBar { background: rgb(131, 18, 10); }"));
    btnBack = headerBarButton(this, QStringLiteral("btnBack"), QStringLiteral("返回"));
    connect(btnBack, &QPushButton::clicked, this, [this] { onBtnBackCoverClick(); });
    btnSearch = headerBarButton(this, QStringLiteral("btnSearch"), QStringLiteral("搜索"));
    // 0 while the search panel is closed, 1 while it is open; onBtnSearchCick switches on it.
    btnSearch->setProperty("tag", 0);
    connect(btnSearch, &QPushButton::clicked, this, [this] { onBtnSearchCick(); });
    auto *title = new QLabel(QStringLiteral("点菜"), this);
    title->setObjectName(QStringLiteral("titleLabel"));
    title->setAlignment(Qt::AlignCenter);
    title->setStyleSheet(QStringLiteral("QLabel { color: rgb(240, 216, 168); font-size: 26px; font-weight: bold; }"));

    kindTabView = new MainMenuKindTableView(this);
    kindTabView->setObjectName(QStringLiteral("kindTabView"));
    kindTabView->setAttribute(Qt::WA_StyledBackground, true);
    kindTabView->setStyleSheet(QStringLiteral("#kindTabView { background: rgb(48, 30, 26); }"));
    // The prototypes of the kind table's rows.
    kindTabView->registerCell(QLatin1String(T12MainMenuKindCell::TAG),
                              [](QWidget *parent) { return new T12MainMenuKindCell(parent); });
    // Section headers of the kind table come from this second prototype.
    kindTabView->registerCell(T12MainMenuKindDelg::HEADER_ID,
                              [](QWidget *parent) { return new T12MainMenuKindHeader(parent); });

    foodCollView = new MainMenuCollView(this);
    foodCollView->setObjectName(QStringLiteral("foodCollView"));
    foodCollView->registerCell(QLatin1String(MainMenuFoodCollCell::TAG),
                               [](QWidget *parent) { return new MainMenuFoodCollCell(parent); });

    viewOfSearch = new QWidget(this);
    viewOfSearch->setObjectName(QStringLiteral("viewOfSearch"));
    viewOfSearch->setAttribute(Qt::WA_StyledBackground, true);
    viewOfSearch->setStyleSheet(QStringLiteral("#viewOfSearch { background: rgb(246, 241, 232); }"));
    searchBarOfSearchView = new QLineEdit(viewOfSearch);
    searchBarOfSearchView->setObjectName(QStringLiteral("searchBarOfSearchView"));
    searchBarOfSearchView->setPlaceholderText(QStringLiteral("编码 / 简码 / 菜名"));
    searchBarOfSearchView->setStyleSheet(QStringLiteral(
        "QLineEdit { background: white; border: 1px solid rgb(200, 190, 170); border-radius: 8px; padding: 0 12px; "
        "font-size: 20px; }"));
    collOfSearch = new MainMenuCollView(viewOfSearch);
    collOfSearch->setObjectName(QStringLiteral("collOfSearch"));
    // 8-pixel gaps between result tiles, both between lines and between tiles in a line.
    collOfSearch->lineSpacing = 8;
    collOfSearch->interitemSpacing = 8;
    collOfSearch->registerCell(QLatin1String(MainMenuSeachCollCell::TAG),
                               [](QWidget *parent) { return new MainMenuSeachCollCell(parent); });
    // Shown only by the search button. It lies over the main grid's rectangle.
    viewOfSearch->hide();

    loginTitle = new MainMenuLoginTitle(this);
    loginTitle->setObjectName(QStringLiteral("loginTitle"));
    loginTitle->setAttribute(Qt::WA_StyledBackground, true);
    loginTitle->setStyleSheet(QStringLiteral(
        "QLabel { background: rgb(201, 164, 92); color: white; border-radius: 6px; font-size: 20px; "
        "font-weight: bold; }"));
    connect(loginTitle, &MainMenuLoginTitle::clicked, this, [this] { loginClick(); });

    auto *cartBar = new QWidget(this);
    cartBar->setObjectName(QStringLiteral("cartBar"));
    cartBar->setAttribute(Qt::WA_StyledBackground, true);
    cartBar->setStyleSheet(QStringLiteral("#cartBar { background: rgb(48, 30, 26); }"));
    btnShopCartInfo = new QPushButton(this);
    btnShopCartInfo->setObjectName(QStringLiteral("btnShopCartInfo"));
    btnShopCartInfo->setFocusPolicy(Qt::NoFocus);
    btnShopCartInfo->setFlat(true);
    btnShopCartInfo->setIcon(QIcon(MainMenuImages::named(QStringLiteral("shopCart.png"))));
    btnShopCartInfo->setIconSize(QSize(56, 56));
    btnShopCartInfo->setStyleSheet(QStringLiteral("QPushButton { background: transparent; border: none; }"));
    connect(btnShopCartInfo, &QPushButton::clicked, this, [this] { onBtnShopCartNumClick(); });
    // The empty-cart title stays until the cart bar is updated.
    btnShopCartMoney = new QPushButton(EMPTY_CART_TITLE, this);
    btnShopCartMoney->setObjectName(QStringLiteral("btnShopCartMoney"));
    btnShopCartMoney->setFocusPolicy(Qt::NoFocus);
    btnShopCartMoney->setStyleSheet(QStringLiteral(
        "QPushButton { background: transparent; border: none; color: white; font-size: 24px; font-weight: bold; "
        "text-align: left; }"));
    connect(btnShopCartMoney, &QPushButton::clicked, this, [this] { onBtnShopCartClick(); });
    txtShopCartNum = new platform::FittingLabel(QStringLiteral("0"), this);
    txtShopCartNum->setObjectName(QStringLiteral("txtShopCartNum"));
    txtShopCartNum->setAlignment(Qt::AlignCenter);
    // The badge overlaps the cart button. Letting mouse events through means a tap on the badge
    // still reaches the button.
    txtShopCartNum->setAttribute(Qt::WA_TransparentForMouseEvents);
    txtShopCartNum->setStyleSheet(QStringLiteral(
        "QLabel { background: rgb(224, 27, 27); color: white; border: 2px solid white; border-radius: 13px; "
        "font-size: 15px; font-weight: bold; }"));
    // Hidden until the cart has a count to show.
    txtShopCartNum->hide();
    btnSendPaper = headerBarButton(this, QStringLiteral("btnSendPaper"), QStringLiteral("下单"));
    connect(btnSendPaper, &QPushButton::clicked, this, [this] { onBtnSendPaperClick(); });
    // A first layout at the current size; resizeEvent repeats it on every resize.
    layoutView();
}

void MainMenuViewCtl::resizeEvent(QResizeEvent *event)
{
    platform::Screen::resizeEvent(event);
    layoutView();
}

void MainMenuViewCtl::setTopMargin(int margin)
{
    // Only the login title's vertical place uses this margin, in design units scaled like the
    // rest.
    topMargin = margin;
    layoutView();
}

void MainMenuViewCtl::layoutView()
{
    // The screen's views on the 1024 x 768 design.
    const float sx = MenuTools::scaleX();
    const float sy = MenuTools::scaleY();
    // Maps a design rectangle to the screen and skips null widgets. At a scale of 1.25 the kind
    // table's 204 design width becomes 255.
    auto frame = [&](QWidget *w, int x, int y, int wd, int ht) {
        if (w)
            w->setGeometry(qRound(x * sx), qRound(y * sy), qRound(wd * sx), qRound(ht * sy));
    };
    // The header, title and cart bar are not kept as members, so they are found by object name.
    frame(findChild<QWidget *>(QStringLiteral("headerBar")), 0, 0, 1024, 64);
    frame(btnBack, 10, 10, 96, 44);
    frame(findChild<QWidget *>(QStringLiteral("titleLabel")), 362, 10, 300, 44);
    frame(btnSearch, 918, 10, 96, 44);
    frame(kindTabView, 0, 64, 204, 624);
    frame(foodCollView, 206, 64, 774, 624);
    // Same rectangle as the main grid, so the raised search panel hides it completely.
    frame(viewOfSearch, 206, 64, 774, 624);
    if (searchBarOfSearchView)
        searchBarOfSearchView->setGeometry(qRound(10 * sx), qRound(8 * sy), qRound(754 * sx), qRound(44 * sy));
    if (collOfSearch)
        collOfSearch->setGeometry(0, qRound(58 * sy), qRound(774 * sx), qRound(566 * sy));
    // The login title sits in the right strip, moved down by topMargin.
    frame(loginTitle, 984, 64 + topMargin, 36, 176);
    frame(findChild<QWidget *>(QStringLiteral("cartBar")), 0, 688, 1024, 80);
    frame(btnShopCartInfo, 24, 700, 60, 60);
    frame(txtShopCartNum, 68, 694, 30, 26);
    frame(btnShopCartMoney, 104, 704, 420, 52);
    frame(btnSendPaper, 844, 706, 160, 48);
    // Raised after every relayout so the badge stays above the cart widgets.
    if (txtShopCartNum)
        txtShopCartNum->raise();
}

// ---------------------------------------------------------------- loading and appearing

void MainMenuViewCtl::viewDidLoad()
{
    refreshLoginTitle(true);
    txtShopCartNum->raise();
    // Cart changes from the main grid arrive through this notification. The search source calls
    // the appearance routine instead.
    platform::Notifier::instance().observe(QLatin1String(MainMenuFoodDataSource::UPDATE_COUNT), this,
                                           [this](const QVariant &) { getShopCartData(); });

    mainMenuKindDataSource = std::make_shared<T12MainMenuKindDataSource>();
    mainMenuKindDelg = std::make_shared<T12MainMenuKindDelg>();
    mainMenuKindDelg->tableView = kindTabView;
    // The kind data source keeps the kind delegate it works with.
    mainMenuKindDataSource->t12MainMenuKindDelg = mainMenuKindDelg;
    kindTabView->setDelegate(mainMenuKindDelg.get());
    kindTabView->setDataSource(mainMenuKindDataSource.get());

    mainMenuFoodCollDataSource = std::make_shared<MainMenuFoodDataSource>();
    // The kind delegate is shared with each search source made later.
    mainMenuFoodCollDataSource->mainMenuFoodCollInterfae = mainMenuKindDelg;
    mainMenuFoodCollDataSource->superController = this;

    mainMenuFoodCollDelgFlowLyt = std::make_shared<MainMenuFoodCollDelgFlowLyt>();
    mainMenuFoodCollDelgFlowLyt->collectionView = foodCollView;
    foodCollView->setDataSource(mainMenuFoodCollDataSource);
    foodCollView->setDelegate(mainMenuFoodCollDelgFlowLyt);

    // Kind-table choices go to the main grid's delegate until the search panel opens.
    mainMenuKindDelg->mainMenuKindTabInterface = mainMenuFoodCollDelgFlowLyt;

    // No cancel button; every change of the text searches.
    connect(searchBarOfSearchView, &QLineEdit::textChanged, this,
            [this](const QString &text) { searchBar_textDidChange(text); });
}

void MainMenuViewCtl::viewWillAppear(bool animated)
{
    platform::Screen::viewWillAppear(animated);
    // Grids are reloaded before the search text is cleared. The search results keep their groups,
    // because the cleared text triggers no new search.
    reloadDataview();
    {
        // Blocking textChanged keeps the clear from running searchBar_textDidChange; searchStr is
        // cleared directly just after.
        const QSignalBlocker quiet(searchBarOfSearchView);
        searchBarOfSearchView->clear();
    }
    searchStr.clear();
    asyncRefreshItemState();
    updateCartBar();
}

void MainMenuViewCtl::reloadDataview()
{
    foodCollView->reloadData();
    collOfSearch->reloadData();
    kindTabView->reloadData();
}

// Chinese console lines; they mark the start of the sold-out refresh.
void MainMenuViewCtl::asyncRefreshItemState()
{
    appConsole(QStringLiteral("MainMenuViewCtl定时器执行"));
    appConsole(QStringLiteral("MainMenuViewCtl执行定时器/刷新档案"));
    // The reply may arrive after the screen is deleted. The guarded pointer turns a late reply
    // into a no-op, and only an applied refresh reloads the grids.
    const QPointer<MainMenuViewCtl> self(this);
    SoldOutRefresh::send([self](SoldOutRefresh::Outcome outcome) {
        if (self && outcome == SoldOutRefresh::Outcome::Applied)
            self->reloadDataview();
    });
}

// ---------------------------------------------------------------- search

void MainMenuViewCtl::onBtnSearchCick()
{
    // Opening the panel: a new search source and delegate replace those from any earlier opening.
    if (btnSearch->property("tag").toInt() == 0) {
        btnSearch->setProperty("tag", 1);
        viewOfSearch->show();
        viewOfSearch->raise();
        txtShopCartNum->raise();
        mainMenuSearchCollDataSource = std::make_shared<MainMenuSearchCollDataSource>();
        mainMenuSearchCollDataSource->mainMenuFoodCollInterfae = mainMenuKindDelg;
        mainMenuSearchCollDataSource->superController = this;
        // Without a catalogue, the new source starts with no groups.
        if (menuData.foodInfoOper)
            mainMenuSearchCollDataSource->secondKindArr = menuData.foodInfoOper->searchFoodItemBy(QString());
        mainMenuSearchCollDelgFly = std::make_shared<MainMenuSearchCollDelgFyt>();
        mainMenuSearchCollDelgFly->collectionView = collOfSearch;
        mainMenuSearchCollDelgFly->superController = this;
        // While searching, kind-table choices scroll the search grid instead of the main grid.
        mainMenuKindDelg->mainMenuKindTabInterface = mainMenuSearchCollDelgFly;
        collOfSearch->setDataSource(mainMenuSearchCollDataSource);
        collOfSearch->setDelegate(mainMenuSearchCollDelgFly);
        // The tablet's collection asks its new data source at its next layout.
        collOfSearch->reloadData();
        // Focus goes to the search bar so typing starts a search at once.
        searchBarOfSearchView->setFocus(Qt::OtherFocusReason);
    } else {
        btnSearch->setProperty("tag", 0);
        viewOfSearch->hide();
        // Closing keeps the search source and delegate, but hands kind-table choices back to the
        // main grid.
        mainMenuKindDelg->mainMenuKindTabInterface = mainMenuFoodCollDelgFlowLyt;
    }
}

void MainMenuViewCtl::searchBar_textDidChange(const QString &searchText)
{
    // Saved even while no search panel has opened; with no source there is nothing more to do.
    searchStr = searchText;
    if (!mainMenuSearchCollDataSource)
        return;
    mainMenuSearchCollDataSource->secondKindArr =
        menuData.foodInfoOper ? menuData.foodInfoOper->searchFoodItemBy(searchStr) : std::vector<SecondKindPtr>();
    collOfSearch->reloadData();
}

// ---------------------------------------------------------------- dimming

void MainMenuViewCtl::createBlackBackView() { BlackBackView::create(this, atestView); }

// atestView is the dimming view BlackBackView::create made on this screen.
void MainMenuViewCtl::destroyBlackBackView(bool animated) { BlackBackView::destroy(atestView, animated); }

// ---------------------------------------------------------------- back

void MainMenuViewCtl::onBtnBackCoverClick()
{
    const std::shared_ptr<ShopCartOper> cart = menuData.shopCartOper;
    // With an auto-login cart, the waiter login dialog comes first. The menu is left only from the
    // dialog's callback, after checking the screen still exists.
    if (cart && cart->isAutoLogin()) {
        const QPointer<MainMenuViewCtl> self(this);
        WaiterLoginLink::present(this, false, false, [self](const QString &, const QString &) {
            if (self)
                self->leaveMenu(true);
        });
        return;
    }
    // Without an auto-login cart, the menu is left at once.
    leaveMenu(false);
}

void MainMenuViewCtl::leaveMenu(bool afterLogin)
{
    // The cart is cleared on every way out, before the optional back callback runs.
    const bool fromMain = isFromMain;
    if (const std::shared_ptr<ShopCartOper> cart = menuData.shopCartOper)
        cart->clear();
    if (mainMenuViewCtlBackClickMessage)
        mainMenuViewCtlBackClickMessage();
    if (fromMain) {
        // Without a login dialog in the way, the menu closes at once with animation.
        if (!afterLogin) {
            dismiss(true);
            return;
        }
        // Once the login dialog's own dismissal has been issued.
        const QPointer<MainMenuViewCtl> self(this);
        // Queued on the main thread so this dismissal runs after the one already issued for the
        // login dialog.
        platform::runOnMain(this, [self] {
            if (self)
                self->dismiss(true);
        });
        return;
    }
    // Opened by the send-order screen: its presenter closes both.
    platform::Screen *sendOrder = presentingScreen();
    // Without a presenting screen, nothing is closed, though the cart is already empty.
    if (!sendOrder)
        return;
    // Dismissing below the send-order screen closes both it and the menu, without animation.
    if (platform::Screen *below = sendOrder->presentingScreen())
        below->dismiss(false);
}
