/*
 * Shows one table's name in a bold, centred label that fills the cell, coloured from the table's
 * state. The background comes from the state's four base-16 parts, and the text is the same colour
 * darkened. showSeatInfo writes the colours both into a style sheet and into the label's palette.
 * shownBackground and shownText read them back from the palette.
 */
#include "menu_mode/SeatGroupCell.h"

#include "platform/ElidingLabel.h"

#include <QLabel>

namespace {

int hexPart(const QString &text)
{
    bool ok = false;
    // Example: "ff" gives 255, "1ff" gives 511 clamped to 255, "-1" gives 0 after the clamp, and
    // "zz" fails to parse and gives 0.
    const int value = text.toInt(&ok, 16);
    return ok ? qBound(0, value, 255) : 0;
}

} // namespace

SeatGroupCell::SeatGroupCell(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QLatin1String(TAG));
    // The table's name from the base data: a long one ends in "…".
    nameLabel = new platform::ElidingLabel(this);
    nameLabel->setObjectName(QStringLiteral("nameLabel"));
    QFont font = nameLabel->font();
    font.setBold(true);
    font.setPixelSize(25);
    nameLabel->setFont(font);
    nameLabel->setAlignment(Qt::AlignCenter);
    nameLabel->setAutoFillBackground(true);
    // Rounded corners of radius 5, clipped.
    nameLabel->setStyleSheet(QStringLiteral("border-radius: 5px;"));
}

QColor SeatGroupCell::backgroundColor(const SeatState &state)
{
    return QColor(hexPart(state.bgR), hexPart(state.bgG), hexPart(state.bgB), hexPart(state.bgA));
}

QColor SeatGroupCell::textColor(const SeatState &state)
{
    // Example: part "80" is 128, less 50 gives 78; "20" is 32, less 50 gives -18, raised to 1. An
    // unreadable part gives 0, also raised to 1.
    auto darker = [](const QString &part) { return qMax(hexPart(part) - 50, 1); };
    return QColor(darker(state.bgR), darker(state.bgG), darker(state.bgB), hexPart(state.bgA));
}

void SeatGroupCell::showSeatInfo(const SeatInfoPtr &seatInfo)
{
    nameLabel->setText(seatInfo ? seatInfo->name : QString());
    // A null seatInfo or a missing stateInfo falls back to a default-constructed state, so there
    // is no null dereference.
    const SeatState empty;
    const SeatState &state = seatInfo && seatInfo->stateInfo ? *seatInfo->stateInfo : empty;
    const QColor back = backgroundColor(state);
    const QColor text = textColor(state);
    // This sheet replaces the constructor's, so it has to restate the border radius. Each colour
    // part is an integer from 0 to 255.
    nameLabel->setStyleSheet(QStringLiteral("QLabel { border-radius: 5px; background-color: rgba(%1, %2, %3, %4);"
                                            " color: rgba(%5, %6, %7, %8); }")
                                 .arg(back.red())
                                 .arg(back.green())
                                 .arg(back.blue())
                                 .arg(back.alpha())
                                 .arg(text.red())
                                 .arg(text.green())
                                 .arg(text.blue())
                                 .arg(text.alpha()));
    // The palette gets the same colours because shownBackground and shownText read the palette,
    // not the style sheet.
    QPalette pal = nameLabel->palette();
    pal.setColor(QPalette::Window, back);
    pal.setColor(QPalette::WindowText, text);
    nameLabel->setPalette(pal);
}

QColor SeatGroupCell::shownBackground() const { return nameLabel->palette().color(QPalette::Window); }
QColor SeatGroupCell::shownText() const { return nameLabel->palette().color(QPalette::WindowText); }

void SeatGroupCell::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Called on every resize, so the label always covers the whole cell.
    nameLabel->setGeometry(rect());
}
