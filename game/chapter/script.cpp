// The words of Chapter One: the player and the Kitsora find their way out of
// the forest and into a town.
#include "game/chapter/script.hpp"

namespace kitsora::chapter {
namespace {

using enum Layout;

// 1. First words
constexpr Beat firstwordsbeats[] = {
    {"Kitsora: Hmph. For a human who throws rocks, you're not so bad. "
     "Better than the other humans I've met."},
    {"You: Whoa, wait! You can talk?!"},
};

// Played when the first question is answered with 1. Both the 76-column and the 63-column branch
// tables point here, so an edit changes both tellings. The beats are flowing, so they carry no
// line ends: breaklines sets them from the width. The first beat breaks after "How" at 76 columns,
// giving lines of 69 and 50 characters; at 63 it breaks after "about", giving lines of 56 and 63,
// the second just filling the column. The blank closing the first literal must stay, because
// adjacent literals are joined with nothing between them.
constexpr Beat knewitbeats[] = {
    {"Kitsora: Good. Then you're a human who knows a lot about Fablets. How refreshing. "
     "Perhaps you're cleverer than you look."},
    {"You: (Nervous laugh.) Ha ha... yeah. Of course. I know all about Fablets."},
};

// The reply to 2, and also to any number other than 1, because both tables that use it put it
// last. The Kitsora's two speeches are separate beats so that the player presses Enter between
// them; joined into one beat they would be broken as one paragraph with a single wait after it.
constexpr Beat didntknowbeats[] = {
    {"Kitsora: You didn't know? You walk up to a Kitsora, throw a rock at their head, "
     "and you don't even know how clever we are?"},
    {"Kitsora: You should count yourself lucky, human. When that rock hit my head, "
     "I very nearly answered it with my stick."},
    {"You: I'm sorry! I'm so sorry! Please don't hit me!"},
};

// Order matters here. Question::pick compares the answer with every branch but the last, then
// falls back to the last without looking at its number. An answer of 7 is tested against 1, fails,
// and gets didntknowbeats just as 2 does. A new option therefore has to go before the last entry,
// or the current fallback stops being one. The lead is printed once, ahead of the branch's first
// beat, and sets the reply off from the typed answer.
constexpr Branch intelligencebranches[] = {
    {1, "\n", knewitbeats},
    {2, "\n", didntknowbeats},
};

// The ask function prints this text as it stands, without breaklines, so its line ends are placed
// by hand and do not follow the column width. The longest line is 63 characters, well inside the
// 76 of the default telling; a longer wording must be broken here. The closing line end puts the
// typed answer on a line of its own. The numbers in the options are only words to the player: what
// an answer leads to is decided by the branch table, so the two must be changed together.
constexpr Question intelligence{
    "Kitsora: Of course I can, human. Kitsora's are very intelligent\n"
    "Fablet. Didn't you know that?\n\n"
    "1. Yes, of course.\n"
    "2. I didn't know that.\n",
    intelligencebranches,
};

// Told in 63 columns, the reply's lead is a blank line rather than an empty one.
constexpr Branch narrowbranches[] = {
    {1, "\n", knewitbeats},
    {2, " \n", didntknowbeats},
};

// 2. Coming closer
constexpr Beat comingcloser[] = {
    {"Kitsora: Now then. I have a favor to ask of you, human. Come closer."},
    {"(You take a slow step towards the Kitsora, your knees shaking.)"},
    {"Kitsora: Faster than that. I don't have all day."},
    {"You: Okay! Okay, I'm coming!"},
    {"(You hurry forward, catch your foot on a root and nearly stumble right into them.)"},
    {"Kitsora: Stop! That's close enough."},
    {"(You stop an arm's length away and take a good look at the Kitsora.)"},
    {"You: Huh. You're a lot taller up close."},
    {"(The Kitsora's ears twitch in annoyance.)"},
    {"Kitsora: And you're a lot ruder up close. Are you ready to listen now, "
     "or would you like to measure me first?"},
};

// 3. The offer and the quarrel
constexpr Beat offerandquarrel[] = {
    {"You: Y-yes. I'm listening."},
    {"Kitsora: I've watched you blunder around my forest all afternoon. You're no trainer. "
     "Not yet. But you want to be one."},
    {"Kitsora: So here is my offer. I'll tag along with you, as your companion. What do you say?"},
    {"You: You? My companion? Honestly, I was hoping my first Fablet would be a little... cuter."},
    {"(The Kitsora's fur bristles. Their paw tightens around the stick.)"},
    {"Kitsora: Cuter?"},
    {"(Before you can take it back, the Kitsora charges, knocks you flat on your back and pins you "
     "to the ground.)"},
    {"You: AAAAH! HELP! SOMEBODY, HEL-"},
    {"(A furry paw clamps down over your mouth.)"},
    {"Kitsora: Shh! Quiet! Do you want every wild Fablet in the forest to hear you?"},
    {"(Slowly, the Kitsora takes their paw away and climbs off you.)"},
    {"Kitsora: I... I meant no harm. Are you hurt?"},
    {"You: (Coughing.) I'll live."},
    {"(You sit up and brush the dirt and leaves off your clothes.)"},
    {"Kitsora: I'm sorry. I shouldn't have done that."},
    {"You: Fine. Apology accepted. But if you ever jump on me like that again, we're done. "
     "Got it?"},
    {"(The Kitsora nods and looks away, their ears drooping.)"},
};

// 4. Lonely and lost
constexpr Beat lonelyandlost[] = {
    {"(For a while, neither of you says a word. Then the Kitsora speaks, very quietly.)"},
    {"Kitsora: The truth is, it gets lonely out here. Nobody to talk to. Nobody to talk back. "
     "Please. Let me come with you."},
    {"You: (Sighing.) Alright. You can come with me."},
    {"(The Kitsora's tails give a happy swish before they remember to look dignified.)"},
    {"Kitsora: Good. Then lead the way out of this forest, human. I'm sick of these trees."},
    {"You: About that..."},
    {"Kitsora: What?"},
    {"You: I'm kind of... lost. I have no idea how I got here."},
    {"Kitsora: Of course you are. Luckily for you, a Kitsora's nose can follow your scent all the "
     "way back to where you came from. On one condition."},
    {"You: What condition?"},
};

// 5. The scent
constexpr Beat thescent[] = {
    {"Kitsora: I have to sniff you first. All of you. Otherwise I won't know what I'm following."},
    {"You: What? No way! That's so weird!"},
    {"Kitsora: Do you want to get home or not?"},
    {"You: (Groaning.) Fine. Just... make it quick."},
    {"(The Kitsora leans in and sniffs your hair, your sleeves and your shoes, "
     "taking their time about it.)"},
    {"You: Are you done yet? This is really, really weird."},
    {"(The Kitsora drops to all fours, presses their nose to the ground and sniffs in a slow "
     "circle. Then their tails shoot up.)"},
    {"Kitsora: There. I have your trail. Try to keep up, human."},
    {"You: Hey, wait for me!"},
    {"(You get up and start walking with the Kitsora, who follows your scent between the trees, "
     "nose to the ground.)"},
};

// 6. The trail goes cold
constexpr Beat trailgoescold[] = {
    {"(You walk for hours. The Kitsora never once lifts their nose from the ground.)"},
    {"You: Are we getting close?"},
    {"(The Kitsora doesn't answer.)"},
    {"(The sun sinks behind the trees. The forest turns grey, then black, "
     "and the air grows cold.)"},
    {"You: Hey. Kitsora."},
    {"(Nothing. The Kitsora keeps sniffing.)"},
    {"You: Kitsora!"},
    {"(Their ears twitch, but they don't turn around.)"},
    {"You: KITSORA!"},
    {"(At last, the Kitsora stops and turns to face you.)"},
    {"Kitsora: ...What?"},
    {"You: It's dark. We've been walking for hours. Where are we?"},
    {"(The Kitsora walks over to a tree and sits down with their back against it, "
     "staring at the ground.)"},
    {"You: Hello? I asked you a question."},
    {"(Silence.)"},
    {"You: Come on. Talk to me. What's going on?"},
    {"Kitsora: I... I lost the trail."},
    {"You: You what? When?"},
    {"Kitsora: A while ago. Before the sun went down. I thought I could find it again, "
     "and then I didn't want to tell you, and then..."},
    {"(The Kitsora's voice cracks. They pull their knees to their chest and begin to cry.)"},
    {"You: Are you serious? You let me follow you for hours, knowing we were going nowhere?"},
    {"Kitsora: I'm sorry. I'm so sorry."},
    {"(You kick a pinecone into the dark. It doesn't make you feel any better.)"},
    {"You: Great. Just great. Now we're both lost, and it's the middle of the night."},
    {"(The Kitsora sobs into their knees. You stand over them with your fists clenched, "
     "and you can't find a single kind word to say.)"},
};

// 7. The parting and the night
constexpr Beat partingandnight[] = {
    {"You: Forget it. I'll find the way myself."},
    {"(You turn your back on the Kitsora and march off into the dark.)"},
    {"Kitsora: Wait! Let me help. I can still try to find-"},
    {"You: No. You've helped enough."},
    {"(Behind you, you hear soft footsteps and the tap of a stick against roots. "
     "The Kitsora is following you.)"},
    {"You: Go away! I mean it. Leave me alone."},
    {"Kitsora: ...Fine."},
    {"(The footsteps stop. You walk on alone.)"},
    {"(After another hour of stumbling through the dark, your legs give out. "
     "At the foot of an old oak you find a pile of dry leaves, and you lie down on it.)"},
    {"Kitsora: (Very quietly, from somewhere in the dark.) Sleep well, human."},
    {"(Too tired to wonder whether you imagined it, you fall asleep.)"},
};

// 8. The morning and the tall tree
constexpr Beat morningandtree[] = {
    {"Kitsora: Human! Human, wake up!"},
    {"(You wake with a start. Morning light filters through the leaves, "
     "and the Kitsora is standing over you, poking your shoulder with their stick.)"},
    {"You: Ow! What? What is it? ...Wait. What are you doing here? I told you to go away."},
    {"Kitsora: You did. I didn't listen. I stayed near you all night."},
    {"You: You... what? Why?"},
    {"Kitsora: This forest is full of hungry wild Fablets at night, "
     "and you were snoring loud enough to call every one of them. Someone had to keep watch."},
    {"You: (Quietly.) Oh."},
    {"Kitsora: That's not all. At dawn I climbed the tallest tree I could find. "
     "Far off to the east, I think I saw a town."},
    {"You: You think?"},
    {"Kitsora: There were rooftops. And smoke from chimneys. I'm almost sure."},
    {"You: That's what you said about the trail."},
    {"Kitsora: I know. I failed you yesterday. But this time I saw it with my own eyes. "
     "You can trust me. I promise."},
    {"You: (Sighing.) Alright. I'll trust you. One more time."},
    {"Kitsora: You won't regret it."},
};

// 9. Why the Kitsora helps
constexpr Beat whyithelps[] = {
    {"You: Can I ask you something? After the way I treated you last night... "
     "why are you still helping me?"},
    {"(The Kitsora looks down at their stick and turns it over in their paws.)"},
    {"Kitsora: Because... I want you to be my trainer."},
    {"You: Your trainer? Me?"},
    {"Kitsora: Yes, you. Don't look so surprised."},
    {"Kitsora: I had a trainer once. They shouted at me whenever I lost a battle, "
     "and they only fed me when they remembered to. One day they walked me into this forest, "
     "told me to wait, and never came back. I waited for weeks. "
     "I stopped waiting long ago, but I never stopped hoping for someone kinder."},
    {"Kitsora: Then you came along. You threw a rock at my head, yes. "
     "But then you fed me berries, and petted me, and hugged me. "
     "Nobody has done that in a very long time."},
    {"You: Kitsora... I'm sorry. I was so harsh with you last night. You didn't deserve that."},
    {"Kitsora: I did lose the trail."},
    {"You: You did. But you also stayed up all night keeping me safe. That counts for more."},
    {"Kitsora: (Sniffling.) ...Thank you."},
    {"You: Then why did you attack me, back when we first met?"},
    {"Kitsora: I don't know. I've asked myself the same thing all night, "
     "and I still can't explain it."},
    {"You: (Rubbing the spot where their stick hit you yesterday.) "
     "Well, go easy on that stick from now on, okay?"},
    {"Kitsora: Then don't try to kiss me again. Now come. I'll lead the way out of this forest."},
    {"Kitsora: Stay close, human. This time I won't lose you."},
};

// 10. The way to town
constexpr Beat waytotown[] = {
    {"(The Kitsora runs ahead, weaving between the trees, then stops to let you catch up.)"},
    {"Kitsora: The town is past that ridge, where the forest slopes down. "
     "If we keep walking towards the sun, we can't miss it."},
    {"You: And once we get there? It might not even be my town."},
    {"Kitsora: Then we ask the people who live there. Humans love giving directions. "
     "Someone will know the way to your home."},
    {"You: Huh. That's actually a really good plan."},
    {"(The Kitsora's ears shoot straight up.)"},
    {"Kitsora: It is?"},
    {"You: Yeah. You're pretty smart, you know that?"},
    {"Kitsora: Of course I know that. I told you, didn't I? Very intelligent."},
    {"(But their tails are wagging so hard that their whole body wiggles.)"},
    {"(You walk on together. The Kitsora hums a tune and swings their stick at the passing "
     "ferns.)"},
    {"Kitsora: Do you hear that? Water. There's a stream at the bottom of the slope. "
     "The town is just beyond it."},
    {"(You cross the stream by hopping from stone to stone. "
     "The Kitsora makes it across without getting a single paw wet. You don't.)"},
    {"You: (Shaking out your soggy shoe.) Not a word."},
    {"Kitsora: I said nothing."},
    {"(But you can see them trying very hard not to smile.)"},
    {"(After another hour, the trees begin to thin, and sunlight pours through the gaps between "
     "them.)"},
    {"Kitsora: Look! There!"},
    {"(You step out of the forest onto a dirt road. Below you lies a town you have never seen "
     "before: red roofs, a busy market square and, in the distance, "
     "the bright blue sign of a FabletMart.)"},
    {"You: We made it. We actually made it."},
};

// 11. The shop
constexpr Beat theshop[] = {
    {"You: Before we start asking for directions, let's stop in there. I need supplies."},
    {"(The doors of the FabletMart slide open with a cheerful chime. Cool air rushes over you.)"},
    {"You: Okay. Let's see how much I have."},
    {"(You dig through your backpack, pull out a crumpled wad of bills and count them twice.)"},
    {"You: About 1,000 FabletDollars. Give or take."},
    {"Kitsora: Is that a lot?"},
    {"You: Honestly? I have no idea. Let's find out."},
    {"(You wander down the aisles, past potions, bandages and big bags of FabletBerries.)"},
    {"You: Bandages. We definitely need bandages, the way you swing that stick around."},
    {"You: Ooh, a map of the region. That would have been nice to have yesterday."},
    {"You: And a water bottle... no, I have one. Rope? Why would anyone need this much rope?"},
    {"(When you turn around, the Kitsora is gone.)"},
    {"You: Kitsora? Where did you go?"},
    {"(You find them two aisles over, standing in front of a shelf of shiny red and white "
     "FabletBalls.)"},
    {"(The Kitsora doesn't say a word. They look at the FabletBalls, then at you, "
     "then back at the FabletBalls.)"},
    {"You: ...You want one of those?"},
    {"(The Kitsora nods, once, without looking at you.)"},
    {"You: (Smiling.) Alright. Grab one."},
    {"(The Kitsora lifts a FabletBall off the shelf with both paws, "
     "as carefully as if it were made of glass.)"},
    {"Kitsora: (Quietly.) Thank you."},
    {"(You carry everything to the counter.)"},
    {"Cashier: Good afternoon! Let's see... bandages, one map, one FabletBall. "
     "That comes to 500 FabletDollars."},
    {"You: Five hundred? Ouch. Here you go."},
    {"(You hand over half of your money. The Kitsora hugs the FabletBall to their chest.)"},
    {"Cashier: Thank you! Is that your Fablet? They seem very fond of that FabletBall."},
    {"You: Yeah. I think they are."},
    {"Kitsora: Hmph. It's an acceptable FabletBall."},
    {"You: (Laughing.) Come on. Let's go get something to eat."},
};

// 12. The cafe
constexpr Beat thecafe[] = {
    {"(Next to the FabletMart is a small cafe that smells of butter and fresh bread. "
     "Your stomach growls.)"},
    {"(You read the menu on the wall, then count what's left of your money.)"},
    {"You: (Under your breath.) Enough for one meal. Just one."},
    {"Kitsora: What's wrong?"},
    {"You: Nothing! Go find us a table. I'll get the food."},
    {"(The Kitsora picks a table by the window and sits down, "
     "their FabletBall on the seat beside them.)"},
    {"You: One omelet, please."},
    {"(A few minutes later, you set a steaming omelet down in front of the Kitsora.)"},
    {"Kitsora: Where's yours?"},
    {"You: I'm not hungry. Really. Eat."},
    {"(Your stomach growls again, loudly. You pretend not to hear it.)"},
    {"(The Kitsora eats in silence, one small bite at a time.)"},
    {"(Halfway through, they stop. Their shoulders begin to shake, "
     "and a tear rolls down their muzzle and drips onto the plate.)"},
    {"You: Hey... hey. What's wrong?"},
    {"(The Kitsora says nothing. You reach across the table and gently wipe the tears from their "
     "face with your thumb.)"},
    {"You: It's okay. Whatever it is, it's okay."},
    {"You: Wait here. I'll get a box, and you can finish the rest later."},
    {"(You walk up to the counter and ask the worker for a to-go box.)"},
};

// 13. The worker's question
constexpr Beat allright[] = {
    {"Worker: Ah, I see. Here's your to go box. have a good rest of your day!\n", asis},
};

// With the asis layout, show prints the text once and returns before breaklines is reached. The
// text must therefore bring its own closing line end, and since that is its only one, the speech
// goes out as a single line whatever width the telling has. Taking asis away would have it broken
// to the column, with a line end added after each line. The wait for Enter follows in either
// layout, because play does it after show.
constexpr Beat notgood[] = {
    {"Worker: Oh no, that's not good! Here, take this free FabletPuff too. This should cheer them up. "
     "I hope their day gets better.\n",
     asis},
};

// Reached for every answer except 1 and 2, such as 0 or 3. It is an array of its own so that an
// unlisted answer can have its own words, unlike the first question, where such answers share the
// reply to option 2.
constexpr Beat unsure[] = {
    {"Ah, I see. Here's your to go box. have a good rest of your day!\n", asis},
};

// The 0 in the last entry is never compared: pick tests 1 and 2 and then returns the last branch
// for whatever is left, so 0, 5 and -1 all end at unsure. Moving that entry up would turn the 0
// into a real answer and make another reply the fallback. The leads are empty, so nothing is
// printed between the typed answer and the reply.
constexpr Branch workerbranches[] = {
    {1, "", allright},
    {2, "", notgood},
    {0, "", unsure},
};

// Two line ends close this text, where the first question has one. That leaves a blank line
// between the options and the typed answer, while the empty leads let the reply start straight
// below it; the first question does the reverse, with its blank line coming from the lead. The
// object lives at namespace scope because the scene list keeps its address, not a copy.
constexpr Question worker{
    "Worker: Here's your to go box. Oh, and by the way, is that your\n"
    "Fablet over there? They don't look too good. Are they doing alright?\n\n"
    "1. Yeah. they're just having a bad day, that's all.\n"
    "2. I think theyre about to cry, I don't know what's wrong.\n\n",
    workerbranches,
};

// 14. Leaving
constexpr Beat leaving[] = {
    {"(You pack the half-eaten omelet into the box and close the lid.)"},
    {"You: Okay. We can go now."},
    {"(The Kitsora wipes their eyes, picks up their FabletBall and their stick, "
     "and follows you out of the shop.)"},
};

// The order is the order of telling. The first scene is special: tell plays its beats itself and
// then asks its question without testing for null, so this entry must keep a question and at least
// one beat. The rest go through play, where a scene without a question just runs into the next.
// The worker's scene has no beats, so its question comes straight after the cafe's last wait. A
// Telling takes its scenes from the front, from 1 to 14 of them, so an insertion also moves the
// point where a shorter telling ends.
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

// The count stands in the header as a constant because other files see only the declaration of
// scenes and cannot take its size at compile time, as a constexpr Telling needs. This check ties
// the two together. If the header said 15, tell would ask for 14 scenes after the first where 13
// exist, which is undefined behaviour for a span; if it said 13, the leaving scene would silently
// go untold.
static_assert(std::size(scenelist) == scenecount);

} // namespace

// The definitions from here on stand outside the unnamed namespace so that other files can link to
// them, and they get external linkage from the extern declarations in the header; a const without
// one would stay local to this file. The span holds a pointer and a length, not the scenes, and
// the array behind it lasts as long as the program.
const std::span<const Scene> scenes = scenelist;
// Views the same two beats as the first entry of the scene list, so a retelling built on it keeps
// up with any change to the words.
const std::span<const Beat> firstwords = firstwordsbeats;
// Can be put straight into a Branch of another question, since Branch::beats is this same span
// type. Only the view is copied then; the beats stay here.
const std::span<const Beat> knewit = knewitbeats;
// Like the other spans here, it is filled in at compile time from a constexpr array. A table in
// another file that copies it during start-up therefore finds it ready, whatever order the files
// are initialised in.
const std::span<const Beat> didntknow = didntknowbeats;

// Asked only when a Telling names it in firstquestion; setting columns to 63 does not select it by
// itself. The tell function still plays the first scene's own beats before it, and only the
// question and its branches are swapped. The answers lead to the same replies as in the wide form,
// with the same fallback for unlisted numbers. The blanks before some line ends are printed too,
// so the line above the options holds one blank instead of being empty.
constexpr Question narrowintelligence{
    "Kitsora: Of course I can, human. Kitsora's are very\n"
    "intelligent Fablet. Didn't you know that?\n \n"
    "1. Yes, of course. \n"
    "2. I didn't know that. \n",
    narrowbranches,
};

} // namespace kitsora::chapter
