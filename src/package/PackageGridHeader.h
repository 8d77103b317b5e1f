#pragma once
#include <QWidget>

class QLabel;

// The header of one choice group in the item grid: the group's text
// (its name, "N选M" or "可选项") across the grid's width.
class PackageGridHeader : public QWidget
{
    Q_OBJECT
public:
    QLabel *txtHeaderInfo = nullptr;

protected:
    explicit PackageGridHeader(QWidget *parent);
    void resizeEvent(QResizeEvent *event) override;
};
