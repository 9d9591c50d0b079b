#pragma once
// Character lists of made-up characters for games without a container: consecutive ideographs
// from U+4E00, levels of the given sizes, each character with its own meaning and pinyin line.
#include "core/game/game_model.h"

#include <initializer_list>

namespace quorvel::test {

template <typename Sizes>
CharacterLists MadeUpLists(const Sizes& levelSizes)
{
    CharacterLists lists;
    int number = 0;
    for (int size : levelSizes) {
        QString line;
        for (int i = 0; i < size; ++i, ++number) {
            line.append(QChar(0x4E00 + number));
            lists.CharMeanings << QStringLiteral("meaning %1").arg(number + 1);
            lists.CharPinyin << QStringLiteral("pin %1").arg(number + 1);
        }
        lists.LevelChars << line;
    }
    return lists;
}

inline CharacterLists MadeUpLists(std::initializer_list<int> levelSizes)
{
    return MadeUpLists<std::initializer_list<int>>(levelSizes);
}

}  // namespace quorvel::test
