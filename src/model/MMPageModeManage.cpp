/*
 * Keeps the page layouts in a function-local static map keyed by code, filled lazily by
 * getPageMode or replaced whole by setPageModeList. The tile rectangles use the MenuTools scale at
 * the moment the map is filled, so a later scale change is not seen until the map is emptied.
 */
#include "model/MMPageModeManage.h"

#include "foundation/MenuTools.h"

#include <initializer_list>

namespace {

QMap<QString, MMPageModePtr> &catalogue()
{
    static QMap<QString, MMPageModePtr> list;
    return list;
}

MMPageModePtr makeMode(const char *code, const QString &name, const char *tag, QVector<QRectF> frames)
{
    auto mode = std::make_shared<MMPageMode>();
    mode->id = QString::fromLatin1(code);
    mode->code = mode->id;
    mode->name = name;
    mode->tag = QString::fromLatin1(tag);
    mode->frameList = std::move(frames);
    return mode;
}

} // namespace

MMPageModePtr MMPageModeManage::getPageMode(const QString &code)
{
    // An emptied map, for example after setPageModeList with an empty map, is rebuilt here; a
    // filled map without the code gives nullptr from value.
    if (catalogue().isEmpty())
        initPageModeList();
    return catalogue().value(code);
}

void MMPageModeManage::initPageModeList()
{
    const double sx = MenuTools::scaleX();
    const double sy = MenuTools::scaleY();
    // Outer margins stay unscaled; offsets from them and tile sizes scale.
    std::vector<MMPageModePtr> modes;

    // Example with sx = sy = 1: layout 1 is one tile at (6, 5) sized 956 x 668.
    modes.push_back(makeMode("1", QStringLiteral("一图"), "WhiteBoard", {QRectF(6, 5, 956 * sx, 668 * sy)}));

    modes.push_back(makeMode("2", QStringLiteral("两图"), "Carve",
                             {QRectF(6, 5, 477 * sx, 666 * sy), QRectF(6 + 479 * sx, 5, 477 * sx, 666 * sy)}));

    modes.push_back(makeMode("3", QStringLiteral("左一右二"), "Thong",
                             {QRectF(6, 5, 477 * sx, 666 * sy), QRectF(6 + 479 * sx, 5, 477 * sx, 333 * sy),
                              QRectF(6 + 479 * sx, 5 + 333 * sy, 477 * sx, 333 * sy)}));

    modes.push_back(makeMode("4", QStringLiteral("左二右一"), "MiddleMan",
                             {QRectF(6, 5, 477 * sx, 333 * sy), QRectF(6, 5 + 333 * sy, 477 * sx, 333 * sy),
                              QRectF(6 + 479 * sx, 5, 477 * sx, 666 * sy)}));

    QVector<QRectF> four;
    // Rows are outer and columns inner, so tiles run left to right, then top to bottom: with sx =
    // sy = 1 the origins are (6,6), (487,6), (6,339), (487,339).
    for (double y : {6.0, 6 + 333 * sy})
        for (double x : {6.0, 6 + 481 * sx})
            four.append(QRectF(x, y, 477 * sx, 333 * sy));
    modes.push_back(makeMode("5", QStringLiteral("四图"), "God", four));

    QVector<QRectF> six;
    for (double y : {6.0, 6 + 333 * sy})
        for (double x : {6.0, 6 + 321 * sx, 6 + 641 * sx})
            six.append(QRectF(x, y, 319 * sx, 331 * sy));
    modes.push_back(makeMode("6", QStringLiteral("六图"), "Cartoon", six));

    QVector<QRectF> nine;
    const std::pair<double, double> columns[] = {{8, 316 * sx}, {8 + 321 * sx, 315 * sx}, {8 + 641 * sx, 316 * sx}};
    for (double y : {5.0, 5 + 222 * sy, 5 + 444 * sy})
        for (const auto &[x, width] : columns)
            nine.append(QRectF(x, y, width, 220 * sy));
    modes.push_back(makeMode("7", QStringLiteral("九图"), "Palace", nine));

    QVector<QRectF> rows;
    // Nine rows of scaled height 73, each starting 73 scaled points below the last; with sy = 1
    // the ninth starts at y = 594.
    for (int i = 0; i < 9; ++i)
        rows.append(QRectF(10, 10 + 73 * i * sy, 943 * sx, 73 * sy));
    modes.push_back(makeMode("8", QStringLiteral("列表"), "Lane", rows));

    // insert replaces any layout already under the same code, so calling this again rebuilds the
    // layouts with the current scale.
    for (const MMPageModePtr &mode : modes)
        catalogue().insert(mode->code, mode);
}

QMap<QString, MMPageModePtr> MMPageModeManage::pageModeList()
{
    return catalogue();
}

void MMPageModeManage::setPageModeList(const QMap<QString, MMPageModePtr> &list)
{
    catalogue() = list;
}
