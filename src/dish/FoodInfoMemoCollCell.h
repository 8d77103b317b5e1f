#pragma once
#include <QColor>
#include <QWidget>

class QLabel;

// One chip of the dish's own requests: one label carrying its text and colour.
class FoodInfoMemoCollCell : public QWidget
{
    Q_OBJECT
public:
    static constexpr const char *TAG = "FoodInfoMemoCollCell";

    explicit FoodInfoMemoCollCell(QWidget *parent = nullptr);

    QLabel *txtName = nullptr;

    // Text (plain) and the chip's colour; a picked chip has white text.
    void showRequest(const QString &text, bool picked);
    QColor textColor() const;
    QColor backgroundColor() const;

    static QColor pickedColor() { return QColor(255, 0, 0); }
    static QColor otherColor() { return QColor(170, 170, 170); } // light grey, white level 2/3

protected:
    void resizeEvent(QResizeEvent *event) override;
};
