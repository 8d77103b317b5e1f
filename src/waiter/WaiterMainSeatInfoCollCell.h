#pragma once
#include <QWidget>

class QLabel;

// One desk tile of the waiter main screen's grid: the desk's name, its code
// and, when its state carries one, the state's message in a rounded badge.
// The data source paints it (WaiterMainSeatInfoDataSource::fillCell).
class WaiterMainSeatInfoCollCell : public QWidget
{
    Q_OBJECT
public:
    static constexpr const char *TAG = "WaiterMainSeatInfoCollCell";

    explicit WaiterMainSeatInfoCollCell(QWidget *parent = nullptr);

    QLabel *txtSeatInfo = nullptr;        // the desk name
    QLabel *txtSeatInfoCode = nullptr;    // the desk code
    QLabel *txtSeatInfoMessage = nullptr; // the state message

    // The tile's own colours and border, as the data source set them.
    QColor backgroundColor() const { return m_background; }
    void setBackgroundColor(const QColor &color);
    QColor borderColor() const { return m_borderColor; }
    void setBorderColor(const QColor &color);
    int borderWidth() const { return m_borderWidth; }
    void setBorderWidth(int width);
    // Places the labels in the tile: with the message badge shown, the name
    // and the code move up so that the badge has a room of its own below them.
    void layoutLabels();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QColor m_background = Qt::transparent;
    QColor m_borderColor = Qt::transparent;
    int m_borderWidth = 0;
};
