#pragma once
#include "cart/ShopCartInfo.h"
#include "sendorder/SendPaperShopCartTabCell.h"
#include "sendorder/SendPaperTableView.h"

#include <QColor>
#include <QObject>
#include <QPointer>
#include <memory>
#include <optional>

class SenderPaperViewCtl;
namespace platform {
class AlertView;
}

// The send-order list's rows and what their buttons do. The rows are the
// kind groups of the screen's list mode (the lines not sent for "1", every
// line otherwise), read afresh from the cart at every call; each row shows
// the line's code, name (with its size when the dish has several), total,
// quantity, discount badge, memos, chosen set-meal items, send time and
// state, waiter, the bill's colours and its tick, and offers only the
// buttons its line allows. Plus and minus keep the head-count quota's part
// (orderNum); minus at one unit or less asks before the line goes; the tick
// puts the line into the ticks or takes it out; the name opens the memo
// picker; the serving-mode button moves the line to the next serving mode.
// A change that leaves the lists as they were redraws only what it changed
// (the line's row, and the totals or ticks it touched); one that files or
// takes out a line redraws the list.
class SendPaperShopCartTableDataSource : public QObject, public SendPaperShopCartTabCell::BtnClickInterface
{
    Q_OBJECT
public:
    SendPaperShopCartTableDataSource() = default;

    QPointer<SenderPaperViewCtl> controller;
    std::weak_ptr<ShopCartInfo> selShopCart; // the line of the pending delete question
    ShopCartInfoPtr selShopCartInfo;         // kept for the screen; unused here

    int numberOfSectionsInTableView(SendPaperTableView *tableView);
    int tableView_numberOfRowsInSection(SendPaperTableView *tableView, int section);
    SendPaperShopCartTabCell *tableView_cellForRowAtIndexPath(SendPaperTableView *tableView, int section, int row);

    void onClickBtn(int tag, const ShopCartInfoPtr &shopCartInfo) override;
    // Where the line's row stands in the list of the cart's list mode (its
    // kind group and its place there); none for a line the list lacks.
    static std::optional<SendPaperTableView::IndexPath> indexPathOf(const ShopCartInfoPtr &line);

    // The answer to the delete question (tag 1): "确定" (index 1) takes the line out.
    void alertView_willDismissWithButtonIndex(platform::AlertView *alertView, int buttonIndex);
    // The row's serving-mode button: the next serving mode of the catalogue.
    void nextServingMode(const ShopCartInfoPtr &line);

    // Row texts, public for the tests.
    // The dish name, with "[" + the size's unit + "]" when it has two or more sizes.
    static QString nameText(const ShopCartInfo &line);
    // The chosen request and its price part for a dish with requests of its
    // own, else each memo, its price part and a blank, then the typed memo.
    static QString memoText(const ShopCartInfo &line);
    // "+" (fixed) or "*" (per unit) and the money text of a surcharge above 0; "" otherwise.
    static QString pricePart(const MemoInfo &memo);
    // The send time cut to its first five characters when it has six or more.
    static QString sendTimeText(const QString &sendTime);
    // The badge's background for a discount name ("赠", "折", "变", "促"), clear otherwise.
    static QColor badgeColor(const QString &discFlgName);
    static QColor defaultTextColor() { return QColor(83, 1, 1); }

private:
    void addOne(const ShopCartInfoPtr &line);
    void takeOne(const ShopCartInfoPtr &line);
    void tick(const ShopCartInfoPtr &line);
    void openMemoPicker(const ShopCartInfoPtr &line);
    void redraw();
    // After a change of one line that left the lists as they were.
    void redrawLine(const ShopCartInfoPtr &line, bool tickChanged);
};
