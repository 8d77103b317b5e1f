/*
 * Builds one item cell of a set-meal grid and turns its button taps into tags. The constructor
 * creates the picture frame, the select button over it with the chosen mark above, the three
 * texts, and minus and plus with the quantity between. Minus and plus are either drawn signs or
 * transparent buttons over picture labels. layoutCell places everything on the 215 x 260 design,
 * scaled to the cell's size, and does so again on each resize. A tap calls the matching
 * onBtn…Click, which hands a PackageChoiceRules tag to the derived cell's report.
 */
#include "package/PackageGridCell.h"

#include "foundation/MenuTools.h"
#include "package/PackageChoiceRules.h"
#include "package/PackageImages.h"
#include "package/PackagePictureView.h"
#include "platform/ElidingLabel.h"
#include "platform/FittingLabel.h"

#include <QLabel>
#include <QPixmap>
#include <QPushButton>

namespace {

QPushButton *flatButton(QWidget *parent, const QString &name, const QString &text)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setFocusPolicy(Qt::NoFocus);
    button->setFlat(true);
    return button;
}

// Defaults to QLabel; the cell also makes its ElidingLabel and FittingLabel texts with it.
template <typename Label = QLabel>
Label *label(QWidget *parent, const QString &name, const QString &style)
{
    auto *text = new Label(parent);
    text->setObjectName(name);
    text->setStyleSheet(style);
    return text;
}

} // namespace

PackageGridCell::PackageGridCell(bool withButtonPictures, QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("PackageGridCell { background: white; border: 1px solid #e2d6c8; border-radius: 8px; }"));

    imgFoodInfoView = new QWidget(this);
    imgFoodInfoView->setObjectName(QStringLiteral("imgFoodInfoView"));
    imgFoodInfoView->setAttribute(Qt::WA_StyledBackground);
    imgFoodInfoView->setStyleSheet(QStringLiteral("background: #f4efe8;"));
    imgFoodInfo = new PackagePictureView(imgFoodInfoView);
    imgFoodInfo->setObjectName(QStringLiteral("imgFoodInfo"));

    // The select button covers the picture; the mark sits on top of it.
    btnSel = flatButton(this, QStringLiteral("btnSel"), QString());
    btnSel->setStyleSheet(QStringLiteral("QPushButton { border: none; background: transparent; }"));
    // Created after btnSel, so the mark lies above the button.
    imgSel = label(this, QStringLiteral("imgSel"), QString());
    imgSel->setPixmap(QPixmap::fromImage(PackageImages::selectedMark()));
    imgSel->setScaledContents(true);
    // Taps on the mark pass through to btnSel beneath, so the whole picture area selects.
    imgSel->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Hidden until the data source shows it for a chosen item.
    imgSel->hide();

    txtFoodName = label<platform::ElidingLabel>(this, QStringLiteral("txtFoodName"),
                        QStringLiteral("color: #333333; font-size: 17px; font-weight: bold;"));
    txtFoodOtherName = label<platform::ElidingLabel>(this, QStringLiteral("txtFoodOtherName"), QStringLiteral("color: #8a8a8a; font-size: 13px;"));
    txtFoodSpec = label<platform::FittingLabel>(this, QStringLiteral("txtFoodSpec"), QStringLiteral("color: #d11717; font-size: 15px;"));

    // The picture labels are made before btnMul and btnAdd, so the buttons, transparent and
    // without text in this case, lie over them and receive the taps.
    if (withButtonPictures) {
        btnMulImage = label(this, QStringLiteral("btnMulImage"), QString());
        btnMulImage->setPixmap(QPixmap::fromImage(PackageImages::minusPicture()));
        btnMulImage->setScaledContents(true);
        btnAddImage = label(this, QStringLiteral("btnAddImage"), QString());
        btnAddImage->setPixmap(QPixmap::fromImage(PackageImages::plusPicture()));
        btnAddImage->setScaledContents(true);
    }
    const QString signStyle = withButtonPictures
        ? QStringLiteral("QPushButton { border: none; background: transparent; }")
        : QStringLiteral("QPushButton { border: 2px solid #d11717; border-radius: 17px; color: #d11717;"
                         " font-size: 22px; font-weight: bold; background: white; }"
                         " QPushButton:pressed { background: #fbe3e3; }");
    btnMul = flatButton(this, QStringLiteral("btnMul"), withButtonPictures ? QString() : QStringLiteral("−"));
    btnMul->setStyleSheet(signStyle);
    btnAdd = flatButton(this, QStringLiteral("btnAdd"), withButtonPictures ? QString() : QStringLiteral("+"));
    btnAdd->setStyleSheet(signStyle);
    txtNum = label<platform::FittingLabel>(this, QStringLiteral("txtNum"), QStringLiteral("color: #333333; font-size: 18px; font-weight: bold;"));
    txtNum->setAlignment(Qt::AlignCenter);

    connect(btnSel, &QPushButton::clicked, this, [this] { onBtnSelClick(); });
    connect(btnAdd, &QPushButton::clicked, this, [this] { onBtnAddClick(); });
    connect(btnMul, &QPushButton::clicked, this, [this] { onBtnMulClick(); });

    // Starts at the design size scaled by MenuTools' factors, the same size the grid layout asks
    // for, and lays the children out at once instead of waiting for a resize event.
    resize(qRound(215 * MenuTools::scaleX()), qRound(260 * MenuTools::scaleY()));
    layoutCell();
}

PackageGridCell::~PackageGridCell() = default;

void PackageGridCell::onBtnSelClick() { report(PackageChoiceRules::BTN_SEL); }
void PackageGridCell::onBtnAddClick() { report(PackageChoiceRules::BTN_ADD); }
void PackageGridCell::onBtnMulClick() { report(PackageChoiceRules::BTN_MUL); }

void PackageGridCell::setQuantityButtonsShown(bool shown)
{
    // The picture labels are null in a cell without them and are skipped.
    for (QWidget *view : {static_cast<QWidget *>(btnAdd), static_cast<QWidget *>(btnMul),
                          static_cast<QWidget *>(btnAddImage), static_cast<QWidget *>(btnMulImage)}) {
        if (view)
            view->setVisible(shown);
    }
}

void PackageGridCell::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutCell();
}

void PackageGridCell::layoutCell()
{
    // Frames on the 215 x 260 design of the cell.
    const float sx = width() / 215.0f;
    const float sy = height() / 260.0f;
    const auto frame = [&](QWidget *view, float x, float y, float w, float h) {
        if (view)
            view->setGeometry(qRound(x * sx), qRound(y * sy), qRound(w * sx), qRound(h * sy));
    };
    frame(imgFoodInfoView, 6, 6, 203, 136);
    // The picture fills its frame in the frame's own coordinates.
    if (imgFoodInfo)
        imgFoodInfo->setGeometry(imgFoodInfoView->rect());
    frame(btnSel, 6, 6, 203, 136);
    // For a cell twice the design size (430 x 520), the mark lands at (338, 20), 72 x 72, in the
    // picture's top-right corner.
    frame(imgSel, 169, 10, 36, 36);
    frame(txtFoodName, 10, 146, 195, 26);
    frame(txtFoodOtherName, 10, 172, 195, 20);
    frame(txtFoodSpec, 10, 194, 195, 22);
    // Each picture label shares its button's frame, so the drawn sign sits exactly under the tap
    // area.
    frame(btnMulImage, 14, 220, 34, 34);
    frame(btnMul, 14, 220, 34, 34);
    frame(txtNum, 52, 220, 70, 34);
    frame(btnAddImage, 126, 220, 34, 34);
    frame(btnAdd, 126, 220, 34, 34);
}
