#include "menu_mode/FeesItemView.h"

#include "cart/MMShopCartInfo.h"
#include "foundation/MenuTools.h"
#include "menu_mode/DishAddRule.h"
#include "menu_mode/MMGestures.h"
#include "menu_mode/MMImageView.h"
#include "menu_mode/MMViews.h"
#include "menu_mode/MenuModeImages.h"
#include "model/MenuData.h"
#include "platform/LabelText.h"
#include "platform/TextInk.h"

#include <QLabel>
#include <QtMath>
#include <cmath>

namespace {

QRect rounded(qreal x, qreal y, qreal w, qreal h)
{
    return QRect(qRound(x), qRound(y), qMax(0, qRound(w)), qMax(0, qRound(h)));
}

const QString kOnePictureLayout = QStringLiteral("一图");

// The room left between a name's "…" and the price after it.
constexpr int kNameGap = 6;

// How far a row's cart badge and name stand right of where the tablet puts
// them: the badge would stand 8 points past the row's left edge.
constexpr int kBadgeShift = 8;

// The picture view of a tile in frame.
QRect pictureViewOf(const QRectF &frame)
{
    return rounded(FeesItemView::EDGE, FeesItemView::EDGE, frame.width() - 10, frame.height() - 10);
}

} // namespace

FeesItemView::FeesItemView(const QRectF &frame, QWidget *parent)
    : QWidget(parent)
    , shopCartManage(MenuData::sharedInstance().mmShopCartManage)
{
    setGeometry(rounded(frame.x(), frame.y(), frame.width(), frame.height()));
    const qreal w = frame.width();
    const qreal h = frame.height();

    rootImageView = new MMImageView(this);
    rootImageView->setGeometry(pictureViewOf(frame));
    rootImageView->setUserInteractionEnabled(true);
    new MMTapRecognizer(rootImageView, [this](MMTapRecognizer *r) { rootHandleTapGesture(r); });
    const qreal rw = w - 10;

    backView = new QWidget(this);
    backView->setGeometry(rounded(EDGE, h - 65, w - 10, 60));
    MMViews::setBackgroundColor(backView, MMViews::rgba(0, 0, 0, 0.6));
    backView->setAttribute(Qt::WA_TransparentForMouseEvents, true);
    const qreal bw = w - 10;

    const QString chalkboard = QStringLiteral("Chalkboard SE");
    const QString futura = QStringLiteral("Futura");
    nameLabel = MMViews::label(backView, MMViews::font(chalkboard, 22), Qt::white, Qt::AlignLeft);
    nameLabel->setGeometry(rounded(5, 0, 0.625 * bw, 30));
    priceLabel = MMViews::fittingLabel(backView, MMViews::font(futura, 20), Qt::white, Qt::AlignRight);
    priceLabel->setGeometry(rounded(0.625 * bw, 0, 0.5 * bw, 30));
    vipPriceLable = MMViews::fittingLabel(backView, MMViews::font(chalkboard, 20), Qt::red, Qt::AlignRight);
    vipPriceLable->setGeometry(rounded(0, 0, 0.5 * bw - 30, 30));

    clickButton = new QWidget(this);
    clickButton->setGeometry(rounded(rw - 62, 3, 72, 72));
    new MMTapRecognizer(clickButton, [this](MMTapRecognizer *r) { clickHandleTapGesture(r); });
    // The button's picture lies under it in the tile, not in it: the
    // sold-out circle stands past the button's left and lower edges.
    clickImage = new MMImageView(this);
    clickImage->stackUnder(clickButton);
    placeClickImage(QRect(0, 0, 70, 70));
    clickLabel = MMViews::fittingLabel(clickButton, MMViews::systemFont(19), Qt::white, Qt::AlignRight);
    clickLabel->setGeometry(0, 19, 60, 30);

    aaImageView3 = new MMImageView(this);
    aaImageView3->setGeometry(rounded(rw - 28, 0, 35, 28));
    aaImageView3->setImageNamed(QStringLiteral("redtwo.png"));
    aaImageView3->hide();
    aaLabel3 = MMViews::fittingLabel(aaImageView3, MMViews::systemFont(19), Qt::white, Qt::AlignCenter);
    aaLabel3->setGeometry(0, -2, 35, 28);
    aaLabel3->hide();

    // A frame too low for a picture gives a white text row.
    if (h - 10 < 100) {
        m_rowTile = true;
        rootImageView->hide();
        backView->setGeometry(rounded(EDGE, h - 70, w - 10, 60));
        MMViews::setBackgroundColor(backView, Qt::white);
        // The name starts past the badge, which stands whole in the row.
        nameLabel->setGeometry(rounded(25 + kBadgeShift, 0, 0.625 * bw - kBadgeShift, 50));
        MMViews::setTextColor(nameLabel, Qt::black);
        nameLabel->setFont(MMViews::font(chalkboard, 28));
        priceLabel->setGeometry(rounded(bw - 200, 0, 140, 50));
        MMViews::setTextColor(priceLabel, Qt::black);
        priceLabel->setFont(MMViews::font(futura, 25));
        clickButton->setGeometry(rounded(EDGE, h - 70, w - 10, 60));
        clickImage->hide();
        clickLabel->hide();
        // At the row's left edge: 8 points further left, as the tablet
        // places it, the row would cut the badge and a count of two digits.
        aaImageView3->setGeometry(-8 + kBadgeShift, 10, 35, 35);
        aaLabel3->setGeometry(0, 2, 35, 28);
    }
    m_nameRoom = nameLabel->geometry();
    // The badge lies over the button.
    aaImageView3->raise();
}

void FeesItemView::placeClickImage(const QRect &frame)
{
    clickImage->setGeometry(frame.translated(clickButton->pos()));
}

void FeesItemView::placeName()
{
    // A price on the name's line is right-aligned in a label that reaches
    // back under the name's room, or starts inside it: the name ends in "…"
    // before the price's text begins.
    QRect room = m_nameRoom;
    for (const platform::FittingLabel *number : {priceLabel, vipPriceLable}) {
        if (number->isHidden() || number->text().isEmpty())
            continue;
        const QRect box = number->geometry();
        if (box.top() > room.bottom() || box.bottom() < room.top())
            continue; // on the other line
        const QRectF ink = platform::textInk(number->shownText(), number->shownFont(), number,
                                             platform::labelTextRect(number), platform::labelDrawFlags(number))
                               .translated(box.topLeft());
        if (!ink.isEmpty())
            room.setRight(qMax(room.left() - 1, qMin(room.right(), qFloor(ink.left()) - kNameGap)));
    }
    nameLabel->setGeometry(room);
}

namespace {
// The files that may hold a tile's picture, in the order they are tried.
QStringList pictureCandidates(const FoodItem &dish, const MMPagePtr &page)
{
    // A one-picture page shows the dish's landscape picture, named in full
    // by the base data; any other page the tile picture that the picture
    // load made for the dish ("<name>.jpg").
    const QString configDir = MenuTools::getConfigDir();
    QStringList candidates;
    if (page && page->pageMode && page->pageMode->name == kOnePictureLayout && !dish.horizontal_picture.isEmpty())
        candidates << MenuTools::joinFileName(configDir, dish.horizontal_picture);
    candidates << MenuTools::joinFileName(configDir, dish.name + QStringLiteral(".jpg"));
    return candidates;
}

} // namespace

QList<MenuModeImages::PictureRequest> FeesItemView::pictureRequests(const MMPagePtr &page)
{
    QList<MenuModeImages::PictureRequest> requests;
    if (!page || !page->pageMode)
        return requests;
    const auto &frames = page->pageMode->frameList;
    for (qsizetype i = 0; i < frames.size() && i < qsizetype(page->foodItemList.size()); ++i) {
        const FoodItemPtr &dish = page->foodItemList[size_t(i)];
        const QRect view = pictureViewOf(frames[i]);
        if (!dish || view.height() < 100)
            continue;
        requests.append({pictureCandidates(*dish, page), view.size()});
    }
    return requests;
}

void FeesItemView::setFoodItem(const FoodItemPtr &foodItem, const MMPagePtr &page)
{
    foodInfo = foodItem;
    if (!foodInfo)
        return;
    nameLabel->setText(foodInfo->name);
    rootImageView->setContentMode(MMImageView::ContentMode::ScaleAspectFit);

    if (rootImageView->height() >= 100) {
        const QStringList candidates = pictureCandidates(*foodInfo, page);
        m_picturePath.clear();
        QPixmap picture;
        for (const QString &path : std::as_const(candidates)) {
            if (path.isEmpty())
                continue;
            picture = MenuModeImages::readPicture(path);
            if (!picture.isNull()) {
                m_picturePath = path;
                break;
            }
        }
        if (m_picturePath.isEmpty())
            picture = MenuModeImages::named(QStringLiteral("image_error.png"));
        rootImageView->setImage(picture);
    }

    if (!foodInfo->foodSpec.empty() && foodInfo->foodSpec.front()) {
        const FoodItemSpec &spec = *foodInfo->foodSpec.front();
        const qreal bw = backView->width();
        priceLabel->move(qRound(0.5 * bw - 10), 0);
        if (!spec.vipPrice.isEmpty()) {
            vipPriceLable->setText(QStringLiteral("会员价 ") + spec.vipPrice + QStringLiteral("/") + spec.unit);
            vipPriceLable->show();
            priceLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            if (!m_rowTile) {
                // The lower line of the strip: price left, member price right.
                priceLabel->setGeometry(5, nameLabel->geometry().bottom() + 1, priceLabel->width(),
                                        priceLabel->height());
                vipPriceLable->setGeometry(qRound(0.5 * bw), priceLabel->y(), vipPriceLable->width(),
                                           vipPriceLable->height());
            } else {
                priceLabel->setGeometry(qRound(bw - 360), 0, 180, 50);
                // Ends at the strip's right edge, which would cut its text.
                const int vipX = priceLabel->geometry().right() + 1 + 10;
                vipPriceLable->setGeometry(vipX, priceLabel->y() + 10, qBound(0, backView->width() - vipX, 180), 30);
            }
            priceLabel->setText(QStringLiteral("原价") + spec.price + QStringLiteral("/") + spec.unit);
        } else {
            vipPriceLable->hide();
            priceLabel->setText(spec.price + QStringLiteral("/") + spec.unit);
        }
    }
    placeName();
    updateView();
}

void FeesItemView::updateView()
{
    if (!foodInfo)
        return;
    const MMShopCartInfoPtr line = shopCartManage ? shopCartManage->getShopCartInfoWithFoodItem(foodInfo) : nullptr;
    const DishAddRule::ButtonState state = DishAddRule::buttonState(*foodInfo, line.get());
    placeClickImage(QRect(0, 0, 70, 70));
    if (state.inCart)
        aaLabel3->setText(state.countText);
    aaImageView3->setVisible(state.countShown);
    aaLabel3->setVisible(state.countShown);
    clickLabel->setText(state.title);
    switch (state.look) {
    case DishAddRule::ButtonState::Look::Add:
        clickImage->setImageNamed(QStringLiteral("clickFeesImage.png"));
        break;
    case DishAddRule::ButtonState::Look::Change:
        clickImage->setImageNamed(QStringLiteral("clickFeesImageChange.png"));
        break;
    case DishAddRule::ButtonState::Look::SoldOut:
        // Sold out, or limited with nothing left: the one rule of every add path.
        clickImage->setImageNamed(QStringLiteral("clickFeesImage_.png"));
        placeClickImage(QRect(-13, 0, 80, 80));
        break;
    }
    if (state.look != DishAddRule::ButtonState::Look::SoldOut && DishAddRule::isLimited(*foodInfo)) {
        const float c = foodInfo->canSelNum;
        if (std::fmod(c, 1.0f) == 0.0f)
            clickLabel->setText(QStringLiteral("剩") + MenuTools::formatNumber("%.0f", c));
        else
            clickLabel->setText(QStringLiteral("剩") + MenuTools::formatNumber("%g", c));
        clickLabel->setFont(MMViews::systemFont(19));
    }
}

void FeesItemView::rootHandleTapGesture(MMTapRecognizer *recognizer)
{
    if (recognizer && recognizer->numberOfTapsRequired == 1 && foodImageClick && foodInfo)
        foodImageClick(foodInfo);
}

void FeesItemView::clickHandleTapGesture(MMTapRecognizer *recognizer)
{
    if (!recognizer || recognizer->numberOfTapsRequired != 1 || !foodInfo)
        return;
    const FoodItemPtr dish = foodInfo;
    if (!DishAddRule::tapGoesOn(dish, foodPackageClick))
        return;
    const QPointer<FeesItemView> self(this);
    DishAddRule::addOrCustomise(dish, shopCartManage, openCustom, self.data());
    if (!self)
        return;
    updateView();
    if (foodAddClick)
        foodAddClick(dish);
}
