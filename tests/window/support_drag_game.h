#pragma once
// A model of the towers kept by the tests themselves, independent of the
// game's links, to say where each move must leave the board.

#include <QString>
#include <array>
#include <vector>

namespace kavro {
class TForm1;
}

namespace support::drag {

class Towers {
public:
    static constexpr std::array<char, 3> kBases{'L', 'M', 'R'};

    // `level` disks on L, the widest at the bottom.
    explicit Towers(int level);

    // The piece on which a disk put on `base` lands: its top disk, or the base.
    char topOf(char base) const;
    // The base whose stack holds `disk`; a base is its own.
    char baseOf(char disk) const;
    void move(char disk, char base);

    // The links the board must show: the piece below, then the piece above.
    QString linkOf(char piece) const;
    // The disks that can be picked up while a game runs: the top of each stack.
    QString draggable() const;

    // The moves of the shortest game from `from` to `to`, as (disk, base).
    static std::vector<std::pair<char, char>> Solve(int level, char from = 'L', char to = 'R',
                                                    char via = 'M');

private:
    const std::vector<char>& stackOf(char base) const;
    std::vector<char>& stackOf(char base);

    std::array<std::vector<char>, 3> stacks_;  // bottom first
};

// Compares the board of the window with the model: links of every visible
// piece, the draggable marks of the six disks (the tops of the stacks while
// a game runs, none otherwise). An empty text when they agree.
QString DifferenceFromModel(const kavro::TForm1& form, const Towers& towers, bool playing = true);

}  // namespace support::drag
