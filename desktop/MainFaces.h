// The faces of the introduction picture.
#pragma once

#include <QWidget>

enum class TPictureFace { Neutral, Smiling, Frowning };

// One face of the size a 32-pixel bold face glyph takes.
QWidget* MakePictureFace(TPictureFace Face, QWidget* Parent);
