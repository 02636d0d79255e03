/*
 * Simulates particles and turns them into draw items. Setters write a type's settings, creation
 * picks each particle's starting values from them, step ages and moves the particles, and draw
 * builds a list of items that goes to the hook. Particles hold a raw pointer to their type, or to
 * a shared copy of its settings for snapshots, so code that drops particles must either release
 * them first or destroy the type that owns those copies. Systems, types, the random generator and
 * the reusable item buffer live in one program-wide object. The systems reach the Draw pass
 * through a callback registered at start-up, which queues them by depth.
 */
#include "engine/graphics/particles.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>

#include "engine/core/handle.h"
#include "engine/world/instance.h"

namespace engine {

namespace {

// Radians in one degree: multiply by it to get radians, divide by it to get degrees.
constexpr double deg = pi / 180.0;
constexpr uint32_t white = 0xFFFFFF;

// Kept apart from PartType so that a snapshot can copy the settings alone, without the bookkeeping
// of copies and users.
struct PartSettings {
  double shape = pt_shape_pixel;
  Value sprite = Value(-1);
  bool animate = true, stretch = false, random_start = false;
  double size_min = 1, size_max = 1, size_incr = 0, size_wiggle = 0;
  double xscale = 1, yscale = 1;
  double life_min = 100, life_max = 100;
  double speed_min = 0, speed_max = 0, speed_incr = 0, speed_wiggle = 0;
  double dir_min = 0, dir_max = 0, dir_incr = 0, dir_wiggle = 0;
  // Derived from dir_incr; the two must be set together, because step turns particles with these
  // and only tests dir_incr against 0.
  double turn_cos = 1, turn_sin = 0;  // the direction increment as a rotation
  double ang_min = 0, ang_max = 0, ang_incr = 0, ang_wiggle = 0;
  bool ang_relative = false;
  double gravity = 0, gravity_dir = 270;
  double gravity_h = 0, gravity_v = 0;  // the gravity as a motion per step, y down
  int colours = 1;
  uint32_t colour[3] = {white, white, white};
  double alpha[3] = {1, 1, 1};
  bool additive = false;
};

// A type. Its particles read its settings at every step, except those made by
// part_particles_create_snapshot: they point at a copy of the settings as they were then, kept
// by the type while any particle uses it and given back with its last one.
struct PartType : PartSettings {
  PartType* origin = nullptr;    // of a copy: the type it was taken from
  size_t users = 0;              // of a copy: the live particles that point at it
  size_t slot = 0;               // of a copy: its place in its origin's copies
  PartType* copy_now = nullptr;  // of a type: the copy of its current settings, if one is kept
  std::vector<std::unique_ptr<PartType>> copies;  // of a type: the copies in use
};

// The direction of motion is kept as its cosine and sine (a turn is a rotation of them, and
// gravity sets them from the new motion), so a step needs no trigonometry.
struct Particle {
  // Not owned. It must stay valid while the particle lives, which is why destroying a type also
  // erases its particles from every system.
  PartType* type;
  double x, y;
  double speed, ang;
  double cos_dir, sin_dir;
  double xsize, ysize;
  double age, life;
  // The phases of the wiggles of direction, speed, orientation and size, in [0, period):
  // each starts from the particle's own random number and advances by 1 a step.
  double phase_dir, phase_speed, phase_ang, phase_size;
  // Not reduced to the sprite's frame count here; draw wraps it, since the type's sprite may
  // change during the particle's life.
  double sprite_start;  // the first frame
  uint32_t colour;      // the colour at birth
  uint32_t tint;        // part_particles_create_colour's colour
};

struct PartSystem {
  double depth = 0;
  double xdraw = 0, ydraw = 0;
  bool auto_update = true, auto_draw = true;
  std::vector<Particle> particles;
};

struct Particles {
  HandleRegistry<PartSystem> systems;  // in handle order: creation order
  HandleRegistry<PartType> types;
  uint64_t rng = 0;
  ParticleDrawHook draw_hook;
  std::vector<ParticleDrawItem> items;  // reused by every draw
};

constexpr uint64_t rng_seed = 0x9E3779B97F4A7C15ull;

// Built on the first call and never deleted, so it can be reached during static initialisation and
// at program exit.
Particles& particles() {
  static Particles* p = [] {
    auto* s = new Particles();  // lives as long as the program
    s->rng = rng_seed;
    return s;
  }();
  return *p;
}

// splitmix64: the particles' own generator.
double random_unit() {
  uint64_t z = (particles().rng += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  z ^= z >> 31;
  return static_cast<double>(z >> 11) * 0x1.0p-53;
}

// An empty, reversed or NaN range returns a and draws no random number, so whether a range is open
// affects the numbers that later picks receive.
double random_between(double a, double b) {
  double range = b - a;
  if (!(range > 0)) return a;
  return a + random_unit() * range;
}

// Maps a script value to a handle by rounding down: 3.7 gives 3. Non-numbers, negatives, NaN and
// infinities give -1, which names nothing because handles count up from 0.
int64_t handle_of(const Value& v) {
  if (!v.is_numeric()) return -1;
  double d = v.number();
  if (!(d >= 0) || !std::isfinite(d)) return -1;
  return static_cast<int64_t>(std::floor(d));
}

PartSystem* system_of(const Value& ps) { return particles().systems.find(handle_of(ps)); }

PartType* type_of(const Value& pt) { return particles().types.find(handle_of(pt)); }

// A type about to be changed: the copy of its settings that it kept for new snapshot
// particles no longer matches them (the particles that use the copy keep it).
PartType* type_to_change(const Value& pt) {
  PartType* t = type_of(pt);
  // Only the shortcut is dropped. The copy itself stays in copies until its last particle is
  // released, and the next snapshot creation makes a fresh one.
  if (t) t->copy_now = nullptr;
  return t;
}

// The copy of the type's current settings, made when it has none.
PartType& copy_of_now(PartType& t) {
  if (t.copy_now) return *t.copy_now;
  auto copy = std::make_unique<PartType>();
  // The cast assigns the settings part only; origin, users, slot and the list of copies must not
  // be taken over from the type.
  static_cast<PartSettings&>(*copy) = t;
  copy->origin = &t;
  copy->slot = t.copies.size();
  t.copy_now = copy.get();
  t.copies.push_back(std::move(copy));
  return *t.copy_now;
}

// A particle leaves its system: the copy it used goes with its last particle.
void release(const Particle& p) {
  PartType* copy = p.type;
  // A real type has no origin, so its particles need no counting and the function ends here.
  if (!copy->origin || --copy->users > 0) return;
  PartType& t = *copy->origin;
  if (t.copy_now == copy) t.copy_now = nullptr;
  // Read before the move below, which destroys the released copy and leaves the copy pointer
  // dangling.
  const size_t slot = copy->slot;
  if (slot + 1 != t.copies.size()) {
    // Removal without shifting: the last copy takes the freed place and learns its new slot. With
    // three copies and slot 0 released, the one from slot 2 moves to 0 and the list shrinks to
    // two.
    t.copies[slot] = std::move(t.copies.back());
    t.copies[slot]->slot = slot;
  }
  t.copies.pop_back();
}

// Only gives back the copies; the particles stay in the list with pointers that may now dangle, so
// the caller must drop them straight afterwards.
void release_all(const PartSystem& s) {
  for (const Particle& p : s.particles) release(p);
}

// Keeps NaN and infinity out of the stored settings, where they would spread into every particle's
// position and size.
double finite(double v, double fallback = 0) { return std::isfinite(v) ? v : fallback; }

uint32_t colour_of(double c) {
  if (!std::isfinite(c)) return 0;
  return static_cast<uint32_t>(std::clamp<double>(std::llround(c), 0, white));
}

// Blends each 8-bit channel separately, t = 0 giving a and t = 1 giving b. Adding 0.5 before the
// cast rounds to nearest: channels 0 and 255 at t = 0.5 give 127.5, stored as 128.
uint32_t colour_merge(uint32_t a, uint32_t b, double t) {
  uint32_t out = 0;
  for (int shift = 0; shift < 24; shift += 8) {
    const double ca = (a >> shift) & 0xFF, cb = (b >> shift) & 0xFF;
    const double c = std::clamp(ca + (cb - ca) * t, 0.0, 255.0);
    out |= static_cast<uint32_t>(c + 0.5) << shift;
  }
  return out;
}

// Treats 255 as one in each channel, and the added 127 rounds the division: 200 and 100 give 20127
// / 255 = 78. White changes nothing, so it returns early.
uint32_t colour_multiply(uint32_t a, uint32_t b) {
  if (b == white) return a;
  uint32_t out = 0;
  for (int shift = 0; shift < 24; shift += 8) {
    uint32_t c = (((a >> shift) & 0xFF) * ((b >> shift) & 0xFF) + 127) / 255;
    out |= c << shift;
  }
  return out;
}

// A triangle wave in [-1, 1] of a phase in [0, 4).
double triangle(double phase) {
  if (phase > 2) phase = 4 - phase;
  return phase - 1;
}

// One subtraction is enough because the phase is already below the period: 23.5 with period 24
// becomes 24.5, then 0.5.
void advance(double& phase, double period) {
  phase += 1;
  if (phase >= period) phase -= period;
}

// The direction, in [0, 360), whose cosine and sine these are.
double direction_of(double c, double s) {
  if (c == 0 && s == 0) return 0;
  // atan2 answers in (-180, 180], so negative results are shifted by a full turn: cosine 0 and
  // sine -1 give -90, returned as 270.
  double d = std::atan2(s, c) / deg;
  return d < 0 ? d + 360 : d;
}

size_t live_total() {
  size_t n = 0;
  for (auto& [h, s] : particles().systems) n += s->particles.size();
  return n;
}

// Adds up to number particles at one point, each with its own random picks. The order of the picks
// fixes which random number each value gets, so reordering them changes the results for a given
// generator state.
void create(PartSystem& sys, double x, double y, PartType& type, double number, uint32_t tint,
            bool snapshot) {
  // Written as a negated comparison so that NaN is refused along with anything below 1.
  if (!(number >= 1) || !std::isfinite(x) || !std::isfinite(y)) return;
  const size_t live = live_total();
  if (live >= particles_max) return;
  // The number is capped as a double before the cast, since infinity or a huge value can't be
  // converted to size_t. With 499990 alive and 25.9 asked for, min(25, 10) creates 10.
  const size_t n =
      std::min(static_cast<size_t>(std::min(number, static_cast<double>(particles_max))),
               particles_max - live);
  PartType& t = snapshot ? copy_of_now(type) : type;
  // Counts the whole batch at once. n is at least 1 here, so a new copy is never left without a
  // user.
  if (snapshot) t.users += n;
  sys.particles.reserve(sys.particles.size() + n);
  for (size_t k = 0; k < n; ++k) {
    Particle p;
    p.type = &t;
    p.x = x;
    p.y = y;
    p.speed = random_between(t.speed_min, t.speed_max);
    const double dir = random_between(t.dir_min, t.dir_max) * deg;
    p.cos_dir = std::cos(dir);
    p.sin_dir = std::sin(dir);
    p.ang = random_between(t.ang_min, t.ang_max);
    p.life = random_between(t.life_min, t.life_max);
    p.age = 0;
    p.colour = t.colour[0];
    p.tint = tint;
    // One random number sets both sizes, so a particle starts with equal xsize and ysize; the
    // type's xscale and yscale are applied at drawing.
    double u = random_unit();
    p.xsize = t.size_min + (t.size_max - t.size_min) * u;
    p.ysize = p.xsize;
    p.sprite_start = t.random_start ? random_unit() * 10000 : 0;
    // All four wiggle phases come from one random number, each reduced to its own period: 24, 20,
    // 16 and 16 steps. Particles born together therefore don't wiggle in unison.
    const double ran = random_unit() * 100000;
    p.phase_dir = std::fmod(3 * ran, 24.0);
    p.phase_speed = std::fmod(4 * ran, 20.0);
    p.phase_ang = std::fmod(2 * ran, 16.0);
    p.phase_size = std::fmod(ran, 16.0);
    sys.particles.push_back(p);
  }
}

// Advances each particle once and compacts the list in place: survivors are written back at kept,
// which never passes i, so their creation order is preserved.
void step(PartSystem& sys) {
  std::vector<Particle>& ps = sys.particles;
  size_t kept = 0;
  for (size_t i = 0; i < ps.size(); ++i) {
    Particle p = ps[i];
    p.age += 1;
    // Tested before any movement, so a particle with life 1 disappears on its first step without
    // moving, and one with life 2.5 goes on its third.
    if (p.age >= p.life) {
      release(p);
      continue;
    }
    advance(p.phase_dir, 24);
    advance(p.phase_speed, 20);
    advance(p.phase_ang, 16);
    advance(p.phase_size, 16);
    const PartType& t = *p.type;
    p.speed += t.speed_incr;
    if (p.speed < 0) p.speed = 0;
    if (t.dir_incr != 0) {
      // The new cosine is held in c because the sine on the next line still needs the old one.
      const double c = p.cos_dir * t.turn_cos - p.sin_dir * t.turn_sin;
      p.sin_dir = p.sin_dir * t.turn_cos + p.cos_dir * t.turn_sin;
      p.cos_dir = c;
    }
    p.ang += t.ang_incr;
    // Adds gravity as a vector and then splits the sum back into speed and direction. The y axis
    // points down while angles run counter-clockwise, hence the minus signs: a still particle
    // under gravity 1 towards 270 gets v = 1, so speed 1 and sine -1.
    if (t.gravity != 0) {
      const double h = p.speed * p.cos_dir + t.gravity_h;
      const double v = -p.speed * p.sin_dir + t.gravity_v;
      p.speed = std::sqrt(h * h + v * v);
      // When motion and gravity cancel exactly there is no direction to derive and the division
      // would be by zero, so the particle faces 0 degrees.
      if (p.speed > 0) {
        p.cos_dir = h / p.speed;
        p.sin_dir = -v / p.speed;
      } else {
        p.cos_dir = 1;
        p.sin_dir = 0;
      }
    }
    // Wiggles bend this step's movement only; speed and direction are left as they were, so the
    // offsets don't accumulate in them. Dividing the phases by 6 and 5 maps their periods of 24
    // and 20 onto the 4 that triangle expects.
    if (t.dir_wiggle != 0 || t.speed_wiggle != 0) {
      const double rd = triangle(p.phase_dir / 6.0);
      const double rs = triangle(p.phase_speed / 5.0);
      const double w = rd * t.dir_wiggle * deg;
      const double cw = std::cos(w), sw = std::sin(w);
      const double s = p.speed + rs * t.speed_wiggle;
      // The angle-sum formulas for direction plus wiggle, which avoid recovering the angle itself.
      p.x += s * (p.cos_dir * cw - p.sin_dir * sw);
      p.y -= s * (p.sin_dir * cw + p.cos_dir * sw);
    } else {
      p.x += p.speed * p.cos_dir;
      p.y -= p.speed * p.sin_dir;
    }
    p.xsize += t.size_incr;
    if (p.xsize < 0) p.xsize = 0;
    p.ysize += t.size_incr;
    if (p.ysize < 0) p.ysize = 0;
    ps[kept++] = p;
  }
  ps.resize(kept);
}

// With a single colour the birth colour is used, so recolouring such a type leaves its living
// particles alone; ramps read the type's present colours.
uint32_t colour_now(const Particle& p) {
  const PartType& t = *p.type;
  if (p.age <= 0 || p.life <= 0 || t.colours == 1) return t.colours == 1 ? p.colour : t.colour[0];
  if (t.colours == 2) return colour_merge(t.colour[0], t.colour[1], std::min(p.age / p.life, 1.0));
  // Runs from 0 to 2 over the life, with the middle colour at 1. At age 75 of 100 it is 1.5,
  // halfway between the second and third colours.
  double v = std::min(2 * p.age / p.life, 2.0);
  return v < 1 ? colour_merge(t.colour[0], t.colour[1], v)
               : colour_merge(t.colour[1], t.colour[2], v - 1);
}

double alpha_now(const Particle& p) {
  const PartType& t = *p.type;
  // The same 0 to 2 scale as the three-colour ramp: age 25 of 100 gives 0.5, the mean of the first
  // two alphas.
  double passed = p.life > 0 ? 2 * p.age / p.life : 1;
  if (passed < 1) return t.alpha[0] * (1 - passed) + t.alpha[1] * passed;
  return t.alpha[1] * (2 - passed) + t.alpha[2] * (passed - 1);
}

// Builds one item per visible particle, in list order, and passes them all to the hook in a single
// call. The system is not read after the hook starts.
void draw(const PartSystem& sys) {
  Particles& all = particles();
  if (!all.draw_hook || sys.particles.empty()) return;
  // The shared buffer, taken for the time of this draw (a hook that draws a system itself
  // gets a buffer of its own).
  std::vector<ParticleDrawItem> items = std::move(all.items);
  items.clear();
  items.reserve(sys.particles.size());
  const PartType* last_type = nullptr;
  double frames = 0;  // of last_type's sprite; 0 draws the shape
  for (const Particle& p : sys.particles) {
    // Such a particle lasts only until the next step, and its life can't serve as the divisor for
    // a stretched animation.
    if (p.life <= 0) continue;
    const PartType& t = *p.type;
    // Snapshot particles each have a copy of their type, mostly of the same sprite.
    if (&t != last_type && !(last_type && t.sprite == last_type->sprite)) {
      last_type = &t;
      SpriteFacts facts;
      frames = 0;
      if (!(t.sprite.is_numeric() && t.sprite.number() == -1) &&
          instance_sprite_facts(t.sprite, facts)) {
        frames = facts.frames;
      }
      // Also catches NaN. From here on, frames is either 0, meaning the built-in shape, or at
      // least 1, so the wrap below never divides by zero.
      if (!(frames >= 1)) frames = 0;
    }
    ParticleDrawItem item;
    item.angle = p.ang;
    if (t.ang_relative) item.angle += direction_of(p.cos_dir, p.sin_dir);
    if (t.ang_wiggle != 0) {
      item.angle += triangle(p.phase_ang / 4.0) * t.ang_wiggle;
    }
    double wiggle = 0;
    if (t.size_wiggle != 0) {
      wiggle = triangle(p.phase_size / 4.0) * t.size_wiggle;
    }
    item.xscale = t.xscale * (p.xsize + wiggle);
    item.yscale = t.yscale * (p.ysize + wiggle);
    item.colour = colour_multiply(colour_now(p), p.tint);
    item.alpha = alpha_now(p);
    item.additive = t.additive;
    item.shape = t.shape;
    if (frames > 0) {
      // Stretching spreads the frames over the life: 4 frames at age 50 of 100 give an offset of
      // 2. Otherwise the offset is the age, one frame per step.
      double n = !t.animate  ? p.sprite_start
                 : t.stretch ? p.sprite_start + frames * p.age / p.life
                             : p.sprite_start + p.age;
      n = std::floor(n);
      item.sprite = t.sprite;
      // Wraps into [0, frames): n = 10 with 4 frames gives 10 - 4 * 2 = 2.
      item.subimg = n - frames * std::floor(n / frames);
      item.x = p.x + sys.xdraw;
      item.y = p.y + sys.ydraw;
    } else {
      item.x = std::trunc(p.x + sys.xdraw);
      item.y = std::trunc(p.y + sys.ydraw);
    }
    items.push_back(std::move(item));
  }
  if (!items.empty()) {
    ParticleDrawHook hook = all.draw_hook;  // the hook may replace itself
    hook(std::span<const ParticleDrawItem>(items));
  }
  // Hands the buffer back so that its capacity serves the next draw.
  all.items = std::move(items);
}

// Drops the particles without releasing them, so release_all has to run first.
void reset_system(PartSystem& s) { s = PartSystem(); }

}  // namespace

// --- Systems ----------------------------------------------------------------------------------

double part_system_create() { return static_cast<double>(particles().systems.create()); }

void part_system_destroy(const Value& ps) {
  // Copies belong to types, not to the system, so erasing the system alone would leave their user
  // counts too high and the copies in memory.
  if (PartSystem* s = system_of(ps)) release_all(*s);
  particles().systems.erase(handle_of(ps));
}

bool part_system_exists(const Value& ps) { return system_of(ps) != nullptr; }

void part_system_clear(const Value& ps) {
  if (PartSystem* s = system_of(ps)) {
    release_all(*s);
    reset_system(*s);
  }
}

void part_system_depth(const Value& ps, double depth) {
  if (PartSystem* s = system_of(ps)) s->depth = finite(depth);
}

// The offset is added at drawing only; the particles' own positions don't change, so moving a
// system shifts all its living particles at once.
void part_system_position(const Value& ps, double x, double y) {
  if (PartSystem* s = system_of(ps)) {
    s->xdraw = finite(x);
    s->ydraw = finite(y);
  }
}

void part_system_automatic_update(const Value& ps, bool automatic) {
  if (PartSystem* s = system_of(ps)) s->auto_update = automatic;
}

void part_system_automatic_draw(const Value& ps, bool automatic) {
  if (PartSystem* s = system_of(ps)) s->auto_draw = automatic;
}

// Works whatever the automatic flag says, so a system that also updates automatically gets an
// extra step.
void part_system_update(const Value& ps) {
  if (PartSystem* s = system_of(ps)) step(*s);
}

void part_system_drawit(const Value& ps) {
  if (PartSystem* s = system_of(ps)) draw(*s);
}

// White is the neutral tint: multiplying by it leaves the type's colours as they are.
void part_particles_create(const Value& ps, double x, double y, const Value& pt, double number) {
  PartSystem* s = system_of(ps);
  PartType* t = type_of(pt);
  if (s && t) create(*s, x, y, *t, number, white, false);
}

void part_particles_create_snapshot(const Value& ps, double x, double y, const Value& pt,
                                    double number) {
  PartSystem* s = system_of(ps);
  PartType* t = type_of(pt);
  if (s && t) create(*s, x, y, *t, number, white, true);
}

void part_particles_create_colour(const Value& ps, double x, double y, const Value& pt,
                                  double colour, double number) {
  PartSystem* s = system_of(ps);
  PartType* t = type_of(pt);
  if (s && t) create(*s, x, y, *t, number, colour_of(colour), false);
}

// Unlike part_system_clear, this keeps the depth, the position and the automatic flags.
void part_particles_clear(const Value& ps) {
  if (PartSystem* s = system_of(ps)) {
    release_all(*s);
    s->particles.clear();
  }
}

double part_particles_count(const Value& ps) {
  PartSystem* s = system_of(ps);
  return s ? static_cast<double>(s->particles.size()) : 0;
}

// --- Types ------------------------------------------------------------------------------------

double part_type_create() { return static_cast<double>(particles().types.create()); }

void part_type_destroy(const Value& pt) {
  Particles& all = particles();
  // Takes the type out of the registry but keeps it alive until the function ends: the test below
  // reads origin through particles that point at its copies. No release is needed, as the copies
  // go with the type.
  std::unique_ptr<PartType> gone = all.types.take(handle_of(pt));
  if (!gone) return;
  // Its particles go, the snapshot ones with the copies they point at.
  const PartType* t = gone.get();
  for (auto& [h, s] : all.systems) {
    std::erase_if(s->particles,
                  [t](const Particle& p) { return p.type == t || p.type->origin == t; });
  }
}

bool part_type_exists(const Value& pt) { return type_of(pt) != nullptr; }

void part_type_shape(const Value& pt, double shape) {
  if (PartType* t = type_to_change(pt)) {
    // A fractional shape number loses its fraction, and a non-finite one becomes the pixel.
    t->shape = std::isfinite(shape) ? std::trunc(shape) : pt_shape_pixel;
    t->sprite = Value(-1);
  }
}

void part_type_sprite(const Value& pt, const Value& sprite, bool animate, bool stretch,
                      bool random) {
  if (PartType* t = type_to_change(pt)) {
    t->sprite = sprite;
    t->animate = animate;
    t->stretch = stretch;
    t->random_start = random;
  }
}

void part_type_size(const Value& pt, double size_min, double size_max, double size_incr,
                    double size_wiggle) {
  if (PartType* t = type_to_change(pt)) {
    t->size_min = finite(size_min);
    t->size_max = finite(size_max);
    t->size_incr = finite(size_incr);
    t->size_wiggle = finite(size_wiggle);
  }
}

void part_type_scale(const Value& pt, double xscale, double yscale) {
  if (PartType* t = type_to_change(pt)) {
    t->xscale = finite(xscale);
    t->yscale = finite(yscale);
  }
}

void part_type_speed(const Value& pt, double speed_min, double speed_max, double speed_incr,
                     double speed_wiggle) {
  if (PartType* t = type_to_change(pt)) {
    t->speed_min = finite(speed_min);
    t->speed_max = finite(speed_max);
    t->speed_incr = finite(speed_incr);
    t->speed_wiggle = finite(speed_wiggle);
  }
}

void part_type_direction(const Value& pt, double dir_min, double dir_max, double dir_incr,
                         double dir_wiggle) {
  if (PartType* t = type_to_change(pt)) {
    t->dir_min = finite(dir_min);
    t->dir_max = finite(dir_max);
    t->dir_incr = finite(dir_incr);
    t->dir_wiggle = finite(dir_wiggle);
    // Computed once here so that step can turn each particle without trigonometry: an increment of
    // 90 gives cosine 0 and sine 1, up to rounding.
    t->turn_cos = std::cos(t->dir_incr * deg);
    t->turn_sin = std::sin(t->dir_incr * deg);
  }
}

void part_type_gravity(const Value& pt, double amount, double direction) {
  if (PartType* t = type_to_change(pt)) {
    t->gravity = finite(amount);
    t->gravity_dir = finite(direction, 270);
    // Turned into a per-step vector in advance. The vertical part is negated because y grows
    // downwards: amount 1 towards 270 gives gravity_v = 1.
    t->gravity_h = t->gravity * std::cos(t->gravity_dir * deg);
    t->gravity_v = -t->gravity * std::sin(t->gravity_dir * deg);
  }
}

void part_type_orientation(const Value& pt, double ang_min, double ang_max, double ang_incr,
                           double ang_wiggle, bool relative) {
  if (PartType* t = type_to_change(pt)) {
    t->ang_min = finite(ang_min);
    t->ang_max = finite(ang_max);
    t->ang_incr = finite(ang_incr);
    t->ang_wiggle = finite(ang_wiggle);
    t->ang_relative = relative;
  }
}

// Fills all three entries, so none keeps a colour from an earlier ramp.
void part_type_colour1(const Value& pt, double colour1) {
  if (PartType* t = type_to_change(pt)) {
    t->colours = 1;
    t->colour[0] = t->colour[1] = t->colour[2] = colour_of(colour1);
  }
}

void part_type_colour2(const Value& pt, double colour1, double colour2) {
  if (PartType* t = type_to_change(pt)) {
    t->colours = 2;
    t->colour[0] = colour_of(colour1);
    t->colour[1] = t->colour[2] = colour_of(colour2);
  }
}

void part_type_colour3(const Value& pt, double colour1, double colour2, double colour3) {
  if (PartType* t = type_to_change(pt)) {
    t->colours = 3;
    t->colour[0] = colour_of(colour1);
    t->colour[1] = colour_of(colour2);
    t->colour[2] = colour_of(colour3);
  }
}

void part_type_alpha1(const Value& pt, double alpha1) {
  if (PartType* t = type_to_change(pt)) t->alpha[0] = t->alpha[1] = t->alpha[2] = finite(alpha1, 1);
}

void part_type_alpha2(const Value& pt, double alpha1, double alpha2) {
  if (PartType* t = type_to_change(pt)) {
    t->alpha[0] = finite(alpha1, 1);
    t->alpha[2] = finite(alpha2, 1);
    // alpha_now interpolates over three points; putting the mean in the middle makes the two
    // halves one straight line, for example 1, 0.5, 0.
    t->alpha[1] = (t->alpha[0] + t->alpha[2]) / 2;
  }
}

void part_type_alpha3(const Value& pt, double alpha1, double alpha2, double alpha3) {
  if (PartType* t = type_to_change(pt)) {
    t->alpha[0] = finite(alpha1, 1);
    t->alpha[1] = finite(alpha2, 1);
    t->alpha[2] = finite(alpha3, 1);
  }
}

void part_type_blend(const Value& pt, bool additive) {
  if (PartType* t = type_to_change(pt)) t->additive = additive;
}

// A life of 0 or less is accepted, and a non-finite one becomes 0: such particles are never drawn
// and go at their system's next step.
void part_type_life(const Value& pt, double life_min, double life_max) {
  if (PartType* t = type_to_change(pt)) {
    t->life_min = finite(life_min);
    t->life_max = finite(life_max);
  }
}

// --- Drawing and the frame ----------------------------------------------------------------------

void particles_set_draw_hook(ParticleDrawHook hook) { particles().draw_hook = std::move(hook); }

namespace {
// The automatically drawn systems, as items of the Draw pass's one order by depth.
void draw_system(void* ctx) {
  if (PartSystem* s = system_of(Value(static_cast<double>(reinterpret_cast<intptr_t>(ctx))))) {
    draw(*s);
  }
}

// The variable exists so that its initialiser registers the callback during static initialisation.
// The callback queues each automatically drawn system that has particles, and nothing at all
// without a draw hook.
[[maybe_unused]] const bool g_depth_draw_set = [] {
  instance_set_depth_draw_hook(DepthSource::particles, [](std::vector<DepthDraw>& out) {
    Particles& all = particles();
    if (!all.draw_hook) return;
    for (auto& [h, s] : all.systems) {
      if (s->auto_draw && !s->particles.empty()) {
        out.push_back(
            DepthDraw{s->depth, &draw_system, reinterpret_cast<void*>(static_cast<intptr_t>(h))});
      }
    }
  });
  return true;
}();
}  // namespace

namespace detail {

void particles_update_automatic() {
  for (auto& [h, s] : particles().systems) {
    if (s->auto_update) step(*s);
  }
}

// Clears both registries together, so no particle is left pointing at a lost type and no copies
// need releasing. Restoring the seed makes the same sequence of calls produce the same random
// picks again.
void particles_reset() {
  Particles& all = particles();
  all.systems.reset();
  all.types.reset();
  all.rng = rng_seed;
  all.items.clear();
}

}  // namespace detail

}  // namespace engine
