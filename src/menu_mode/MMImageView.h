#pragma once
#include <QColor>
#include <QPixmap>
#include <QWidget>

// A picture view: the picture drawn over the whole view (ScaleToFill, the
// default) or fitted inside it with its proportions kept (ScaleAspectFit),
// optionally with rounded corners and a border, always clipped to the view.
// Like the tablet's picture views it lets touches through to the view
// beneath until interaction is switched on.
class MMImageView : public QWidget
{
    Q_OBJECT
public:
    enum class ContentMode { ScaleToFill, ScaleAspectFit };

    explicit MMImageView(QWidget *parent = nullptr);
    MMImageView(const QPixmap &image, QWidget *parent);

    QPixmap image() const { return m_image; }
    void setImage(const QPixmap &image);
    // The resource name of the picture shown ("" for a dish picture).
    QString imageName() const { return m_imageName; }
    // Shows the menu's drawn picture of that name and remembers the name.
    void setImageNamed(const QString &name);

    ContentMode contentMode() const { return m_mode; }
    void setContentMode(ContentMode mode);
    void setCornerRadius(qreal radius);
    void setBorder(qreal width, const QColor &colour);
    void setBackgroundColor(const QColor &colour);
    void setUserInteractionEnabled(bool enabled);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPixmap m_image;
    QString m_imageName;
    ContentMode m_mode = ContentMode::ScaleToFill;
    qreal m_radius = 0;
    qreal m_borderWidth = 0;
    QColor m_borderColour;
    QColor m_background = Qt::transparent;
    QPixmap m_scaled; // the picture at the size last drawn
};
