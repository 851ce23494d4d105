/*
 * Checks a Board against the rules of the towers and finds the next move of a solution. Each
 * piece's link is two letters, the piece below and then the piece above, with 'X' for none.
 * BoardFaults checks each piece's links first, then walks the stacks for width, centring and
 * height. LayoutFaults checks the starting layout of a level. Stacks and TopOf follow the "above"
 * links, and NextSolvingMove solves towards R recursively.
 */
#include "support_random_rules.h"

#include <functional>
#include <optional>

namespace support::random {

namespace {

// The link letter for "no neighbour".
constexpr char kNone = 'X';
constexpr char kBases[] = {'L', 'M', 'R'};

bool isBase(char letter) {
    return letter == 'L' || letter == 'M' || letter == 'R';
}

QString name(char letter) {
    return QString(QChar(letter));
}

// The piece of a letter, if it names one that is visible.
const kavro::Piece* visiblePiece(const kavro::Board& board, char letter) {
    const kavro::Piece* p = board.find(letter);
    return p && p->visible ? p : nullptr;
}

}  // namespace

// Example: A is 33 wide, E is 33+16*4=97, F is 113, and each base is 129.
int WidthOf(char letter) {
    return isBase(letter) ? 129 : 33 + 16 * (letter - 'A');
}

// 2^n-1 for 3, 4 and 5 disks; any other level gets the six-disk count, 63.
int LeastMoves(int level) {
    switch (level) {
        case 3:
            return 7;
        case 4:
            return 15;
        case 5:
            return 31;
        default:
            return 63;
    }
}

QStringList BoardFaults(const kavro::Board& board, bool playing) {
    QStringList faults;
    int visibleDisks = 0;
    for (const kavro::Piece& p : board.pieces()) {
        // For a hidden piece, only two things are checked: that it is not a base and not
        // draggable. Its links are ignored.
        if (!p.visible) {
            if (p.isBase()) faults << "base " + name(p.letter) + " hidden";
            if (p.draggable) faults << "hidden disk " + name(p.letter) + " draggable";
            continue;
        }
        if (!p.isBase()) ++visibleDisks;
        // A malformed link skips the rest of the checks for that piece.
        if (p.link.size() != 2) {
            faults << QString("%1's link \"%2\" is not two letters")
                          .arg(name(p.letter), QString::fromStdString(p.link));
            continue;
        }
        const char below = p.link[0];
        const char above = p.link[1];
        // 1. Both ways.
        if (below != kNone) {
            const kavro::Piece* q = visiblePiece(board, below);
            if (!q || q->link.size() != 2 || q->link[1] != p.letter)
                faults << QString("%1 stands on %2, which does not carry it")
                              .arg(name(p.letter), name(below));
        }
        if (above != kNone) {
            const kavro::Piece* q = visiblePiece(board, above);
            if (!q || q->link.size() != 2 || q->link[0] != p.letter)
                faults << QString("%1 carries %2, which does not stand on it")
                              .arg(name(p.letter), name(above));
        }
        // 2. What a piece stands on.
        if (p.isBase() && below != kNone)
            faults << QString("base %1 stands on %2").arg(name(p.letter), name(below));
        if (!p.isBase() && below == kNone)
            faults << QString("disk %1 stands on nothing").arg(name(p.letter));
        // 5. Draggable marks.
        const bool shouldDrag = playing && !p.isBase() && above == kNone;
        if (p.draggable != shouldDrag)
            faults << QString("%1 is %2draggable %3 a game")
                          .arg(name(p.letter), p.draggable ? "" : "not ",
                               playing ? "during" : "outside");
    }
    // The stack walk indexes the links of each base, so it runs only when every local check has
    // passed.
    if (!faults.isEmpty()) return faults;

    // 3 and 4, stack by stack from each base upward.
    int reached = 0;
    for (char base : kBases) {
        const kavro::Piece* carrier = &board.at(base);
        // The guard caps each walk at seven steps, whatever the links form.
        for (int guard = 0; carrier->link[1] != kNone && guard < 7; ++guard) {
            const kavro::Piece* disk = visiblePiece(board, carrier->link[1]);
            if (!disk) break;
            ++reached;
            // Each disk must be narrower than whatever carries it, base or disk.
            if (disk->width >= carrier->width)
                faults << QString("%1 (%2 wide) on %3 (%4 wide)")
                              .arg(name(disk->letter))
                              .arg(disk->width)
                              .arg(name(carrier->letter))
                              .arg(carrier->width);
            const kavro::Piece& b = board.at(base);
            // Example: a base at left 16 puts A (33 wide, half 16 by integer division) at
            // 16+64-16=64, as LayoutFaults expects.
            const int centred = b.left + 64 - disk->width / 2;
            if (disk->left != centred)
                faults << QString("%1 at left %2, not centred on %3 (%4)")
                              .arg(name(disk->letter))
                              .arg(disk->left)
                              .arg(name(base))
                              .arg(centred);
            // Either 24 or 25 pixels between the tops of a disk and its carrier is accepted.
            const int rise = carrier->top - disk->top;
            if (rise != 24 && rise != 25)
                faults << QString("%1 stands %2 pixels above %3")
                              .arg(name(disk->letter))
                              .arg(rise)
                              .arg(name(carrier->letter));
            carrier = disk;
        }
    }
    // A visible disk not reached from any base, such as two disks linked only to each other, is
    // caught by this count.
    if (reached != visibleDisks)
        faults << QString("%1 of %2 visible disks stand in a stack").arg(reached).arg(visibleDisks);
    return faults;
}

QStringList LayoutFaults(const kavro::Board& board, int level) {
    QStringList faults;
    const auto expect = [&faults](char letter, const QString& what, const QString& is,
                                  const QString& should) {
        if (is != should)
            faults << QString("%1 %2 is %3, not %4").arg(name(letter), what, is, should);
    };
    // All six disks are checked, visible or not. Example at level 3: A sits at 64,156, B at 56,180
    // and C at 48,204. C's link is "LB" as the bottom disk, and hidden D keeps "EC".
    for (int i = 0; i < 6; ++i) {
        const char letter = char('A' + i);
        const kavro::Piece& p = board.at(letter);
        const bool inPlay = i < level;
        expect(letter, "visible", p.visible ? "yes" : "no", inPlay ? "yes" : "no");
        expect(letter, "place", QString("%1,%2").arg(p.left).arg(p.top),
               QString("%1,%2").arg(64 - 8 * i).arg(228 - 24 * level + 24 * i));
        // The six-disk tower's links, with the level's bottom disk on L.
        const char below = i == level - 1 || i == 5 ? 'L' : char(letter + 1);
        const char above = i == 0 ? kNone : char(letter - 1);
        expect(letter, "link", QString::fromStdString(p.link),
               QString("%1%2").arg(QChar(below), QChar(above)));
    }
    // L carries the level's bottom disk, at level 3 that is C, so its link is "XC".
    expect('L', "link", QString::fromStdString(board.at('L').link),
           QString("X%1").arg(QChar('A' + level - 1)));
    expect('M', "link", QString::fromStdString(board.at('M').link), "XX");
    expect('R', "link", QString::fromStdString(board.at('R').link), "XX");
    // Disque_Bas must name the level's bottom disk.
    if (board.Disque_Bas() != 'A' + level - 1)
        faults << QString("Disque_Bas is %1 at level %2").arg(name(board.Disque_Bas())).arg(level);
    return faults;
}

// Each string runs from bottom to top, following the "above" links; the guard stops each walk
// after six disks.
std::array<QString, 3> Stacks(const kavro::Board& board) {
    std::array<QString, 3> stacks;
    for (int b = 0; b < 3; ++b) {
        char letter = board.at(kBases[b]).above();
        for (int guard = 0; letter != kNone && guard < 6; ++guard) {
            stacks[b] += QChar(letter);
            letter = board.at(letter).above();
        }
    }
    return stacks;
}

// For an empty stack the base's own letter comes back.
char TopOf(const kavro::Board& board, char base) {
    char letter = base;
    for (int guard = 0; board.at(letter).above() != kNone && guard < 6; ++guard)
        letter = board.at(letter).above();
    return letter;
}

// The answer is a pair: the letter of the disk to move, then the letter of the top piece on the
// target stack, which is the base itself when that stack is empty. {0,0} means every disk is
// already on R.
std::pair<char, char> NextSolvingMove(const kavro::Board& board) {
    const std::array<QString, 3> stacks = Stacks(board);
    // The stack of every disk in play, the largest last.
    int on[6] = {-1, -1, -1, -1, -1, -1};
    int count = 0;
    for (int b = 0; b < 3; ++b)
        for (QChar c : stacks[b]) {
            on[c.toLatin1() - 'A'] = b;
            ++count;
        }
    // The first move that brings disks 0..k onto `to`, or nothing when they are there.
    std::function<std::optional<std::pair<int, int>>(int, int)> first =
        [&](int k, int to) -> std::optional<std::pair<int, int>> {
        if (k < 0) return std::nullopt;
        if (on[k] == to) return first(k - 1, to);
        // Stack indices sum to 3, so 3-on[k]-to is the stack that is neither the source nor the
        // target. Example: level 3 at the start, first(2,2) leads to first(1,1) and then to
        // first(0,2), which gives A to R.
        if (auto m = first(k - 1, 3 - on[k] - to)) return m;
        return std::make_pair(k, to);
    };
    const auto move = first(count - 1, 2);
    if (!move) return {0, 0};
    return {char('A' + move->first), TopOf(board, kBases[move->second])};
}

}  // namespace support::random
