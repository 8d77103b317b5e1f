/*
 * A size-table row that stores its text as fitted parts in one label that also carries the row's
 * colours. showSpec stores the parts, fits them and sets the palette, and each resize fits them
 * again to the new width.
 */
#include "dish/FoodInfoSpecTabCell.h"

#include "platform/LabelText.h"

#include <QLabel>

FoodInfoSpecTabCell::FoodInfoSpecTabCell(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QLatin1String(TAG));
    txtSpecInfo = new platform::FittingLabel(this);
    txtSpecInfo->setObjectName(QStringLiteral("txtSpecInfo"));
    txtSpecInfo->setTextFormat(Qt::PlainText);
    txtSpecInfo->setAutoFillBackground(true);
    txtSpecInfo->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // A 14-pixel indent keeps the left-aligned text off the row's edge.
    txtSpecInfo->setIndent(14);
    QFont font = txtSpecInfo->font();
    font.setPixelSize(18);
    txtSpecInfo->setFont(font);
    resize(400, 44);
}

void FoodInfoSpecTabCell::showSpec(const QList<platform::FittedLine::Part> &parts, const QColor &textColor,
                                   const QColor &background)
{
    // The parts are kept so that a later resize can fit them again without asking the data source.
    m_parts = parts;
    fit();
    QPalette pal = txtSpecInfo->palette();
    pal.setColor(QPalette::WindowText, textColor);
    pal.setColor(QPalette::Window, background);
    txtSpecInfo->setPalette(pal);
}

QColor FoodInfoSpecTabCell::textColor() const { return txtSpecInfo->palette().color(QPalette::WindowText); }

QColor FoodInfoSpecTabCell::backgroundColor() const { return txtSpecInfo->palette().color(QPalette::Window); }

void FoodInfoSpecTabCell::resizeEvent(QResizeEvent *)
{
    // A thin gap under each row separates the rows.
    txtSpecInfo->setGeometry(0, 0, width(), qMax(0, height() - 1));
    // Fitted again after the label's geometry changes, because fit reads the usable width from the
    // label.
    fit();
}

void FoodInfoSpecTabCell::fit()
{
    // The label's own font and text width decide how much of each unit survives.
    txtSpecInfo->setText(platform::FittedLine::fitted(m_parts, txtSpecInfo->font(),
                                            platform::labelTextRect(txtSpecInfo).width(), txtSpecInfo));
}
