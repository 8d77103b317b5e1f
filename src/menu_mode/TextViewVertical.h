#pragma once

class QTextEdit;

// The multi-line text view's vertical centring (verticalView): text shorter
// than the view sits in its vertical middle; text as tall as the view or
// taller starts at the top left.
namespace TextViewVertical {

// The top offset of text of contentHeight in a view of viewHeight: half the
// difference when the text is shorter, else 0.
double verticalOffset(double viewHeight, double contentHeight);

} // namespace TextViewVertical

// Applies the centring to the text view's document (its top margin).
void verticalView(QTextEdit *textView);
