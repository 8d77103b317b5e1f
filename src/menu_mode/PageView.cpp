/*
 * Lays out one page of dish tiles. setPage retires the previous tiles, prepares the page's
 * pictures, then creates one FeesItemView per frame and wires its four events to this view's
 * closures. tiles() lists only live tiles, skipping those that are marked removed but not yet
 * deleted, and updateFeesItemView refreshes each of them in place.
 */
#include "menu_mode/PageView.h"

#include "cart/MMShopCartInfo.h"
#include "foundation/AppConsole.h"
#include "menu_mode/FeesItemView.h"

#include <QPointer>

PageView::PageView(QWidget *parent)
    : QWidget(parent)
{
}

QList<FeesItemView *> PageView::tiles() const
{
    QList<FeesItemView *> list;
    for (QObject *child : children()) {
        auto *tile = qobject_cast<FeesItemView *>(child);
        if (tile && !tile->property("mmRemoved").toBool())
            list.append(tile);
    }
    return list;
}

void PageView::setPage(const MMPagePtr &page)
{
    m_page = page;
    // The old tiles go later: the tap that leads here may still run in one.
    for (QObject *child : children()) {
        if (auto *widget = qobject_cast<QWidget *>(child)) {
            widget->hide();
            // With this mark, tiles() skips the old tile while it waits for deferred deletion.
            widget->setProperty("mmRemoved", true);
            widget->deleteLater();
        }
    }
    if (!page || !page->pageMode)
        return;
    // The page's pictures not kept yet are decoded side by side first.
    MenuModeImages::preparePictures(FeesItemView::pictureRequests(page));
    const auto &frames = page->pageMode->frameList;
    const qsizetype count = frames.size();
    // The closures capture a guarded pointer, so an event from a tile that outlives this view does
    // nothing.
    QPointer<PageView> self(this);
    for (qsizetype i = 0; i < count; ++i) {
        // When a page has fewer dishes than frames, the extra frames stay empty and the overrun is
        // logged.
        if (i >= frames.size() || i >= qsizetype(page->foodItemList.size())) {
            appConsole(QStringLiteral("数组越界"));
            continue;
        }
        auto *tile = new FeesItemView(frames[i], this);
        tile->setFoodItem(page->foodItemList[size_t(i)], page);
        // Each closure reads this view's callback when the event fires, so a callback set after
        // setPage still takes effect.
        tile->foodAddClick = [self](const FoodItemPtr &dish) {
            if (self && self->pageFoodAddClick)
                self->pageFoodAddClick(dish);
        };
        tile->foodImageClick = [self](const FoodItemPtr &dish) {
            if (self && self->pageFoodImageClick)
                self->pageFoodImageClick(dish);
        };
        tile->openCustom = [self](const std::shared_ptr<MMShopCartInfo> &line, bool hasItem) {
            if (self && self->openCustom)
                self->openCustom(line, hasItem);
        };
        tile->foodPackageClick = [self](const FoodItemPtr &dish) {
            if (self && self->foodPackageClick)
                self->foodPackageClick(dish);
        };
        tile->show();
    }
}

void PageView::updateFeesItemView()
{
    for (FeesItemView *tile : tiles())
        tile->updateView();
}
