#pragma once
#include <QList>
#include <QPointer>
#include <QRectF>
#include <QWidget>

class QPushButton;

// Receives every key tapped on a KeyBoardView. A delegate must also be a
// QObject: the view holds it weakly.
class KeyBoardViewDelegate
{
public:
    virtual ~KeyBoardViewDelegate() = default;
    // key is the tapped button; its title tells the key: "0" to "9", "."
    // or the empty title of the delete key.
    virtual void clickNumberPad(QPushButton *key) = 0;
};

// A numeric key pad drawn in code: twelve square keys in four rows of three
// ("1" to "9", ".", "0", delete), laid out once from the width of the frame
// it is created with. It keeps no number: each tap goes to the delegate.
class KeyBoardView : public QWidget
{
    Q_OBJECT
public:
    // The frame's width, fraction dropped, gives the keys their size; the
    // height is not read. Later changes of the frame do not move the keys.
    explicit KeyBoardView(const QRectF &frame, QWidget *parent = nullptr);

    // Absent when none was set, when the object set is not a QObject, or
    // once the delegate object has gone.
    KeyBoardViewDelegate *delegate() const;
    void setDelegate(KeyBoardViewDelegate *delegate);

    // The keys in key order (also the order of the view's children).
    QList<QPushButton *> keys() const { return m_keys; }

private Q_SLOTS:
    void buttonClick();

private:
    QList<QPushButton *> m_keys;
    QPointer<QObject> m_delegateObject;
    KeyBoardViewDelegate *m_delegate = nullptr;
};
