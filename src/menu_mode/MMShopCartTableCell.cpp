#include "menu_mode/MMShopCartTableCell.h"

#include <QLabel>

MMShopCartTableCell::MMShopCartTableCell(const QString &reuseIdentifier, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(reuseIdentifier);
    m_contentView = new QWidget(this);
    m_contentView->setObjectName(QStringLiteral("contentView"));
}

void MMShopCartTableCell::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_contentView->setGeometry(rect());
    layoutSubviews();
}

void MMShopCartTableCell::layoutSubviews() {}

void MMShopCartTableCell::layoutIfNeeded()
{
    m_contentView->setGeometry(rect());
    layoutSubviews();
}

QLabel *MMShopCartTableCell::makeBackImage(QWidget *row)
{
    auto *plate = new QLabel(row);
    plate->setObjectName(QStringLiteral("backImage"));
    plate->setAutoFillBackground(true);
    QPalette pal = plate->palette();
    pal.setColor(QPalette::Window, QColor::fromRgbF(212 / 255.0f, 212 / 255.0f, 212 / 255.0f, 0.1f));
    plate->setPalette(pal);
    plate->lower();
    return plate;
}

QLabel *MMShopCartTableCell::makePicture(QWidget *row)
{
    auto *picture = new QLabel(row);
    picture->setObjectName(QStringLiteral("feesImg"));
    picture->setScaledContents(true);
    return picture;
}
