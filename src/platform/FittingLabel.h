#pragma once
#include <QFont>
#include <QLabel>
#include <QRect>
#include <QSize>
#include <QString>

namespace platform {

// A label whose text must be read whole: a price, a total, a count, a
// quantity, a kind's name on a narrow tab. Like the tablet's labels that fit
// their text to their width, a text too wide for it (or, word-wrapped, too
// tall) is drawn in a smaller font, down to a floor of 60 % of the label's
// own font. Whether a text fits is judged by where its glyphs' ink falls,
// not by the line's height, so a tab whose lines overlap only in their
// empty leading keeps its font.
//
// Where the whole text does not fit even at the floor, a line with no
// number (a name in a slot that may hold a price) ends in "…" at the floor,
// and a text that goes on after its last number ("¥24/例", "会员价 62/小份")
// shows up to the end of that number followed by "…", in the largest font
// that holds it. Where even that does not fit, the label takes the room the
// number needs at the floor: it grows away from the side its alignment
// holds it to (both ways when centred), kept inside its parent; a label in
// a layout raises its minimum width instead. It gives the room back when
// the text fits again.
//
// text() and font() stay as set. Set the text through this class's
// setText: the room is then taken at once (a text set through QLabel is
// fitted when it is drawn and the room taken just after). Plain text only:
// rich text, pictures and selectable text are left to QLabel as they are.
class FittingLabel : public QLabel
{
    Q_OBJECT
public:
    explicit FittingLabel(QWidget *parent = nullptr);
    explicit FittingLabel(const QString &text, QWidget *parent = nullptr);

    // The floor as a share of the label's font size, between 0 and 1.
    void setMinimumScale(qreal scale);
    qreal minimumScale() const { return m_minimumScale; }

    void setText(const QString &text);

    // The text as drawn: text(), or its start (up to the end of its last
    // number, if it has one) followed by "…". Before the label is first on
    // display these go by its own font, not yet a style sheet's.
    QString shownText() const;
    // The font it is drawn in: font() or a smaller one.
    QFont shownFont() const;
    bool isShrunk() const;
    bool isElided() const;
    // Whether the label took more room than its owner gave it; the room the
    // owner gave (its geometry when it has not grown).
    bool hasGrown() const;
    QRect placedGeometry() const;

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    struct Fit
    {
        // What the fit was worked out for.
        QString text;
        QFont font;
        QSize size; // of the text rect
        int flags = 0;
        qreal scale = 0;
        bool valid = false;
        // The result.
        QFont shownFont;
        QString shown;
        bool shrunk = false;
        bool elided = false;
        // The text rect the shown text needs at the floor, when it does not
        // fit this one; empty otherwise.
        QSize need;
    };

    // Whether the text's ink falls inside a text rect of that size.
    bool fitsIn(const QString &text, const QFont &font, QSize size, int flags) const;
    // The text rect the text needs: at least size, wider (wrapped: taller)
    // where the ink stands out of it.
    QSize neededSize(const QString &text, const QFont &font, QSize size, int flags) const;
    // The fit for a text rect of that size, kept in cache.
    const Fit &fitFor(QSize size, Fit &cache) const;
    // The fit for the text rect as it stands.
    const Fit &current() const;
    // The text rect's width the text's numbers need at the floor (0 for a
    // text with no number, or a wrapped one).
    int floorWidth() const;
    // Takes, or gives back, the room the text needs.
    void place();
    void placeInLayout(const Fit &fit);
    bool inParentLayout() const;

    qreal m_minimumScale = 0.6;
    mutable Fit m_current;
    mutable Fit m_placedFit;
    QRect m_placed;       // the owner's geometry
    QRect m_grownTo;      // the geometry this label set, when it grew
    bool m_placing = false;
    bool m_placeQueued = false;
    bool m_layoutGrown = false;
    int m_ownerMinimumWidth = 0;
    int m_ownerMaximumWidth = QWIDGETSIZE_MAX;
    QString m_placedText; // the text the room was last taken for
};

} // namespace platform
