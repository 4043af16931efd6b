#pragma once
// One printed line per figure: what was measured, Larder's value, the
// peer's, their ratio, the budget and whether it holds.
#include <string>
#include <vector>

namespace larder::bench {

struct Figure {
  std::string name;
  double larder = 0;
  double peer = 0;     // 0: no peer figure
  std::string unit;    // "us", "ms", "bytes", "MB", "x"
  std::string budget;  // as printed
  bool pass = false;
  std::string peer_name;  // what the peer is, when not SQLite
  bool info = false;      // no budget: printed as "-" and "info"
};

// A budget on the ratio larder/peer.
Figure ratio_figure(std::string name, double larder, double peer, std::string unit, double at_most,
                    std::string peer_name = "");
// A budget on Larder's value itself.
Figure limit_figure(std::string name, double larder, double peer, std::string unit, double at_most,
                    std::string peer_name = "");

// No budget: the figure and the ratio are shown, and it cannot fail.
Figure info_figure(std::string name, double larder, double peer, std::string unit, std::string peer_name = "");

// The table as make bench prints it; the README holds a copy of its last run.
std::string format_table(const std::vector<Figure>& figures);

}  // namespace larder::bench
