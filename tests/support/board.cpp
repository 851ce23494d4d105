/*
 * Reads the stacks from the board's links, keeps a string model of the three towers, solves the
 * puzzle from any position, and checks a board against its invariants and its starting layout.
 * Towers holds each stack as letters bottom first, and linkOf, draggable and topOf work out from
 * it what the board should show. The solver reads a Towers. shortestSolution and shortestGame
 * apply each solver move back to a Towers, so the next call sees the new position. boardFaults
 * checks in stages and returns after any stage that found faults, because later stages walk links
 * that earlier stages vouch for.
 */
#include "board.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <sstream>

namespace kavro::test {

namespace {

constexpr std::array<int, 9> kWidths{33, 49, 65, 81, 97, 113, 129, 129, 129};
// The left edge each base keeps, indexed by base position, so piece i uses entry i - 6.
constexpr std::array<int, 3> kBaseLefts{16, 200, 384};
// The links of the six-disk tower that the layout gives the hidden disks.
constexpr std::array<const char*, 6> kTowerLinks{"BX", "CA", "DB", "EC", "FD", "LE"};

std::string str(char c) {
    return std::string(1, c);
}

// One line for fault messages: letter, place, size, shown or hidden, "drag" when draggable, then
// the link.
std::string describe(const Piece& p) {
    std::ostringstream out;
    out << p.letter << ' ' << p.left << ',' << p.top << ' ' << p.width << 'x' << p.height << ' '
        << (p.visible ? "shown" : "hidden") << (p.draggable ? " drag " : " ") << p.link;
    return out.str();
}

// Position in Towers::kBases (0 for L, 1 for M, 2 for R), or -1 for any other letter; stackOf and
// the solver index stacks by it.
int baseIndex(char base) {
    const auto at = std::find(Towers::kBases.begin(), Towers::kBases.end(), base);
    return at == Towers::kBases.end() ? -1 : int(at - Towers::kBases.begin());
}

}  // namespace

// The guard of nine steps ends the walk even when the links form a loop, returning whatever piece
// it reached.
char topOf(const Board& board, char base) {
    char top = base;
    for (int guard = 0; guard < 9 && board.at(top).above() != kNone; ++guard)
        top = board.at(top).above();
    return top;
}

std::array<std::string, 3> stacks(const Board& board) {
    std::array<std::string, 3> result;
    for (std::size_t i = 0; i < 3; ++i) {
        char letter = board.at(Towers::kBases[i]).above();
        // Stops at the first kNone, at a letter the board does not know, or after nine disks, so a
        // broken or looping chain yields a short stack instead of a hang.
        for (int guard = 0; guard < 9 && letter != kNone && board.find(letter); ++guard) {
            result[i] += letter;
            letter = board.at(letter).above();
        }
    }
    return result;
}

// Each count is 2^n - 1 for n disks: 3 gives 7, 5 gives 31.
int leastMoves(int level) {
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

// ---- The model of the towers ----------------------------------------------

Towers::Towers(int level, char base) {
    // Pushes the largest letter first, so level 3 on L gives "CBA", bottom first; level 0 leaves
    // every stack empty.
    for (int i = level - 1; i >= 0; --i) stackOf(base) += char('A' + i);
}

// Starts from empty stacks and replaces them whole with what the board's links show.
Towers Towers::of(const Board& board) {
    Towers towers(0);
    towers.stacks_ = stacks(board);
    return towers;
}

const std::string& Towers::stackOf(char base) const {
    // A letter that is not a base reads as an empty stack.
    static const std::string none;
    const int i = baseIndex(base);
    return i < 0 ? none : stacks_[std::size_t(i)];
}

std::string& Towers::stackOf(char base) {
    static std::string none;
    const int i = baseIndex(base);
    // The shared scratch string is emptied on every call, so anything written through it for a
    // non-base letter is lost; move relies on this to do nothing for a disk on no stack.
    none.clear();
    return i < 0 ? none : stacks_[std::size_t(i)];
}

char Towers::topOf(char base) const {
    const std::string& s = stackOf(base);
    // An empty stack yields the base itself, the piece a disk dropped there lands on.
    return s.empty() ? base : s.back();
}

char Towers::baseOf(char disk) const {
    for (char base : kBases) {
        if (disk == base || stackOf(base).find(disk) != std::string::npos) return base;
    }
    return kNone;
}

void Towers::move(char disk, char base) {
    std::string& from = stackOf(baseOf(disk));
    // Only a stack's top disk may move; a buried disk or one on no stack leaves the model
    // unchanged.
    if (from.empty() || from.back() != disk) return;
    from.pop_back();
    stackOf(base) += disk;
}

std::string Towers::linkOf(char piece) const {
    for (char base : kBases) {
        const std::string& s = stackOf(base);
        // A base stands on nothing and carries its bottom disk, or nothing when its stack is
        // empty.
        if (piece == base) return str(kNone) + (s.empty() ? kNone : s.front());
        const std::size_t at = s.find(piece);
        if (at == std::string::npos) continue;
        // With L holding "CBA", B gives "CA", and C, at the bottom, gives "LB".
        const char below = at == 0 ? base : s[at - 1];
        const char above = at + 1 == s.size() ? kNone : s[at + 1];
        return str(below) + above;
    }
    // Empty for a letter on no stack.
    return {};
}

std::string Towers::draggable() const {
    std::string out;
    for (const std::string& s : stacks_)
        if (!s.empty()) out += s.back();
    // Sorting makes the result independent of which base holds which top disk.
    std::sort(out.begin(), out.end());
    return out;
}

// ---- The solver -----------------------------------------------------------

std::pair<char, char> nextSolvingMove(const Towers& towers, char to) {
    // The stack of every disk in play, the largest last.
    int on[6] = {-1, -1, -1, -1, -1, -1};
    // The disks in play must be A upward with no gaps, because the largest is taken to be index
    // count - 1.
    int count = 0;
    for (int b = 0; b < 3; ++b)
        for (char c : towers.stackOf(Towers::kBases[std::size_t(b)])) {
            // Index 0 is A, the smallest disk; on records each disk's base index 0..2.
            on[c - 'A'] = b;
            ++count;
        }
    // The first move that brings disks 0..k onto `goal`, or none when they are there.
    std::function<std::optional<std::pair<int, int>>(int, int)> first =
        [&](int k, int goal) -> std::optional<std::pair<int, int>> {
        // No disks left to place, so there is nothing to move.
        if (k < 0) return std::nullopt;
        // Disk k is already on goal, so only the smaller disks remain to bring there.
        if (on[k] == goal) return first(k - 1, goal);
        // Otherwise the smaller disks must first gather on the third base, 3 - on[k] - goal (for L
        // = 0 and R = 2 that is M = 1); any move that needs comes first.
        if (auto m = first(k - 1, 3 - on[k] - goal)) return m;
        // The smaller disks are out of the way, so disk k itself goes to goal.
        return std::make_pair(k, goal);
    };
    // With A, B, C on L and `to` R: first(2, 2) asks first(1, 1), then first(0, 2), then first(-1,
    // 2), which is empty, so the move is A to R.
    const auto move = first(count - 1, baseIndex(to));
    if (!move) return {0, 0};
    return {char('A' + move->first), Towers::kBases[std::size_t(move->second)]};
}

std::pair<char, char> nextSolvingMove(const Board& board) {
    const Towers towers = Towers::of(board);
    const auto [disk, base] = nextSolvingMove(towers);
    if (!disk) return {0, 0};
    // Turns the destination base into the piece the disk is dropped on: its current top disk or
    // the bare base.
    return {disk, towers.topOf(base)};
}

std::vector<std::pair<char, char>> shortestSolution(int n, char from, char to) {
    Towers towers(n, from);
    std::vector<std::pair<char, char>> moves;
    // Each move is applied to the model before the next call; the loop ends when the solver
    // returns a zero disk.
    for (auto m = nextSolvingMove(towers, to); m.first; m = nextSolvingMove(towers, to)) {
        moves.push_back(m);
        towers.move(m.first, m.second);
    }
    return moves;
}

std::vector<Move> shortestGame(int n) {
    Towers towers(n);
    std::vector<Move> moves;
    for (const auto& [disk, base] : shortestSolution(n)) {
        // The target must be read before the move is applied: from "CBA" on L, the third move, A
        // to M, drops onto B, which reached M in the second move.
        moves.push_back({disk, towers.topOf(base)});
        towers.move(disk, base);
    }
    return moves;
}

std::vector<Move> longerGame(int n) {
    // A goes to the bare middle base and then back onto B, where it began, so the shortest game
    // starts from the original layout.
    std::vector<Move> moves = {{'A', 'M'}, {'A', 'B'}};
    for (const Move& m : shortestGame(n)) moves.push_back(m);
    return moves;
}

// ---- The invariants -------------------------------------------------------

std::vector<std::string> boardFaults(const Board& board, bool playing, int level) {
    std::vector<std::string> faults;
    // A level out of range stops the check here, since every later check derives letters and
    // places from the level.
    if (level < Board::kMinLevel || level > Board::kMaxLevel) {
        faults.push_back("Niveau " + std::to_string(level) + " out of 3..6");
        return faults;
    }
    // Level 3 makes C the bottom disk.
    const char bottom = char('A' + level - 1);
    if (board.Disque_Bas() != bottom)
        faults.push_back("Disque_Bas " + str(board.Disque_Bas()) + " at level " +
                         std::to_string(level));

    for (std::size_t i = 0; i < 9; ++i) {
        const Piece& p = board.pieces()[i];
        if (p.letter != Board::kLetters[i] || p.width != kWidths[i] || p.height != 25)
            faults.push_back("piece " + std::to_string(i) + " is " + describe(p));
        else if (p.isBase() && (p.left != kBaseLefts[i - 6] || p.top != 228 || !p.visible))
            faults.push_back("base moved or hidden: " + describe(p));
    }
    // Later stages find pieces by letter and compare sizes and places, which only makes sense once
    // every piece is the one expected.
    if (!faults.empty()) return faults;

    int visibleDisks = 0;
    for (const Piece& p : board.pieces()) {
        const bool disk = !p.isBase();
        // Disks up to the level's bottom letter must be shown and the rest hidden.
        if (disk && p.visible != (p.letter <= bottom))
            faults.push_back(str(p.letter) + (p.visible ? " shown" : " hidden") + " at level " +
                             std::to_string(level));
        if (!p.visible) {
            if (p.draggable) faults.push_back("hidden " + str(p.letter) + " is draggable");
            // Hidden pieces get no link or draggable-mark checks beyond this one.
            continue;
        }
        if (disk) ++visibleDisks;
        if (p.link.size() != 2) {
            faults.push_back(str(p.letter) + "'s link \"" + p.link + "\" is not two letters");
            continue;
        }
        // Links agree both ways; only bases stand on nothing.
        const char below = p.link[0], above = p.link[1];
        if (!disk && below != kNone) faults.push_back("base " + str(p.letter) + " stands on " + str(below));
        if (disk && below == kNone) faults.push_back("disk " + str(p.letter) + " stands on nothing");
        if (below != kNone) {
            const Piece* q = board.find(below);
            // The piece below must be visible and name this piece as its above(), so links agree
            // in both directions.
            if (!q || !q->visible || q->above() != p.letter)
                faults.push_back(str(p.letter) + " stands on " + str(below) +
                                 ", which does not carry it");
        }
        if (above != kNone) {
            const Piece* q = board.find(above);
            // A base is never carried, so a base named above is a fault even if its links agree.
            if (!q || !q->visible || q->isBase() || q->below() != p.letter)
                faults.push_back(str(p.letter) + " carries " + str(above) +
                                 ", which does not stand on it");
        }
        // The draggable marks.
        const bool shouldDrag = playing && disk && above == kNone;
        // During a game only disks with nothing on them may be dragged; outside a game no piece
        // may.
        if (p.draggable != shouldDrag)
            faults.push_back(str(p.letter) + (p.draggable ? " is draggable " : " is not draggable ") +
                             (playing ? "during" : "outside") + " a game");
    }
    // Walking the stacks needs links that agree, so the walk waits until every link is sound.
    if (!faults.empty()) return faults;

    // Every visible disk lies on exactly one stack, narrower than what
    // carries it, centred on the base, 24 or 25 pixels above it.
    int onStacks = 0;
    for (char base : Towers::kBases) {
        const Piece& b = board.at(base);
        const Piece* carrier = &b;
        for (char letter = b.above(); letter != kNone; letter = board.at(letter).above()) {
            const Piece& d = board.at(letter);
            // More disks on the stacks than the level has can only come from a loop or stray
            // disks; returning here stops an endless walk.
            if (++onStacks > level) {
                faults.push_back("a stack loops or holds too many disks");
                return faults;
            }
            if (d.width >= carrier->width)
                faults.push_back(str(d.letter) + " (" + std::to_string(d.width) + " wide) on " +
                                 str(carrier->letter) + " (" + std::to_string(carrier->width) +
                                 " wide)");
            // Base L at left 16 and disk C, 65 wide, require a left of 16 + 64 - 32 = 48.
            if (d.left != b.left + 64 - d.width / 2)
                faults.push_back(str(d.letter) + " at left " + std::to_string(d.left) +
                                 ", not centred on " + str(base));
            // C's top at 204 on a base at 228 gives a gap of 24.
            const int gap = carrier->top - d.top;
            if (gap != 24 && gap != 25)
                faults.push_back(str(d.letter) + " stands " + std::to_string(gap) +
                                 " pixels above " + str(carrier->letter));
            carrier = &d;
        }
    }
    // A visible disk that no stack reaches leaves onStacks short of visibleDisks.
    if (onStacks != visibleDisks || onStacks != level)
        faults.push_back(std::to_string(onStacks) + " of " + std::to_string(visibleDisks) +
                         " visible disks stand in a stack at level " + std::to_string(level));

    // Hidden disks are as the layout left them.
    for (int i = level; i < 6; ++i) {
        const Piece& d = board.pieces()[std::size_t(i)];
        // At level 3 the piece at index 3 must stay at left 64 - 24 = 40, top 228 - 72 + 72 = 228,
        // linked "EC".
        if (d.left != 64 - 8 * i || d.top != 228 - 24 * level + 24 * i ||
            d.link != kTowerLinks[std::size_t(i)])
            faults.push_back("hidden " + describe(d) + " was moved or relinked");
    }
    return faults;
}

std::vector<std::string> layoutFaults(const Board& board, int level) {
    std::vector<std::string> faults;
    // Records a fault only when the shown value differs from the expected one; comparing strings
    // gives visibility, place and link one message format.
    const auto expect = [&faults](char letter, const std::string& what, const std::string& is,
                                  const std::string& should) {
        if (is != should)
            faults.push_back(str(letter) + " " + what + " is " + is + ", not " + should);
    };
    const auto place = [](int left, int top) {
        return std::to_string(left) + "," + std::to_string(top);
    };
    for (int i = 0; i < 6; ++i) {
        const char letter = char('A' + i);
        const Piece& p = board.at(letter);
        const bool inPlay = i < level;
        expect(letter, "visible", p.visible ? "yes" : "no", inPlay ? "yes" : "no");
        // Each index sits 8 pixels further left and 24 pixels lower: at level 3, A is at 64,156
        // and C at 48,204.
        expect(letter, "place", place(p.left, p.top), place(64 - 8 * i, 228 - 24 * level + 24 * i));
        // The six-disk tower's links, with the level's bottom disk on L.
        const char below = i == level - 1 || i == 5 ? 'L' : char(letter + 1);
        const char above = i == 0 ? kNone : char(letter - 1);
        expect(letter, "link", p.link, str(below) + above);
    }
    // L stands on nothing and carries the level's bottom disk.
    expect('L', "link", board.at('L').link, str(kNone) + char('A' + level - 1));
    expect('M', "link", board.at('M').link, "XX");
    expect('R', "link", board.at('R').link, "XX");
    if (board.Disque_Bas() != 'A' + level - 1)
        faults.push_back("Disque_Bas is " + str(board.Disque_Bas()) + " at level " +
                         std::to_string(level));
    return faults;
}

}  // namespace kavro::test
