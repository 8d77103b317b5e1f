#pragma once
#include "platform/FittedLine.h"
#include "platform/FittingLabel.h"

#include <QColor>
#include <QWidget>

// One chip of the dish's own requests: one label carrying its text and
// colour. The surcharge shows whole; a name too long for the chip ends in
// "…" before it.
class FoodInfoMemoCollCell : public QWidget
{
    Q_OBJECT
public:
    static constexpr const char *TAG = "FoodInfoMemoCollCell";

    explicit FoodInfoMemoCollCell(QWidget *parent = nullptr);

    platform::FittingLabel *txtName = nullptr;

    // The request's name and surcharge ("+5", "*3", or empty; plain text)
    // and the chip's colour; a picked chip has white text.
    void showRequest(const QString &name, const QString &surcharge, bool picked);
    QColor textColor() const;
    QColor backgroundColor() const;

    static QColor pickedColor() { return QColor(255, 0, 0); }
    static QColor otherColor() { return QColor(170, 170, 170); } // light grey, white level 2/3

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    // Puts the name and surcharge into the label as its width allows.
    void fit();

    platform::FittedLine::Part m_request;
};
