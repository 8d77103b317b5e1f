/*
 * Checks with GoogleTest expectations that a wrapped label too small for its text shows whole
 * lines from the start of its text ending in an ellipsis. It also grabs the drawn pixels to find a
 * line cut at the label's top or bottom edge.
 */
#include "support/ElidedLines.h"

#include "support/ShownText.h"

#include <QFontMetrics>
#include <QHash>
#include <QImage>
#include <QRegularExpression>
#include <QStringList>
#include <gtest/gtest.h>

namespace testsupport {

namespace {

const QChar kEllipsis(0x2026);

bool differs(QRgb a, QRgb b)
{
    // Alpha is ignored and the three channel gaps are summed. For example, (10,20,30) against
    // (40,50,60) sums to 90, which is over 60, so the two count as different.
    return qAbs(qRed(a) - qRed(b)) + qAbs(qGreen(a) - qGreen(b)) + qAbs(qBlue(a) - qBlue(b)) > 60;
}

} // namespace

bool inkOnTopOrBottomEdge(QLabel *label)
{
    // As on screen, over what lies behind the label.
    QWidget *window = label->window();
    const QRect area(label->mapTo(window, QPoint(0, 0)), label->size());
    const QImage image = window->grab(area).toImage().convertToFormat(QImage::Format_RGB32);
    // With fewer than two rows there is no separate top and bottom, so no ink is reported.
    if (image.isNull() || image.height() < 2)
        return false;
    QHash<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ++counts[image.pixel(x, y)];
    // The most frequent colour is taken as the background. On a tie, whichever colour QHash visits
    // first wins.
    QRgb background = 0;
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > most) {
            most = it.value();
            background = it.key();
        }
    }
    // Only the first and last rows are checked for ink.
    for (int y : {0, image.height() - 1})
        for (int x = 0; x < image.width(); ++x)
            if (differs(image.pixel(x, y), background))
                return true;
    return false;
}

int expectWholeLinesEndingInEllipsis(QLabel *label)
{
    EXPECT_NE(label, nullptr);
    // EXPECT_NE does not leave the function, so null is checked again before the label is used.
    if (!label)
        return 0;
    const std::string name = label->objectName().toStdString();
    EXPECT_TRUE(label->wordWrap()) << name;
    const QString shown = shownText(label);
    EXPECT_TRUE(shown.endsWith(kEllipsis)) << name << ": " << qPrintable(shown);
    // The start of the text; blanks at a line's end may be left out where
    // the text wraps.
    const auto withoutBlanks = [](QString text) {
        text.remove(QRegularExpression(QStringLiteral("\\s")));
        return text;
    };
    QString part = withoutBlanks(shown);
    // The ellipsis is dropped so that the rest can be matched as a prefix of the full text.
    if (part.endsWith(kEllipsis))
        part.chop(1);
    EXPECT_FALSE(part.isEmpty()) << name;
    EXPECT_TRUE(withoutBlanks(label->text()).startsWith(part)) << name << ": " << qPrintable(shown);

    const QFontMetrics fm = label->fontMetrics();
    const QRect box = label->contentsRect();
    const QStringList lines = shown.split(QLatin1Char('\n'));
    for (const QString &line : lines)
        EXPECT_LE(fm.horizontalAdvance(line), box.width()) << name << ": " << qPrintable(line);
    // The shown text is wrapped at the box width inside a box 1<<20 high, so its height is never
    // cut short.
    const int stacked = fm.boundingRect(QRect(0, 0, box.width(), 1 << 20), Qt::TextWordWrap, shown).height();
    EXPECT_LE(stacked, box.height()) << name << ": " << qPrintable(shown);
    // One line more would not have stood in the height.
    const QString oneMore = QStringList(int(lines.size()) + 1, QStringLiteral("菜")).join(QLatin1Char('\n'));
    EXPECT_GT(fm.boundingRect(QRect(0, 0, box.width(), 1 << 20), Qt::TextWordWrap, oneMore).height(), box.height())
        << name << ": room for more than " << lines.size() << " lines";
    EXPECT_FALSE(inkOnTopOrBottomEdge(label)) << name << ": a line cut at the top or the bottom";
    return int(lines.size());
}

} // namespace testsupport
