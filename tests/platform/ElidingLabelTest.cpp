// A label too narrow for its text ends it in "…" rather than cutting it at
// an edge (a right-aligned text used to lose its start), keeps its whole
// text() and draws the shortened text as a QLabel with that text would.
#include "platform/ElidingLabel.h"

#include <QDir>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QRegularExpression>
#include <functional>
#include <memory>

using platform::ElidingLabel;

namespace {

const QChar kEllipsis(0x2026);
const QString kMemberPrice = QStringLiteral("会员价 62/小份");
const QString kDescription =
    QStringLiteral("果木炭火慢烤，皮脆肉嫩，配荷叶饼、葱丝和甜面酱。整条桂鱼改刀炸制，浇上酸甜番茄汁。");

// The label settings a case applies to both the eliding label and the plain
// QLabel it is drawn against.
using LabelSettings = std::function<void(QLabel *)>;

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
    image.save(dir + QLatin1Char('/') + name);
}

// The width of the widest line of a shown text.
int widestLine(const QFontMetrics &fm, const QString &shown)
{
    int widest = 0;
    for (const QString &line : shown.split(QLatin1Char('\n')))
        widest = qMax(widest, fm.horizontalAdvance(line));
    return widest;
}

// The shown text without its "…" and line breaks: what of the text shows.
QString shownPart(QString shown)
{
    shown.remove(QLatin1Char('\n'));
    if (shown.endsWith(kEllipsis))
        shown.chop(1);
    return shown;
}

} // namespace

// Each case: a label's settings and size, the text, and whether it must be
// elided. An elided text starts with the text's start, ends in "…", fits
// the contents rect (less margin and indent) and, with wrapping, shows the
// lines that stand whole in the height. The label then draws exactly what
// a QLabel with the same settings draws for the shown text; one that fits
// draws as a QLabel with its text.
TEST(ElidingLabel, ShowsTheStartOfATooLongTextEndingInAnEllipsis)
{
    const LabelSettings font20 = [](QLabel *l) { l->setFont(pixelFont(20)); };
    const struct
    {
        const char *name;
        QString text;
        QSize size;
        LabelSettings setup;
        bool elided;
        int lines; // lines shown (1 unless wrapped)
    } cases[] = {
        {"fits", QStringLiteral("宫保鸡丁"), {200, 30}, font20, false, 1},
        {"right aligned", kMemberPrice, {105, 30},
         [](QLabel *l) {
             l->setFont(pixelFont(20));
             l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
         },
         true, 1},
        {"left aligned", kMemberPrice, {105, 30}, font20, true, 1},
        {"centred", kMemberPrice, {105, 30},
         [](QLabel *l) {
             l->setFont(pixelFont(20));
             l->setAlignment(Qt::AlignCenter);
         },
         true, 1},
        {"margin and indent", kMemberPrice, {160, 30},
         [](QLabel *l) {
             l->setFont(pixelFont(20));
             l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
             l->setMargin(6);
             l->setIndent(20);
         },
         true, 1},
        {"style sheet font, colour and padding", QStringLiteral("酸菜鱼[大份]"), {100, 28},
         [](QLabel *l) {
             l->setStyleSheet(
                 QStringLiteral("QLabel { color: #530101; background: #f3dede; font-size: 17px; padding-left: 8px; }"));
         },
         true, 1},
        {"style sheet text that fits", QStringLiteral("￥68"), {100, 28},
         [](QLabel *l) { l->setStyleSheet(QStringLiteral("color: #530101; font-size: 17px;")); }, false, 1},
        {"wrapped, two whole lines in the height", kDescription, {200, 45},
         [](QLabel *l) {
             l->setFont(pixelFont(14));
             l->setWordWrap(true);
             l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
         },
         true, 2},
        {"wrapped under a style sheet, one whole line", kDescription, {240, 30},
         [](QLabel *l) {
             l->setStyleSheet(QStringLiteral("color: #888888; font-size: 13px;"));
             l->setWordWrap(true);
             l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
         },
         true, 1},
        {"wrapped text that fits", QStringLiteral("少辣 多葱"), {200, 45},
         [](QLabel *l) {
             l->setFont(pixelFont(14));
             l->setWordWrap(true);
         },
         false, 1},
        {"a line break in a one-line label", QStringLiteral("整条桂鱼改刀炸制，\r\n浇上酸甜番茄汁。"), {120, 30}, font20,
         true, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ElidingLabel label;
        c.setup(&label);
        label.resize(c.size);
        label.setText(c.text);
        label.ensurePolished();

        EXPECT_EQ(label.text(), c.text);
        EXPECT_EQ(label.isElided(), c.elided);
        const QString shown = label.shownText();
        if (!c.elided) {
            EXPECT_EQ(shown, c.text);
        } else {
            EXPECT_TRUE(shown.endsWith(kEllipsis)) << qPrintable(shown);
            EXPECT_GT(shownPart(shown).size(), 0) << qPrintable(shown);
            QString start = c.text;
            start.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
            EXPECT_TRUE(start.startsWith(shownPart(shown))) << qPrintable(shown);
            EXPECT_EQ(shown.count(QLatin1Char('\n')) + 1, c.lines) << qPrintable(shown);
            const int room = label.contentsRect().width() - 2 * label.margin() - qMax(0, label.indent());
            EXPECT_LE(widestLine(label.fontMetrics(), shown), room) << qPrintable(shown);
        }

        // Drawn as a QLabel draws the shown text: same place, font, colours.
        QLabel reference;
        c.setup(&reference);
        reference.resize(c.size);
        reference.setText(shown);
        const QImage drawn = label.grab().toImage();
        const QImage expected = reference.grab().toImage();
        QString file = QString::fromLatin1(c.name);
        file.replace(QRegularExpression(QStringLiteral("[^a-z]+")), QStringLiteral("-"));
        keep(drawn, QStringLiteral("eliding-label-%1.png").arg(file));
        EXPECT_EQ(drawn, expected);
    }
}

// A wrapped label whose lines do not all stand in its height shows those
// that do, whole, and ends the last in "…": no line is cut in half at the
// bottom, and growing the label shows more lines.
TEST(ElidingLabel, WrappedTextShowsWholeLinesThenAnEllipsis)
{
    ElidingLabel label;
    label.setFont(pixelFont(14));
    label.setWordWrap(true);
    label.setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label.setText(kDescription);
    const QFontMetrics fm = label.fontMetrics();
    for (int lines = 1; lines <= 3; ++lines) {
        // Room for that many lines as QPainter stacks them and a little
        // more, not for one more line.
        const QString stack = QStringList(lines, QStringLiteral("果")).join(QLatin1Char('\n'));
        const int height = fm.boundingRect(QRect(0, 0, 150, 1000), Qt::TextWordWrap, stack).height() + 2;
        SCOPED_TRACE(height);
        label.resize(150, height);
        const QString shown = label.shownText();
        const QStringList shownLines = shown.split(QLatin1Char('\n'));
        EXPECT_EQ(int(shownLines.size()), lines) << qPrintable(shown);
        // The lines stand whole in the height, as QPainter stacks them.
        EXPECT_LE(fm.boundingRect(QRect(0, 0, 150, 1000), Qt::TextWordWrap, shown).height(), height);
        EXPECT_TRUE(shownLines.back().endsWith(kEllipsis));
        for (const QString &line : shownLines)
            EXPECT_LE(fm.horizontalAdvance(line), 150) << qPrintable(line);
        EXPECT_TRUE(kDescription.startsWith(shownPart(shown))) << qPrintable(shown);
        EXPECT_EQ(label.text(), kDescription);
    }
    // Tall enough for all: the whole text.
    label.resize(150, 20 * fm.height());
    EXPECT_FALSE(label.isElided());
    EXPECT_EQ(label.shownText(), kDescription);
}

// The shown text follows every change: a text set after the size, a size
// after the text, a font after both; a text that fits again shows whole.
TEST(ElidingLabel, ElidesAgainAfterATextSizeOrFontChange)
{
    auto label = std::make_unique<ElidingLabel>();
    label->setFont(pixelFont(20));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    label->resize(105, 30);
    label->setText(kMemberPrice); // text after the size
    const QString narrow = label->shownText();
    EXPECT_TRUE(narrow.endsWith(kEllipsis));

    label->resize(60, 30); // size after the text
    const QString narrower = label->shownText();
    EXPECT_TRUE(narrower.endsWith(kEllipsis));
    EXPECT_LT(narrower.size(), narrow.size());

    label->resize(300, 30);
    EXPECT_EQ(label->shownText(), kMemberPrice);

    label->setText(kMemberPrice + kMemberPrice + kMemberPrice); // a longer text at the same size
    EXPECT_TRUE(label->shownText().endsWith(kEllipsis));
    EXPECT_TRUE(label->shownText().startsWith(QStringLiteral("会员价 62")));

    label->setText(QStringLiteral("原价68/小份"));
    EXPECT_EQ(label->shownText(), QStringLiteral("原价68/小份"));
    label->setFont(pixelFont(60)); // a font change at the same text and size
    EXPECT_TRUE(label->shownText().endsWith(kEllipsis));
    EXPECT_EQ(label->text(), QStringLiteral("原价68/小份"));
}

// QLabel aligns a text with its trailing blanks: at the right, blanks that
// do not fit push its start out of the label. They are dropped instead,
// and what remains shows whole, where a QLabel without them puts it.
TEST(ElidingLabel, TrailingBlanksThatDoNotFitAreDropped)
{
    const QString price = QStringLiteral("原价68/小份");
    ElidingLabel label;
    label.setFont(pixelFont(20));
    label.setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label.resize(label.fontMetrics().horizontalAdvance(price) + 2, 30);
    label.setText(price + QStringLiteral("    "));
    EXPECT_EQ(label.shownText(), price);

    QLabel reference(price);
    reference.setFont(pixelFont(20));
    reference.setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    reference.resize(label.size());
    EXPECT_EQ(label.grab().toImage(), reference.grab().toImage());
}

// Rich text and pictures are QLabel's: drawn and reported as they are.
TEST(ElidingLabel, LeavesRichTextAndPicturesToQLabel)
{
    ElidingLabel rich;
    rich.setFont(pixelFont(20));
    rich.resize(100, 30);
    rich.setText(QStringLiteral("<b>会员价 62/小份</b>"));
    EXPECT_FALSE(rich.isElided());
    EXPECT_EQ(rich.shownText(), rich.text());

    // The same markup as plain text is a text like any other.
    rich.setTextFormat(Qt::PlainText);
    EXPECT_TRUE(rich.isElided());
    EXPECT_TRUE(rich.shownText().startsWith(QStringLiteral("<b>"))) << qPrintable(rich.shownText());

    ElidingLabel picture;
    picture.resize(20, 20);
    QPixmap pixmap(40, 40);
    pixmap.fill(Qt::red);
    picture.setPixmap(pixmap);
    EXPECT_FALSE(picture.isElided());
    EXPECT_TRUE(picture.shownText().isEmpty());
}
