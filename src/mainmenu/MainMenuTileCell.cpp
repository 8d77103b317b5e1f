/*
 * Builds the widgets both dish tiles share and routes their button presses. The picture frame
 * holds the picture, a transparent details button over it, the sold-out mark and, until a subclass
 * moves them, the quick controls. The texts are direct children of the tile. A press stamps a tag
 * on its button, may write a console line, then hands the button and the tile's stamped place to a
 * weakly held receiver, so a tile outliving that receiver ignores presses. The constructor sets no
 * geometry; each subclass places everything.
 */
#include "mainmenu/MainMenuTileCell.h"

#include "mainmenu/MainMenuImages.h"
#include "mainmenu/MainMenuPictureView.h"
#include "platform/ElidingLabel.h"
#include "platform/FittingLabel.h"

#include <QLabel>
#include <QPushButton>

namespace {

template <typename Label>
Label *tileLabel(QWidget *parent, const char *objectName, int pixelSize, bool bold)
{
    // Creates the label with the given object name, and sets its pixel size and boldness on a copy
    // of its own font.
    auto *l = new Label(parent);
    l->setObjectName(QLatin1String(objectName));
    QFont font = l->font();
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    l->setFont(font);
    return l;
}

} // namespace

MainMenuTileCell::MainMenuTileCell(const QString &name, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(name);
    // Needed so a style-sheet background on this plain QWidget subclass is actually painted.
    setAttribute(Qt::WA_StyledBackground, true);

    foodItemImgView = new QWidget(this);
    foodItemImgView->setObjectName(QStringLiteral("foodItemImgView"));
    // As a child of the frame, the picture is clipped to the frame's rectangle.
    foodItemImg = new MainMenuPictureView(foodItemImgView);
    foodItemImg->setObjectName(QStringLiteral("foodItemImg"));
    // Created after the picture, so it stacks above it and takes taps on the picture without
    // hiding it.
    btnFoodInfo = new QPushButton(foodItemImgView);
    btnFoodInfo->setObjectName(QStringLiteral("btnFoodInfo"));
    btnFoodInfo->setFlat(true);
    btnFoodInfo->setFocusPolicy(Qt::NoFocus);
    btnFoodInfo->setStyleSheet(QStringLiteral("QPushButton { background: transparent; border: none; }"));

    // Stays hidden until a data source marks the dish sold out.
    foodSelloutLimitLabel = new platform::FittingLabel(foodItemImgView);
    foodSelloutLimitLabel->setObjectName(QStringLiteral("foodSelloutLimitLabel"));
    foodSelloutLimitLabel->hide();

    foodItemName = tileLabel<platform::ElidingLabel>(this, "foodItemName", 20, true);
    // Prices show their numbers whole (the other name shares the slot).
    foodItemMemPri = tileLabel<platform::FittingLabel>(this, "foodItemMemPri", 17, false);
    foodItemSpec = tileLabel<platform::FittingLabel>(this, "foodItemSpec", 17, false);

    // Makes a flat, unfocusable, transparent button in the picture frame, showing the named
    // picture and hidden until a data source shows it.
    auto sign = [this](const char *objectName, const QString &picture) {
        auto *b = new QPushButton(foodItemImgView);
        b->setObjectName(QLatin1String(objectName));
        b->setFocusPolicy(Qt::NoFocus);
        b->setFlat(true);
        b->setIcon(QIcon(MainMenuImages::named(picture)));
        b->setStyleSheet(QStringLiteral("QPushButton { background: transparent; border: none; }"));
        b->hide();
        return b;
    };
    foodItemMul = sign("foodItemMul", QStringLiteral("foodMul.png"));
    foodItemAdd = sign("foodItemAdd", QStringLiteral("foodAdd.png"));
    // The count between the minus and plus buttons, hidden like them.
    foodItemNum = new platform::FittingLabel(foodItemImgView);
    foodItemNum->setObjectName(QStringLiteral("foodItemNum"));
    foodItemNum->setAlignment(Qt::AlignCenter);
    foodItemNum->setStyleSheet(QStringLiteral(
        "QLabel { background: rgba(255, 255, 255, 230); color: rgb(40, 40, 40); border-radius: 8px; font-size: 20px; "
        "font-weight: bold; }"));
    foodItemNum->hide();
    foodItemMultiSpecificationLabel = new platform::ElidingLabel(foodItemImgView);
    foodItemMultiSpecificationLabel->setObjectName(QStringLiteral("foodItemMultiSpecificationLabel"));
    // A default text, shown only once a data source makes the label visible.
    foodItemMultiSpecificationLabel->setText(QStringLiteral("规格"));
    foodItemMultiSpecificationLabel->hide();
    foodItemMultiSpecification = new QPushButton(foodItemImgView);
    foodItemMultiSpecification->setObjectName(QStringLiteral("foodItemMultiSpecification"));
    foodItemMultiSpecification->setFlat(true);
    foodItemMultiSpecification->setFocusPolicy(Qt::NoFocus);
    foodItemMultiSpecification->setStyleSheet(QStringLiteral("QPushButton { background: transparent; border: none; }"));
    foodItemMultiSpecification->hide();

    // Each lambda passes the tile's own button. The tile is the connection context, so the
    // connections end with the tile.
    connect(btnFoodInfo, &QPushButton::clicked, this, [this] { onBtnFoodInfoClick(btnFoodInfo); });
    connect(foodItemMultiSpecification, &QPushButton::clicked, this,
            [this] { onBtnFoodInfoMultiSpecificationClick(foodItemMultiSpecification); });
    connect(foodItemAdd, &QPushButton::clicked, this, [this] { onBtnFoodItemAddClick(foodItemAdd); });
    connect(foodItemMul, &QPushButton::clicked, this, [this] { onBtnFoodIntoMulClick(foodItemMul); });
}

// Only sets looks. Subclasses call it after moving controls, and it leaves geometry to them.
void MainMenuTileCell::awakeFromNib()
{
    // The picture's frame clips the picture (child widgets are clipped to it).
    foodItemMultiSpecificationLabel->setAlignment(Qt::AlignCenter);
    foodItemMultiSpecificationLabel->setStyleSheet(QStringLiteral(
        "QLabel { background: white; color: rgb(200, 30, 30); border: 1.5px solid rgb(200, 30, 30); border-radius: "
        "20px; font-size: 25px; font-weight: bold; }"));
    // The sold-out and remaining mark: white, rounded, grey bold text.
    foodSelloutLimitLabel->setAlignment(Qt::AlignCenter);
    foodSelloutLimitLabel->setStyleSheet(QStringLiteral(
        "QLabel { background: white; color: gray; border-radius: 10px; font-size: 25px; font-weight: bold; }"));
}

// Reads the property press writes. A null button or a button never pressed gives 0, because an
// unset property converts to 0.
int MainMenuTileCell::tagOf(const QAbstractButton *button) { return button ? button->property("tag").toInt() : 0; }

void MainMenuTileCell::press(QPushButton *button, int tag, const QString &action)
{
    if (!button)
        return;
    // Stamped before the report, so the receiver can tell the button's role with tagOf.
    button->setProperty("tag", tag);
    // An empty action writes no console line of its own, as for the size button.
    if (!action.isEmpty())
        traceAction(action);
    // The place comes from the fields the data source stamped when filling the tile.
    onCellImgBtnClick(button, indexFirstKind, indexSecondKind, indexItem);
}

void MainMenuTileCell::onBtnFoodInfoClick(QPushButton *sender)
{
    press(sender, BTN_MENUFOODCOLL_FOODINFO, QStringLiteral("onBtnFoodInfoClick"));
}

void MainMenuTileCell::onBtnFoodInfoMultiSpecificationClick(QPushButton *sender)
{
    // The size button reports as a details press with tag 1, without its own console line.
    press(sender, BTN_MENUFOODCOLL_FOODINFO, QString());
}

void MainMenuTileCell::onBtnFoodItemAddClick(QPushButton *sender)
{
    press(sender, BTN_MENUFOODCOLL_ADD, QStringLiteral("onBtnFoodItemAddClick"));
}

void MainMenuTileCell::onBtnFoodIntoMulClick(QPushButton *sender)
{
    press(sender, BTN_MENUFOODCOLL_MUL, QStringLiteral("onBtnFoodIntoMulClick"));
}

void MainMenuTileCell::onCellImgBtnClick(QPushButton *button, int indexFrst, int indexSec, int item)
{
    // Written for every press, the size button included, before the receiver is asked.
    traceAction(QStringLiteral("onCellImgBtnClick"));
    // If the receiver has gone, the press does nothing.
    if (const std::shared_ptr<MainMenuFoodCollInteface> receiver = mainMenuFoodCollInterface.lock())
        receiver->onBtnCollectionViewCellImgClick(button, indexFrst, indexSec, item);
}
