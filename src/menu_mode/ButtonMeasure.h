#pragma once
#include <QFont>
#include <QString>

// Measures a button fitted to its title, as the scrolling title bar sizes
// its titles.
namespace ButtonMeasure {

// The width of a button sized to fit the title in the font (one line).
qreal getWidthWithTitle(const QString &title, const QFont &font);
// The height of a button of that width sized to fit the title in the font;
// the fitting happens on one line, before the line limit is lifted, so the
// answer is one line's height whatever the width.
qreal getHeightByWidth(qreal width, const QString &title, const QFont &font);

} // namespace ButtonMeasure
