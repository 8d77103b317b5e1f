#include "menu_mode/PageTypeCell.h"

#include "menu_mode/MMImageView.h"
#include "menu_mode/MMViews.h"
#include "platform/LabelText.h"
#include "platform/TextInk.h"

#include <QFontMetrics>
#include <QLabel>
#include <QTextBoundaryFinder>

namespace {

const QChar kEllipsis(0x2026);
const QChar kBreak(0x200B); // a zero-width space: the wrap may break there

// Where the text's characters as a reader sees them begin: a letter with
// its marks, a pair of code units, an emoji sequence stay one.
QList<qsizetype> characterStarts(const QString &text)
{
    QList<qsizetype> starts;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    for (qsizetype at = finder.toNextBoundary(); at > 0 && at < text.size(); at = finder.toNextBoundary())
        starts.append(at);
    return starts;
}

// The text with a break allowed between any two characters of a word too
// wide for the tab: the wrap breaks a line only between words (and between
// Chinese characters), so a Latin word ("Specialities") wider than the tab
// would run past it.
QString breakable(const QString &text, const QFontMetrics &metrics, int width)
{
    QString out;
    qsizetype start = 0;
    const auto endWord = [&](qsizetype end) {
        const QString word = text.mid(start, end - start);
        if (metrics.horizontalAdvance(word) <= width) {
            out += word;
            return;
        }
        qsizetype from = 0;
        for (qsizetype at : characterStarts(word)) {
            out += word.mid(from, at - from) + kBreak;
            from = at;
        }
        out += word.mid(from);
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i).isSpace()) {
            endWord(i);
            out += text.at(i);
            start = i + 1;
        }
    }
    endWord(text.size());
    return out;
}

// The kind's name as its tab shows it: whole where it stands in the tab at
// the label's smallest font, else as many of its first characters as do,
// then "…" (the label shrinks a text but does not end a wrapped one). A
// word too wide for the tab is broken between its characters.
QString tabText(const QString &name, const platform::FittingLabel *label, const QSize &room)
{
    QFont smallest = label->font();
    smallest.setPixelSize(qMax(1, qRound(smallest.pixelSize() * label->minimumScale())));
    const QFontMetrics metrics(smallest, label);
    const int flags = platform::labelDrawFlags(label);
    const auto fits = [&](const QString &text) {
        if (metrics.boundingRect(QRect(QPoint(0, 0), room), Qt::AlignHCenter | Qt::TextWordWrap, text).height()
            > room.height())
            return false;
        // Across, the ink must stay inside too: a line wider than the tab
        // would make the label grow past it.
        const QRectF ink = platform::textInk(text, smallest, label, QRectF(QPointF(), room), flags);
        return ink.isEmpty() || (ink.left() >= 0 && ink.right() <= room.width());
    };
    const QString whole = breakable(name, metrics, room.width());
    if (fits(whole))
        return whole;
    const QList<qsizetype> cuts = characterStarts(name);
    for (auto cut = cuts.crbegin(); cut != cuts.crend(); ++cut) {
        const qsizetype n = *cut;
        const QString shortened = breakable(name.left(n) + kEllipsis, metrics, room.width());
        if (fits(shortened))
            return shortened;
    }
    return QString(kEllipsis);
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
