#pragma once
#include "model/FoodItem.h"
#include "model/MMPage.h"

#include <QColor>
#include <QWidget>
#include <functional>
#include <memory>

class FeesItemView;
class MMShopCartInfo;

// One page of the page-mode menu: a dish tile in each frame of the page's
// layout, dish i in frame i, the frames taken as the catalogue gives them
// (already scaled to the screen). The tiles' events reach the owner through
// the page view's four closures, read when the event happens.
class PageView : public QWidget
{
    Q_OBJECT
public:
    static constexpr qreal EDGE = 5;
    explicit PageView(QWidget *parent = nullptr);

    QColor brcolor = QColor::fromRgbF(0.98f, 0.98f, 0.98f, 1.0f);
    std::function<void(const FoodItemPtr &)> pageFoodAddClick;
    std::function<void(const FoodItemPtr &)> pageFoodImageClick;
    std::function<void(const std::shared_ptr<MMShopCartInfo> &shopCart, bool hasItem)> openCustom;
    std::function<void(const FoodItemPtr &)> foodPackageClick;

    // Lays the page out anew: the tiles of the previous layout go.
    void setPage(const MMPagePtr &page);
    MMPagePtr getPage() const { return m_page; }
    // Redraws every tile's cart state in place.
    void updateFeesItemView();
    // The tiles of the current layout, in frame order.
    QList<FeesItemView *> tiles() const;

private:
    MMPagePtr m_page;
};
