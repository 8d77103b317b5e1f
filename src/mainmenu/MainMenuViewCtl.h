#pragma once
#include "platform/FittingLabel.h"
#include "platform/Screen.h"

#include <QPointer>
#include <QString>
#include <functional>
#include <memory>

class MainMenuCollView;
class MainMenuFoodCollDelgFlowLyt;
class MainMenuFoodDataSource;
class MainMenuKindTableView;
class MainMenuLoginTitle;
class MainMenuSearchCollDataSource;
class MainMenuSearchCollDelgFyt;
class MenuData;
class QLabel;
class QLineEdit;
class QPushButton;
class T12MainMenuKindDataSource;
class T12MainMenuKindDelg;

// The waiter's kind-list menu: the kind table (first kinds as sections that
// open and close, their shown second kinds as rows) beside the dish grid
// (one section per shown second kind), the search view over the grid, the
// cart bar with the way to the send-order screen, and the narrow member
// title. Each time it is about to appear it redraws its three tables,
// clears the search text, refreshes the sold-out and limit marks ("PXZT")
// and updates the cart bar; it redraws and updates the bar again on every
// "updateCount".
//
// Opened by its TAG: by the waiter main screen with isFromMain true, by the
// send-order screen with isFromMain false; both set
// mainMenuViewCtlBackClickMessage. Both are also Qt properties.
class MainMenuViewCtl : public platform::Screen
{
    Q_OBJECT
    Q_PROPERTY(bool isFromMain MEMBER isFromMain)
    Q_PROPERTY(std::function<void()> mainMenuViewCtlBackClickMessage READ backClickMessage WRITE
                   setBackClickMessage)
public:
    static constexpr const char *TAG = "MainMenuViewCtl";
    static inline const QString EMPTY_CART_TITLE = QStringLiteral("购物车是空的");
    static inline const QString EMPTY_CART_NOTICE = QStringLiteral("当前购物车是空的");
    static inline const QString LOGIN_TITLE = QStringLiteral("会\n员\n登\n录");

    explicit MainMenuViewCtl(QWidget *parent = nullptr);
    ~MainMenuViewCtl() override;

    // ---- Views and the objects that drive them ------------------------------
    int topMargin = 10; // the member title's distance from the top of its column
    void setTopMargin(int margin);
    MainMenuKindTableView *kindTabView = nullptr;
    std::shared_ptr<T12MainMenuKindDataSource> mainMenuKindDataSource;
    std::shared_ptr<T12MainMenuKindDelg> mainMenuKindDelg;
    bool isFromMain = false;
    QPushButton *btnShopCartMoney = nullptr; // the cart total
    platform::FittingLabel *txtShopCartNum = nullptr;        // the number of cart lines
    QPushButton *btnShopCartInfo = nullptr;  // the cart button
    std::shared_ptr<MainMenuFoodDataSource> mainMenuFoodCollDataSource;
    std::shared_ptr<MainMenuFoodCollDelgFlowLyt> mainMenuFoodCollDelgFlowLyt;
    std::shared_ptr<MainMenuSearchCollDataSource> mainMenuSearchCollDataSource;
    std::shared_ptr<MainMenuSearchCollDelgFyt> mainMenuSearchCollDelgFly;
    MainMenuCollView *foodCollView = nullptr;
    QWidget *viewOfSearch = nullptr;
    MainMenuCollView *collOfSearch = nullptr;
    QLineEdit *searchBarOfSearchView = nullptr;
    MainMenuLoginTitle *loginTitle = nullptr;
    QPointer<QWidget> atestView; // the dimming view
    std::function<void()> mainMenuViewCtlBackClickMessage;
    MenuData &menuData;
    QString searchStr;
    QPushButton *btnBack = nullptr;
    QPushButton *btnSearch = nullptr; // its "tag": 0 search view closed, 1 open
    QPushButton *btnSendPaper = nullptr;

    std::function<void()> backClickMessage() const { return mainMenuViewCtlBackClickMessage; }
    void setBackClickMessage(const std::function<void()> &block) { mainMenuViewCtlBackClickMessage = block; }

    // ---- Screen steps -------------------------------------------------------
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    // ---- Member title -------------------------------------------------------
    // Whether the shared member is logged in for this menu's table: a card
    // number, and the very table record the cart has chosen.
    bool memberIsLoggedInHere() const;
    void refreshLoginTitle(bool keepMargin);
    void loginClick();
    void jumpToVipInfoVc();

    // ---- Back, search, refresh ----------------------------------------------
    void onBtnBackCoverClick();
    void onBtnSearchCick();
    void searchBar_textDidChange(const QString &searchText);
    void reloadDataview();
    // The sold-out and limit refresh "PXZT"; returns at once, and the three
    // tables are drawn again once its list was applied.
    void asyncRefreshItemState();

    // ---- Dimming, cart bar and sending ----------------------------------------
    Q_INVOKABLE void createBlackBackView();
    Q_INVOKABLE void destroyBlackBackView(bool animated);
    // The tables drawn again and the cart bar updated ("updateCount").
    void getShopCartData();
    void onBtnShopCartNumClick();
    void onBtnShopCartClick();
    void onBtnSendPaperClick();
    // The pop-up cart's send, as onBtnShopCartNumClick hands it over.
    void shopCartSendCallBack();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void buildView();
    void layoutView();
    void updateCartBar();
    void leaveMenu(bool afterLogin);
    void openSendOrderFromMain();
};

// Registers the kind-list menu ("MainMenuViewCtl") with
// platform::ScreenRegistry by its TAG.
void registerMainMenuScreens();
