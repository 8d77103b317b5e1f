/*
 * Builds a kind-table row from a background picture, a left marker, the kind's name and a red
 * round cart badge, all laid out by hand in resizeEvent. The pictures and badge start hidden: the
 * data source shows the badge, the delegate the pictures.
 */
#include "mainmenu/T12MainMenuKindCell.h"

#include "mainmenu/MainMenuImages.h"

#include <QFont>
#include <QLabel>
#include <QPalette>

T12MainMenuKindCell::T12MainMenuKindCell(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QLatin1String(TAG));
    imgBg = new QLabel(this);
    imgBg->setObjectName(QStringLiteral("imgBg"));
    imgBg->setPixmap(MainMenuImages::named(QStringLiteral("kindRowBg.png")));
    imgBg->setScaledContents(true);
    imgBg->hide();
    imgLeft = new QLabel(this);
    imgLeft->setObjectName(QStringLiteral("imgLeft"));
    imgLeft->setPixmap(MainMenuImages::named(QStringLiteral("kindRowLeft.png")));
    imgLeft->setScaledContents(true);
    imgLeft->hide();

    itemName = new platform::ElidingLabel(this);
    itemName->setObjectName(QStringLiteral("itemName"));
    QFont font = itemName->font();
    font.setPixelSize(20);
    itemName->setFont(font);
    itemName->setAlignment(Qt::AlignVCenter | Qt::AlignLeft);

    txtShopCartNum = new platform::FittingLabel(this);
    txtShopCartNum->setObjectName(QStringLiteral("txtShopCartNum"));
    txtShopCartNum->setAlignment(Qt::AlignCenter);
    txtShopCartNum->setStyleSheet(QStringLiteral(
        "QLabel { background: rgb(224, 27, 27); color: white; border-radius: 13px; font-size: 15px; font-weight: bold; }"));
    txtShopCartNum->hide();
}

void T12MainMenuKindCell::setBackgroundColor(const QColor &color)
{
    // Skips the palette write when colour and fill flag already match, as the delegate calls this
    // on every row redraw.
    if (palette().color(QPalette::Window) == color && autoFillBackground() == (color.alpha() > 0))
        return;
    QPalette pal = palette();
    pal.setColor(QPalette::Window, color);
    setPalette(pal);
    setAutoFillBackground(color.alpha() > 0);
}

void T12MainMenuKindCell::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const int w = width(), h = height();
    imgBg->setGeometry(0, 0, w, h);
    imgLeft->setGeometry(0, 0, 6, h);
    // The name leaves 18 px at the left for the marker and 40 px at the right for the badge: a 300
    // px row gives it 242 px.
    itemName->setGeometry(18, 0, w - 18 - 40, h);
    // The 30×26 badge sits 8 px from the right edge, centred vertically: a 60 px row puts it at y
    // 17.
    txtShopCartNum->setGeometry(w - 38, (h - 26) / 2, 30, 26);
    // A line under each row.
    imgBg->lower();
}
