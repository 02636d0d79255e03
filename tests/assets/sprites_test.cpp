#include "src/assets/sprites.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/graphics/asset.h"
#include "engine/graphics/draw.h"
#include "engine/graphics/render.h"
#include "engine/io/environment.h"
#include "engine/world/game.h"
#include "src/assets/assets.h"

using namespace engine;
using namespace skirmada;

namespace {

class AssetSprites : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    engine_reset();
    assets_register_all();
  }
  static Value spr(const std::string& name) { return asset_get_index(name); }
};

bool is_sprite(const Value& v) { return v.is_ref() && v.ref_type() == RefType::Sprite; }

TEST_F(AssetSprites, EverySpriteIsRegisteredOnceInTheTablesOrderWithItsFacts) {
  const auto& defs = assets_sprite_defs();
  std::set<std::string> names;
  for (size_t i = 0; i < defs.size(); ++i) {
    const SpriteDef& d = defs[i];
    EXPECT_TRUE(names.insert(d.name).second) << d.name << " is registered twice";
    Value s = spr(d.name);
    ASSERT_TRUE(is_sprite(s)) << d.name;
    EXPECT_EQ(s.integer(), static_cast<int64_t>(i)) << d.name;
    EXPECT_TRUE(sprite_exists(s));
    EXPECT_EQ(sprite_get_name(s), d.name);
    EXPECT_EQ(sprite_get_width(s), d.width) << d.name;
    EXPECT_EQ(sprite_get_height(s), d.height) << d.name;
    EXPECT_EQ(sprite_get_xoffset(s), d.xoffset) << d.name;
    EXPECT_EQ(sprite_get_yoffset(s), d.yoffset) << d.name;
    EXPECT_EQ(sprite_get_number(s), d.frames) << d.name;
    EXPECT_EQ(asset_get_type(d.name), asset_sprite);
    // The origin lies within the sprite, or on its edge.
    EXPECT_GE(d.xoffset, 0) << d.name;
    EXPECT_LE(d.xoffset, d.width) << d.name;
    EXPECT_GE(d.yoffset, 0) << d.name;
    EXPECT_LE(d.yoffset, d.height) << d.name;
  }
  EXPECT_EQ(array_length(asset_get_ids(asset_sprite)), static_cast<double>(defs.size()));
  // Registering again keeps every index and fact.
  assets_register_all();
  EXPECT_EQ(asset_count(asset_sprite), static_cast<int64_t>(defs.size()));
  EXPECT_EQ(spr(defs.back().name).integer(), static_cast<int64_t>(defs.size() - 1));
}

TEST_F(AssetSprites, EveryDudeBodySharesTheRegularDudesOriginWithTheFeetAt670And732) {
  const auto& dudes = assets_dude_type_ids();
  ASSERT_EQ(dudes.size(), 45u);
  EXPECT_EQ(dudes.front(), "zombie");
  EXPECT_EQ(dudes.back(), "basic");
  Value basic = spr("sp_dude_basic");
  ASSERT_TRUE(is_sprite(basic));
  const double ox = sprite_get_xoffset(basic), oy = sprite_get_yoffset(basic);
  std::vector<std::string> bodies;
  for (std::string_view t : dudes) bodies.push_back(assets_dude_body_name(t));
  bodies.insert(bodies.end(), {"sp_dude_druid_bear", "sp_body_default", "sp_body_placeholder",
                               "sp_smear_dude", "sp_smear_default"});
  for (const std::string& b : bodies) {
    Value s = spr(b);
    ASSERT_TRUE(is_sprite(s)) << b;
    EXPECT_EQ(sprite_get_xoffset(s), ox) << b;
    EXPECT_EQ(sprite_get_yoffset(s), oy) << b;
    EXPECT_EQ(sprite_get_width(s), sprite_get_width(basic)) << b;
    EXPECT_EQ(sprite_get_height(s), sprite_get_height(basic)) << b;
    // The feet lie inside the sprite at the bottom centre of the figure.
    EXPECT_LT(ASSETS_DUDE_FOOT_X, sprite_get_width(s));
    EXPECT_LT(ASSETS_DUDE_FOOT_Y, sprite_get_height(s));
    EXPECT_EQ(sprite_get_bbox_bottom(s), ASSETS_DUDE_FOOT_Y) << b;
    EXPECT_EQ((sprite_get_bbox_left(s) + sprite_get_bbox_right(s)) / 2, ASSETS_DUDE_FOOT_X) << b;
    // A fighter's height is twice the distance from the origin down to the feet: the figure's.
    EXPECT_EQ(2 * (ASSETS_DUDE_FOOT_Y - oy), sprite_get_bbox_bottom(s) - sprite_get_bbox_top(s));
    if (b.rfind("sp_smear_", 0) != 0) {
      EXPECT_EQ(sprite_get_number(s), 3) << b << ": standing, down, striking";
    }
  }
  // Each type's dude icon exists.
  for (std::string_view t : dudes) EXPECT_TRUE(is_sprite(spr(assets_dude_icon_name(t)))) << t;
}

// Rows of the enemy table: feet, left edge and scale of the body sprite.
struct EnemyRow {
  const char* id;
  double foot_x, foot_y, left, scale;
  const char* body;
};

TEST_F(AssetSprites, EnemyBodiesHaveTheTablesFeetAndLeftEdge) {
  const EnemyRow rows[] = {
      {"toddler", 159, 154, 119, 1, "sp_enemy_toddler"},
      {"rat", 273, 342, 151, 0.5, "sp_enemy_rat"},
      {"demon_goat", 427, 561, 272, 1.3, "sp_enemy_demon_goat"},
      {"shotgun_turtle", 1052, 1219, 475, 1, "sp_enemy_shotgun_turtle"},
      {"elephant", 759, 2665, 10, 0.75, "sp_enemy_elephant"},
      {"jumbo_shrimp", 295, 574, 105, 1, "sp_enemy_jumbo_shrimp"},
      {"Kung Roo", 443, 1092, 158, 1, "sp_enemy_kung_roo"},
      {"bigcat_sabertooth", 653, 956, 190, 1.1, "sp_enemy_bigcat_sabertooth"},
      {"gorilla_diamondback", 502, 796, 255, 1.35, "sp_enemy_gorilla_diamondback"},
      {"the_goat", 865, 1168, 500, 1, "sp_enemy_the_goat"},
      {"vevizodaz_segment", 604, 1249, 291, 1, "sp_enemy_vevizodaz_segment"},
      // The dormant Vozezer shows the toddler's art.
      {"vozezer", 159, 154, 119, 1, "sp_enemy_toddler"},
  };
  std::map<std::string, const EnemyBody*> by_id;
  for (const EnemyBody& e : assets_enemy_bodies()) by_id[std::string(e.id)] = &e;
  EXPECT_EQ(assets_enemy_bodies().size(), 69u);
  for (const EnemyRow& r : rows) {
    ASSERT_TRUE(by_id.count(r.id)) << r.id;
    const EnemyBody& e = *by_id[r.id];
    EXPECT_EQ(e.foot_x, r.foot_x) << r.id;
    EXPECT_EQ(e.foot_y, r.foot_y) << r.id;
    EXPECT_EQ(e.left, r.left) << r.id;
    EXPECT_EQ(e.visual_scale, r.scale) << r.id;
    EXPECT_EQ(assets_enemy_body_name(r.id), r.body);
  }
  EXPECT_EQ(assets_enemy_icon_name("vozezer"), "sp_icon_anim_toddler");
  EXPECT_EQ(assets_enemy_smear_name("vozezer"), assets_enemy_smear_name("toddler"));

  for (const EnemyBody& e : assets_enemy_bodies()) {
    Value body = spr(assets_enemy_body_name(e.id));
    Value smear = spr(assets_enemy_smear_name(e.id));
    ASSERT_TRUE(is_sprite(body)) << e.id;
    ASSERT_TRUE(is_sprite(smear)) << e.id;
    EXPECT_TRUE(is_sprite(spr(assets_enemy_icon_name(e.id)))) << e.id;
    EXPECT_EQ(sprite_get_number(body), 3) << e.id;
    // The feet lie in the sprite, on the figure's bottom edge, right of its left edge; the
    // origin stands over the feet halfway up the figure.
    EXPECT_LT(e.foot_x, sprite_get_width(body)) << e.id;
    EXPECT_LT(e.foot_y, sprite_get_height(body)) << e.id;
    EXPECT_EQ(sprite_get_bbox_bottom(body), e.foot_y) << e.id;
    EXPECT_EQ(sprite_get_bbox_left(body), e.left) << e.id;
    EXPECT_GE(sprite_get_bbox_right(body), 2 * e.foot_x - e.left) << e.id;
    EXPECT_EQ(sprite_get_xoffset(body), e.foot_x) << e.id;
    EXPECT_EQ(2 * (e.foot_y - sprite_get_yoffset(body)),
              sprite_get_bbox_bottom(body) - sprite_get_bbox_top(body))
        << e.id;
    // Taking the body's origin (as the enemy type does) leaves the smear where it was.
    EXPECT_EQ(sprite_get_xoffset(smear), sprite_get_xoffset(body)) << e.id;
    EXPECT_EQ(sprite_get_yoffset(smear), sprite_get_yoffset(body)) << e.id;
  }
  // The teddy bear of the toddler style and the Vozezer's other forms.
  for (const char* n : {"sp_enemy_teddy", "sp_icon_anim_teddy", "sp_enemy_vozezer_emerged",
                        "sp_enemy_vozezer_cosmic"}) {
    EXPECT_TRUE(is_sprite(spr(n))) << n;
  }
  EXPECT_EQ(sprite_get_bbox_bottom(spr("sp_enemy_vozezer_emerged")), 1546);
  EXPECT_EQ(sprite_get_xoffset(spr("sp_enemy_vozezer_emerged")) -
                sprite_get_bbox_left(spr("sp_enemy_vozezer_emerged")),
            280);
  EXPECT_EQ(sprite_get_bbox_bottom(spr("sp_enemy_vozezer_cosmic")), 2294);
  EXPECT_EQ(sprite_get_xoffset(spr("sp_enemy_vozezer_cosmic")) -
                sprite_get_bbox_left(spr("sp_enemy_vozezer_cosmic")),
            1300);
}

TEST_F(AssetSprites, SmearsAreSharedWithinTheTablesGroupsOnly) {
  const std::vector<std::vector<const char*>> groups = {
      {"rat", "rat_king"},
      {"duck", "mallard_duck", "goose", "canada_goose"},
      {"goat", "ram"},
      {"raven", "seagull"},
      {"crab", "stab_crab"},
      {"wolf", "wolf_alpha", "wherewolf"},
      {"horse", "horse_stallion", "horse_unicorn"},
      {"grizzly_bear", "polar_bear", "panda_bear", "zombie_bear"},
      {"rattlesnake", "king_cobra"},
      {"crocodile", "mega_croc"},
      {"poison_dart_frog", "bullfrog"},
      {"rhino", "woolly_rhino"},
      {"elephant", "mammoth"},
      {"moose", "giant_moose"},
      {"mantis_shrimp", "jumbo_shrimp"},
      {"kangaroo", "Kung Roo"},
      {"bigcat_cougar", "bigcat_leopard", "bigcat_panther", "bigcat_lioness", "bigcat_lion",
       "bigcat_tiger", "bigcat_sabertooth"},
      {"gorilla", "gorilla_silverback", "gorilla_diamondback"},
      {"toddler", "vozezer"},
  };
  std::map<std::string, int> group_of;
  for (size_t g = 0; g < groups.size(); ++g) {
    for (const char* id : groups[g]) group_of[id] = static_cast<int>(g);
  }
  std::map<std::string, std::set<std::string>> users;  // smear -> types
  for (const EnemyBody& e : assets_enemy_bodies()) {
    users[assets_enemy_smear_name(e.id)].insert(std::string(e.id));
  }
  for (const auto& [smear, types] : users) {
    if (types.size() == 1) {
      EXPECT_FALSE(group_of.count(*types.begin())) << *types.begin() << " should share";
      continue;
    }
    std::set<int> gs;
    for (const std::string& t : types) gs.insert(group_of.count(t) ? group_of[t] : -1);
    EXPECT_EQ(gs.size(), 1u) << smear;
    EXPECT_EQ(types.size(), groups[static_cast<size_t>(*gs.begin())].size()) << smear;
  }
  EXPECT_NE(assets_enemy_smear_name("hyena"), assets_enemy_smear_name("lowyena"));
  EXPECT_NE(assets_enemy_smear_name("goat"), assets_enemy_smear_name("demon_goat"));
}

TEST_F(AssetSprites, RunTimeNameFamiliesCoverTheirIds) {
  struct Family {
    const char* what;
    size_t count;
    std::vector<std::string> names;
  };
  std::vector<Family> families(6);
  families[0] = {"stats", 32, {}};
  for (auto id : assets_stat_ids()) families[0].names.push_back(assets_stat_icon_name(id));
  families[1] = {"traits", 41, {}};
  for (auto id : assets_trait_ids()) families[1].names.push_back(assets_trait_icon_name(id));
  families[2] = {"arena modifiers", 8, {}};
  for (auto id : assets_arenamod_ids()) families[2].names.push_back(assets_arenamod_icon_name(id));
  families[3] = {"trinkets", 32, {}};
  for (auto t : assets_trinket_pictures())
    families[3].names.push_back(assets_trinket_icon_name(t.name));
  // The 285 named in the asset table, the 29 whose icon it leaves unnamed, the 18 of the
  // knight, medic and ninja class sets, the 5 of the necrodude's and the zombie's Loose Tooth,
  // the 18 of the alien's, the warrior family's and the action family's sets, the bard's 3, the
  // paladin's and warlock's 3, and the 12 more of the vampire's, frankendude's, zombie's, druid's
  // and ranger's sets.
  families[4] = {"relics", 374, {}};
  for (auto id : assets_relic_ids()) families[4].names.push_back(assets_relic_icon_name(id));
  families[5] = {"foods", 8, {}};
  for (auto f : assets_food_icons()) families[5].names.push_back("sp_food_" + std::string(f.name));
  for (const Family& f : families) {
    EXPECT_EQ(f.names.size(), f.count) << f.what;
    EXPECT_EQ(std::set<std::string>(f.names.begin(), f.names.end()).size(), f.count) << f.what;
    for (const std::string& n : f.names) {
      Value s = spr(n);
      EXPECT_TRUE(is_sprite(s)) << f.what << ": " << n;
      EXPECT_EQ(sprite_get_width(s), sprite_get_height(s)) << n << ": icons are square";
    }
  }
  // The rules, and the names that break them.
  const std::pair<std::string, std::string> cases[] = {
      {assets_stat_icon_name("block_chance"), "sp_stat_block_chance"},
      {assets_trait_icon_name("t_food_thief"), "sp_trait_food_thief"},
      {assets_trait_icon_name("trait_venom"), "sp_trait_venom"},
      {assets_trait_icon_name("bloodthirsty"), "sp_bloodthirsty"},
      {assets_trait_icon_name("honk_blast"), "sp_honk_blast"},
      {assets_arenamod_icon_name("arenamod_gas"), "sp_arenamod_gas"},
      {assets_trinket_icon_name("adhd"), "sp_tr_adhd"},
      {assets_relic_icon_name("r_arsenal"), "sp_relic_arsenal"},
      {assets_relic_icon_name("shadow_skin"), "sp_relic_shadow_skin"},
      {assets_relic_icon_name("soul_reliquary"), "sp_relic_soul_reliquary"},
      {assets_relic_icon_name("winged_shoes"), "sp_relic_ragebait"},
      {assets_relic_icon_name("r_blow_dart"), "sp_relic_blowgun"},
      {assets_relic_icon_name("r_cobra_juice"), "sp_relic_snake_oil"},
      {assets_relic_icon_name("r_parrot"), "sp_relic_belligerent_parrot"},
      {assets_relic_icon_name("r_dental_drill"), "sp_relic_dental_filling"},
      {assets_relic_icon_name("r_leveraged_buyout"), "sp_relic_golden_parachute"},
  };
  for (const auto& [got, want] : cases) EXPECT_EQ(got, want);
  // Trinket pictures that differ from the trinket id, and the food icons' names.
  std::map<std::string, std::string> pictures;
  for (auto t : assets_trinket_pictures()) pictures[std::string(t.id)] = t.name;
  EXPECT_EQ(pictures["tr_rocket_pants"], "adhd");
  EXPECT_EQ(pictures["r_team_jersey"], "team_jersey");
  EXPECT_EQ(pictures["tr_twisted_statue"], "weighted_vest");
  std::map<std::string, std::string> foods;
  for (auto f : assets_food_icons()) foods[std::string(f.id)] = f.name;
  EXPECT_EQ(foods["ft_chili_dog"], "chilidog");
  EXPECT_EQ(foods["ft_red_curry"], "redcurry");
}

// The original data file's numbers and the names that stand for them here.
struct Numbered {
  int number;
  const char* name;
  int frames;  // 0: any
  bool body;   // drawn in the dudes' pixel space
};

TEST_F(AssetSprites, SpritesTheDesignNumbersHaveNamesOfTheirOwn) {
  const Numbered table[] = {
      {8, "sp_body_default", 3, true},
      {41, "sp_ui_dropdown_arrow", 1, false},
      {73, "sp_body_placeholder", 3, true},
      {147, "sp_taunted", 1, false},
      {149, "sp_smear_default", 1, true},
      {151, "sp_block", 1, false},
      {180, "sp_ghost_pulse", 1, false},
      {191, "sp_healing", 1, false},
      {229, "sp_taunter", 1, false},
      {278, "sp_scoreboard_miss", 1, false},
      {294, "sp_icon_dude_type_default", 1, false},
      {336, "sp_icon_dude_record_default", 1, false},
      {410, "sp_icon_dude_placeholder", 1, false},
      {410, "sp_ui_slider_knob", 1, false},
      {487, "sp_ui_cycler_arrow", 1, false},
      {1006, "sp_scoreboard_cleave", 1, false},
      {1009, "sp_scoreboard_attack", 1, false},
      {1113, "sp_ui_toggle", 2, false},
      {1130, "sp_scoreboard_prior", 1, false},
      {1139, "sp_ui_language", 1, false},
  };
  std::set<std::string> names;
  for (const Numbered& n : table) {
    Value s = spr(n.name);
    ASSERT_TRUE(is_sprite(s)) << n.number << " " << n.name;
    names.insert(n.name);
    if (n.frames) {
      EXPECT_EQ(sprite_get_number(s), n.frames) << n.name;
    }
    if (n.body) {
      EXPECT_EQ(sprite_get_xoffset(s), sprite_get_xoffset(spr("sp_dude_basic"))) << n.name;
      EXPECT_EQ(sprite_get_yoffset(s), sprite_get_yoffset(spr("sp_dude_basic"))) << n.name;
    }
    // A bare number of the original file names whatever this registry holds there, if anything;
    // nothing here depends on it.
  }
  EXPECT_EQ(names.size(), std::size(table));  // 410's two roles are two sprites
}

// Facts the design states about single sprites.
struct Stated {
  const char* name;
  double width, height, xoffset, yoffset;  // -1: not stated
  int min_frames, max_frames;
};

TEST_F(AssetSprites, StatedSizesOriginsAndFrames) {
  const Stated table[] = {
      {"sp_floofball", -1, -1, 48, 48, 2, 99},  // origin on the drawing point
      {"sp_circle", 256, 256, 128, 128, 1, 1},  // origin at the disc's centre
      {"sp_grenade", -1, -1, -1, -1, 2, 2},     // closed, open
      {"sp_micromanage_marker", -1, -1, -1, -1, 2, 2},
      {"sp_ui_checkbox", -1, -1, -1, -1, 2, 2},
      {"sp_ranger_arrow", -1, -1, -1, -1, 8, 8},  // one frame per kind
      {"sp_vozezer_ground_crack", -1, -1, -1, -1, 3, 3},
      {"sp_goat_leap_wind", -1, -1, -1, -1, 2, 2},
      {"sp_goat_rush_overlay", -1, -1, -1, -1, 2, 2},
      // Up to four stacks (the Alchemy Table's one more), full stacks with the Nebulizer two
      // frames further on.
      {"sp_toxin_stacks", -1, -1, -1, -1, 6, 6},
      {"sp_blood_splatter", -1, -1, -1, -1, 2, 99},
      {"sp_blood_splatter_nogore", -1, -1, -1, -1, 2, 99},
      {"sp_particle_smoke", -1, -1, -1, -1, 2, 99},
      {"sp_particle_spooky_doll", -1, -1, -1, -1, 2, 99},
      {"sp_lightning_bolt", -1, -1, 128, 1024, 2, 99},  // origin at the bolt's foot
      {"sp_hellfire_explosion", -1, -1, -1, -1, 2, 99},
      {"sp_vevizodaz_mortar_explosion", -1, -1, -1, -1, 2, 99},
      {"sp_force_field", -1, -1, -1, -1, 2, 99},
      {"sp_starburst_star", -1, -1, -1, -1, 2, 99},
      {"sp_healthbar_knocked_out", 20, -1, -1, -1, 1, 1},
      {"sp_healthbar_knocked_out_earlier", 20, -1, -1, -1, 1, 1},
      {"sp_shadow", 240, -1, 120, -1, 1, 1},  // half-width 120 at scale 1
      {"sp_arc", 1958, -1, 0, 80, 1, 1},      // from its start, on its centre line
      {"sp_arc_glow", 1958, -1, 0, 80, 1, 1},
      {"sp_static_beam", 1958, -1, 0, 48, 1, 1},
      {"sp_dark_wand_beam", 1958, -1, 0, 48, 1, 1},
      {"sp_discharge_core", 1958, -1, 0, 48, 1, 1},
      {"sp_discharge_glow_alt", 1958, -1, 0, 48, 1, 1},
      {"sp_anomaly_zap_upper", 1958, -1, 0, 64, 1, 1},
      {"sp_anomaly_zap_lower", 1958, -1, 0, 64, 1, 1},
      {"sp_tractor_beam", 1100, -1, 0, 48, 1, 1},
      {"sp_divine_pulse_ring", 1100, 1100, 550, 550, 1, 1},
      {"sp_goat_pulse_ring", 1100, 1100, 550, 550, 1, 1},
      {"sp_orbital_ring", 500, 500, 250, 250, 1, 1},
      {"sp_escort_marker", 150, 150, 75, 75, 1, 1},
      {"sp_vozezer_ring", 1142, 1142, 571, 571, 1, 1},
      {"sp_bless", 150, -1, 75, 150, 1, 1},  // fits a body radius of 75, origin mid-body
      {"sp_screen_corner", -1, -1, 0, 0, 1, 1},
      {"sp_screen_notch", -1, 256, 0, 128, 1, 1},
      {"sp_splash_logo_d", 1000, -1, -1, -1, 1, 1},
      {"sp_arena", 3000, 1500, -1, -1, 1, 1},
  };
  for (const Stated& t : table) {
    Value s = spr(t.name);
    ASSERT_TRUE(is_sprite(s)) << t.name;
    if (t.width >= 0) {
      EXPECT_EQ(sprite_get_width(s), t.width) << t.name;
    }
    if (t.height >= 0) {
      EXPECT_EQ(sprite_get_height(s), t.height) << t.name;
    }
    if (t.xoffset >= 0) {
      EXPECT_EQ(sprite_get_xoffset(s), t.xoffset) << t.name;
    }
    if (t.yoffset >= 0) {
      EXPECT_EQ(sprite_get_yoffset(s), t.yoffset) << t.name;
    }
    EXPECT_GE(sprite_get_number(s), t.min_frames) << t.name;
    EXPECT_LE(sprite_get_number(s), t.max_frames) << t.name;
  }
}

TEST_F(AssetSprites, TheCircleIsAWhiteFilledDiscAroundItsOrigin) {
  Value c = spr("sp_circle");
  SDL_Surface* px = detail::sprite_placeholder_pixels(c.integer(), 0);
  ASSERT_NE(px, nullptr);
  auto at = [&](int x, int y) {
    return static_cast<uint32_t*>(px->pixels)[y * (px->pitch / 4) + x];
  };
  const int cx = static_cast<int>(sprite_get_xoffset(c)),
            cy = static_cast<int>(sprite_get_yoffset(c));
  for (auto [dx, dy] : {std::pair{0, 0}, {100, 0}, {0, -100}, {-70, 70}}) {
    EXPECT_EQ(at(cx + dx, cy + dy), 0xFFFFFFFFu) << dx << "," << dy;  // opaque white
  }
  for (auto [x, y] : {std::pair{0, 0}, {255, 0}, {0, 255}, {255, 255}, {20, 20}}) {
    EXPECT_EQ(at(x, y) >> 24, 0u) << x << "," << y;  // clear outside the disc
  }
  SDL_FreeSurface(px);
}

// The targeting ring is drawn four times, mirrored about its origin: its picture is the quarter
// of a ring round the top left corner, white for the game's tint, reaching out to both edges.
TEST_F(AssetSprites, TheTargetingRingIsAWhiteQuarterRingRoundItsCorner) {
  Value ring = spr("sp_consumable_targeting_ring");
  ASSERT_EQ(sprite_get_xoffset(ring), 0);
  ASSERT_EQ(sprite_get_yoffset(ring), 0);
  SDL_Surface* px = detail::sprite_placeholder_pixels(ring.integer(), 0);
  ASSERT_NE(px, nullptr);
  const int n = px->w;
  auto at = [&](int x, int y) {
    return static_cast<uint32_t*>(px->pixels)[y * (px->pitch / 4) + x];
  };
  // On the band, at every angle of the quarter: opaque and pale (a tint shows in its own colour).
  const double r = n * 0.94 - 1;
  for (double deg : {2.0, 30.0, 45.0, 60.0, 88.0}) {
    const double a = deg * M_PI / 180;
    const uint32_t p = at(static_cast<int>(r * std::cos(a)), static_cast<int>(r * std::sin(a)));
    EXPECT_EQ(p >> 24, 255u) << deg;
    EXPECT_GE(std::min({(p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF}), 200u) << deg;
  }
  // Clear at the centre, inside the band and beyond the ring's outer edge.
  for (auto [x, y] : {std::pair{0, 0},
                      {n / 2, n / 2},
                      {n / 3, 0},
                      {0, n / 2},
                      {n - 1, n - 1},
                      {n * 3 / 4, n * 3 / 4}}) {
    EXPECT_EQ(at(x, y) >> 24, 0u) << x << "," << y;
  }
  SDL_FreeSurface(px);
}

// The Dark Wand's beam is a sprite of its own: along its middle it shows another colour than the
// static beam that the cleric's relic and the Vevizodaz share, and it fades out to both edges.
TEST_F(AssetSprites, TheDarkWandBeamLooksUnlikeTheStaticBeam) {
  const Value wand = spr("sp_dark_wand_beam");
  const Value shared = spr("sp_static_beam");
  ASSERT_TRUE(is_sprite(wand));
  ASSERT_NE(wand.integer(), shared.integer());
  SDL_Surface* a = detail::sprite_placeholder_pixels(wand.integer(), 0);
  SDL_Surface* b = detail::sprite_placeholder_pixels(shared.integer(), 0);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  ASSERT_EQ(a->w, b->w);
  ASSERT_EQ(a->h, b->h);
  auto at = [](SDL_Surface* px, int x, int y) {
    return static_cast<uint32_t*>(px->pixels)[y * (px->pitch / 4) + x];
  };
  const int mid = a->h / 2;
  for (int x : {a->w / 4, a->w / 2, a->w * 3 / 4}) {
    const uint32_t p = at(a, x, mid), q = at(b, x, mid);
    EXPECT_GE(p >> 24, 128u) << x;  // the middle is drawn
    EXPECT_NE(p & 0xFFFFFF, q & 0xFFFFFF) << x;
  }
  EXPECT_LT(at(a, a->w / 2, 0) >> 24, 32u);  // faint at the edges
  EXPECT_LT(at(a, a->w / 2, a->h - 1) >> 24, 32u);
  SDL_FreeSurface(a);
  SDL_FreeSurface(b);
}

TEST_F(AssetSprites, MissingNamesAnswerMinusOneLogOnceAndDrawNothing) {
  std::vector<std::string> lines;
  set_debug_message_sink([&](const std::string& l) { lines.push_back(l); });
  EXPECT_EQ(assets_sprite_find("sp_relic_no_such_relic"), Value(-1));
  EXPECT_EQ(assets_sprite_find("sp_relic_no_such_relic"), Value(-1));
  EXPECT_EQ(assets_sprite_find(""), Value(-1));
  Value fallback = spr("sp_relic_arsenal");
  EXPECT_EQ(assets_sprite_find("sp_tr_no_such_trinket", fallback), fallback);
  EXPECT_EQ(assets_sprite_find("sp_tr_shovel", fallback), spr("sp_tr_shovel"));
  // A name of another kind of asset is no sprite.
  EXPECT_EQ(assets_sprite_find("sfx_ui_click"), Value(-1));
  set_debug_message_sink(nullptr);
  ASSERT_EQ(lines.size(), 4u);  // one line per missing name, the found one silent
  EXPECT_NE(lines[0].find("sp_relic_no_such_relic"), std::string::npos);
  EXPECT_NE(lines[2].find("sp_tr_no_such_trinket"), std::string::npos);
  // Drawing what a miss gives draws nothing and raises nothing.
  ASSERT_TRUE(render_open_offscreen(16, 16));
  draw_clear(c_black);
  EXPECT_NO_THROW(
      draw_sprite_ext(assets_sprite_find("sp_relic_no_such_relic"), 0, 8, 8, 1, 1, 0, c_white, 1));
  EXPECT_EQ(render_read_pixel(8, 8), 0xFF000000u);
  render_close();
}

TEST_F(AssetSprites, LargePlaceholdersArePaintedSmallAndDrawnAtFullSize) {
  Value elephant = spr("sp_enemy_elephant");
  SDL_Surface* px = detail::sprite_placeholder_pixels(elephant.integer(), 0);
  ASSERT_NE(px, nullptr);
  EXPECT_EQ(std::max(px->w, px->h), 512);
  EXPECT_NEAR(static_cast<double>(px->w) / px->h,
              sprite_get_width(elephant) / sprite_get_height(elephant), 0.01);
  SDL_FreeSurface(px);
  // Small sprites keep their size.
  px = detail::sprite_placeholder_pixels(spr("sp_block").integer(), 0);
  EXPECT_EQ(px->w, 128);
  SDL_FreeSurface(px);
  // Drawn at scale 0.1 the body covers a tenth of its size: its feet reach the ground line.
  ASSERT_TRUE(render_open_offscreen(400, 400));
  draw_clear(c_black);
  const double s = 0.1;
  draw_sprite_ext(elephant, 0, 200, 100, s, s, 0, c_white, 1);
  const double feet_y = 100 + (2665 - sprite_get_yoffset(elephant)) * s;
  int lit_above = 0, lit_below = 0;
  for (int x = 150; x < 250; ++x) {
    lit_above += (render_read_pixel(x, static_cast<int>(feet_y) - 3) & 0xFFFFFF) != 0;
    lit_below += (render_read_pixel(x, static_cast<int>(feet_y) + 4) & 0xFFFFFF) != 0;
  }
  EXPECT_GT(lit_above, 0);
  EXPECT_EQ(lit_below, 0);
  render_close();
}

}  // namespace
