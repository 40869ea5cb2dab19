// For the picture-taking tools: the palette named in SHOT_PALETTE ("dark" or "contrast", a
// high-contrast dark one), so that the painted parts can be looked at under it. Nothing else
// changes without it.
#pragma once

#include <QApplication>
#include <QPalette>
#include <QStyleFactory>

inline void ApplyShotPalette() {
    const QByteArray Name = qgetenv("SHOT_PALETTE");
    if (Name.isEmpty()) return;
    const bool Contrast = Name == "contrast";
    const QColor Window = Contrast ? QColor(Qt::black) : QColor(53, 53, 53);
    const QColor Base = Contrast ? QColor(Qt::black) : QColor(35, 35, 35);
    const QColor Text(Qt::white);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QPalette Palette(Text, Window, Window.lighter(130), Window.darker(130), Window.darker(110),
                     Text, Text, Base, Window);
    Palette.setColor(QPalette::Highlight, QColor(42, 130, 218));
    Palette.setColor(QPalette::HighlightedText, Qt::black);
    QApplication::setPalette(Palette);
}
