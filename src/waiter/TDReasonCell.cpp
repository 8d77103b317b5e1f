#include "waiter/TDReasonCell.h"

#include "platform/ElidingButton.h"

#include <QHBoxLayout>
#include <QPushButton>

TDReasonCell::TDReasonCell(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QLatin1String(TAG));
    // A reason's name wider than the column ends in "…" and leaves the
    // column's width as the screen gave it.
    resonBtn = new platform::ElidingButton(this);
    resonBtn->setObjectName(QStringLiteral("resonBtn"));
    resonBtn->setSizePolicy(QSizePolicy::Ignored, resonBtn->sizePolicy().verticalPolicy());
    resonBtn->setFocusPolicy(Qt::NoFocus);
    resonBtn->setMinimumHeight(54);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(12, 8, 12, 8);
    layout->addWidget(resonBtn);
    setColors(m_background, m_title);
    connect(resonBtn, &QPushButton::clicked, this, [this] { resonClick(); });
}

void TDReasonCell::resonClick()
{
    if (reasonCallBack && nowIndexPath)
        reasonCallBack(*nowIndexPath);
}

void TDReasonCell::setColors(const QColor &background, const QColor &title)
{
    m_background = background;
    m_title = title;
    // The border of every reason: 1 point, rounded by 10, in the screens'
    // dark red-brown.
    resonBtn->setStyleSheet(QStringLiteral("QPushButton { border: 1px solid rgb(75, 14, 4); border-radius: 10px;"
                                           " background: %1; color: %2; font-size: 18px; padding: 0 8px; }")
                                .arg(background.name(), title.name()));
}
