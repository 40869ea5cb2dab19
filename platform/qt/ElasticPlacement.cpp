/*
 * Records each child's designed geometry and, on a resize of the container, computes its place
 * afresh from that record. Since nothing is added to the current position, rounding does not build
 * up over many resizes. Children must stand at their designed places when they are added.
 */
#include "platform/qt/ElasticPlacement.h"

#include <QEvent>
#include <QLayout>
#include <algorithm>
#include <cmath>

// The container becomes the QObject parent and deletes this object with itself.
TElasticPlacement::TElasticPlacement(QWidget& Container)
    : QObject(&Container), FContainer(Container), FDesigned(Container.size()) {
    FExtra = [this] { return FContainer.size() - FDesigned; };
    Container.installEventFilter(this);
}

void TElasticPlacement::SetExtra(std::function<QSize()> Extra) {
    FExtra = std::move(Extra);
    Apply();
}

void TElasticPlacement::Add(QWidget* Child, TGrowth Growth) {
    FEntries.push_back({Child, Child->geometry(), Growth});
}

void TElasticPlacement::AddOthers(const std::function<TGrowth(const QRect&)>& Rule) {
    const QLayout* Layout = FContainer.layout();
    for (QWidget* Child : FContainer.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // Child windows such as dialogs are placed on the screen, not in the container, and a
        // layout would overwrite the geometry of its own items.
        if (Child->isWindow() || (Layout && Layout->indexOf(Child) >= 0)) continue;
        const bool Known = std::any_of(FEntries.begin(), FEntries.end(),
                                       [Child](const TEntry& E) { return E.Child == Child; });
        if (!Known) Add(Child, Rule(Child->geometry()));
    }
}

void TElasticPlacement::Apply() {
    // Each direction is clipped separately: a container wider but lower than designed still
    // spreads its children sideways.
    const QSize Extra = FExtra().expandedTo(QSize(0, 0));
    const auto Share = [](double Part, int Whole) {
        return static_cast<int>(std::lround(Part * Whole));
    };
    for (const TEntry& Entry : FEntries) {
        // The QPointer turns null when the child is deleted; its entry stays and is skipped.
        if (!Entry.Child) continue;
        const QRect& D = Entry.Designed;
        const TGrowth& G = Entry.Growth;
        // A side without a share is left as it is: the control (or whoever fits it to its
        // font) may have set it since.
        const QRect Now = Entry.Child->geometry();
        const auto Side = [&](double Part, int Designed, int Current, int Whole) {
            // With a designed x of 100, a share of 0.5 and 41 extra pixels, the left side goes to
            // 100 + 21 = 121.
            return Part == 0 ? Current : Designed + Share(Part, Whole);
        };
        Entry.Child->setGeometry(Side(G.Left, D.x(), Now.x(), Extra.width()),
                                 Side(G.Top, D.y(), Now.y(), Extra.height()),
                                 Side(G.Width, D.width(), Now.width(), Extra.width()),
                                 Side(G.Height, D.height(), Now.height(), Extra.height()));
    }
}

bool TElasticPlacement::eventFilter(QObject* Watched, QEvent* Event) {
    if (Watched == &FContainer && Event->type() == QEvent::Resize) Apply();
    // False lets the event go on to the container's own handling.
    return false;
}
