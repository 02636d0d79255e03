/*
 * Checks the tree of sound groups: how gains multiply from parent to child, how links between
 * groups are changed or refused, how falloff distances are filled in from above, and what sounds
 * take from the group they join. A change of gain or parent is seen at once in the gains of the
 * groups below, while falloff distances are copied only by a cascade or when a sound joins, and
 * only into places still undefined. The tests start from the tree that the library's set-up builds
 * and add groups of their own.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/error.h"
#include "src/audio/sonavel/sonavel_group.h"
#include "src/audio/sonavel/sonavel_group_settings.h"
#include "src/audio/sonavel/sonavel_sound.h"
#include "tests/audio/sonavel_fixture.h"

using namespace engine;
using namespace skirmada;
using sonavel_test::SonavelTest;
using sonavel_test::thrown;

namespace {

class SonavelGroups : public SonavelTest {
 protected:
  // The id must name a group that exists, as the result is used without a check.
  static SonavelGroup& group(const char* id) { return *_sonavel_group_find(id); }
  static double gain(const char* id) { return real(sonavel_group_get_gain(id)); }
};

}  // namespace

TEST_F(SonavelGroups, DefaultTreeAfterInit) {
  EXPECT_EQ(struct_get_names_list(SONAVEL_GROUPS),
            (std::vector<std::string>{"sonavel_master", "sonavel_sounds", "sonavel_music",
                                      "sonavel_ambience"}));
  // The comparison includes the order: children stand in the order they were attached, which is
  // not the order of the group names above.
  EXPECT_TRUE(array_equals(group("sonavel_master").children,
                           array_of({"sonavel_music", "sonavel_ambience", "sonavel_sounds"})));
  EXPECT_EQ(group("sonavel_music").gain_base, Value(0.25));
  EXPECT_DOUBLE_EQ(gain("sonavel_music"), 0.25);
  EXPECT_DOUBLE_EQ(gain("sonavel_sounds"), 1);
  for (const char* g : {"sonavel_master", "sonavel_sounds", "sonavel_music", "sonavel_ambience"}) {
    EXPECT_EQ(group(g).falloff_min, Value(400)) << g;
    EXPECT_EQ(group(g).falloff_max, Value(1200)) << g;
  }
  EXPECT_EQ(group("sonavel_master").name, Value("Master"));
  sonavel_group_create("fresh", "Fresh");
  EXPECT_EQ(group("fresh").gain, Value(1));
  EXPECT_TRUE(group("fresh").parent_group.is_undefined());
  EXPECT_EQ(array_length(group("fresh").children), 0);
  // Distances are not set on creation. The default groups have theirs from the cascade during
  // set-up, which a group made later has missed.
  EXPECT_TRUE(group("fresh").falloff_min.is_undefined());
}

TEST_F(SonavelGroups, GainTable) {
  sonavel_group_create("child", "Child");
  sonavel_group_create("sibling", "Sibling");
  sonavel_group_set_parent("child", "sonavel_master");
  sonavel_group_set_parent("sibling", "sonavel_master");
  // The modifier of child stays at 1 for now, so its gain is 0.8 times that of the master.
  sonavel_group_set_gain_base("child", 0.8);
  struct Step {
    const char* group;
    const char* what;  // "base" or "mod"
    double value;
    double master, child, sibling;
  };
  // The rows build on each other. Going to 0 and back to 1 must bring child back to 0.8, which
  // works only because the gain is computed anew from base, modifier and parent; scaling the old
  // gain would stay at 0. In the last row child is 0.8 x 0.5 x 2 = 0.8.
  const Step steps[] = {
      {"sonavel_master", "mod", 0.5, 0.5, 0.4, 0.5},
      {"sonavel_master", "mod", 0, 0, 0, 0},
      {"sonavel_master", "mod", 1, 1, 0.8, 1},
      {"child", "mod", 0.5, 1, 0.4, 1},          // a child's change leaves parent and sibling
      {"sonavel_master", "base", 2, 2, 0.8, 2},  // gains above 1 stay
  };
  for (const Step& s : steps) {
    if (std::string(s.what) == "base") {
      sonavel_group_set_gain_base(s.group, s.value);
    } else {
      sonavel_group_set_gain_modifier(s.group, s.value);
    }
    EXPECT_DOUBLE_EQ(gain("sonavel_master"), s.master) << s.group << " " << s.value;
    EXPECT_DOUBLE_EQ(gain("child"), s.child) << s.group << " " << s.value;
    EXPECT_DOUBLE_EQ(gain("sibling"), s.sibling) << s.group << " " << s.value;
  }
  EXPECT_DOUBLE_EQ(gain("sonavel_music"), 0.5);  // 0.25 x 2
  // For an unknown group the modifier reads as 0 and setting it is ignored; the group is not
  // created by it. Only fetching the struct throws.
  EXPECT_EQ(sonavel_group_get_gain_modifier("nowhere"), Value(0));
  sonavel_group_set_gain_modifier("nowhere", 3);  // nothing
  EXPECT_FALSE(sonavel_group_exists("nowhere"));
  EXPECT_FALSE(sonavel_group_exists(""));
  EXPECT_FALSE(sonavel_group_exists(undefined));
  EXPECT_EQ(thrown([] { _sonavel_group_get_struct("nowhere"); }), "Group nowhere doesn't exist. ");
}

TEST_F(SonavelGroups, ParentLinks) {
  sonavel_group_create("a", "A");
  sonavel_group_create("b", "B");
  sonavel_group_set_parent("a", "sonavel_master");
  sonavel_group_set_parent("b", "sonavel_master");
  sonavel_group_set_gain_base("a", 0.5);
  // With the master at 0.5, the gain of a is 0.5 x 0.5 = 0.25 while attached, so the detached
  // value below can be told from it.
  sonavel_group_set_gain_modifier("sonavel_master", 0.5);
  // Re-attaching to the same parent moves it to the end, once.
  sonavel_group_set_parent("a", "sonavel_master");
  EXPECT_TRUE(
      array_equals(group("sonavel_master").children,
                   array_of({"sonavel_music", "sonavel_ambience", "sonavel_sounds", "b", "a"})));
  // Detaching leaves base x modifier.
  sonavel_group_set_parent("a", undefined);
  EXPECT_FALSE(array_contains(group("sonavel_master").children, "a"));
  // Without a parent the factor from above falls away: 0.5 x 1, no longer halved by the master.
  EXPECT_DOUBLE_EQ(gain("a"), 0.5);
  // Below b.
  sonavel_group_set_parent("a", "b");
  // b has 1 x 0.5 from the master, and a takes 0.5 of that.
  EXPECT_DOUBLE_EQ(gain("a"), 0.25);
  EXPECT_EQ(group("a").parent_group, Value("b"));
  // A group never goes below itself, and an unknown parent is refused before any change.
  EXPECT_EQ(thrown([] { sonavel_group_set_parent("b", "a"); }),
            "Group b can't be placed below itself. ");
  EXPECT_EQ(thrown([] { sonavel_group_set_parent("a", "nowhere"); }),
            "Group nowhere doesn't exist. ");
  // The unknown parent is found out before the old link is cut, so a is still below b and not left
  // without a parent.
  EXPECT_EQ(group("a").parent_group, Value("b"));
  sonavel_group_set_parent("nowhere", "b");  // nothing
}

TEST_F(SonavelGroups, FalloffCascade) {
  sonavel_group_create("root", "Root");
  sonavel_group_create("mid", "Mid");
  sonavel_group_create("leaf", "Leaf");
  sonavel_group_create("plain", "Plain");
  sonavel_group_set_parent("mid", "root");
  sonavel_group_set_parent("leaf", "mid");
  sonavel_group_set_parent("plain", "root");
  // Only this one distance is set by hand; the cascade has to fill in all the others.
  group("mid").falloff_min = 100;
  sonavel_groups_cascade_falloff();
  // A group without a parent has nothing to inherit and gets the defaults 400 and 1200.
  EXPECT_EQ(group("root").falloff_min, Value(400));
  EXPECT_EQ(group("root").falloff_max, Value(1200));
  EXPECT_EQ(group("plain").falloff_min, Value(400));
  EXPECT_EQ(group("mid").falloff_min, Value(100));
  EXPECT_EQ(group("mid").falloff_max, Value(1200));
  // Min and max are inherited separately: leaf takes the 100 set on mid, and the 1200 that mid
  // itself received from root. This needs parents to be filled before their children.
  EXPECT_EQ(group("leaf").falloff_min, Value(100));
  EXPECT_EQ(group("leaf").falloff_max, Value(1200));
  // A later change of the root does not reach what the first cascade filled in.
  sonavel_group_set_falloff("root", 10, 20);
  sonavel_groups_cascade_falloff();
  // After the first cascade these values are defined, and a cascade cannot tell a filled-in value
  // from one set by hand, so it leaves both alone.
  EXPECT_EQ(group("plain").falloff_min, Value(400));
  EXPECT_EQ(group("leaf").falloff_max, Value(1200));
  EXPECT_EQ(group("root").falloff_min, Value(10));
  // The recursive step's own defaults.
  sonavel_group_create("lone", "Lone");
  _sonavel_group_cascade_falloff("lone");
  EXPECT_EQ(group("lone").falloff_min, Value(400));
  EXPECT_EQ(group("lone").falloff_max, Value(1200));
}

TEST_F(SonavelGroups, SoundVolumeAndJoiningAGroup) {
  sonavel_group_create("quiet", "Quiet");
  sonavel_group_set_parent("quiet", "sonavel_master");
  sonavel_group_set_gain_base("quiet", 0.4);
  sonavel_group_set_falloff("quiet", 50, 60);
  sonavel_sound_set_group("sfx_plain", "quiet");
  sonavel_sound_set_gain("sfx_plain", 0.5);
  // Sound 0.5 x group 0.4, with the master at 1, gives 0.2. An unknown sound has volume 0 and is
  // no error.
  EXPECT_DOUBLE_EQ(real(sonavel_sound_get_volume("sfx_plain")), 0.2);
  EXPECT_EQ(sonavel_sound_get_volume("sfx_never"), Value(0));
  // It kept the distances it took from its first group.
  EXPECT_EQ(sound("sfx_plain").falloff_min, Value(400));
  EXPECT_EQ(sound("sfx_plain").group, Value("quiet"));
  // A sound without distances takes them; one with its own min keeps it.
  sound("sfx_other").falloff_min = undefined;
  sound("sfx_other").falloff_max = undefined;
  sonavel_sound_set_group("sfx_other", "quiet");
  EXPECT_EQ(sound("sfx_other").falloff_min, Value(50));
  EXPECT_EQ(sound("sfx_other").falloff_max, Value(60));
  // The two distances are judged one by one: the own min of 5 stays and only the missing max comes
  // from the group.
  sound("sfx_duo").falloff_min = 5;
  sound("sfx_duo").falloff_max = undefined;
  sonavel_sound_set_group("sfx_duo", "quiet");
  EXPECT_EQ(sound("sfx_duo").falloff_min, Value(5));
  EXPECT_EQ(sound("sfx_duo").falloff_max, Value(60));
  // A group created after the cascade and never given distances leaves them undefined.
  sonavel_group_create("bare", "Bare");
  sound("sfx_hit").falloff_min = undefined;
  sonavel_sound_set_group("sfx_hit", "bare");
  EXPECT_TRUE(sound("sfx_hit").falloff_min.is_undefined());
  EXPECT_EQ(thrown([] { sonavel_sound_set_group("sfx_hit", "nowhere"); }),
            "Sonavel group nowhere doesn't exist for sound sfx_hit ");
  // The refused move leaves the sound in the group it had.
  EXPECT_EQ(sound("sfx_hit").group, Value("bare"));
}

TEST_F(SonavelGroups, GroupSettersReachDirectMembersOnly) {
  sonavel_group_create("parent", "Parent");
  sonavel_group_create("kid", "Kid");
  sonavel_group_set_parent("kid", "parent");
  sonavel_sound_set_group("sfx_hit", "parent");
  sonavel_sound_set_group("sfx_duo", "parent");
  // This sound sits one level lower, to show that the setters do not go down the tree as gains do.
  sonavel_sound_set_group("sfx_quad", "kid");
  sonavel_group_set_cooldown("parent", 0.3);
  sonavel_group_set_pitch_variability("parent", 0.2);
  sonavel_group_set_gain_variability("parent", 0.25);
  sonavel_group_set_probability("parent", 0.5);
  sonavel_group_set_priority("parent", 7);
  for (const char* id : {"sfx_hit", "sfx_duo"}) {
    EXPECT_EQ(sound(id).seconds_cooldown, Value(0.3)) << id;
    EXPECT_EQ(sound(id).variability, Value(0.2)) << id;
    EXPECT_EQ(sound(id).gain_variability, Value(0.25)) << id;
    EXPECT_EQ(sound(id).probability, Value(0.5)) << id;
    EXPECT_EQ(sound(id).priority, Value(7)) << id;
  }
  EXPECT_EQ(sound("sfx_quad").seconds_cooldown, Value(0.05));  // child group: untouched
  EXPECT_EQ(sound("sfx_plain").seconds_cooldown, Value(0.05));
  // An undefined value is ignored and does not clear the cooldown.
  sonavel_group_set_cooldown("parent", undefined);  // nothing
  EXPECT_EQ(sound("sfx_hit").seconds_cooldown, Value(0.3));
  // A sound joining afterwards keeps its own.
  sonavel_sound_set_group("sfx_plain", "parent");
  // The setters write into the sounds that are members at that moment; the group keeps nothing to
  // hand to a sound that joins later.
  EXPECT_EQ(sound("sfx_plain").seconds_cooldown, Value(0.05));
  // Unlike the gain modifier, a cooldown for an unknown group is an error. A known group without
  // sounds is none, as the last check shows.
  EXPECT_EQ(thrown([] { sonavel_group_set_cooldown("nowhere", 1); }),
            "Group nowhere doesn't exist. ");
  sonavel_group_create("empty", "Empty");
  EXPECT_EQ(thrown([] { sonavel_group_set_cooldown("empty", 1); }), "");
}
