#pragma once
#include "cart/MMShopCartInfo.h"
#include "menu_mode/MMTableView.h"
#include "model/FoodItem.h"
#include "model/MMPage.h"
#include "platform/Screen.h"

#include <QColor>
#include <QPointer>
#include <QString>
#include <functional>
#include <vector>

class FullImageView;
class MMCustomView;
class QLineEdit;
class QPushButton;
class QWidget;

// The floating dish picker over the page-mode menu: the dish kinds of the
// pages (in catalogue order), the dishes of the chosen kind, and a search
// over every dish placed on a page by code, brief code or name, letter case
// ignored. A dish row adds its dish or opens its customisation or set-meal
// chooser; a tap on a row shows the dish's full-screen picture.
class MMFloatingViewCtl : public platform::Screen, public MMTableViewDataSource
{
    Q_OBJECT
public:
    static constexpr const char *TAG = "MMFloatingViewCtl";

    explicit MMFloatingViewCtl(QWidget *parent = nullptr);
    ~MMFloatingViewCtl() override;

    struct KindEntry
    {
        QString code;
        QString name;
        std::vector<FoodItemPtr> dishes;
    };

    std::vector<KindEntry> secondKindArray;
    std::vector<MMPagePtr> pageArray;
    std::vector<FoodItemPtr> searchPageArray;
    int selectTypeIndex = 0;
    int selectItemIndex = 0;
    // The dimmed background: the host's backdrop of a custom presentation
    // draws it; the screen itself stays clear.
    QColor brcolor = QColor::fromRgbF(0, 0, 0, 0.5f);
    QLineEdit *searchBar = nullptr;
    MMTableView *typeTableView = nullptr;
    MMTableView *itemTableView = nullptr;
    QPushButton *backButton = nullptr;
    QWidget *panel = nullptr;
    std::function<void()> closeFloating;
    std::function<void()> selectItemFloating;
    std::function<void(const FoodItemPtr &)> foodAddFloating;
    std::function<void()> refreshFloating;

    // Created on first use with the bounds of the screen.
    FullImageView *fullImageView();

    void viewDidLoad() override;
    void foodImageClick(const FoodItemPtr &dish);
    void selectedClick();
    void backClick();
    void closeView();
    void sortClick() {}
    void showCustomViewCtl(const MMShopCartInfoPtr &line, platform::Screen *viewController, bool hasItem);
    void showMMPackageViewCtl(const FoodItemPtr &dish);
    void searchBar_textDidChange(const QString &text);

    int tableView_numberOfRowsInSection(MMTableView *table, int section) override;
    qreal tableView_heightForRowAtIndexPath(MMTableView *table, int section, int row) override;
    MMTableViewCell *tableView_cellForRowAtIndexPath(MMTableView *table, int section, int row) override;
    void tableView_didSelectRowAtIndexPath(MMTableView *table, int section, int row) override;

    // The customisation pop-up on screen, if any.
    MMCustomView *customView() const;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    // One place of a dish on a page, with the texts the search compares.
    struct SearchKey
    {
        FoodItemPtr dish;
        QString code;
        QString briefCode;
        QString name;
        QString all; // code, brief code and name, lowercased, kept apart by kSeparator
    };
    static constexpr char16_t kSeparator = u'\x1f';
    void buildView();
    void layoutView();
    void reloadItems();
    void deleteDish(MMCustomView *custom, const FoodItemPtr &dish);

    std::vector<SearchKey> m_searchKeys;
    bool m_emptyingSearch = false; // a kind tap empties the field: no search
    QPointer<FullImageView> m_fullImageView;
    QPointer<MMCustomView> m_custom;
};
