#pragma once
// What the window says of the board in words, for a player who hears it:
// the bases' names, what stands on each, and the messages of a move made
// from the keyboard. French, as everything the player reads.

#include <QString>

#include "puzzle/board.h"

namespace kavro::speech {

// "Base de gauche", "Base du milieu", "Base de droite"; empty for any other letter.
QString baseName(char base);
// The disks on a base by colour, bottom first ("bleu, fuchsia, violet"), or "vide".
QString stackDescription(const Board& board, char base);
// "le disque violet"; for a base, its name in lower case ("la base de droite").
QString pieceName(char letter);

// A disk taken up from its base, and the same put back where it was.
QString pickedUp(char disk, char base);
QString putBack(char disk, char base);
// A disk put on `target` (a bare base, or a disk standing on `base`), the
// count of moves it makes.
QString moved(char disk, char target, char base, int count);
// A disk that may not go on `target`, and stays on `base`.
QString refused(char disk, char target, char base);
// A base that has no disk to take up.
QString nothingToTake(char base);

}  // namespace kavro::speech
