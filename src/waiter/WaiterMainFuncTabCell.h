#pragma once
#include <QWidget>

class QLabel;

// One row of the waiter main screen's function list: icon and title.
class WaiterMainFuncTabCell : public QWidget
{
    Q_OBJECT
public:
    static constexpr const char *TAG = "WaiterMainFuncTabCell";

    explicit WaiterMainFuncTabCell(QWidget *parent = nullptr);

    QLabel *cellName = nullptr; // the function's title
    QLabel *cellImg = nullptr;  // the function's icon

    // The row's background (clear unless set).
    void setBackgroundColor(const QColor &color);
    QColor backgroundColor() const;
};
