#include "menu_mode/HeaderView.h"

#include "menu_mode/MMGestures.h"
#include "menu_mode/MMImageView.h"
#include "menu_mode/MMViews.h"

#include <QLabel>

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
    headerName->setText(title);
    selectIndex = section;
}

void HeaderView::clickHandleTapGesture(MMTapRecognizer *recognizer)
{
    if (recognizer && recognizer->numberOfTapsRequired == 1 && selectSectionView && selectIndex)
        selectSectionView(*selectIndex);
}
