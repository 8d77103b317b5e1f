/*
 * A fixed-size memo chip: one centred, eliding label with a 15-pixel font that fills the widget.
 * showMemo sets the text and swaps white and the dark red chip colour between text and background
 * according to chosen. textColor and backgroundColor read back what showMemo last set.
 */
#include "cart/CustSendPaperTabNoCollCell.h"

#include "foundation/MenuTools.h"
#include "platform/ElidingLabel.h"

#include <QLabel>

CustSendPaperTabNoCollCell::CustSendPaperTabNoCollCell(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QLatin1String(TAG));
    // Without autoFillBackground the Window colour set in showMemo would not be painted.
    setAutoFillBackground(true);
    txtTabMemoName = new platform::ElidingLabel(this);
    txtTabMemoName->setObjectName(QStringLiteral("txtTabMemoName"));
    txtTabMemoName->setAlignment(Qt::AlignCenter);
    QFont font = txtTabMemoName->font();
    font.setPixelSize(15);
    txtTabMemoName->setFont(font);
    // Starting size 110 by 40; resizeEvent keeps the label covering the whole chip.
    resize(110, 40);
}

QColor CustSendPaperTabNoCollCell::chipColor()
{
    return MenuTools::colorFrom(QStringLiteral("53"), QStringLiteral("01"), QStringLiteral("01"), QStringLiteral("FF"),
                                Qt::black);
}

void CustSendPaperTabNoCollCell::showMemo(const QString &memoInfoName, bool chosen)
{
    txtTabMemoName->setText(memoInfoName);
    const QColor red = chipColor();
    QPalette text = txtTabMemoName->palette();
    text.setColor(QPalette::WindowText, chosen ? QColor(Qt::white) : red);
    txtTabMemoName->setPalette(text);
    QPalette back = palette();
    back.setColor(QPalette::Window, chosen ? red : QColor(Qt::white));
    setPalette(back);
}

QColor CustSendPaperTabNoCollCell::textColor() const { return txtTabMemoName->palette().color(QPalette::WindowText); }

QColor CustSendPaperTabNoCollCell::backgroundColor() const { return palette().color(QPalette::Window); }

void CustSendPaperTabNoCollCell::resizeEvent(QResizeEvent *)
{
    // There is no layout, so the label's geometry is set by hand on every resize.
    txtTabMemoName->setGeometry(rect());
}
