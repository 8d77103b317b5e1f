#pragma once
#include "foundation/BaseView.h"

#include <QPointer>
#include <memory>

class QLabel;

// Receives a tap on a ZDTablefooterView.
class ZDTablefooterViewDelegate
{
public:
    virtual ~ZDTablefooterViewDelegate() = default;
    virtual void footerClick() = 0;
};

// A small view for the foot of a table: one image, and a tap on it passed
// to the delegate. It refers to the image and the delegate without keeping
// either alive. Made from its interface file (viewFromXib, with its image)
// or in code (without one until setImage).
class ZDTablefooterView : public BaseView
{
    Q_OBJECT
public:
    explicit ZDTablefooterView(QWidget *parent = nullptr);

    QLabel *getImage() const { return m_image; }
    void setImage(QLabel *image) { m_image = image; }
    std::weak_ptr<ZDTablefooterViewDelegate> delegate;

    // The tap: footerClick on the delegate while it lives; nothing otherwise.
    void click();

    // The interface file "ZDTablefooterView": the footer with its image.
    static void registerXib();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QPointer<QLabel> m_image;
};
