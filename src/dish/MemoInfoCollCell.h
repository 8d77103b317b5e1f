#pragma once
#include "platform/ElidingLabel.h"
#include "platform/FittingLabel.h"

#include <QColor>
#include <QWidget>

class QLabel;

// One memo of the memo picker: its name and its surcharge.
class MemoInfoCollCell : public QWidget
{
    Q_OBJECT
public:
    static constexpr const char *TAG = "MemoInfoCollCell";

    explicit MemoInfoCollCell(QWidget *parent = nullptr);

    platform::ElidingLabel *txtMemoInfo = nullptr;       // the memo's name; a long one ends in "…"
    platform::FittingLabel *txtMemoInfoAddPrice = nullptr; // its surcharge, or empty

    void setBackgroundColor(const QColor &color);
    QColor backgroundColor() const;

    static QColor chosenColor() { return QColor(106, 90, 205); }
    static QColor otherColor() { return QColor(121, 207, 0); }

protected:
    void resizeEvent(QResizeEvent *event) override;
};
