#pragma once
#include "platform/FittingLabel.h"
#include "platform/Screen.h"

#include <QPointer>
#include <functional>
#include <memory>

class QFrame;
class QLabel;
class QPushButton;
class ShopCartTableView;
class ShopCartTabDataSource;
class ShopCartTabDelg;

// The pop-up cart of the kind-list menu and the dish and set-meal detail
// screens: the shared waiter cart's lines not yet sent, their count and
// total, emptying the cart after a question, sending (through a waiter
// login when the cart asks for one) and closing by a tap outside the cart,
// on the count or on the total.
//
// Presenters open it with presentFrom. A presenter that dims itself offers
// the invokable createBlackBackView() and destroyBlackBackView(bool); the
// kind-list menu ("MainMenuViewCtl") and the dish detail
// ("MenuFoodInfoViewCtl") get their dimming view back while the pop-up
// leaves. Every presenter's viewWillAppear(true) runs when it closes, and
// when a send without callBack dismisses it.
class ShopCartViewCtl : public platform::Screen
{
    Q_OBJECT
public:
    static constexpr const char *TAG = "ShopCartViewCtl";
    static inline const QString EMPTY_CART_NOTICE = QStringLiteral("当前购物车是空的");

    explicit ShopCartViewCtl(QWidget *parent = nullptr);
    ~ShopCartViewCtl() override;

    platform::FittingLabel *txtShopCartNum = nullptr;      // number of lines; a tap closes
    QPushButton *btnShopCartMoney = nullptr; // "共￥" total; a tap closes
    ShopCartTableView *tabShopCart = nullptr;
    QPointer<platform::Screen> viewControl;  // the presenter
    std::unique_ptr<ShopCartTabDataSource> shopCartTabDataSource;
    std::unique_ptr<ShopCartTabDelg> shopCartTabDelg;
    std::function<void()> callBack; // the presenter's follow-up to a send
    QPushButton *btnSendPaper = nullptr;
    QPushButton *btnClearShopCart = nullptr;
    QPushButton *btnSpace = nullptr; // everything outside the cart panel
    QFrame *viewShopCart = nullptr;  // the cart panel

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

    void onBtnShopCartNumClick();
    void onBtnSendPaperClick();
    void onBtnShopCartMoney();
    void onBtnClearChopCartClick();
    void alertView_didDismissWithButtonIndex(int buttonIndex);
    void onBtnSpaceClick();
    // Hands the dimming back to the presenter, lets it refresh and leaves.
    void close();
    // Closes when the cart has no line; otherwise sorts the cart and shows
    // its lines, count and total again.
    void reloadData();

    // The presenter's steps: with an empty cart the notice "当前购物车是空的"
    // and nothing else; otherwise a new pop-up cart (by its TAG) with
    // viewControl = presenter and callBack, presented animated over the
    // presenter, which stays on display behind it.
    static ShopCartViewCtl *presentFrom(platform::Screen *presenter, std::function<void()> callBack = {});

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void buildView();
    void layoutView();
    void sendFollowUp();
    bool m_closing = false;
};

// Registers the cart's screens with platform::ScreenRegistry by their TAG.
void registerCartScreens();
