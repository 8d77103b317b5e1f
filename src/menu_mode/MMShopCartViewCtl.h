#pragma once
#include "cart/MMShopCartInfo.h"
#include "cart/MMShopCartManage.h"
#include "menu_mode/ItemOperaction.h"
#include "menu_mode/MMShopCartCollView.h"
#include "menu_mode/MMShopCartTableView.h"
#include "model/MemoInfo.h"
#include "model/Qcfs.h"
#include "model/SeatGroup.h"
#include "model/SeatInfo.h"
#include "platform/Screen.h"

#include <QColor>
#include <QPointer>
#include <functional>
#include <optional>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TotalShopCarView;
namespace platform {
class ProgressOverlay;
}

// The guest's cart of the page-mode menu (TAG "MMShopCartViewCtl"): a screen
// over the menu that lists the page-mode cart's lines by dish kind (a tapped
// line expands into its edit buttons), takes the head-count, the whole-order
// memos and the serving mode of the whole order, lets the guest choose a
// table from the live table states ("BFZT") and sends the order: the send
// checks, a waiter's login, "KT" for a free table, then "DC".
//
// Openers: presentFrom, or create it by its TAG (platform::ScreenRegistry),
// set closeShopCart (also a Qt property of that name) and present it full
// screen, so the opener leaves the display until it closes. closeShopCart runs
// whenever the screen closes itself (back, a confirmed clear, an accepted
// order), before it leaves.
//
// Table, head-count, memos, waiter and lines live in the cart
// (MenuData::sharedInstance().mmShopCartManage); the screen keeps a snapshot
// of the kind groups (shopCartKindArr) that every change re-reads.
class MMShopCartViewCtl : public platform::Screen,
                          public MMShopCartTableDataSource,
                          public MMShopCartCollDataSource
{
    Q_OBJECT
    Q_PROPERTY(std::function<void()> closeShopCart READ getCloseShopCart WRITE setCloseShopCart)
public:
    static constexpr const char *TAG = "MMShopCartViewCtl";

    explicit MMShopCartViewCtl(QWidget *parent = nullptr);
    ~MMShopCartViewCtl() override;

    QPointer<platform::ProgressOverlay> hud;
    QColor brcolor = QColor::fromRgbF(0, 0, 0, 0.5f);
    const MMShopCartIndexPath defaultIndexPath{-1, -1};
    std::optional<MMShopCartIndexPath> selectIndex;
    SeatInfoPtr selectSeatinfo;
    std::vector<MMShopCartKindGroup> shopCartKindArr;
    const std::vector<QcfsPtr> qicaifangshiArray;
    std::vector<MemoInfoPtr> tableMemoArray;
    std::vector<SeatGroupPtr> seatGroupArray;
    const std::vector<SeatInfoPtr> seatArray;

    QLabel *selectDeskLabel = nullptr;
    // The whole-order memos' summary, as the guest reads it (word-wrapped,
    // ends in "…"); what is stored and sent is the cart's.
    QLabel *selectMemoLabel = nullptr;
    QCheckBox *giveSwitch = nullptr;
    QLineEdit *giveTextField = nullptr;
    MMShopCartTableView *tableView = nullptr;
    QWidget *memoView = nullptr;
    QLineEdit *editCustInputMemo = nullptr;
    MMShopCartCollView *tableMemoColl = nullptr;
    QWidget *seatGroupView = nullptr;
    MMShopCartCollView *seatGroupColl = nullptr;
    QLineEdit *manCountTextField = nullptr;
    QPointer<QPushButton> remarkButton; // no code uses it
    std::function<void()> closeShopCart;
    std::function<void()> getCloseShopCart() const { return closeShopCart; }
    void setCloseShopCart(const std::function<void()> &block) { closeShopCart = block; }
    std::function<void()> foodPackageClick; // never set or called
    QPointer<TotalShopCarView> footerView;

    // The buttons, wired to the actions below.
    QPushButton *btnBack = nullptr;      // backClick
    QPushButton *btnClear = nullptr;     // clearClick
    QPushButton *btnDesk = nullptr;      // selectDeskClick
    QPushButton *btnMemo = nullptr;      // selectMemoClick
    QPushButton *btnMode = nullptr;      // clickModeClick
    QPushButton *btnSend = nullptr;      // sendClick
    QPushButton *btnMemoSubmit = nullptr; // onBtnSubmitClick
    QPushButton *btnMemoCancel = nullptr; // onBtnCancleClick

    void viewDidLoad() override;

    // The gift switch: empties giveTextField and focuses it when on. Nothing
    // reads the switch or the field: the gift is neither stored nor sent.
    void switchDidChange();

    // ---- The table of lines (one section per dish kind of the snapshot) ----
    int numberOfSectionsInTableView(const MMShopCartTableView *table) const override;
    int tableView_numberOfRowsInSection(const MMShopCartTableView *table, int section) const override;
    qreal tableView_heightForHeaderInSection(const MMShopCartTableView *table, int section) const override;
    QWidget *tableView_viewForHeaderInSection(MMShopCartTableView *table, int section) override;
    // Set meal: 30 x chosen items + 100 expanded, + 50 collapsed (points);
    // single dish: scaleY x 100 expanded, x 50 collapsed.
    qreal tableView_heightForRowAtIndexPath(const MMShopCartTableView *table,
                                           const MMShopCartIndexPath &indexPath) const override;
    QWidget *tableView_cellForRowAtIndexPath(MMShopCartTableView *table, const MMShopCartIndexPath &indexPath) override;
    // Expands the tapped line, or collapses it when it was the expanded one.
    void tableView_didSelectRowAtIndexPath(MMShopCartTableView *table, const MMShopCartIndexPath &indexPath) override;
    // The line at an index path of the snapshot (nullptr outside it).
    MMShopCartInfoPtr lineAt(const MMShopCartIndexPath &indexPath) const;
    bool isExpanded(const MMShopCartIndexPath &indexPath) const;

    // Whole text of ASCII digits ("[0-9]*"; the empty text passes).
    static bool onlyInputTheNumber(const QString &text);

    // ---- The two collections: memo chips and the table picker ------------
    int numberOfSectionsInCollectionView(const MMShopCartCollView *collection) const override;
    int collectionView_numberOfItemsInSection(const MMShopCartCollView *collection, int section) const override;
    QSize collectionView_sizeForItemAtIndexPath(const MMShopCartCollView *collection, int section,
                                                int item) const override;
    QSize collectionView_referenceSizeForHeaderInSection(const MMShopCartCollView *collection,
                                                         int section) const override;
    QMargins collectionView_insetForSectionAtIndex(const MMShopCartCollView *collection, int section) const override;
    QWidget *collectionView_viewForSupplementaryElement(MMShopCartCollView *collection, int section) override;
    QWidget *collectionView_cellForItemAtIndexPath(MMShopCartCollView *collection, int section, int item) override;
    void collectionView_didSelectItemAtIndexPath(MMShopCartCollView *collection, int section, int item) override;

    // ---- Actions ------------------------------------------------------------
    // Stores the head-count when it passes the digit test, ends its editing
    // and closes.
    void backClick();
    // closeShopCart when set, then the screen leaves (animated).
    void backSender();
    // "清空" / "确定要清除所选的菜品吗": on "确定" the cart, its table, head-count
    // and memo text are emptied and saved, and the screen closes.
    void clearClick();
    // "起菜方式": "关闭" and one action per serving mode; the chosen one becomes
    // every line's serving mode and the saved cart is written.
    void clickModeClick();
    void selectDeskClick();
    void selectMemoClick();
    void onBtnSubmitClick();
    void onBtnCancleClick();
    // The head-count field's end of editing: a text of digits (or empty) is
    // stored as the cart's perNum, without "/"; anything else shows
    // "人数只能输入数字" and stores nothing.
    void textFieldDidEndEditing(QLineEdit *textField);
    // Ends the head-count field's editing (its end-of-editing check runs
    // when it was being edited).
    void endHeadCountEditing();

    // ---- Table states, send road, order -------------------------------------
    void updateTableState();
    void sendClick();
    // The waiter login's callback: records the waiter in the cart, then by
    // the chosen table's state: "KT" for a free table, "DC" for an occupied,
    // prepaid or reserved one, "请重新选择餐台" for any other state.
    void afterWaiterLogin(const QString &waiterCode, const QString &waiterName);
    void kaitaiClick();
    void sendFoodClick();
    // Builds the order "DC" from the cart and sends it; success runs when the
    // server accepts it, failed (with the text for the retry alert) when no
    // body could be built or the transfer failed. The reply's other outcomes
    // are shown in the shared notice.
    void sendPaperInController(platform::Screen *controller, std::function<void(const QString &)> success,
                               std::function<void(const QString &)> failed);
    // The order was accepted: the saved cart file is emptied at once, the
    // whole-order memos emptied, the member logged out, "下单成功" shown; its
    // "好的" empties the cart, table, head-count and memo text and closes.
    void sendFoodSuccess(const QString &message);
    // The transfer failed (or no body): "通知" with "取消" and "重试"; "重试"
    // sends the order again (never "KT").
    void sendFoodFailed(const QString &message);

    // ---- Line editing -----------------------------------------------------
    // The expanded rows' callback.
    void handleShopCartInfoOperaction(const MMShopCartInfoPtr &line, ItemOperaction itemOper);
    void showMMPackageViewCtl(const FoodItemPtr &foodItem);
    void showCustomViewCtl(const MMShopCartInfoPtr &line, platform::Screen *viewController);
    // The refresh after every change of the cart: snapshot, footer, table.
    void reloadShopCartView();

    // The memo summary: the free text and the chosen memos' names joined by ",".
    static QString memoSummary(const QString &custom, const std::vector<MemoInfoPtr> &memos);
    // The footer texts: "<lines>行" and "总价<total>" (the member total while
    // a member is logged in).
    static QString countText(const MMShopCartManage &cart);
    static QString totalText(const MMShopCartManage &cart);

    // A new cart screen by its TAG with closeShopCart, presented full
    // screen over presenter.
    static MMShopCartViewCtl *presentFrom(platform::Screen *presenter, std::function<void()> closeShopCart = {});

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildView();
    void layoutView();
    void refreshFooter();
    void removeHud();
    void showHud(const QString &text);
    void showSendAlert(const QString &message);
    void confirmDelete(const FoodItemPtr &foodItem, std::function<void()> afterDelete);
    void showPriceAlert(const MMShopCartInfoPtr &line);
    void stepServingMode(const MMShopCartInfoPtr &line);
    void resetAfterSend();
    bool m_headCountEditing = false;
    QLabel *m_captionDesk = nullptr;
    QLabel *m_captionCount = nullptr;
    QLabel *m_captionGive = nullptr;
};

// Registers the cart screen with platform::ScreenRegistry under its TAG
// (replacing whatever stood under it before).
void registerMMShopCartScreens();
