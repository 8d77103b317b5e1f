#pragma once
#include <QLabel>
#include <QString>

namespace platform {

// A label that, like the tablet's, ends a text too long for it in "…"
// instead of cutting it at an edge: a one-line text is elided at its end to
// the contents rect's width; a word-wrapped text shows the lines that fit
// whole in the height and ends the last of them in "…". text() stays the
// whole text, sizeHint() is QLabel's; a text that fits is drawn by QLabel
// itself. The elided text keeps the label's alignment, font, colours,
// frame, margin and indent.
//
// Plain text only: rich text, selectable text, pictures and mnemonics are
// left to QLabel as they are. What is shown is worked out again only when
// the text, the font, the size or a text setting has changed.
class ElidingLabel : public QLabel
{
    Q_OBJECT
public:
    explicit ElidingLabel(QWidget *parent = nullptr);
    explicit ElidingLabel(const QString &text, QWidget *parent = nullptr);

    // The text as drawn: text() when it fits (or is not plain text), else
    // the elided text, its lines joined with "\n" when it takes more than
    // one. Trailing blanks that do not fit are dropped before any "…".
    QString shownText() const;
    // Whether shownText() is other than text().
    bool isElided() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    struct Shown
    {
        // What the result was worked out for.
        QString text;
        QFont font;
        QSize size; // of the text rect
        int flags = 0;
        int format = 0;
        bool selectable = false;
        bool mnemonic = false;
        bool valid = false;
        // The result: whether text() is drawn otherwise, and how (its lines
        // joined with "\n").
        bool elided = false;
        QString painted;
    };

    const Shown &shown() const;
    bool isPlainTextLabel() const;
    QRect textRect() const;
    int drawFlags() const;

    mutable Shown m_shown;
};

} // namespace platform
