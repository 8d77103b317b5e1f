#pragma once
#include <QLabel>

// The kind-list menu's narrow member title: "会\n员\n登\n录" one character a
// line, or the member's phone or card number turned a quarter turn. A tap
// on it emits clicked.
class MainMenuLoginTitle : public QLabel
{
    Q_OBJECT
public:
    explicit MainMenuLoginTitle(QWidget *parent = nullptr);

    // The turn of the text in radians: 0, or a quarter turn (π/2).
    float rotation() const { return m_rotation; }
    void setRotation(float radians);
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
