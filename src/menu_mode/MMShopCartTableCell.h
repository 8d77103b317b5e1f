#pragma once
#include <QWidget>

class QLabel;

// The base of the page-mode cart's rows: a row of the cart table with its
// reuse identifier (the objectName) and a transparent content view over the
// whole row, which holds the row's texts and buttons. The background plate
// and the picture lie on the row itself.
class MMShopCartTableCell : public QWidget
{
    Q_OBJECT
public:
    explicit MMShopCartTableCell(const QString &reuseIdentifier, QWidget *parent = nullptr);

    QString reuseIdentifier() const { return objectName(); }
    QWidget *contentView() const { return m_contentView; }
    // Sets the frames now (a row not yet on display gets them when shown).
    void layoutIfNeeded();

protected:
    void resizeEvent(QResizeEvent *event) override;
    // Sets the frames; runs after every size change.
    virtual void layoutSubviews();
    // The translucent plate and the picture, made on the row itself.
    static QLabel *makeBackImage(QWidget *row);
    static QLabel *makePicture(QWidget *row);

private:
    QWidget *m_contentView = nullptr;
};
