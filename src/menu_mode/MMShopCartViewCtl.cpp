// The page-mode cart screen: its views, the table of lines, the memo panel,
// the table picker's collection and the small actions. The send road is in
// MMShopCartSend.cpp, the line editing in MMShopCartLineEdit.cpp.
#include "menu_mode/MMShopCartViewCtl.h"

#include "cart/CustSendPaperTabNoCollCell.h"
#include "cart/MemoLabel.h"
#include "cart/ServingModeChooser.h"
#include "cart/TotalShopCarView.h"
#include "foundation/MenuTools.h"
#include "menu_mode/MMShopCartCell.h"
#include "menu_mode/MMShopCartHCell.h"
#include "menu_mode/MMShopCartPkgCell.h"
#include "menu_mode/MMShopCartPkgHCell.h"
#include "menu_mode/MMShopCartRowParts.h"
#include "menu_mode/SeatGroupCell.h"
#include "menu_mode/SeatGroupHeadView.h"
#include "model/MenuData.h"
#include "platform/Alert.h"
#include "platform/ElidingLabel.h"
#include "platform/ProgressOverlay.h"
#include "tables/TableStates.h"

#include <QCheckBox>
#include <QDebug>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>

namespace {

// Dereferences the shared MenuData's cart manager without a check, so that manager must exist
// before any method here runs.
MMShopCartManage &cart() { return *MenuData::sharedInstance().mmShopCartManage; }

const QString kDarkRed = QStringLiteral("#530101");

// NoFocus keeps a tapped button from taking focus away from a text field. The handlers end
// head-count editing themselves.
QPushButton *barButton(QWidget *parent, const char *name, const QString &title)
{
    auto *button = new QPushButton(title, parent);
    button->setObjectName(QLatin1String(name));
    button->setFocusPolicy(Qt::NoFocus);
    button->setStyleSheet(QStringLiteral(
        "QPushButton { color: white; background: #7a1a1a; border: 1px solid #c9a46a; border-radius: 8px;"
        " font-size: 18px; } QPushButton:pressed { background: #3a0000; }"));
    return button;
}

// A right-aligned caption, white unless another colour is given.
QLabel *barLabel(QWidget *parent, const QString &text, const QString &colour = QStringLiteral("white"))
{
    auto *label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setStyleSheet(QStringLiteral("color: %1; font-size: 18px;").arg(colour));
    return label;
}

// A section's header: the kind's name keeps 20 px from either edge of the
// width the table gives the header, and ends in "…" before the right one.
class SectionHeader : public QWidget
{
public:
    SectionHeader()
    {
        setObjectName(QStringLiteral("sectionHeader"));
        title = new platform::ElidingLabel(this);
        title->setObjectName(QStringLiteral("sectionTitle"));
    }
    QLabel *title = nullptr;

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QWidget::resizeEvent(event);
        // Keeps 20 px from each side, clamped to 0. For example, a width of 1024 gives a title 984
        // wide starting at x 20, and a width of 30 gives a width of 0.
        title->setGeometry(20, 5, qMax(0, width() - 40), 30);
    }
};

// A panel of the screen: white with rounded corners.
QWidget *panel(QWidget *parent, const char *name)
{
    auto *view = new QWidget(parent);
    view->setObjectName(QLatin1String(name));
    // Without WA_StyledBackground, a plain QWidget would not paint the stylesheet background.
    view->setAttribute(Qt::WA_StyledBackground, true);
    // The selector names this panel's objectName, so the border and background do not spread to
    // the panel's children.
    view->setStyleSheet(QStringLiteral("QWidget#%1 { background: white; border: 2px solid #530101;"
                                       " border-radius: 10px; }")
                            .arg(QLatin1String(name)));
    return view;
}

} // namespace

void registerMMShopCartScreens()
{
    // presentFrom creates the screen through this registry entry under TAG.
    platform::ScreenRegistry::add(QLatin1String(MMShopCartViewCtl::TAG), [] { return new MMShopCartViewCtl; });
}

MMShopCartViewCtl::MMShopCartViewCtl(QWidget *parent)
    : platform::Screen(parent)
    , shopCartKindArr(cart().shopCartKindArray)
    , qicaifangshiArray(MenuData::sharedInstance().qcfsQper->qcfsArr)
    , seatArray(MenuData::sharedInstance().seatInfoOper->seatInfoArr)
{
    setObjectName(QLatin1String(TAG));
    // Only the views are made here. viewDidLoad fills them from the cart.
    buildView();
}

MMShopCartViewCtl::~MMShopCartViewCtl()
{
    qDebug().noquote() << "MMShopCartViewCtl release";
}

MMShopCartViewCtl *MMShopCartViewCtl::presentFrom(platform::Screen *presenter, std::function<void()> closeShopCart)
{
    if (!presenter)
        return nullptr;
    // Tries the registry first. A registered object of another class is deleted, and direct
    // construction is the fallback.
    MMShopCartViewCtl *screen = nullptr;
    if (platform::Screen *made = platform::ScreenRegistry::create(QLatin1String(TAG))) {
        screen = qobject_cast<MMShopCartViewCtl *>(made);
        if (!screen)
            delete made;
    }
    if (!screen)
        screen = new MMShopCartViewCtl;
    // Stored before presenting, because backSender calls it on the way out.
    screen->closeShopCart = std::move(closeShopCart);
    // Over the whole screen: the opener leaves the display until the cart
    // closes (the page-mode menu refreshes its sold-out marks meanwhile).
    presenter->present(screen, true);
    return screen;
}

// ---- Views ----------------------------------------------------------------

void MMShopCartViewCtl::buildView()
{
    // The whole window.
    setFixedSize(qRound(1024 * MenuTools::scaleX()), qRound(768 * MenuTools::scaleY()));

    btnBack = barButton(this, "btnBack", QStringLiteral("返回"));
    m_captionDesk = barLabel(this, QStringLiteral("餐台"));
    m_captionCount = barLabel(this, QStringLiteral("人数"));
    m_captionGive = barLabel(this, QStringLiteral("赠送"));
    // The table's name, from the base data: a long one ends in "…".
    selectDeskLabel = new platform::ElidingLabel(this);
    selectDeskLabel->setObjectName(QStringLiteral("selectDeskLabel"));
    selectDeskLabel->setAlignment(Qt::AlignCenter);
    btnDesk = barButton(this, "btnDesk", QStringLiteral("选择餐台"));
    manCountTextField = new QLineEdit(this);
    manCountTextField->setObjectName(QStringLiteral("manCountTextField"));
    manCountTextField->setAlignment(Qt::AlignCenter);
    manCountTextField->setStyleSheet(QStringLiteral("QLineEdit { background: white; border-radius: 5px; font-size: 20px; }"));
    giveSwitch = new QCheckBox(this);
    giveSwitch->setObjectName(QStringLiteral("giveSwitch"));
    giveSwitch->setStyleSheet(QStringLiteral("QCheckBox::indicator { width: 26px; height: 26px; }"));
    giveTextField = new QLineEdit(this);
    giveTextField->setObjectName(QStringLiteral("giveTextField"));
    giveTextField->setStyleSheet(QStringLiteral("QLineEdit { background: white; border-radius: 5px; font-size: 18px; }"));
    btnClear = barButton(this, "btnClear", QStringLiteral("清空"));

    btnMemo = barButton(this, "btnMemo", QStringLiteral("整单备注"));
    // The whole-order memo as the guest typed and chose it: the lines that
    // fit, centred in the height, the last ending in "…" when more follows.
    selectMemoLabel = new platform::ElidingLabel(this);
    selectMemoLabel->setObjectName(QStringLiteral("selectMemoLabel"));
    selectMemoLabel->setTextFormat(Qt::PlainText);
    selectMemoLabel->setWordWrap(true);
    selectMemoLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    selectMemoLabel->setContentsMargins(4, 0, 4, 0);
    selectMemoLabel->setStyleSheet(QStringLiteral("QLabel { background: white; border-radius: 5px; font-size: 18px;"
                                                  " color: #530101; }"));
    btnMode = barButton(this, "btnMode", QStringLiteral("起菜方式"));

    tableView = new MMShopCartTableView(this);
    tableView->setStyleSheet(QStringLiteral("MMShopCartTableView { background: #fbf7f2; }"));
    // The table view's constructor turned viewport filling off. It is turned back on here so the
    // beige palette colour shows behind the rows.
    tableView->viewport()->setAutoFillBackground(true);
    QPalette tablePal = tableView->viewport()->palette();
    tablePal.setColor(QPalette::Window, QColor(0xfb, 0xf7, 0xf2));
    tableView->viewport()->setPalette(tablePal);

    btnSend = barButton(this, "btnSend", QStringLiteral("发送"));
    // Replaces barButton's style with the larger red send style.
    btnSend->setStyleSheet(QStringLiteral(
        "QPushButton { color: white; background: #d11717; border: none; border-radius: 10px; font-size: 24px;"
        " font-weight: bold; } QPushButton:pressed { background: #8a0c0c; }"));

    memoView = panel(this, "memoView");
    auto *memoTitle = new QLabel(QStringLiteral("整单备注"), memoView);
    memoTitle->setObjectName(QStringLiteral("memoTitle"));
    memoTitle->setStyleSheet(QStringLiteral("color: #530101; font-size: 20px; font-weight: bold;"));
    editCustInputMemo = new QLineEdit(memoView);
    editCustInputMemo->setObjectName(QStringLiteral("editCustInputMemo"));
    editCustInputMemo->setStyleSheet(QStringLiteral("QLineEdit { border: 1px solid #999999; border-radius: 5px;"
                                                    " font-size: 18px; }"));
    tableMemoColl = new MMShopCartCollView(memoView);
    tableMemoColl->setObjectName(QStringLiteral("tableMemoColl"));
    btnMemoCancel = barButton(memoView, "btnMemoCancel", QStringLiteral("取消"));
    btnMemoSubmit = barButton(memoView, "btnMemoSubmit", QStringLiteral("确定"));

    seatGroupView = panel(this, "seatGroupView");
    seatGroupColl = new MMShopCartCollView(seatGroupView);
    seatGroupColl->setObjectName(QStringLiteral("seatGroupColl"));

    connect(btnBack, &QPushButton::clicked, this, [this] { backClick(); });
    connect(btnClear, &QPushButton::clicked, this, [this] { clearClick(); });
    connect(btnDesk, &QPushButton::clicked, this, [this] { selectDeskClick(); });
    connect(btnMemo, &QPushButton::clicked, this, [this] { selectMemoClick(); });
    connect(btnMode, &QPushButton::clicked, this, [this] { clickModeClick(); });
    connect(btnSend, &QPushButton::clicked, this, [this] { sendClick(); });
    connect(btnMemoSubmit, &QPushButton::clicked, this, [this] { onBtnSubmitClick(); });
    connect(btnMemoCancel, &QPushButton::clicked, this, [this] { onBtnCancleClick(); });
    // Runs last because it sets the frame of every widget made above.
    layoutView();
}

void MMShopCartViewCtl::layoutView()
{
    // Frames on the 1024 x 768 design.
    const float sx = width() / 1024.0f;
    const float sy = height() / 768.0f;
    auto frame = [sx, sy](QWidget *view, int x, int y, int w, int h) {
        view->setGeometry(qRound(x * sx), qRound(y * sy), qRound(w * sx), qRound(h * sy));
    };
    frame(btnBack, 12, 10, 90, 44);
    frame(selectDeskLabel, 162, 12, 140, 40);
    frame(btnDesk, 308, 10, 110, 44);
    frame(manCountTextField, 484, 12, 80, 40);
    frame(giveSwitch, 636, 17, 34, 30);
    frame(giveTextField, 674, 12, 120, 40);
    frame(btnClear, 922, 10, 90, 44);
    frame(btnMemo, 12, 72, 110, 44);
    frame(selectMemoLabel, 132, 70, 640, 48);
    frame(btnMode, 782, 72, 120, 44);
    frame(tableView, 0, 128, 1024, 560);
    frame(btnSend, 844, 698, 168, 60);
    frame(memoView, 162, 128, 700, 400);
    // The panel's children use plain pixels measured inside the panel's scaled size, so the panel
    // must be framed first.
    editCustInputMemo->setGeometry(20, 50, memoView->width() - 40, 44);
    // The title is found by its objectName, so the name set in buildView must stay "memoTitle".
    memoView->findChild<QLabel *>(QStringLiteral("memoTitle"))->setGeometry(20, 8, 300, 36);
    // Fills the space between the text field, which ends at 94, and the buttons, leaving 70 at the
    // bottom. A panel 400 high gives 226.
    tableMemoColl->setGeometry(10, 104, memoView->width() - 20, memoView->height() - 104 - 70);
    // Submit sits 20 px from the right edge, and cancel sits 20 px to the left of submit. Both are
    // 12 px above the bottom.
    btnMemoCancel->setGeometry(memoView->width() - 340, memoView->height() - 62, 150, 50);
    btnMemoSubmit->setGeometry(memoView->width() - 170, memoView->height() - 62, 150, 50);
    frame(seatGroupView, 132, 128, 760, 560);
    seatGroupColl->setGeometry(10, 10, seatGroupView->width() - 20, seatGroupView->height() - 20);

    frame(m_captionDesk, 106, 10, 50, 44);
    frame(m_captionCount, 428, 10, 50, 44);
    frame(m_captionGive, 578, 10, 50, 44);
}

void MMShopCartViewCtl::resizeEvent(QResizeEvent *event)
{
    platform::Screen::resizeEvent(event);
    layoutView();
}

void MMShopCartViewCtl::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), brcolor);
    // The two bars and the send bar.
    const float sy = height() / 768.0f;
    // The three bands match the design's bars: 0–64 and 64–128 at the top, 688–768 at the bottom.
    // Button frames in layoutView sit inside them.
    painter.fillRect(QRectF(0, 0, width(), 64 * sy), QColor(kDarkRed));
    painter.fillRect(QRectF(0, 64 * sy, width(), 64 * sy), QColor(0xf1, 0xe6, 0xdc));
    painter.fillRect(QRectF(0, 688 * sy, width(), 80 * sy), QColor(kDarkRed));
}

void MMShopCartViewCtl::viewDidLoad()
{
    MMShopCartManage &c = cart();
    // The head-count field reports its end of editing to the screen.
    manCountTextField->installEventFilter(this);
    // The flag is set by typing here or by focus arriving, through eventFilter.
    // endHeadCountEditing checks the text only when the flag is set.
    connect(manCountTextField, &QLineEdit::textEdited, this, [this] { m_headCountEditing = true; });
    connect(manCountTextField, &QLineEdit::editingFinished, this, [this] { endHeadCountEditing(); });

    // An empty SeatInfo ensures selectSeatinfo->name below never dereferences null.
    if (!c.seatInfoSelected)
        c.seatInfoSelected = std::make_shared<SeatInfo>();
    selectSeatinfo = c.seatInfoSelected;
    selectDeskLabel->setText(selectSeatinfo->name);
    selectDeskLabel->setStyleSheet(QStringLiteral("QLabel { background: white; color: #530101; border-radius: 5px;"
                                                  " font-size: 20px; }"));

    manCountTextField->setText(c.perNum);
    editCustInputMemo->setText(c.custInputMemo);

    tableMemoArray.clear();
    for (const MemoKindPtr &kind : MenuData::sharedInstance().foodMemoOper->memoTableKind) {
        if (!kind)
            continue;
        for (const MemoInfoPtr &memo : kind->memoInfoArr) {
            if (!memo)
                continue;
            // Compares pointers, not names, so a chip counts as chosen only if the cart holds that
            // same MemoInfo object.
            memo->isSelect = std::find(c.tableMemoArr.begin(), c.tableMemoArr.end(), memo) != c.tableMemoArr.end();
            tableMemoArray.push_back(memo);
        }
    }
    // The memo label shows the custom text and the chosen chips, joined by memoSummary.
    selectMemoLabel->setText(MemoLabel::oneLine(memoSummary(editCustInputMemo->text(), tableMemoArray)));

    seatGroupArray = TableStates::rebuildGroups(*MenuData::sharedInstance().seatInfoOper, seatArray, false);

    giveSwitch->setChecked(false);
    // Connected after setChecked(false), so the initial reset does not run switchDidChange.
    connect(giveSwitch, &QCheckBox::toggled, this, [this] { switchDidChange(); });
    giveTextField->clear();

    // No row starts expanded except one equal to defaultIndexPath. isExpanded compares against
    // selectIndex.
    selectIndex = defaultIndexPath;

    tableView->dataSource = this;
    TotalShopCarView *footer = TotalShopCarView::viewFromXib();
    if (footer) {
        // Fixed at 85 high before the table takes the footer. The table adds the footer's height
        // to the content height.
        footer->resize(footer->width(), 85);
        footerView = footer;
        tableView->setTableFooterView(footer);
    }
    tableMemoColl->dataSource = this;
    seatGroupColl->dataSource = this;

    memoView->hide();
    seatGroupView->hide();
    // The footer totals are refreshed before the rows are rebuilt.
    refreshFooter();
    tableView->reloadData();
}

bool MMShopCartViewCtl::eventFilter(QObject *watched, QEvent *event)
{
    // Focus arriving counts as the start of an edit, even without typing.
    if (watched == manCountTextField && event->type() == QEvent::FocusIn)
        m_headCountEditing = true;
    return platform::Screen::eventFilter(watched, event);
}

void MMShopCartViewCtl::switchDidChange()
{
    // Any toggle empties the give text. Switching on moves focus into the field, and switching off
    // takes focus away.
    giveTextField->clear();
    if (giveSwitch->isChecked())
        giveTextField->setFocus();
    else
        giveTextField->clearFocus();
}

// ---- Footer and refresh ------------------------------------------------------

QString MMShopCartViewCtl::countText(const MMShopCartManage &c)
{
    // The cart total from getShopCartTotal, formatted by floatStr, followed by the 行 suffix.
    return MenuTools::floatStr(c.getShopCartTotal()) + QStringLiteral("行");
}

QString MMShopCartViewCtl::totalText(const MMShopCartManage &c)
{
    // A logged-in member sees the member-price total, and anyone else sees the ordinary total.
    const float total = MMShopCartRowParts::memberLoggedIn() ? c.getShopCartAllTotalVip() : c.getShopCartAllTotal();
    return QStringLiteral("总价") + MenuTools::floatStr(total);
}

void MMShopCartViewCtl::refreshFooter()
{
    // The footer is absent when viewFromXib returned null, and then there is nothing to update.
    if (!footerView)
        return;
    if (footerView->allCountLable)
        footerView->allCountLable->setText(countText(cart()));
    if (footerView->totalMoney)
        footerView->totalMoney->setText(totalText(cart()));
}

void MMShopCartViewCtl::reloadShopCartView()
{
    // Re-reads the cart's kind array first so the reload shows the current lines.
    shopCartKindArr = cart().shopCartKindArray;
    refreshFooter();
    tableView->reloadData();
}

// ---- The table of lines ----------------------------------------------------

MMShopCartInfoPtr MMShopCartViewCtl::lineAt(const MMShopCartIndexPath &indexPath) const
{
    // Checks the section and the row, and returns an empty pointer for either out of range.
    if (indexPath.section < 0 || size_t(indexPath.section) >= shopCartKindArr.size())
        return {};
    const auto &lines = shopCartKindArr[size_t(indexPath.section)].lines;
    if (indexPath.row < 0 || size_t(indexPath.row) >= lines.size())
        return {};
    return lines[size_t(indexPath.row)];
}

bool MMShopCartViewCtl::isExpanded(const MMShopCartIndexPath &indexPath) const
{
    // At most one row is expanded: the one equal to selectIndex.
    return selectIndex && *selectIndex == indexPath;
}

int MMShopCartViewCtl::numberOfSectionsInTableView(const MMShopCartTableView *) const
{
    return int(shopCartKindArr.size());
}

int MMShopCartViewCtl::tableView_numberOfRowsInSection(const MMShopCartTableView *, int section) const
{
    return section >= 0 && size_t(section) < shopCartKindArr.size() ? int(shopCartKindArr[size_t(section)].lines.size())
                                                                     : 0;
}

// Every section header is 35 high.
qreal MMShopCartViewCtl::tableView_heightForHeaderInSection(const MMShopCartTableView *, int) const { return 35; }

QWidget *MMShopCartViewCtl::tableView_viewForHeaderInSection(MMShopCartTableView *, int section)
{
    auto *header = new SectionHeader;
    header->setAutoFillBackground(true);
    QPalette pal = header->palette();
    pal.setColor(QPalette::Window, QColor(135, 145, 155));
    header->setPalette(pal);
    // The table resets the geometry to the viewport width in layoutContent, so this size only
    // holds until layout.
    header->resize(width(), 35);
    QLabel *label = header->title;
    QFont font = label->font();
    font.setPixelSize(20);
    label->setFont(font);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    QPalette text = label->palette();
    text.setColor(QPalette::WindowText, Qt::white);
    label->setPalette(text);
    // Not bounds-checked. The table calls this only for sections below
    // numberOfSectionsInTableView.
    const SecondKindPtr &kind = shopCartKindArr[size_t(section)].secondKind;
    label->setText(kind ? kind->name : QString());
    return header;
}

qreal MMShopCartViewCtl::tableView_heightForRowAtIndexPath(const MMShopCartTableView *,
                                                          const MMShopCartIndexPath &indexPath) const
{
    const MMShopCartInfoPtr line = lineAt(indexPath);
    const bool expanded = isExpanded(indexPath);
    // A package row is 30 per chosen package item plus 50, or 100 when expanded, without the scale
    // factor; 3 items expanded give 190. Any other row scales: with scaleY 1.2, a collapsed row is
    // 60.
    if (line && line->foodItem && line->foodItem->isPackage)
        return 30.0 * double(line->selPackageItemArr.size()) + (expanded ? 100 : 50);
    return MenuTools::scaleY() * (expanded ? 100 : 50);
}

QWidget *MMShopCartViewCtl::tableView_cellForRowAtIndexPath(MMShopCartTableView *table,
                                                           const MMShopCartIndexPath &indexPath)
{
    const MMShopCartInfoPtr line = lineAt(indexPath);
    const bool package = line && line->foodItem && line->foodItem->isPackage;
    const bool expanded = isExpanded(indexPath);
    const int rowWidth = table->viewport()->width();
    const int rowHeight = qRound(tableView_heightForRowAtIndexPath(table, indexPath));
    // The callback holds a QPointer, so a cell that outlives the screen calls nothing.
    const QPointer<MMShopCartViewCtl> self(this);
    auto callback = [self](const MMShopCartInfoPtr &changed, ItemOperaction itemOper) {
        if (self)
            self->handleShopCartInfoOperaction(changed, itemOper);
    };
    // Made as wide as the table before filling, as a row taken from the table is.
    auto take = [&](auto *made, const char *tag) {
        using Cell = std::remove_pointer_t<decltype(made)>;
        Cell *cell = qobject_cast<Cell *>(table->dequeueReusableCell(QLatin1String(tag)));
        if (!cell)
            cell = new Cell(QLatin1String(tag));
        // Sized before setMyShopCartInfo so the cell fills against its final frame.
        cell->resize(rowWidth, rowHeight);
        cell->setMyShopCartInfo(line);
        return cell;
    };
    // Four row kinds: expanded package, expanded plain, package, plain. Only the two expanded
    // kinds get the edit callback.
    if (expanded && package) {
        auto *cell = take(static_cast<MMShopCartPkgHCell *>(nullptr), MMShopCartPkgHCell::TAG);
        cell->shopCartInfoOperaction = callback;
        return cell;
    }
    if (expanded) {
        auto *cell = take(static_cast<MMShopCartHCell *>(nullptr), MMShopCartHCell::TAG);
        cell->shopCartInfoOperaction = callback;
        return cell;
    }
    if (package)
        return take(static_cast<MMShopCartPkgCell *>(nullptr), MMShopCartPkgCell::TAG);
    return take(static_cast<MMShopCartCell *>(nullptr), MMShopCartCell::TAG);
}

void MMShopCartViewCtl::tableView_didSelectRowAtIndexPath(MMShopCartTableView *, const MMShopCartIndexPath &indexPath)
{
    // Tapping the expanded row collapses it back to the default. Tapping any other row expands
    // that row instead.
    if (selectIndex && *selectIndex == indexPath)
        selectIndex = defaultIndexPath;
    else
        selectIndex = indexPath;
    // The reload rebuilds every row, so the new heights and cell kinds take effect.
    tableView->reloadData();
}

bool MMShopCartViewCtl::onlyInputTheNumber(const QString &text)
{
    // Only ASCII 0–9 pass. "12" passes, "1/2" fails, and an empty string passes because the loop
    // never runs.
    for (QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

// ---- The two collections ---------------------------------------------------

int MMShopCartViewCtl::numberOfSectionsInCollectionView(const MMShopCartCollView *collection) const
{
    // The memo collection has one section, and the seat collection has one section per table
    // group.
    if (collection == tableMemoColl)
        return 1;
    if (collection == seatGroupColl)
        return int(seatGroupArray.size());
    return 0;
}

int MMShopCartViewCtl::collectionView_numberOfItemsInSection(const MMShopCartCollView *collection, int section) const
{
    if (collection == tableMemoColl)
        return int(tableMemoArray.size());
    if (collection == seatGroupColl && section >= 0 && size_t(section) < seatGroupArray.size())
        return int(seatGroupArray[size_t(section)]->seatInfoArr.size());
    return 0;
}

QSize MMShopCartViewCtl::collectionView_sizeForItemAtIndexPath(const MMShopCartCollView *collection, int, int) const
{
    // Memo chips are 85 × 45 and table tiles are 170 × 72.
    if (collection == tableMemoColl)
        return QSize(85, 45);
    if (collection == seatGroupColl)
        return QSize(170, 72);
    return QSize();
}

QSize MMShopCartViewCtl::collectionView_referenceSizeForHeaderInSection(const MMShopCartCollView *collection,
                                                                        int) const
{
    // A single group of tables is shown without a header. The collection
    // takes the height; a header is as wide as its group's lines of tiles.
    if (collection == seatGroupColl && seatGroupArray.size() >= 2)
        return QSize(686, 40);
    return QSize(0, 0);
}

QMargins MMShopCartViewCtl::collectionView_insetForSectionAtIndex(const MMShopCartCollView *, int) const
{
    return QMargins(10, 10, 10, 10);
}

QWidget *MMShopCartViewCtl::collectionView_viewForSupplementaryElement(MMShopCartCollView *collection, int section)
{
    // Any other collection or section gets an empty widget.
    if (collection != seatGroupColl || section < 0 || size_t(section) >= seatGroupArray.size())
        return new QWidget;
    auto *header = new SeatGroupHeadView;
    header->showNameLabel(seatGroupArray[size_t(section)]->groupName);
    return header;
}

QWidget *MMShopCartViewCtl::collectionView_cellForItemAtIndexPath(MMShopCartCollView *collection, int section,
                                                                 int item)
{
    if (collection == tableMemoColl && item >= 0 && size_t(item) < tableMemoArray.size()) {
        auto *chip = new CustSendPaperTabNoCollCell;
        const MemoInfoPtr &memo = tableMemoArray[size_t(item)];
        chip->showMemo(memo->memoInfoName, memo->isSelect);
        return chip;
    }
    // A group's tile with an out-of-range item stays blank rather than failing.
    if (collection == seatGroupColl && section >= 0 && size_t(section) < seatGroupArray.size()) {
        const auto &tables = seatGroupArray[size_t(section)]->seatInfoArr;
        auto *cell = new SeatGroupCell;
        if (item >= 0 && size_t(item) < tables.size())
            cell->showSeatInfo(tables[size_t(item)]);
        return cell;
    }
    return new QWidget;
}

void MMShopCartViewCtl::collectionView_didSelectItemAtIndexPath(MMShopCartCollView *collection, int section, int item)
{
    if (collection == tableMemoColl) {
        if (item < 0 || size_t(item) >= tableMemoArray.size())
            return;
        // Only the chip changes; the cart takes the memos on confirmation.
        MemoInfo &memo = *tableMemoArray[size_t(item)];
        // Flips the flag on the shared MemoInfo, then redraws the chips so the change shows.
        memo.isSelect = !memo.isSelect;
        tableMemoColl->reloadData();
        return;
    }
    if (collection == seatGroupColl) {
        if (section < 0 || size_t(section) >= seatGroupArray.size())
            return;
        const auto &tables = seatGroupArray[size_t(section)]->seatInfoArr;
        if (item < 0 || size_t(item) >= tables.size())
            return;
        const SeatInfoPtr table = tables[size_t(item)];
        // The chosen table goes to both the screen and the cart. The label then updates and the
        // picker closes.
        selectSeatinfo = table;
        cart().seatInfoSelected = table;
        selectDeskLabel->setText(table->name);
        seatGroupView->hide();
    }
}

// ---- Small actions -----------------------------------------------------------

void MMShopCartViewCtl::endHeadCountEditing()
{
    // The flag makes the check run once per edit, even when editingFinished comes more than once.
    if (m_headCountEditing) {
        m_headCountEditing = false;
        textFieldDidEndEditing(manCountTextField);
    }
    manCountTextField->clearFocus();
}

void MMShopCartViewCtl::textFieldDidEndEditing(QLineEdit *textField)
{
    if (textField != manCountTextField)
        return;
    const QString text = textField->text();
    // Non-digit text raises an alert, and the cart keeps its previous head count.
    if (!onlyInputTheNumber(text)) {
        MenuTools::showAlertView(this, QStringLiteral("人数只能输入数字"));
        return;
    }
    cart().perNum = QString(text).remove(QLatin1Char('/'));
}

void MMShopCartViewCtl::backClick()
{
    // Only a head-count that passes the field's digit test is kept.
    const QString text = manCountTextField->text();
    // Invalid text is dropped here without an alert, so leaving never stops on it.
    if (onlyInputTheNumber(text))
        cart().perNum = QString(text).remove(QLatin1Char('/'));
    m_headCountEditing = false;
    manCountTextField->clearFocus();
    backSender();
}

void MMShopCartViewCtl::backSender()
{
    // The opener's callback runs before the screen is dismissed.
    if (closeShopCart)
        closeShopCart();
    dismiss(true);
}

void MMShopCartViewCtl::clearClick()
{
    endHeadCountEditing();
    platform::AlertSpec spec;
    spec.title = QStringLiteral("清空");
    spec.message = QStringLiteral("确定要清除所选的菜品吗");
    spec.cancelButton = QStringLiteral("取消");
    spec.otherButtons = {QStringLiteral("确定")};
    spec.destructiveButton = 0;
    const QPointer<MMShopCartViewCtl> self(this);
    platform::Alerts::show(spec, [self](platform::AlertView *, int index) {
        // Only button index 1 clears. Any other index leaves the cart untouched.
        if (index != 1)
            return;
        // The cart is cleared even if the screen is already gone; only the view updates need self.
        MMShopCartManage &c = cart();
        // A new empty SeatInfo rather than null, so a later viewDidLoad finds one to show.
        c.seatInfoSelected = std::make_shared<SeatInfo>();
        c.perNum.clear();
        c.custInputMemo.clear();
        c.clear(true);
        if (!self)
            return;
        self->selectIndex = self->defaultIndexPath;
        self->shopCartKindArr = c.shopCartKindArray;
        self->refreshFooter();
        self->tableView->reloadData();
        // Clearing ends by closing the cart screen.
        self->backSender();
    });
}

void MMShopCartViewCtl::clickModeClick()
{
    endHeadCountEditing();
    // With no serving modes there is nothing to offer, so no chooser opens.
    if (qicaifangshiArray.empty())
        return;
    const platform::AlertSpec spec = ServingModeChooser::alertSpec(qicaifangshiArray);
    const QPointer<MMShopCartViewCtl> self(this);
    platform::Alerts::show(spec, [self](platform::AlertView *, int index) {
        // Button i maps to mode i − 1, so index 0 and anything past the last mode are ignored.
        // With 3 modes, index 3 picks qicaifangshiArray[2].
        if (!self || index < 1 || size_t(index) > self->qicaifangshiArray.size())
            return;
        const QcfsPtr mode = self->qicaifangshiArray[size_t(index - 1)];
        // Every line of every kind gets the chosen mode.
        for (const MMShopCartKindGroup &group : self->shopCartKindArr) {
            for (const MMShopCartInfoPtr &line : group.lines) {
                if (line)
                    line->qcfs = mode;
            }
        }
        // The saved cart keeps the serving modes over a restart.
        cart().writePList();
        self->reloadShopCartView();
    });
}

void MMShopCartViewCtl::selectDeskClick()
{
    endHeadCountEditing();
    // Opening the table picker first closes the memo panel, so only one panel is open at a time.
    if (seatGroupView->isHidden()) {
        memoView->hide();
        updateTableState();
    } else {
        seatGroupView->hide();
    }
}

void MMShopCartViewCtl::selectMemoClick()
{
    endHeadCountEditing();
    // Opening the panel reloads the custom memo from the cart, so text typed but not submitted is
    // discarded.
    if (memoView->isHidden()) {
        seatGroupView->hide();
        editCustInputMemo->setText(cart().custInputMemo);
        tableMemoColl->reloadData();
        memoView->show();
        memoView->raise();
    } else {
        memoView->hide();
    }
}

QString MMShopCartViewCtl::memoSummary(const QString &custom, const std::vector<MemoInfoPtr> &memos)
{
    // Joins with commas, then drops the trailing comma. Custom "no ice" with "A" and "B" chosen
    // gives "no ice,A,B"; an empty custom memo with nothing chosen gives "".
    QString text = custom;
    if (!custom.isEmpty())
        text += QLatin1Char(',');
    for (const MemoInfoPtr &memo : memos) {
        if (memo && memo->isSelect)
            text += memo->memoInfoName + QLatin1Char(',');
    }
    if (text.endsWith(QLatin1Char(',')))
        text.chop(1);
    return text;
}

void MMShopCartViewCtl::onBtnSubmitClick()
{
    MMShopCartManage &c = cart();
    const QString custom = editCustInputMemo->text();
    // Only submitting writes the custom text and the chosen chips to the cart.
    c.custInputMemo = custom;
    c.tableMemoArr.clear();
    for (const MemoInfoPtr &memo : tableMemoArray) {
        if (memo && memo->isSelect)
            c.tableMemoArr.push_back(memo);
    }
    selectMemoLabel->setText(MemoLabel::oneLine(memoSummary(custom, tableMemoArray)));
    memoView->hide();
}

// Cancel only hides the panel; the cart's memo fields stay as they were.
void MMShopCartViewCtl::onBtnCancleClick() { memoView->hide(); }
