#pragma once
#include <QString>

// Measures added to texts.
class String
{
public:
    // The width in points of text laid out on one line in the system font
    // of 15 points, unrounded.
    static qreal textWidth(const QString &text);
};
