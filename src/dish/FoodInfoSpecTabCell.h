#pragma once
#include "platform/FittedLine.h"
#include "platform/FittingLabel.h"

#include <QColor>
#include <QWidget>

class QLabel;

// One row of the size table: one label carrying the row's text, text colour
// and background. The prices show whole; a unit too long for the row ends
// in "…".
class FoodInfoSpecTabCell : public QWidget
{
    Q_OBJECT
public:
    static constexpr const char *TAG = "FoodInfoSpecTabCell";

    explicit FoodInfoSpecTabCell(QWidget *parent = nullptr);

    platform::FittingLabel *txtSpecInfo = nullptr;

    // Sets the text and both colours (shown as plain text).
    void showSpec(const QList<platform::FittedLine::Part> &parts, const QColor &textColor, const QColor &background);
    QColor textColor() const;
    QColor backgroundColor() const;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    // Puts the parts into the label as its width allows.
    void fit();

    QList<platform::FittedLine::Part> m_parts;
};
