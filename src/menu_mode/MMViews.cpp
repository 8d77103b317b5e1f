/*
 * Builds fonts, labels and background colours for views made in code. font starts from the
 * application font, so anything it does not set comes from there. Both kinds of label go through
 * one template, so eliding and fitting labels get the same setup: plain text, vertical centring
 * added to the caller's alignment, mouse events passed through, and the text colour.
 */
#include "menu_mode/MMViews.h"

#include "platform/ElidingLabel.h"
#include "platform/FittingLabel.h"

#include <QApplication>
#include <QLabel>
#include <QPalette>

namespace MMViews {

QFont font(const QString &family, qreal size, bool bold)
{
    QFont f = QApplication::font();
    if (!family.isEmpty())
        f.setFamily(family);
    // A size of 0.4 rounds to 0 and is raised to 1, since a pixel size must be positive.
    f.setPixelSize(qMax(1, qRound(size)));
    f.setBold(bold);
    return f;
}

namespace {

template <typename Label>
Label *madeLabel(QWidget *parent, const QFont &font, const QColor &textColour, Qt::Alignment alignment)
{
    auto *l = new Label(parent);
    l->setTextFormat(Qt::PlainText);
    l->setFont(font);
    l->setAlignment(alignment | Qt::AlignVCenter);
    l->setAttribute(Qt::WA_TransparentForMouseEvents, true);
    setTextColor(l, textColour);
    return l;
}

} // namespace

QLabel *label(QWidget *parent, const QFont &font, const QColor &textColour, Qt::Alignment alignment)
{
    return madeLabel<platform::ElidingLabel>(parent, font, textColour, alignment);
}

platform::FittingLabel *fittingLabel(QWidget *parent, const QFont &font, const QColor &textColour,
                                     Qt::Alignment alignment)
{
    return madeLabel<platform::FittingLabel>(parent, font, textColour, alignment);
}

void setTextColor(QLabel *label, const QColor &colour)
{
    QPalette pal = label->palette();
    // Both roles are set so the colour holds whichever role the label's style paints text with.
    pal.setColor(QPalette::WindowText, colour);
    pal.setColor(QPalette::Text, colour);
    label->setPalette(pal);
}

void setBackgroundColor(QWidget *widget, const QColor &colour)
{
    // With alpha 0 only autofill is switched off, so the parent shows through; the palette is left
    // as it was.
    if (colour.alpha() == 0) {
        widget->setAutoFillBackground(false);
        return;
    }
    QPalette pal = widget->palette();
    pal.setColor(QPalette::Window, colour);
    widget->setPalette(pal);
    widget->setAutoFillBackground(true);
}

} // namespace MMViews
