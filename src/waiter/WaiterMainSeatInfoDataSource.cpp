/*
 * Supplies the desk grid's tiles: the count is the size of seatInfoArr, each desk in range is
 * filled by fillCell, and an item with no desk record gets a plain widget. tileColors turns a
 * state's four hexadecimal parts into a background colour and a darker text colour, falling back
 * to grey. fillCell writes a text, font, palette or style sheet only where it differs, so a
 * refilled tile is neither laid out nor repainted needlessly. registerCells has to run on the grid
 * before its first reload, because dequeueReusableCell returns nullptr for an identifier with
 * nothing registered.
 */
#include "waiter/WaiterMainSeatInfoDataSource.h"

#include "waiter/WaiterMainSeatInfoCollCell.h"

#include <QLabel>

namespace {

std::optional<int> hexPart(const QString &text)
{
    bool ok = false;
    // The text is trimmed and then read in base 16: " ff " gives 255, while "zz", an empty text or
    // a negative value gives nullopt.
    const int value = text.trimmed().toInt(&ok, 16);
    if (!ok || text.trimmed().isEmpty() || value < 0)
        return std::nullopt;
    return value;
}

QFont boldFont(int pixels)
{
    QFont font;
    font.setPixelSize(pixels);
    font.setBold(true);
    return font;
}

// A tile filled again keeps its labels' fonts: setting an equal font
// still sends the label its font change and lays it out again.
void setFontOf(QLabel *label, const QFont &font)
{
    if (label->font() != font)
        label->setFont(font);
}

QString colorText(const QColor &color)
{
    return QStringLiteral("rgba(%1, %2, %3, %4)")
        .arg(color.red())
        .arg(color.green())
        .arg(color.blue())
        .arg(color.alpha());
}

} // namespace

void WaiterMainSeatInfoDataSource::registerCells(WaiterMainSeatCollView *grid)
{
    grid->registerCell(QLatin1String(WaiterMainSeatInfoCollCell::TAG),
                       [](QWidget *parent) { return new WaiterMainSeatInfoCollCell(parent); });
    // A bare widget for items that have no desk record behind them.
    grid->registerCell(QStringLiteral("UICollectionViewCell"), [](QWidget *parent) { return new QWidget(parent); });
}

int WaiterMainSeatInfoDataSource::collectionView_numberOfItemsInSection(WaiterMainSeatCollView *, int)
{
    // An absent list counts as zero items, so the grid shows no tiles at all.
    return seatInfoArr ? int(seatInfoArr->size()) : 0;
}

QWidget *WaiterMainSeatInfoDataSource::collectionView_cellForItemAtIndexPath(WaiterMainSeatCollView *collectionView,
                                                                             int, int item)
{
    // The grid needs a widget for every item it counts. An index out of range or an empty record
    // gets a blank one instead of a desk tile.
    if (!seatInfoArr || item < 0 || item >= int(seatInfoArr->size()) || !seatInfoArr->at(item))
        return collectionView->dequeueReusableCell(QStringLiteral("UICollectionViewCell"));
    // The cast relies on registerCells having tied TAG to a factory that makes
    // WaiterMainSeatInfoCollCell.
    auto *cell = static_cast<WaiterMainSeatInfoCollCell *>(
        collectionView->dequeueReusableCell(QLatin1String(WaiterMainSeatInfoCollCell::TAG)));
    const SeatInfo &seat = *seatInfoArr->at(item);
    // The tile is outlined when the desk's code equals selSeatCode.
    fillCell(cell, seat, seat.code == selSeatCode);
    return cell;
}

WaiterMainSeatInfoDataSource::TileColors WaiterMainSeatInfoDataSource::tileColors(const SeatState &state)
{
    const auto r = hexPart(state.bgR);
    const auto g = hexPart(state.bgG);
    const auto b = hexPart(state.bgB);
    const auto a = hexPart(state.bgA);
    // If any one of the four parts fails to parse, the whole tile takes the grey pair.
    if (!r || !g || !b || !a)
        return {QColor(0xd6, 0xd6, 0xd6), QColor(0x5c, 0x5c, 0x5c)};
    // Values above 255 are clamped; for example, "1ff" reads as 511 and is used as 255.
    const auto part = [](int value) { return qBound(0, value, 255); };
    const QColor background(part(*r), part(*g), part(*b), part(*a));
    // For example, a background of 128, 64, 32 gives a text colour of 78, 14, 1: the blue part, 32
    // − 50, is raised to 1 by darker. The alpha is copied unchanged.
    const QColor text(darker(part(*r)), darker(part(*g)), darker(part(*b)), part(*a));
    return {background, text};
}

void WaiterMainSeatInfoDataSource::fillCell(WaiterMainSeatInfoCollCell *cell, const SeatInfo &seat, bool selected)
{
    if (!cell)
        return;
    const SeatState empty;
    // A desk without stateInfo is coloured and labelled from a default-constructed state.
    const SeatState &state = seat.stateInfo ? *seat.stateInfo : empty;
    cell->txtSeatInfo->setText(seat.name);
    cell->txtSeatInfoCode->setText(seat.code);
    const TileColors colors = tileColors(state);
    cell->setBackgroundColor(colors.background);
    setFontOf(cell->txtSeatInfo, boldFont(30));
    setFontOf(cell->txtSeatInfoCode, boldFont(20));
    // A label's palette is replaced only when its text colour actually changes, which avoids a
    // palette-change event on a refilled tile.
    for (QLabel *label : {cell->txtSeatInfo, cell->txtSeatInfoCode}) {
        if (label->palette().color(QPalette::WindowText) == colors.text)
            continue;
        QPalette pal = label->palette();
        pal.setColor(QPalette::WindowText, colors.text);
        label->setPalette(pal);
    }
    // An empty message hides the badge. Its previous text and style sheet stay on the hidden label
    // until a later message overwrites them.
    const bool message = !state.stateMessage.isEmpty();
    if (message) {
        cell->txtSeatInfoMessage->setText(state.stateMessage);
        setFontOf(cell->txtSeatInfoMessage, boldFont(20));
        const QString sheet =
            QStringLiteral("background: %1; color: white; border-radius: 17px;").arg(colorText(colors.text));
        if (cell->txtSeatInfoMessage->styleSheet() != sheet)
            cell->txtSeatInfoMessage->setStyleSheet(sheet);
    }
    cell->txtSeatInfoMessage->setHidden(!message);
    // The labels are laid out again after setHidden, because the badge's visibility moves the name
    // and the code.
    cell->layoutLabels();
    if (selected) {
        cell->setBorderColor(Qt::black);
        cell->setBorderWidth(2);
    } else {
        // The width stays at 2 from an earlier selection, but paintEvent draws no border while the
        // colour is transparent.
        cell->setBorderColor(Qt::transparent);
    }
}
