/*
 * A memo tile with two labels in white text: the bold name on top and the smaller surcharge below
 * it, on a background painted from the widget's palette. Its data source sets both texts and the
 * colour.
 */
#include "dish/MemoInfoCollCell.h"

#include <QLabel>

MemoInfoCollCell::MemoInfoCollCell(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QLatin1String(TAG));
    // Without this the palette's Window colour is not painted, and setBackgroundColor would have
    // no visible effect.
    setAutoFillBackground(true);
    txtMemoInfo = new platform::ElidingLabel(this);
    txtMemoInfo->setObjectName(QStringLiteral("txtMemoInfo"));
    txtMemoInfoAddPrice = new platform::FittingLabel(this);
    txtMemoInfoAddPrice->setObjectName(QStringLiteral("txtMemoInfoAddPrice"));
    for (QLabel *label : std::initializer_list<QLabel *>{txtMemoInfo, txtMemoInfoAddPrice}) {
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(Qt::AlignCenter);
        QPalette pal = label->palette();
        pal.setColor(QPalette::WindowText, Qt::white);
        label->setPalette(pal);
    }
    QFont name = txtMemoInfo->font();
    name.setPixelSize(20);
    name.setBold(true);
    txtMemoInfo->setFont(name);
    QFont price = txtMemoInfoAddPrice->font();
    price.setPixelSize(15);
    txtMemoInfoAddPrice->setFont(price);
    resize(155, 80);
}

void MemoInfoCollCell::setBackgroundColor(const QColor &color)
{
    QPalette pal = palette();
    pal.setColor(QPalette::Window, color);
    setPalette(pal);
}

QColor MemoInfoCollCell::backgroundColor() const { return palette().color(QPalette::Window); }

void MemoInfoCollCell::resizeEvent(QResizeEvent *)
{
    txtMemoInfo->setGeometry(4, 8, width() - 8, height() / 2 - 4);
    // Each label takes about half the height, less padding. At the default 155 x 80 the name gets
    // y 8, height 36 and the surcharge y 44, height 28, both 147 wide.
    txtMemoInfoAddPrice->setGeometry(4, height() / 2 + 4, width() - 8, height() / 2 - 12);
}
