#pragma once
// The engine's maths and geometry built-ins.
//
// Numbers are doubles. Directions are degrees, 0 along +x and growing counter-clockwise as seen on
// screen, where y grows downwards: direction 90 points up the screen. The geometry built-ins
// (point_direction, point_distance, lengthdir_x/y, angle_difference, point_in_rectangle,
// point_in_triangle) work in single precision, as the engine does, and hand back doubles.
//
// Several names match functions of the C library (round, floor, sqrt, sin, ...). Inside namespace
// engine they mean the engine's versions; elsewhere call them qualified (engine::round), since a
// using-directive would make a call such as round(x) ambiguous with ::round.

#include <initializer_list>

#include "engine/core/value.h"

namespace engine {

// --- Rounding and parts of a number ----------------------------------------------------------

// The nearest whole number, an exact half going to the even neighbour (0.5 to 0, 1.5 to 2, 2.5 to
// 2, -0.5 to 0, -2.5 to -2). Infinities and NaN come back unchanged.
double round(double x);
double floor(double x);
double ceil(double x);
// The part after the point, with the sign of x: frac(-3.25) is -0.25.
double frac(double x);
double abs(double x);
// -1, 0 or 1. NaN gives NaN.
double sign(double x);
// min(hi, max(lo, v)): for lo above hi the result is hi.
double clamp(double v, double lo, double hi);
// a + (b - a) * f, with no bound on f.
double lerp(double a, double b, double f);

// --- Over many values ------------------------------------------------------------------------
// Each raises the engine's error for a value that is not a number; no values at all give 0.

double min(Args values);
double min(std::initializer_list<double> values);
double max(Args values);
double max(std::initializer_list<double> values);
// The arithmetic mean.
double mean(Args values);
double mean(std::initializer_list<double> values);
// The middle value of the sorted values; for an even count the lower of the two middle values.
double median(Args values);
double median(std::initializer_list<double> values);

// --- Powers and logarithms -------------------------------------------------------------------

double power(double x, double n);
double sqr(double x);
// Raises the engine's error for a negative x.
double sqrt(double x);
double exp(double x);
double ln(double x);
double log2(double x);
double log10(double x);
// The logarithm of x to base n.
double logn(double n, double x);

// --- Trigonometry ----------------------------------------------------------------------------
// In radians, then in degrees (the d- forms). arcsin and arccos accept values within the math
// epsilon of -1 and 1 as -1 and 1 and raise the engine's error for anything further out.

double sin(double x);
double cos(double x);
double tan(double x);
double arcsin(double x);
double arccos(double x);
double arctan(double x);
double arctan2(double y, double x);
double dsin(double degrees);
double dcos(double degrees);
double dtan(double degrees);
double darcsin(double x);
double darccos(double x);
double darctan(double x);
double darctan2(double y, double x);
double degtorad(double degrees);
double radtodeg(double radians);

// --- The engine's mod and div ----------------------------------------------------------------

// The remainder of a real division, with the sign of the dividend (-7 mod 3 is -1). A divisor of
// 0 gives NaN, as the engine's % on values does.
double mod(double a, double b);
// The quotient truncated toward zero (-7 div 2 is -3).
double div(double a, double b);
// a / b where the divisor must not be 0: a divisor of exactly 0 raises the engine's run-time error
// "divide by zero". The / of doubles and of values follows the floating-point rules instead
// (infinity, or NaN for 0 / 0).
double divide(double a, double b);

// --- Tests on doubles ------------------------------------------------------------------------

bool is_nan(double x);
// True for +infinity and -infinity.
bool is_infinity(double x);

// --- Geometry --------------------------------------------------------------------------------

// The direction from (x1, y1) to (x2, y2) in [0, 360); 0 for equal points.
double point_direction(double x1, double y1, double x2, double y2);
// The Euclidean distance.
double point_distance(double x1, double y1, double x2, double y2);
double point_distance_3d(double x1, double y1, double z1, double x2, double y2, double z2);
// The components of a vector of length len in direction dir: len * cos(dir) and -len * sin(dir).
// A component that lies less than 0.0001 from the whole number between it and zero is that whole
// number, so the four axis directions give exact components.
double lengthdir_x(double len, double dir);
double lengthdir_y(double len, double dir);
// ((a - b) mod 360 + 540) mod 360 - 180: the signed shortest turn from b to a, in [-180, 180);
// positive when a lies counter-clockwise of b; an exact half-turn gives -180.
double angle_difference(double a, double b);
// left <= px <= right and top <= py <= bottom, all four edges inside. The corners are not
// reordered: a rectangle given right-to-left contains nothing.
bool point_in_rectangle(double px, double py, double left, double top, double right, double bottom);
// With u the barycentric coordinate along corner 1 -> corner 3 and v along corner 1 -> corner 2:
// u >= 0, v >= 0 and u + v < 1. So the first corner and its two edges are inside, the opposite
// edge and its ends are not, and a triangle without area contains nothing.
bool point_in_triangle(double px, double py, double x1, double y1, double x2, double y2, double x3,
                       double y3);
// The point lies within r of the centre, the circle's edge included.
bool point_in_circle(double px, double py, double cx, double cy, double r);
// 0 when the source rectangle (s) and the destination (d) do not touch, 1 when the source lies
// wholly inside the destination, 2 when they overlap otherwise. Edges count as touching; each
// rectangle's corners may come in either order.
double rectangle_in_rectangle(double sx1, double sy1, double sx2, double sy2, double dx1,
                              double dy1, double dx2, double dy2);
double dot_product(double x1, double y1, double x2, double y2);
// The dot product of the two vectors scaled to length 1, in [-1, 1]; 0 when either is a zero
// vector.
double dot_product_normalised(double x1, double y1, double x2, double y2);

}  // namespace engine
