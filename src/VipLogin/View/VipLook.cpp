/*
 * Shared builders for the member screens' look: a font helper, label and button factories, fixed
 * colours, a drawn placeholder avatar and white panels. Both label kinds go through one template
 * that sets font, alignment and text colour the same way. titledPanel joins a panel, a caption
 * label and the close button. Each widget made here is a child of the parent passed in.
 */
#include "VipLogin/View/VipLook.h"

#include "platform/ElidingLabel.h"
#include "platform/FittingLabel.h"
#include "platform/Screen.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>

namespace VipLook {

QFont font(int pixelSize, bool bold)
{
    // Starts from the application font, so the family follows the platform and only pixel size and
    // weight change.
    QFont f = QGuiApplication::font();
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    return f;
}

namespace {

template <typename Label>
Label *madeLabel(QWidget *parent, int pixelSize, const QColor &color, Qt::Alignment alignment, bool bold)
{
    auto *l = new Label(parent);
    l->setFont(font(pixelSize, bold));
    l->setAlignment(alignment);
    QPalette pal = l->palette();
    // QLabel paints its text with the WindowText role, so this sets the text colour without a
    // style sheet.
    pal.setColor(QPalette::WindowText, color);
    l->setPalette(pal);
    return l;
}

} // namespace

platform::ElidingLabel *label(QWidget *parent, int pixelSize, const QColor &color, Qt::Alignment alignment, bool bold)
{
    // Names come from the member's record: a long one ends in "…" rather
    // than being cut at the label's edge.
    return madeLabel<platform::ElidingLabel>(parent, pixelSize, color, alignment, bold);
}

platform::FittingLabel *fittingLabel(QWidget *parent, int pixelSize, const QColor &color, Qt::Alignment alignment,
                                     bool bold)
{
    return madeLabel<platform::FittingLabel>(parent, pixelSize, color, alignment, bold);
}

QPushButton *button(QWidget *parent, const QString &title, const QString &objectName, const QString &styleSheet)
{
    auto *b = new QPushButton(title, parent);
    b->setObjectName(objectName);
    b->setCursor(Qt::PointingHandCursor);
    b->setFocusPolicy(Qt::NoFocus);
    // An empty sheet is skipped, so the button keeps the style it inherits.
    if (!styleSheet.isEmpty())
        b->setStyleSheet(styleSheet);
    return b;
}

QPushButton *closeButton(QWidget *parent)
{
    return button(parent, QStringLiteral("✕"), QStringLiteral("closeButton"),
                  QStringLiteral("QPushButton { border: none; color: #8a8a8a; font-size: 24px; background: transparent; }"
                                 "QPushButton:pressed { color: #333; }"));
}

QColor veil()
{
    return QColor::fromRgbF(0.2f, 0.2f, 0.2f, 0.5f);
}

QColor lightGray()
{
    return QColor::fromRgbF(2.0f / 3, 2.0f / 3, 2.0f / 3);
}

QColor red()
{
    return QColor(209, 23, 23);
}

QPixmap avatar(int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(226, 230, 236));
    // The square background fills the whole pixmap; the header clips it round later.
    p.drawRect(0, 0, size, size);
    p.setBrush(QColor(160, 170, 184));
    const qreal s = size;
    // For a 60 avatar the head is a 21.6 circle at 19.2,10.8. The body starts at 36 and is 42
    // high, so its lower part falls outside the pixmap.
    p.drawEllipse(QRectF(s * 0.32, s * 0.18, s * 0.36, s * 0.36));
    QPainterPath body;
    body.addEllipse(QRectF(s * 0.14, s * 0.6, s * 0.72, s * 0.7));
    p.drawPath(body);
    return pixmap;
}

void paintVeil(QWidget *widget)
{
    QPainter painter(widget);
    // The painter targets the widget itself, so this works only from inside that widget's
    // paintEvent.
    painter.fillRect(widget->rect(), veil());
}

QSize screenSize()
{
    return platform::ScreenHost::window()->size();
}

QWidget *panel(QWidget *parent, const QRect &rect)
{
    auto *p = new QWidget(parent);
    p->setObjectName(QStringLiteral("panel"));
    p->setAttribute(Qt::WA_StyledBackground, true);
    // WA_StyledBackground makes a plain QWidget paint its style-sheet background. The #panel
    // selector keeps the white fill and radius off the panel's children.
    p->setStyleSheet(QStringLiteral("QWidget#panel { background: white; border-radius: 12px; }"));
    p->setGeometry(rect);
    return p;
}

TitledPanel titledPanel(QWidget *parent, const QRect &rect, const QString &title)
{
    TitledPanel made;
    made.panel = panel(parent, rect);
    QLabel *caption = label(made.panel, 22, QColor(40, 40, 40), Qt::AlignLeft | Qt::AlignVCenter, true);
    caption->setObjectName(QStringLiteral("title"));
    caption->setText(title);
    caption->setGeometry(24, 14, 300, 34);
    made.closeButton = closeButton(made.panel);
    // The close button ends 10 from the panel's right edge: a 600-wide panel puts it at 548 to
    // 590.
    made.closeButton->setGeometry(rect.width() - 52, 8, 42, 42);
    return made;
}

} // namespace VipLook
