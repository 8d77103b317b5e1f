#pragma once
#include "cart/ShopCartInfo.h"
#include "dish/DishMove.h"
#include "model/FoodItem.h"
#include "platform/FittingLabel.h"
#include "platform/Screen.h"

#include <QPoint>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>

class CollectionView;
class FoodInfoMemoCollDataSource;
class FoodInfoMemoCollFlwoLyt;
class FoodInfoSpecTabDataSource;
class FoodInfoSpecTabDelg;
class MenuData;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class TableView;

// The dish detail screen of the kind-list menu and the waiter's ordering:
// one dish of the catalogue (picture, names, description, price, sizes,
// memos) and the one line of the shared waiter cart it edits (its size,
// memos, request and quantity). Dragging the picture sideways, or the arrow
// keys, move to the previous or next dish of the catalogue.
//
// Presenters create it by TAG, set foodInfo (and, as they need,
// nowOperactionShopCartInfo, callBack and the three places, all also Qt
// properties), and present it without animation. The pop-up cart hands foodInfo and
// nowOperactionShopCartInfo over as properties and calls the invokable
// createBlackBackView() and destroyBlackBackView(bool).
class MenuFoodInfoViewCtl : public platform::Screen
{
    Q_OBJECT
    Q_PROPERTY(FoodItemPtr foodInfo MEMBER foodInfo)
    Q_PROPERTY(ShopCartInfoPtr nowOperactionShopCartInfo MEMBER nowOperactionShopCartInfo)
    Q_PROPERTY(int firstKindIndex MEMBER firstKindIndex)
    Q_PROPERTY(int secondKindIndex MEMBER secondKindIndex)
    Q_PROPERTY(int itemIndex MEMBER itemIndex)
    Q_PROPERTY(std::function<void()> callBack READ getCallBack WRITE setCallBack)
public:
    static constexpr const char *TAG = "MenuFoodInfoViewCtl";
    // True while a dish detail or set-meal detail screen is up: set when one
    // loads, cleared by its close button. No screen reads it.
    static inline bool shopCartIsShow = false;

    // Directions of a move, as a swipe names them: a swipe to the left shows
    // the next dish, a swipe to the right the previous one.
    enum SwipeDirection { SwipeRight = 1, SwipeLeft = 2, SwipeUp = 4, SwipeDown = 8 };
    static constexpr int TRANLATION_LEFT = 1;
    static constexpr int TRANLATION_RIGHT = -1;
    // A drag on the picture shorter than this (points, along its main
    // direction) is no move.
    static constexpr int SWIPE_DISTANCE = 50;

    explicit MenuFoodInfoViewCtl(QWidget *parent = nullptr);
    ~MenuFoodInfoViewCtl() override;

    // ---- Views ------------------------------------------------------------
    QWidget *imgView = nullptr;             // frame of the dish picture
    QLabel *img = nullptr;                  // the dish picture; takes the drags
    QLabel *foodName = nullptr;
    QLabel *foodOtherName = nullptr;
    QPlainTextEdit *foodDescribeLabel = nullptr;
    platform::FittingLabel *txtFoodPrice = nullptr;
    QPushButton *btnShopCart = nullptr;     // cart button; end of the fly-to-cart picture
    QPushButton *btnShopCartInfo = nullptr; // cart total or "购物车是空的"
    QPushButton *btnSendPaper = nullptr;
    platform::FittingLabel *txtShopCartNum = nullptr; // the line's quantity
    QWidget *viewNotice = nullptr;          // hint while the line has no memo
    QLabel *labRequestTitle = nullptr;
    QPushButton *btnItemRequest = nullptr;  // over the memo area: opens the memo picker
    QLabel *btnMemoImage = nullptr;
    CollectionView *collMemoInfo = nullptr; // the dish's own requests
    platform::FittingLabel *txtShopCartItemNum = nullptr; // number of lines in the cart
    QPlainTextEdit *textViewMmo = nullptr;  // chosen memos and typed memo
    TableView *tabSpecInfo = nullptr;       // the size table
    QPushButton *btnAddToShopCart = nullptr; // shown while the quantity is 0
    QPushButton *btnAddNum = nullptr;
    QPushButton *btnMulNum = nullptr;
    QPushButton *btnChgNum = nullptr;       // over the quantity: the keypad
    QPushButton *btnClose = nullptr;
    QWidget *scrollView = nullptr;          // the content the move transition pushes
    QPointer<QLabel> specLable;             // header above the size table
    QPointer<QLabel> specImage;             // its picture, hidden under the member-price header

    // ---- Table and chip objects (made anew each time the screen shows) ----
    std::unique_ptr<FoodInfoSpecTabDataSource> foodInfoSpecTabDataSource;
    std::unique_ptr<FoodInfoSpecTabDelg> foodInfoSpecTabDlg;
    std::unique_ptr<FoodInfoMemoCollDataSource> foodInfoCollDataSource;
    std::unique_ptr<FoodInfoMemoCollFlwoLyt> foodInfoCollFlowDlg;

    // ---- State ------------------------------------------------------------
    int firstKindIndex = 0;
    int secondKindIndex = 0;
    int itemIndex = 0;
    FoodItemPtr foodInfo;                     // the dish shown (required)
    ShopCartInfoPtr nowOperactionShopCartInfo; // the line the presenter handed over
    ShopCartInfoPtr shopCartInfo;              // the line being edited
    QPointer<QWidget> atestView;               // the dimming view
    MenuData *menuData = nullptr;
    std::function<void()> callBack;            // follow-up of the send action
    std::function<void()> getCallBack() const { return callBack; }
    void setCallBack(const std::function<void()> &block) { callBack = block; }
    int tranlation = 0;                        // direction of the last move

    // ---- Load, appearance, close, dimming ---------------------------------
    // The line of the dish (the handed-over line while it is still in the
    // cart, else a new one), the dish's places, the summary and the
    // member-price header.
    void viewDidLoad() override;
    // Everything drawn again from the dish and its line.
    void viewWillAppear(bool animated) override;
    // Merges the cart and closes; callBack is not called.
    void onCloseBtnClick();
    Q_INVOKABLE void createBlackBackView();
    Q_INVOKABLE void destroyBlackBackView(bool animated);
    // Hides the quantity while it is 0 (no caller on this screen).
    void showBtnState();

    // ---- Moving between dishes ----------------------------------------------
    void handleSwipeGestureFromImage(int direction);
    void handleSwipeGestureFromPKG(int direction);
    // Sets up the push of the content from the side subtype names
    // ("fromRight" or "fromLeft"); the new content slides in over 0.5 s.
    void myAnimation(const QString &subtype);
    // Shows the dish at the current places.
    void upDataView();
    void foodInfoScrollMul(); // previous dish
    void foodInfoScrollAdd(); // next dish

    // ---- Actions ------------------------------------------------------------
    void onBtnShopCartClick();
    void onBtnSendPaperClick();
    void onBtnShopCartInfoClick();
    void onBtnAddNumClick();
    void onBtnMulNumClick();
    void onBtnChgNumClick();
    void onBtnEditMemoClick();
    // Quantity, add button and the cart summary from the line and the cart.
    void bottomShopCartInfo();
    // The size table's delegate chose a new size for the line.
    void specTableSel(const ShopCartInfoPtr &line, const FoodItemSpecPtr &oldSelSpec);
    // A chip of the dish's own practices was picked, changed or dropped: the
    // line's surcharge changed, so the size rows and the cart summary are
    // redrawn as after a new size.
    void itemRequestSel(const ShopCartInfoPtr &line);

    // The typed quantity T from the keypad: refused with the limit notice
    // when the dish's other lines and T pass the per-table limit.
    void onNumberTyped(float typed);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void buildView();
    void layoutView();
    void showPicture();
    void applyMove(const DishMove::Outcome &outcome);
    DishPlace place() const { return DishPlace{firstKindIndex, secondKindIndex, itemIndex}; }
    void setPlace(const DishPlace &place);
    void sendFollowUp();
    QPoint m_dragStart;
    bool m_dragging = false;
};
