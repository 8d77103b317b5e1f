/*
 * Builds the two row types of the consumption history: LeftConsumeCell for a visit and
 * RightConsumeItemCell for a dish. Each cell creates its labels once in the constructor, fills
 * their text in setModel and places them in layoutSubviews from the row's size. The visit row also
 * repaints itself when selected, and the dish row pins its own frame so its columns line up under
 * the dish table's title band.
 */
#include "VipLogin/View/ConsumeCells.h"

#include "VipLogin/View/VipLook.h"
#include "foundation/AppConsole.h"

#include <QLabel>

// ---------------------------------------------------------------- visit row

LeftConsumeCell::LeftConsumeCell(QWidget *parent)
    : VipTableViewCell(parent)
{
    setObjectName(QStringLiteral("LeftConsumeCell"));
    setStyleSheet(QStringLiteral("LeftConsumeCell { background: white; border-bottom: 1px solid #ececec; }"));
    indicatorView = new QWidget(this);
    indicatorView->setObjectName(QStringLiteral("indicatorView"));
    indicatorView->setStyleSheet(QStringLiteral("background: %1;").arg(VipLook::red().name()));
    indicatorView->hide();
    dateLable = VipLook::fittingLabel(this, 16, QColor(40, 40, 40), Qt::AlignLeft | Qt::AlignVCenter, true);
    dateLable->setObjectName(QStringLiteral("dateLable"));
    personCount = VipLook::fittingLabel(this, 15, QColor(110, 110, 110), Qt::AlignRight | Qt::AlignVCenter);
    personCount->setObjectName(QStringLiteral("personCount"));
    costMoney = VipLook::fittingLabel(this, 15, VipLook::red());
    costMoney->setObjectName(QStringLiteral("costMoney"));
    place = VipLook::label(this, 15, QColor(110, 110, 110), Qt::AlignRight | Qt::AlignVCenter);
    place->setObjectName(QStringLiteral("place"));
}

void LeftConsumeCell::setModel(const std::shared_ptr<SingleConsumeModel> &model)
{
    m_model = model;
    // A null model is stored, but the labels keep the previous visit's text.
    if (!model)
        return;
    dateLable->setText(model->consume_date);
    personCount->setText(model->people_qty + QStringLiteral("人"));
    costMoney->setText(QStringLiteral("消费 : ¥ ") + model->last_total);
    place->setText(model->consume_shop);
}

void LeftConsumeCell::setSelected(bool selected, bool animated)
{
    appConsole(QStringLiteral("setSelected(_:animated:)"));
    VipTableViewCell::setSelected(selected, animated);
    indicatorView->setHidden(!selected);
    // The whole style sheet is replaced, so the bottom border is restated along with the new
    // background.
    setStyleSheet(QStringLiteral("LeftConsumeCell { background: %1; border-bottom: 1px solid #ececec; }")
                      .arg(selected ? QStringLiteral("#fff4f2") : QStringLiteral("white")));
}

void LeftConsumeCell::layoutSubviews()
{
    indicatorView->setGeometry(0, 0, 5, height());
    // In the 340-wide visit table, the date runs 230 wide from x 20 and ends at 250, where the
    // 75-wide head-count begins; the 5-wide mark fills the row's height.
    dateLable->setGeometry(20, 14, width() - 110, 28);
    personCount->setGeometry(width() - 90, 14, 75, 28);
    costMoney->setGeometry(20, 48, width() / 2, 26);
    place->setGeometry(width() / 2, 48, width() / 2 - 15, 26);
}

// ---------------------------------------------------------------- dish row

RightConsumeItemCell::RightConsumeItemCell(QWidget *parent)
    : VipTableViewCell(parent)
{
    setObjectName(QStringLiteral("RightConsumeItemCell"));
    setStyleSheet(QStringLiteral("RightConsumeItemCell { background: white; border-bottom: 1px solid #efefef; }"));
    name = VipLook::label(this, 16, QColor(40, 40, 40));
    name->setObjectName(QStringLiteral("name"));
    moneyLable = VipLook::fittingLabel(this, 16, QColor(40, 40, 40));
    moneyLable->setObjectName(QStringLiteral("moneyLable"));
    itemCountLable = VipLook::fittingLabel(this, 15, QColor(60, 60, 60), Qt::AlignCenter);
    itemCountLable->setObjectName(QStringLiteral("itemCountLable"));
    selloutLable = VipLook::label(this, 13, Qt::white, Qt::AlignCenter);
    selloutLable->setObjectName(QStringLiteral("selloutLable"));
    selloutLable->setText(QStringLiteral("售罄"));
    selloutLable->setStyleSheet(QStringLiteral("background: #9a9a9a; border-radius: 3px;"));
    selloutLable->hide();
}

void RightConsumeItemCell::awakeFromNib()
{
    // Here the amount is centred and the count gets its grey box; both take effect only when
    // awakeFromNib is called.
    moneyLable->setAlignment(Qt::AlignCenter);
    itemCountLable->setStyleSheet(QStringLiteral("background: #f2f2f2; border-radius: 2px;"));
}

void RightConsumeItemCell::setModel(const std::shared_ptr<ItemModel> &model)
{
    m_model = model;
    // As for visits, a null model leaves the old labels as they were.
    if (!model)
        return;
    name->setText(model->item_name);
    moneyLable->setText(QStringLiteral("¥ ") + model->last_subtotal);
    itemCountLable->setText(model->count + model->item_size_name);
    selloutLable->setHidden(!model->is_sellout);
}

void RightConsumeItemCell::setFrame(const QRectF &frame)
{
    // Only the top of the table's frame is kept, and x, width and height are forced. For example,
    // a 500 by 90 slot at y 180 becomes x 25, y 180, 450 wide and 44 high.
    QRectF adjusted = frame;
    adjusted.moveLeft(kLeft);
    adjusted.setWidth(kWidth);
    adjusted.setHeight(kHeight);
    VipTableViewCell::setFrame(adjusted);
}

QSize RightConsumeItemCell::sizeHint() const
{
    return QSize(kWidth, kHeight);
}

void RightConsumeItemCell::layoutSubviews()
{
    // Under the title band's "菜品", "价格" and "数量" (band x 12, 162 and
    // 363; the band stands over the rows, as wide as they are).
    name->setGeometry(12, 0, 130, height());
    // The centre is 187 (137 + 50), the same as the 价格 caption's at band x 162, 50 wide.
    moneyLable->setGeometry(137, 0, 100, height());
    selloutLable->setGeometry(262, 12, 40, 20);
    // The centre is 388 (353 + 35), matching the 数量 caption at band x 363.
    itemCountLable->setGeometry(353, 9, 70, 26);
}
