/*
 * Keeps layers and the sprites placed on them, and feeds both to the game's instance, drawing and
 * room-change code through hooks. Callers hold numeric ids, which are looked up again on each
 * call, so an id whose layer or sprite is gone is simply not found. Creating a layer installs the
 * hooks. After that, the depth hook advances animations and lists the visible layers, draw_layer
 * draws a listed one, and the room hook removes layers that belonged to the room being left. All
 * of it works on one shared state without locking.
 */
#include "engine/graphics/layer.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "engine/graphics/draw.h"
#include "engine/graphics/sprite.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"

namespace engine {

namespace {

// A sprite placed on a layer. The link runs both ways: layer names the owner, and the owner's
// elements list holds this id, so creation and removal must update both.
struct Element {
  int64_t id;
  int64_t layer;
  Value sprite;
  double index = 0, speed = 1, xscale = 1, yscale = 1, angle = 0, blend = c_white, alpha = 1;
  double x = 0, y = 0;
};

struct Layer {
  double depth = 0;
  std::string name;
  bool visible = true;
  bool doomed = false;  // goes with the room being left
  // Ids in drawing order: new ones are appended, so later sprites cover earlier ones.
  std::vector<int64_t> elements;
};

struct Layers {
  std::map<int64_t, Layer> layers;
  std::map<int64_t, Element> elements;
  // One counter numbers layers and elements alike, so a layer and an element never share an id.
  int64_t next = 1;
  bool hooks = false;
  bool changing = false;
  bool forced = false;
  double forced_depth = 0;
};

Layers& ls() {
  static Layers* l = new Layers();  // lives as long as the program
  return *l;
}

// Finds a layer by name or by id. A string is compared with names only, so "3" does not find layer
// 3. Where names repeat, the lowest id wins, because the map is walked in id order.
Layer* layer_of(const Value& v, int64_t* id_out = nullptr) {
  Layers& s = ls();
  if (v.is_string()) {
    for (auto& [id, l] : s.layers) {
      if (l.name == v.str()) {
        if (id_out) *id_out = id;
        return &l;
      }
    }
    return nullptr;
  }
  if (!v.is_numeric()) return nullptr;
  double d = v.number();
  // Fractions match nothing; without this, 3.5 would be cut to 3 and find that layer.
  if (d != std::floor(d)) return nullptr;
  auto it = s.layers.find(static_cast<int64_t>(d));
  if (it == s.layers.end()) return nullptr;
  if (id_out) *id_out = it->first;
  return &it->second;
}

Element* element_of(double id) {
  if (!std::isfinite(id)) return nullptr;
  auto it = ls().elements.find(static_cast<int64_t>(id));
  // Comparing the key with the original number rejects fractions: 7.5 is cut to 7, but 7.0 differs
  // from 7.5.
  return it == ls().elements.end() || static_cast<double>(it->first) != id ? nullptr : &it->second;
}

void destroy_layer(int64_t id) {
  Layers& s = ls();
  auto it = s.layers.find(id);
  if (it == s.layers.end()) return;
  // The elements go first, while the layer's list of them still exists.
  for (int64_t e : it->second.elements) s.elements.erase(e);
  s.layers.erase(it);
}

void draw_layer(void* ctx) {
  // The context pointer carries the layer's id, not an address, so a layer destroyed after it was
  // listed is skipped here instead of being reached through a dangling pointer.
  auto id = static_cast<int64_t>(reinterpret_cast<intptr_t>(ctx));
  Layers& s = ls();
  auto it = s.layers.find(id);
  if (it == s.layers.end() || !it->second.visible) return;
  // A copy: drawing may not change the list, but keep it safe.
  std::vector<int64_t> elements = it->second.elements;
  for (int64_t e : elements) {
    auto el = s.elements.find(e);
    if (el == s.elements.end()) continue;
    Element& x = el->second;
    draw_sprite_ext(x.sprite, x.index, x.x, x.y, x.xscale, x.yscale, x.angle, x.blend, x.alpha);
  }
}

void install_hooks() {
  Layers& s = ls();
  if (s.hooks) return;
  s.hooks = true;
  instance_set_layer_hook([](const Value& layer, Value& id, double& depth) {
    int64_t lid;
    Layer* l = layer_of(layer, &lid);
    if (!l) return false;
    id = Value(static_cast<double>(lid));
    depth = l->depth;
    return true;
  });
  // Listed once a frame, as the Draw pass starts: the sprites animate here, once a frame.
  instance_set_depth_draw_hook(DepthSource::layers, [](std::vector<DepthDraw>& out) {
    Layers& st = ls();
    for (auto& [id, l] : st.layers) {
      // Hidden layers are skipped before the animation step, so their sprites stand still until
      // shown again.
      if (!l.visible || l.elements.empty()) continue;
      // Animation, once a frame.
      for (int64_t e : l.elements) {
        auto el = st.elements.find(e);
        if (el == st.elements.end() || el->second.speed == 0) continue;
        double n = sprite_get_number(el->second.sprite);
        double sp = sprite_get_speed(el->second.sprite);
        if (sprite_get_speed_type(el->second.sprite) == spritespeed_framespersecond) {
          // Turns frames per second into frames per game step: 15 at a game speed of 60 advances
          // the index by 0.25.
          sp /= game_get_speed(gamespeed_fps);
        }
        double idx = el->second.index + el->second.speed * sp;
        // Wraps the index into the sprite's frames in both directions. With 4 frames, 4.25 becomes
        // 0.25, and -0.5, from a negative speed, becomes 3.5.
        if (n > 0) idx = std::fmod(idx, n) + (std::fmod(idx, n) < 0 ? n : 0);
        el->second.index = idx;
      }
      out.push_back(
          DepthDraw{l.depth, &draw_layer, reinterpret_cast<void*>(static_cast<intptr_t>(id))});
    }
  });
  game_set_room_change_hook([](bool before) {
    Layers& st = ls();
    if (before) {
      st.changing = true;
      // Marks the layers that exist now; those created later in the change get their mark in
      // layer_create.
      for (auto& [id, l] : st.layers) l.doomed = true;
      return;
    }
    st.changing = false;
    // Ids are collected first because destroy_layer erases from the map this loop walks.
    std::vector<int64_t> gone;
    for (auto& [id, l] : st.layers) {
      if (l.doomed) gone.push_back(id);
    }
    for (int64_t id : gone) destroy_layer(id);
  });
}

}  // namespace

double layer_create(double depth, StrArg name) {
  install_hooks();
  Layers& s = ls();
  int64_t id = s.next++;
  Layer& l = s.layers[id];
  l.depth = depth;
  l.name = std::string(name.view());
  // During a room change, layers made before the new room's instances are created belong to
  // the room being left.
  if (s.changing) {
    double t = event_type(), n = event_number();
    // Layers made in a Create or Room Start event survive the change; those made in other events
    // during it go with the old room.
    bool new_room = t == ev_create || (t == ev_other && n == ev_room_start);
    l.doomed = !new_room;
  }
  return static_cast<double>(id);
}

void layer_destroy(const Value& layer) {
  int64_t id;
  if (layer_of(layer, &id)) destroy_layer(id);
}

bool layer_exists(const Value& layer) { return layer_of(layer) != nullptr; }

double layer_get_id(StrArg name) {
  int64_t id;
  return layer_of(Value(name.view()), &id) ? static_cast<double>(id) : -1;
}

std::string layer_get_name(const Value& layer) {
  Layer* l = layer_of(layer);
  return l ? l->name : std::string();
}

double layer_get_depth(const Value& layer) {
  Layer* l = layer_of(layer);
  return l ? l->depth : -1;
}

void layer_depth(const Value& layer, double depth) {
  if (Layer* l = layer_of(layer)) l->depth = depth;
}

void layer_set_visible(const Value& layer, bool visible) {
  if (Layer* l = layer_of(layer)) l->visible = visible;
}

bool layer_get_visible(const Value& layer) {
  Layer* l = layer_of(layer);
  return l && l->visible;
}

void layer_force_draw_depth(bool force, double depth) {
  ls().forced = force;
  ls().forced_depth = depth;
}

bool layer_is_draw_depth_forced() { return ls().forced; }
// The forced depth is only stored and reported here; the depth hook lists layers with their own
// depth.
double layer_get_forced_depth() { return ls().forced_depth; }

double layer_sprite_create(const Value& layer, double x, double y, const Value& sprite) {
  int64_t lid;
  Layer* l = layer_of(layer, &lid);
  if (!l) return -1;
  Layers& s = ls();
  int64_t id = s.next++;
  Element e;
  e.id = id;
  e.layer = lid;
  e.sprite = sprite;
  e.x = x;
  e.y = y;
  s.elements[id] = e;
  l->elements.push_back(id);
  return static_cast<double>(id);
}

void layer_sprite_destroy(double element) {
  Element* e = element_of(element);
  if (!e) return;
  Layers& s = ls();
  auto it = s.layers.find(e->layer);
  // The id leaves the owner's list before the erase below, which ends the life of e.
  if (it != s.layers.end()) std::erase(it->second.elements, e->id);
  s.elements.erase(e->id);
}

bool layer_sprite_exists(const Value& layer, double element) {
  int64_t lid;
  Element* e = element_of(element);
  // True only if the element exists, the layer resolves, and the element sits on that very layer.
  return e && layer_of(layer, &lid) && lid == e->layer;
}

// Setters ignore an unknown element; the getters below return the given fallback instead.
#define ELEMENT_SET(fn, field, type)                    \
  void fn(double element, type v) {                     \
    if (Element* e = element_of(element)) e->field = v; \
  }
#define ELEMENT_GET(fn, field, none)  \
  double fn(double element) {         \
    Element* e = element_of(element); \
    return e ? e->field : (none);     \
  }
ELEMENT_SET(layer_sprite_index, index, double)
ELEMENT_SET(layer_sprite_speed, speed, double)
ELEMENT_SET(layer_sprite_xscale, xscale, double)
ELEMENT_SET(layer_sprite_yscale, yscale, double)
ELEMENT_SET(layer_sprite_angle, angle, double)
ELEMENT_SET(layer_sprite_blend, blend, double)
ELEMENT_SET(layer_sprite_alpha, alpha, double)
ELEMENT_SET(layer_sprite_x, x, double)
ELEMENT_SET(layer_sprite_y, y, double)
ELEMENT_SET(layer_sprite_change, sprite, const Value&)
ELEMENT_GET(layer_sprite_get_index, index, -1)
ELEMENT_GET(layer_sprite_get_speed, speed, -1)
ELEMENT_GET(layer_sprite_get_xscale, xscale, -1)
ELEMENT_GET(layer_sprite_get_yscale, yscale, -1)
ELEMENT_GET(layer_sprite_get_angle, angle, -1)
ELEMENT_GET(layer_sprite_get_blend, blend, -1)
ELEMENT_GET(layer_sprite_get_alpha, alpha, -1)
ELEMENT_GET(layer_sprite_get_x, x, -1)
ELEMENT_GET(layer_sprite_get_y, y, -1)
#undef ELEMENT_SET
#undef ELEMENT_GET

Value layer_sprite_get_sprite(double element) {
  Element* e = element_of(element);
  return e ? e->sprite : Value(-1);
}

namespace detail {
// The id counter and the hooks flag are kept: old ids do not come back for new layers, and the
// hooks are not installed twice.
void layers_reset() {
  Layers& s = ls();
  s.layers.clear();
  s.elements.clear();
  s.changing = false;
  s.forced = false;
  s.forced_depth = 0;
}
}  // namespace detail

}  // namespace engine
