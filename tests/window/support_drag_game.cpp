/*
 * Lists where the window's board disagrees with a Towers model: the link of each visible piece
 * against the model's link for that letter, and the letters of the draggable pieces against the
 * model's draggable string, or against an empty one outside a game. The text is empty when the
 * board and the model agree.
 */
#include "support_drag_game.h"

#include <QStringList>

#include "window/unit1.h"

namespace kavro::test {

QString DifferenceFromModel(const kavro::TForm1& form, const Towers& towers, bool playing) {
    QStringList differences;
    QString draggable;
    for (const kavro::Piece& p : form.game().board().pieces()) {
        // Collected before hidden pieces are skipped, so a hidden draggable piece shows up as a
        // difference.
        if (p.draggable) draggable += QChar(p.letter);
        if (!p.visible) continue;
        const QString link = QString::fromStdString(p.link);
        const QString modelLink = QString::fromStdString(towers.linkOf(p.letter));
        if (link != modelLink)
            differences << QString("%1 has link %2, not %3").arg(QChar(p.letter)).arg(link, modelLink);
    }
    const QString expected = playing ? QString::fromStdString(towers.draggable()) : QString();
    if (draggable != expected)
        differences << QString("draggable %1, not %2").arg(draggable, expected);
    return differences.join("; ");
}

}  // namespace kavro::test
