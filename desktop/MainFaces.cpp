#include "desktop/MainFaces.h"

#include "platform/qt/FaceWidget.h"

QWidget* MakePictureFace(TPictureFace Face, QWidget* Parent) {
    const TFace Painted = Face == TPictureFace::Smiling    ? TFace::Smiling
                          : Face == TPictureFace::Frowning ? TFace::Frowning
                                                           : TFace::Neutral;
    auto* Widget = new TFaceWidget(Parent, Painted);
    // A 32-pixel bold face glyph is about this wide and high.
    Widget->setFixedSize(40, 40);
    return Widget;
}
