/*
 * Shows the member information screen: a titled panel holding a bordered VipTableView of
 * VipInfoCell rows filled from dataArr. dataArr builds two dictionaries from the shared member
 * record on first use and caches them, so later changes to the record do not show. The table has
 * no delegate, so every row takes the 195 rowHeight set in viewDidLoad.
 */
#include "VipLogin/VipInfoViewController.h"

#include "VipLogin/VipScreens.h"
#include "VipLogin/View/VipInfoCell.h"
#include "VipLogin/View/VipLook.h"
#include "foundation/XibCells.h"
#include "model/UserInfoModel.h"

#include <QPushButton>

namespace {
constexpr int kTableWidth = 560;
// Two 195-high rows plus 2, matching the 1-pixel border set on the table's top and bottom: 392.
constexpr int kTableHeight = 2 * 195 + 2;
} // namespace

VipInfoViewController::VipInfoViewController(QWidget *parent)
    : platform::Screen(parent)
{
    setObjectName(QLatin1String(TAG));
    resize(VipLook::screenSize());
    const QRect tableRect((width() - kTableWidth) / 2, (height() - kTableHeight) / 2 + 20, kTableWidth, kTableHeight);
    // The panel reaches 20 past the table on three sides and 64 above it, room for the title and
    // close control.
    closeBtn = VipLook::titledPanel(this, tableRect.adjusted(-20, -64, 20, 20), QStringLiteral("会员信息")).closeButton;
    connect(closeBtn, &QPushButton::clicked, this, [this] { close(); });

    tableView = new VipTableView(this);
    tableView->setObjectName(QStringLiteral("tableView"));
    tableView->setGeometry(tableRect);
}

void VipInfoViewController::paintEvent(QPaintEvent *)
{
    VipLook::paintVeil(this);
}

const QList<QMap<QString, QString>> &VipInfoViewController::dataArr()
{
    if (!m_dataArr) {
        const std::shared_ptr<UserInfoModel> member = UserInfoModel::shareInstance();
        QMap<QString, QString> personal{
            {QStringLiteral("name"), QStringLiteral("姓名: ") + member->name},
            {QStringLiteral("sex"), QStringLiteral("性别: ") + member->sex},
            {QStringLiteral("phone"), QStringLiteral("手机号: ") + member->phone},
            {QStringLiteral("birthday"), QStringLiteral("出生年月: ") + member->birthday},
        };
        // The card dictionary reuses the keys name, sex, phone and birthday so the same cell reads
        // both rows; the keys do not describe these values.
        QMap<QString, QString> card{
            {QStringLiteral("name"), QStringLiteral("卡型名称: ") + member->card_type_name},
            {QStringLiteral("sex"), QStringLiteral("累计充值: ") + member->total_recharge_money},
            {QStringLiteral("phone"), QStringLiteral("开卡门店: ") + member->shop_name},
            {QStringLiteral("birthday"), QStringLiteral("累计消费: ") + member->total_consume_money},
        };
        m_dataArr = QList<QMap<QString, QString>>{personal, card};
    }
    return *m_dataArr;
}

void VipInfoViewController::viewDidLoad()
{
    VipScreens::registerXibs();
    tableView->setBorder(VipLook::lightGray(), 1);
    XibCells::registXibCell<VipInfoCell>(tableView);
    tableView->dataSource = this;
    tableView->rowHeight = 195;
    tableView->reloadData();
}

int VipInfoViewController::tableView_numberOfRowsInSection(VipTableView *, int)
{
    // The data source keeps the default single section, so the table gets the 2 rows of dataArr.
    return int(dataArr().size());
}

VipTableViewCell *VipInfoViewController::tableView_cellForRowAtIndexPath(VipTableView *table,
                                                                         const VipIndexPath &indexPath)
{
    auto *cell = qobject_cast<VipInfoCell *>(table->dequeueReusableCell(QStringLiteral("VipInfoCell")));
    // A row past the end of dataArr keeps an unfilled cell.
    if (cell && indexPath.row < dataArr().size())
        cell->setDic(dataArr()[indexPath.row]);
    return cell;
}

void VipInfoViewController::close()
{
    dismiss(false);
}
