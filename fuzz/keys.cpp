// The terminal's input decoder over any bytes arriving at any times: each
// chunk of input is a pause (its first byte, in milliseconds) then bytes.
#include <cstdint>
#include <string_view>

#include "fuzz_input.h"
#include "platform/key_decoder.h"

using namespace larder;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  KeyDecoder decoder(size % 2 == 0);
  KeyDecoder::Clock::time_point now{};
  std::string_view input = fuzz::as_text(data, size);
  auto drain = [&] {
    for (int k = 0;; ++k) {
      if (k > 10000) fuzz::fault("the decoder gives keys without end");
      const KeyDecoder::Result r = decoder.next(now);
      if (r.status != KeyDecoder::Status::key) return;
    }
  };
  while (!input.empty()) {
    now += std::chrono::milliseconds(static_cast<std::uint8_t>(input[0]) % 64);
    const std::size_t length =
        std::min<std::size_t>(input.size() - 1, 1 + static_cast<std::uint8_t>(input[0]) / 64 * 3);
    decoder.push(input.substr(1, length), now);
    input.remove_prefix(1 + length);
    drain();
  }
  // Nothing more comes: past the deadline every pending byte is settled.
  if (auto deadline = decoder.deadline()) {
    now = *deadline + decoder.escape_timeout();
    drain();
    if (decoder.deadline()) fuzz::fault("bytes pending after the timeout");
  }
  return 0;
}
