#pragma once
#include <QTextEdit>

// A text view that screens can name for a multi-line text field. It adds
// nothing to the platform's text view except that it takes plain text only.
class PlaceHolderView : public QTextEdit
{
    Q_OBJECT
public:
    explicit PlaceHolderView(QWidget *parent = nullptr);
};
