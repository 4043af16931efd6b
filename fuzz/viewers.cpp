// The two viewers over any menu and subject files, driven by any keys:
// the input is the keys, then the menu file and three subject files, split
// as a file set's files are. Everything ends when the keys run out.
#include "frame/viewers.h"
#include "fuzz_input.h"
#include "platform/printer.h"
#include "platform/scripted_console.h"

using namespace larder;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::string> parts = fuzz::sections(fuzz::as_text(data, size));
  if (parts[0].empty()) return 0;
  const bool instructions = parts[0][0] % 2 == 0;
  MemoryDisk disk;
  std::string header = "F,Y,N, 14 \r\n 1 \r\n 1 \r\n 1 \r\n 1 \r\n 1 \r\n\r\n";
  fuzz::load(disk, {header, "", "", std::string(2 * kPointerRecords, '\0'), ""});
  const std::string prefix = instructions ? "TU1.R" : "B:F.R";
  for (std::size_t k = 1; k < parts.size() && k <= 4; ++k) disk.files[prefix + std::to_string(k - 1)] = parts[k];

  ScriptedConsole con;
  ScriptedPrinter printer;
  Session s(con, disk, printer, Edition::full);
  s.file_name = "F";
  try {
    read_header(s);
    open_recipe_files(s);
  } catch (const DeviceError&) {
    fuzz::fault("the fixed recipe file does not open");
  }
  con.type(std::string_view(parts[0]).substr(1, 200));
  try {
    run_viewer(s, instructions ? ViewerKind::instructions : ViewerKind::supplementary);
  } catch (const ProgramEnd&) {
  } catch (const DeviceError&) {
    // Reopening the recipe file's own files is the caller's to recover.
  }
  return 0;
}
