#include "waiter/KTNumberView.h"

#include "platform/FittingLabel.h"
#include "platform/TextInk.h"

#include <QLabel>
#include <QPushButton>
#include <algorithm>

namespace {

QFont sized(int pixels)
{
    QFont font;
    font.setPixelSize(pixels);
    return font;
}

// The more button's title font and the gap its style sheet leaves at its left.
constexpr int kMoreFontPixels = 24;
constexpr int kMoreFloorPixels = 8;
constexpr int kMoreTitleLeft = 3;
// Where the number 1 stands; the title has the room left of it.
constexpr int kFirstNumberLeft = 66;

} // namespace

KTNumberView::KTNumberView(const QPoint &origin, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QLatin1String(TAG));
    setGeometry(origin.x(), origin.y(), 570, 50);

    // The title has the room left of the first number: a customer type's
    // name too long for it ends in "…" there, in the title's own font. Its
    // fit is judged by the ink, so that "儿童：" keeps its colon.
    myLabel = new platform::FittingLabel(this);
    myLabel->setMinimumScale(1.0);
    myLabel->setObjectName(QStringLiteral("myLabel"));
    myLabel->setGeometry(0, 3, kFirstNumberLeft, 44);
    myLabel->setFont(sized(25));
    for (int n = 1; n <= 9; ++n) {
        auto *button = new QPushButton(QString::number(n), this);
        button->setObjectName(QStringLiteral("myButton%1").arg(n));
        button->setGeometry(kFirstNumberLeft + 50 * (n - 1), 3, 44, 44);
        button->setFont(sized(30));
        button->setProperty("tag", 1000 + n);
        myButtons[n - 1] = button;
    }
    myButtonMore = new QPushButton(QStringLiteral("更多"), this);
    myButtonMore->setObjectName(QStringLiteral("myButtonMore"));
    myButtonMore->setGeometry(516, 3, 75, 44); // 74.8 wide: it reaches past the pad's edge
    myButtonMore->setFont(sized(kMoreFontPixels));
    myButtonMore->setProperty("tag", 1000);
    for (QPushButton *button : allButtons()) {
        setBackground(button, bgPurpleColor);
        connect(button, &QPushButton::clicked, this, [this, button] { clickMe(button); });
    }
}

QList<QPushButton *> KTNumberView::allButtons() const
{
    QList<QPushButton *> buttons(myButtons.begin(), myButtons.end());
    buttons << myButtonMore;
    return buttons;
}

QColor KTNumberView::backgroundOf(const QPushButton *button)
{
    return button ? button->property("backgroundColor").value<QColor>() : QColor();
}

void KTNumberView::setBackground(QPushButton *button, const QColor &color)
{
    button->setProperty("backgroundColor", color);
    // The more button reaches past the pad's edge, where a child is cut off:
    // its title stands at its left so that it shows whole.
    const QString title = button == myButtonMore
                              ? QStringLiteral("rgb(1, 1, 155); text-align: left; padding-left: %1px").arg(kMoreTitleLeft)
                              : QStringLiteral("black");
    button->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: %2; border: none; }")
                              .arg(color.name(QColor::HexArgb), title));
}

void KTNumberView::clickMe(QPushButton *button)
{
    if (!button)
        return;
    const QColor before = backgroundOf(button);
    for (QPushButton *b : allButtons())
        setBackground(b, bgPurpleColor);
    myclickNumber.clear();
    setMoreText(QStringLiteral("更多"));
    if (isOrder)
        return;
    const int n = button->property("tag").toInt() - 1000;
    if (before == bgPurpleColor) {
        myclickNumber = QString::number(n);
        if (n != 0)
            setBackground(button, bgRedColor);
        if (clickKeyButton)
            clickKeyButton(myTag, n);
    } else if (n == 0 && clickKeyButton) {
        clickKeyButton(myTag, -1);
    }
}

void KTNumberView::clearSelectNumber()
{
    for (QPushButton *b : allButtons())
        setBackground(b, bgPurpleColor);
    myclickNumber.clear();
}

void KTNumberView::setTitleText(const QString &text)
{
    if (myLabel)
        myLabel->setText(text);
}

void KTNumberView::setMoreText(const QString &text)
{
    myButtonMore->setText(text);
    // A typed count of up to five digits shows every digit in the part of
    // the button the pad leaves on display: the title's font shrinks until
    // its ink stands inside.
    const QRect title = moreTitleRect();
    int pixels = kMoreFontPixels;
    for (; pixels > kMoreFloorPixels; --pixels) {
        const QRectF ink = platform::textInk(text, sized(pixels), myButtonMore,
                                             QRectF(kMoreTitleLeft, 0, myButtonMore->width(), myButtonMore->height()),
                                             Qt::AlignLeft | Qt::AlignVCenter);
        if (ink.isEmpty() || (ink.right() <= title.right() + 1 && ink.top() >= 0 && ink.bottom() <= title.bottom() + 1))
            break;
    }
    myButtonMore->setFont(sized(pixels));
}

QRect KTNumberView::moreTitleRect() const
{
    // The button reaches past the pad's right edge, where it is cut off.
    const int shown = std::min(myButtonMore->width(), width() - myButtonMore->x());
    return QRect(kMoreTitleLeft, 0, shown - kMoreTitleLeft - 1, myButtonMore->height());
}

void KTNumberView::setMoreBGRed() { setBackground(myButtonMore, bgRedColor); }
