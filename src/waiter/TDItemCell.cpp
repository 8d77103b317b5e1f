/*
 * One list row for a cart line. It shows a check button, a discount mark, the dish code, name,
 * price and reference quantity, and a minus/plus stepper that edits shopCartInfo->tdNum. The owner
 * binds shopCartInfo and nowIndexPath, then calls updateCell. The stepper and the check button
 * report back through callBack, plusBack and hideAllselectedImage with that index path. isZC
 * decides whether maxNumber or num is both the shown quantity and the stepper's upper bound.
 */
#include "waiter/TDItemCell.h"

#include "foundation/AppConsole.h"
#include "foundation/BundleImages.h"
#include "foundation/MenuTools.h"
#include "platform/ElidingLabel.h"
#include "platform/FittingLabel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>

namespace {

// NoFocus keeps a tap on a stepper button from moving keyboard focus.
QPushButton *stepButton(const QString &text, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setFixedSize(36, 36);
    button->setFocusPolicy(Qt::NoFocus);
    button->setStyleSheet(QStringLiteral(
        "QPushButton { border: 1px solid #4b0e04; border-radius: 18px; color: #4b0e04; background: white;"
        " font-size: 22px; font-weight: bold; } QPushButton:pressed { background: #f1e4e1; }"));
    return button;
}

// Starts from the label's own font and changes only the pixel size. The template lets the eliding
// and fitting label types be built the same way as a plain QLabel.
template <typename Label = QLabel>
Label *textLabel(QWidget *parent, int pixelSize)
{
    auto *label = new Label(parent);
    QFont font = label->font();
    font.setPixelSize(pixelSize);
    label->setFont(font);
    return label;
}

} // namespace

TDItemCell::TDItemCell(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QLatin1String(TAG));
    // Without this attribute a plain QWidget subclass does not paint its style sheet's background
    // and border.
    setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet(QStringLiteral("TDItemCell { background: white; border-bottom: 1px solid #ececec; }"));

    checkBtn = new QPushButton(this);
    checkBtn->setObjectName(QStringLiteral("checkBtn"));
    checkBtn->setFixedSize(40, 40);
    checkBtn->setIconSize(QSize(24, 24));
    checkBtn->setFlat(true);
    checkBtn->setFocusPolicy(Qt::NoFocus);
    checkBtn->setStyleSheet(QStringLiteral("QPushButton { border: none; background: transparent; }"));
    // Set through setCheckImage so that checkImage() reports the name of the icon shown.
    setCheckImage(QStringLiteral("rememberPasswordNO.png"));

    auto *flag = new QLabel(this);
    flag->setObjectName(QStringLiteral("flagLable"));
    flag->setFixedSize(26, 26);
    flag->setAlignment(Qt::AlignCenter);
    flagLable = flag;
    itemIdLabel = textLabel(this, 15);
    itemIdLabel->setFixedWidth(56);
    // A long name ends in "…" (two long names stay told apart by their
    // start); the price and the quantity show their numbers whole, the price
    // widening at the name's cost where it must.
    itemNameLabel = textLabel<platform::ElidingLabel>(this, 17);
    itemNameLabel->setTextFormat(Qt::PlainText);
    // With minimum width 1 and the only stretch, the name gives way first, and the fixed-width
    // price, count and stepper keep their room.
    itemNameLabel->setMinimumWidth(1);
    itemPriceLabel = textLabel<platform::FittingLabel>(this, 16);
    itemPriceLabel->setFixedWidth(78);
    itemPriceLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    itemCountLabel = textLabel<platform::FittingLabel>(this, 16);
    itemCountLabel->setFixedWidth(44);
    itemCountLabel->setAlignment(Qt::AlignCenter);
    minusBtn = stepButton(QStringLiteral("−"), this);
    minusBtn->setObjectName(QStringLiteral("minusBtn"));
    itemCountTextField = new QLineEdit(this);
    itemCountTextField->setObjectName(QStringLiteral("itemCountTextField"));
    // Read-only and unfocusable: the count changes only through the stepper buttons.
    itemCountTextField->setReadOnly(true);
    itemCountTextField->setFocusPolicy(Qt::NoFocus);
    itemCountTextField->setFixedSize(52, 32);
    itemCountTextField->setAlignment(Qt::AlignCenter);
    itemCountTextField->setStyleSheet(
        QStringLiteral("QLineEdit { border: 1px solid #c8c8c8; border-radius: 4px; font-size: 17px; }"));
    plusBtn = stepButton(QStringLiteral("+"), this);
    plusBtn->setObjectName(QStringLiteral("plusBtn"));

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(4, 0, 10, 0);
    row->setSpacing(8);
    row->addWidget(checkBtn);
    row->addWidget(flag);
    row->addWidget(itemIdLabel);
    row->addWidget(itemNameLabel, 1);
    row->addWidget(itemPriceLabel);
    row->addWidget(itemCountLabel);
    row->addWidget(minusBtn);
    row->addWidget(itemCountTextField);
    row->addWidget(plusBtn);

    // What the interface file's awakeFromNib gave the flag: white text.
    flag->setStyleSheet(QStringLiteral("QLabel { color: white; background: transparent; border-radius: 4px; }"));

    connect(checkBtn, &QPushButton::clicked, this, [this] { checkboxClick(); });
    connect(minusBtn, &QPushButton::clicked, this, [this] { minusClick(); });
    connect(plusBtn, &QPushButton::clicked, this, [this] { plusClick(); });
}

void TDItemCell::setCheckImage(const QString &name)
{
    m_checkImage = name;
    checkBtn->setIcon(QIcon(QPixmap::fromImage(BundleImages::imageNamed(name))));
}

QString TDItemCell::checkImage() const { return m_checkImage; }

float TDItemCell::referenceQuantity() const
{
    if (!shopCartInfo)
        return 0;
    // An unbound row gives 0. Otherwise this value is both itemCountLabel's number and plusClick's
    // bound.
    return isZC ? shopCartInfo->maxNumber : shopCartInfo->num;
}

void TDItemCell::showCount()
{
    itemCountTextField->setText(shopCartInfo ? MenuTools::showNumStr(shopCartInfo->tdNum) : QString());
}

void TDItemCell::updateCell()
{
    if (!shopCartInfo)
        return;
    const ShopCartInfo &line = *shopCartInfo;

    struct Flag
    {
        const char *code;
        QColor color;
        const char *text;
    };
    // Each code is distinct, so at most one entry matches; disc_flg "2", for example, gives an
    // orange "折".
    static const Flag flags[] = {
        {"1", QColor(202, 90, 84), "赠"},
        {"2", QColor(239, 141, 55), "折"},
        {"3", QColor(116, 182, 103), "变"},
    };
    // The colour is reset on every update, so a row rebound to an unflagged line loses the old
    // background.
    m_flagColor = Qt::transparent;
    for (const Flag &flag : flags) {
        if (line.disc_flg == QLatin1String(flag.code)) {
            m_flagColor = flag.color;
            if (flagLable)
                flagLable->setText(QString::fromUtf8(flag.text));
        }
    }
    // Any other flag leaves the mark's text as it was, on no background.
    if (flagLable) {
        // An alpha check is needed because QColor::name() drops alpha: transparent would come out
        // as "#000000", a black mark.
        flagLable->setStyleSheet(QStringLiteral("QLabel { color: white; border-radius: 4px; background: %1; }")
                                     .arg(m_flagColor.alpha() == 0 ? QStringLiteral("transparent")
                                                                   : m_flagColor.name()));
    }

    const FoodItem *dish = line.foodItem.get();
    itemIdLabel->setText(dish ? dish->code : QString());
    QString name = dish ? dish->name : QString();
    // A dish of several sizes names the size; a line may lack one.
    if (dish && dish->foodSpec.size() >= 2 && line.selSpec)
        name += QLatin1Char('[') + line.selSpec->unit + QLatin1Char(']');
    itemNameLabel->setText(name);
    showCount();
    // The count label shows the reference quantity, while the text field shows tdNum.
    itemCountLabel->setText(MenuTools::showNumStr(referenceQuantity()));
    // A buffet line costs nothing here, in both modes.
    itemPriceLabel->setText(line.orderMode == QLatin1String("2") ? QStringLiteral("￥0")
                                                                 : QStringLiteral("￥") + line.subtotal_price);
}

void TDItemCell::minusClick()
{
    // The local copy keeps the line alive through the callbacks below, even if the owner rebinds
    // shopCartInfo.
    const ShopCartInfoPtr line = shopCartInfo;
    // Nothing is taken off when tdNum already counts as zero.
    if (!line || MenuTools::isFloat(line->tdNum, 0) == 0)
        return;
    // tdNum 2.5 becomes 1.5. tdNum 0.5 would drop to -0.5, so it becomes 0 and callBack fires, the
    // same callback a check-button tap sends.
    if (MenuTools::isFloat(line->tdNum - 1, 0) > 0) {
        line->tdNum -= 1;
    } else {
        line->tdNum = 0;
        if (callBack && nowIndexPath)
            callBack(*nowIndexPath);
    }
    // The comparison is with num, not referenceQuantity, whichever mode isZC selects.
    if (line->tdNum < line->num && hideAllselectedImage)
        hideAllselectedImage();
    appConsole(MenuTools::floatStr(line->num) + QStringLiteral("+++++") + MenuTools::floatStr(line->tdNum));
    // The screen may have reloaded its table meanwhile: show the count only
    // while this row still shows the line.
    if (shopCartInfo == line)
        showCount();
}

void TDItemCell::plusClick()
{
    const ShopCartInfoPtr line = shopCartInfo;
    if (!line)
        return;
    // plusBack fires only on the first step up from zero, before tdNum changes.
    if (MenuTools::isFloat(line->tdNum, 0) == 0 && plusBack && nowIndexPath)
        plusBack(*nowIndexPath);
    // The bound is the quantity as the row shows it (one decimal at most).
    const float bound = MenuTools::str2Float(MenuTools::showNumStr(referenceQuantity()));
    // With bound 2, tdNum 1.5 would reach 2.5, so it is set to 2. With bound 0.5, tdNum 0 is set
    // to 0.5.
    if (MenuTools::isFloat(line->tdNum + 1, bound) <= 0)
        line->tdNum += 1;
    else
        line->tdNum = bound;
    if (shopCartInfo == line)
        showCount();
}

void TDItemCell::checkboxClick()
{
    // The tap only forwards the row's index path; the icon changes only when the owner calls
    // setCheckImage.
    if (callBack && nowIndexPath)
        callBack(*nowIndexPath);
}
