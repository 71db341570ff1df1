// Wrong: the length of the whole segment, wherever the circle is.
#include <cmath>
#include <cstdio>

int main() {
  double x1, y1, x2, y2, cx, cy, r;
  if (std::scanf("%lf %lf %lf %lf %lf %lf %lf", &x1, &y1, &x2, &y2, &cx, &cy, &r) != 7) return 1;
  std::printf("%.9f\n", std::hypot(x2 - x1, y2 - y1));
}
