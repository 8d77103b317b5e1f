#pragma once
#include <QAbstractButton>

// An on/off switch in the tablet's style: a rounded track with a knob.
class SwitchButton : public QAbstractButton
{
    Q_OBJECT
public:
    explicit SwitchButton(QWidget *parent = nullptr);

    // Sets the state without emitting the action's signal (clicked).
    void setOn(bool on) { setChecked(on); }
    bool isOn() const { return isChecked(); }

    QSize sizeHint() const override { return {52, 32}; }

protected:
    void paintEvent(QPaintEvent *event) override;
};
