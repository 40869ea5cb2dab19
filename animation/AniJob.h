// A job's token: a face on aqua that walks through the animation window, with its id label.
#pragma once

#include <QLabel>
#include <QString>

#include "engine/SimUnit.h"
#include "platform/qt/FaceWidget.h"

class TJob : public TFaceWidget {
    Q_OBJECT
public:
    // A token at the window's top-left corner showing a neutral face, its id label right
    // beside it. Both are children of the window.
    explicit TJob(QWidget* Window);

    // The face as the symbol font's letter: "K" neutral, "J" smiling, "L" frowning.
    QString Text() const;
    void SetText(const QString& Letter);

    // Shows the job's name in the id label. The label keeps its designed width; where this
    // machine's font is wider than the designed one, a condensed or smaller face keeps the whole
    // name readable.
    void SetJobId(const QString& Name);

    QLabel* jobid = nullptr;  // the id label, owned by the window; freed by FreeJob
    TLetter ClassLetter;      // the Letter of the job's class
    // The server whose box the token stands in once its service has started (owned by the
    // engine); none while it waits. A new layout puts the token back there.
    const TServer* AtServer = nullptr;

    static constexpr int IdWidth = 30;
    static constexpr int IdHeight = 14;
};

// Frees the token's id label, then the token.
void FreeJob(TJob* Job);
