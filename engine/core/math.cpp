#include "engine/core/math.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/error.h"

namespace engine {

namespace {

constexpr double kDegPerRad = 180.0 / pi;
constexpr double kRadPerDeg = pi / 180.0;

// The engine's two-value min and max: the first value stands unless the second is strictly
// smaller (larger), so a NaN in second place never wins.
double min2(double a, double b) { return b < a ? b : a; }
double max2(double a, double b) { return b > a ? b : a; }

template <class It, class Get>
double min_of(It first, It last, Get get) {
  if (first == last) return 0;
  double m = get(*first);
  for (++first; first != last; ++first) m = min2(m, get(*first));
  return m;
}

template <class It, class Get>
double max_of(It first, It last, Get get) {
  if (first == last) return 0;
  double m = get(*first);
  for (++first; first != last; ++first) m = max2(m, get(*first));
  return m;
}

template <class It, class Get>
double mean_of(It first, It last, Get get) {
  if (first == last) return 0;
  double sum = 0;
  size_t n = 0;
  for (; first != last; ++first, ++n) sum += get(*first);
  return sum / static_cast<double>(n);
}

double median_of(std::vector<double> v) {
  if (v.empty()) return 0;
  // NaN sorts after every number, so the order stays a strict weak order.
  auto less = [](double a, double b) { return a < b || (!std::isnan(a) && std::isnan(b)); };
  auto mid = v.begin() + static_cast<std::ptrdiff_t>((v.size() - 1) / 2);
  std::nth_element(v.begin(), mid, v.end(), less);
  return *mid;
}

double number_of(const Value& v) { return v.real(); }

// A value rounded to single precision, carried as a double so that the arithmetic on it that
// follows is exact (or nearly so) for the coordinates a game uses.
double single(double x) { return static_cast<double>(static_cast<float>(x)); }

// The sine and cosine of an angle in degrees, in single precision. The angle is first brought to
// within 45 degrees of a multiple of 90, exactly, so that the axis directions give exact 0 and ±1
// however many turns the angle holds.
void sincos_degrees(double degrees, float& s, float& c) {
  double d = std::fmod(degrees, 360.0);
  if (!std::isfinite(d)) {
    s = c = static_cast<float>(NaN);
    return;
  }
  if (d < 0) d += 360.0;
  double q = std::floor(d / 90.0 + 0.5);  // 0 to 4
  float r = static_cast<float>((d - 90.0 * q) * kRadPerDeg);
  float sr = std::sin(r), cr = std::cos(r);
  switch (static_cast<int>(q) & 3) {
    case 0:
      s = sr, c = cr;
      break;
    case 1:
      s = cr, c = -sr;
      break;
    case 2:
      s = -sr, c = -cr;
      break;
    default:
      s = -cr, c = sr;
      break;
  }
}

// A component less than 0.0001 from the whole number between it and zero becomes that number.
double snap_component(double v) {
  double whole = std::trunc(v);
  if (std::fabs(v - whole) < 0.0001) v = whole;
  return v + 0.0;  // no negative zero
}

}  // namespace

// --- Rounding and parts of a number ----------------------------------------------------------

double round(double x) {
  if (!std::isfinite(x)) return x;
  double f = std::floor(x);
  double rest = x - f;  // exact, in [0, 1]
  if (rest > 0.5) return f + 1;
  if (rest < 0.5) return f;
  return std::fmod(f, 2.0) == 0 ? f : f + 1;
}

double floor(double x) { return std::floor(x); }
double ceil(double x) { return std::ceil(x); }
double frac(double x) { return x - std::trunc(x); }
double abs(double x) { return std::fabs(x); }

double sign(double x) {
  if (std::isnan(x)) return x;
  return x > 0 ? 1 : x < 0 ? -1 : 0;
}

double clamp(double v, double lo, double hi) { return min2(hi, max2(lo, v)); }
double lerp(double a, double b, double f) { return a + (b - a) * f; }

// --- Over many values ------------------------------------------------------------------------

double min(Args values) {
  return min_of(values.begin(), values.end(), [](const Value& v) { return number_of(v); });
}
double min(std::initializer_list<double> values) {
  return min_of(values.begin(), values.end(), [](double d) { return d; });
}
double max(Args values) {
  return max_of(values.begin(), values.end(), [](const Value& v) { return number_of(v); });
}
double max(std::initializer_list<double> values) {
  return max_of(values.begin(), values.end(), [](double d) { return d; });
}
double mean(Args values) {
  return mean_of(values.begin(), values.end(), [](const Value& v) { return number_of(v); });
}
double mean(std::initializer_list<double> values) {
  return mean_of(values.begin(), values.end(), [](double d) { return d; });
}

double median(Args values) {
  std::vector<double> v;
  v.reserve(values.size());
  for (const Value& x : values) v.push_back(number_of(x));
  return median_of(std::move(v));
}
double median(std::initializer_list<double> values) {
  return median_of(std::vector<double>(values));
}

// --- Powers and logarithms -------------------------------------------------------------------

double power(double x, double n) { return std::pow(x, n); }
double sqr(double x) { return x * x; }

double sqrt(double x) {
  if (x < 0) runtime_error("sqrt :: cannot take the square root of a negative number");
  return std::sqrt(x);
}

double exp(double x) { return std::exp(x); }
double ln(double x) { return std::log(x); }
double log2(double x) { return std::log2(x); }
double log10(double x) { return std::log10(x); }
double logn(double n, double x) { return std::log(x) / std::log(n); }

// --- Trigonometry ----------------------------------------------------------------------------

namespace {

// An argument of arcsin or arccos: values within the epsilon of -1 or 1 count as -1 or 1.
double unit_argument(double x, const char* fn) {
  if (std::fabs(x - 1) <= math_epsilon) return 1;
  if (std::fabs(x + 1) <= math_epsilon) return -1;
  if (x < -1 || x > 1) {
    runtime_error(std::string(fn) + " :: value " + string_real(x) +
                  " is not within the valid range [-1, 1]");
  }
  return x;
}

}  // namespace

double sin(double x) { return std::sin(x); }
double cos(double x) { return std::cos(x); }
double tan(double x) { return std::tan(x); }
double arcsin(double x) { return std::asin(unit_argument(x, "arcsin")); }
double arccos(double x) { return std::acos(unit_argument(x, "arccos")); }
double arctan(double x) { return std::atan(x); }
double arctan2(double y, double x) { return std::atan2(y, x); }
double dsin(double degrees) { return std::sin(degrees * kRadPerDeg); }
double dcos(double degrees) { return std::cos(degrees * kRadPerDeg); }
double dtan(double degrees) { return std::tan(degrees * kRadPerDeg); }
double darcsin(double x) { return std::asin(unit_argument(x, "darcsin")) * kDegPerRad; }
double darccos(double x) { return std::acos(unit_argument(x, "darccos")) * kDegPerRad; }
double darctan(double x) { return std::atan(x) * kDegPerRad; }
double darctan2(double y, double x) { return std::atan2(y, x) * kDegPerRad; }
double degtorad(double degrees) { return degrees * kRadPerDeg; }
double radtodeg(double radians) { return radians * kDegPerRad; }

// --- The engine's mod and div ----------------------------------------------------------------

double mod(double a, double b) { return std::fmod(a, b); }
double div(double a, double b) { return std::trunc(a / b); }
double divide(double a, double b) {
  if (b == 0) runtime_error("divide by zero");
  return a / b;
}

// --- Tests on doubles ------------------------------------------------------------------------

bool is_nan(double x) { return std::isnan(x); }
bool is_infinity(double x) { return std::isinf(x); }

// --- Geometry --------------------------------------------------------------------------------

double point_direction(double x1, double y1, double x2, double y2) {
  double dx = x2 - x1;
  double dy = y1 - y2;  // y grows downwards on screen
  if (dx == 0 && dy == 0) return 0;
  float a = std::atan2(static_cast<float>(dy), static_cast<float>(dx));
  double deg = static_cast<double>(a) * kDegPerRad;
  if (deg < 0) deg += 360.0;
  float d = static_cast<float>(deg);
  if (d >= 360.0f) d = 0;  // an angle just below a full turn rounds up to it
  return static_cast<double>(d) + 0.0;
}

// hypot of the two float differences, rounded to a float: their squares are exact in double
// and the root of their sum rounds to the same float, with no call into the library's hypotf
// (fighters' scans call this for every foe). A difference that is not finite goes to hypot.
double point_distance(double x1, double y1, double x2, double y2) {
  const float dx = static_cast<float>(x2 - x1), dy = static_cast<float>(y2 - y1);
  if (!std::isfinite(dx) || !std::isfinite(dy)) [[unlikely]] {
    return static_cast<double>(std::hypot(dx, dy));
  }
  const double a = dx, b = dy;
  return static_cast<double>(static_cast<float>(std::sqrt(a * a + b * b)));
}

double point_distance_3d(double x1, double y1, double z1, double x2, double y2, double z2) {
  return std::hypot(x2 - x1, y2 - y1, z2 - z1);
}

double lengthdir_x(double len, double dir) {
  float s, c;
  sincos_degrees(dir, s, c);
  return snap_component(len * static_cast<double>(c));
}

double lengthdir_y(double len, double dir) {
  float s, c;
  sincos_degrees(dir, s, c);
  return snap_component(-len * static_cast<double>(s));
}

double angle_difference(double a, double b) {
  // The remainders are exact; only the result is rounded to single precision, so the shift by 540
  // costs no digits of a small difference.
  double r = std::fmod(std::fmod(a - b, 360.0) + 540.0, 360.0) - 180.0;
  float f = static_cast<float>(r);
  // A difference that rounds up to a half-turn is the half-turn, which the range gives as -180.
  if (f >= 180.0f) f = -180.0f;
  return static_cast<double>(f);
}

bool point_in_rectangle(double px, double py, double left, double top, double right,
                        double bottom) {
  float x = static_cast<float>(px), y = static_cast<float>(py);
  return static_cast<float>(left) <= x && x <= static_cast<float>(right) &&
         static_cast<float>(top) <= y && y <= static_cast<float>(bottom);
}

bool point_in_triangle(double px, double py, double x1, double y1, double x2, double y2, double x3,
                       double y3) {
  // Solve P - A = u (C - A) + v (B - A) by cross products; the products of single-precision
  // differences are exact in double, so points on an edge land exactly on it.
  double ax = single(x1), ay = single(y1);
  double e1x = single(x2) - ax, e1y = single(y2) - ay;  // corner 1 -> corner 2
  double e2x = single(x3) - ax, e2y = single(y3) - ay;  // corner 1 -> corner 3
  double wx = single(px) - ax, wy = single(py) - ay;
  double den = e2x * e1y - e2y * e1x;
  double un = wx * e1y - wy * e1x;
  double vn = e2x * wy - e2y * wx;
  if (den < 0) den = -den, un = -un, vn = -vn;
  return den > 0 && un >= 0 && vn >= 0 && un + vn < den;
}

bool point_in_circle(double px, double py, double cx, double cy, double r) {
  double dx = px - cx, dy = py - cy;
  return dx * dx + dy * dy <= r * r;
}

double rectangle_in_rectangle(double sx1, double sy1, double sx2, double sy2, double dx1,
                              double dy1, double dx2, double dy2) {
  if (sx1 > sx2) std::swap(sx1, sx2);
  if (sy1 > sy2) std::swap(sy1, sy2);
  if (dx1 > dx2) std::swap(dx1, dx2);
  if (dy1 > dy2) std::swap(dy1, dy2);
  bool touch = sx1 <= dx2 && dx1 <= sx2 && sy1 <= dy2 && dy1 <= sy2;
  if (!touch) return 0;
  bool inside = dx1 <= sx1 && sx2 <= dx2 && dy1 <= sy1 && sy2 <= dy2;
  return inside ? 1 : 2;
}

double dot_product(double x1, double y1, double x2, double y2) { return x1 * x2 + y1 * y2; }

double dot_product_normalised(double x1, double y1, double x2, double y2) {
  double l1 = std::hypot(x1, y1), l2 = std::hypot(x2, y2);
  if (l1 == 0 || l2 == 0) return 0;
  double d = (x1 / l1) * (x2 / l2) + (y1 / l1) * (y2 / l2);
  return d > 1 ? 1 : d < -1 ? -1 : d;
}

}  // namespace engine
