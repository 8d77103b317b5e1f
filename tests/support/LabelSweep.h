#pragma once
#include <QColor>
#include <QFont>
#include <QString>
#include <string>

class QLabel;
class QWidget;

namespace testsupport {

// What a label draws: its shown text (after eliding or fitting) in the
// font it draws it with. A plain QLabel draws text() in font().
struct DrawnText
{
    QString text;
    QFont font;
};
DrawnText drawnText(const QLabel *label);

// Every label on display under root (a screen, the window) shows each number
// of its text whole. A label fails the test when
// - its shown text loses a digit of a number of its text (elided or cut
//   short: "¥16…" for "¥168.0", "会员价 6…"; "会员价 62/…" keeps it), or
// - the ink of a number, at the font the label draws with, falls outside
//   the label or outside what its parents leave of it on display (a list's
//   viewport excepted: its rows scroll).
// Rich and selectable texts are passed by. where goes into the messages.
// Returns the number of labels with a number that were checked, for the
// caller to see that the sweep looked at what it meant to.
int expectNumbersWhole(QWidget *root, const std::string &where);

// Nothing on display under root is cut at an edge: every label shows its
// text whole or ends it in "…" (an eliding or fitting label), every
// button's title stands inside its title room, and both inside what their
// parents leave of them on display (as expectNumbersWhole). A label or
// button that clips a long name, a memo or a count fails the test. Rich
// and selectable texts are passed by. Returns the number of labels and
// buttons checked.
int expectNothingCut(QWidget *root, const std::string &where);

// The darkest pixel the widget draws: the colour of its text where a stroke
// covers a whole pixel (on a lighter background).
QColor darkestPixel(QWidget *widget);

// Sets again every style sheet on root, its parents and the widgets under
// it, which polishes everything under them anew (as happens whenever a
// style sheet is set); returns how many were set.
int polishAnew(QWidget *root);

// The label shows its whole text, inside itself and what its parents leave
// of it (as expectNumbersWhole): a kind's name on a tab, a dish's name.
void expectShowsWhole(const QLabel *label, const std::string &where);

} // namespace testsupport
