#include "qvOutputFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace qv {

namespace {

namespace fs = std::filesystem;

// As the system resolves a name: at most this many links in a row.
constexpr int kMaxLinkHops = 40;

[[noreturn]] void Fail(const std::string& What) { throw EOutputFileError(What); }
[[noreturn]] void FailErrno(int Err) { Fail(std::strerror(Err)); }

void WriteAll(int Fd, std::string_view Data) {
  while (!Data.empty()) {
    const ssize_t N = ::write(Fd, Data.data(), Data.size());
    if (N < 0) {
      if (errno == EINTR) continue;
      FailErrno(errno);
    }
    Data.remove_prefix(static_cast<std::size_t>(N));
  }
}

// Half of Data, then AfterPart, then the rest.
void WriteInTwoParts(int Fd, std::string_view Data, const std::function<void()>& AfterPart) {
  const std::size_t Half = Data.size() / 2;
  WriteAll(Fd, Data.substr(0, Half));
  if (AfterPart) AfterPart();
  WriteAll(Fd, Data.substr(Half));
}

// The name at the end of Path's chain of symbolic links (Path itself when it is none); the name
// may not exist yet, as for a link to a file still to be made.
fs::path FinalName(const fs::path& Path) {
  fs::path Name = Path;
  for (int Hop = 0; Hop < kMaxLinkHops; ++Hop) {
    struct stat St;
    if (::lstat(Name.c_str(), &St) != 0 || !S_ISLNK(St.st_mode)) return Name;
    std::error_code Ec;
    const fs::path Target = fs::read_symlink(Name, Ec);
    if (Ec) FailErrno(Ec.value());
    Name = Target.is_absolute() ? Target : Name.parent_path() / Target;
  }
  FailErrno(ELOOP);
}

mode_t NewFileMode(const struct stat* Existing) {
  if (Existing) return Existing->st_mode & 07777;
  const mode_t Mask = ::umask(0);
  ::umask(Mask);
  return 0666 & ~Mask;
}

// Through a flushed temporary file in Target's folder, renamed over Target.
void ReplaceRegularFile(const fs::path& Target, const struct stat* Existing, std::string_view Data,
                        const std::function<void()>& AfterPart) {
  const fs::path Dir = Target.has_parent_path() ? Target.parent_path() : fs::path(".");
  std::string Temp = (Dir / ("." + Target.filename().string() + ".XXXXXX")).string();
  int Fd = ::mkstemp(Temp.data());
  if (Fd < 0) FailErrno(errno);
  try {
    WriteInTwoParts(Fd, Data, AfterPart);
    if (::fchmod(Fd, NewFileMode(Existing)) != 0 || ::fsync(Fd) != 0) FailErrno(errno);
    const int Closed = ::close(Fd);
    Fd = -1;
    if (Closed != 0) FailErrno(errno);
  } catch (...) {
    if (Fd >= 0) ::close(Fd);
    ::unlink(Temp.c_str());
    throw;
  }
  if (::rename(Temp.c_str(), Target.c_str()) != 0) {
    const int Err = errno;
    ::unlink(Temp.c_str());
    FailErrno(Err);
  }
  const int DirFd = ::open(Dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (DirFd >= 0) {  // make the rename itself durable; a failure here loses nothing
    ::fsync(DirFd);
    ::close(DirFd);
  }
}

// Into the FIFO or device itself: it is opened as it is, never created or truncated.
void WriteThrough(const fs::path& Target, std::string_view Data, const std::function<void()>& AfterPart) {
  const int Fd = ::open(Target.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
  if (Fd < 0) FailErrno(errno);
  try {
    WriteInTwoParts(Fd, Data, AfterPart);
  } catch (...) {
    ::close(Fd);
    throw;
  }
  if (::close(Fd) != 0) FailErrno(errno);
}

}  // namespace

void WriteFileAtomically(const std::string& Path, std::string_view Data, const std::function<void()>& AfterPart) {
  const fs::path Target = FinalName(Path);
  struct stat St;
  if (::stat(Target.c_str(), &St) != 0) {
    if (errno != ENOENT) FailErrno(errno);
    ReplaceRegularFile(Target, nullptr, Data, AfterPart);
  } else if (S_ISREG(St.st_mode)) {
    ReplaceRegularFile(Target, &St, Data, AfterPart);
  } else if (S_ISFIFO(St.st_mode) || S_ISCHR(St.st_mode)) {
    WriteThrough(Target, Data, AfterPart);
  } else {
    Fail(msg::NotRegularFile);
  }
}

}  // namespace qv
