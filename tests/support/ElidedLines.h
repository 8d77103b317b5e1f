#pragma once
#include <QLabel>
#include <QString>

namespace testsupport {

// A wrapped label too small for its text, as the guest sees it: it is an
// eliding label (see ShownText.h), its shown text is the start of its text
// in lines ending in "…", each line fits the width, the lines as QPainter
// stacks them stand in the height, and the label as drawn has no ink on
// its top and bottom pixel rows (no line cut at an edge). Returns the
// number of lines shown (0 when a check failed before counting them).
int expectWholeLinesEndingInEllipsis(QLabel *label);

// Whether any pixel of the label's top or bottom row, as the window draws
// it, differs from the background there (the label's most frequent colour).
bool inkOnTopOrBottomEdge(QLabel *label);

} // namespace testsupport
