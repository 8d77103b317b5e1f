/*
 * A kind-list row: a background image, a 5 px separator image inside it, and a word-wrapped,
 * centred name label. setTypeData stores the row's values, shows the name and chooses the selected
 * or the normal look. The look is chosen by comparing the stored row index with selectedRow.
 * layoutSubviews positions the three views from the cell's size.
 */
#include "menu_mode/TypeCell.h"

#include "menu_mode/MMImageView.h"
#include "menu_mode/MMViews.h"

#include <QLabel>

TypeCell::TypeCell(const QString &reuseIdentifier, QWidget *parent)
    : MMTableViewCell(reuseIdentifier, parent)
{
    backImage = new MMImageView(this);
    fengexian = new MMImageView(backImage);
    fengexian->setImageNamed(QStringLiteral("curvy-drop-shadow-bottom.png"));
    showLable = MMViews::label(this, MMViews::systemFont(23), Qt::black, Qt::AlignHCenter);
    showLable->setWordWrap(true);
}

void TypeCell::layoutSubviews()
{
    const int w = width();
    const int h = height();
    // The background runs one pixel past the cell's right edge.
    backImage->setGeometry(0, 0, w + 1, h);
    // The separator is a child of the background, so this geometry is in the background's
    // coordinates: a 5 px strip at y 65.
    fengexian->setGeometry(0, 65, w, 5);
    // 20 px margins on both sides keep the wrapped text off the edges.
    showLable->setGeometry(20, 0, w - 40, h);
}

void TypeCell::setTypeData(std::optional<int> indexrow_, const std::optional<QString> &code_,
                           const std::optional<QString> &name_, int selectedRow)
{
    MMViews::setBackgroundColor(this, Qt::transparent);
    code = code_;
    name = name_;
    indexrow = indexrow_;
    showLable->setText(name_.value_or(QString()));
    // A row with no index is never selected, whatever selectedRow is.
    m_selected = indexrow_.has_value() && *indexrow_ == selectedRow;
    if (m_selected) {
        backImage->setImageNamed(QStringLiteral("selected-ribbon.png"));
        MMViews::setTextColor(showLable, Qt::white);
    } else {
        backImage->setImageNamed(QStringLiteral("cardview-socialbox-background.png"));
        MMViews::setTextColor(showLable, Qt::black);
    }
}
