/*
 * Centres a QTextEdit's text vertically by giving the document's root frame a top margin of half
 * the spare height. verticalView measures the text with the margin at 0 and then applies the
 * offset that verticalOffset computes.
 */
#include "menu_mode/TextViewVertical.h"

#include <QAbstractTextDocumentLayout>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextFrame>

namespace TextViewVertical {

double verticalOffset(double viewHeight, double contentHeight)
{
    // Example: a view of 100 with content of 40 gives 30; content of 120 gives 0.
    return contentHeight < viewHeight ? (viewHeight - contentHeight) / 2.0 : 0.0;
}

} // namespace TextViewVertical

void verticalView(QTextEdit *textView)
{
    // A null view is ignored.
    if (!textView)
        return;
    QTextDocument *document = textView->document();
    QTextFrame *root = document->rootFrame();
    QTextFrameFormat format = root->frameFormat();
    // Measured without the offset of an earlier centring.
    format.setTopMargin(0);
    root->setFrameFormat(format);
    // Wrapping at the viewport's current width makes the measured height match what the view
    // shows.
    document->setTextWidth(textView->viewport()->width());
    const double contentHeight = document->size().height();
    const double offset = TextViewVertical::verticalOffset(textView->viewport()->height(), contentHeight);
    format.setTopMargin(offset);
    root->setFrameFormat(format);
}
