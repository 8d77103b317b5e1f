/*
 * Builds and runs the dish detail screen. The constructor creates every widget once, on frames
 * drawn on a 1024 x 768 design, and layoutView scales those frames to the screen on each resize.
 * viewDidLoad finds the cart line and catalogue place for the shown dish. viewWillAppear then
 * makes new spec-table and memo-collection objects bound to that line and fills in the picture,
 * name, price and memo text. Moving to another dish calls both again. Drags on the picture and the
 * left and right arrow keys become moves, and closing merges the cart before the screen is
 * dismissed.
 */
#include "dish/MenuFoodInfoViewCtl.h"

#include "cart/MemoLabel.h"
#include "cart/ShopCartOper.h"
#include "foundation/BlackBackView.h"
#include "dish/CollectionView.h"
#include "dish/DishImages.h"
#include "dish/FoodInfoMemoCollCell.h"
#include "dish/FoodInfoMemoCollDataSource.h"
#include "dish/FoodInfoMemoCollFlwoLyt.h"
#include "dish/FoodInfoSpecTabCell.h"
#include "dish/FoodInfoSpecTabDataSource.h"
#include "dish/FoodInfoSpecTabDelg.h"
#include "dish/FoodInfoText.h"
#include "dish/TableView.h"
#include "foundation/BundleImages.h"
#include "foundation/ImageHelper.h"
#include "foundation/MenuTools.h"
#include "model/MenuData.h"
#include "platform/ElidingLabel.h"

#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QtDebug>

namespace {

// A frame on the 1024 x 768 design, scaled to the screen.
QRect frame(int x, int y, int w, int h)
{
    // Each axis is scaled by its own factor and each value is rounded on its own. With scaleX at
    // 1.25, design x 592 becomes 740 and width 408 becomes 510.
    const float sx = MenuTools::scaleX();
    const float sy = MenuTools::scaleY();
    return QRect(qRound(x * sx), qRound(y * sy), qRound(w * sx), qRound(h * sy));
}

// The default type is QLabel, and the same setup serves ElidingLabel and FittingLabel. Plain text
// keeps dish names from being read as markup.
template <typename Label = QLabel>
Label *plainLabel(QWidget *parent, const QString &name, const QString &style)
{
    auto *label = new Label(parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setStyleSheet(style);
    return label;
}

QPushButton *button(QWidget *parent, const QString &name, const QString &title, const QString &style)
{
    auto *b = new QPushButton(title, parent);
    b->setObjectName(name);
    // Buttons never take focus, so the screen keeps it and still gets the arrow keys in
    // keyPressEvent.
    b->setFocusPolicy(Qt::NoFocus);
    b->setStyleSheet(style);
    return b;
}

// A read-only text that takes neither focus nor selection.
QPlainTextEdit *textView(QWidget *parent, const QString &name, const QString &style)
{
    auto *view = new QPlainTextEdit(parent);
    view->setObjectName(name);
    view->setReadOnly(true);
    // With no text interaction and no focus, there is no caret or selection. Only a vertical
    // scroll bar can appear, since the horizontal one is turned off.
    view->setTextInteractionFlags(Qt::NoTextInteraction);
    view->setFocusPolicy(Qt::NoFocus);
    view->setFrameShape(QFrame::NoFrame);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setStyleSheet(style);
    return view;
}

const char *const kRed = "#530101";

} // namespace

MenuFoodInfoViewCtl::MenuFoodInfoViewCtl(QWidget *parent)
    : platform::Screen(parent)
{
    setObjectName(QLatin1String(TAG));
    // Strong focus lets the screen itself receive key presses for moving between dishes.
    setFocusPolicy(Qt::StrongFocus);
    // Every widget member is created here, so the destructor and layoutView can use them without
    // null checks.
    buildView();
}

MenuFoodInfoViewCtl::~MenuFoodInfoViewCtl()
{
    // The table and the collection refer to these objects: let them forget
    // them before they go.
    tabSpecInfo->setDataSource(nullptr);
    tabSpecInfo->setDelegate(nullptr);
    collMemoInfo->setDataSource(nullptr);
    collMemoInfo->setDelegate(nullptr);
    qDebug().noquote().nospace() << "release " << this;
}

void MenuFoodInfoViewCtl::buildView()
{
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0xfa, 0xf7, 0xf2));
    setPalette(pal);

    // Top bar.
    auto *topBar = new QWidget(this);
    topBar->setObjectName(QStringLiteral("topBar"));
    topBar->setAutoFillBackground(true);
    QPalette bar = topBar->palette();
    // The same dark palette is applied to the bottom bar later in this method.
    bar.setColor(QPalette::Window, QColor(0x53, 0x01, 0x01));
    topBar->setPalette(bar);
    btnClose = button(topBar, QStringLiteral("btnClose"), QStringLiteral("返回"),
                      QStringLiteral("QPushButton { color: white; background: transparent; border: 1px solid white;"
                                     " border-radius: 6px; font-size: 18px; } QPushButton:pressed { background: #3a0000; }"));
    connect(btnClose, &QPushButton::clicked, this, [this] { onCloseBtnClick(); });
    auto *title = plainLabel(topBar, QStringLiteral("txtTitle"), QStringLiteral("color: white; font-size: 22px; font-weight: bold;"));
    title->setText(QStringLiteral("菜品详情"));
    title->setAlignment(Qt::AlignCenter);

    // The content that a move pushes aside.
    scrollView = new QWidget(this);
    scrollView->setObjectName(QStringLiteral("scrollView"));
    scrollView->setAutoFillBackground(true);
    QPalette content = scrollView->palette();
    content.setColor(QPalette::Window, QColor(0xfa, 0xf7, 0xf2));
    scrollView->setPalette(content);

    imgView = new QWidget(scrollView);
    imgView->setObjectName(QStringLiteral("imgView"));
    img = new QLabel(imgView);
    img->setObjectName(QStringLiteral("img"));
    img->setAlignment(Qt::AlignCenter);
    // The filter on the picture turns drags into moves. Installing it again in viewDidLoad does
    // not add a second copy, since Qt keeps one entry per filter object.
    img->installEventFilter(this);

    foodDescribeLabel = textView(scrollView, QStringLiteral("foodDescribeLabel"),
                                 QStringLiteral("QPlainTextEdit { color: #555555; font-size: 16px; background: transparent; }"));

    // A name longer than its lines shows the lines that stand whole and
    // ends the last in "…".
    foodName = plainLabel<platform::ElidingLabel>(scrollView, QStringLiteral("foodName"),
                          QStringLiteral("color: #222222; font-size: 30px; font-weight: bold;"));
    foodName->setWordWrap(true);
    foodOtherName = plainLabel<platform::ElidingLabel>(scrollView, QStringLiteral("foodOtherName"),
                                                       QStringLiteral("color: #8a8178; font-size: 17px;"));
    foodOtherName->setWordWrap(true);
    txtFoodPrice = plainLabel<platform::FittingLabel>(scrollView, QStringLiteral("txtFoodPrice"),
                              QStringLiteral("color: #d1171a; font-size: 28px; font-weight: bold;"));

    specImage = new QLabel(scrollView);
    specImage->setObjectName(QStringLiteral("specImage"));
    specImage->setPixmap(QPixmap::fromImage(DishImages::imageNamed(QStringLiteral("icon_spec"))));
    specLable = new QLabel(scrollView);
    specLable->setObjectName(QStringLiteral("specLable"));
    specLable->setTextFormat(Qt::PlainText);
    specLable->setText(QStringLiteral("规格"));
    specLable->setStyleSheet(QStringLiteral("font-size: 18px; font-weight: bold; color: #222222;"));

    tabSpecInfo = new TableView(scrollView);
    tabSpecInfo->setObjectName(QStringLiteral("tabSpecInfo"));
    // The table builds its spec cells through this factory, which is registered under the cell's
    // tag.
    tabSpecInfo->registerCell(QLatin1String(FoodInfoSpecTabCell::TAG),
                              [](QWidget *parent) { return new FoodInfoSpecTabCell(parent); });

    // The memo area.
    labRequestTitle = plainLabel(scrollView, QStringLiteral("labRequestTitle"),
                                 QStringLiteral("font-size: 18px; font-weight: bold; color: #222222;"));
    btnMemoImage = new QLabel(scrollView);
    btnMemoImage->setObjectName(QStringLiteral("btnMemoImage"));
    btnMemoImage->setPixmap(QPixmap::fromImage(DishImages::imageNamed(QStringLiteral("icon_memo"))));
    auto *memoBox = new QWidget(scrollView);
    memoBox->setObjectName(QStringLiteral("memoBox"));
    // The styled-background attribute makes the style sheet's white fill, border and rounded
    // corners get painted for this plain widget.
    memoBox->setAttribute(Qt::WA_StyledBackground);
    memoBox->setStyleSheet(QStringLiteral("QWidget#memoBox { background: white; border: 1px solid #e0d8ce; border-radius: 8px; }"));
    textViewMmo = textView(scrollView, QStringLiteral("textViewMmo"),
                           QStringLiteral("QPlainTextEdit { color: #530101; font-size: 18px; background: transparent; }"));
    viewNotice = plainLabel(scrollView, QStringLiteral("viewNotice"), QStringLiteral("color: #a79d92; font-size: 17px;"));
    // The cast relies on plainLabel having built a QLabel just above.
    static_cast<QLabel *>(viewNotice)->setText(QStringLiteral("点此选择口味、做法或填写备注"));
    static_cast<QLabel *>(viewNotice)->setAlignment(Qt::AlignCenter);
    collMemoInfo = new CollectionView(scrollView);
    collMemoInfo->setObjectName(QStringLiteral("collMemoInfo"));
    // The chip size and margins are raw pixels and are not scaled like the frames.
    collMemoInfo->itemSize = QSize(124, 44);
    collMemoInfo->sectionInset = QMargins(10, 10, 10, 10);
    collMemoInfo->registerCell(QLatin1String(FoodInfoMemoCollCell::TAG),
                               [](QWidget *parent) { return new FoodInfoMemoCollCell(parent); });
    // This borderless button covers the memo title and box together, so a tap anywhere there opens
    // the memo picker.
    btnItemRequest = button(scrollView, QStringLiteral("btnItemRequest"), QString(),
                            QStringLiteral("QPushButton { border: none; background: transparent; }"
                                           " QPushButton:pressed { background: rgba(83, 1, 1, 20); }"));
    connect(btnItemRequest, &QPushButton::clicked, this, [this] { onBtnEditMemoClick(); });
    // The white box is lowered under its siblings, so the memo text, the notice and the chips draw
    // on top of it.
    memoBox->lower();

    // The cart bar.
    auto *bottomBar = new QWidget(this);
    bottomBar->setObjectName(QStringLiteral("bottomBar"));
    bottomBar->setAutoFillBackground(true);
    bottomBar->setPalette(bar);
    btnShopCart = button(bottomBar, QStringLiteral("btnShopCart"), QString(),
                         QStringLiteral("QPushButton { background: #d1171a; border: none; border-radius: 38px; }"
                                        " QPushButton:pressed { background: #a51214; }"));
    btnShopCart->setIcon(QPixmap::fromImage(DishImages::imageNamed(QStringLiteral("icon_cart"))));
    btnShopCart->setIconSize(QSize(44, 44));
    connect(btnShopCart, &QPushButton::clicked, this, [this] { onBtnShopCartClick(); });
    txtShopCartItemNum = plainLabel<platform::FittingLabel>(bottomBar, QStringLiteral("txtShopCartItemNum"),
                                    QStringLiteral("color: #d1171a; background: white; border-radius: 14px;"
                                                   " font-size: 15px; font-weight: bold;"));
    txtShopCartItemNum->setAlignment(Qt::AlignCenter);
    // The badge overlaps the cart button, and taps pass through it to the button.
    txtShopCartItemNum->setAttribute(Qt::WA_TransparentForMouseEvents);
    btnShopCartInfo = button(bottomBar, QStringLiteral("btnShopCartInfo"), QString(),
                             QStringLiteral("QPushButton { color: white; background: transparent; border: none;"
                                            " font-size: 24px; font-weight: bold; text-align: left; }"));
    connect(btnShopCartInfo, &QPushButton::clicked, this, [this] { onBtnShopCartInfoClick(); });
    const QString round = QStringLiteral("QPushButton { color: white; background: transparent; border: 2px solid white;"
                                         " border-radius: 28px; font-size: 28px; font-weight: bold; }"
                                         " QPushButton:pressed { background: #3a0000; }");
    btnMulNum = button(bottomBar, QStringLiteral("btnMulNum"), QStringLiteral("－"), round);
    connect(btnMulNum, &QPushButton::clicked, this, [this] { onBtnMulNumClick(); });
    btnAddNum = button(bottomBar, QStringLiteral("btnAddNum"), QStringLiteral("＋"), round);
    connect(btnAddNum, &QPushButton::clicked, this, [this] { onBtnAddNumClick(); });
    txtShopCartNum = plainLabel<platform::FittingLabel>(bottomBar, QStringLiteral("txtShopCartNum"),
                                QStringLiteral("color: white; font-size: 28px; font-weight: bold;"));
    txtShopCartNum->setAlignment(Qt::AlignCenter);
    btnChgNum = button(bottomBar, QStringLiteral("btnChgNum"), QString(),
                       QStringLiteral("QPushButton { border: none; background: transparent; }"));
    // This invisible button lies over the count, so tapping the number opens the number pad.
    connect(btnChgNum, &QPushButton::clicked, this, [this] { onBtnChgNumClick(); });
    btnAddToShopCart = button(bottomBar, QStringLiteral("btnAddToShopCart"), QStringLiteral("加入购物车"),
                              QStringLiteral("QPushButton { color: #530101; background: #f6c343; border: none;"
                                             " border-radius: 28px; font-size: 22px; font-weight: bold; }"
                                             " QPushButton:pressed { background: #d9a62a; }"));
    // Adding to the cart uses the same handler as plus, so the first unit goes through the same
    // practice and limit checks.
    connect(btnAddToShopCart, &QPushButton::clicked, this, [this] { onBtnAddNumClick(); });
    btnSendPaper = button(bottomBar, QStringLiteral("btnSendPaper"), QStringLiteral("下单"),
                          QStringLiteral("QPushButton { color: white; background: #d1171a; border: none;"
                                         " border-radius: 10px; font-size: 24px; font-weight: bold; }"
                                         " QPushButton:pressed { background: #a51214; }"));
    connect(btnSendPaper, &QPushButton::clicked, this, [this] { onBtnSendPaperClick(); });

    // A hidden widget gets its resize event only once it is shown, so the layout is run here
    // directly as well.
    setGeometry(QRect(QPoint(0, 0), frame(0, 0, 1024, 768).size()));
    layoutView();
}

void MenuFoodInfoViewCtl::resizeEvent(QResizeEvent *event)
{
    platform::Screen::resizeEvent(event);
    // Frames are worked out again on every resize, reading the scale factors each time.
    layoutView();
}

void MenuFoodInfoViewCtl::layoutView()
{
    // The bars have no member pointers, so they are found by name among direct children only.
    if (auto *topBar = findChild<QWidget *>(QStringLiteral("topBar"), Qt::FindDirectChildrenOnly)) {
        topBar->setGeometry(frame(0, 0, 1024, 64));
        btnClose->setGeometry(frame(16, 12, 90, 40));
        if (auto *title = topBar->findChild<QLabel *>(QStringLiteral("txtTitle")))
            title->setGeometry(frame(312, 0, 400, 64));
    }
    scrollView->setGeometry(frame(0, 64, 1024, 604));
    imgView->setGeometry(frame(24, 16, 540, 405));
    img->setGeometry(QRect(QPoint(0, 0), imgView->size()));
    foodDescribeLabel->setGeometry(frame(24, 433, 540, 160));
    foodName->setGeometry(frame(592, 12, 408, 44));
    foodOtherName->setGeometry(frame(592, 56, 408, 26));
    txtFoodPrice->setGeometry(frame(592, 86, 408, 40));
    specImage->setGeometry(frame(590, 138, 20, 20));
    specLable->setGeometry(frame(616, 132, 384, 32));
    tabSpecInfo->setGeometry(frame(592, 168, 408, 180));
    labRequestTitle->setGeometry(frame(592, 360, 300, 30));
    btnMemoImage->setGeometry(frame(972, 361, 28, 28));
    if (auto *memoBox = scrollView->findChild<QWidget *>(QStringLiteral("memoBox")))
        memoBox->setGeometry(frame(592, 396, 408, 196));
    // The memo text and the notice share one frame; viewWillAppear decides which of them is
    // visible.
    textViewMmo->setGeometry(frame(602, 404, 388, 180));
    viewNotice->setGeometry(frame(602, 404, 388, 180));
    collMemoInfo->setGeometry(frame(592, 396, 408, 196));
    // The frame runs from 356 to 592 on the design, covering the title and the box. raise keeps it
    // above the chips, so when a dish has its own practices the button is made transparent to
    // mouse events for the chips to get taps.
    btnItemRequest->setGeometry(frame(592, 356, 408, 236));
    btnItemRequest->raise();

    if (auto *bottomBar = findChild<QWidget *>(QStringLiteral("bottomBar"), Qt::FindDirectChildrenOnly)) {
        bottomBar->setGeometry(frame(0, 668, 1024, 100));
        btnShopCart->setGeometry(frame(24, 12, 76, 76));
        txtShopCartItemNum->setGeometry(frame(82, 6, 28, 28));
        btnShopCartInfo->setGeometry(frame(120, 22, 320, 56));
        btnMulNum->setGeometry(frame(560, 22, 56, 56));
        txtShopCartNum->setGeometry(frame(620, 22, 112, 56));
        // This lies exactly over the count label so it can catch taps on the number.
        btnChgNum->setGeometry(frame(620, 22, 112, 56));
        btnAddNum->setGeometry(frame(736, 22, 56, 56));
        // The frame 560 to 792 spans the minus, count and plus group (736 + 56 = 792), and raise
        // lets it hide that group while it is visible.
        btnAddToShopCart->setGeometry(frame(560, 22, 232, 56));
        btnAddToShopCart->raise();
        btnSendPaper->setGeometry(frame(832, 20, 168, 60));
        // The badge is raised last, so it stays above the cart button it overlaps (x 82 to 110
        // against 24 to 100).
        txtShopCartItemNum->raise();
    }
    // The dimming view, when present, always covers the whole screen.
    if (atestView)
        atestView->setGeometry(rect());
}

// ---- Load and appearance ------------------------------------------------------

void MenuFoodInfoViewCtl::viewDidLoad()
{
    menuData = &MenuData::sharedInstance();
    shopCartIsShow = true;
    const std::shared_ptr<ShopCartOper> cart = menuData->shopCartOper;
    // The cart picks the line for this dish using nowOperactionShopCartInfo. The line stays null
    // when there is no cart or no dish.
    shopCartInfo = cart && foodInfo ? cart->shopCartInfoOf(foodInfo, nowOperactionShopCartInfo) : ShopCartInfoPtr();
    const std::vector<FirstKindPtr> noKinds;
    // With no catalogue, the place is looked up in an empty list.
    setPlace(DishMove::placeOf(menuData->foodInfoOper ? menuData->foodInfoOper->firstKindArr : noKinds, foodInfo.get()));
    img->installEventFilter(this);
    bottomShopCartInfo();
    // Set here only: the header follows the size the line has when the
    // screen loads (or moves), never cleared.
    if (shopCartInfo && shopCartInfo->selSpec && !shopCartInfo->selSpec->vipPrice.isEmpty() && specLable) {
        if (specImage)
            specImage->hide();
        // Rich text is switched on before the HTML is set, since the label was built for plain
        // text.
        specLable->setTextFormat(Qt::RichText);
        specLable->setText(FoodInfoText::memberHeaderHtml());
    }
}

void MenuFoodInfoViewCtl::viewWillAppear(bool animated)
{
    platform::Screen::viewWillAppear(animated);

    // New table and chip objects for the line; the old ones go once the
    // views no longer refer to them.
    auto specSource = std::make_unique<FoodInfoSpecTabDataSource>();
    specSource->foodInfo = foodInfo;
    specSource->shopCartInfo = shopCartInfo;
    auto specDelegate = std::make_unique<FoodInfoSpecTabDelg>();
    specDelegate->shopCartInfo = shopCartInfo;
    // The delegate keeps a back-pointer to this screen.
    specDelegate->controller = this;
    tabSpecInfo->setDataSource(specSource.get());
    tabSpecInfo->setDelegate(specDelegate.get());
    // The views are pointed at the new objects before the moves replace the old ones. If these
    // steps were swapped, the old objects would be freed while the table and the collection still
    // referred to them.
    foodInfoSpecTabDataSource = std::move(specSource);
    foodInfoSpecTabDlg = std::move(specDelegate);

    auto chipLayout = std::make_unique<FoodInfoMemoCollFlwoLyt>();
    chipLayout->shopCartInfo = shopCartInfo;
    chipLayout->controller = this;
    auto chipSource = std::make_unique<FoodInfoMemoCollDataSource>();
    chipSource->shopCartInfo = shopCartInfo;
    collMemoInfo->setDelegate(chipLayout.get());
    collMemoInfo->setDataSource(chipSource.get());
    foodInfoCollFlowDlg = std::move(chipLayout);
    foodInfoCollDataSource = std::move(chipSource);

    showPicture();

    foodDescribeLabel->setPlainText(foodInfo ? FoodInfoText::describeText(foodInfo->foodDescribe) : QString());
    // The description goes back to the top for each dish shown.
    foodDescribeLabel->verticalScrollBar()->setValue(0);

    foodName->setText(foodInfo ? foodInfo->name : QString());
    foodOtherName->setText(foodInfo ? foodInfo->other_Name : QString());

    txtFoodPrice->setText(foodInfo ? FoodInfoText::priceText(*foodInfo, shopCartInfo.get()) : QString());
    // The price is shown first and then hidden if the dish hides prices, so a label hidden for one
    // dish does not stay hidden for the next.
    txtFoodPrice->show();
    if (foodInfo && FoodInfoText::pricesHidden(*foodInfo))
        txtFoodPrice->hide();

    bottomShopCartInfo();

    const FoodItemPtr lineDish = shopCartInfo ? shopCartInfo->foodItem : FoodItemPtr();
    const bool ownRequests = lineDish && !lineDish->itemRequestList.empty();
    // When the line's dish has its own practices, the chips stand in for the picker: the memo
    // button is disabled and lets taps through. Otherwise the button opens the picker and the
    // notice shows only while the line has no memo.
    if (ownRequests) {
        collMemoInfo->show();
        labRequestTitle->setText(QStringLiteral("专属做法"));
        btnItemRequest->setEnabled(false);
        btnItemRequest->setAttribute(Qt::WA_TransparentForMouseEvents, true);
        btnMemoImage->hide();
        viewNotice->hide();
        textViewMmo->hide();
    } else {
        collMemoInfo->hide();
        labRequestTitle->setText(QStringLiteral("口味与做法"));
        btnItemRequest->setEnabled(true);
        btnItemRequest->setAttribute(Qt::WA_TransparentForMouseEvents, false);
        btnMemoImage->show();
        // A typed memo or any chosen memo counts as having a memo.
        const bool hasMemo = shopCartInfo && (!shopCartInfo->inputMemo.isEmpty() || !shopCartInfo->selMemoInfoArr.empty());
        viewNotice->setVisible(!hasMemo);
        textViewMmo->show();
    }
    // The memo text is filled in either case, even when it is hidden.
    textViewMmo->setPlainText(shopCartInfo ? MemoLabel::listText(shopCartInfo->selMemoInfoArr, shopCartInfo->inputMemo) : QString());

    // Both views reload after the new data sources are in place.
    collMemoInfo->reloadData();
    tabSpecInfo->reloadData();
}

void MenuFoodInfoViewCtl::showPicture()
{
    QImage picture;
    QString name = QStringLiteral("image_error.png");
    if (foodInfo) {
        // The picture is read from the config directory as the dish's name plus ".jpg". On failure
        // it is cleared, so the bundled error image is used below.
        const QString path = MenuTools::joinFileName(MenuTools::getConfigDir(), foodInfo->name + QStringLiteral(".jpg"));
        if (!path.isEmpty() && picture.load(path))
            name = foodInfo->name + QStringLiteral(".jpg");
        else
            picture = QImage();
    }
    if (picture.isNull())
        picture = BundleImages::imageNamed(QStringLiteral("image_error.png"));
    // The imageName property records which file is on show: the dish's own file or the error
    // image.
    img->setProperty("imageName", name);
    // Before the first layout the label can have no size, so the design size of 540 x 405 is used
    // instead.
    const QSize size = img->size().isEmpty() ? QSize(540, 405) : img->size();
    img->setPixmap(QPixmap::fromImage(ImageHelper::imageFillSize(picture, QSizeF(size))));
}

// ---- Close and dimming ----------------------------------------------------------

void MenuFoodInfoViewCtl::onCloseBtnClick()
{
    // The cart is merged before leaving, and only when there is a cart.
    if (const std::shared_ptr<ShopCartOper> cart = MenuData::sharedInstance().shopCartOper)
        cart->mergeShopCart();
    shopCartIsShow = false;
    dismiss(false);
}

void MenuFoodInfoViewCtl::createBlackBackView()
{
    // create and destroy both work through atestView, which layoutView keeps stretched over the
    // whole screen.
    BlackBackView::create(this, atestView);
}

void MenuFoodInfoViewCtl::destroyBlackBackView(bool animated)
{
    BlackBackView::destroy(atestView, animated);
}

void MenuFoodInfoViewCtl::showBtnState()
{
    // The count is hidden at zero, and only when a line exists.
    if (shopCartInfo)
        txtShopCartNum->setVisible(shopCartInfo->num != 0.0f);
}

// ---- Input: drags on the picture and the arrow keys ------------------------------

bool MenuFoodInfoViewCtl::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == img) {
        if (event->type() == QEvent::MouseButtonPress) {
            // The press is taken over so the picture never sees it, and the start point is kept
            // for the release.
            m_dragStart = static_cast<QMouseEvent *>(event)->position().toPoint();
            m_dragging = true;
            return true;
        }
        if (event->type() == QEvent::MouseButtonRelease && m_dragging) {
            m_dragging = false;
            const QPoint delta = static_cast<QMouseEvent *>(event)->position().toPoint() - m_dragStart;
            // The threshold scales with the screen width, and the larger axis wins. With a scaled
            // distance of 100, a drag of (-120, 30) is a left swipe and shows the next dish. Up
            // and down swipes reach handleSwipeGestureFromImage but match none of its branches.
            const int distance = qRound(SWIPE_DISTANCE * MenuTools::scaleX());
            if (qAbs(delta.x()) >= distance && qAbs(delta.x()) > qAbs(delta.y()))
                handleSwipeGestureFromImage(delta.x() < 0 ? SwipeLeft : SwipeRight);
            else if (qAbs(delta.y()) >= distance && qAbs(delta.y()) > qAbs(delta.x()))
                handleSwipeGestureFromImage(delta.y() < 0 ? SwipeUp : SwipeDown);
            // A release after a short drag is also taken over and does nothing.
            return true;
        }
    }
    // All other events, and anything aimed at other objects, go to the base class.
    return platform::Screen::eventFilter(watched, event);
}

void MenuFoodInfoViewCtl::keyPressEvent(QKeyEvent *event)
{
    // The right arrow goes on to the next dish, as a swipe to the left does.
    if (event->key() == Qt::Key_Right) {
        handleSwipeGestureFromImage(SwipeLeft);
        return;
    }
    if (event->key() == Qt::Key_Left) {
        // The left arrow goes back to the previous dish, as a swipe to the right does.
        handleSwipeGestureFromImage(SwipeRight);
        return;
    }
    // Other keys go to the base class.
    platform::Screen::keyPressEvent(event);
}
