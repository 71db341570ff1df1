// The length of the part of the segment inside the circle, in doubles.
#include <algorithm>
#include <cmath>
#include <cstdio>

int main() {
  double x1, y1, x2, y2, cx, cy, r;
  if (std::scanf("%lf %lf %lf %lf %lf %lf %lf", &x1, &y1, &x2, &y2, &cx, &cy, &r) != 7) return 1;
  const double dx = x2 - x1, dy = y2 - y1, fx = x1 - cx, fy = y1 - cy;
  const double a = dx * dx + dy * dy, b = fx * dx + fy * dy, c = fx * fx + fy * fy - r * r;
  // The points (x1, y1) + t (dx, dy) inside the circle have t between the roots of
  // a t^2 + 2 b t + c = 0; the segment is 0 <= t <= 1.
  double length = 0;
  const double discriminant = b * b - a * c;
  if (a > 0 && discriminant > 0) {
    const double first = std::max(0.0, (-b - std::sqrt(discriminant)) / a);
    const double last = std::min(1.0, (-b + std::sqrt(discriminant)) / a);
    if (last > first) length = (last - first) * std::sqrt(a);
  }
  std::printf("%.9f\n", length);
}
