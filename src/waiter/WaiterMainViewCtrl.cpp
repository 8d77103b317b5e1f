/*
 * Builds and runs the waiter main screen: a header, two horizontally scrolling button rows (desk
 * groups, and desk states with count badges), the desk grid and a function panel on the right.
 * showSelTabView rebuilds both rows from the catalogue and picks the remembered group and state
 * again by index. Each choice refills the grid through updateSeatInfoColl, which hands the same
 * desk list to the grid's data source and to its tap delegate. A tap reaches selectSeat, which
 * records the desk in first and reloads only the tiles that change.
 */
#include "waiter/WaiterMainViewCtrl.h"

#include "dish/TableView.h"
#include "foundation/AppConsole.h"
#include "foundation/Constance.h"
#include "foundation/MenuTools.h"
#include "model/MenuData.h"
#include "model/SeatInfoOper.h"
#include "platform/ElidingButton.h"
#include "platform/ElidingLabel.h"
#include "platform/FittingLabel.h"
#include "platform/Notifier.h"
#include "platform/ProgressOverlay.h"
#include "platform/ScrollIndicators.h"
#include "waiter/WaiterMainFuncTabDataSource.h"
#include "waiter/WaiterMainFuncTabDlg.h"
#include "waiter/WaiterMainSeatCollView.h"
#include "waiter/WaiterMainSeatInfoDataSource.h"
#include "waiter/WaiterMainSeatInfoDlgLyt.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

#include <utility>

namespace {

// The design's geometry (1024 x 768 points).
constexpr int kHeaderHeight = 64;
constexpr int kGroupRowHeight = 58;
constexpr int kStateRowHeight = 96; // the buttons, and below them the row's scroll indicator
constexpr int kPanelWidth = 216;
// Group buttons are 120 wide, so each step leaves a 10-pixel gap. The row's content is the number
// of groups times this step.
constexpr int kGroupStep = 130;
// State buttons are 150 wide, so each step leaves a 15-pixel gap.
constexpr int kStateStep = 165;
// The state row's content grows faster than the buttons do. With 4 states it is 820 wide while the
// last button ends at 645, which leaves room to scroll past the end.
constexpr int kStateContentStep = 205;
// When the reminder shows, the grid moves down by 52 + 2 × 8 = 68 pixels.
constexpr int kReminderHeight = 52;
constexpr int kReminderMargin = 8;

// The colour of the chosen group and state buttons. Every other button is painted white once the
// first choice has been made.
const QColor kChosenButton(186, 149, 122);

SeatInfoOper &catalogue() { return *MenuData::sharedInstance().seatInfoOper; }

// A new button of the group or state row. It takes no keyboard focus, as
// the desk tiles take none: every refresh rebuilds the rows, and a focused
// button taken away would hand the focus to the next one, which the row
// scrolls into view, moving the buttons under the waiter's finger. A group
// or state name wider than its button ends in "…".
QPushButton *makeRowButton(const QString &title, QWidget *content)
{
    auto *button = new platform::ElidingButton(title, content);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

// A row button's colours: background (none when invalid) and black title;
// the colours stay readable for tests as properties.
void paintRowButton(QPushButton *button, const QColor &background)
{
    // The colour is also stored as a property; an invalid QColor stands for "no background".
    button->setProperty("backgroundColor", background);
    QString style = QStringLiteral("QPushButton { color: black; border: 1px solid black; font-size: 18px;");
    // Without a valid colour the rule has no background entry, so the button keeps the style's
    // default.
    if (background.isValid())
        style += QStringLiteral(" background: %1;").arg(background.name());
    style += QStringLiteral(" }");
    button->setStyleSheet(style);
}

// A row of buttons that scrolls across. Its content is as tall as the row;
// the bar lies over the content's lower edge, below the buttons, so that
// they show whole and the row has nothing to scroll up and down.
QScrollArea *makeRow(QWidget *parent, const QString &name)
{
    auto *row = new QScrollArea(parent);
    row->setObjectName(name);
    row->setFrameShape(QFrame::NoFrame);
    row->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    row->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    platform::useScrollIndicators(row);
    // The content keeps the size that showSelTabView gives it, so the row scrolls only when that
    // is wider than the row.
    row->setWidgetResizable(false);
    auto *content = new QWidget;
    content->setObjectName(name + QStringLiteral("Content"));
    row->setWidget(content);
    return row;
}

} // namespace

// The data source and delegate are created before buildView, because buildView already sets the
// delegate's controller.
WaiterMainViewCtrl::WaiterMainViewCtrl(QWidget *parent)
    : platform::Screen(parent)
    , waiterMainSeatInfoDataSource(std::make_unique<WaiterMainSeatInfoDataSource>())
    , waiterMainSeatInfoDlgLyt(std::make_unique<WaiterMainSeatInfoDlgLyt>())
{
    setObjectName(QLatin1String(TAG));
    buildView();
}

WaiterMainViewCtrl::~WaiterMainViewCtrl()
{
    appConsole(QStringLiteral("WaiterMainViewCtrl release"));
    // The collections refer to the data sources and delegates without owning them.
    seatColl->setDataSource(nullptr);
    seatColl->setDelegate(nullptr);
    waiterFuncTab->setDataSource(nullptr);
    waiterFuncTab->setDelegate(nullptr);
}

void WaiterMainViewCtrl::buildView()
{
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0xf4, 0xef, 0xe8));
    setPalette(pal);

    auto *header = new QWidget(this);
    header->setObjectName(QStringLiteral("header"));
    header->setAttribute(Qt::WA_StyledBackground, true);
    header->setStyleSheet(QStringLiteral("#header { background: #5a1e14; }"));
    // The header keeps the design's width; layoutView does not resize it.
    header->setGeometry(0, 0, 1024, kHeaderHeight);

    titleLable = new platform::ElidingLabel(header);
    titleLable->setObjectName(QStringLiteral("titleLable"));
    titleLable->setStyleSheet(QStringLiteral("color: white; font-size: 22px; font-weight: bold;"));
    titleLable->setGeometry(20, 0, 300, kHeaderHeight);

    // The banner stays hidden until reloadDataview finds that the two data versions differ.
    messageLable = new QLabel(QStringLiteral("菜谱数据已更新，请到设置中同步菜谱数据"), header);
    messageLable->setObjectName(QStringLiteral("messageLable"));
    messageLable->setAlignment(Qt::AlignCenter);
    messageLable->setStyleSheet(QStringLiteral(
        "color: #5a1e14; background: #ffe082; border-radius: 6px; font-size: 16px; padding: 2px 10px;"));
    messageLable->setGeometry(330, 14, 400, 36);
    messageLable->hide();

    const QString headerButton = QStringLiteral(
        "QPushButton { color: white; background: rgba(255, 255, 255, 40); border: 1px solid rgba(255, 255, 255, 120);"
        " border-radius: 6px; font-size: 18px; } QPushButton:pressed { background: rgba(255, 255, 255, 90); }");
    upDeskBtn = new QPushButton(QStringLiteral("刷新桌台"), header);
    upDeskBtn->setObjectName(QStringLiteral("upDeskBtn"));
    upDeskBtn->setStyleSheet(headerButton);
    // Both header buttons are placed from the design's right edge: 250 and 118 pixels in from
    // 1024.
    upDeskBtn->setGeometry(1024 - 250, 12, 120, 40);
    closeBtn = new QPushButton(QStringLiteral("返回"), header);
    closeBtn->setObjectName(QStringLiteral("closeBtn"));
    closeBtn->setStyleSheet(headerButton);
    closeBtn->setGeometry(1024 - 118, 12, 100, 40);

    seatGroupScroll = makeRow(this, QStringLiteral("seatGroupScroll"));
    seatStateScroll = makeRow(this, QStringLiteral("seatStateScroll"));

    seatColl = new WaiterMainSeatCollView(this);
    seatColl->setObjectName(QStringLiteral("seatColl"));
    seatColl->itemSize = QSize(188, 120);
    seatColl->interitemSpacing = 8;
    seatColl->lineSpacing = 8;
    seatColl->sectionInset = QMargins(8, 8, 8, 8);
    // Registered here so the factories exist before the grid's first reload.
    WaiterMainSeatInfoDataSource::registerCells(seatColl);

    holderView = new QWidget(this);
    holderView->setObjectName(QStringLiteral("holderView"));
    holderView->setAttribute(Qt::WA_StyledBackground, true);
    holderView->setStyleSheet(QStringLiteral("#holderView { background: #fbf7f1; border-left: 1px solid #d8cbbb; }"));

    waiterFuncTab = new TableView(holderView);
    waiterFuncTab->setObjectName(QStringLiteral("waiterFuncTab"));
    WaiterMainFuncTabDataSource::registerCells(waiterFuncTab);

    auto *reminder = new QLabel(QStringLiteral("更换客位：请点击要换到的桌台"), this);
    reminder->setObjectName(QStringLiteral("reminderView"));
    reminder->setAlignment(Qt::AlignCenter);
    reminder->setStyleSheet(QStringLiteral(
        "background: #fff3c4; color: #7a4b00; font-size: 20px; font-weight: bold; border: 2px solid #f0b400;"
        " border-radius: 8px;"));
    reminder->hide();
    // reminderView is assigned only after the label is fully set up; layoutView and showReminder
    // check it before using it.
    reminderView = reminder;

    waiterMainSeatInfoDlgLyt->controller = this;
    connect(upDeskBtn, &QPushButton::clicked, this, [this] { onBtnUpdataTableClick(); });
    connect(closeBtn, &QPushButton::clicked, this, [this] { onBtnCloseClick(); });
    // The first layout happens before the screen is shown, when its size may still be zero;
    // layoutView falls back to the design's 1024 × 768 in that case.
    layoutView();
}

void WaiterMainViewCtrl::layoutView()
{
    const int w = width() > 0 ? width() : 1024;
    const int h = height() > 0 ? height() : 768;
    // The two rows and the grid take the width to the left of the 216-pixel panel; for a width of
    // 1024 that is 808.
    const int left = w - kPanelWidth;
    seatGroupScroll->setGeometry(0, kHeaderHeight, left, kGroupRowHeight);
    seatStateScroll->setGeometry(0, kHeaderHeight + kGroupRowHeight, left, kStateRowHeight);
    int gridTop = kHeaderHeight + kGroupRowHeight + kStateRowHeight;
    if (reminderView) {
        // The reminder stands above the grid, which moves down for it: the
        // waiter taps the target among all the desks, the first row too.
        reminderView->setGeometry(40, gridTop + kReminderMargin, left - 80, kReminderHeight);
        if (!reminderView->isHidden())
            gridTop += kReminderHeight + 2 * kReminderMargin;
    }
    seatColl->setGeometry(0, gridTop, left, h - gridTop);
    holderView->setGeometry(left, kHeaderHeight, kPanelWidth, h - kHeaderHeight);
    waiterFuncTab->setGeometry(0, 0, kPanelWidth, h - kHeaderHeight);
    const int rows = int(Constance::WAITER_FUNC_T12.size());
    // The panel's rows share the height below the header, with a floor of 44. With a height of 768
    // and 8 rows, each row is 704 / 8 = 88 pixels high.
    waiterFuncTab->rowHeight = qMax(44, (h - kHeaderHeight) / qMax(rows, 1));
}

void WaiterMainViewCtrl::showReminder(bool shown)
{
    if (!reminderView)
        return;
    reminderView->setVisible(shown);
    // The layout is redone because the grid's top depends on whether the reminder is visible.
    layoutView();
}

void WaiterMainViewCtrl::resizeEvent(QResizeEvent *event)
{
    // The base class handles the event first; the children are then placed for the new size.
    platform::Screen::resizeEvent(event);
    layoutView();
}

void WaiterMainViewCtrl::viewDidLoad()
{
    // The delegate posts "SwitchTable" when a target desk is tapped in table-change mode; this
    // observer answers it with the confirmation pop-up.
    platform::Notifier::instance().observe(QStringLiteral("SwitchTable"), this,
                                           [this](const QVariant &) { switchTable(); });
    titleLable->setText(QStringLiteral("操作员：") + waiterName);
    showWaiterFuncView();
    // The panel does not scroll: layoutView sizes its rows so that all of them fit.
    waiterFuncTab->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    waiterFuncTab->verticalScrollBar()->setEnabled(false);
    waiterFuncTab->reloadData();
}

void WaiterMainViewCtrl::viewWillAppear(bool)
{
    // The states are refreshed first, and only then is any change that was under way closed.
    updateTableState();
    // Coming back ends a table change that was under way.
    if (isInTableChangeMode())
        endTableChange();
    waiterMainSeatInfoDlgLyt->isSwitchTable = false;
    reloadDataview();
}

void WaiterMainViewCtrl::onBtnUpdataTableClick() { updateTableState(); }

void WaiterMainViewCtrl::onBtnCloseClick() { dismiss(false); }

void WaiterMainViewCtrl::showWaiterFuncView()
{
    waiterNameFuncTabDataSource = std::make_unique<WaiterMainFuncTabDataSource>();
    waiterMainFuncTabDelg = std::make_unique<WaiterMainFuncTabDlg>();
    waiterMainFuncTabDelg->waiterMainCtl = this;
    // Each call replaces the panel's data source and delegate; the old ones are freed as the
    // unique_ptrs are reassigned.
    waiterFuncTab->setDelegate(waiterMainFuncTabDelg.get());
    waiterFuncTab->setDataSource(waiterNameFuncTabDataSource.get());
    seatColl->registerCell(QStringLiteral("UICollectionViewCell"), [](QWidget *parent) { return new QWidget(parent); });
}

void WaiterMainViewCtrl::showSelTabView()
{
    SeatInfoOper &seats = catalogue();

    for (QPushButton *button : std::as_const(m_groupButtons)) {
        button->hide();
        // hide removes each old button from the screen at once. deleteLater frees it only when
        // control returns to the event loop, so a button whose click is still being handled is not
        // destroyed under it.
        button->deleteLater();
    }
    m_groupButtons.clear();
    QWidget *groupContent = seatGroupScroll->widget();
    // The content is one step per group; 5 groups make it 650 wide.
    groupContent->resize(int(seats.seatGroupArr.size()) * kGroupStep, seatGroupScroll->height());
    for (size_t i = 0; i < seats.seatGroupArr.size(); ++i) {
        const SeatGroupPtr &group = seats.seatGroupArr[i];
        QPushButton *button = makeRowButton(group ? group->groupName : QString(), groupContent);
        button->setObjectName(QStringLiteral("seatGroupButton"));
        button->setGeometry(int(i) * kGroupStep, 5, 120, 45);
        // The tag is the button's index in seatGroupArr. markSeatGroupButton reads it back as
        // m_groupIndex.
        button->setProperty("tag", int(i));
        // New group buttons start with no background. Only a button that was chosen and then left
        // is painted white.
        paintRowButton(button, QColor());
        connect(button, &QPushButton::clicked, this, [this, button] { onBtnSeatGroupClick(button); });
        button->show();
        m_groupButtons.append(button);
    }

    for (QPushButton *button : std::as_const(m_stateButtons)) {
        button->hide();
        button->deleteLater();
    }
    for (QLabel *badge : std::as_const(m_stateBadges)) {
        badge->hide();
        badge->deleteLater();
    }
    m_stateButtons.clear();
    m_stateBadges.clear();
    QWidget *stateContent = seatStateScroll->widget();
    stateContent->resize(int(seats.seatStateArr.size()) * kStateContentStep, seatStateScroll->height());
    for (size_t i = 0; i < seats.seatStateArr.size(); ++i) {
        const SeatStatePtr &state = seats.seatStateArr[i];
        QPushButton *button = makeRowButton(state ? state->stateName : QString(), stateContent);
        button->setObjectName(QStringLiteral("seatStateButton"));
        // The buttons sit at y = 30 and leave room above them for the badge. The badge runs from x
        // + 125 to x + 150, the button's own right edge, so it overlaps the button's top-right
        // corner.
        button->setGeometry(int(i) * kStateStep, 30, 150, 45);
        button->setProperty("tag", int(i));
        paintRowButton(button, Qt::white);

        auto *badge = new platform::FittingLabel(stateContent);
        badge->setObjectName(QStringLiteral("seatStateBadge"));
        badge->setGeometry(int(i) * kStateStep + 125, 15, 25, 25);
        const QString stateCode = state ? state->stateCode : QString();
        // The badge shows how many desks findSeatInfoArr returns for this state's code together
        // with the group code "-1".
        badge->setText(QString::number(seats.findSeatInfoArr(QStringLiteral("-1"), stateCode).size()));
        badge->setAlignment(Qt::AlignCenter);
        // The badge takes the state's colour parts, with blue as the fallback; a missing state is
        // plain blue.
        const QColor color = state ? MenuTools::colorFrom(state->bgR, state->bgB, state->bgG, state->bgA, Qt::blue)
                                   : QColor(Qt::blue);
        badge->setProperty("backgroundColor", color);
        badge->setStyleSheet(QStringLiteral("background: rgba(%1, %2, %3, %4); border-radius: 12px; font-size: 13px;")
                                 .arg(color.red())
                                 .arg(color.green())
                                 .arg(color.blue())
                                 .arg(color.alpha()));
        connect(button, &QPushButton::clicked, this, [this, button] { onBtnSeatStateClick(button); });
        button->show();
        badge->show();
        // The badge overlaps its button, so it is raised to stay on top.
        badge->raise();
        m_stateButtons.append(button);
        m_stateBadges.append(badge);
    }

    // The remembered group and state are chosen again by their place; the
    // first ones on a new screen (or when the place is past the end of the
    // list). The grid is filled once, for both.
    const auto remembered = [](const std::optional<int> &index, qsizetype count) {
        // An index past the end falls back to the first button; for example, a remembered index of
        // 3 with only 2 buttons gives 0.
        return index && *index >= 0 && *index < count ? *index : 0;
    };
    if (!m_groupButtons.isEmpty())
        markSeatGroupButton(m_groupButtons[remembered(m_groupIndex, m_groupButtons.size())]);
    if (!m_stateButtons.isEmpty()) {
        markSeatStateButton(m_stateButtons[remembered(m_stateIndex, m_stateButtons.size())]);
        logSeatGroups();
    }
    if (m_groupButtons.isEmpty())
        seatColl->reloadData(); // the desks listed before, in their new states
    else
        showChosenSeats();
}

void WaiterMainViewCtrl::markSeatGroupButton(QPushButton *button)
{
    if (selSeatGroupBtn)
        paintRowButton(selSeatGroupBtn, Qt::white);
    selSeatGroupBtn = button;
    // The chosen group's index is remembered so that the next rebuild of the rows can pick it
    // again.
    m_groupIndex = button->property("tag").toInt();
    paintRowButton(button, kChosenButton);
}

void WaiterMainViewCtrl::markSeatStateButton(QPushButton *button)
{
    if (selSeatStateBtn)
        paintRowButton(selSeatStateBtn, Qt::white);
    selSeatStateBtn = button;
    // Marking a button remembers its index, so m_stateIndex holds a value when the click handler
    // reads it below.
    m_stateIndex = button->property("tag").toInt();
    paintRowButton(button, kChosenButton);
}

void WaiterMainViewCtrl::onBtnSeatGroupClick(QPushButton *button)
{
    if (!button)
        return;
    markSeatGroupButton(button);
    showChosenSeats();
}

void WaiterMainViewCtrl::onBtnSeatStateClick(QPushButton *button)
{
    if (!button)
        return;
    markSeatStateButton(button);
    logSeatGroups();
    SeatInfoOper &seats = catalogue();
    // With no groups, or with a state index out of range, the click only marks the button and
    // leaves the grid as it is.
    if (seats.seatGroupArr.empty() || seats.seatStateArr.empty() || *m_stateIndex < 0
        || *m_stateIndex >= int(seats.seatStateArr.size()))
        return;
    showChosenSeats();
}

void WaiterMainViewCtrl::logSeatGroups()
{
    QStringList groups;
    for (const SeatGroupPtr &group : catalogue().seatGroupArr)
        groups << group->groupCode + QLatin1Char(':') + group->groupName;
    appConsole(QStringLiteral("seatGroupArr: ") + groups.join(QStringLiteral(", ")));
}

void WaiterMainViewCtrl::showChosenSeats()
{
    SeatInfoOper &seats = catalogue();
    // Before any choice has been made, the first group and the first state are used.
    const int groupIndex = m_groupIndex.value_or(0);
    if (groupIndex < 0 || groupIndex >= int(seats.seatGroupArr.size()))
        return;
    // Without a state list every state counts.
    QString stateCode = QStringLiteral("-1");
    const int stateIndex = m_stateIndex.value_or(0);
    if (stateIndex >= 0 && stateIndex < int(seats.seatStateArr.size()))
        stateCode = seats.seatStateArr[stateIndex]->stateCode;
    updateSeatInfoColl(seats.seatGroupArr[groupIndex]->groupCode, stateCode);
}

void WaiterMainViewCtrl::updateSeatInfoColl(const QString &groupCode, const QString &stateCode)
{
    // The desk recorded in first stays outlined when the group or state changes.
    waiterMainSeatInfoDataSource->selSeatCode = first ? first->code : QString();
    waiterMainSeatInfoDataSource->seatInfoArr = catalogue().findSeatInfoArr(groupCode, stateCode);
    waiterMainSeatInfoDlgLyt->controller = this;
    // The delegate gets its own copy of the same list, so a tapped item's index names the same
    // desk as its tile.
    waiterMainSeatInfoDlgLyt->seatInfoArr = waiterMainSeatInfoDataSource->seatInfoArr;
    seatColl->setDataSource(waiterMainSeatInfoDataSource.get());
    seatColl->setDelegate(waiterMainSeatInfoDlgLyt.get());
    seatColl->reloadData();
}

void WaiterMainViewCtrl::selectSeat(const QString &code, const QString &name, const QString &stateName)
{
    first = Seat{code, name, stateName};
    // Only the tiles of the desk left and of the desk chosen change.
    const QString left = std::exchange(waiterMainSeatInfoDataSource->selSeatCode, code);
    const auto &desks = waiterMainSeatInfoDataSource->seatInfoArr;
    if (!desks)
        return;
    QList<int> changed;
    for (const int item : seatColl->indexPathsForVisibleItems()) {
        // An item beyond the list's end counts as having no desk.
        const SeatInfoPtr seat = item < int(desks->size()) ? desks->at(item) : nullptr;
        if (seat && (seat->code == code || seat->code == left))
            changed << item;
    }
    // Only tiles in view are refilled. If the previous desk is at item 3 and the new one at item
    // 7, both in view, only items 3 and 7 are reloaded. A tile off screen is asked for afresh when
    // it scrolls into view, so it shows the new selection then.
    seatColl->reloadItems(changed);
}

void WaiterMainViewCtrl::reloadDataview()
{
    const QString loaded = Constance::OLD_BASE_DATA_VERSION;
    const QString reported = Constance::NOW_BASE_DATA_VERSION;
    // If either version is empty, the banner is left as it is.
    if (loaded.isEmpty() || reported.isEmpty())
        return;
    messageLable->setVisible(loaded != reported);
}

platform::ProgressOverlay *WaiterMainViewCtrl::showProgress(const QString &text)
{
    // Only one overlay exists at a time: any earlier one is removed before the new one is shown.
    closeProgressDialog();
    hud = platform::ProgressOverlay::showOver(this, text, true);
    return hud;
}

void WaiterMainViewCtrl::closeProgress(platform::ProgressOverlay *overlay)
{
    if (!overlay)
        return;
    // hud is cleared only when it is the overlay being closed. An overlay that is not the tracked
    // one is still removed, and the tracked one is left alone.
    if (hud == overlay)
        hud = nullptr;
    overlay->remove();
}

void WaiterMainViewCtrl::closeProgressDialog()
{
    if (hud)
        hud->remove();
    hud = nullptr;
}
