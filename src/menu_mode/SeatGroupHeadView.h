#pragma once
#include <QWidget>

class QLabel;

// The header of a table group in the cart screen's table picker: the
// group's name on orange.
class SeatGroupHeadView : public QWidget
{
    Q_OBJECT
public:
    static constexpr const char *TAG = "SeatGroupHeadView";

    explicit SeatGroupHeadView(QWidget *parent = nullptr);

    QLabel *nameLabel = nullptr;

    void showNameLabel(const QString &text);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
};
