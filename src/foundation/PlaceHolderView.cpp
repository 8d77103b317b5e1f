/*
 * Builds a text view that takes pasted or dropped content as plain text only.
 */
#include "foundation/PlaceHolderView.h"

PlaceHolderView::PlaceHolderView(QWidget *parent)
    : QTextEdit(parent)
{
    setAcceptRichText(false);
}
