/*
 * Makes up two-word names by joining a random prefix and suffix twice. tandry_init_random_aliases
 * must run first: it turns the word tables into lists, keeps them in RANDOM_ALIAS_CATEGORY_MAP and
 * sets the length limits that the generator reads. The generator then draws four words, joins and
 * lowercases them, shortens runs of a repeated letter and starts again until the length fits. Only
 * the accepted candidate gets its capitals back.
 */
#include "src/online/tandry_random_aliases.h"

#include <array>
#include <string_view>

#include "engine/core/ds.h"
#include "engine/core/strings.h"
#include "src/core/lists/ds_list.h"
#include "src/core/text/string_utils.h"

namespace skirmada {

using namespace engine;

namespace {

// "Em" and "Lam" are listed twice, so they come up twice as often.
constexpr std::string_view kPrefixes[] = {
    "Aa",     "Ab",     "Ad",     "Ada",    "Add",    "Adda",   "Aer",    "Ai",     "Ail",
    "Aila",   "Ala",    "Ale",    "All",    "Ap",     "App",    "Appa",   "Arba",   "Argo",
    "Arl",    "Arla",   "Arlo",   "Art",    "Arta",   "At",     "Ata",    "Ati",    "Atta",
    "Atto",   "Ax",     "Axa",    "Axe",    "Ay",     "Ayd",    "Ayda",   "Baa",    "Bag",
    "Bagga",  "Baggy",  "Baka",   "Bake",   "Bea",    "Bee",    "Blast",  "Blasty", "Blop",
    "Blopa",  "Boil",   "Boili",  "Boily",  "Bon",    "Bona",   "Boop",   "Boopa",  "Bop",
    "Boppa",  "Boppo",  "Br",     "Brain",  "Brainy", "Bree",   "Buck",   "Bucka",  "Bucko",
    "Bup",    "Bupa",   "Bur",    "Cab",    "Cabby",  "Cala",   "Calm",   "Cam",    "Cammo",
    "Cammy",  "Cap",    "Cappa",  "Cappo",  "Ce",     "Cera",   "Cha",    "Col",    "Cola",
    "Cool",   "Coola",  "Cooli",  "Cop",    "Coppa",  "Cra",    "Crush",  "Crushy", "Cup",
    "Cuppa",  "Dap",    "Dappa",  "Dappo",  "Dare",   "Darra",  "Darro",  "Dip",    "Dippa",
    "Dippo",  "Doi",    "Doo",    "Doom",   "Doomy",  "Doop",   "Doopa",  "Doopo",  "Door",
    "Dot",    "Dotta",  "Early",  "Echo",   "Eco",    "Ed",     "Edda",   "El",     "Elba",
    "Elbo",   "Elli",   "Ello",   "Em",     "Em",     "Ema",    "Ember",  "En",     "Ep",
    "Epp",    "Eppa",   "Eppo",   "Et",     "Etka",   "Etta",   "Exa",    "Fair",   "Fam",
    "Fami",   "Fan",    "Fancy",  "Fang",   "Fangy",  "Far",    "Farb",   "Farba",  "Faw",
    "Flat",   "Flip",   "Flippa", "Flippy", "Flit",   "Fly",    "Funk",   "Funka",  "Funko",
    "Gain",   "Gainy",  "Gam",    "Gamma",  "Gap",    "Gappa",  "Gea",    "Gear",   "Geary",
    "Gee",    "Geo",    "Get",    "Giant",  "Git",    "Gitta",  "Go",     "Goo",    "Grin",
    "Grinny", "Ha",     "Han",    "Hap",    "Happer", "Happy",  "Hat",    "Hello",  "Hi",
    "Hit",    "Hitty",  "Hiya",   "Hop",    "Hoppy",  "Hot",    "Howl",   "Howly",  "Hu",
    "Hub",    "Ice",    "Ick",    "Ickly",  "Icy",    "Imp",    "Impy",   "Ip",     "It",
    "Itty",   "Jab",    "Jam",    "Jammy",  "Jan",    "Jango",  "Jest",   "Jesty",  "Jok",
    "Jop",    "Jot",    "Joy",    "Joya",   "Jump",   "Jumpy",  "Kam",    "Kamma",  "Kan",
    "Kanna",  "Kaz",    "Kaza",   "Ker",    "Key",    "Kid",    "Kiddo",  "Kim",    "Kimma",
    "Kip",    "Kleen",  "Lam",    "Lam",    "Land",   "Lank",   "Lap",    "Lark",   "Leap",
    "Leapy",  "Lil",    "Lilly",  "Lom",    "Loud",   "Loudy",  "Low",    "Lowa",   "Magic",
    "Mail",   "Maily",  "Map",    "Mark",   "Marky",  "Mim",    "Mimma",  "Min",    "Minny",
    "Mip",    "Moop",   "Moopa",  "Mop",    "Mopa",   "Mow",    "Muck",   "Mucky",  "Nam",
    "Nar",    "Narga",  "New",    "Newsy",  "Newy",   "Nin",    "Ninna",  "Noo",    "Noob",
    "Nooba",  "Nooby",  "Nope",   "O",      "Oa",     "Ock",    "Ocka",   "Ocko",   "Off",
    "On",     "Oop",    "Oopa",   "Oopo",   "Oopy",   "Over",   "Overly", "Ow",     "Owa",
    "Pack",   "Packa",  "Packy",  "Pad",    "Pain",   "Painy",  "Pal",    "Pally",  "Pan",
    "Pang",   "Pangly", "Panna",  "Park",   "Parka",  "Parkly", "Peb",    "Peba",   "Pick",
    "Picky",  "Pock",   "Pocka",  "Pop",    "Poppa",  "Poppy",  "Pow",    "Powa",   "Puff",
    "Qua",    "Quaa",   "Quack",  "Quake",  "Quam",   "Quanta", "Quart",  "Quick",  "Quickly",
    "Quiet",  "Rake",   "Ram",    "Rama",   "Ramp",   "Rampy",  "Real",   "Really", "Roll",
    "Rolla",  "Romp",   "Rompa",  "Rompy",  "Ronk",   "Ronka",  "Run",    "Runny",  "Samp",
    "Sampa",  "Sand",   "Sandy",  "Sap",    "Sappy",  "Sim",    "Sit",    "Sitty",  "Slap",
    "Slappy", "Solid",  "Soul",   "Spicy",  "Tap",    "Tappy",  "Tin",    "Tinty",  "Tip",
    "Tippa",  "Tippy",  "Top",    "Toppy",  "Tough",  "Train",  "Ump",    "Umpa",   "Un",
    "Una",    "Under",  "Up",     "Uppa",   "Ux",     "Uxa",    "Uz",     "Uza",    "Uzy",
    "Vark",   "Veer",   "Veery",  "Vim",    "Voo",    "Wam",    "Wamma",  "Wavy",   "Wig",
    "Wiggle", "Wiggly", "Wip",    "Wippa",  "Womp",   "Wompa",  "Wompy",  "Wump",   "Wumpa",
    "Wumpy",  "Xe",     "Xea",    "Xeo",    "Xer",    "Xera",   "Xy",     "Xyla",   "Yard",
    "Yark",   "Yip",    "Yippy",  "Yoa",    "Yomp",   "Yompa",  "Yoo",    "Zaap",   "Zip",
    "Zippa",  "Zoa",    "Zonk",   "Zonka",  "Zoo",    "Zoop",   "Zound",  "Zow",    "Zowa",
};

// "cram" is listed twice.
constexpr std::string_view kSuffixes[] = {
    "a",      "ack",     "acka",   "aha",     "ahee",   "amber",  "amp",     "ampie",   "angle",
    "ark",    "arka",    "atee",   "atie",    "aw",     "ba",     "bam",     "bami",    "bamma",
    "beep",   "bip",     "bippy",  "bonk",    "bonka",  "boop",   "boot",    "bumble",  "cloud",
    "cool",   "coola",   "couch",  "cram",    "cram",   "crunch", "dang",    "danger",  "dip",
    "donk",   "donka",   "doop",   "doopa",   "doopy",  "dop",    "duck",    "duckie",  "eep",
    "eepa",   "eepie",   "elbow",  "ember",   "end",    "ent",    "erch",    "erchie",  "fizz",
    "flake",  "flat",    "fly",    "funk",    "funka",  "fush",   "fushie",  "giant",   "glam",
    "glow",   "gop",     "gourd",  "gourdie", "great",  "guy",    "happy",   "honk",    "honka",
    "hoo",    "hop",     "hoppie", "howl",    "ie",     "iff",    "imble",   "imby",    "ish",
    "ishie",  "it",      "ja",     "jam",     "jamma",  "jar",    "jie",     "jim",     "join",
    "july",   "jump",    "junk",   "ka",      "kie",    "kloud",  "koo",     "kool",    "krag",
    "kragga", "kram",    "krush",  "lamp",    "lampa",  "lank",   "lert",    "lertie",  "lid",
    "limb",   "lol",     "lollie", "long",    "longie", "loo",    "loud",    "low",     "lump",
    "lumpa",  "lunk",    "mail",   "mak",     "makie",  "mib",    "mibbles", "moat",    "mold",
    "moop",   "moopa",   "mop",    "moppa",   "muck",   "mumble", "mush",    "mushie",  "musk",
    "nail",   "nark",    "narka",  "nert",    "nerta",  "noil",   "noilie",  "noo",     "nopa",
    "nope",   "num",     "numma",  "nup",     "o",      "oa",     "omp",     "ompie",   "ong",
    "onga",   "oo",      "ooie",   "oot",     "oota",   "ootie",  "op",      "ort",     "orta",
    "ot",     "ota",     "otee",   "otie",    "ow",     "pak",    "pakka",   "pasta",   "pie",
    "pla",    "plie",    "ply",    "pom",     "pomp",   "pong",   "ponga",   "pop",     "poppa",
    "post",   "posta",   "quail",  "quamby",  "quip",   "quiz",   "quomp",   "quompa",  "randa",
    "rando",  "rok",     "romp",   "rompa",   "rook",   "rooky",  "roost",   "roosta",  "row",
    "rumble", "rumblee", "sand",   "sap",     "sappa",  "scrum",  "sit",     "sitta",   "slam",
    "slamma", "slammie", "slap",   "slappa",  "sock",   "sockee", "tangle",  "top",     "tram",
    "trim",   "trip",    "trippa", "trippee", "trub",   "truck",  "truckee", "tub",     "tumble",
    "turn",   "umble",   "ump",    "umpa",    "umpee",  "umpra",  "under",   "unk",     "unkee",
    "unkie",  "up",      "uppie",  "uppy",    "urk",    "urka",   "urkee",   "va",      "vari",
    "vark",   "varka",   "vary",   "vee",     "veer",   "veera",  "vie",     "vim",     "voo",
    "wak",    "wakka",   "wam",    "wild",    "win",    "winna",  "wip",     "wippy",   "womp",
    "woo",    "wumble",  "yard",   "yarp",    "yawp",   "yerbla", "yerble",  "yerblee", "yip",
    "yog",    "yogga",   "yoo",    "yup",     "yuppa",  "zam",    "zamma",   "zammee",  "zap",
    "zapee",  "zappa",   "zarble", "zazz",    "zip",    "zippa",  "zippee",  "zomby",   "zow",
    "zowa",   "zowee",
};

// Taking the array by reference lets N be deduced, so one function serves both tables, whatever
// their size, and a new word needs no count changed. Repeated words stay in the list, and their
// higher odds rest on that.
template <size_t N>
double list_of(const std::string_view (&words)[N]) {
  const double list = ds_list_new();
  for (std::string_view word : words) ds_list_add(list, Value(word));
  // After sorting, a position in the list no longer depends on where a word stands in its table,
  // so moving a word there changes no index.
  ds_list_sort(list, true);
  return list;
}

}  // namespace

void tandry_init_random_aliases() {
  const double prefixes = list_of(kPrefixes);
  const double suffixes = list_of(kSuffixes);
  // Both limits count the whole alias, including the space between its halves. The present tables
  // give 5 to 29 characters, from "oa oa" to "quicklymibbles quicklymibbles"; a limit under 5 or a
  // minimum over 29 would leave the generator looping for good.
  RANDOM_ALIAS_CHARACTER_LIMIT = 20;
  RANDOM_ALIAS_CHARACTER_MIN = 3;
  RANDOM_ALIAS_CATEGORY_MAP = ds_map_create();
  // The map takes ownership of the two lists, so they must not be destroyed apart from it; the
  // keys are the ones the generator looks up.
  ds_map_add_list(RANDOM_ALIAS_CATEGORY_MAP, "prefix", prefixes);
  ds_map_add_list(RANDOM_ALIAS_CATEGORY_MAP, "suffix", suffixes);
}

// Shortens each run of three or more equal characters to two, by looking ahead from each position
// to the run's end and erasing what lies past the second character. Comparison is by byte and
// respects case, so the caller lowercases first. The argument is a copy, edited in place and
// returned.
std::string tandry_random_alias_squeeze(std::string text) {
  // Written as i + 2 < size because size() is unsigned: size() - 2 would wrap round for texts of 0
  // or 1 characters. A text shorter than three cannot hold a run to shorten.
  for (size_t i = 0; i + 2 < text.size(); ++i) {
    const char c = text[i];
    // run ends one past the last equal character. In "boooop" at i = 1 it reaches 5, which is over
    // 3, so 2 characters go from index 3 and "boop" remains; a plain pair ends at i + 2 and is
    // left alone.
    size_t run = i + 1;
    while (run < text.size() && text[run] == c) ++run;
    // Keep two of the run; the rest goes.
    if (run > i + 2) text.erase(i + 2, run - (i + 2));
  }
  return text;
}

// For example, "App", "pop", "Zip" and "pie" join to "apppop zippie"; the squeeze makes it "appop
// zippie", 12 characters, within 3 to 20, so it is accepted at the first try.
std::string tandry_generate_random_alias() {
  const Value prefixes = ds_map_find_value(RANDOM_ALIAS_CATEGORY_MAP, "prefix");
  const Value suffixes = ds_map_find_value(RANDOM_ALIAS_CATEGORY_MAP, "suffix");
  const double min = real(RANDOM_ALIAS_CHARACTER_MIN);
  const double limit = real(RANDOM_ALIAS_CHARACTER_LIMIT);
  std::string candidate;
  // The empty candidate has length 0, below the minimum of 3, which is what lets the loop start; a
  // minimum of 0 would return an empty alias. Length is measured after the squeeze, so a
  // 21-character join that loses one letter passes.
  while (static_cast<double>(string_length(candidate)) < min ||
         static_cast<double>(string_length(candidate)) > limit) {
    // The four draws are independent, so the same word can turn up in both halves; every retry
    // draws all four anew.
    const std::string first_prefix = string(ds_list_get_random(prefixes));
    const std::string first_suffix = string(ds_list_get_random(suffixes));
    const std::string second_prefix = string(ds_list_get_random(prefixes));
    const std::string second_suffix = string(ds_list_get_random(suffixes));
    // Lowercasing must come before the squeeze: "Aa" with "aha" gives "aaaha", cut to "aaha",
    // while in "Aaaha" the capital would hide the run of three.
    std::string joined =
        string_lower(first_prefix + first_suffix + " " + second_prefix + second_suffix);
    // Three spaces go first, since replacing pairs alone would turn three into two. Both passes
    // precede the squeeze, which would keep two spaces.
    joined = string_replace_all(joined, "   ", " ");
    joined = string_replace_all(joined, "  ", " ");
    candidate = tandry_random_alias_squeeze(joined);
  }
  return string_capitalize_first_letters(candidate);
}

}  // namespace skirmada
