#pragma once
#include <QRect>

class QLabel;

namespace platform {

// Where and how a QLabel draws a plain text: its text rectangle (the
// contents rect less the margin and, on the aligned sides, the indent) and
// the flags it hands QPainter (alignment for the text's direction, word
// wrap, tabs expanded). Shared by the labels that draw their text
// themselves, so they draw it where QLabel would.
QRect labelTextRect(const QLabel *label);
int labelDrawFlags(const QLabel *label);
// Whether the label draws its text() as plain text through QPainter: a
// text that is not empty and not rich, neither selectable nor with a
// mnemonic.
bool isPlainTextLabel(const QLabel *label);

} // namespace platform
