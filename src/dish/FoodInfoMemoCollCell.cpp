/*
 * A request chip that keeps its name and surcharge as one fitted part and writes it into the label
 * again whenever the part changes or the chip is resized. showRequest stores the text and sets the
 * label's palette, and the two colour getters read that palette back.
 */
#include "dish/FoodInfoMemoCollCell.h"

#include "platform/LabelText.h"

#include <QLabel>

FoodInfoMemoCollCell::FoodInfoMemoCollCell(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QLatin1String(TAG));
    txtName = new platform::FittingLabel(this);
    txtName->setObjectName(QStringLiteral("txtName"));
    txtName->setTextFormat(Qt::PlainText);
    txtName->setAlignment(Qt::AlignCenter);
    txtName->setAutoFillBackground(true);
    QFont font = txtName->font();
    font.setPixelSize(16);
    txtName->setFont(font);
    resize(120, 40);
}

void FoodInfoMemoCollCell::showRequest(const QString &name, const QString &surcharge, bool picked)
{
    // Nothing goes before the name and the surcharge comes after it, which is the order the
    // fitting needs to keep the surcharge whole while it shortens the name.
    m_request = {QString(), name, surcharge};
    fit();
    QPalette pal = txtName->palette();
    // Palette colours rather than a style sheet, so textColor and backgroundColor can read back
    // exactly what was set here.
    pal.setColor(QPalette::Window, picked ? pickedColor() : otherColor());
    pal.setColor(QPalette::WindowText, picked ? QColor(Qt::white) : QColor(0x22, 0x22, 0x22));
    txtName->setPalette(pal);
}

QColor FoodInfoMemoCollCell::textColor() const { return txtName->palette().color(QPalette::WindowText); }

QColor FoodInfoMemoCollCell::backgroundColor() const { return txtName->palette().color(QPalette::Window); }

void FoodInfoMemoCollCell::resizeEvent(QResizeEvent *)
{
    // The label covers the whole chip, and the text is fitted again because the width it may use
    // has just changed.
    txtName->setGeometry(rect());
    fit();
}

void FoodInfoMemoCollCell::fit()
{
    // Fitted with the label's current font to the width from platform::labelTextRect, so a change
    // of font or size needs another call.
    txtName->setText(
        platform::FittedLine::fitted({m_request}, txtName->font(), platform::labelTextRect(txtName).width(), txtName));
}
