// Controls placed by pixel, as designed, that follow their container when it grows: each control
// is given shares of the container's extra width and height (beyond the designed size) by which
// its left and top move and its width and height grow. At the designed size every control stands
// exactly at its designed place, so shrinking back restores the design and nothing leaves view.
// A side without a share is never touched.
#pragma once

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QWidget>
#include <functional>
#include <vector>

struct TGrowth {
    double Left = 0;  // shares of the extra width
    double Width = 0;
    double Top = 0;  // shares of the extra height
    double Height = 0;
};

class TElasticPlacement final : public QObject {
public:
    // Follows Container's resizes. Extra tells how far the container stands beyond its designed
    // size; by default that is its size beyond the size it has now.
    explicit TElasticPlacement(QWidget& Container);

    // How far beyond the designed size the container stands (never below zero).
    void SetExtra(std::function<QSize()> Extra);
    // Takes the child's current geometry as its designed place.
    void Add(QWidget* Child, TGrowth Growth);
    // Adds every other child of the container that no layout manages, each with the growth that
    // Rule gives for its designed place: controls added later follow their neighbours.
    void AddOthers(const std::function<TGrowth(const QRect&)>& Rule);
    // Places every child for the container's present size.
    void Apply();

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    struct TEntry {
        QPointer<QWidget> Child;
        QRect Designed;
        TGrowth Growth;
    };
    QWidget& FContainer;
    QSize FDesigned;
    std::function<QSize()> FExtra;
    std::vector<TEntry> FEntries;
};
