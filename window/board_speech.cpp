/*
 * Turns disk and base letters into the French sentences the window speaks. Colours come from the
 * shared disk table, and base names from a fixed switch. pieceName uses the switch to tell the two
 * kinds of letter apart: a letter with a base name is a base, and any other letter is read as a
 * disk.
 */
#include "window/board_speech.h"

#include <QStringList>

#include "puzzle/disk_look.h"
#include "puzzle/stack.h"

namespace kavro::speech {

namespace {

QString colourOf(char disk) {
    // A letter with no entry in the disk table gives an empty colour, not a failure.
    const DiskLook* look = diskLook(disk);
    return look ? QString::fromUtf8(look->name.data(), qsizetype(look->name.size())) : QString();
}

QString lowerFirst(QString text) {
    // Lowers only the first character, so "Base de droite" becomes "base de droite" for use in
    // mid-sentence.
    if (!text.isEmpty()) text[0] = text[0].toLower();
    return text;
}

}  // namespace

QString baseName(char base) {
    switch (base) {
        case 'L':
            return QStringLiteral("Base de gauche");
        case 'M':
            return QStringLiteral("Base du milieu");
        case 'R':
            return QStringLiteral("Base de droite");
        default:
            return {};
    }
}

QString stackDescription(const Board& board, char base) {
    QStringList colours;
    for (char disk : disksOn(board, base)) colours << colourOf(disk);
    return colours.isEmpty() ? QStringLiteral("vide") : colours.join(QStringLiteral(", "));
}

QString pieceName(char letter) {
    // A non-empty base name is what marks the letter as a base; every other letter is named as a
    // disk.
    if (const QString base = baseName(letter); !base.isEmpty())
        return QStringLiteral("la ") + lowerFirst(base);
    return QStringLiteral("le disque ") + colourOf(letter);
}

QString pickedUp(char disk, char base) {
    return QStringLiteral("Disque %1 pris sur %2.").arg(colourOf(disk), pieceName(base));
}

QString putBack(char disk, char base) {
    return QStringLiteral("Disque %1 reposé sur %2.").arg(colourOf(disk), pieceName(base));
}

QString moved(char disk, char target, char base, int count) {
    // A target equal to the base means the disk went onto the bare base. Otherwise the target is a
    // disk, and its base follows after a comma: moved('A', 'C', 'R', 5) gives "…posé sur le disque
    // <colour of C>, base de droite. Nombre d'essais : 5."
    const QString where = target == base ? pieceName(base)
                                         : pieceName(target) + QStringLiteral(", ") +
                                               lowerFirst(baseName(base));
    // The first arg fills %1 and %2 together, and the second fills %3 with the count.
    return QStringLiteral("Disque %1 posé sur %2. Nombre d'essais : %3.")
        .arg(colourOf(disk), where)
        .arg(count);
}

QString refused(char disk, char target, char base) {
    return QStringLiteral("Impossible : le disque %1 ne va pas sur %2. Il reste sur %3.")
        .arg(colourOf(disk), pieceName(target), pieceName(base));
}

QString nothingToTake(char base) {
    return QStringLiteral("Aucun disque à prendre sur %1.").arg(pieceName(base));
}

}  // namespace kavro::speech
