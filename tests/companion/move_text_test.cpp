/*
 * Checks describeMove's French sentence for one move of each disk from 0 to 5: the index picks the
 * colour (violet, fuchsia, bleu, vert, jaune, rouge), and each base takes its article, "de" or
 * "du" before the source and "à" or "au" before the target.
 */
#include "companion/move_text.h"

#include <gtest/gtest.h>

namespace {

using companion::Move;

TEST(MoveText, NamesTheDiskByItsColourAndBothBases) {
    struct Case {
        Move move;
        const char* text;
    };
    const Case cases[] = {
        {{0, companion::kLeft, companion::kRight}, "Le disque violet passe de gauche à droite."},
        {{1, companion::kLeft, companion::kMiddle}, "Le disque fuchsia passe de gauche au milieu."},
        {{2, companion::kMiddle, companion::kLeft}, "Le disque bleu passe du milieu à gauche."},
        {{3, companion::kRight, companion::kMiddle}, "Le disque vert passe de droite au milieu."},
        {{4, companion::kMiddle, companion::kRight}, "Le disque jaune passe du milieu à droite."},
        {{5, companion::kRight, companion::kLeft}, "Le disque rouge passe de droite à gauche."},
    };
    for (const Case& c : cases) EXPECT_EQ(companion::describeMove(c.move), c.text);
}

}  // namespace
