#include "support_drag_game.h"

#include <QStringList>
#include <algorithm>
#include <functional>
#include <utility>

#include "window/unit1.h"

namespace support::drag {

Towers::Towers(int level) {
    for (int i = level - 1; i >= 0; --i) stacks_[0].push_back(char('A' + i));
}

const std::vector<char>& Towers::stackOf(char base) const {
    const auto* at = std::find(kBases.begin(), kBases.end(), base);
    Q_ASSERT(at != kBases.end());
    return stacks_[at - kBases.begin()];
}

std::vector<char>& Towers::stackOf(char base) {
    return const_cast<std::vector<char>&>(std::as_const(*this).stackOf(base));
}

char Towers::topOf(char base) const {
    const std::vector<char>& s = stackOf(base);
    return s.empty() ? base : s.back();
}

char Towers::baseOf(char disk) const {
    for (char base : kBases) {
        if (disk == base) return base;
        const std::vector<char>& s = stackOf(base);
        if (std::find(s.begin(), s.end(), disk) != s.end()) return base;
    }
    return 'X';
}

void Towers::move(char disk, char base) {
    std::vector<char>& from = stackOf(baseOf(disk));
    Q_ASSERT(!from.empty() && from.back() == disk);
    from.pop_back();
    stackOf(base).push_back(disk);
}

QString Towers::linkOf(char piece) const {
    for (char base : kBases) {
        const std::vector<char>& s = stackOf(base);
        if (piece == base) return QString("X%1").arg(QChar(s.empty() ? 'X' : s.front()));
        const auto at = std::find(s.begin(), s.end(), piece);
        if (at == s.end()) continue;
        const char below = at == s.begin() ? base : *(at - 1);
        const char above = at + 1 == s.end() ? 'X' : *(at + 1);
        return QString("%1%2").arg(QChar(below), QChar(above));
    }
    return QString();
}

QString Towers::draggable() const {
    QString out;
    for (const std::vector<char>& s : stacks_)
        if (!s.empty()) out += QChar(s.back());
    std::sort(out.begin(), out.end());
    return out;
}

std::vector<std::pair<char, char>> Towers::Solve(int level, char from, char to, char via) {
    std::vector<std::pair<char, char>> moves;
    std::function<void(int, char, char, char)> solve = [&](int n, char f, char t, char v) {
        if (n == 0) return;
        solve(n - 1, f, v, t);
        moves.emplace_back(char('A' + n - 1), t);
        solve(n - 1, v, t, f);
    };
    solve(level, from, to, via);
    return moves;
}

QString DifferenceFromModel(const kavro::TForm1& form, const Towers& towers, bool playing) {
    QStringList differences;
    QString draggable;
    for (const kavro::Piece& p : form.game().board().pieces()) {
        if (p.draggable) draggable += QChar(p.letter);
        if (!p.visible) continue;
        const QString link = QString::fromStdString(p.link);
        if (link != towers.linkOf(p.letter))
            differences << QString("%1 has link %2, not %3")
                               .arg(QChar(p.letter))
                               .arg(link, towers.linkOf(p.letter));
    }
    const QString expected = playing ? towers.draggable() : QString();
    if (draggable != expected)
        differences << QString("draggable %1, not %2").arg(draggable, expected);
    return differences.join("; ");
}

}  // namespace support::drag
