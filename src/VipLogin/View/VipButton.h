#pragma once
#include "model/VipButtonModel.h"

#include "platform/ElidingButton.h"

#include <memory>

// One member tag as a pill: sized to its title (the title's width in the
// system font of 15 points plus 30, 30 high) each time the title is set.
// A title too long for the width its owner allows ends in "…".
class VipButton : public platform::ElidingButton
{
    Q_OBJECT
public:
    enum class State { Normal };

    explicit VipButton(QWidget *parent = nullptr);

    std::shared_ptr<VipButtonModel> model() const { return m_model; }
    // Sets the normal title to the tag's name, which sizes the button.
    void setModel(const std::shared_ptr<VipButtonModel> &model);

    // Takes the title, then sizes the button; the origin stays.
    void setTitle(const QString &title, State state = State::Normal);

private:
    std::shared_ptr<VipButtonModel> m_model;
};
