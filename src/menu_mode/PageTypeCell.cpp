#include "menu_mode/PageTypeCell.h"

#include "menu_mode/MMImageView.h"
#include "menu_mode/MMViews.h"

#include <QLabel>

PageTypeCell::PageTypeCell(const QString &reuseIdentifier, std::optional<int> selectedRow, const QString &code_,
                           const QString &name_, int indexrow_, int selectRow_, QWidget *parent)
    : MMTableViewCell(reuseIdentifier, parent)
{
    MMViews::setBackgroundColor(this, Qt::transparent);
    code = code_;
    name = name_;
    indexrow = indexrow_;
    selectRow = selectRow_;
    m_selected = selectedRow.has_value() && *selectedRow == indexrow_;

    backImage = new MMImageView(this);
    backImage->setImageNamed(QStringLiteral("lssc01.png"));
    if (m_selected) {
        backImage->setGeometry(0, 2, 39, 88);
        backImage->setImageNamed(QStringLiteral("lssc0102.png"));
    } else {
        backImage->setGeometry(0, 2, 33, 88);
    }

    const qsizetype n = name_.size();
    qreal fontSize = 13;
    qreal width = 20;
    if (n <= 2) {
        fontSize = 23;
        width = 30;
    } else if (n == 3) {
        fontSize = 21;
        width = 28;
    } else if (n == 4) {
        fontSize = 16;
        width = 24;
    }
    cellWidth = width;
    // The whole name shows, a character a line: a name too tall for the tab
    // is drawn smaller.
    showLable = MMViews::fittingLabel(this, MMViews::font(QStringLiteral("Arial"), fontSize),
                                      m_selected ? QColor(Qt::white) : QColor(104, 22, 2), Qt::AlignHCenter);
    showLable->setWordWrap(true);
    showLable->setText(name_);
    const QRect tab = backImage->geometry();
    showLable->setGeometry(qRound(2 * tab.x() + tab.width() - width), 3, qRound(width), 85);
}
