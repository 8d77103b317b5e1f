#pragma once
#include "model/SeatInfo.h"

#include <QColor>
#include <QWidget>

class QLabel;

// One table of the cart screen's table picker: its name on its state's
// colour, the text in that colour darkened.
class SeatGroupCell : public QWidget
{
    Q_OBJECT
public:
    static constexpr const char *TAG = "SeatGroupCell";

    explicit SeatGroupCell(QWidget *parent = nullptr);

    QLabel *nameLabel = nullptr;

    void showSeatInfo(const SeatInfoPtr &seatInfo);

    // The state's colour: bgR, bgG, bgB, bgA read in base 16, each / 255. A
    // part that is no base-16 number counts as 0 (a table that never got a
    // state shows clear).
    static QColor backgroundColor(const SeatState &state);
    // The same colour 50 steps darker in each of red, green and blue, never
    // below 1, at the same alpha.
    static QColor textColor(const SeatState &state);

    QColor shownBackground() const;
    QColor shownText() const;

protected:
    void resizeEvent(QResizeEvent *event) override;
};
