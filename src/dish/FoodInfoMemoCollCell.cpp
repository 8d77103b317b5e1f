#include "dish/FoodInfoMemoCollCell.h"

#include <QLabel>

FoodInfoMemoCollCell::FoodInfoMemoCollCell(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QLatin1String(TAG));
    txtName = new QLabel(this);
    txtName->setObjectName(QStringLiteral("txtName"));
    txtName->setTextFormat(Qt::PlainText);
    txtName->setAlignment(Qt::AlignCenter);
    txtName->setAutoFillBackground(true);
    QFont font = txtName->font();
    font.setPixelSize(16);
    txtName->setFont(font);
    resize(120, 40);
}

void FoodInfoMemoCollCell::showRequest(const QString &text, bool picked)
{
    txtName->setText(text);
    QPalette pal = txtName->palette();
    pal.setColor(QPalette::Window, picked ? pickedColor() : otherColor());
    pal.setColor(QPalette::WindowText, picked ? QColor(Qt::white) : QColor(0x22, 0x22, 0x22));
    txtName->setPalette(pal);
}

QColor FoodInfoMemoCollCell::textColor() const { return txtName->palette().color(QPalette::WindowText); }

QColor FoodInfoMemoCollCell::backgroundColor() const { return txtName->palette().color(QPalette::Window); }

void FoodInfoMemoCollCell::resizeEvent(QResizeEvent *)
{
    txtName->setGeometry(rect());
}
