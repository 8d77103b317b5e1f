#pragma once
#include <QPushButton>
#include <QRect>
#include <QString>

namespace platform {

// A button whose title, like the tablet's, ends in "…" when it is too wide
// for the button instead of being cut at its edges: a name from the base
// data (a serving mode, a size, a reason, a table group) on a button of a
// fixed size. text() stays the whole title; a title that fits is drawn as
// QPushButton draws it. One-line titles without an icon only; others are
// left to QPushButton.
class ElidingButton : public QPushButton
{
    Q_OBJECT
public:
    explicit ElidingButton(QWidget *parent = nullptr);
    explicit ElidingButton(const QString &text, QWidget *parent = nullptr);

    // The title as drawn: text(), or its start followed by "…".
    QString shownText() const;
    bool isElided() const { return shownText() != text(); }

protected:
    void paintEvent(QPaintEvent *event) override;
};

// Where the button's style draws its title (button coordinates): its
// contents, less the style sheet's padding.
QRect buttonTitleRect(const QPushButton *button);

} // namespace platform
