/*
 * Turns two measured values into a judged line of the printed table. The three makers settle the
 * budget text and the pass flag when a figure is made; format_table only prints them and works out
 * the ratio afresh. Whoever holds the figures can therefore read pass without formatting anything.
 */
#include "figures.h"

#include <cstdio>

namespace larder::bench {
namespace {

// Keeps about three digits at any size: 123.4 prints as "123", 12.34 as "12.3" and 1.234 as
// "1.23". Bytes are counts and stay whole.
std::string number(double v, const std::string& unit) {
  char buf[64];
  if (unit == "bytes") {
    std::snprintf(buf, sizeof buf, "%.0f %s", v, unit.c_str());
  } else if (v >= 100) {
    std::snprintf(buf, sizeof buf, "%.0f %s", v, unit.c_str());
  } else if (v >= 10) {
    std::snprintf(buf, sizeof buf, "%.1f %s", v, unit.c_str());
  } else {
    std::snprintf(buf, sizeof buf, "%.2f %s", v, unit.c_str());
  }
  return buf;
}

std::string times(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2fx", v);
  return buf;
}

}  // namespace

Figure ratio_figure(std::string name, double larder, double peer, std::string unit, double at_most,
                    std::string peer_name) {
  Figure f{std::move(name), larder, peer, std::move(unit), "<= " + times(at_most), false, std::move(peer_name)};
  // Multiplying instead of dividing lets a zero peer through without a division; then only a value
  // of zero or less passes. With a budget of 1.5 and a peer of 10, 15 still passes.
  f.pass = peer > 0 ? larder <= at_most * peer : larder <= 0;
  return f;
}

Figure limit_figure(std::string name, double larder, double peer, std::string unit, double at_most,
                    std::string peer_name) {
  char buf[32];
  // Must come before the next line, which moves unit away.
  std::snprintf(buf, sizeof buf, "<= %g %s", at_most, unit.c_str());
  Figure f{std::move(name), larder, peer, std::move(unit), buf, larder <= at_most, std::move(peer_name)};
  return f;
}

Figure info_figure(std::string name, double larder, double peer, std::string unit, std::string peer_name) {
  Figure f{std::move(name), larder, peer, std::move(unit), "-", true, std::move(peer_name)};
  f.info = true;
  return f;
}

std::string format_table(const std::vector<Figure>& figures) {
  std::string out;
  char line[512];
  std::snprintf(line, sizeof line, "%-52s %12s %12s %8s %12s  %s\n", "figure", "Larder", "peer", "ratio", "budget",
                "result");
  out += line;
  for (const Figure& f : figures) {
    // Zero stands for no peer, except in bytes, where it is a real count and is printed.
    const std::string peer = f.peer > 0 || f.unit == "bytes" ? number(f.peer, f.unit) : std::string("-");
    const std::string ratio = f.peer > 0 ? times(f.larder / f.peer) : std::string("-");
    std::string name = f.name;
    if (!f.peer_name.empty()) name += " (peer: " + f.peer_name + ")";
    // The widths are minimums: a longer name pushes its columns to the right.
    std::snprintf(line, sizeof line, "%-52s %12s %12s %8s %12s  %s\n", name.c_str(), number(f.larder, f.unit).c_str(),
                  peer.c_str(), ratio.c_str(), f.budget.c_str(),
                  f.info   ? "info"
                  : f.pass ? "pass"
                           : "FAIL");
    out += line;
  }
  return out;
}

}  // namespace larder::bench
