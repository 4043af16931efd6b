/*
 * Puts whole files in place of old ones, and lists and removes names in a folder, through calls
 * relative to an open folder descriptor. replace_file and OutputFolder::write both end in
 * write_in, which fills a scratch file and renames it. replace_file opens the folder for one call,
 * while OutputFolder keeps its descriptor from constructor to destructor; after construction its
 * dir_ only gives messages a path to show.
 */
#include "tools/set/output_files.h"

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

#include "platform/posix_file.h"

namespace larder::tool {

namespace {

namespace fs = std::filesystem;

[[noreturn]] void cannot(const std::string& what, int err) {
  throw ToolError("cannot write " + what + ": " + std::strerror(err));
}

// Written beside its name under one no other file has, then renamed over
// it, all through the folder's descriptor.
void write_in(int dir_fd, const fs::path& dir, const std::string& name, std::string_view bytes) {
  const std::string shown = (dir / name).string();
  std::string scratch;
  posix::Fd fd;
  // A name already taken leads to the next number: if .a.tmp-42-0 exists, .a.tmp-42-1 is tried.
  // Another error, or a long run of taken names, ends the loop by throwing.
  for (int attempt = 0; !fd; ++attempt) {
    scratch = "." + name + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(attempt);
    fd = posix::Fd(::openat(dir_fd, scratch.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
    if (!fd && (errno != EEXIST || attempt > 100)) cannot(shown, errno);
  }
  // Each step runs only while err is 0, so the first failure is the one reported. The sync comes
  // before the rename, so the name never moves to bytes that were not yet flushed.
  int err = posix::write_all(fd.get(), bytes);
  if (err == 0 && ::fsync(fd.get()) != 0) err = errno;
  if (err == 0 && !fd.close_checked()) err = errno;
  if (err == 0 && ::renameat(dir_fd, scratch.c_str(), dir_fd, name.c_str()) != 0) err = errno;
  if (err != 0) {
    ::unlinkat(dir_fd, scratch.c_str(), 0);
    cannot(shown, err);
  }
}

// A bare file name has an empty parent path, which means the current folder.
posix::Fd open_folder(const fs::path& dir, int flags) {
  return posix::Fd(::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | flags));
}

}  // namespace

void replace_file(const fs::path& path, std::string_view bytes) {
  const fs::path dir = path.parent_path();
  const posix::Fd fd = open_folder(dir, 0);
  if (!fd) cannot(path.string(), errno);
  write_in(fd.get(), dir, path.filename().string(), bytes);
}

OutputFolder::OutputFolder(const fs::path& dir) : dir_(dir) {
  if (::mkdir(dir.c_str(), 0777) != 0 && errno != EEXIST) cannot(dir.string(), errno);
  posix::Fd fd = open_folder(dir, O_NOFOLLOW);
  if (!fd) {
    struct stat st {};
    if (::lstat(dir.c_str(), &st) == 0 && S_ISLNK(st.st_mode))
      throw ToolError(dir.string() + " is a symbolic link; name the folder it points to");
    cannot(dir.string(), errno);
  }
  fd_ = fd.release();
}

OutputFolder::~OutputFolder() { ::close(fd_); }

void OutputFolder::write(const std::string& name, std::string_view bytes) { write_in(fd_, dir_, name, bytes); }

std::vector<std::string> OutputFolder::names() const {
  std::vector<std::string> out;
  // A fresh open of "." has its own reading position, so each call lists from the start, and
  // closedir closes this descriptor and not fd_.
  const int copy = ::openat(fd_, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  DIR* d = copy < 0 ? nullptr : ::fdopendir(copy);
  if (!d) {
    if (copy >= 0) ::close(copy);
    throw ToolError("cannot read " + dir_.string() + ": " + std::strerror(errno));
  }
  while (const dirent* e = ::readdir(d)) {
    struct stat st {};
    if (::fstatat(fd_, e->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && (S_ISREG(st.st_mode) || S_ISLNK(st.st_mode)))
      out.emplace_back(e->d_name);
  }
  ::closedir(d);
  std::sort(out.begin(), out.end());
  return out;
}

void OutputFolder::remove(const std::string& name) {
  // A name that is already gone counts as removed.
  if (::unlinkat(fd_, name.c_str(), 0) != 0 && errno != ENOENT)
    throw ToolError("cannot remove " + (dir_ / name).string() + ": " + std::strerror(errno));
}

}  // namespace larder::tool
