#pragma once
#include "VipLogin/View/VipTableView.h"
#include "model/SingleConsumeModel.h"
#include "platform/Screen.h"

#include <QPointer>
#include <optional>
#include <vector>

class QPushButton;
namespace platform {
class ProgressOverlay;
}

// The consumption history: asks the POS server for the logged-in member's
// visits ("LSXF") when it loads and shows them beside the dishes of the
// chosen visit. The first visit is chosen (and marked) when the visits
// arrive; a tap on a visit chooses it. A reply that arrives after the
// screen has closed (and gone) shows nothing.
class CostHistoryViewController : public platform::Screen,
                                  public VipTableViewDataSource,
                                  public VipTableViewDelegate
{
    Q_OBJECT
public:
    static constexpr const char *TAG = "CostHistoryViewController";

    explicit CostHistoryViewController(QWidget *parent = nullptr);

    QPointer<platform::ProgressOverlay> hud;
    VipTableView *rightTableView = nullptr; // the dishes
    VipTableView *leftTableView = nullptr;  // the visits
    std::vector<SingleConsumeModelPtr> dataArr;
    // Empty until the user first chooses a row.
    std::optional<VipIndexPath> selectedIndexPath;
    QPushButton *closeBtn = nullptr;
    QWidget *contentView = nullptr; // holds both tables

    void viewDidLoad() override;
    // The close button: the screen closes.
    void closeClick();

    // The visit whose dishes the dish table shows; none without visits.
    SingleConsumeModelPtr chosenVisit() const;

    int tableView_numberOfRowsInSection(VipTableView *tableView, int section) override;
    VipTableViewCell *tableView_cellForRowAtIndexPath(VipTableView *tableView, const VipIndexPath &indexPath) override;
    void tableView_didSelectRowAtIndexPath(VipTableView *tableView, const VipIndexPath &indexPath) override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void hideHud();
};
