#include "menu_mode/PageTypeCell.h"

#include "menu_mode/MMImageView.h"
#include "menu_mode/MMViews.h"

#include <QFontMetrics>
#include <QLabel>

namespace {

// The kind's name as its tab shows it: whole where it stands in the tab at
// the label's smallest font, else as many of its first characters as do,
// then "…" (the label shrinks a text but does not end a wrapped one).
QString tabText(const QString &name, const platform::FittingLabel *label, const QSize &room)
{
    QFont smallest = label->font();
    smallest.setPixelSize(qMax(1, qRound(smallest.pixelSize() * label->minimumScale())));
    const QFontMetrics metrics(smallest, label);
    const auto fits = [&](const QString &text) {
        return metrics.boundingRect(QRect(QPoint(0, 0), room), Qt::AlignHCenter | Qt::TextWordWrap, text).height()
               <= room.height();
    };
    if (fits(name))
        return name;
    for (qsizetype n = name.size() - 1; n > 0; --n) {
        const QString shortened = name.left(n) + QChar(0x2026);
        if (fits(shortened))
            return shortened;
    }
    return QString(QChar(0x2026));
}

} // namespace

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
    // is drawn smaller, one too tall even then ends in "…".
    showLable = MMViews::fittingLabel(this, MMViews::font(QStringLiteral("Arial"), fontSize),
                                      m_selected ? QColor(Qt::white) : QColor(104, 22, 2), Qt::AlignHCenter);
    showLable->setWordWrap(true);
    const QRect tab = backImage->geometry();
    showLable->setGeometry(qRound(2 * tab.x() + tab.width() - width), 3, qRound(width), 85);
    showLable->setText(tabText(name_, showLable, showLable->size()));
}
