/*
 * Holds a group header's single title label and keeps it inset within the header on every resize.
 */
#include "package/PackageGridHeader.h"

#include "platform/ElidingLabel.h"

#include <QLabel>

PackageGridHeader::PackageGridHeader(QWidget *parent)
    : QWidget(parent)
{
    txtHeaderInfo = new platform::ElidingLabel(this);
    txtHeaderInfo->setObjectName(QStringLiteral("txtHeaderInfo"));
    txtHeaderInfo->setStyleSheet(QStringLiteral(
        "color: #530101; font-size: 18px; font-weight: bold; border-left: 4px solid #d11717; padding-left: 8px;"));
}

void PackageGridHeader::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Insets the label 8 left and right and 6 top and bottom; max keeps its size at 0 in tiny
    // headers.
    txtHeaderInfo->setGeometry(8, 6, std::max(0, width() - 16), std::max(0, height() - 12));
}
