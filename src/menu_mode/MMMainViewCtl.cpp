/*
 * Builds the guest's page-mode menu screen and keeps its page list, page number, cart badge and
 * member label in step with the pages. buildView makes the header, buttons, member area, page list
 * and badge. layoutView places them on a 1024 x 768 design scaled by MenuTools. viewDidLoad
 * derives the list rows from the base data's kinds matched to pages, then creates the paged
 * collection view; this screen is the data source of both views. The end of each scroll chooses
 * the kind row, sets the page number and refreshes nearby pages. Dish actions open the picture,
 * customisation, package, cart and picker screens, and their callbacks, guarded by QPointer,
 * redraw the badge and pages.
 */
#include "menu_mode/MMMainViewCtl.h"

#include "basedata/SoldOutRefresh.h"
#include "cart/VipScreensLink.h"
#include "foundation/AppConsole.h"
#include "foundation/Constance.h"
#include "foundation/HeaderBarButton.h"
#include "foundation/MenuTools.h"
#include "menu_mode/FeesItemView.h"
#include "menu_mode/FullImageView.h"
#include "menu_mode/MMCustomView.h"
#include "menu_mode/MMFloatingViewCtl.h"
#include "menu_mode/MMGestures.h"
#include "menu_mode/MMImageView.h"
#include "menu_mode/MMShopCartViewCtl.h"
#include "menu_mode/MMViews.h"
#include "menu_mode/MenuModeImages.h"
#include "menu_mode/MenuModeLinks.h"
#include "menu_mode/PageCell.h"
#include "menu_mode/PageTypeCell.h"
#include "menu_mode/PageView.h"
#include "model/MenuData.h"
#include "package/MMPackageViewCtl.h"
#include "model/UserInfoModel.h"
#include "platform/Alert.h"

#include <QEvent>
#include <QFocusEvent>
#include <QLabel>
#include <QPushButton>

// Each factory makes a new screen every time it is called, so every screen shown by TAG is a fresh
// instance.
void registerMenuModeScreens()
{
    platform::ScreenRegistry::add(QLatin1String(MMMainViewCtl::TAG), [] { return new MMMainViewCtl; });
    platform::ScreenRegistry::add(QLatin1String(MMFloatingViewCtl::TAG), [] { return new MMFloatingViewCtl; });
}

// menuData is a reference bound once to the shared instance. buildView runs here, so every widget
// the layout and callbacks use exists before the first resize or viewDidLoad.
MMMainViewCtl::MMMainViewCtl(QWidget *parent)
    : platform::Screen(parent)
    , menuData(MenuData::sharedInstance())
{
    setObjectName(QLatin1String(TAG));
    buildView();
}

MMMainViewCtl::~MMMainViewCtl()
{
    // No picture is decoded for pages that are gone.
    MenuModeImages::cancelPrefetch();
    appConsole(QStringLiteral("MMMainViewCtl release"));
}

// Widgets are created here with placeholder sizes. The layoutView call at the end sets their real,
// scaled frames, and layoutView runs again on every resize.
void MMMainViewCtl::buildView()
{
    // The header is kept in no field. layoutView finds it again through the object name
    // "headerBar", so renaming it stops it from being scaled.
    auto *header = new MMImageView(this);
    header->setObjectName(QStringLiteral("headerBar"));
    header->setImageNamed(QStringLiteral("pagesettingtopimage111.png"));
    header->setGeometry(0, 0, 1024, 60);

    btnBack = headerBarButton(this, QStringLiteral("btnBack"), QStringLiteral("返回"));
    // Each connection uses this screen as its context, so Qt drops it when the screen is destroyed
    // and the lambda never runs on a dead screen.
    connect(btnBack, &QPushButton::clicked, this, [this] { onBtnBackClick(); });
    btnDirectory = headerBarButton(this, QStringLiteral("btnDirectory"), QStringLiteral("目录"));
    connect(btnDirectory, &QPushButton::clicked, this, [this] { onBtnDirectoryClick(); });
    btnSelected = headerBarButton(this, QStringLiteral("btnSelected"), QStringLiteral("已点"));
    connect(btnSelected, &QPushButton::clicked, this, [this] { onBtnSelectedClick(); });

    labPageNumber = MMViews::fittingLabel(this, MMViews::systemFont(22, true), QColor(240, 216, 168), Qt::AlignHCenter);
    labPageNumber->setObjectName(QStringLiteral("labPageNumber"));

    vipArea = new QWidget(this);
    vipArea->setObjectName(QStringLiteral("vipArea"));
    // The recognizer covers the whole member area, so a tap on the icon or on the label opens the
    // login or the member centre.
    new MMTapRecognizer(vipArea, [this](MMTapRecognizer *) { vipLoginClick(); });
    headerImage = new MMImageView(vipArea);
    headerImage->setImageNamed(QStringLiteral("mmMemberHeader.png"));
    userPhone = MMViews::label(vipArea, MMViews::systemFont(20), Qt::white, Qt::AlignLeft);
    userPhone->setObjectName(QStringLiteral("userPhone"));
    userPhone->setText(QStringLiteral("会员登录"));

    pageScrollView = new QWidget(this);
    pageScrollView->setObjectName(QStringLiteral("pageScrollView"));

    pageTableView = new MMTableView(this);
    pageTableView->setObjectName(QStringLiteral("pageTableView"));
    // The filter lets eventFilter see the list's resizes, because row heights depend on the list's
    // viewport height.
    pageTableView->installEventFilter(this);

    allItemCountImageView = new MMImageView(this);
    allItemCountImageView->setObjectName(QStringLiteral("allItemCountImageView"));
    allItemCountImageView->setImageNamed(QStringLiteral("redtwo.png"));
    allItemCountLabel = MMViews::fittingLabel(allItemCountImageView, MMViews::systemFont(19), Qt::white, Qt::AlignCenter);
    allItemCountLabel->setObjectName(QStringLiteral("allItemCountLabel"));
    allItemCountLabel->setGeometry(0, -2, 35, 28);
    // collectionView does not exist yet at this point, so layoutView's guard on it matters on this
    // first call.
    layoutView();
}

void MMMainViewCtl::resizeEvent(QResizeEvent *event)
{
    platform::Screen::resizeEvent(event);
    layoutView();
}

// frame maps a design rectangle through the scale factors. For example, with sx = 1.25, btnBack's
// x of 8 becomes 10 and its width of 96 becomes 120.
void MMMainViewCtl::layoutView()
{
    // The screen's own views on the 1024 x 768 design, around the pages.
    const float sx = MenuTools::scaleX();
    const float sy = MenuTools::scaleY();
    auto frame = [&](QWidget *w, int x, int y, int wd, int ht) {
        w->setGeometry(qRound(x * sx), qRound(y * sy), qRound(wd * sx), qRound(ht * sy));
    };
    if (auto *header = findChild<MMImageView *>(QStringLiteral("headerBar")))
        frame(header, 0, 0, 1024, 60);
    frame(btnBack, 8, 8, 96, 44);
    frame(btnDirectory, 114, 8, 96, 44);
    frame(labPageNumber, 437, 8, 150, 44);
    frame(vipArea, 640, 6, 230, 50);
    // These two are placed in vipArea's own coordinates without scaling. userPhone fills the area
    // to the right of the 48-unit column that holds the icon.
    headerImage->setGeometry(0, 5, 40, 40);
    userPhone->setGeometry(48, 0, vipArea->width() - 48, vipArea->height());
    frame(btnSelected, 904, 8, 104, 44);
    frame(allItemCountImageView, 986, 0, 35, 28);
    // The placeholder of the page size, in design units.
    pageScrollView->setGeometry(5, 62, 973, 678);
    frame(pageTableView, 980, 62, 44, 678);
    // collectionView only exists after viewDidLoad, so before that resizes place everything except
    // the pages.
    if (collectionView)
        frame(collectionView, 5, 62, 973, 678);
    // The badge overlaps the cart button's right edge (986 versus 904 + 104) and is raised so it
    // is drawn over it.
    allItemCountImageView->raise();
}

void MMMainViewCtl::viewDidLoad()
{
    pageScrollView->hide();
    // pageArray becomes an empty list when there is no page manager, which gives zero pages and a
    // "1/0" page number.
    pageArray = menuData.mmPageManage ? menuData.mmPageManage->pageList : std::vector<MMPagePtr>();

    // The rows follow the base data's order of first kinds, then second kinds. Kinds that are
    // null, hidden ("2") or without a page are left out, and each kept kind appears once.
    secondKindArray.clear();
    if (menuData.foodInfoOper) {
        for (const FirstKindPtr &first : menuData.foodInfoOper->firstKindArr) {
            if (!first)
                continue;
            for (const SecondKindPtr &kind : first->secKindArr) {
                if (!kind || kind->skhidden == QLatin1String("2"))
                    continue;
                // Only the first page of the kind is looked at. If that page's nowIndex is
                // negative, the kind gets no row even when later pages of the same kind have valid
                // indexes.
                for (const MMPagePtr &page : pageArray) {
                    if (page && page->secondKindCode && *page->secondKindCode == kind->code) {
                        if (page->nowIndex >= 0)
                            secondKindArray.emplace_back(kind->code, kind->name, page->nowIndex);
                        break;
                    }
                }
            }
        }
    }

    MMViews::setBackgroundColor(this, brcolor);

    const float sx = MenuTools::scaleX();
    const float sy = MenuTools::scaleY();
    collectionView = new MMPageCollectionView(this);
    collectionView->setObjectName(QStringLiteral("collectionView"));
    collectionView->setItemSize(
        QSize(qRound(pageScrollView->width() * sx), qRound(pageScrollView->height() * sy)));
    collectionView->setGeometry(qRound(5 * sx), qRound(62 * sy), qRound(973 * sx), qRound(678 * sy));
    MMViews::setBackgroundColor(collectionView, Qt::white);
    collectionView->dataSource = this;
    collectionView->willBeginDragging = [this] { scrollViewWillBeginDragging(); };
    collectionView->didEndDecelerating = [this] { scrollViewDidEndDecelerating(); };
    collectionView->show();
    collectionView->raise();
    // The reload calls back into collectionView_numberOfItemsInSection and cellForItem, so
    // pageArray has to be filled before this point.
    collectionView->reloadData();

    pageTableView->dataSource = this;
    pageTableView->willBeginDragging = [this] { scrollViewWillBeginDragging(); };
    pageTableView->didEndDecelerating = [this] { scrollViewDidEndDecelerating(); };
    // The page list's reload reads secondKindArray, which is why that array is built first.
    pageTableView->reloadData();

    allItemCountImageView->hide();
    allItemCountLabel->hide();
    allItemCountImageView->raise();
    // The collection starts at offset 0, so the label shows "1/m".
    updataPageNumber();
    // The list starts on the kind of the first page, as a scroll to it would.
    chooseKindOfPageOnScreen();
    // The badge is hidden a few lines above and shown again here only if the cart already holds
    // something.
    updateAllItemCount();
    // The collection view gets focus so the arrow keys turn pages as soon as the menu opens.
    collectionView->setFocus(Qt::OtherFocusReason);
}

// Some examples: a member with no card gets "会员登录"; card "8001" with phone "138…" shows the phone;
// the same card with an empty phone shows "8001".
QString MMMainViewCtl::memberLabelText()
{
    const std::shared_ptr<UserInfoModel> member = UserInfoModel::shareInstance();
    if (member->card_no.isEmpty())
        return QStringLiteral("会员登录");
    return member->phone.isEmpty() ? member->card_no : member->phone;
}

void MMMainViewCtl::viewWillAppear(bool)
{
    const std::shared_ptr<UserInfoModel> member = UserInfoModel::shareInstance();
    // A member who logged in outside the page-mode menu is logged out here.
    if (!member->isLoginFromMenuModel)
        member->clearUserInfo();
    if (userPhone)
        userPhone->setText(memberLabelText());
}

void MMMainViewCtl::viewWillDisappear(bool) { asyncRefreshItemState(); }

// The reply can arrive after the screen is gone. The QPointer makes the callback do nothing then,
// and the pages are reloaded only when the outcome is Applied.
void MMMainViewCtl::asyncRefreshItemState()
{
    appConsole(QStringLiteral("MMMainViewCtl 定时器执行"));
    appConsole(QStringLiteral("执行定时器/刷新档案"));
    const QPointer<MMMainViewCtl> self(this);
    SoldOutRefresh::send([self](SoldOutRefresh::Outcome outcome) {
        if (self && outcome == SoldOutRefresh::Outcome::Applied && self->collectionView)
            self->collectionView->reloadData();
    });
}

void MMMainViewCtl::reload()
{
    if (collectionView)
        collectionView->reloadData();
}

FullImageView *MMMainViewCtl::fullImageView()
{
    // The picture view is built once, as a hidden child of this screen, and sized to the host
    // window. If there is no window it uses the screen's own rectangle, and that size is fixed
    // when it is created.
    if (!m_fullImageView) {
        QWidget *window = platform::ScreenHost::window();
        const QRect bounds = window ? window->rect() : rect();
        m_fullImageView = new FullImageView(bounds, this);
        m_fullImageView->hide();
    }
    return m_fullImageView;
}

QWidget *MMMainViewCtl::coverView()
{
    if (!m_coverView) {
        QWidget *window = platform::ScreenHost::window();
        // The cover is created with no parent and sized once to the window. A tap anywhere on it
        // hides it and detaches it again.
        m_coverView = new QWidget;
        m_coverView->setGeometry(window ? window->rect() : rect());
        new MMTapRecognizer(m_coverView, [this](MMTapRecognizer *) { removeCoverView(); });
    }
    return m_coverView;
}

void MMMainViewCtl::removeCoverView()
{
    // Calling coverView() here creates a cover if none exists, and then hides it at once.
    QWidget *cover = coverView();
    cover->hide();
    cover->setParent(nullptr);
}

// ---------------------------------------------------------------- pages

int MMMainViewCtl::collectionView_numberOfItemsInSection(MMPageCollectionView *, int) { return int(pageArray.size()); }

MMTableViewCell *MMMainViewCtl::collectionView_cellForItemAtIndexPath(MMPageCollectionView *view, int item)
{
    // A reused cell is resized and given its page again, and its four callbacks are assigned
    // afresh each time, which replaces those set for the page it showed before.
    auto *cell = qobject_cast<PageCell *>(view->dequeueReusableCell(QLatin1String(PageCell::TAG)));
    if (!cell)
        cell = new PageCell;
    cell->resize(view->itemSize());
    cell->setPage(pageArray[size_t(item)]);
    // The pages beside it are decoded meanwhile: turning to one draws it at once.
    QList<MenuModeImages::PictureRequest> next;
    // The next page is requested before the previous one. For item 0 only page 1 is added, because
    // -1 is outside the array.
    for (const int beside : {item + 1, item - 1}) {
        if (beside >= 0 && beside < int(pageArray.size()))
            next += FeesItemView::pictureRequests(pageArray[size_t(beside)]);
    }
    MenuModeImages::prefetchPictures(next);
    PageView *pageView = cell->pageView;
    const QPointer<MMMainViewCtl> self(this);
    pageView->pageFoodAddClick = [self](const FoodItemPtr &dish) {
        if (self)
            self->foodAddClick(dish);
    };
    pageView->pageFoodImageClick = [self](const FoodItemPtr &dish) {
        if (self)
            self->foodImageClick(dish);
    };
    pageView->openCustom = [self](const MMShopCartInfoPtr &line, bool hasItem) {
        if (self)
            self->showCustomViewCtl(line, self, hasItem);
    };
    pageView->foodPackageClick = [self](const FoodItemPtr &dish) {
        if (self)
            self->showMMPackageViewCtl(dish);
    };
    return cell;
}

QList<PageView *> MMMainViewCtl::visiblePageViews() const
{
    QList<PageView *> views;
    if (!collectionView)
        return views;
    // Only cells that are PageCells and have a page view are returned, so other reusable cells are
    // skipped.
    for (const auto &[item, cell] : collectionView->visibleItems()) {
        if (auto *pageCell = qobject_cast<PageCell *>(cell); pageCell && pageCell->pageView)
            views.append(pageCell->pageView);
    }
    return views;
}

void MMMainViewCtl::scrollViewWillBeginDragging() { _isRefreshlFees = true; }

// The order matters here. updatePageView reads nowPage, which is set by updataPageNumber just
// before it.
void MMMainViewCtl::scrollViewDidEndDecelerating()
{
    chooseKindOfPageOnScreen();
    updataPageNumber();
    updatePageView();
}

void MMMainViewCtl::chooseKindOfPageOnScreen()
{
    const int width = collectionView ? collectionView->width() : 0;
    // The page index is the offset divided by the page width, truncated. For example, offset 1946
    // with width 973 gives page index 2. A width of 0, before layout, gives index 0.
    const int i = width > 0 ? int(collectionView->contentOffsetX() / width) : 0;
    if (i < 0 || i >= int(pageArray.size()) || !pageArray[size_t(i)])
        return;
    const MMPagePtr &page = pageArray[size_t(i)];
    if (!page->secondKindCode)
        return;
    // The list is reloaded and scrolled only when the row changes, so scrolling within one kind's
    // pages leaves the list where the guest put it.
    for (int r = 0; r < int(secondKindArray.size()); ++r) {
        if (std::get<0>(secondKindArray[size_t(r)]) == *page->secondKindCode) {
            if (r != selectTag) {
                selectTag = r;
                pageTableView->reloadData();
                showChosenKind();
            }
            return;
        }
    }
}

void MMMainViewCtl::showChosenKind()
{
    if (selectTag < 0 || selectTag >= int(secondKindArray.size()))
        return;
    // Measured on the list's own size: its viewport is laid out only once
    // the list is on screen, and the first choice comes before that.
    const QRect row = pageTableView->rectForRowAtIndexPath(0, selectTag);
    const int view = pageTableView->maximumViewportSize().height();
    const int top = pageTableView->contentOffset();
    // The list scrolls by the smallest amount that shows the whole row. For example, with a view
    // of 678, top 0 and a row bottom of 700, the offset becomes 700 - 678 + 1 = 23.
    if (row.isNull() || view <= 0)
        return;
    if (row.top() < top)
        pageTableView->setContentOffset(row.top());
    else if (row.bottom() > top + view - 1)
        pageTableView->setContentOffset(row.bottom() - view + 1);
}

void MMMainViewCtl::updataPageNumber()
{
    const int width = collectionView ? collectionView->width() : 0;
    // Truncation makes a half-turned page count as the earlier one. For example, offset 1459.5 /
    // 973 = 1.5, which gives nowPage 2 and the label "2/m". nowPage is always 1-based.
    const qreal q = width > 0 ? collectionView->contentOffsetX() / width : 0;
    nowPage = int(q) + 1;
    labPageNumber->setText(QString::number(nowPage) + QStringLiteral("/") + QString::number(pageArray.size()));
}

void MMMainViewCtl::updatePageView()
{
    const int pages = int(pageArray.size());
    for (PageView *view : visiblePageViews()) {
        const MMPagePtr page = view->getPage();
        if (!page)
            continue;
        const int k = page->nowIndex;
        // A page's fee view is refreshed when its nowIndex equals nowPage or a neighbour of it.
        // nowPage - 1 is tried only from page 2 on, and nowPage + 1 only below the last page.
        if ((nowPage >= 2 && k == nowPage - 1) || k == nowPage || (nowPage < pages && k == nowPage + 1))
            view->updateFeesItemView();
    }
}

void MMMainViewCtl::updateAllItemCount()
{
    const auto cart = menuData.mmShopCartManage;
    // No cart counts as a total of 0. Any total that is not positive hides both the badge and its
    // number.
    const float n = cart ? cart->getShopCartTotal() : 0;
    if (n > 0) {
        allItemCountImageView->show();
        allItemCountLabel->show();
        allItemCountLabel->setText(MenuTools::quxiaoshudianhoudeling(MenuTools::floatStr(n)));
    } else {
        allItemCountImageView->hide();
        allItemCountLabel->hide();
    }
}

// ---------------------------------------------------------------- page list

int MMMainViewCtl::tableView_numberOfRowsInSection(MMTableView *, int) { return int(secondKindArray.size()); }

qreal MMMainViewCtl::tableView_heightForRowAtIndexPath(MMTableView *table, int, int)
{
    // The list's own size: its viewport is laid out only once the list is
    // on screen, and the first reload comes before that.
    const int height = table->maximumViewportSize().height();
    if (table == pageTableView)
        m_pageListHeight = height;
    // The list always shows 7.5 rows. For example, a viewport of 678 gives rows 90.4 high. The
    // height is also recorded so eventFilter can tell when the rows are out of date.
    return height / 7.5;
}

bool MMMainViewCtl::eventFilter(QObject *watched, QEvent *event)
{
    // The list is reloaded only after viewDidLoad has set the data source, and only when the
    // height differs from the one the rows were computed for. Resizes that keep the height do not
    // reload it again.
    if (watched == pageTableView && event->type() == QEvent::Resize && pageTableView->dataSource
        && pageTableView->maximumViewportSize().height() != m_pageListHeight) {
        pageTableView->reloadData();
        showChosenKind();
    }
    // The event is always passed on, so the list still handles its own resize.
    return platform::Screen::eventFilter(watched, event);
}

MMTableViewCell *MMMainViewCtl::tableView_cellForRowAtIndexPath(MMTableView *, int, int row)
{
    const auto &[code, name, index] = secondKindArray[size_t(row)];
    Q_UNUSED(index);
    // A new cell is made for every row with no dequeuing. It is given selectTag and its own row,
    // so it can draw itself as chosen or not.
    auto *cell = new PageTypeCell(QStringLiteral("cell"), selectTag, code, name, row, 0);
    cell->selectionStyle = MMTableViewCell::SelectionStyle::None;
    return cell;
}

void MMMainViewCtl::tableView_didSelectRowAtIndexPath(MMTableView *, int, int row)
{
    if (row < 0 || row >= int(secondKindArray.size()))
        return;
    // The row is chosen even when its page number is below 1, but in that case the pages stay
    // where they are.
    selectTag = row;
    const int p = std::get<2>(secondKindArray[size_t(row)]);
    if (p >= 1 && collectionView) {
        // For example, p = 3 with a width of 973 scrolls to offset 1946, which is the third page.
        // updataPageNumber then reads that offset back as page 3.
        collectionView->setContentOffsetX(qreal(p - 1) * collectionView->width());
        updataPageNumber();
        updatePageView();
    }
    pageTableView->reloadData();
    showChosenKind();
}

// ---------------------------------------------------------------- dish actions

void MMMainViewCtl::foodAddClick(const FoodItemPtr &) { updateAllItemCount(); }

void MMMainViewCtl::refreshFull()
{
    updatePageView();
    updateAllItemCount();
    if (collectionView) {
        collectionView->reloadData();
        // The collection view takes focus back from whatever screen just closed.
        collectionView->setFocus(Qt::OtherFocusReason); // the arrow keys turn pages again
    }
}

void MMMainViewCtl::refreshCartClosed()
{
    updateAllItemCount();
    if (collectionView)
        collectionView->reloadData();
    // fullImageView() creates the hidden picture view if none exists yet, so this call always has
    // a view to update.
    fullImageView()->updateView();
    fullImageView()->updateAllItemCount();
}

void MMMainViewCtl::foodImageClick(const FoodItemPtr &dish)
{
    FullImageView *picture = fullImageView();
    // The same picture view is reused, and its callbacks are replaced on each open with ones
    // guarded by the screen's QPointer.
    picture->setFoodItem(dish);
    const QPointer<MMMainViewCtl> self(this);
    picture->foodFullImageAddClick = [self](const FoodItemPtr &food) {
        if (self)
            self->foodAddClick(food);
    };
    picture->foodFullImageReturnClick = [self] {
        if (!self)
            return;
        self->updatePageView();
        self->updateAllItemCount();
        if (self->collectionView)
            self->collectionView->setFocus(Qt::OtherFocusReason);
    };
    picture->foodFullImageSelectedClick = [self] {
        if (self)
            self->selectedClick();
    };
    picture->openCustom = [self](const MMShopCartInfoPtr &line, bool hasItem) {
        if (self)
            self->showCustomViewCtl(line, self, hasItem);
    };
    picture->foodPackageClick = [self](const FoodItemPtr &food) {
        if (self)
            self->showMMPackageViewCtl(food);
    };
    picture->show();
    picture->raise();
    picture->setFocus(Qt::OtherFocusReason);
}

void MMMainViewCtl::deleteDish(MMCustomView *custom, const FoodItemPtr &dish)
{
    const QPointer<MMMainViewCtl> self(this);
    // The refresh runs only when the deletion is confirmed. It updates the picture view too,
    // because the dish may also be shown there.
    MMCustomView::confirmDelete(this, custom, dish, [self] {
        if (!self)
            return;
        self->updatePageView();
        self->updateAllItemCount();
        self->fullImageView()->updateView();
        self->fullImageView()->updateAllItemCount();
        if (self->collectionView)
            self->collectionView->reloadData();
    });
}

void MMMainViewCtl::showCustomViewCtl(const MMShopCartInfoPtr &line, platform::Screen *viewController, bool hasItem)
{
    const QPointer<MMMainViewCtl> self(this);
    // The pop-up is kept in a QPointer, so customView() and focusInEvent see it and get null once
    // it is destroyed.
    m_custom = MMCustomView::present(
        this, viewController, line, hasItem,
        [self](const QPointer<MMCustomView> &) {
            if (self)
                self->refreshFull();
        },
        [self](const QPointer<MMCustomView> &custom, const FoodItemPtr &dish) {
            if (self)
                self->deleteDish(custom, dish);
        },
        true);
}

void MMMainViewCtl::showMMPackageViewCtl(const FoodItemPtr &dish)
{
    const QPointer<MMMainViewCtl> self(this);
    MMPackageViewCtl::presentFrom(this, dish, [self] {
        if (self)
            self->refreshFull();
    });
}

void MMMainViewCtl::selectedClick()
{
    // Presented over the whole screen: the menu leaves the display (and so
    // refreshes the sold-out marks) until the cart closes; then it redraws
    // the badge, the pages and a picture left on screen under the cart.
    const QPointer<MMMainViewCtl> self(this);
    MMShopCartViewCtl::presentFrom(this, [self] {
        if (self)
            self->refreshCartClosed();
    });
}

void MMMainViewCtl::onBtnDirectoryClick()
{
    // A picker comes from MenuModeLinks when that returns an MMFloatingViewCtl, otherwise one is
    // built directly. Either way it is presented with the custom style.
    auto *picker = qobject_cast<MMFloatingViewCtl *>(MenuModeLinks::create(QLatin1String(MMFloatingViewCtl::TAG)));
    if (!picker)
        picker = new MMFloatingViewCtl;
    const QPointer<MMMainViewCtl> self(this);
    auto full = [self] {
        if (self)
            self->refreshFull();
    };
    // Closing the picker and refreshing it both lead to the same full refresh of the pages, the
    // badge and the collection.
    picker->closeFloating = full;
    picker->refreshFloating = full;
    picker->foodAddFloating = [self](const FoodItemPtr &dish) {
        if (self)
            self->foodAddClick(dish);
    };
    picker->selectItemFloating = [] {};
    present(picker, true, {}, platform::PresentationStyle::Custom);
}

void MMMainViewCtl::onBtnBackClick()
{
    // The controller value is reset before the dismissal starts.
    Constance::setNOW_Controller(0);
    dismiss(false);
}

// ---------------------------------------------------------------- member entry

void MMMainViewCtl::vipLoginClick() { setupChildViewController(); }

void MMMainViewCtl::setupChildViewController()
{
    // A member with a card number goes straight to the member centre, and the login is never
    // presented.
    if (!UserInfoModel::shareInstance()->card_no.isEmpty()) {
        jumpToVipInfoVc();
        return;
    }
    const QPointer<MMMainViewCtl> self(this);
    VipScreensLink::presentLogin(
        this, true,
        // Closed without a login: the label follows a member who is logged in now.
        [self] {
            // The label is changed only when a member is logged in, so closing the login without
            // one keeps "会员登录".
            if (self && self->userPhone && !UserInfoModel::shareInstance()->card_no.isEmpty())
                self->userPhone->setText(memberLabelText());
        },
        // After a login: the member centre, once the login has closed.
        [self] {
            if (self)
                self->jumpToVipInfoVc();
        });
}

void MMMainViewCtl::jumpToVipInfoVc()
{
    const QPointer<MMMainViewCtl> self(this);
    // The label is set again by the centre's callback, which can show a logout or a changed phone
    // number.
    VipScreensLink::presentCentre(this, [self] {
        if (self && self->userPhone)
            self->userPhone->setText(memberLabelText());
    });
}

MMCustomView *MMMainViewCtl::customView() const { return m_custom.data(); }

void MMMainViewCtl::focusInEvent(QFocusEvent *event)
{
    // The keyboard given back to the menu (a screen or an alert over it
    // closed) goes to what shows on top: the customisation pop-up, else the
    // dish picture, else the pages, whose arrow keys turn them.
    QWidget *holder = collectionView;
    if (m_custom && m_custom->isVisible())
        holder = m_custom;
    else if (m_fullImageView && m_fullImageView->isVisible())
        holder = m_fullImageView;
    // Before viewDidLoad there is no collection view, so when nothing else is showing no widget
    // gets the focus.
    if (holder)
        holder->setFocus(event->reason());
    platform::Screen::focusInEvent(event);
}
