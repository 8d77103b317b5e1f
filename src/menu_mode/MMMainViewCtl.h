#pragma once
#include "cart/MMShopCartInfo.h"
#include "menu_mode/MMPageCollectionView.h"
#include "menu_mode/MMTableView.h"
#include "model/FoodItem.h"
#include "model/MMPage.h"
#include "platform/FittingLabel.h"
#include "platform/Screen.h"

#include <QColor>
#include <QPointer>
#include <QString>
#include <tuple>
#include <vector>

class FullImageView;
class MMCustomView;
class MMImageView;
class PageView;
class QLabel;
class QPushButton;
class MenuData;

// The guest's menu: the pages of the base data one at a time in a paged
// view, each laid out by its page layout with a dish tile per frame; beside
// them the page list (one tab per dish kind with a page), the page number
// "n/m", the badge with the number of cart lines, the member area and the
// buttons back, cart ("已点") and directory (the floating dish picker). When
// it leaves the screen it refreshes the dishes' sold-out and limit marks.
class MMMainViewCtl : public platform::Screen, public MMTableViewDataSource, public MMPageCollectionDataSource
{
    Q_OBJECT
public:
    static constexpr const char *TAG = "MMMainViewCtl";

    explicit MMMainViewCtl(QWidget *parent = nullptr);
    ~MMMainViewCtl() override;

    MMPageCollectionView *collectionView = nullptr;
    MenuData &menuData;
    // The page list: kind code, kind name, order number of its first page.
    std::vector<std::tuple<QString, QString, int>> secondKindArray;
    std::vector<MMPagePtr> pageArray;
    int selectTag = 0;
    int nowPage = 0;
    QColor brcolor = QColor::fromRgbF(0.98f, 0.98f, 0.98f, 1.0f);
    bool _isRefreshlFees = false;
    platform::FittingLabel *labPageNumber = nullptr;
    QWidget *pageScrollView = nullptr; // hidden; its size is the page size
    MMTableView *pageTableView = nullptr;
    MMImageView *allItemCountImageView = nullptr;
    platform::FittingLabel *allItemCountLabel = nullptr;
    QPointer<QLabel> userPhone;
    QPointer<MMImageView> headerImage;
    QPushButton *btnBack = nullptr;
    QPushButton *btnSelected = nullptr;
    QPushButton *btnDirectory = nullptr;
    QWidget *vipArea = nullptr;

    // Made on first use over the whole screen and kept.
    FullImageView *fullImageView();
    QWidget *coverView();
    void removeCoverView();

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    void reload();
    void vipLoginClick();
    void setupChildViewController();
    void jumpToVipInfoVc();
    // Sends the sold-out and limit refresh; the pages are drawn again when
    // its list was applied.
    void asyncRefreshItemState();

    void onBtnBackClick();
    void onBtnSelectedClick() { selectedClick(); }
    void onBtnDirectoryClick();
    void updataPageNumber();
    void updatePageView();
    void updateAllItemCount();
    void foodImageClick(const FoodItemPtr &dish);
    void foodAddClick(const FoodItemPtr &dish);
    void selectedClick();
    void showCustomViewCtl(const MMShopCartInfoPtr &line, platform::Screen *viewController, bool hasItem);
    void showMMPackageViewCtl(const FoodItemPtr &dish);
    void scrollViewWillBeginDragging();
    void scrollViewDidEndDecelerating();

    // The member label rule: "会员登录" without a member, else the phone or
    // the card number.
    static QString memberLabelText();

    // The page list.
    int tableView_numberOfRowsInSection(MMTableView *table, int section) override;
    qreal tableView_heightForRowAtIndexPath(MMTableView *table, int section, int row) override;
    MMTableViewCell *tableView_cellForRowAtIndexPath(MMTableView *table, int section, int row) override;
    void tableView_didSelectRowAtIndexPath(MMTableView *table, int section, int row) override;
    // The pages.
    int collectionView_numberOfItemsInSection(MMPageCollectionView *view, int section) override;
    MMTableViewCell *collectionView_cellForItemAtIndexPath(MMPageCollectionView *view, int item) override;

    // The page views of the cells on screen.
    QList<PageView *> visiblePageViews() const;
    MMCustomView *customView() const;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    // Works the page list's rows out again when the list changes its size.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildView();
    void layoutView();
    void refreshFull();   // pages, count, and the collection reloaded
    void refreshCartClosed();
    // The page list's row of the kind of the page on screen drawn chosen,
    // and brought whole into the list's view.
    void chooseKindOfPageOnScreen();
    void showChosenKind();
    void deleteDish(MMCustomView *custom, const FoodItemPtr &dish);
    QPointer<FullImageView> m_fullImageView;
    QPointer<QWidget> m_coverView;
    QPointer<MMCustomView> m_custom;
    int m_pageListHeight = -1; // the list height its rows were worked out for
};

// Registers the page-mode menu's screens ("MMMainViewCtl",
// "MMFloatingViewCtl") with platform::ScreenRegistry by their TAG.
void registerMenuModeScreens();
