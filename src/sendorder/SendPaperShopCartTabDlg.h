#pragma once
#include "sendorder/SendPaperShopCartTabCell.h"

#include <QObject>
#include <QPointer>

class QAbstractButton;
class SendPaperTableView;
class SenderPaperViewCtl;

// The send-order list's delegate: each section's header (the kind's name
// with a tick that ticks or unticks the whole group), the header height and
// the row heights, which grow with a set meal's chosen items. It reads the
// cart afresh at every call and changes only its ticks.
class SendPaperShopCartTabDlg : public QObject, public SendPaperShopCartTabCell::BtnClickInterface
{
    Q_OBJECT
public:
    SendPaperShopCartTabDlg() = default;

    QPointer<SenderPaperViewCtl> controller;

    // A new 500 x 50 view: the tick button (3, 3, 44, 44) tagged with the
    // section, then the kind's name (50, 3, 500, 44) at size 25. The tick
    // shows whether every line not sent of the group is ticked; it is hidden
    // for a group without a line not sent and for a hidden kind.
    QWidget *tableView_viewForHeaderInSection(SendPaperTableView *tableView, int section);
    qreal tableView_heightForHeaderInSection(SendPaperTableView *tableView, int section);
    // 50, or 50 + 40 x (n + 1) for a line with n chosen set-meal items.
    qreal tableView_heightForRowAtIndexPath(SendPaperTableView *tableView, int section, int row);
    // The header tick of the section in the button's "section" property:
    // unticks the group when all its lines are ticked, else ticks the rest.
    void clickMe1(QAbstractButton *sender);
};
