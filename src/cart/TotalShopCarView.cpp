/*
 * Builds the cart totals bar from a registered interface-file factory and keeps its two labels
 * splitting the bar's width. The first viewFromXib call registers the factory. The factory makes
 * the tinted bar with the count and money labels as its children. viewFromXib then lays the labels
 * out, and every resize lays them out again.
 */
#include "cart/TotalShopCarView.h"


namespace {

// The interface file: the bar with its two labels connected.
QList<QObject *> buildXib()
{
    auto *bar = new TotalShopCarView;
    bar->resize(1024, 85);
    bar->setAutoFillBackground(true);
    QPalette pal = bar->palette();
    pal.setColor(QPalette::Window, QColor(0xf7, 0xf2, 0xf2));
    bar->setPalette(pal);
    auto *count = new platform::FittingLabel(bar);
    count->setObjectName(QStringLiteral("allCountLable"));
    count->setStyleSheet(QStringLiteral("color: #555555; font-size: 18px;"));
    auto *money = new platform::FittingLabel(bar);
    money->setObjectName(QStringLiteral("totalMoney"));
    money->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    money->setStyleSheet(QStringLiteral("color: #530101; font-size: 24px; font-weight: bold;"));
    bar->allCountLable = count;
    bar->totalMoney = money;
    return {bar};
}

} // namespace

TotalShopCarView::TotalShopCarView(QWidget *parent)
    : BaseView(parent)
{
}

TotalShopCarView *TotalShopCarView::viewFromXib()
{
    // The function-local static runs the registration once, on the first call, before BaseView is
    // asked for the view; later calls skip it.
    static const bool registered = [] {
        BaseView::registerXib(QStringLiteral("TotalShopCarView"), buildXib);
        return true;
    }();
    Q_UNUSED(registered);
    TotalShopCarView *bar = BaseView::viewFromXib<TotalShopCarView>();
    if (bar)
        bar->layoutLabels();
    return bar;
}

void TotalShopCarView::resizeEvent(QResizeEvent *event)
{
    BaseView::resizeEvent(event);
    layoutLabels();
}

void TotalShopCarView::layoutLabels()
{
    const int h = height();
    // Each label is checked because a bar made in code has none. Example: at the built width 1024,
    // the count label spans x 24 to 512 (width 488) and the money label spans x 512 to 1000,
    // leaving 24 at each edge.
    if (allCountLable)
        allCountLable->setGeometry(24, 0, width() / 2 - 24, h);
    if (totalMoney)
        totalMoney->setGeometry(width() / 2, 0, width() / 2 - 24, h);
}
