// A label of a number shows the number whole: its font shrinks to fit, down
// to 60 % of its size; below that a text that goes on after its last number
// ends in "…" right after it; where even the number does not fit at the
// floor the label grows, inside its parent, and gives the room back when the
// text fits again. text() and font() stay as set.
#include "platform/FittingLabel.h"
#include "platform/LabelText.h"
#include "platform/TextInk.h"
#include "support/LabelSweep.h"

#include <QApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QRegularExpression>
#include <functional>

using platform::FittingLabel;

namespace {

const QChar kEllipsis(0x2026);
const QString kBigTotal = QStringLiteral("¥1663200000.0"); // wider than 100 px even at 18 px

QFont pixelFont(int size)
{
    QFont font;
    font.setPixelSize(size);
    return font;
}

void keep(const QImage &image, const QString &name)
{
    const QString dir = QStringLiteral(MENU_BINARY_DIR "/test-output/platform");
    QDir().mkpath(dir);
    QString file = name;
    file.replace(QRegularExpression(QStringLiteral("[^a-z0-9]+")), QStringLiteral("-"));
    image.save(dir + QStringLiteral("/fitting-label-") + file + QStringLiteral(".png"));
}

// Where the label draws the ink of its shown text, in its own coordinates.
QRectF shownInk(const FittingLabel &label, const QFont &font)
{
    return platform::textInk(label.shownText(), font, &label, platform::labelTextRect(&label),
                             platform::labelDrawFlags(&label));
}

bool inside(const QRectF &ink, const QRect &rect)
{
    return ink.left() >= rect.left() - 0.01 && ink.top() >= rect.top() - 0.01
           && ink.right() <= rect.left() + rect.width() + 0.01 && ink.bottom() <= rect.top() + rect.height() + 0.01;
}

// The label as a QLabel in its place with its shown text in its shown font
// draws it.
QImage referenceDrawing(const FittingLabel &label)
{
    QLabel reference(label.parentWidget());
    reference.setFont(label.shownFont());
    reference.setAlignment(label.alignment());
    reference.setWordWrap(label.wordWrap());
    reference.setText(label.shownText());
    reference.setGeometry(label.geometry());
    return reference.grab().toImage();
}

FittingLabel *makeLabel(QWidget *parent, int pixelSize, Qt::Alignment alignment, const QRect &frame)
{
    auto *label = new FittingLabel(parent);
    label->setFont(pixelFont(pixelSize));
    label->setAlignment(alignment);
    label->setGeometry(frame);
    return label;
}

} // namespace

// Each text in a label of the customisation pop-up's size (100 x 50, 30 px)
// or of a kind tab: one that fits keeps the font; one too wide (a wrapped
// one too tall) is drawn whole in the largest smaller font that holds its
// ink, never below the floor, and the next size up would not hold it. The
// label keeps its place, text() and font(), and draws as a QLabel with that
// font does.
TEST(FittingLabel, ShrinksToTheLargestFontThatHoldsTheText)
{
    const struct
    {
        const char *name;
        QString text;
        int pixelSize;
        QSize size;
        Qt::Alignment alignment;
        bool wrap;
        bool shrunk;
    } cases[] = {
        {"total that fits", QStringLiteral("¥52.0"), 30, {100, 50}, Qt::AlignCenter, false, false},
        {"total of one roast duck", QStringLiteral("¥168.0"), 30, {100, 50}, Qt::AlignCenter, false, true},
        {"total of 99", QStringLiteral("¥16632.0"), 30, {100, 50}, Qt::AlignCenter, false, true},
        {"right-aligned member total", QStringLiteral("15642.0"), 30, {100, 50},
         Qt::AlignRight | Qt::AlignVCenter, false, true},
        {"price with its unit", QStringLiteral("¥168/整只"), 30, {100, 50}, Qt::AlignLeft | Qt::AlignVCenter,
         false, true},
        {"count in a low badge", QStringLiteral("99"), 20, {30, 14}, Qt::AlignCenter, false, true},
        {"kind tab that fits", QStringLiteral("主食点心"), 16, {24, 85}, Qt::AlignCenter, true, false},
        {"kind tab too low for its font", QStringLiteral("主食点心"), 16, {24, 64}, Qt::AlignCenter, true, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QWidget parent;
        parent.resize(400, 200);
        FittingLabel *label = makeLabel(&parent, c.pixelSize, c.alignment, QRect(QPoint(150, 60), c.size));
        label->setWordWrap(c.wrap);
        label->setText(c.text);

        EXPECT_EQ(label->text(), c.text);
        EXPECT_EQ(label->font().pixelSize(), c.pixelSize);
        EXPECT_EQ(label->shownText(), c.text);
        EXPECT_FALSE(label->isElided());
        EXPECT_FALSE(label->hasGrown());
        EXPECT_EQ(label->geometry(), QRect(QPoint(150, 60), c.size));
        EXPECT_EQ(label->isShrunk(), c.shrunk);
        const int shown = label->shownFont().pixelSize();
        if (c.shrunk) {
            EXPECT_LT(shown, c.pixelSize);
            EXPECT_GE(shown, qRound(c.pixelSize * 0.6));
            // The next size up does not hold it.
            EXPECT_FALSE(inside(shownInk(*label, pixelFont(shown + 1)), label->rect()));
        } else {
            EXPECT_EQ(label->shownFont(), label->font());
        }
        EXPECT_TRUE(inside(shownInk(*label, label->shownFont()), label->rect()));

        const QImage drawn = label->grab().toImage();
        keep(drawn, QString::fromLatin1(c.name));
        EXPECT_EQ(drawn, referenceDrawing(*label));
    }
}

// Below the floor, the text after the last number gives way to "…": the
// number stands whole, in the largest font that holds it with the "…". A
// line with no number (a name) ends in "…" at the floor.
TEST(FittingLabel, EndsTheTextAfterItsLastNumberWhereTheFloorCannotHoldIt)
{
    const struct
    {
        QString text;
        QString shown;
        Qt::Alignment alignment;
    } cases[] = {
        {QStringLiteral("会员价 62/小份"), QStringLiteral("会员价 62…"), Qt::AlignRight | Qt::AlignVCenter},
        {QStringLiteral("¥16632/整只"), QStringLiteral("¥16632…"), Qt::AlignLeft | Qt::AlignVCenter},
        {QStringLiteral("剩 3 份 （今日）"), QStringLiteral("剩 3…"), Qt::AlignCenter},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(qPrintable(c.text));
        QWidget parent;
        parent.resize(400, 200);
        const int floor = 12; // of 20 px
        // Room for the shown text at the floor, not for the whole text.
        const QFontMetrics atFloor(pixelFont(floor));
        const int width = atFloor.horizontalAdvance(c.shown) + 4;
        ASSERT_LT(width, atFloor.horizontalAdvance(c.text));
        FittingLabel *label = makeLabel(&parent, 20, c.alignment, QRect(100, 50, width, 30));
        label->setText(c.text);

        EXPECT_EQ(label->text(), c.text);
        EXPECT_TRUE(label->isElided());
        EXPECT_EQ(label->shownText(), c.shown);
        EXPECT_GE(label->shownFont().pixelSize(), floor);
        EXPECT_FALSE(label->hasGrown());
        EXPECT_TRUE(inside(shownInk(*label, label->shownFont()), label->rect()));
        EXPECT_EQ(label->grab().toImage(), referenceDrawing(*label));
    }

    QWidget parent;
    parent.resize(400, 200);
    FittingLabel *name = makeLabel(&parent, 20, Qt::AlignLeft | Qt::AlignVCenter, QRect(100, 50, 90, 30));
    name->setText(QStringLiteral("Signature Roast Duck"));
    EXPECT_TRUE(name->isElided());
    EXPECT_FALSE(name->hasGrown());
    EXPECT_EQ(name->shownFont().pixelSize(), 12);
    EXPECT_TRUE(name->shownText().endsWith(kEllipsis)) << qPrintable(name->shownText());
    EXPECT_TRUE(name->text().startsWith(name->shownText().chopped(1))) << qPrintable(name->shownText());
    EXPECT_TRUE(inside(shownInk(*name, name->shownFont()), name->rect()));
}

// Where even the number does not fit at the floor the label grows, from the
// side its alignment holds it to, just enough for the number at the floor,
// and stays inside its parent (shifted back in at an edge). A higher floor
// makes it grow sooner.
TEST(FittingLabel, GrowsInsideItsParentWhereTheFloorCannotHoldTheNumber)
{
    const QRect given(250, 100, 100, 50);
    const struct
    {
        const char *name;
        QString text;
        Qt::Alignment alignment;
        QRect frame;
        qreal scale;
        QString shown;
    } cases[] = {
        {"centred", kBigTotal, Qt::AlignCenter, given, 0.6, kBigTotal},
        {"left-aligned", kBigTotal, Qt::AlignLeft | Qt::AlignVCenter, given, 0.6, kBigTotal},
        {"right-aligned", kBigTotal, Qt::AlignRight | Qt::AlignVCenter, given, 0.6, kBigTotal},
        {"left-aligned at the parent's right edge", kBigTotal, Qt::AlignLeft | Qt::AlignVCenter,
         QRect(520, 100, 80, 50), 0.6, kBigTotal},
        {"right-aligned at the parent's left edge", kBigTotal, Qt::AlignRight | Qt::AlignVCenter,
         QRect(0, 100, 80, 50), 0.6, kBigTotal},
        {"a price whose unit gives way first", QStringLiteral("¥16632000000/整只"), Qt::AlignCenter, given, 0.6,
         QStringLiteral("¥16632000000…")},
        {"a higher floor", QStringLiteral("¥16632.0"), Qt::AlignCenter, given, 0.9, QStringLiteral("¥16632.0")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QWidget parent;
        parent.resize(600, 300);
        FittingLabel *label = makeLabel(&parent, 30, c.alignment, c.frame);
        label->setMinimumScale(c.scale);
        label->setText(c.text);

        EXPECT_TRUE(label->hasGrown());
        EXPECT_EQ(label->placedGeometry(), c.frame);
        EXPECT_EQ(label->shownText(), c.shown);
        EXPECT_EQ(label->shownFont().pixelSize(), qRound(30 * c.scale));
        const QRect grown = label->geometry();
        EXPECT_GT(grown.width(), c.frame.width());
        EXPECT_EQ(grown.height(), c.frame.height());
        EXPECT_TRUE(parent.rect().contains(grown)) << grown.x() << "," << grown.width();
        EXPECT_TRUE(inside(shownInk(*label, label->shownFont()), label->rect()));
        // Just enough: a few pixels to spare at most.
        EXPECT_LE(grown.width(), shownInk(*label, label->shownFont()).width() + 8);
        if (c.frame == given) {
            if (c.alignment & Qt::AlignLeft)
                EXPECT_EQ(grown.left(), given.left());
            else if (c.alignment & Qt::AlignRight)
                EXPECT_EQ(grown.right(), given.right());
            else
                EXPECT_NEAR(grown.center().x(), given.center().x(), 1);
        } else if (c.frame.left() > 0) {
            EXPECT_EQ(grown.right(), parent.width() - 1);
        } else {
            EXPECT_EQ(grown.left(), 0);
        }
    }
}

// The room goes back when the text fits again; an owner that places the
// label anew, shown or hidden, is followed: its place is the new one, grown
// from only where still needed.
TEST(FittingLabel, GivesTheRoomBackAndFollowsItsOwner)
{
    QWidget parent;
    parent.resize(600, 300);
    const QRect given(250, 100, 100, 50);
    FittingLabel *label = makeLabel(&parent, 30, Qt::AlignCenter, given);
    parent.show();

    label->setText(kBigTotal);
    ASSERT_TRUE(label->hasGrown());
    label->setText(QStringLiteral("¥52.0"));
    EXPECT_FALSE(label->hasGrown());
    EXPECT_EQ(label->geometry(), given);
    EXPECT_FALSE(label->isShrunk());

    label->setText(kBigTotal);
    const QRect moved(100, 20, 100, 50);
    label->setGeometry(moved); // the owner lays its view out again
    EXPECT_EQ(label->placedGeometry(), moved);
    EXPECT_TRUE(label->hasGrown());
    EXPECT_NEAR(label->geometry().center().x(), moved.center().x(), 1);
    EXPECT_EQ(label->geometry().top(), moved.top());

    const QRect wide(20, 20, 400, 50); // room enough
    label->setGeometry(wide);
    EXPECT_FALSE(label->hasGrown());
    EXPECT_EQ(label->geometry(), wide);
    EXPECT_EQ(label->shownText(), kBigTotal);

    // Placed and filled while hidden (a cell being reused), then shown.
    label->hide();
    label->setGeometry(given);
    label->setText(QStringLiteral("¥16632000000.0"));
    label->show();
    EXPECT_TRUE(label->hasGrown());
    EXPECT_EQ(label->placedGeometry(), given);
    EXPECT_TRUE(inside(shownInk(*label, label->shownFont()), label->rect()));
    label->setText(QStringLiteral("¥58"));
    EXPECT_EQ(label->geometry(), given);
}

// A text set through QLabel's setText is fitted when drawn; the room is
// taken right after.
TEST(FittingLabel, TextSetThroughQLabelTakesItsRoomOnceDrawn)
{
    QWidget parent;
    parent.resize(600, 300);
    const QRect given(250, 100, 100, 50);
    FittingLabel *label = makeLabel(&parent, 30, Qt::AlignCenter, given);
    parent.show();

    static_cast<QLabel *>(label)->setText(kBigTotal);
    (void)label->grab();
    QApplication::processEvents();
    EXPECT_TRUE(label->hasGrown());
    EXPECT_EQ(label->placedGeometry(), given);
    EXPECT_TRUE(inside(shownInk(*label, label->shownFont()), label->rect()));
}

// In a row laid out by a layout (a bill line: a name that stretches, a
// price of a fixed width) the price raises its minimum width to what its
// number needs at the floor; the name gives way. A short price gives the
// width back.
TEST(FittingLabel, InALayoutRaisesItsMinimumWidth)
{
    QWidget row;
    row.resize(360, 50);
    auto *layout = new QHBoxLayout(&row);
    auto *name = new QLabel(QStringLiteral("宫保鸡丁"), &row);
    auto *price = new FittingLabel(&row);
    price->setFont(pixelFont(16));
    price->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    price->setFixedWidth(78);
    layout->addWidget(name, 1);
    layout->addWidget(price);
    row.show();

    price->setText(QStringLiteral("￥58"));
    EXPECT_EQ(price->width(), 78);
    EXPECT_FALSE(price->isShrunk());
    const int nameWidth = name->width();

    price->setText(QStringLiteral("￥1663200000000.0"));
    EXPECT_TRUE(price->hasGrown());
    EXPECT_GT(price->width(), 78);
    EXPECT_LT(name->width(), nameWidth);
    EXPECT_EQ(price->shownText(), price->text());
    EXPECT_EQ(price->shownFont().pixelSize(), qRound(16 * 0.6));
    EXPECT_TRUE(inside(shownInk(*price, price->shownFont()), price->rect()));
    EXPECT_LE(price->geometry().right(), row.width());

    price->setText(QStringLiteral("￥84"));
    EXPECT_FALSE(price->hasGrown());
    EXPECT_EQ(price->width(), 78);
    EXPECT_EQ(price->minimumWidth(), 78);
    EXPECT_EQ(name->width(), nameWidth);
}

// Under a style sheet, a label coloured by its owner after its font, text,
// floor or place were set, or after it was asked what it shows, keeps that
// colour: as it opens, and when the style
// sheet is set again (which polishes everything under it anew). The style
// sheet's font is the one the text is fitted in.
TEST(FittingLabel, KeepsItsOwnersColourUnderAStyleSheet)
{
    QWidget window;
    window.resize(600, 300);
    auto *panel = new QWidget(&window);
    panel->setObjectName(QStringLiteral("panel"));
    panel->setGeometry(window.rect());
    const QString sheet = QStringLiteral("#panel { background: white; } #big { font-size: 30px; }");
    panel->setStyleSheet(sheet);
    const QColor grey(50, 50, 50);

    struct Way
    {
        const char *name;
        std::function<void(FittingLabel *)> before; // what the owner does before colouring it
    };
    const Way ways[] = {
        {"font", [](FittingLabel *l) { l->setFont(pixelFont(18)); }},
        {"text", [](FittingLabel *l) { l->setText(QStringLiteral("手机号: 13900000002")); }},
        {"floor", [](FittingLabel *l) { l->setMinimumScale(1.0); }},
        {"geometry", [](FittingLabel *l) { l->setGeometry(10, 200, 300, 30); }},
        {"a question", [](FittingLabel *l) {
             l->setText(QStringLiteral("手机号: 13900000002"));
             (void)l->isShrunk();
             (void)l->shownText();
         }},
    };
    QList<FittingLabel *> labels;
    for (const Way &way : ways) {
        auto *label = new FittingLabel(panel);
        way.before(label);
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, grey);
        label->setPalette(palette);
        label->setText(QStringLiteral("手机号: 13900000002"));
        label->setGeometry(10, 10 + 40 * int(labels.size()), 300, 30);
        labels << label;
    }
    auto *big = makeLabel(panel, 10, Qt::AlignCenter, QRect(250, 200, 100, 50));
    big->setObjectName(QStringLiteral("big"));
    big->setText(kBigTotal);
    window.show();
    QApplication::processEvents();

    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "as opened" : "style sheet set again");
        for (int i = 0; i < int(labels.size()); ++i) {
            SCOPED_TRACE(ways[i].name);
            EXPECT_EQ(labels[i]->palette().color(QPalette::WindowText), grey);
            EXPECT_EQ(testsupport::darkestPixel(labels[i]), grey);
        }
        // Fitted in the style sheet's 30 px: the total needs more than its
        // 100 px even at the floor, so the label has taken the room.
        EXPECT_EQ(big->font().pixelSize(), 30);
        EXPECT_TRUE(big->hasGrown());
        EXPECT_EQ(big->placedGeometry(), QRect(250, 200, 100, 50));
        EXPECT_TRUE(inside(shownInk(*big, big->shownFont()), big->rect()));
        panel->setStyleSheet(sheet);
        QApplication::processEvents();
    }
}
