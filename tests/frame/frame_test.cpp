/*
 * Sets up what the frame tests share: hand-written recipe files and a fixture that maps drive B
 * into a temporary folder. The sessions of one fixture are handed the same Disk and printer, so
 * what one leaves open can affect the next.
 */
#include "frame/frame_test.h"

namespace larder::test {

std::string header_file(const HeaderText& h) {
  const std::string lines[10] = {
      h.title + ",N,Y, " + h.last_line + " ",
      " 1 ",
      " 1 ",
      " 0 ",
      " 1 ",
      " 0 ",
      h.holder,
      h.year,
      h.subtitle1,
      h.subtitle2,
  };
  std::string out;
  // h.lines may be at most 10; a smaller count cuts the header short, so 6 stops just before the
  // holder.
  for (int i = 0; i < h.lines; ++i) out += lines[i] + "\r\n";
  return out;
}

void write_recipe_file(const std::filesystem::path& dir, const std::string& name, const HeaderText& h,
                       int pointer_records) {
  std::filesystem::create_directories(dir);
  write_file(dir / (name + ".RNA"), header_file(h));
  // Two bytes a record: 652 records make 1304 zero bytes.
  write_file(dir / (name + ".RPO"), std::string(static_cast<std::size_t>(pointer_records) * 2, '\0'));
  write_file(dir / (name + ".R"), "");
  write_file(dir / (name + ".RA"), "");
  write_file(dir / (name + ".RAV"), "");
}

FrameTest::FrameTest() : drive_b(tmp.path() / "B") {
  std::filesystem::create_directories(drive_b);
  DriveMap drives;
  drives.set_drive('B', drive_b);
  drives.set_program_disk(tmp.path() / "program");
  disk = std::make_unique<Disk>(std::move(drives));
}

std::unique_ptr<Session> FrameTest::session(Console& console, Edition edition) {
  return std::make_unique<Session>(console, *disk, printer, edition);
}

void FrameTest::run_out(Session& s) { EXPECT_THROW(run(s), ProgramEnd); }

}  // namespace larder::test
