#pragma once
#include <QPixmap>
#include <QWidget>

// A dish picture on a tile: drawn to cover the whole view, centred, the
// overflowing side cut off.
class MainMenuPictureView : public QWidget
{
    Q_OBJECT
public:
    explicit MainMenuPictureView(QWidget *parent = nullptr);

    void setPixmap(const QPixmap &pixmap);
    QPixmap pixmap() const { return m_pixmap; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPixmap m_pixmap;
};
