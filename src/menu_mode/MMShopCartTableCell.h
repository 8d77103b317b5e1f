#pragma once
#include "cart/MMShopCartInfo.h"
#include "platform/FittingLabel.h"

#include <QWidget>

class QLabel;

// The base of the page-mode cart's rows: a row of the cart table with its
// reuse identifier (the objectName) and a transparent content view over the
// whole row, which holds the row's texts and buttons. The background plate
// and the picture lie on the row itself. Every row shows a line's picture
// and its line of texts; the rows differ in where they put them and in what
// they add.
class MMShopCartTableCell : public QWidget
{
    Q_OBJECT
public:
    explicit MMShopCartTableCell(const QString &reuseIdentifier, QWidget *parent = nullptr);

    QString reuseIdentifier() const { return objectName(); }
    QWidget *contentView() const { return m_contentView; }
    // Sets the frames now (a row not yet on display gets them when shown).
    void layoutIfNeeded();

    QLabel *backImage = nullptr;
    QLabel *feesImg = nullptr;
    QLabel *nameLabel = nullptr;
    platform::FittingLabel *amountLabel = nullptr;
    QLabel *unitLabel = nullptr;
    platform::FittingLabel *moneyLabel = nullptr;
    QLabel *servingModeLabel = nullptr;
    QLabel *remarkLabel = nullptr;

protected:
    void resizeEvent(QResizeEvent *event) override;
    // Sets the frames; runs after every size change.
    virtual void layoutSubviews();
    // The translucent plate and the picture, made on the row itself.
    static QLabel *makeBackImage(QWidget *row);
    static QLabel *makePicture(QWidget *row);
    // Makes the plate, the picture and the line of texts (name, quantity,
    // unit, line total, serving mode, memos) in the font size given.
    void makeLineViews(qreal fontPointSize);
    // Fills the picture and the line of texts from the line (a line always
    // has its dish, size and serving mode; a missing one shows as empty
    // text), the line total as money.
    void fillLineViews(const MMShopCartInfo *line, const QString &money);

private:
    QWidget *m_contentView = nullptr;
};
