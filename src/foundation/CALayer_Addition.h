#pragma once
#include <QColor>

class QWidget;

// Lets a view's border colour be given as a colour object and read back as
// given. The colour is kept with the view; the border colour is applied
// through the view's style sheet.
class CALayer_Addition
{
public:
    // Keeps color with view, then applies it with setBorderColorFromUI.
    static void setBorderColorFromUIColor(QWidget *view, const QColor &color);
    // The colour last kept, or an invalid colour when none was; the view's
    // current border colour is not read back.
    static QColor borderColorFromUIColor(const QWidget *view);
    // Sets the border colour of view's style sheet to color.
    static void setBorderColorFromUI(QWidget *view, const QColor &color);
};
