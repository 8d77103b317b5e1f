/*
 * Shows the header of one kind in a list: a title label, an arrow picture and a tap handler
 * covering the whole header. resetView sets the title and the section index. Until resetView has
 * run, selectIndex is empty, so a tap does nothing.
 */
#include "menu_mode/HeaderView.h"

#include "menu_mode/MMGestures.h"
#include "menu_mode/MMImageView.h"
#include "menu_mode/MMViews.h"
#include "platform/FittedLine.h"
#include "platform/LabelText.h"

#include <QLabel>
#include <QRegularExpression>

namespace {

// A kind's title is its name and its number of memos, "加料[4]": a name too
// long for the label ends in "…" before the number, which stays whole.
QString fittedTitle(const QLabel *label, const QString &title)
{
    // Splits a title into everything before a final "[digits]" and that count. For example,
    // "加料[4]" gives "加料" and "[4]". Because dot matches everything, a name with line breaks still
    // matches. A title with no final count is shown as it is.
    static const QRegularExpression counted(QStringLiteral("^(.*)(\\[\\d+\\])$"),
                                            QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch match = counted.match(title);
    if (!match.hasMatch())
        return title;
    // Polishing first makes the font and text rect measured here the ones the style sheet gives.
    label->ensurePolished();
    return platform::FittedLine::fitted({{QString(), match.captured(1), match.captured(2)}}, label->font(),
                                        platform::labelTextRect(label).width(), label);
}

} // namespace

HeaderView::HeaderView(const QRect &frame, QWidget *parent)
    : QWidget(parent)
{
    setGeometry(frame);
    headerName = MMViews::label(this, MMViews::systemFont(25, true), QColor::fromRgbF(0.4f, 0.4f, 0.4f, 1.0f),
                                Qt::AlignLeft);
    headerName->setGeometry(0, 0, 200, 50);
    selectImage = new MMImageView(this);
    selectImage->setGeometry(560, 7, 20, 35);
    selectImage->setImageNamed(QStringLiteral("ArrowButton.png"));
    new MMTapRecognizer(this, [this](MMTapRecognizer *r) { clickHandleTapGesture(r); });
}

void HeaderView::resetView(const QString &title, int section)
{
    headerName->setText(fittedTitle(headerName, title));
    selectIndex = section;
}

void HeaderView::clickHandleTapGesture(MMTapRecognizer *recognizer)
{
    // Fires only for single taps, and only after resetView has set an index.
    if (recognizer && recognizer->numberOfTapsRequired == 1 && selectSectionView && selectIndex)
        selectSectionView(*selectIndex);
}
