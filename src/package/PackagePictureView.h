#pragma once
#include <QImage>
#include <QWidget>

// A dish picture drawn into the view's bounds, by the content mode: whole
// and centred (ScaleAspectFit) or covering the view and cut at its edges
// (ScaleAspectFill).
class PackagePictureView : public QWidget
{
    Q_OBJECT
public:
    enum class ContentMode { ScaleAspectFit = 1, ScaleAspectFill = 2 };

    explicit PackagePictureView(QWidget *parent = nullptr);

    QImage image() const { return m_image; }
    void setImage(const QImage &image);
    ContentMode contentMode() const { return m_mode; }
    void setContentMode(ContentMode mode);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage m_image;
    ContentMode m_mode = ContentMode::ScaleAspectFill;
};
