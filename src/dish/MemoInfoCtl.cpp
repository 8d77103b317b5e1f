/*
 * The memo picker screen for one cart line: a title, a free-text field, a strip of practice-kind
 * buttons and a collection of that kind's memos. viewDidLoad fills in the text and title from the
 * line and builds the kind buttons, and the first kind is chosen while they are built. Each kind
 * choice makes a new data source and delegate for the collection, which the screen then owns.
 * Tapping tiles changes the line's chosen memos at once, but the typed text is written back only
 * when the done button closes the screen. shopCartInfo has to be set before viewDidLoad.
 */
#include "dish/MemoInfoCtl.h"

#include "dish/CollectionView.h"
#include "dish/MemoInfoCollCell.h"
#include "dish/MemoInfoCollDataSource.h"
#include "dish/MemoInfoCollFlowLyt.h"
#include "foundation/MenuTools.h"
#include "model/MenuData.h"
#include "platform/ElidingButton.h"
#include "platform/ScrollIndicators.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QtDebug>

namespace {

// Used for every kind button's border and for the chosen button's background.
const QColor kKindRed(245, 19, 49);

// Read anew on every call, so the layout and the buttons follow whatever kinds MenuData holds at
// that moment; with no memo store the list is empty.
std::vector<MemoKindPtr> practiceKinds()
{
    const std::shared_ptr<FoodMemoOper> memos = MenuData::sharedInstance().foodMemoOper;
    return memos ? memos->memoPracKind : std::vector<MemoKindPtr>{};
}

// A kind button's look: title colour, red border, and a background when one
// is given (none leaves it transparent).
void styleKindButton(QPushButton *button, const QColor &background, const QColor &title)
{
    // The colours are also kept as properties so that buttonBackground and buttonTitleColor can
    // report them later.
    button->setProperty("backgroundColor", background);
    button->setProperty("titleColor", title);
    // An invalid colour means no background at all.
    const QString back = background.isValid() ? background.name() : QStringLiteral("transparent");
    button->setStyleSheet(QStringLiteral("QPushButton { border: 1px solid %1; color: %2; background-color: %3;"
                                         " font-size: 18px; }")
                              .arg(kKindRed.name(), title.name(), back));
}

} // namespace

MemoInfoCtl::MemoInfoCtl(QWidget *parent)
    : platform::Screen(parent)
{
    setObjectName(QLatin1String(TAG));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0xfa, 0xf7, 0xf2));
    setPalette(pal);

    titleLable = new platform::ElidingLabel(this);
    titleLable->setObjectName(QStringLiteral("titleLable"));
    titleLable->setTextFormat(Qt::PlainText);
    titleLable->setStyleSheet(QStringLiteral("color: #530101; font-size: 26px; font-weight: bold;"));

    btnMemoClose = new QPushButton(QStringLiteral("完成"), this);
    btnMemoClose->setObjectName(QStringLiteral("btnMemoClose"));
    btnMemoClose->setFocusPolicy(Qt::NoFocus);
    btnMemoClose->setStyleSheet(QStringLiteral(
        "QPushButton { background: #530101; color: white; border: none; border-radius: 8px; font-size: 20px;"
        " font-weight: bold; } QPushButton:pressed { background: #3a0000; }"));
    connect(btnMemoClose, &QPushButton::clicked, this, [this] { onBtnMemoCloseClick(); });

    editCustMemo = new QLineEdit(this);
    editCustMemo->setObjectName(QStringLiteral("editCustMemo"));
    editCustMemo->setPlaceholderText(QStringLiteral("输入其他要求"));
    editCustMemo->setStyleSheet(QStringLiteral(
        "QLineEdit { border: 1px solid #c8c0b6; border-radius: 6px; padding: 0 10px; font-size: 20px;"
        " background: white; }"));

    scrollMemoKind = new QScrollArea(this);
    scrollMemoKind->setObjectName(QStringLiteral("scrollMemoKind"));
    scrollMemoKind->setFrameShape(QFrame::NoFrame);
    scrollMemoKind->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The kind buttons are as tall as the strip: its bar lies over them
    // rather than cut their lower part off and leave it to scroll up to.
    platform::useScrollIndicators(scrollMemoKind);
    // A tap on a kind button's foot chooses the kind, as on the tablet; the
    // strip scrolls with the wheel. The area keeps its bar in a container
    // of its own, which would take the tap as well.
    for (QWidget *bar = scrollMemoKind->horizontalScrollBar(); bar && bar != scrollMemoKind; bar = bar->parentWidget())
        bar->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The strip keeps the size memoKindScrollInfo gives it, so when there are many kinds it is
    // wider than the area and can scroll.
    scrollMemoKind->setWidgetResizable(false);
    scrollMemoKind->setFocusPolicy(Qt::NoFocus);
    m_kindStrip = new QWidget;
    m_kindStrip->setObjectName(QStringLiteral("kindStrip"));
    scrollMemoKind->setWidget(m_kindStrip);
    // The area, its viewport and the strip are all cleared so the screen's own background shows
    // behind the buttons.
    for (QWidget *w : {static_cast<QWidget *>(scrollMemoKind), scrollMemoKind->viewport(), m_kindStrip}) {
        QPalette clear = w->palette();
        clear.setColor(QPalette::Window, Qt::transparent);
        w->setPalette(clear);
    }

    memoInfoColl = new CollectionView(this);
    memoInfoColl->setObjectName(QStringLiteral("memoInfoColl"));
    // Twelve pixels between tiles and between rows of tiles.
    memoInfoColl->interitemSpacing = 12;
    memoInfoColl->lineSpacing = 12;
    memoInfoColl->registerCell(QLatin1String(MemoInfoCollCell::TAG),
                               [](QWidget *parent) { return new MemoInfoCollCell(parent); });
    // Laid out once here so the children have geometry before the first resize.
    viewDidLayoutSubviews();
}

MemoInfoCtl::~MemoInfoCtl()
{
    // The collection refers to the data source and delegate: let it forget
    // them before they go.
    memoInfoColl->setDataSource(nullptr);
    memoInfoColl->setDelegate(nullptr);
}

// The kind buttons are rebuilt each time this runs, and the layout is redone because the strip's
// visibility depends on how many kinds there are.
void MemoInfoCtl::viewDidLoad()
{
    if (shopCartInfo)
        editCustMemo->setText(shopCartInfo->inputMemo);
    if (shopCartInfo && shopCartInfo->foodItem)
        titleLable->setText(shopCartInfo->foodItem->name);
    memoKindScrollInfo();
    viewDidLayoutSubviews();
}

// The base handling runs first, then the layout is redone so the scaled widths follow the new
// size.
void MemoInfoCtl::resizeEvent(QResizeEvent *event)
{
    platform::Screen::resizeEvent(event);
    viewDidLayoutSubviews();
}

void MemoInfoCtl::viewDidLayoutSubviews()
{
    // Widths, heights and the done button's x use MenuTools' scale factors; the other offsets are
    // fixed pixels.
    const float sx = MenuTools::scaleX();
    const float sy = MenuTools::scaleY();
    titleLable->setGeometry(20, 14, qRound(700 * sx), 44);
    btnMemoClose->setGeometry(qRound(864 * sx), 20, qRound(140 * sx), 80);
    editCustMemo->setGeometry(20, 64, qRound(820 * sx), 46);
    scrollMemoKind->setGeometry(10, 120, qRound(1004 * sx), 50);
    const size_t kinds = practiceKinds().size();
    // With fewer than two kinds the strip is hidden and the memos move up into its place, 630 high
    // instead of 570 before scaling.
    if (kinds < 2) {
        scrollMemoKind->hide();
        memoInfoColl->setGeometry(10, 120, qRound(1004 * sx), qRound(630 * sy));
    } else {
        scrollMemoKind->show();
        memoInfoColl->setGeometry(10, 180, qRound(1004 * sx), qRound(570 * sy));
    }
}

void MemoInfoCtl::memoKindScrollInfo()
{
    // The old buttons are deleted before the selection is cleared, so selTasteMemoKind is never
    // left pointing at a deleted button.
    for (QPushButton *button : kindButtons())
        delete button;
    selTasteMemoKind = nullptr;
    const std::vector<MemoKindPtr> kinds = practiceKinds();
    // 130 pixels per kind; for example, 9 kinds make a strip 1170 wide that scrolls inside the
    // area.
    m_kindStrip->resize(int(130 * kinds.size()), 50);
    // With no kinds the collection keeps whatever data source and delegate it already had.
    if (kinds.empty())
        return;
    for (size_t i = 0; i < kinds.size(); ++i) {
        // A long kind name ends in "…" on its button.
        auto *button = new platform::ElidingButton(kinds[i] ? kinds[i]->kindName : QString(), m_kindStrip);
        button->setObjectName(QStringLiteral("memoKind%1").arg(i));
        button->setFocusPolicy(Qt::NoFocus);
        button->setGeometry(int(130 * i), 0, 130, 50);
        // The tag is the kind's index. It picks the kind on a tap and gives the order in
        // kindButtons.
        button->setProperty("tag", int(i));
        styleKindButton(button, QColor(), kKindRed);
        connect(button, &QPushButton::clicked, this, [this, button] { onBtnMemoKindClick(button); });
        // The first kind is chosen while the buttons are still being made, before the later ones
        // exist.
        if (i == 0)
            onBtnMemoKindClick(button);
        button->show();
    }
}

void MemoInfoCtl::onBtnMemoKindClick(QPushButton *sender)
{
    if (!sender)
        return;
    // New objects are made for each choice. The collection is pointed at them before the moves
    // below free the old ones, so it never holds a freed pointer.
    auto dataSource = std::make_unique<MemoInfoCollDataSource>();
    auto flowLyt = std::make_unique<MemoInfoCollFlowLyt>();
    // The button chosen before gets a white background, unlike the transparent look of a button
    // never chosen.
    if (selTasteMemoKind)
        styleKindButton(selTasteMemoKind, QColor(Qt::white), kKindRed);
    selTasteMemoKind = sender;
    styleKindButton(sender, kKindRed, QColor(Qt::white));
    const std::vector<MemoKindPtr> kinds = practiceKinds();
    const int tag = sender->property("tag").toInt();
    // A tag out of range gives a null kind, which shows no memos.
    const MemoKindPtr kind = tag >= 0 && tag < int(kinds.size()) ? kinds[size_t(tag)] : MemoKindPtr();
    dataSource->memoKind = kind;
    dataSource->showCartInfo = shopCartInfo;
    flowLyt->memoKind = kind;
    flowLyt->showCartInfo = shopCartInfo;
    memoInfoColl->setDataSource(dataSource.get());
    memoInfoColl->setDelegate(flowLyt.get());
    memoInfoCollDataSource = std::move(dataSource);
    memoInfoCollFlowLyt = std::move(flowLyt);
    memoInfoColl->reloadData();
}

void MemoInfoCtl::onBtnMemoCloseClick()
{
    // Only the done button stores the typed text; the chosen memos were already changed on the
    // line as each tile was tapped.
    if (shopCartInfo)
        shopCartInfo->inputMemo = editCustMemo->text();
    dismiss(false);
}

QList<QPushButton *> MemoInfoCtl::kindButtons() const
{
    // Only push buttons that are direct children of the strip, sorted by tag so the list follows
    // the kinds' order.
    QList<QPushButton *> buttons = m_kindStrip->findChildren<QPushButton *>(QString(), Qt::FindDirectChildrenOnly);
    std::sort(buttons.begin(), buttons.end(), [](const QPushButton *a, const QPushButton *b) {
        return a->property("tag").toInt() < b->property("tag").toInt();
    });
    return buttons;
}

QColor MemoInfoCtl::buttonBackground(const QPushButton *button)
{
    // A button whose property was never set gives an invalid colour.
    return button ? button->property("backgroundColor").value<QColor>() : QColor();
}

QColor MemoInfoCtl::buttonTitleColor(const QPushButton *button)
{
    return button ? button->property("titleColor").value<QColor>() : QColor();
}
