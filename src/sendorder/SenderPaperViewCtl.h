#pragma once
#include "cart/SendOrderLink.h"
#include "cart/ShopCartInfo.h"
#include "model/MemoInfo.h"
#include "model/Qcfs.h"
#include "platform/FittingLabel.h"
#include "tables/BillQuery.h"

#include <QPointer>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class QLabel;
class QPushButton;
class SendPaperShopCartTabDlg;
class SendPaperShopCartTableDataSource;
class SendPaperTableView;
class ShopCartOper;
namespace platform {
class AlertView;
class ProgressOverlay;
} // namespace platform

// The waiter's send-order screen: one table's order as the waiter cart
// holds it, with the header (waiter, table, guests, opening time), the
// whole-order memo, the lines by dish kind in two lists (all lines, lines
// not sent), ticks, serving modes, the money line, sending ("DC"), adding
// dishes, returning dishes ("QXJY" first) and refreshing the bill. It owns
// no order data: every time it comes on screen it reads the table's bill
// ("ZDCX") back into the cart and shows the cart.
//
// Its alerts are told apart by tag: 1002 the send confirmation (its second
// button sends), 1003 the accepted order (closing it drops the lines not
// sent and closes the screen), 1008 the failed send (its "重试" sends
// again, its "取消" leaves everything as it is); any other tag does nothing
// when closed. It shows at most one progress overlay, in hud. Only the
// latest bill query's reply is applied.
class SenderPaperViewCtl : public SenderPaperOpening
{
    Q_OBJECT
public:
    static constexpr const char *TAG = "SenderPaperViewCtl";
    static constexpr int TAG_SEND_CONFIRM = 1002;
    static constexpr int TAG_SENT = 1003;
    static constexpr int TAG_SEND_FAILED = 1008;
    // An order whose lines cannot be written fails the same way on every
    // "重试": this alert also offers "取消", which leaves the cart as it is.
    static constexpr int TAG_BUILD_FAILED = 1009;
    static constexpr int TAG_QUERY_FAILED = 1;

    explicit SenderPaperViewCtl(QWidget *parent = nullptr);
    ~SenderPaperViewCtl() override;

    QString tableMemo;              // not read by the screen
    bool isUpdate = false;          // the user has refreshed the bill on this screen
    bool isFirstBillUpdata = false; // not read by the screen
    QLabel *txtWaiterName = nullptr;
    QLabel *txtDeskName = nullptr;
    QLabel *txtOpenDeskTime = nullptr;
    platform::FittingLabel *txtPreNum = nullptr;
    QLabel *txtTabMemo = nullptr;
    QWidget *viewShopCart = nullptr;
    SendPaperTableView *tableShopCart = nullptr;
    platform::FittingLabel *txtTotalMondy = nullptr;
    QPushButton *itemListButton = nullptr;
    QPushButton *noSendListButton = nullptr;
    QPushButton *sendButton = nullptr;
    QPushButton *selectItemButton = nullptr;
    QPushButton *backItemButton = nullptr;
    QPushButton *allSelectOrClearButton = nullptr;
    QLabel *allSelectOrClearImageView = nullptr;
    QLabel *allSelectOrClearLabel = nullptr;
    QPushButton *tableMemoButton = nullptr;
    QPushButton *refreshButton = nullptr;
    QPushButton *closeButton = nullptr;
    std::unique_ptr<SendPaperShopCartTableDataSource> sendPaperShopCartDataSource;
    std::unique_ptr<SendPaperShopCartTabDlg> sendPaperShopCartDelg;
    QPointer<QPushButton> qicaiButton;
    QPointer<platform::ProgressOverlay> hud;
    // The serving modes as the catalogue had them when the screen was made.
    const std::vector<QcfsPtr> qicaifangshiArray;
    std::vector<MemoInfoPtr> tableMemoArr; // not read by the screen

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    // Shows the add-dishes and return-dishes buttons only when selectAndBack.
    void viewDidLayoutSubviews();

    // ---- Screen (SenderPaperViewCtl.cpp) ----
    void showShopCartView();
    void updataView();
    void updataMemo();
    void onBtnTableMemoClick();
    void onBtnSelTabClick();
    void alertView_willDismissWithButtonIndex(platform::AlertView *alertView, int buttonIndex);
    void sendFoodClick();
    void onBtnSelectItemClick();
    void onBtnBackItemClick();
    void closeView();
    void updateBillState();
    void onBtnCloseClick();
    void dissmissVc();

    // ---- Lists, totals and serving modes (SenderPaperLists.cpp) ----
    // The select-all indicator, the list (sorted and drawn again) and the
    // money line.
    void updataShopCartInfo();
    // One line changed and the lists are as they were: its row again, the
    // money line, and for a tick the select-all indicator and the tick of
    // the line's group instead of the money line. A line the list does not
    // show redraws the whole list.
    void updataShopCartLine(const ShopCartInfoPtr &line, bool tickChanged);
    void onBtnItemListClick();
    void onBtnNoSendListClick();
    void onBtnAllSelectOrClearClick();
    void showQiCaiButton();
    void clickModeClick();

    // ---- Requests (SenderPaperRequests.cpp) ----
    // The bill query of the screen's appearance and refresh; its reply
    // redraws the screen.
    void updateZDCX();
    // The bill query of the add-dishes button; its reply opens a new
    // kind-list menu over the screen.
    void checkUpdateBillState();
    // What a bill query's reply does on the screen: nothing unless turn is
    // still the latest query's; then the overlay goes and the reply is read
    // into the cart and drawn, or its message shown.
    void billQueryReply(const QString &replyText, const RequestIdentity &sent, const BillQuery::Policy &policy,
                        int turn);
    // Builds the order from the cart and sends it; success gets the
    // server's message, failed the text of a request that was not sent.
    void sendPaperInController(platform::Screen *controller, std::function<void(const QString &)> success,
                               std::function<void(const QString &)> failed);
    // The permission check; a granted module opens the return-items screen.
    void authorityQuery(const QString &moduleId);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void buildView();
    void layoutView();
    void removeHud();
    void showHud(const QString &text);
    void queryBill(const BillQuery::Policy &policy);
    void billQueryFailed(const QString &message, int tag, int turn);
    void openMenu();
    void sendFoodSuccess(const QString &message);
    void sendFoodFailed(const QString &message);
    void setListTabs(bool allLines);
    void showSelectAll(const ShopCartOper &cart);
};

// Registers the send-order screen and its whole-order memo screen by their TAG.
void registerSendOrderScreens();
