/*
 * Builds the member centre as a centred panel holding a VipTableView and two action buttons, and
 * acts as the table's data source and delegate. viewDidLoad registers the interface files and then
 * the three cell identifiers before reloadData, since the table asks for cells by those names. The
 * table header shows the shared member record with this controller as its delegate, and the footer
 * depends on the Some_Mode preference. Section 0 holds the card and balance rows and section 1 one
 * row per entry of member_tikcet_list. The buttons, the card row, the voucher header and the close
 * control each lead to presentOver or closeClick.
 */
#include "VipLogin/VipContentViewController.h"

#include "VipLogin/CostHistoryViewController.h"
#include "VipLogin/MyCardListController.h"
#include "VipLogin/VipInfoViewController.h"
#include "VipLogin/VipScreens.h"
#include "VipLogin/View/VipButton.h"
#include "VipLogin/View/VipCardCell.h"
#include "VipLogin/View/VipChitCell.h"
#include "VipLogin/View/VipFooterView.h"
#include "VipLogin/View/VipLook.h"
#include "foundation/MenuTools.h"
#include "foundation/Preference.h"
#include "foundation/XibCells.h"
#include "model/UserInfoModel.h"

#include <QPushButton>

namespace {
constexpr int kPanelWidth = 580;
constexpr int kPanelHeight = 700;
constexpr int kTableWidth = 540;
const QString kSomeMode = QStringLiteral("Some_Mode");
} // namespace

VipContentViewController::VipContentViewController(QWidget *parent)
    : VipContentOpening(parent)
{
    setObjectName(QLatin1String(TAG));
    resize(VipLook::screenSize());
    panelView = VipLook::panel(this, QRect((width() - kPanelWidth) / 2, (height() - kPanelHeight) / 2, kPanelWidth,
                                           kPanelHeight));
    tableView = new VipTableView(panelView);
    tableView->setObjectName(QStringLiteral("tableView"));
    // The table sits 44 below the panel top and leaves 86 at the bottom for the buttons: 700 - 44
    // - 86 = 570 high.
    tableView->setGeometry(20, 44, kTableWidth, kPanelHeight - 44 - 86);

    closeBtn = VipLook::closeButton(panelView);
    closeBtn->setGeometry(kPanelWidth - 50, 4, 42, 42);
    connect(closeBtn, &QPushButton::clicked, this, [this] { closeClick(); });

    const QString actionStyle = QStringLiteral(
        "QPushButton { border: 1px solid %1; border-radius: 6px; color: %1; font-size: 18px; background: white; }"
        "QPushButton:pressed { background: #fbeaea; }").arg(VipLook::red().name());
    // Two buttons with a 20 gap across the 540 table width: (540 - 20) / 2 = 260 each, at x 20 and
    // 300, 70 above the panel's bottom.
    const int buttonWidth = (kTableWidth - 20) / 2;
    moreVipInfoButton = VipLook::button(panelView, QStringLiteral("会员信息"), QStringLiteral("moreVipInfoButton"),
                                        actionStyle);
    moreVipInfoButton->setGeometry(20, kPanelHeight - 70, buttonWidth, 48);
    connect(moreVipInfoButton, &QPushButton::clicked, this, [this] { moreVipInfoClick(); });
    costHistoryButton = VipLook::button(panelView, QStringLiteral("消费记录"), QStringLiteral("costHistoryButton"),
                                        actionStyle);
    costHistoryButton->setGeometry(20 + buttonWidth + 20, kPanelHeight - 70, buttonWidth, 48);
    connect(costHistoryButton, &QPushButton::clicked, this, [this] { costHistory(); });
}

void VipContentViewController::paintEvent(QPaintEvent *)
{
    VipLook::paintVeil(this);
}

void VipContentViewController::viewDidLoad()
{
    // Registers the member screens' interface files before any view below is built from them.
    VipScreens::registerXibs();
    const std::shared_ptr<UserInfoModel> member = UserInfoModel::shareInstance();

    // When no header view is made, the table simply has no header.
    if (VipHeaderView *header = BaseView::viewFromXib<VipHeaderView>()) {
        header->setAutoFillBackground(false);
        header->resize(header->width(), 90);
        header->delegate = this;
        header->setModel(member);
        tableView->setTableHeaderView(header);
    }

    if (Preference::getInfoBool(kSomeMode)) {
        auto *footer = new VipFooterView;
        footer->setTitleArr(member->card_status_list);
        // QRect::bottom() is the last pixel row, so +1 reaches the tag's lower edge and 15 more is
        // margin: a last tag ending at 99 gives 115, and no tags give 50.
        const int height = footer->tempArr.isEmpty() ? 50 : footer->tempArr.last()->geometry().bottom() + 1 + 15;
        footer->resize(footer->width(), height);
        tableView->setTableFooterView(footer);
    } else {
        auto *footer = new QWidget;
        footer->setObjectName(QStringLiteral("emptyFooter"));
        // A zero-height footer fills the slot without adding space below the rows.
        footer->resize(footer->width(), 0);
        tableView->setTableFooterView(footer);
    }

    XibCells::registXibCell<VipCardCell>(tableView);
    XibCells::registXibCell<BottomVipCardCell>(tableView);
    XibCells::registXibCell<VipChitCell>(tableView);
    // Both pointers are set before reloadData; without the delegate the table would use its own
    // row height and no section header.
    tableView->dataSource = this;
    tableView->delegate = this;
    tableView->reloadData();
}

int VipContentViewController::numberOfSectionsInTableView(VipTableView *)
{
    return 2;
}

int VipContentViewController::tableView_numberOfRowsInSection(VipTableView *, int section)
{
    if (section == 0)
        return 2;
    return int(UserInfoModel::shareInstance()->member_tikcet_list.size());
}

VipTableViewCell *VipContentViewController::tableView_cellForRowAtIndexPath(VipTableView *table,
                                                                            const VipIndexPath &indexPath)
{
    if (indexPath.section == 1) {
        auto *cell = qobject_cast<VipChitCell *>(table->dequeueReusableCell(QStringLiteral("VipChitCell")));
        const auto &vouchers = UserInfoModel::shareInstance()->member_tikcet_list;
        // A row past the end of the voucher list keeps a cell with no model set.
        if (cell && indexPath.row < int(vouchers.size()))
            cell->setModel(vouchers[size_t(indexPath.row)]);
        return cell;
    }
    // In section 0, row 0 is the card and every other row the balance cell.
    if (indexPath.row == 0)
        return table->dequeueReusableCell(QStringLiteral("VipCardCell"));
    return table->dequeueReusableCell(QStringLiteral("BottomVipCardCell"));
}

qreal VipContentViewController::tableView_heightForRowAtIndexPath(VipTableView *, const VipIndexPath &indexPath)
{
    const qreal scale = MenuTools::scaleY();
    if (indexPath.section == 0)
        return (indexPath.row == 0 ? 120 : 50) * scale;
    return 125 * scale;
}

qreal VipContentViewController::tableView_heightForHeaderInSection(VipTableView *, int section)
{
    // Section 0 gets 0.001; layoutContent rounds positions, so this header adds no visible space.
    return section == 1 ? 50 : 0.001;
}

QWidget *VipContentViewController::tableView_viewForHeaderInSection(VipTableView *, int section)
{
    if (section != 1)
        return nullptr;
    VipCardCountHeaderView *header = BaseView::viewFromXib<VipCardCountHeaderView>();
    // The header's buttonClick comes back here and opens the voucher list.
    if (header)
        header->delegate = this;
    return header;
}

void VipContentViewController::tableView_didSelectRowAtIndexPath(VipTableView *, const VipIndexPath &indexPath)
{
    // Only the card row reacts to a tap; other rows are just selected by the table.
    if (indexPath.section == 0 && indexPath.row == 0)
        moreVipInfoClick();
}

void VipContentViewController::presentOver(const char *tag)
{
    // When no screen is made for the tag, nothing is shown.
    if (platform::Screen *screen = VipScreens::create(QLatin1String(tag)))
        present(screen, false, {}, platform::PresentationStyle::Custom);
}

void VipContentViewController::moreVipInfoClick()
{
    presentOver(VipInfoViewController::TAG);
}

void VipContentViewController::costHistory()
{
    presentOver(CostHistoryViewController::TAG);
}

void VipContentViewController::buttonClick()
{
    presentOver(MyCardListController::TAG);
}

void VipContentViewController::closeClick()
{
    if (callBackBlock)
        callBackBlock();
    dismiss(false);
}

void VipContentViewController::quit()
{
    // The member record is cleared before closeClick, so callBackBlock runs with the member logged
    // out.
    UserInfoModel::shareInstance()->clearUserInfo();
    closeClick();
}
