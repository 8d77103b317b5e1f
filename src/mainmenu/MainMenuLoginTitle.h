#pragma once
#include <QLabel>

// The kind-list menu's narrow member title: "会\n员\n登\n录" one character a
// line, or the member's phone or card number turned a quarter turn. A tap
// on it emits clicked. A turned number too long for the title's height is
// drawn in a smaller font: it always shows whole.
class MainMenuLoginTitle : public QLabel
{
    Q_OBJECT
    // For checks that read any label: a turned text is measured along the
    // height, in the font it is drawn in.
    Q_PROPERTY(bool turned READ isTurned)
    Q_PROPERTY(QFont shownFont READ shownFont)
    Q_PROPERTY(int turnedRoom READ turnedRoom)
public:
    explicit MainMenuLoginTitle(QWidget *parent = nullptr);

    // The turn of the text in radians: 0, or a quarter turn (π/2).
    float rotation() const { return m_rotation; }
    bool isTurned() const { return m_rotation != 0; }
    void setRotation(float radians);
    // The font the text is drawn in: font(), or for a turned text too long
    // for the height, the largest smaller one that holds it.
    QFont shownFont() const;
    // Where the turned text may lie along the title's height.
    int turnedRoom() const;
    // 0: as many lines as the text has.
    int numberOfLines = 0;

Q_SIGNALS:
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    float m_rotation = 0;
    bool m_pressed = false;
};
