#pragma once
#include "VipLogin/View/VipTableView.h"
#include "platform/Screen.h"

class QPushButton;

// The voucher list: every voucher of the shared member as a card with its
// name, validity date and value, read afresh each time the table asks.
class MyCardListController : public platform::Screen, public VipTableViewDataSource
{
    Q_OBJECT
public:
    static constexpr const char *TAG = "MyCardListController";

    explicit MyCardListController(QWidget *parent = nullptr);

    VipTableView *tableView = nullptr;
    QPushButton *closeBtn = nullptr;

    void viewDidLoad() override;
    // The close control: the screen closes.
    void close();

    int tableView_numberOfRowsInSection(VipTableView *tableView, int section) override;
    VipTableViewCell *tableView_cellForRowAtIndexPath(VipTableView *tableView, const VipIndexPath &indexPath) override;

protected:
    void paintEvent(QPaintEvent *event) override;
};
