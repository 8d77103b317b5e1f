#pragma once
#include "net/ReplyCheck.h"
#include "platform/FittingLabel.h"
#include "platform/ProgressOverlay.h"
#include "platform/Screen.h"
#include "tables/BillQuery.h"
#include "tables/GiftReturnRequest.h"
#include "waiter/TDTableView.h"

#include <QPointer>
#include <QString>
#include <memory>
#include <vector>

class CustomerTypeOper;
class QLabel;
class QLineEdit;
class QPushButton;
class ShopCartOper;
class TDReason;

// The return-items screen ("退单"), opened by its TAG from the waiter main
// screen and the send-order screen after the permission check: the chosen
// table's bill lines grouped by dish kind with a tick and a quantity each,
// the return reasons, select-all, the authorisation-code field and confirm.
// It reads the bill ("TCCX") when it loads and on refresh, and sends the
// return ("TC"). The gift-order screen WaiterFunctionZDCtl is the same
// screen in its gift variant ("ZCCX", "ZC", the gift reasons).
//
// Everything comes from the waiter cart (the table, the bill header, the
// lines); the presenter sets nothing. Ticks, the chosen reason and the
// quantities (the lines' tdNum) live on the screen and the lines; every
// query clears the ticks with the bill lines it replaces.
class WaiterFunctionTDCtl : public platform::Screen, public TDTableDataSource
{
    Q_OBJECT
public:
    static constexpr const char *TAG = "WaiterFunctionTDCtl";
    using Kind = GiftReturnRequest::Kind;
    using IndexPath = GiftReturnRequest::ItemPosition;

    explicit WaiterFunctionTDCtl(QWidget *parent = nullptr);
    ~WaiterFunctionTDCtl() override;

    Kind kind() const { return m_kind; }
    bool isGift() const { return m_kind == Kind::Gift; }

    QLabel *titleLable = nullptr;
    QLabel *seatNumLabel = nullptr;
    platform::FittingLabel *adultCountLabel = nullptr;
    platform::FittingLabel *childCountLabel = nullptr;
    platform::FittingLabel *countLabel = nullptr;
    QLabel *timeLabel = nullptr;
    QLabel *waiterLabel = nullptr;
    TDTableView *itemTableView = nullptr;
    TDTableView *reasonTableView = nullptr;
    QPushButton *confirmBtn = nullptr;
    QPushButton *closeBtn = nullptr;
    QPushButton *refreshBtn = nullptr;
    QPushButton *allSelectBtn = nullptr;
    QLabel *allSelectImageView = nullptr;
    QLineEdit *codeTextField = nullptr;
    int itemtableHeghtConstraint = 0; // the item table's height
    bool isAllSelect = false;
    std::vector<IndexPath> selectedItem; // ticked rows, in tick order, each once
    int logSelectReasonIndex = -1;       // row of the chosen reason; -1 none
    QPointer<platform::ProgressOverlay> hud;
    int rowCount = 0;

    void viewDidLoad() override;
    void viewWillDisappear(bool animated) override;

    // Buttons.
    void closeClick();
    void refreshClick();
    void confirmClick();
    void allSelectClick();
    // Applies isAllSelect to every line and rebuilds the ticks.
    void changeTDNum();
    // The query of the table's giftable or returnable lines.
    void updateZDCX();
    // The header from the cart, the item table's height, both tables.
    void updateView();
    // Sends the gift or return of the ticked lines.
    void TCOperation();

    // The select-all picture as last set.
    QString allSelectImage() const { return m_allSelectImage; }
    // The reasons listed: the gift or the return reasons of the catalogue.
    std::vector<std::shared_ptr<TDReason>> reasons() const;
    // The people text of the header (GuestsText::of with the catalogue's
    // customer types, none without it).
    static QString peopleText(const ShopCartOper &cart, const CustomerTypeOper *types);

    // Table data source, for both tables.
    int numberOfSectionsInTableView(TDTableView *tableView) override;
    int tableView_numberOfRowsInSection(TDTableView *tableView, int section) override;
    QWidget *tableView_cellForRowAtIndexPath(TDTableView *tableView, int section, int row) override;
    int tableView_heightForRowAtIndexPath(TDTableView *tableView, int section, int row) override;
    int tableView_heightForHeaderInSection(TDTableView *tableView, int section) override;
    QWidget *tableView_viewForHeaderInSection(TDTableView *tableView, int section) override;

protected:
    WaiterFunctionTDCtl(Kind kind, QWidget *parent);
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void build();
    void setAllSelectImage(bool selected);
    void removeHud();
    // The ticks leave with the lines they named; every line left in the
    // cart has nothing to act on.
    void clearTicks();
    // A failure of the return road's query or request: the notice closes
    // the screen when it is dismissed. The gift road's stays open.
    void showFailure(const QString &message);
    void handleQueryReply(int turn, const RequestIdentity &sent, const QString &replyText);
    void handleReply(const QString &replyText);
    // The row callbacks.
    void tickRow(const IndexPath &indexPath, const ShopCartInfoPtr &line);
    void plusRow(const IndexPath &indexPath);
    void hideAllSelected();
    void chooseReason(const IndexPath &indexPath);

    Kind m_kind;
    // The cart's list mode when the screen loaded, given back as it leaves.
    QString m_listModeBefore;
    QString m_allSelectImage;
};
