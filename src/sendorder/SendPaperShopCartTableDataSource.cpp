/*
 * Supplies the send-order list's rows from the shared cart's shown groups and carries out the taps
 * that rows report. tableView_cellForRowAtIndexPath fills a reused row with the line's texts,
 * discount badge, memo, tick, send state, set-meal items and colours. onClickBtn passes each tag
 * to addOne, takeOne, tick or openMemoPicker; each changes the line or the cart's ticks, then asks
 * the controller to redraw one row or the whole list. Serving-mode taps reach nextServingMode
 * through the row's qcfsBlock; it moves the line to the next mode and reloads its row.
 */
#include "sendorder/SendPaperShopCartTableDataSource.h"

#include "basedata/BaseDataFields.h"
#include "cart/MemoLabel.h"
#include "cart/PerTableLimit.h"
#include "foundation/AppConsole.h"
#include "foundation/LogFile.h"
#include "foundation/MenuTools.h"
#include "model/MenuData.h"
#include "platform/Alert.h"
#include "platform/FittedLine.h"
#include "platform/LabelText.h"
#include "platform/Screen.h"
#include "sendorder/SendOrderImages.h"
#include "sendorder/SendPaperTableView.h"
#include "sendorder/SendPaperTotals.h"
#include "sendorder/SenderPaperViewCtl.h"

#include <QLabel>
#include <QPushButton>
#include <algorithm>

namespace {

std::shared_ptr<ShopCartOper> sharedCart() { return MenuData::sharedInstance().shopCartOper; }

// A null line for a missing cart or for a section or row out of range.
ShopCartInfoPtr lineAt(int section, int row)
{
    const std::shared_ptr<ShopCartOper> cart = sharedCart();
    if (!cart)
        return {};
    const auto &groups = SendPaperTotals::shownGroups(*cart);
    if (section < 0 || size_t(section) >= groups.size())
        return {};
    const auto &lines = groups[size_t(section)].lines;
    return row >= 0 && size_t(row) < lines.size() ? lines[size_t(row)] : ShopCartInfoPtr();
}

// Only the text colour changes; the label's other palette roles stay as they were.
void setColor(QLabel *label, const QColor &color)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
}

// Without auto-fill the Window colour would not be painted behind the widget.
void setBackground(QWidget *widget, const QColor &color)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, color);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

void log(const QString &text) { LogFile::writeLog(LogFile::folderPath(), text); }

// A set-meal item's line under its row: "┣<name> x <count>". A name too
// long for the label ends in "…" so that the count after it still shows.
QString packageItemText(const QLabel *label, const QString &name, const QString &count)
{
    // The count keeps its room: only the name is shortened to the label's text width.
    return platform::FittedLine::fitted({{QStringLiteral("    ┣"), name, QStringLiteral(" x ") + count}},
                                        label->font(), platform::labelTextRect(label).width(), label);
}

// The quota of the line and what the table holds of its dish (the line
// itself included, before a change).
struct Quota
{
    float quota = 0;
    float held = 0;
};

// A quota of 0 or less leaves the line unlimited in addOne and takeOne.
Quota quotaOf(const ShopCartOper &cart, const ShopCartInfo &line)
{
    return {PerTableLimit::limitOf(cart, line.foodItem, line.selSpec), PerTableLimit::orderedOf(cart, line.foodItem)};
}

} // namespace

// ---- Rows -------------------------------------------------------------------------

int SendPaperShopCartTableDataSource::numberOfSectionsInTableView(SendPaperTableView *)
{
    const std::shared_ptr<ShopCartOper> cart = sharedCart();
    // No cart gives an empty list rather than an error.
    return cart ? int(SendPaperTotals::shownGroups(*cart).size()) : 0;
}

int SendPaperShopCartTableDataSource::tableView_numberOfRowsInSection(SendPaperTableView *, int section)
{
    const std::shared_ptr<ShopCartOper> cart = sharedCart();
    if (!cart)
        return 0;
    const auto &groups = SendPaperTotals::shownGroups(*cart);
    return section >= 0 && size_t(section) < groups.size() ? int(groups[size_t(section)].lines.size()) : 0;
}

QString SendPaperShopCartTableDataSource::nameText(const ShopCartInfo &line)
{
    if (!line.foodItem)
        return QString();
    // The size shows only for a dish with two or more sizes and one chosen, e.g. "Tea[Large]".
    if (line.foodItem->foodSpec.size() >= 2 && line.selSpec)
        return line.foodItem->name + QLatin1Char('[') + line.selSpec->unit + QLatin1Char(']');
    return line.foodItem->name;
}

QString SendPaperShopCartTableDataSource::pricePart(const MemoInfo &memo)
{
    // Text that strictFloat does not accept, and any price of 0 or less, adds nothing to the memo.
    const std::optional<float> price = basedata::strictFloat(memo.memoInfoPrice);
    if (!price || !(*price > 0))
        return QString();
    return (memo.addPriceType == MemoInfo::ADDPRICE_FIX ? QStringLiteral("+") : QStringLiteral("*"))
           + MenuTools::showMoneyStr(*price);
}

QString SendPaperShopCartTableDataSource::memoText(const ShopCartInfo &line)
{
    // A dish with requests of its own shows only the chosen request; its chosen memos and typed
    // memo are not shown, and with none chosen the text is empty.
    if (line.foodItem && !line.foodItem->itemRequestList.empty()) {
        if (!line.selItemRequest)
            return QString();
        return line.selItemRequest->memoInfoName + pricePart(*line.selItemRequest);
    }
    QString text;
    for (const MemoInfoPtr &memo : line.selMemoInfoArr) {
        if (memo)
            text += memo->memoInfoName + pricePart(*memo) + QLatin1Char(' ');
    }
    return text + line.inputMemo;
}

QString SendPaperShopCartTableDataSource::sendTimeText(const QString &sendTime)
{
    // Six or more characters keep the first five, e.g. "12:34:56" gives "12:34"; a shorter time
    // shows whole.
    return sendTime.size() >= 6 ? sendTime.left(5) : sendTime;
}

// "变" and "促" share one colour; any other mark, the empty one included, gives a transparent badge.
QColor SendPaperShopCartTableDataSource::badgeColor(const QString &discFlgName)
{
    if (discFlgName == QStringLiteral("赠"))
        return QColor(202, 90, 84);
    if (discFlgName == QStringLiteral("折"))
        return QColor(239, 141, 55);
    if (discFlgName == QStringLiteral("变") || discFlgName == QStringLiteral("促"))
        return QColor(116, 182, 103);
    return Qt::transparent;
}

SendPaperShopCartTabCell *SendPaperShopCartTableDataSource::tableView_cellForRowAtIndexPath(SendPaperTableView *table,
                                                                                            int section, int row)
{
    // The row may be null; it is handed back as is, and without a line, dish or cart it is handed
    // back unfilled.
    SendPaperShopCartTabCell *cell = table->dequeueReusableCell(QLatin1String(SendPaperShopCartTabCell::TAG));
    const ShopCartInfoPtr line = lineAt(section, row);
    const std::shared_ptr<ShopCartOper> cart = sharedCart();
    if (!cell || !line || !line->foodItem || !cart)
        return cell;
    const FoodItem &dish = *line->foodItem;
    // In order click mode "1" the rows show no send time or send state.
    const bool notSentList = cart->orderClickMode == QLatin1String("1");

    cell->txtTotal->setText(QStringLiteral("￥") + MenuTools::showMoneyStr(line->getSelfTotal()));
    // The block holds the line strongly but the data source only through a QPointer, so a tap
    // after the data source is gone does nothing.
    const QPointer<SendPaperShopCartTableDataSource> self(this);
    cell->qcfsBlock = [self, line] {
        if (self)
            self->nextServingMode(line);
    };
    cell->shopCartInfo = line;
    cell->txtCode->setText(dish.code);
    cell->txtName->setText(nameText(*line));
    if (cell->flagLable) {
        cell->flagLable->setText(line->disc_flg_name);
        setBackground(cell->flagLable, badgeColor(line->disc_flg_name));
    }
    cell->txtNum->setText(MenuTools::showNumStr(line->num));

    // The "add a memo" hint shows only when the memo text is empty and the dish has no requests of
    // its own.
    const QString memo = memoText(*line);
    if (!memo.isEmpty()) {
        cell->imageMemo->hide();
        log(dish.name + dish.name + QStringLiteral(" 有备注"));
    } else if (!dish.itemRequestList.empty()) {
        cell->imageMemo->hide();
        log(dish.name + QStringLiteral(" 有专属做法，共") + QString::number(dish.itemRequestList.size())
            + QStringLiteral("个，未选"));
    } else {
        cell->imageMemo->show();
    }
    // The text is passed through MemoLabel::oneLine, and word wrap is turned on for each filled
    // row.
    cell->txtMemo->setWordWrap(true);
    cell->txtMemo->setText(MemoLabel::oneLine(memo));

    SendOrderImages::setTickImage(cell->btnSel, SendPaperTotals::isTicked(*cart, line) ? SendOrderImages::kTicked
                                                                                        : SendOrderImages::kUnticked);
    // The controls are shown and enabled again on every fill, because the branches below hide or
    // disable them for some lines.
    cell->btnClickInterface = this;
    cell->btnNumAdd->show();
    cell->btnNumMul->show();
    cell->btnSel->show();
    cell->btnMemo->setEnabled(true);

    if (notSentList) {
        cell->txtsendTime->clear();
        cell->txtSendFlag->clear();
        // The screen's own serving-mode button serves this list.
        if (cell->qifsButton)
            cell->qifsButton->hide();
    } else {
        cell->txtsendTime->setText(sendTimeText(line->sendTime));
        // Flags "2" and "3" mark a sent line: its quantity, tick and hint controls are hidden and
        // the name tap is disabled. Flag "1" shows the serving-mode button with the line's mode;
        // any other flag leaves the send state empty.
        if (line->sendFlag == QLatin1String("2") || line->sendFlag == QLatin1String("3")) {
            log(dish.name + dish.name + QStringLiteral(" 已发送"));
            cell->txtSendFlag->setText(QStringLiteral("已发送"));
            cell->btnNumAdd->hide();
            cell->btnNumMul->hide();
            cell->imageMemo->hide();
            cell->btnSel->hide();
            if (cell->qifsButton)
                cell->qifsButton->hide();
            cell->btnMemo->setEnabled(false);
        } else if (line->sendFlag == QLatin1String("1")) {
            cell->txtSendFlag->setText(QStringLiteral("未发送"));
            if (cell->qifsButton) {
                cell->qifsButton->show();
                cell->qifsButton->setText(line->qcfs ? line->qcfs->name : QString());
            }
        }
    }
    // A dish of a hidden kind is locked the same way whatever its send state, though its
    // serving-mode button is left alone.
    if (dish.fihidden == QLatin1String("2")) {
        log(dish.name + QStringLiteral(" 属于隐藏类别"));
        cell->btnNumAdd->hide();
        cell->btnNumMul->hide();
        cell->imageMemo->hide();
        cell->btnSel->hide();
        cell->btnMemo->setEnabled(false);
    }
    // A dish with requests of its own cannot open the memo picker from its name.
    if (!dish.itemRequestList.empty())
        cell->btnMemo->setEnabled(false);

    // Items from the line this row showed before are removed first.
    for (QObject *child : cell->packageMemo->children())
        delete child;
    const size_t n = line->selPackageItemArr.size();
    if (n >= 1) {
        // Each item is 40 high at y = 40 × i; for n = 2 the area is 80 high, inside the 170 the
        // delegate gives the row.
        cell->packageMemo->setGeometry(0, 0, cell->width(), int(40 * n));
        for (size_t i = 0; i < n; ++i) {
            const SelPkgItemInfoPtr &chosen = line->selPackageItemArr[i];
            auto *item = new QLabel(cell->packageMemo);
            item->setGeometry(100, int(40 * i), 800, 40);
            QFont font = item->font();
            font.setPixelSize(15);
            item->setFont(font);
            setColor(item, QColor(0x55, 0x55, 0x55));
            item->setProperty("tag", int(10000 + i));
            item->setObjectName(QStringLiteral("packageItem%1").arg(10000 + i));
            const QString name = chosen && chosen->packageItem ? chosen->packageItem->foodItemName : QString();
            // A null chosen item shows an empty name with a count of 0.
            item->setText(packageItemText(item, name, MenuTools::showNumStr(chosen ? chosen->getSelItemNum() : 0.0f)));
            item->show();
        }
    }

    cell->txtUserName->setText(line->userName);
    // White and the default text colour are set first, so a reused row never keeps the colours of
    // the line it showed before; a line's own backColor and fontColor then override them.
    setBackground(cell, Qt::white);
    for (QLabel *label : cell->textLabels())
        setColor(label, defaultTextColor());
    if (!line->backColor.isEmpty())
        setBackground(cell, MenuTools::colorFrom(line->backColor, Qt::white));
    if (!line->fontColor.isEmpty()) {
        const QColor color = MenuTools::colorFrom(line->fontColor, defaultTextColor());
        for (QLabel *label : cell->textLabels())
            setColor(label, color);
    }
    return cell;
}

// ---- Line actions -------------------------------------------------------------------

void SendPaperShopCartTableDataSource::onClickBtn(int tag, const ShopCartInfoPtr &shopCartInfo)
{
    // Tags other than add, minus, tick and name are ignored, as is a null line.
    if (!shopCartInfo)
        return;
    if (tag == SendPaperShopCartTabCell::TAG_SHOPCART_ADD)
        addOne(shopCartInfo);
    else if (tag == SendPaperShopCartTabCell::TAG_SHOPCART_MUL)
        takeOne(shopCartInfo);
    else if (tag == SendPaperShopCartTabCell::TAG_SHOPCART_SEL)
        tick(shopCartInfo);
    else if (tag == SendPaperShopCartTabCell::TAG_SHOPCART_NAME)
        openMemoPicker(shopCartInfo);
}

void SendPaperShopCartTableDataSource::redraw()
{
    if (controller)
        controller->updataShopCartInfo();
}

// tickChanged is passed on to the controller unchanged; tick() passes true, the quantity changes
// pass false.
void SendPaperShopCartTableDataSource::redrawLine(const ShopCartInfoPtr &line, bool tickChanged)
{
    if (controller)
        controller->updataShopCartLine(line, tickChanged);
}

// Lines are matched by pointer, not by content; the first group holding the line wins.
std::optional<SendPaperTableView::IndexPath> SendPaperShopCartTableDataSource::indexPathOf(const ShopCartInfoPtr &line)
{
    const std::shared_ptr<ShopCartOper> cart = sharedCart();
    if (!cart || !line)
        return std::nullopt;
    const auto &groups = SendPaperTotals::shownGroups(*cart);
    for (size_t s = 0; s < groups.size(); ++s) {
        const auto &lines = groups[s].lines;
        const auto at = std::find(lines.begin(), lines.end(), line);
        if (at != lines.end())
            return SendPaperTableView::IndexPath{int(s), int(at - lines.begin())};
    }
    return std::nullopt;
}

void SendPaperShopCartTableDataSource::addOne(const ShopCartInfoPtr &line)
{
    const std::shared_ptr<ShopCartOper> cart = sharedCart();
    if (!cart || !line->foodItem)
        return;
    const Quota q = quotaOf(*cart, *line);
    // Units from the quota on are charged: the part above it grows with the line.
    if (q.quota > 0 && q.held >= q.quota)
        line->orderNum += 1;
    line->num += 1;
    // Unchanged filing redraws only this row; any other result may have moved or merged lines, so
    // the whole list is redrawn.
    if (cart->insert(line) == ShopCartOper::Filing::Unchanged)
        redrawLine(line, false);
    else
        redraw();
}

void SendPaperShopCartTableDataSource::takeOne(const ShopCartInfoPtr &line)
{
    const std::shared_ptr<ShopCartOper> cart = sharedCart();
    if (!cart || !line->foodItem)
        return;
    // When MenuTools::isFloat reports 1 for num − 1 against 0, one unit is taken at once;
    // otherwise the waiter is asked whether to delete the dish.
    if (MenuTools::isFloat(line->num - 1, 0.0f) == 1) {
        const Quota q = quotaOf(*cart, *line);
        // Example: quota 2, 3 held, num 3 and orderNum 1 give num 2 and orderNum 0; orderNum never
        // drops below 0.
        if (q.quota > 0 && q.held >= q.quota && line->orderNum >= 1)
            line->orderNum -= 1;
        line->num -= 1;
        if (cart->insert(line) == ShopCartOper::Filing::Unchanged)
            redrawLine(line, false);
        else
            redraw();
        return;
    }
    platform::AlertSpec spec;
    spec.title = QStringLiteral("提示");
    spec.message = QStringLiteral("是否删除 ") + line->foodItem->name + QStringLiteral("？");
    spec.cancelButton = QStringLiteral("取消");
    spec.otherButtons = {QStringLiteral("确定")};
    // The alert's tag and selShopCart carry the line to the dismissal handler; a second alert
    // replaces the pending line.
    spec.tag = 1;
    selShopCart = line;
    const QPointer<SendPaperShopCartTableDataSource> self(this);
    // A QPointer keeps the answer from reaching a data source that is gone.
    platform::Alerts::show(spec, [self](platform::AlertView *alert, int index) {
        if (self)
            self->alertView_willDismissWithButtonIndex(alert, index);
    });
}

void SendPaperShopCartTableDataSource::alertView_willDismissWithButtonIndex(platform::AlertView *alertView,
                                                                            int buttonIndex)
{
    // Only button index 1 of an alert tagged 1 goes on; every other answer leaves the line as it
    // was.
    if (buttonIndex != 1 || !alertView || alertView->tag() != 1)
        return;
    // selShopCart is locked here; a line whose last owner has let it go by now is not changed.
    const ShopCartInfoPtr line = selShopCart.lock();
    const std::shared_ptr<ShopCartOper> cart = sharedCart();
    if (!line || !cart)
        return;
    // Whether taking the last unit removes the line is left to the cart's insert; the whole list
    // is redrawn in either case.
    line->num -= 1;
    cart->insert(line);
    redraw();
}

void SendPaperShopCartTableDataSource::tick(const ShopCartInfoPtr &line)
{
    const std::shared_ptr<ShopCartOper> cart = sharedCart();
    if (!cart)
        return;
    auto &ticks = cart->shopCartSelected;
    // A second tap on a ticked line removes it from the list, so a line is never listed twice.
    const auto at = std::find(ticks.begin(), ticks.end(), line);
    if (at != ticks.end())
        ticks.erase(at);
    else
        ticks.push_back(line);
    redrawLine(line, true);
}

void SendPaperShopCartTableDataSource::openMemoPicker(const ShopCartInfoPtr &line)
{
    if (!controller)
        return;
    // The picker is created by its registered name; if none is registered, a console message is
    // written and nothing opens.
    platform::Screen *picker = platform::ScreenRegistry::create(QStringLiteral("MemoInfoCtl"));
    if (!picker) {
        appConsole(QStringLiteral("no memo picker registered"));
        return;
    }
    picker->setProperty("shopCartInfo", QVariant::fromValue(line));
    // The picker covers the window while the send-order screen stays on
    // display beneath it: its appearance would read the bill again and
    // drop a memo just given to a saved line of the bill. The rows are
    // drawn again once the picker has gone.
    const QPointer<SenderPaperViewCtl> screen = controller;
    // The screen is the connection's context, so the redraw is dropped if the screen is destroyed
    // before the picker.
    QObject::connect(picker, &QObject::destroyed, screen, [screen] {
        if (screen)
            screen->updataShopCartInfo();
    });
    // The picker is sized to the whole window before it is presented.
    if (QWidget *window = platform::ScreenHost::window())
        picker->resize(window->size());
    controller->present(picker, false, {}, platform::PresentationStyle::Custom);
}

void SendPaperShopCartTableDataSource::nextServingMode(const ShopCartInfoPtr &line)
{
    appConsole(QStringLiteral("点击起菜方式按钮"));
    const std::shared_ptr<QcfsOper> modes = MenuData::sharedInstance().qcfsQper;
    // Modes cycle by code only with two or more modes and a line that has a mode. Example: with
    // modes A, B and C, a line on C moves to A; a code not in the list leaves the mode unchanged,
    // but the row is still reloaded.
    if (modes && modes->qcfsArr.size() >= 2 && line && line->qcfs) {
        const auto &list = modes->qcfsArr;
        for (size_t i = 0; i < list.size(); ++i) {
            if (list[i] && list[i]->code == line->qcfs->code) {
                line->qcfs = i + 1 == list.size() ? list.front() : list[i + 1];
                break;
            }
        }
    }
    // Only the line's row shows its serving mode.
    if (controller && controller->tableShopCart) {
        // The line's own row is reloaded when it is found; otherwise the whole list is.
        if (const auto path = indexPathOf(line))
            controller->tableShopCart->reloadRows({*path});
        else
            controller->tableShopCart->reloadData();
    }
}
