#include "platform/ElidingLabel.h"

#include "platform/LabelText.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QTextDocument>
#include <QTextLayout>

namespace platform {

namespace {

const QChar kEllipsis(0x2026);

// The text as QPainter lays it out: a carriage return is a blank, a line
// feed a line break.
QString layoutText(QString text)
{
    for (QChar &c : text) {
        if (c == QLatin1Char('\r'))
            c = QLatin1Char(' ');
        else if (c == QLatin1Char('\n'))
            c = QChar::LineSeparator;
    }
    return text;
}

QString withoutTrailingBreaks(QString line)
{
    while (!line.isEmpty() && (line.back() == QChar::LineSeparator || line.back().isSpace()))
        line.chop(1);
    return line;
}

struct Line
{
    qsizetype start; // in layoutText
    QString text;
};

// The lines the text takes at that width: at its line breaks, and also
// between words when wrapping.
QList<Line> linesOf(const QString &laid, const QFont &font, const QPaintDevice *device, qreal width, bool wrap)
{
    QList<Line> lines;
    if (!wrap) {
        qsizetype start = 0;
        for (const QString &line : laid.split(QChar::LineSeparator)) {
            lines.append({start, line});
            start += line.size() + 1;
        }
        return lines;
    }
    QTextLayout layout(laid, font, device);
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        lines.append({line.textStart(), laid.mid(line.textStart(), line.textLength())});
    }
    layout.endLayout();
    return lines;
}

} // namespace

ElidingLabel::ElidingLabel(QWidget *parent)
    : QLabel(parent)
{
}

ElidingLabel::ElidingLabel(const QString &text, QWidget *parent)
    : QLabel(text, parent)
{
}

QString ElidingLabel::shownText() const
{
    const Shown &s = shown();
    return s.elided ? s.painted : text();
}

bool ElidingLabel::isElided() const { return shown().elided; }

bool ElidingLabel::isPlainTextLabel() const { return platform::isPlainTextLabel(this); }

QRect ElidingLabel::textRect() const { return labelTextRect(this); }

int ElidingLabel::drawFlags() const { return labelDrawFlags(this); }

const ElidingLabel::Shown &ElidingLabel::shown() const
{
    // A style sheet's font and colours come with polishing.
    ensurePolished();
    const QString t = text();
    const QRect r = textRect();
    const int flags = drawFlags();
    const QFont f = font();
    const int format = textFormat();
    const bool selectable = textInteractionFlags() & (Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    const bool mnemonic = buddy() != nullptr;
    Shown &s = m_shown;
    if (s.valid && s.size == r.size() && s.flags == flags && s.format == format && s.selectable == selectable
        && s.mnemonic == mnemonic && s.text == t && s.font == f)
        return s;
    s = Shown{t, f, r.size(), flags, format, selectable, mnemonic, true, false, QString()};
    if (!isPlainTextLabel() || r.width() <= 0)
        return s;

    const QFontMetrics fm = fontMetrics();
    const int w = r.width();
    const bool wrap = flags & Qt::TextWordWrap;
    const QString laid = layoutText(t);
    if (!wrap && !laid.contains(QChar::LineSeparator)) {
        // One line, the common case. QLabel aligns it with its trailing
        // blanks; those that do not fit are dropped.
        if (fm.horizontalAdvance(laid) <= w)
            return s;
        const QString line = withoutTrailingBreaks(laid);
        s.elided = true;
        s.painted = fm.horizontalAdvance(line) <= w ? line : fm.elidedText(line, Qt::ElideRight, w);
        return s;
    }
    const int blockFlags = (flags & ~Qt::AlignVertical_Mask) | Qt::AlignTop;
    const QRect whole = fm.boundingRect(QRect(0, 0, w, 1 << 20), blockFlags, laid);
    if (whole.width() <= w && whole.height() <= r.height())
        return s;

    const QList<Line> lines = linesOf(laid, f, this, w, wrap);
    const int n = int(lines.size());
    // How tall the first k lines stand, as QPainter lays them out.
    auto heightOf = [&](int k) {
        QStringList first;
        for (int i = 0; i < k; ++i)
            first.append(lines[i].text);
        return fm.boundingRect(QRect(0, 0, w, 1 << 20), blockFlags, first.join(QChar::LineSeparator)).height();
    };
    // The first line always shows, even in a label lower than a line.
    int shownLines = 1;
    while (shownLines < n && heightOf(shownLines + 1) <= r.height())
        ++shownLines;

    QStringList painted;
    for (int i = 0; i < shownLines; ++i) {
        const QString line = withoutTrailingBreaks(lines[i].text);
        if (i + 1 < shownLines || shownLines == n) {
            painted.append(fm.horizontalAdvance(line) <= w ? line : fm.elidedText(line, Qt::ElideRight, w));
            continue;
        }
        // The last line shown of more: it ends in "…" even where its own
        // text would fit, filled with what follows where that goes in.
        QString rest = laid.mid(lines[i].start);
        rest.replace(QChar::LineSeparator, QLatin1Char(' '));
        const QString last = fm.horizontalAdvance(rest) > w ? rest : line + kEllipsis;
        painted.append(fm.horizontalAdvance(last) > w ? fm.elidedText(last, Qt::ElideRight, w) : last);
    }
    s.elided = true;
    s.painted = painted.join(QLatin1Char('\n'));
    return s;
}

void ElidingLabel::paintEvent(QPaintEvent *event)
{
    const Shown &s = shown();
    if (!s.elided) {
        QLabel::paintEvent(event);
        return;
    }
    // As QLabel draws a plain text, with the elided text in its place.
    QPainter painter(this);
    drawFrame(&painter);
    QStyleOption option;
    option.initFrom(this);
    style()->drawItemText(&painter, textRect(), drawFlags(), option.palette, isEnabled(), s.painted,
                          foregroundRole());
}

} // namespace platform
