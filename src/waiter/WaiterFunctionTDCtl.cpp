/*
 * Runs the screen that returns dishes from, or gives dishes on, the selected table's bill; the
 * one-argument constructor makes the return kind. On load it lists all cart lines and queries the
 * bill: updateZDCX empties the ticks and sends the query, and handleQueryReply puts only the
 * latest query's bill into the cart before updateView fills the header and sizes the item table.
 * The screen is the data source of both tables, telling them apart by comparing the table pointer
 * with itemTableView. Ticks live in selectedItem as section/row positions in groups(), alongside
 * each ticked line's tdNum. Confirm needs at least one line to send and a chosen reason;
 * TCOperation then sends the request, and handleReply either closes the screen after a notice or
 * shows the server's message.
 */
#include "waiter/WaiterFunctionTDCtl.h"

#include "cart/GuestsText.h"
#include "cart/ShopCartOper.h"
#include "foundation/BaseView.h"
#include "foundation/BundleImages.h"
#include "foundation/Constance.h"
#include "foundation/MenuTools.h"
#include "foundation/TapRelease.h"
#include "model/CustomerTypeOper.h"
#include "model/MenuData.h"
#include "model/TDReasonOper.h"
#include "net/NetUtil.h"
#include "platform/Alert.h"
#include "platform/ElidingLabel.h"
#include "platform/FittingLabel.h"
#include "platform/ProgressOverlay.h"
#include "waiter/TDItemCell.h"
#include "waiter/TDReasonCell.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Background of the chosen reason row, the same dark red as the title bar.
const QColor kReasonColor(75, 14, 4);
// Item rows and group headers are both 50 high, so updateView can size the item table from counts
// alone: 2 groups holding 3 lines need 2*50 + 3*50 = 250.
constexpr int kRowHeight = 50;
constexpr int kReasonRowHeight = 70;
constexpr int kHeaderHeight = 50;
// What the screen keeps above and below its item table.
constexpr int kAroundItemTable = 170;

// Both the select-all mark and each item row use this pair of images.
const QString kTicked = QStringLiteral("rememberPasswordSelected.png");
const QString kNotTicked = QStringLiteral("rememberPasswordNO.png");

// The shared cart that every method here reads and writes.
ShopCartOper &cart() { return *MenuData::sharedInstance().shopCartOper; }

// Section and row numbers in selectedItem and in both item-table callbacks are positions in this
// list.
const std::vector<ShopCartKindGroup> &groups() { return GiftReturnRequest::shownGroups(cart()); }

// Sums the lines over all groups, e.g. groups of 2 and 3 lines give 5; an empty list gives 0.
int lineCount(const std::vector<ShopCartKindGroup> &list)
{
    int count = 0;
    for (const ShopCartKindGroup &group : list)
        count += int(group.lines.size());
    return count;
}

// The muted caption placed before each header value.
QLabel *headerCaption(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setStyleSheet(QStringLiteral("QLabel { color: #8a6d66; font-size: 16px; }"));
    return label;
}

// A template so a header value can be a plain, eliding or fitting label with the same style; the
// object name lets the value be found by name.
template <typename Label = QLabel>
Label *headerValue(QWidget *parent, const char *name)
{
    auto *label = new Label(parent);
    label->setObjectName(QLatin1String(name));
    label->setStyleSheet(QStringLiteral("QLabel { color: #222222; font-size: 17px; }"));
    return label;
}

// Fixed 88x38 white-outlined buttons for the dark bar; with NoFocus a click does not pull focus
// from the code field.
QPushButton *barButton(const QString &text, const char *name, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    button->setFocusPolicy(Qt::NoFocus);
    button->setFixedSize(88, 38);
    button->setStyleSheet(QStringLiteral(
        "QPushButton { border: 1px solid white; border-radius: 6px; color: white; background: transparent;"
        " font-size: 17px; } QPushButton:pressed { background: rgba(255, 255, 255, 60); }"));
    return button;
}

} // namespace

WaiterFunctionTDCtl::WaiterFunctionTDCtl(QWidget *parent)
    : WaiterFunctionTDCtl(Kind::Return, parent)
{
}

// The widgets are built here, so every widget pointer is set before any other method runs.
WaiterFunctionTDCtl::WaiterFunctionTDCtl(Kind kind, QWidget *parent)
    : platform::Screen(parent)
    , m_kind(kind)
{
    build();
}

// An overlay still showing when the screen goes is removed with it.
WaiterFunctionTDCtl::~WaiterFunctionTDCtl()
{
    removeHud();
}

void WaiterFunctionTDCtl::build()
{
    // The gift kind takes a different object name; the stylesheet below selects by class name, so
    // both kinds keep the background.
    setObjectName(isGift() ? QStringLiteral("WaiterFunctionZDCtl") : QLatin1String(TAG));
    // A plain QWidget subclass paints its stylesheet background only with this attribute.
    setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet(QStringLiteral("WaiterFunctionTDCtl { background: #f5f1ef; }"));

    auto *bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("titleBar"));
    bar->setAttribute(Qt::WA_StyledBackground, true);
    bar->setStyleSheet(QStringLiteral("#titleBar { background: rgb(75, 14, 4); }"));
    bar->setFixedHeight(56);
    closeBtn = barButton(QStringLiteral("关闭"), "closeBtn", bar);
    refreshBtn = barButton(QStringLiteral("刷新"), "refreshBtn", bar);
    // The gift screen's title names the table: a long name ends in "…" in
    // the room between the bar's buttons.
    titleLable = new platform::ElidingLabel(isGift() ? QStringLiteral("赠单") : QStringLiteral("退单"), bar);
    titleLable->setObjectName(QStringLiteral("titleLable"));
    // Lets the eliding title shrink below its text width, so the layout can squeeze it between the
    // buttons.
    titleLable->setMinimumWidth(1);
    titleLable->setAlignment(Qt::AlignCenter);
    titleLable->setStyleSheet(QStringLiteral("QLabel { color: white; font-size: 22px; font-weight: bold; }"));
    auto *barLayout = new QHBoxLayout(bar);
    barLayout->setContentsMargins(16, 0, 16, 0);
    barLayout->addWidget(closeBtn);
    barLayout->addWidget(titleLable, 1);
    barLayout->addWidget(refreshBtn);

    auto *header = new QWidget(this);
    header->setFixedHeight(44);
    seatNumLabel = headerValue(header, "seatNumLabel");
    countLabel = headerValue<platform::FittingLabel>(header, "countLabel");
    adultCountLabel = headerValue<platform::FittingLabel>(header, "adultCountLabel");
    childCountLabel = headerValue<platform::FittingLabel>(header, "childCountLabel");
    timeLabel = headerValue(header, "timeLabel");
    // The waiter's name takes the room the row leaves after the other texts
    // and ends in "…" there: it neither pushes the row past the screen's
    // edge nor squeezes the counts.
    waiterLabel = headerValue<platform::ElidingLabel>(header, "waiterLabel");
    waiterLabel->setSizePolicy(QSizePolicy::Ignored, waiterLabel->sizePolicy().verticalPolicy());
    // The people text shows once, in countLabel; the adult and child labels
    // are not part of this layout.
    adultCountLabel->hide();
    childCountLabel->hide();
    auto *headerLayout = new QHBoxLayout(header);
    headerLayout->setContentsMargins(24, 0, 24, 0);
    headerLayout->setSpacing(6);
    headerLayout->addWidget(headerCaption(QStringLiteral("桌台:"), header));
    headerLayout->addWidget(seatNumLabel);
    headerLayout->addSpacing(28);
    // The people text names its own counts ("人数: 4", "成人: 3  儿童: 1").
    headerLayout->addWidget(countLabel);
    headerLayout->addSpacing(28);
    headerLayout->addWidget(headerCaption(QStringLiteral("开台时间:"), header));
    headerLayout->addWidget(timeLabel);
    headerLayout->addSpacing(28);
    headerLayout->addWidget(headerCaption(QStringLiteral("服务员:"), header));
    // Stretch 1 hands the waiter label whatever width the other header texts leave.
    headerLayout->addWidget(waiterLabel, 1);

    // Left: select-all and the item table; right: reasons, code, confirm.
    auto *selectRow = new QWidget(this);
    selectRow->setFixedHeight(40);
    allSelectImageView = new QLabel(selectRow);
    allSelectImageView->setObjectName(QStringLiteral("allSelectImageView"));
    allSelectImageView->setFixedSize(24, 24);
    // The tick image is a label with no click signal; eventFilter turns a tap on it into the same
    // action as the 全选 button.
    allSelectImageView->installEventFilter(this);
    allSelectBtn = new QPushButton(QStringLiteral("全选"), selectRow);
    allSelectBtn->setObjectName(QStringLiteral("allSelectBtn"));
    allSelectBtn->setFocusPolicy(Qt::NoFocus);
    allSelectBtn->setFlat(true);
    allSelectBtn->setStyleSheet(QStringLiteral("QPushButton { border: none; font-size: 17px; color: #4b0e04; }"));
    auto *selectLayout = new QHBoxLayout(selectRow);
    selectLayout->setContentsMargins(12, 0, 0, 0);
    selectLayout->setSpacing(4);
    selectLayout->addWidget(allSelectImageView);
    selectLayout->addWidget(allSelectBtn);
    selectLayout->addStretch();
    // Starts unticked; this needs allSelectImageView already made.
    setAllSelectImage(false);

    itemTableView = new TDTableView(this);
    itemTableView->setObjectName(QStringLiteral("itemTableView"));
    // The same object feeds both tables, and every data-source method below branches on which
    // table asks.
    itemTableView->dataSource = this;
    itemTableView->setStyleSheet(QStringLiteral("TDTableView, #tableContent { background: white; }"));

    reasonTableView = new TDTableView(this);
    reasonTableView->setObjectName(QStringLiteral("reasonTableView"));
    reasonTableView->dataSource = this;
    reasonTableView->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    reasonTableView->setStyleSheet(QStringLiteral("TDTableView, #tableContent { background: white; }"));

    codeTextField = new QLineEdit(this);
    codeTextField->setObjectName(QStringLiteral("codeTextField"));
    // Password echo keeps the authorisation code hidden as it is typed.
    codeTextField->setEchoMode(QLineEdit::Password);
    codeTextField->setPlaceholderText(QStringLiteral("授权码"));
    codeTextField->setFixedHeight(44);
    codeTextField->setStyleSheet(QStringLiteral(
        "QLineEdit { border: 1px solid rgb(75, 14, 4); padding: 0 10px; font-size: 18px; background: white; }"));
    // Shown when the server asks for a code.
    codeTextField->hide();

    confirmBtn = new QPushButton(QStringLiteral("确定"), this);
    confirmBtn->setObjectName(QStringLiteral("confirmBtn"));
    confirmBtn->setFocusPolicy(Qt::NoFocus);
    confirmBtn->setFixedHeight(52);
    confirmBtn->setStyleSheet(QStringLiteral(
        "QPushButton { border: none; border-radius: 6px; background: rgb(75, 14, 4); color: white;"
        " font-size: 20px; } QPushButton:pressed { background: rgb(110, 30, 18); }"));

    auto *left = new QVBoxLayout;
    left->setSpacing(0);
    left->addWidget(selectRow);
    left->addWidget(itemTableView);
    // The stretch under the item table keeps it at the fixed height updateView sets instead of
    // filling the column.
    left->addStretch();
    auto *right = new QVBoxLayout;
    right->setSpacing(12);
    right->addWidget(reasonTableView, 1);
    right->addWidget(codeTextField);
    right->addWidget(confirmBtn);
    auto *body = new QHBoxLayout;
    body->setContentsMargins(16, 10, 16, 20);
    body->setSpacing(16);
    // The stretch factors give the item side about two thirds of the width and the reason side one
    // third.
    body->addLayout(left, 2);
    body->addLayout(right, 1);

    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    root->addWidget(bar);
    root->addWidget(header);
    root->addLayout(body, 1);

    connect(closeBtn, &QPushButton::clicked, this, [this] { closeClick(); });
    connect(refreshBtn, &QPushButton::clicked, this, [this] { refreshClick(); });
    connect(confirmBtn, &QPushButton::clicked, this, [this] { confirmClick(); });
    connect(allSelectBtn, &QPushButton::clicked, this, [this] { allSelectClick(); });
}

bool WaiterFunctionTDCtl::eventFilter(QObject *watched, QEvent *event)
{
    // A released tap on the tick image is consumed here, so it does not reach the label as well.
    if (isTapRelease(allSelectImageView, watched, event)) {
        allSelectClick();
        return true;
    }
    return platform::Screen::eventFilter(watched, event);
}

// Returns a copy; with no reason store the list is empty, so the reason table has no rows and no
// reason can be chosen.
std::vector<TDReasonPtr> WaiterFunctionTDCtl::reasons() const
{
    const TDReasonOperPtr &oper = MenuData::sharedInstance().tdreasonOper;
    if (!oper)
        return {};
    // The gift kind lists gift reasons, the return kind return reasons.
    return isGift() ? oper->ZDReasonArr : oper->TDReasonArr;
}

void WaiterFunctionTDCtl::setAllSelectImage(bool selected)
{
    // The image name is kept in m_allSelectImage as well as shown.
    m_allSelectImage = selected ? kTicked : kNotTicked;
    allSelectImageView->setPixmap(QPixmap::fromImage(BundleImages::imageNamed(m_allSelectImage)));
}

// hud is a QPointer, so an overlay already gone reads as null and is skipped; the pointer is
// cleared either way.
void WaiterFunctionTDCtl::removeHud()
{
    if (hud)
        hud->remove();
    hud = nullptr;
}

// Called before each bill query so that no tick names a line the query drops.
void WaiterFunctionTDCtl::clearTicks()
{
    // A quantity is part of a tick: the lines that stay in the cart (those
    // put in on this device) would otherwise show one while unticked.
    for (const ShopCartInfoPtr &line : cart().shopCartAllArr) {
        if (line)
            line->tdNum = 0;
    }
    selectedItem.clear();
    isAllSelect = false;
    setAllSelectImage(false);
}

// On the gift screen a failure only shows a message; on the return screen closing the alert also
// closes the screen. The QPointer keeps that dismissal from reaching a screen already destroyed.
void WaiterFunctionTDCtl::showFailure(const QString &message)
{
    if (isGift()) {
        MenuTools::showAlertView(this, message);
        return;
    }
    const QPointer<WaiterFunctionTDCtl> self(this);
    MenuTools::showAlertDialog(this, message, [self](platform::AlertView *, int) {
        if (self)
            self->dismiss(false);
    });
}

// ---- Opening, closing, the header ---------------------------------------------------

void WaiterFunctionTDCtl::viewDidLoad()
{
    // The bill's lines are sent lines: the list of lines not yet sent, which
    // the send-order screen may have been left on (or shows beneath), would
    // show none of them. All lines are listed while this screen shows, as
    // that screen's own header refresh sets it; its own mode comes back as
    // this screen leaves.
    m_listModeBefore = cart().orderClickMode;
    cart().orderClickMode = QStringLiteral("2");
    // The gift title names the table as code and name, e.g. code A1 and name Hall give
    // "赠单<A1-Hall>"; with no table chosen it reads "赠单<->".
    if (isGift()) {
        const SeatInfoPtr table = cart().seatInfoSelected;
        titleLable->setText(QStringLiteral("赠单<") + (table ? table->code : QString()) + QLatin1Char('-')
                            + (table ? table->name : QString()) + QLatin1Char('>'));
    }
    // The bill is queried as soon as the screen loads.
    updateZDCX();
}

void WaiterFunctionTDCtl::viewWillDisappear(bool)
{
    // The authorisation code lives in the field only while the screen shows.
    codeTextField->clear();
    // Only a mode that viewDidLoad saved is put back; a saved mode that is empty but not null is
    // restored too.
    if (!m_listModeBefore.isNull())
        cart().orderClickMode = m_listModeBefore;
}

void WaiterFunctionTDCtl::closeClick()
{
    // Over the send-order screen the dismissal goes through it (which closes
    // this screen, the one it presents).
    Screen *presenter = presentingScreen();
    // The check goes by bare class name, so only that screen as presenter is dismissed first, and
    // only on the return kind.
    if (!isGift() && presenter
        && BaseView::bareClassName(*presenter->metaObject()) == QLatin1String("SenderPaperViewCtl"))
        presenter->dismiss(false);
    // The screen is dismissed in every case, after its presenter when that applies.
    dismiss(false);
}

// Refreshing re-runs the whole query, which also drops every tick and tick quantity.
void WaiterFunctionTDCtl::refreshClick() { updateZDCX(); }

// With no customer-type store the people text is built from an empty type list.
QString WaiterFunctionTDCtl::peopleText(const ShopCartOper &cart, const CustomerTypeOper *types)
{
    return GuestsText::of(cart, types ? types->customerTypeArr : std::vector<CustomerTypePtr>{});
}

// Runs after an accepted bill query: it fills the header from the cart and sizes the item table to
// fit the bill.
void WaiterFunctionTDCtl::updateView()
{
    const ShopCartOper &c = cart();
    waiterLabel->setText(c.userName);
    // The same people text fills countLabel and, on the gift kind, the hidden adult label.
    const QString people = peopleText(c, MenuData::sharedInstance().customerTypeQper.get());
    countLabel->setText(people);
    if (isGift()) {
        adultCountLabel->setText(people);
        childCountLabel->clear();
    }
    seatNumLabel->setText(c.seatInfoSelected ? c.seatInfoSelected->code : QString());
    timeLabel->setText(c.openDeskTime);

    const std::vector<ShopCartKindGroup> &shown = groups();
    rowCount = lineCount(shown);
    const int needed = kHeaderHeight * int(shown.size()) + kRowHeight * rowCount;
    // The table is as tall as its content unless that plus the surrounding 170 exceeds the screen:
    // 2 groups and 6 lines need 100 + 300 = 400, and on a 500-high screen 570 > 500, so the table
    // gets 330.
    itemtableHeghtConstraint = height() < needed + kAroundItemTable ? height() - kAroundItemTable : needed;
    // A screen shorter than 170 would give a negative height, so it is clamped at 0.
    itemTableView->setFixedHeight(std::max(0, itemtableHeghtConstraint));
    itemTableView->reloadData();
    reasonTableView->reloadData();
}

// ---- Ticks and reasons --------------------------------------------------------------

void WaiterFunctionTDCtl::tickRow(const IndexPath &indexPath, const ShopCartInfoPtr &line)
{
    // A tap toggles the row: a row not yet ticked is added, a ticked one removed.
    const auto found = std::find(selectedItem.begin(), selectedItem.end(), indexPath);
    if (found == selectedItem.end()) {
        if (line)
            line->tdNum = isGift() ? line->maxNumber : line->num;
        selectedItem.push_back(indexPath);
    } else {
        if (line)
            line->tdNum = 0;
        selectedItem.erase(found);
    }
    itemTableView->reloadData();
}

// Reached from an item cell's plus callback; it only records the row as ticked and redraws,
// leaving tdNum untouched.
void WaiterFunctionTDCtl::plusRow(const IndexPath &indexPath)
{
    // A row stands in the ticks once: a second entry would give or return
    // the line twice.
    if (std::find(selectedItem.begin(), selectedItem.end(), indexPath) == selectedItem.end())
        selectedItem.push_back(indexPath);
    itemTableView->reloadData();
}

// Clears the select-all mark and flag without touching any row's tick.
void WaiterFunctionTDCtl::hideAllSelected()
{
    setAllSelectImage(false);
    isAllSelect = false;
}

void WaiterFunctionTDCtl::chooseReason(const IndexPath &indexPath)
{
    // Tapping the chosen reason again unchooses it: with 2 chosen, tapping 2 gives -1 (none) and
    // tapping 3 gives 3.
    logSelectReasonIndex = indexPath.row == logSelectReasonIndex ? -1 : indexPath.row;
    reasonTableView->reloadData();
}

// Each click flips select-all and rebuilds every tick from that state.
void WaiterFunctionTDCtl::allSelectClick()
{
    isAllSelect = !isAllSelect;
    setAllSelectImage(isAllSelect);
    changeTDNum();
    itemTableView->reloadData();
}

// selectedItem is rebuilt from scratch in group order; null lines are skipped and so never ticked.
void WaiterFunctionTDCtl::changeTDNum()
{
    selectedItem.clear();
    const std::vector<ShopCartKindGroup> &shown = groups();
    for (size_t section = 0; section < shown.size(); ++section) {
        const std::vector<ShopCartInfoPtr> &lines = shown[section].lines;
        for (size_t row = 0; row < lines.size(); ++row) {
            const ShopCartInfoPtr &line = lines[row];
            if (!line)
                continue;
            if (isAllSelect) {
                line->tdNum = isGift() ? line->maxNumber : line->num;
                selectedItem.push_back({int(section), int(row)});
            } else {
                // Turning select-all off zeroes every listed line, including ones ticked one by
                // one.
                line->tdNum = 0;
            }
        }
    }
}

// ---- The tables ---------------------------------------------------------------------

int WaiterFunctionTDCtl::numberOfSectionsInTableView(TDTableView *tableView)
{
    // The item table has one section per bill group; the reason table has a single section.
    return tableView == itemTableView ? int(groups().size()) : 1;
}

int WaiterFunctionTDCtl::tableView_numberOfRowsInSection(TDTableView *tableView, int section)
{
    if (tableView != itemTableView)
        return int(reasons().size());
    const std::vector<ShopCartKindGroup> &shown = groups();
    // A section out of range gets no rows instead of reading past the list.
    return section >= 0 && section < int(shown.size()) ? int(shown[size_t(section)].lines.size()) : 0;
}

int WaiterFunctionTDCtl::tableView_heightForRowAtIndexPath(TDTableView *tableView, int, int)
{
    return tableView == itemTableView ? kRowHeight : kReasonRowHeight;
}

int WaiterFunctionTDCtl::tableView_heightForHeaderInSection(TDTableView *tableView, int)
{
    // The gift screen's reason table has no header.
    return tableView == itemTableView || !isGift() ? kHeaderHeight : 0;
}

// Each call builds a new header widget and hands it to the table.
QWidget *WaiterFunctionTDCtl::tableView_viewForHeaderInSection(TDTableView *tableView, int section)
{
    QFont font;
    font.setPixelSize(20);
    // The screen's width is only the starting width; the table then sizes the header to its own.
    const int width = this->width();
    if (tableView == itemTableView) {
        auto *header = new QWidget;
        header->setGeometry(0, 0, width, kHeaderHeight);
        header->setAttribute(Qt::WA_StyledBackground, true);
        header->setStyleSheet(QStringLiteral("background: #f7ecea;"));
        // The table gives the header its own width: the name follows it and
        // ends in "…" short of its right edge.
        auto *label = new platform::ElidingLabel(header);
        label->setObjectName(QStringLiteral("kindName"));
        label->setFont(font);
        label->setMinimumWidth(1);
        auto *row = new QHBoxLayout(header);
        row->setContentsMargins(40, 0, 10, 0);
        row->addWidget(label);
        const std::vector<ShopCartKindGroup> &shown = groups();
        // With the section out of range or no second kind, the header stays blank.
        if (section >= 0 && section < int(shown.size()) && shown[size_t(section)].secondKind)
            label->setText(shown[size_t(section)].secondKind->name);
        return header;
    }
    // The gift screen has no reason header, matching the zero height given for it above.
    if (isGift())
        return nullptr;
    auto *label = new QLabel(QStringLiteral("退单原因"));
    label->setGeometry(0, 0, width, kHeaderHeight);
    label->setFont(font);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

QWidget *WaiterFunctionTDCtl::tableView_cellForRowAtIndexPath(TDTableView *tableView, int section, int row)
{
    // Every cell callback holds this QPointer, so a tap after the screen is gone does nothing.
    const QPointer<WaiterFunctionTDCtl> self(this);
    const IndexPath indexPath{section, row};
    if (tableView != itemTableView) {
        auto *cell = static_cast<TDReasonCell *>(tableView->dequeueReusableCell(
            QLatin1String(TDReasonCell::TAG), [](QWidget *parent) { return new TDReasonCell(parent); }));
        cell->nowIndexPath = indexPath;
        const std::vector<TDReasonPtr> list = reasons();
        // A row out of range or a null reason shows an empty button.
        cell->resonBtn->setText(row >= 0 && row < int(list.size()) && list[size_t(row)] ? list[size_t(row)]->name
                                                                                     : QString());
        cell->reasonCallBack = [self](const IndexPath &at) {
            if (self)
                self->chooseReason(at);
        };
        // A reused cell is always recoloured, so a chosen colour does not stick to another row.
        if (logSelectReasonIndex == row)
            cell->setColors(kReasonColor, Qt::white);
        else
            cell->setColors(Qt::white, Qt::black);
        return cell;
    }

    auto *cell = static_cast<TDItemCell *>(tableView->dequeueReusableCell(
        QLatin1String(TDItemCell::TAG), [](QWidget *parent) { return new TDItemCell(parent); }));
    cell->nowIndexPath = indexPath;
    cell->isZC = isGift();
    const ShopCartInfoPtr line = GiftReturnRequest::lineAt(groups(), indexPath);
    cell->shopCartInfo = line;
    cell->updateCell();
    cell->plusBack = [self](const IndexPath &at) {
        if (self)
            self->plusRow(at);
    };
    cell->hideAllselectedImage = [self] {
        if (self)
            self->hideAllSelected();
    };
    // The callback holds the line as it was when the cell was filled, and tickRow sets that line's
    // tdNum.
    cell->callBack = [self, line](const IndexPath &at) {
        if (self)
            self->tickRow(at, line);
    };
    const bool ticked = std::find(selectedItem.begin(), selectedItem.end(), indexPath) != selectedItem.end();
    cell->setCheckImage(ticked ? kTicked : kNotTicked);
    // Select-all follows the ticks: every row ticked shows it ticked.
    const bool all = int(selectedItem.size()) >= lineCount(groups());
    setAllSelectImage(all);
    isAllSelect = all;
    return cell;
}

// ---- The query ----------------------------------------------------------------------

void WaiterFunctionTDCtl::updateZDCX()
{
    using namespace GiftReturnRequest;
    // The previous bill's lines leave the cart now, and with them the ticks
    // that named them; the table shows what is left.
    const int turn = BillQuery::startCartQuery(cart());
    clearTicks();
    itemTableView->reloadData();

    // Any earlier overlay is removed first, so one overlay shows at a time.
    removeHud();
    hud = platform::ProgressOverlay::showOver(this, queryWaitingText(m_kind), true);
    // The request identity is passed to the reply reader, so the reply is checked against what was
    // sent.
    const RequestIdentity sent = RequestIdentity::current(queryOperation(m_kind));
    const QString fileName = MenuTools::makeFileName(sent.operation);
    const QStringList lines = BillQuery::buildRequest(sent, cart().seatInfoSelected.get());
    const QPointer<WaiterFunctionTDCtl> self(this);
    // makeData calls its first callback when the request cannot be built, and otherwise the second
    // with the body to send.
    MenuTools::makeData(
        lines,
        [self] {
            if (!self)
                return;
            self->removeHud();
            self->showFailure(queryBuildFailedText(self->m_kind));
        },
        [self, fileName, sent, turn](const QByteArray &body) {
            // The body goes up under the operation's file name, and the reply text comes back
            // through the first callback.
            NetUtil::create()->upAndDownFile(
                fileName, Constance::DOWN_FILE_TSLOG, body,
                [self, sent, turn](const QString &replyText) {
                    if (self)
                        self->handleQueryReply(turn, sent, replyText);
                },
                [self, turn] {
                    // A transfer failure is shown only for the latest query; a failed earlier one
                    // stays silent.
                    if (!self || !BillQuery::cartQueries().isLatest(turn))
                        return;
                    self->removeHud();
                    self->showFailure(queryTransferFailedText(self->m_kind));
                });
        });
}

void WaiterFunctionTDCtl::handleQueryReply(int turn, const RequestIdentity &sent, const QString &replyText)
{
    // Only the latest query's bill goes into the cart, whichever screen sent it.
    if (!BillQuery::cartQueries().isLatest(turn))
        return;
    // Only the latest turn gets this far, so the overlay removed is the one that turn showed.
    removeHud();
    const BillQuery::Policy policy = GiftReturnRequest::queryPolicy(m_kind);
    const BillQuery::Result result = BillQuery::readReply(replyText, sent, policy);
    // Only an accepted reply changes the cart; otherwise its message, if any, is shown and the
    // table is redrawn.
    if (result.status != BillQuery::Result::Status::Accepted) {
        if (!result.message.isEmpty())
            MenuTools::showAlertView(this, result.message);
        // The bill lines left with the query: no row may name one.
        itemTableView->reloadData();
        return;
    }
    BillQuery::putIntoCart(result.reply, cart(), MenuData::sharedInstance(), policy, false);
    // The new bill refreshes the header and resizes and reloads both tables.
    updateView();
}

// ---- The gift or return -------------------------------------------------------------

void WaiterFunctionTDCtl::confirmClick()
{
    using namespace GiftReturnRequest;
    // A tick counts only on a line still listed with a quantity to act on.
    if (linesToSend(groups(), selectedItem).empty()) {
        MenuTools::showAlertView(this, noDishText());
        return;
    }
    // -1 means no reason is chosen, its starting value and the value after unchoosing.
    if (logSelectReasonIndex == -1) {
        MenuTools::showAlertView(this, noReasonText(m_kind));
        return;
    }
    TCOperation();
}

void WaiterFunctionTDCtl::TCOperation()
{
    using namespace GiftReturnRequest;
    // Unlike the bill query, this request carries no turn, so its reply is always handled if the
    // screen still exists.
    removeHud();
    hud = platform::ProgressOverlay::showOver(this, waitingText(m_kind), true);
    const RequestIdentity sent = RequestIdentity::current(operation(m_kind));
    const QString fileName = MenuTools::makeFileName(sent.operation);
    const ShopCartOper &c = cart();
    // Reads the chosen reason from a fresh copy of the list, by the index the reason table last
    // set.
    const TDReason reason = reasonAt(reasons(), logSelectReasonIndex);
    Request request;
    request.deskId = c.seatInfoSelected ? c.seatInfoSelected->id : QString();
    request.deskNo = c.seatInfoSelected ? c.seatInfoSelected->code : QString();
    // The lines are worked out again from the ticks as they stand now, not from the check in
    // confirmClick.
    request.lines = linesToSend(groups(), selectedItem);
    request.reasonId = reason.id;
    request.reasonIsSellout = reason.is_sellout;
    request.reasonIsBreak = reason.is_break;
    request.timeStamp = c.sendPaperNo;
    // The code is sent even when the field is hidden, in which case it is whatever the field
    // holds.
    request.authCode = codeTextField->text();

    const QPointer<WaiterFunctionTDCtl> self(this);
    MenuTools::makeData(
        buildRequest(m_kind, sent, request),
        [self] {
            if (!self)
                return;
            self->removeHud();
            self->showFailure(buildFailedText(self->m_kind));
        },
        [self, fileName](const QByteArray &body) {
            NetUtil::create()->upAndDownFile(
                fileName, Constance::DOWN_FILE_TSLOG, body,
                [self](const QString &replyText) {
                    if (self)
                        self->handleReply(replyText);
                },
                [self] {
                    if (!self)
                        return;
                    self->removeHud();
                    self->showFailure(transferFailedText(self->m_kind));
                });
        });
}

void WaiterFunctionTDCtl::handleReply(const QString &replyText)
{
    using namespace GiftReturnRequest;
    removeHud();
    const Result result = readReply(m_kind, replyText);
    switch (result.status) {
    // Success shows a notice whose only button closes the screen.
    case Result::Status::Accepted: {
        platform::AlertSpec spec;
        spec.title = QStringLiteral("通知");
        spec.message = result.message;
        spec.cancelButton = successButtonText();
        const QPointer<WaiterFunctionTDCtl> self(this);
        platform::Alerts::show(spec, [self](platform::AlertView *, int) {
            if (self)
                self->dismiss(false);
        });
        return;
    }
    case Result::Status::Refused:
        // A refusal that asks for a code reveals the code field, so the next confirm can send one.
        if (result.askForCode)
            codeTextField->show();
        break;
    case Result::Status::Unreadable:
        break;
    }
    // Refused and unreadable replies both end here, showing the reply's message while the screen
    // stays open.
    MenuTools::showAlertView(this, result.message);
}
