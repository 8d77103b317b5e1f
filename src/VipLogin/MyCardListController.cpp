/*
 * Lists the shared member's vouchers in a table of 125-high rows on a veiled panel. viewDidLoad
 * wires the table to this screen, and each count or cell request reads UserInfoModel's voucher
 * list directly.
 */
#include "VipLogin/MyCardListController.h"

#include "VipLogin/VipScreens.h"
#include "VipLogin/View/VipChitCell.h"
#include "VipLogin/View/VipLook.h"
#include "foundation/XibCells.h"
#include "model/UserInfoModel.h"

#include <QPushButton>

namespace {
constexpr int kTableWidth = 500;
constexpr int kTableHeight = 600;
} // namespace

MyCardListController::MyCardListController(QWidget *parent)
    : platform::Screen(parent)
{
    setObjectName(QLatin1String(TAG));
    resize(VipLook::screenSize());
    // The table is centred and lowered by 24; the panel extends 64 above it for the title and 10
    // below it.
    const QRect tableRect((width() - kTableWidth) / 2, (height() - kTableHeight) / 2 + 24, kTableWidth, kTableHeight);
    closeBtn = VipLook::titledPanel(this, tableRect.adjusted(0, -64, 0, 10), QStringLiteral("我的卡劵")).closeButton;
    connect(closeBtn, &QPushButton::clicked, this, [this] { close(); });

    tableView = new VipTableView(this);
    tableView->setObjectName(QStringLiteral("tableView"));
    tableView->setGeometry(tableRect);
}

void MyCardListController::paintEvent(QPaintEvent *)
{
    VipLook::paintVeil(this);
}

void MyCardListController::viewDidLoad()
{
    VipScreens::registerXibs();
    tableView->dataSource = this;
    XibCells::registXibCell<VipChitContentCell>(tableView);
    tableView->rowHeight = 125;
    tableView->reloadData();
}

int MyCardListController::tableView_numberOfRowsInSection(VipTableView *, int)
{
    return int(UserInfoModel::shareInstance()->member_tikcet_list.size());
}

VipTableViewCell *MyCardListController::tableView_cellForRowAtIndexPath(VipTableView *table,
                                                                        const VipIndexPath &indexPath)
{
    auto *cell = qobject_cast<VipChitContentCell *>(table->dequeueReusableCell(QStringLiteral("VipChitContentCell")));
    if (!cell)
        return nullptr;
    // These are set on every dequeue, so a reused cell always carries these values whatever set it
    // before.
    cell->xPosition = 75;
    cell->yPosition = 15;
    cell->cellHeight = 25;
    const auto &vouchers = UserInfoModel::shareInstance()->member_tikcet_list;
    // A row past the end of the list leaves the cell's earlier model in place.
    if (indexPath.row < int(vouchers.size()))
        cell->setModel(vouchers[size_t(indexPath.row)]);
    return cell;
}

void MyCardListController::close()
{
    dismiss(false);
}
