// The words of Chapter One: the player and the Kitsora find their way out of
// the forest and into a town.
#include "game/chapter/script.hpp"

namespace kitsora::chapter {
namespace {

using enum Layout;

// 1. First words
constexpr Beat firstwordsbeats[] = {
    {"Kitsora: TODO first remark."},
    {"You: TODO surprise."},
};

constexpr Beat knewitbeats[] = {
    {"Kitsora: TODO pleased, two lines."},
    {"You: (TODO embarrassed aside.)"},
};

constexpr Beat didntknowbeats[] = {
    {"Kitsora: TODO indignant, two lines."},
    {"Kitsora: TODO lucky about the stick, two lines."},
    {"You: TODO frightened apology."},
};

constexpr Branch intelligencebranches[] = {
    {1, "\n", knewitbeats},
    {2, "\n", didntknowbeats},
};

constexpr Question intelligence{
    "Kitsora: Of course I can, human. Kitsora's are very intelligent\n"
    "Fablet. Didn't you know that?\n\n"
    "1. Yes, of course.\n"
    "2. I didn't know that.\n",
    intelligencebranches,
};

// 2. Coming closer
constexpr Beat comingcloser[] = {
    {"(TODO)"},
};

// 3. The offer and the quarrel
constexpr Beat offerandquarrel[] = {
    {"(TODO)"},
};

// 4. Lonely and lost
constexpr Beat lonelyandlost[] = {
    {"(TODO)"},
};

// 5. The scent
constexpr Beat thescent[] = {
    {"(TODO)"},
};

// 6. The trail goes cold
constexpr Beat trailgoescold[] = {
    {"(TODO)"},
};

// 7. The parting and the night
constexpr Beat partingandnight[] = {
    {"(TODO)"},
};

// 8. The morning and the tall tree
constexpr Beat morningandtree[] = {
    {"(TODO)"},
};

// 9. Why the Kitsora helps
constexpr Beat whyithelps[] = {
    {"(TODO)"},
};

// 10. The way to town
constexpr Beat waytotown[] = {
    {"(TODO)"},
};

// 11. The shop
constexpr Beat theshop[] = {
    {"(TODO)"},
};

// 12. The cafe
constexpr Beat thecafe[] = {
    {"(TODO)"},
};

// 13. The worker's question
constexpr Beat allright[] = {
    {"Worker: Ah, I see. Here's your to go box. have a good rest of your day!\n", asis},
};

constexpr Beat notgood[] = {
    {"Worker: Oh no, that's not good! Here, take this free FabletPuff too. This should cheer them up. "
     "I hope their day gets better.\n",
     asis},
};

constexpr Beat unsure[] = {
    {"Ah, I see. Here's your to go box. have a good rest of your day!\n", asis},
};

constexpr Branch workerbranches[] = {
    {1, "", allright},
    {2, "", notgood},
    {0, "", unsure},
};

constexpr Question worker{
    "Worker: Here's your to go box. Oh, and by the way, is that your\n"
    "Fablet over there? They don't look too good. Are they doing alright?\n\n"
    "1. Yeah. they're just having a bad day, that's all.\n"
    "2. I think theyre about to cry, I don't know what's wrong.\n\n",
    workerbranches,
};

// 14. Leaving
constexpr Beat leaving[] = {
    {"(TODO)"},
};

constexpr Scene scenelist[] = {
    {"First words", firstwordsbeats, &intelligence},
    {"Coming closer", comingcloser},
    {"The offer and the quarrel", offerandquarrel},
    {"Lonely and lost", lonelyandlost},
    {"The scent", thescent},
    {"The trail goes cold", trailgoescold},
    {"The parting and the night", partingandnight},
    {"The morning and the tall tree", morningandtree},
    {"Why the Kitsora helps", whyithelps},
    {"The way to town", waytotown},
    {"The shop", theshop},
    {"The cafe", thecafe},
    {"The worker's question", {}, &worker},
    {"Leaving", leaving},
};

} // namespace

const std::span<const Scene> scenes = scenelist;
const std::span<const Beat> firstwords = firstwordsbeats;
const std::span<const Beat> knewit = knewitbeats;
const std::span<const Beat> didntknow = didntknowbeats;

} // namespace kitsora::chapter
