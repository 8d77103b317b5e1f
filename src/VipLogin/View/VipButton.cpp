/*
 * Builds a pill-shaped tag button whose size follows its title. setModel passes the tag's name, or
 * an empty text when there is no model, to setTitle. setTitle sets the text and resizes the button
 * while keeping its position.
 */
#include "VipLogin/View/VipButton.h"

#include "VipLogin/View/VipLook.h"
#include "foundation/StringExtention.h"

#include <cmath>

VipButton::VipButton(QWidget *parent)
    : platform::ElidingButton(parent)
{
    setObjectName(QStringLiteral("VipButton"));
    setFocusPolicy(Qt::NoFocus);
    setFont(VipLook::font(15));
    setStyleSheet(QStringLiteral("QPushButton { color: rgb(99, 114, 148); background: rgb(225, 238, 252);"
                                 " border: none; border-radius: 15px; padding: 0; }"));
}

void VipButton::setModel(const std::shared_ptr<VipButtonModel> &model)
{
    m_model = model;
    setTitle(model ? model->name : QString());
}

void VipButton::setTitle(const QString &title, State)
{
    setText(title);
    // A title measuring 52.4 gives 82.4, rounded up to 83 wide; the 30 added leaves 15 at each
    // end, matching the 15-pixel radius on a 30-high button.
    const qreal width = String::textWidth(title) + 30;
    setGeometry(x(), y(), int(std::ceil(width)), 30);
}
