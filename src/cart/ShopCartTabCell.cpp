/*
 * A cart row widget: a flat item button across the left with name and memo labels over it, and on
 * the right minus and plus buttons, quantity and total labels, a remove button and two one-pixel
 * separators. Each tap passes the row's line to shopCartTabHeaderInterface with a tag: 1 for add,
 * 2 for minus, 3 for the item, 4 for remove. layoutCell places every child by hand from the cell's
 * size on each resize. It then refits the name text that showItemLine stored, keeping its tail at
 * full length.
 */
#include "cart/ShopCartTabCell.h"

#include "foundation/MenuTools.h"
#include "platform/ElidingLabel.h"
#include "platform/FittedLine.h"
#include "platform/FittingLabel.h"
#include "platform/LabelText.h"

#include <QLabel>
#include <QPushButton>

namespace {

QPushButton *roundButton(const QString &text, const QString &name, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setFocusPolicy(Qt::NoFocus);
    // A radius of 14 on the 28 by 28 geometry that layoutCell gives these buttons draws a full
    // circle. NoFocus keeps taps from moving keyboard focus.
    button->setStyleSheet(QStringLiteral(
        "QPushButton { background: white; color: #530101; border: 1px solid #530101; border-radius: 14px;"
        " font-size: 18px; font-weight: bold; } QPushButton:pressed { background: #f3dede; }"));
    return button;
}

QWidget *separator(const QString &name, QWidget *parent)
{
    auto *line = new QWidget(parent);
    line->setObjectName(name);
    // A plain QWidget paints its palette's Window colour only with auto-fill on. Without it the
    // separator would be invisible.
    line->setAutoFillBackground(true);
    QPalette pal = line->palette();
    pal.setColor(QPalette::Window, QColor(0xdd, 0xdd, 0xdd));
    line->setPalette(pal);
    return line;
}

} // namespace

ShopCartTabCell::ShopCartTabCell(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QLatin1String(TAG));

    btnShopCartItem = new QPushButton(this);
    btnShopCartItem->setObjectName(QStringLiteral("btnShopCartItem"));
    btnShopCartItem->setFlat(true);
    btnShopCartItem->setFocusPolicy(Qt::NoFocus);
    btnShopCartItem->setStyleSheet(QStringLiteral("QPushButton { border: none; background: transparent; }"
                                                  " QPushButton:pressed { background: rgba(83, 1, 1, 20); }"));

    txtShopCartName = new platform::ElidingLabel(this);
    txtShopCartName->setObjectName(QStringLiteral("txtShopCartName"));
    txtShopCartName->setStyleSheet(QStringLiteral("color: #222222; font-size: 17px;"));
    txtShopCartMemo = new platform::ElidingLabel(this);
    txtShopCartMemo->setObjectName(QStringLiteral("txtShopCartMemo"));
    txtShopCartMemo->setStyleSheet(QStringLiteral("color: #888888; font-size: 13px;"));
    txtShopCartMemo->setWordWrap(true);
    txtShopCartMemo->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    for (QLabel *label : {txtShopCartName, txtShopCartMemo})
        label->setAttribute(Qt::WA_TransparentForMouseEvents); // taps reach the item button

    btnShopCartMul = roundButton(QStringLiteral("－"), QStringLiteral("btnShopCartMul"), this);
    btnShopCartAdd = roundButton(QStringLiteral("＋"), QStringLiteral("btnShopCartAdd"), this);
    txtShopCartNum = new platform::FittingLabel(this);
    txtShopCartNum->setObjectName(QStringLiteral("txtShopCartNum"));
    txtShopCartNum->setAlignment(Qt::AlignCenter);
    txtShopCartNum->setStyleSheet(QStringLiteral("color: #222222; font-size: 17px;"));
    txtShopCartTotal = new platform::FittingLabel(this);
    txtShopCartTotal->setObjectName(QStringLiteral("txtShopCartTotal"));
    txtShopCartTotal->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    txtShopCartTotal->setStyleSheet(QStringLiteral("color: #530101; font-size: 17px;"));
    auto *clear = new QPushButton(QStringLiteral("×"), this);
    clear->setObjectName(QStringLiteral("clearButton"));
    clear->setFocusPolicy(Qt::NoFocus);
    clear->setStyleSheet(QStringLiteral("QPushButton { border: none; color: #999999; font-size: 22px; }"
                                        " QPushButton:pressed { color: #530101; }"));
    clearButton = clear;

    viewTop = separator(QStringLiteral("viewTop"), this);
    viewBottom = separator(QStringLiteral("viewBottom"), this);

    // The lambdas use this as context, so the connections end when the cell is destroyed.
    connect(btnShopCartAdd, &QPushButton::clicked, this, [this] { onBtnShopCartAddClick(); });
    connect(btnShopCartMul, &QPushButton::clicked, this, [this] { onBtnShopCartMulClick(); });
    connect(btnShopCartItem, &QPushButton::clicked, this, [this] { onBtnShopCartItemClick(); });
    connect(clear, &QPushButton::clicked, this, [this] { clearShopCartInfo(); });
    layoutCell();
}

void ShopCartTabCell::report(int tag)
{
    // A tap is dropped unless both the interface and a line have been set on the cell.
    if (shopCartTabHeaderInterface && shopCartInfo)
        shopCartTabHeaderInterface->onHeaderItemClick(tag, shopCartInfo);
}

void ShopCartTabCell::onBtnShopCartAddClick() { report(1); }
void ShopCartTabCell::onBtnShopCartMulClick() { report(2); }
void ShopCartTabCell::onBtnShopCartItemClick() { report(3); }
void ShopCartTabCell::clearShopCartInfo() { report(4); }

void ShopCartTabCell::showItemLine(const QString &text, qsizetype keptEnd)
{
    m_itemText = text;
    // Clamps the kept tail to the text. For a text of 10 characters, 15 keeps all 10 and -3 keeps
    // none.
    m_itemKept = qBound(qsizetype(0), keptEnd, text.size());
    // Records what this cell put in the label, so fitItemLine can tell whether other code has
    // replaced the text since.
    m_itemShown = text;
    txtShopCartName->setText(text);
    fitItemLine();
}

void ShopCartTabCell::fitItemLine()
{
    // The cell may now show a cart line of its own (a reused cell).
    if (m_itemText.isEmpty() || txtShopCartName->text() != m_itemShown) {
        m_itemText.clear();
        return;
    }
    // Polishing first applies the style sheet's font, so the width is measured with the font
    // actually drawn.
    txtShopCartName->ensurePolished(); // the style sheet's font
    const int room = platform::labelTextRect(txtShopCartName).width();
    // The line is rebuilt from the head (all but the kept tail) and the tail, at the label's font
    // and width. With no room yet, for example before the first layout, the full text is shown.
    m_itemShown = room > 0 ? platform::FittedLine::fitted({{QString(), m_itemText.chopped(m_itemKept),
                                                            m_itemText.right(m_itemKept)}},
                                                          txtShopCartName->font(), room, txtShopCartName)
                           : m_itemText;
    txtShopCartName->setText(m_itemShown);
}

void ShopCartTabCell::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutCell();
}

void ShopCartTabCell::layoutCell()
{
    const int w = width();
    const int h = height();
    // Width held on the right for the controls. For w = 600 the item button spans 0–338 and the
    // text 16–338. Minus sits at 344, the quantity at 374, plus at 420, the total at 452–552 and
    // remove at 560–592.
    const int right = 262; // quantity, total and remove
    const int textWidth = qMax(0, w - right - 16);
    btnShopCartItem->setGeometry(0, 0, qMax(0, w - right), h);
    // Cells at least 56 high show the memo under the name. Shorter cells give the name the full
    // height and squeeze the memo to zero height at the bottom.
    if (h >= 56) {
        txtShopCartName->setGeometry(16, 4, textWidth, 24);
        txtShopCartMemo->setGeometry(16, 28, textWidth, h - 30);
    } else {
        txtShopCartName->setGeometry(16, 0, textWidth, h);
        txtShopCartMemo->setGeometry(16, h, textWidth, 0);
    }
    // Centres the 28-pixel controls vertically. For h = 60, y is 16.
    const int y = (h - 28) / 2;
    btnShopCartMul->setGeometry(w - right + 6, y, 28, 28);
    txtShopCartNum->setGeometry(w - right + 36, y, 44, 28);
    btnShopCartAdd->setGeometry(w - right + 82, y, 28, 28);
    txtShopCartTotal->setGeometry(w - right + 114, y, 100, 28);
    if (clearButton)
        clearButton->setGeometry(w - 40, y, 32, 28);
    viewTop->setGeometry(0, 0, w, 1);
    viewBottom->setGeometry(0, h - 1, w, 1);
    // The name's room may have changed with the new geometry, so the stored text is fitted again.
    fitItemLine();
}
