/*
 * Fronts the animation form and recognises its window.
 */
#include "desktop/RunAnimation.h"

#include <QWindow>

void TAniRunAnimation::ShowWindow() {
    FForm.show();
    FForm.raise();
    FForm.activateWindow();
}

bool TAniRunAnimation::IsWindow(const QWindow* Window) const {
    // A null Window must not match a still handleless form.
    return Window && Window == FForm.windowHandle();
}
