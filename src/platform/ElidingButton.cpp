/*
 * Draws a push button's one-line, icon-free title ending in "…" when it is wider than the area the
 * style gives the title. buttonTitleRect asks the style for that area, shownText measures the
 * title against its width, and paintEvent hands an unchanged title to QPushButton or draws the
 * control itself with the shortened text.
 */
#include "platform/ElidingButton.h"

#include <QFontMetrics>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace platform {

namespace {

// Builds the option from the button's flat, default, down and checked states, so the style
// measures its contents rect for the states it draws.
QStyleOptionButton optionOf(const QPushButton *button)
{
    QStyleOptionButton option;
    option.initFrom(button);
    option.features = QStyleOptionButton::None;
    if (button->isFlat())
        option.features |= QStyleOptionButton::Flat;
    if (button->isDefault())
        option.features |= QStyleOptionButton::DefaultButton;
    if (button->isDown())
        option.state |= QStyle::State_Sunken;
    if (button->isChecked())
        option.state |= QStyle::State_On;
    else if (!button->isDown())
        option.state |= QStyle::State_Raised;
    option.text = button->text();
    option.icon = button->icon();
    option.iconSize = button->iconSize();
    return option;
}

} // namespace

QRect buttonTitleRect(const QPushButton *button)
{
    // Polishing first brings a style sheet's padding into the rect.
    button->ensurePolished();
    const QStyleOptionButton option = optionOf(button);
    return button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
}

ElidingButton::ElidingButton(QWidget *parent)
    : QPushButton(parent)
{
}

ElidingButton::ElidingButton(const QString &text, QWidget *parent)
    : QPushButton(text, parent)
{
}

QString ElidingButton::shownText() const
{
    const QString title = text();
    if (title.isEmpty() || !icon().isNull() || title.contains(QLatin1Char('\n')))
        return title;
    ensurePolished();
    const QFontMetrics metrics = fontMetrics();
    const int room = buttonTitleRect(this).width();
    // A zero or negative room, as before layout, keeps the whole title rather than eliding it to
    // nothing.
    if (room <= 0 || metrics.horizontalAdvance(title) <= room)
        return title;
    return metrics.elidedText(title, Qt::ElideRight, room);
}

void ElidingButton::paintEvent(QPaintEvent *event)
{
    const QString shown = shownText();
    if (shown == text()) {
        QPushButton::paintEvent(event);
        return;
    }
    QStylePainter painter(this);
    QStyleOptionButton option;
    // Only the text differs from QPushButton's own option; frame, state and palette stay as
    // initStyleOption fills them.
    initStyleOption(&option);
    option.text = shown;
    painter.drawControl(QStyle::CE_PushButton, option);
}

} // namespace platform
