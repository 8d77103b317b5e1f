/*
 * Lays out member tags as wrapping rows of pill buttons under a fixed caption. setTitleArr creates
 * one VipButton per tag and lets it size itself to its title. It then clamps the button to the
 * line and places it after the previous button or at the start of a new row.
 */
#include "VipLogin/View/VipFooterView.h"

#include "VipLogin/View/VipButton.h"
#include "VipLogin/View/VipLook.h"
#include "platform/Screen.h"

#include <QLabel>

namespace {
// The main screen's width in points.
qreal mainScreenWidth()
{
    return platform::ScreenHost::window()->width();
}
} // namespace

VipFooterView::VipFooterView(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("VipFooterView"));
    caption = VipLook::label(this, 17, QColor(40, 40, 40));
    caption->setObjectName(QStringLiteral("caption"));
    caption->setText(QStringLiteral("会员标签:"));
    caption->setGeometry(15, 10, 100, 30);
}

void VipFooterView::setTitleArr(const std::vector<VipButtonModelPtr> &titles)
{
    m_titleArr = titles;
    // With a 1280-wide main window, rows end at 780.
    const qreal limit = mainScreenWidth() - 500;
    for (const VipButtonModelPtr &tag : titles) {
        auto *button = new VipButton(this);
        tempArr.append(button);
        button->setModel(tag);
        // A tag wider than a line keeps to the line and ends in "…".
        const int widest = int(limit) - 15;
        if (button->width() > widest)
            button->resize(widest, button->height());
        // The first button starts under the caption, at 15,40.
        if (tempArr.size() == 1) {
            button->move(15, 40);
        } else {
            const VipButton *previous = tempArr[tempArr.size() - 2];
            // right() + 1 is the first pixel after the previous button, plus a 15 gap.
            const int candidate = previous->geometry().right() + 1 + 15;
            const qreal room = limit - candidate;
            // The button and a 15 margin must fit before the limit, or the button wraps to x 15,
            // 15 below the previous one. For example, with limit 780 and the previous button
            // ending at 699, room is 65 and a 60-wide button wraps.
            if (room < button->width() + 15)
                button->move(15, previous->geometry().bottom() + 1 + 15);
            else
                button->move(candidate, previous->y());
        }
        button->show();
    }
}
