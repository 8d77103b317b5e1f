/*
 * Builds the rows of the option tables. A base cell lays out a name label, a description label and
 * a picture that shows whether the row is chosen. The two subclasses differ only in the name
 * colour and in the pair of pictures they pass up. resetView refills a reused row and swaps the
 * picture to match its chosen flag.
 */
#include "menu_mode/OptionCell.h"

#include "menu_mode/MMImageView.h"
#include "menu_mode/MMViews.h"

#include <QLabel>

OptionCell::OptionCell(const QString &reuseIdentifier, const QColor &nameColour, const QString &chosenImage,
                       const QString &freeImage, QWidget *parent)
    : MMTableViewCell(reuseIdentifier, parent)
    , m_chosenImage(chosenImage)
    , m_freeImage(freeImage)
{
    // The row draws no selection style of its own; its chosen state shows through the picture
    // alone.
    selectionStyle = SelectionStyle::None;
    m_name = MMViews::label(this, MMViews::systemFont(22, true), nameColour, Qt::AlignLeft);
    describeTextLabel = MMViews::label(this, MMViews::systemFont(19, true), Qt::black, Qt::AlignLeft);
    selectImageView = new MMImageView(this);
    selectImageView->setImageNamed(freeImage);
    // The fixed frames are set at once, so the row is laid out before it is first shown.
    layoutSubviews();
}

void OptionCell::layoutSubviews()
{
    m_name->setGeometry(10, 0, 220, 50);
    describeTextLabel->setGeometry(230, 0, 200, 50);
    // The row is 50 high: the name runs from x 10 to 230, the description from 230 to 430, and the
    // picture sits near the right edge.
    selectImageView->setGeometry(535, 7, 40, 35); // y 7.5 on the design
}

void OptionCell::resetView(const QString &name, const QString &describeText, bool selectFlag)
{
    // The background is cleared on each refill, so whatever lies behind the cell shows through.
    MMViews::setBackgroundColor(this, Qt::transparent);
    m_name->setText(name);
    describeTextLabel->setText(describeText);
    m_chosen = selectFlag;
    selectImageView->setImageNamed(selectFlag ? m_chosenImage : m_freeImage);
}

RadioCell::RadioCell(const QString &reuseIdentifier, QWidget *parent)
    : OptionCell(reuseIdentifier, QColor::fromRgbF(0.5f, 0.5f, 0.5f, 1.0f), QStringLiteral("RadioSelected.png"),
                 QStringLiteral("RadioSelect.png"), parent)
{
    // This is only a second pointer to the base's name label; the base creates it and keeps it.
    radioNameLabel = nameLabel();
}

MultiCell::MultiCell(const QString &reuseIdentifier, QWidget *parent)
    : OptionCell(reuseIdentifier, Qt::black, QStringLiteral("MultiSelected.png"), QStringLiteral("MultiSelect.png"),
                 parent)
{
    multiNameLabel = nameLabel();
}
