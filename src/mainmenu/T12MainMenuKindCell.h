#pragma once
#include "platform/ElidingLabel.h"
#include "platform/FittingLabel.h"

#include <QWidget>

class QLabel;

// A row of the kind table: one second kind, with the badge of its cart
// lines. The data source writes its texts, the delegate its look when
// chosen (the name's colour, the background and the marker at the left).
class T12MainMenuKindCell : public QWidget
{
    Q_OBJECT
public:
    static constexpr const char *TAG = "T12MainMenuKindCell";

    explicit T12MainMenuKindCell(QWidget *parent = nullptr);

    platform::ElidingLabel *itemName = nullptr; // the kind: a long name ends in "…"
    platform::FittingLabel *txtShopCartNum = nullptr;
    QLabel *imgBg = nullptr;
    QLabel *imgLeft = nullptr;

    // The background colour the delegate sets (clear).
    void setBackgroundColor(const QColor &color);

protected:
    void resizeEvent(QResizeEvent *event) override;
};
