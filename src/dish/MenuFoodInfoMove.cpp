// The dish detail: moving to the previous or next dish of the catalogue.
#include "dish/MenuFoodInfoViewCtl.h"

#include "model/MenuData.h"

#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QVariantAnimation>
#include <QTimer>

namespace {

const std::vector<FirstKindPtr> &catalogue(const MenuData *menuData)
{
    static const std::vector<FirstKindPtr> none;
    return menuData && menuData->foodInfoOper ? menuData->foodInfoOper->firstKindArr : none;
}

// The push of a move: the old content and the new one side by side, sliding
// over the content area in 0.5 s (ease in and out). It draws pictures of both
// and goes once it has run.
class PushTransition : public QWidget
{
public:
    PushTransition(QWidget *content, const QString &subtype)
        : QWidget(content->parentWidget())
        , m_content(content)
        , m_old(content->grab())
        , m_fromRight(subtype == QLatin1String("fromRight"))
    {
        setObjectName(QStringLiteral("animation"));
        setProperty("subtype", subtype);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setGeometry(content->geometry());
        raise();
        show();
    }

    // Takes the picture of the new content and slides.
    void start()
    {
        if (!m_content) {
            deleteLater();
            return;
        }
        m_new = m_content->grab();
        auto *progress = new QVariantAnimation(this);
        progress->setDuration(500);
        progress->setEasingCurve(QEasingCurve::InOutQuad);
        progress->setStartValue(0.0);
        progress->setEndValue(1.0);
        QObject::connect(progress, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
            m_progress = value.toReal();
            update();
        });
        QObject::connect(progress, &QVariantAnimation::finished, this, [this] {
            hide();
            deleteLater();
        });
        progress->start(QAbstractAnimation::DeleteWhenStopped);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        const int w = width();
        const int shift = qRound(w * m_progress);
        if (m_fromRight) {
            painter.drawPixmap(-shift, 0, m_old);
            painter.drawPixmap(w - shift, 0, m_new);
        } else {
            painter.drawPixmap(shift, 0, m_old);
            painter.drawPixmap(shift - w, 0, m_new);
        }
    }

private:
    QPointer<QWidget> m_content;
    QPixmap m_old;
    QPixmap m_new;
    bool m_fromRight;
    qreal m_progress = 0.0;
};

} // namespace

void MenuFoodInfoViewCtl::handleSwipeGestureFromImage(int direction)
{
    if (direction == SwipeRight) {
        tranlation = TRANLATION_RIGHT;
        foodInfoScrollMul();
    } else if (direction == SwipeLeft) {
        tranlation = TRANLATION_LEFT;
        foodInfoScrollAdd();
    }
}

void MenuFoodInfoViewCtl::handleSwipeGestureFromPKG(int direction)
{
    handleSwipeGestureFromImage(direction);
}

void MenuFoodInfoViewCtl::foodInfoScrollMul()
{
    applyMove(DishMove::previous(catalogue(menuData), place()));
}

void MenuFoodInfoViewCtl::foodInfoScrollAdd()
{
    applyMove(DishMove::next(catalogue(menuData), place()));
}

void MenuFoodInfoViewCtl::applyMove(const DishMove::Outcome &outcome)
{
    if (outcome.refused) {
        // Nothing shown; the places name the dish on display again.
        setPlace(DishMove::placeOf(catalogue(menuData), foodInfo.get()));
        return;
    }
    setPlace(outcome.place);
    if (outcome.show)
        upDataView();
}

void MenuFoodInfoViewCtl::setPlace(const DishPlace &place)
{
    firstKindIndex = place.firstKindIndex;
    secondKindIndex = place.secondKindIndex;
    itemIndex = place.itemIndex;
}

void MenuFoodInfoViewCtl::myAnimation(const QString &subtype)
{
    // One push at a time: a quicker second move replaces the first.
    for (QWidget *old : findChildren<QWidget *>(QStringLiteral("animation"), Qt::FindDirectChildrenOnly)) {
        old->hide();
        old->deleteLater();
    }
    auto *push = new PushTransition(scrollView, subtype);
    // The new content is drawn by the steps that follow; the slide starts
    // once they have run.
    const QPointer<PushTransition> guard(push);
    QTimer::singleShot(0, push, [guard] {
        if (guard)
            guard->start();
    });
}

void MenuFoodInfoViewCtl::upDataView()
{
    if (tranlation == TRANLATION_LEFT)
        myAnimation(QStringLiteral("fromRight"));
    else if (tranlation == TRANLATION_RIGHT)
        myAnimation(QStringLiteral("fromLeft"));
    const FoodItemPtr dish = DishMove::dishAt(catalogue(menuData), place());
    if (!dish)
        return;
    foodInfo = dish;
    viewDidLoad();
    viewWillAppear(false);
}
