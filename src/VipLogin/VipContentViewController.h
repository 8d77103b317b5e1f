#pragma once
#include "VipLogin/View/VipCardCountHeaderView.h"
#include "VipLogin/View/VipHeaderView.h"
#include "VipLogin/View/VipTableView.h"
#include "cart/VipScreensLink.h"

class QPushButton;
class QWidget;

// The member centre: the logged-in member's header (with the log-out), card,
// balance and points, vouchers and, while the "Some_Mode" switch is on, tags,
// built once from the shared member record. It opens the member information,
// the voucher list and the consumption history over itself, and calls
// callBackBlock whenever it closes. Opened by the menus through
// VipScreensLink::presentCentre.
class VipContentViewController : public VipContentOpening,
                                 public VipTableViewDataSource,
                                 public VipTableViewDelegate,
                                 public VipHeaderViewDelegate,
                                 public VipCardCountHeaderViewDelegate
{
    Q_OBJECT
public:
    static constexpr const char *TAG = "VipContentViewController";

    explicit VipContentViewController(QWidget *parent = nullptr);

    VipTableView *tableView = nullptr;
    QWidget *panelView = nullptr;
    QPushButton *moreVipInfoButton = nullptr;
    QPushButton *costHistoryButton = nullptr;
    QPushButton *closeBtn = nullptr;

    void viewDidLoad() override;
    // The member information.
    void moreVipInfoClick();
    // The consumption history.
    void costHistory();
    // callBackBlock, then the centre closes.
    void closeClick();

    // VipHeaderViewDelegate: logs the member out, then closes as closeClick.
    void quit() override;
    // VipCardCountHeaderViewDelegate: the voucher list.
    void buttonClick() override;

    // The table: 2 sections, the card and balance rows, then one row per voucher.
    int numberOfSectionsInTableView(VipTableView *tableView) override;
    int tableView_numberOfRowsInSection(VipTableView *tableView, int section) override;
    VipTableViewCell *tableView_cellForRowAtIndexPath(VipTableView *tableView, const VipIndexPath &indexPath) override;
    qreal tableView_heightForRowAtIndexPath(VipTableView *tableView, const VipIndexPath &indexPath) override;
    qreal tableView_heightForHeaderInSection(VipTableView *tableView, int section) override;
    QWidget *tableView_viewForHeaderInSection(VipTableView *tableView, int section) override;
    void tableView_didSelectRowAtIndexPath(VipTableView *tableView, const VipIndexPath &indexPath) override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // Creates the member screen registered under tag and shows it over the centre.
    void presentOver(const char *tag);
};
