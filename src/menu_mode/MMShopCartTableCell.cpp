/*
 * Builds the parts that every cart row shares. The constructor stores the reuse identifier as the
 * objectName and makes a content view. Each resize, and each call to layoutIfNeeded, stretches the
 * content view over the row and then calls the virtual layoutSubviews, which subclasses override
 * to place their views. makeLineViews must run before fillLineViews, because fillLineViews
 * dereferences the label pointers that makeLineViews sets. The plate and the picture are children
 * of the row, and the texts are children of the content view.
 */
#include "menu_mode/MMShopCartTableCell.h"

#include "cart/MemoLabel.h"
#include "foundation/MenuTools.h"
#include "menu_mode/MMShopCartRowParts.h"
#include "platform/FittingLabel.h"

#include <QLabel>
#include <QPixmap>

using namespace MMShopCartRowParts;

MMShopCartTableCell::MMShopCartTableCell(const QString &reuseIdentifier, QWidget *parent)
    : QWidget(parent)
{
    // MMShopCartTableView::reloadData files this row in its reuse pool under objectName. Renaming
    // the row later moves it to another pool.
    setObjectName(reuseIdentifier);
    m_contentView = new QWidget(this);
    m_contentView->setObjectName(QStringLiteral("contentView"));
}

void MMShopCartTableCell::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The content view is sized before layoutSubviews runs, so subclasses lay out against the new
    // size.
    m_contentView->setGeometry(rect());
    layoutSubviews();
}

// The base places nothing. Rows that need frames override this.
void MMShopCartTableCell::layoutSubviews() {}

void MMShopCartTableCell::layoutIfNeeded()
{
    // Does the same work as resizeEvent, without waiting for a resize to arrive.
    m_contentView->setGeometry(rect());
    layoutSubviews();
}

QLabel *MMShopCartTableCell::makeBackImage(QWidget *row)
{
    auto *plate = new QLabel(row);
    plate->setObjectName(QStringLiteral("backImage"));
    plate->setAutoFillBackground(true);
    QPalette pal = plate->palette();
    // Light grey (each channel 212/255 ≈ 0.83) at 10% opacity.
    pal.setColor(QPalette::Window, QColor::fromRgbF(212 / 255.0f, 212 / 255.0f, 212 / 255.0f, 0.1f));
    plate->setPalette(pal);
    // The content view was made in the constructor, before this plate. Without lower() the plate
    // would stack above the content view and cover the texts.
    plate->lower();
    return plate;
}

QLabel *MMShopCartTableCell::makePicture(QWidget *row)
{
    auto *picture = new QLabel(row);
    picture->setObjectName(QStringLiteral("feesImg"));
    // The pixmap stretches to whatever frame the subclass gives the label, so its aspect ratio is
    // not kept.
    picture->setScaledContents(true);
    return picture;
}

void MMShopCartTableCell::makeLineViews(qreal fontPointSize)
{
    backImage = makeBackImage(this);
    feesImg = makePicture(this);
    const QFont font = labelFont(fontPointSize);
    // Captures the font by reference. This is fine because both lambdas run only inside this call.
    auto label = [&](const char *name, Qt::Alignment alignment) {
        QLabel *l = makeLabel(contentView(), font, alignment);
        l->setObjectName(QLatin1String(name));
        return l;
    };
    // The quantity and the line total show their numbers whole.
    auto number = [&](const char *name, Qt::Alignment alignment) {
        platform::FittingLabel *l = makeFittingLabel(contentView(), font, alignment);
        l->setObjectName(QLatin1String(name));
        return l;
    };
    nameLabel = label("nameLabel", Qt::AlignLeft);
    amountLabel = number("amountLabel", Qt::AlignRight);
    unitLabel = label("unitLabel", Qt::AlignLeft);
    moneyLabel = number("moneyLabel", Qt::AlignRight);
    servingModeLabel = label("servingModeLabel", Qt::AlignHCenter);
    remarkLabel = label("remarkLabel", Qt::AlignLeft);
}

void MMShopCartTableCell::fillLineViews(const MMShopCartInfo *line, const QString &money)
{
    // A null line gives a null dish, and every field below then falls back to empty text.
    const FoodItem *dish = line ? line->foodItem.get() : nullptr;
    feesImg->setPixmap(dishPicture(dish));
    nameLabel->setText(dish ? dish->name : QString());
    // Passes true only when the dish exists and is marked temporary.
    setNameColour(nameLabel, dish && dish->isTemp);
    amountLabel->setText(line ? MenuTools::floatStr(line->num) : QString());
    unitLabel->setText(line && line->selSpec ? line->selSpec->unit : QString());
    moneyLabel->setText(money);
    servingModeLabel->setText(line && line->qcfs ? line->qcfs->name : QString());
    // The memo title is flattened by MemoLabel::oneLine before it is shown.
    remarkLabel->setText(line ? MemoLabel::oneLine(line->getMemoTitleToString()) : QString());
}
