// The animation window behind the Run command's view of it.
#pragma once

#include "animation/UAnimate.h"
#include "desktop/MainUnit.h"

class TAniRunAnimation final : public IRunAnimation {
public:
    explicit TAniRunAnimation(TAniForm& Form) : FForm(Form) {}
    TEventObserver Observer() override { return FForm.Observer(); }
    void ShowWindow() override;
    void HideWindow() override { FForm.hide(); }
    bool IsWindow(const QWindow* Window) const override;

private:
    TAniForm& FForm;
};
