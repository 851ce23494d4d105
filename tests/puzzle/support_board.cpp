#include "support_board.h"

#include <sstream>

namespace kavro::test {

namespace {

constexpr std::array<const char*, 6> kTowerLinks{"BX", "CA", "DB", "EC", "FD", "LE"};

std::string dump(const Board& board) {
    std::string text = "board:";
    for (const auto& piece : board.pieces()) text += "\n  " + describe(piece);
    return text;
}

}  // namespace

std::string onScreen(const Piece& piece) {
    std::ostringstream out;
    out << piece.letter << ' ' << piece.left << ',' << piece.top << ' '
        << (piece.visible ? "shown" : "hidden") << (piece.draggable ? " drag" : "");
    return out.str();
}

std::string describe(const Piece& piece) {
    std::ostringstream out;
    out << piece.letter << ' ' << piece.left << ',' << piece.top << ' ' << piece.width << 'x'
        << piece.height << ' ' << (piece.visible ? "shown" : "hidden")
        << (piece.draggable ? " drag " : " ") << piece.link;
    return out.str();
}

std::vector<std::string> describe(const std::array<Piece, 9>& pieces) {
    std::vector<std::string> rows;
    for (const auto& piece : pieces) rows.push_back(describe(piece));
    return rows;
}

std::string draggables(const std::array<Piece, 9>& pieces) {
    std::string letters;
    for (const auto& piece : pieces)
        if (piece.draggable) letters += piece.letter;
    return letters;
}

Board boardOf(const std::array<Piece, 9>& pieces) {
    Board board;
    for (const auto& p : pieces) board.at(p.letter) = p;
    return board;
}

char topOf(const Board& board, char base) {
    char top = base;
    for (int guard = 0; guard < 9 && board.at(top).above() != kNone; ++guard)
        top = board.at(top).above();
    return top;
}

std::array<std::string, 3> stacks(const Board& board) {
    std::array<std::string, 3> result;
    const char bases[] = {'L', 'M', 'R'};
    for (std::size_t i = 0; i < 3; ++i) {
        char letter = board.at(bases[i]).above();
        for (int guard = 0; guard < 9 && letter != kNone && board.find(letter); ++guard) {
            result[i] += letter;
            letter = board.at(letter).above();
        }
    }
    return result;
}

std::vector<std::pair<char, char>> shortestSolution(int n, char from, char to, char via) {
    if (n == 0) return {};
    auto moves = shortestSolution(n - 1, from, via, to);
    moves.emplace_back(static_cast<char>('A' + n - 1), to);
    const auto rest = shortestSolution(n - 1, via, to, from);
    moves.insert(moves.end(), rest.begin(), rest.end());
    return moves;
}

::testing::AssertionResult drop(Game& game, char disk, char target) {
    if (!game.board().at(disk).draggable)
        return ::testing::AssertionFailure() << disk << " is not draggable";
    bool accept = false;
    game.CDragOver(target, disk, 0, 0, DragState::Move, accept);
    if (!accept) return ::testing::AssertionFailure() << target << " refuses " << disk;
    game.CDragDrop(target, disk, 0, 0);
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult dropOnStack(Game& game, char disk, char base) {
    return drop(game, disk, topOf(game.board(), base));
}

::testing::AssertionResult play(Game& game, const std::string& moves) {
    std::istringstream in(moves);
    std::string move;
    while (in >> move) {
        if (move.size() != 2) return ::testing::AssertionFailure() << "bad move " << move;
        auto result = drop(game, move[0], move[1]);
        if (!result) return result << " (move " << move << ")";
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult keepsInvariants(const Game& game) {
    const Board& board = game.board();
    auto fail = [&]() { return ::testing::AssertionFailure(); };
    const int level = game.Niveau();
    if (level < Board::kMinLevel || level > Board::kMaxLevel)
        return fail() << "Niveau " << level << " out of 3..6";
    const char bottom = static_cast<char>('A' + level - 1);
    if (board.Disque_Bas() != bottom)
        return fail() << "Disque_Bas " << board.Disque_Bas() << " at level " << level;

    static constexpr std::array<int, 9> kWidths{33, 49, 65, 81, 97, 113, 129, 129, 129};
    static constexpr std::array<int, 3> kBaseLefts{16, 200, 384};
    for (std::size_t i = 0; i < 9; ++i) {
        const Piece& p = board.pieces()[i];
        if (p.letter != Board::kLetters[i] || p.width != kWidths[i] || p.height != 25)
            return fail() << "piece " << i << " is " << describe(p);
        if (p.isBase() && (p.left != kBaseLefts[i - 6] || p.top != 228 || !p.visible))
            return fail() << "base moved or hidden: " << describe(p);
    }

    for (const auto& p : board.pieces()) {
        const bool disk = !p.isBase();
        if (disk && p.visible != (p.letter <= bottom))
            return fail() << p.letter << " visibility at level " << level << "\n" << dump(board);
        if (!p.visible) {
            if (p.draggable) return fail() << "hidden " << p.letter << " is draggable";
            continue;
        }
        if (p.link.size() != 2) return fail() << p.letter << " link '" << p.link << "'";
        // 1 and 2: links agree both ways; only bases stand on nothing.
        const char below = p.link[0], above = p.link[1];
        if (!disk && below != kNone) return fail() << p.letter << " base stands on " << below;
        if (below != kNone || disk) {
            const Piece* q = board.find(below);
            if (!q || !q->visible || q->above() != p.letter)
                return fail() << p.letter << " stands on " << below << " which disagrees\n"
                              << dump(board);
        }
        if (above != kNone) {
            const Piece* q = board.find(above);
            if (!q || !q->visible || q->isBase() || q->below() != p.letter)
                return fail() << p.letter << " carries " << above << " which disagrees\n"
                              << dump(board);
        }
        // 5: draggable marks.
        const bool shouldDrag = game.En_Jeu() && disk && above == kNone;
        if (p.draggable != shouldDrag)
            return fail() << p.letter << (p.draggable ? " draggable" : " not draggable")
                          << (game.En_Jeu() ? " in play" : " between games") << "\n"
                          << dump(board);
    }

    // 3 and 4: every visible disk lies on exactly one stack, narrower than
    // what carries it, centred on the base, 24 or 25 pixels above it.
    int onStacks = 0;
    for (char base : {'L', 'M', 'R'}) {
        const Piece& b = board.at(base);
        const Piece* carrier = &b;
        for (char letter = b.above(); letter != kNone; letter = board.at(letter).above()) {
            const Piece& d = board.at(letter);
            if (++onStacks > level) return fail() << "a stack loops or holds too many disks";
            if (d.width >= carrier->width)
                return fail() << d.letter << " is not narrower than " << carrier->letter;
            if (d.left != b.left + 64 - d.width / 2)
                return fail() << d.letter << " at left " << d.left << " off the centre of " << base;
            const int gap = carrier->top - d.top;
            if (gap != 24 && gap != 25)
                return fail() << d.letter << " stands " << gap << " px above " << carrier->letter;
            carrier = &d;
        }
    }
    if (onStacks != level) return fail() << onStacks << " disks on stacks at level " << level;

    // 6: hidden disks are as the layout left them.
    for (int i = level; i < 6; ++i) {
        const Piece& d = board.pieces()[static_cast<std::size_t>(i)];
        if (d.left != 64 - 8 * i || d.top != 228 - 24 * level + 24 * i ||
            d.link != kTowerLinks[static_cast<std::size_t>(i)])
            return fail() << "hidden " << describe(d) << " was moved or relinked";
    }
    return ::testing::AssertionSuccess();
}

}  // namespace kavro::test
