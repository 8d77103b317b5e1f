/*
 * Shows the member's consumption history in a veiled panel, with visits in the left table and the
 * chosen visit's dishes in the right. viewDidLoad covers both tables with a loading overlay and
 * asks HttpWorkTool for the history. A successful reply stores the visits in dataArr; on a later
 * main-queue turn both tables reload and row 0 is marked. This screen is the data source of both
 * tables but the delegate of the visit table only, and the dish table takes all its counts and
 * cells from chosenVisit.
 */
#include "VipLogin/CostHistoryViewController.h"

#include "VipLogin/VipScreens.h"
#include "VipLogin/View/ConsumeCells.h"
#include "VipLogin/View/VipLook.h"
#include "foundation/AppConsole.h"
#include "foundation/MenuTools.h"
#include "foundation/XibCells.h"
#include "model/ConsumeHistoryModel.h"
#include "net/HttpWorkTool.h"
#include "platform/MainQueue.h"
#include "platform/ProgressOverlay.h"

#include <QLabel>
#include <QPushButton>

namespace {
constexpr int kLeftWidth = 340;
constexpr int kRightWidth = 500;
constexpr int kTableHeight = 600;
constexpr int kGap = 10;
} // namespace

CostHistoryViewController::CostHistoryViewController(QWidget *parent)
    : platform::Screen(parent)
{
    setObjectName(QLatin1String(TAG));
    resize(VipLook::screenSize());
    // The block is 850 wide (340 + 10 + 500); it is centred, its top is lowered by 24, and the
    // panel reaches 16 past each side and 64 above it for the title.
    const int total = kLeftWidth + kGap + kRightWidth;
    const int left = (width() - total) / 2;
    const int top = (height() - kTableHeight) / 2 + 24;
    closeBtn = VipLook::titledPanel(this, QRect(left - 16, top - 64, total + 32, kTableHeight + 80),
                                    QStringLiteral("消费记录"))
                   .closeButton;
    connect(closeBtn, &QPushButton::clicked, this, [this] { closeClick(); });

    // The tables sit in a view of their own, which the loading overlay
    // covers: the close button stays usable while the visits load.
    contentView = new QWidget(this);
    contentView->setObjectName(QStringLiteral("contentView"));
    contentView->setGeometry(left, top, total, kTableHeight);
    leftTableView = new VipTableView(contentView);
    leftTableView->setObjectName(QStringLiteral("leftTableView"));
    leftTableView->setGeometry(0, 0, kLeftWidth, kTableHeight);
    leftTableView->setStyleSheet(QStringLiteral("VipTableView { background: #f7f7f7; }"));
    rightTableView = new VipTableView(contentView);
    rightTableView->setObjectName(QStringLiteral("rightTableView"));
    rightTableView->setGeometry(kLeftWidth + kGap, 0, kRightWidth, kTableHeight);
    // The screen chooses visits: it is the visit table's delegate.
    leftTableView->delegate = this;
}

void CostHistoryViewController::paintEvent(QPaintEvent *)
{
    VipLook::paintVeil(this);
}

void CostHistoryViewController::hideHud()
{
    // hud is a QPointer, so an overlay that is already gone is skipped.
    if (hud)
        hud->remove();
}

void CostHistoryViewController::viewDidLoad()
{
    VipScreens::registerXibs();
    update(); // the veil
    hud = platform::ProgressOverlay::showOver(contentView, QStringLiteral("正在获取..."), true);

    // The replies capture a QPointer, which becomes null once the screen is destroyed, so a late
    // reply returns at once.
    const QPointer<CostHistoryViewController> self(this);
    HttpWorkTool::shareInstance().getConsumeHistoryList(
        [self](const std::shared_ptr<ConsumeHistoryModel> &history) {
            if (!self)
                return;
            self->hideHud();
            // A null history counts as no visits.
            self->dataArr = history ? history->consume_list : std::vector<SingleConsumeModelPtr>();
            // After this completion has returned: the tables, then the first visit.
            platform::runOnMain(self, [self] {
                // Checked again because the screen may be destroyed between queuing this and
                // running it.
                if (!self)
                    return;
                self->leftTableView->reloadData();
                // Row 0 is marked only when it exists, and the dish table reloads after the mark.
                if (!self->dataArr.empty())
                    self->leftTableView->selectRowAtIndexPath({0, 0}, false);
                self->rightTableView->reloadData();
            });
        },
        [self](const QString &text) {
            if (!self)
                return;
            self->hideHud();
            MenuTools::showAlertView(self, text);
        });

    // The dish table's title band scrolls with the dishes.
    const int w = rightTableView->width();
    auto *header = new QWidget;
    header->setObjectName(QStringLiteral("dishTitleBand"));
    header->setAttribute(Qt::WA_StyledBackground, true);
    header->setStyleSheet(QStringLiteral("QWidget#dishTitleBand { background: white; }"));
    header->resize(w, 70);
    auto *band = new QWidget(header);
    band->setObjectName(QStringLiteral("band"));
    band->setAttribute(Qt::WA_StyledBackground, true);
    band->setStyleSheet(QStringLiteral("QWidget#band { background: rgb(247, 247, 247); }"));
    // Over the dish rows, exactly as wide as they are.
    band->setGeometry(RightConsumeItemCell::kLeft, 30, RightConsumeItemCell::kWidth, 40);
    const auto caption = [band](const QString &text, int x) {
        QLabel *l = VipLook::label(band, 16, QColor(0, 0, 0));
        l->setText(text);
        l->setGeometry(x, 0, 50, 40);
        return l;
    };
    caption(QStringLiteral("菜品"), 12);
    // 162 + 25 = 187, which is also the centre of the row's 100-wide amount at 137.
    caption(QStringLiteral("价格"), 162);
    // The band stands where the rows do: each caption over its column (the
    // count at row x 353, 70 wide).
    caption(QStringLiteral("数量"), band->width() - 87);
    rightTableView->setTableHeaderView(header);

    XibCells::registXibCell<LeftConsumeCell>(leftTableView);
    XibCells::registXibCell<RightConsumeItemCell>(rightTableView);
    leftTableView->rowHeight = 90;
    // Dish rows are sized by their content, which the cell's sizeHint gives as 44; 90 is only the
    // estimate.
    rightTableView->rowHeight = VipTableView::automaticDimension;
    rightTableView->estimatedRowHeight = 90;
    rightTableView->dataSource = this;
    leftTableView->dataSource = this;
    leftTableView->reloadData();
    rightTableView->reloadData();
}

// Returns null when there are no visits and the first visit before any tap. After a tap it returns
// the visit at the table's selected row, or the first visit again when that row is missing or out
// of range. selectedIndexPath is only tested for presence; its row is never read.
SingleConsumeModelPtr CostHistoryViewController::chosenVisit() const
{
    if (dataArr.empty())
        return nullptr;
    if (!selectedIndexPath)
        return dataArr.front();
    const auto selected = leftTableView->indexPathForSelectedRow();
    if (!selected || selected->row < 0 || size_t(selected->row) >= dataArr.size())
        return dataArr.front();
    return dataArr[size_t(selected->row)];
}

int CostHistoryViewController::tableView_numberOfRowsInSection(VipTableView *table, int)
{
    // This is logged on every count request from either table.
    const auto selected = leftTableView->indexPathForSelectedRow();
    appConsole(QStringLiteral("leftTableView.indexPathForSelectedRow?.row====") +
               (selected ? QString::number(selected->row) : QStringLiteral("nil")));
    if (table == leftTableView)
        return int(dataArr.size());
    // No visits, or a visit without dishes, gives 0 dish rows.
    const SingleConsumeModelPtr visit = chosenVisit();
    return visit ? int(visit->item_list.size()) : 0;
}

VipTableViewCell *CostHistoryViewController::tableView_cellForRowAtIndexPath(VipTableView *table,
                                                                            const VipIndexPath &indexPath)
{
    const size_t row = size_t(indexPath.row);
    if (table == leftTableView) {
        // A failed qobject_cast returns null as it is, and an out-of-range row returns the cell
        // without setting a model.
        auto *cell = qobject_cast<LeftConsumeCell *>(table->dequeueReusableCell(QStringLiteral("LeftConsumeCell")));
        if (cell && row < dataArr.size())
            cell->setModel(dataArr[row]);
        return cell;
    }
    auto *cell = qobject_cast<RightConsumeItemCell *>(table->dequeueReusableCell(QStringLiteral("RightConsumeItemCell")));
    const SingleConsumeModelPtr visit = chosenVisit();
    if (cell && visit && row < visit->item_list.size())
        cell->setModel(visit->item_list[row]);
    return cell;
}

// Only visit taps land here. Once a path is stored, chosenVisit reads the selected row, and the
// dish table reloads to show that visit.
void CostHistoryViewController::tableView_didSelectRowAtIndexPath(VipTableView *, const VipIndexPath &indexPath)
{
    selectedIndexPath = indexPath;
    rightTableView->reloadData();
}

void CostHistoryViewController::closeClick()
{
    dismiss(false);
}
