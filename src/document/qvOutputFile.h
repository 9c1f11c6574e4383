// Writing a file the user named: the one way every document, picture and mesh reaches the disk.
//
// What the name points at decides how it is written; nothing the name points at is ever
// replaced by something else:
//   - a regular file, or no file yet: the bytes go to a temporary file in the same folder, which
//     is flushed and renamed over the target, so a failure leaves the earlier file as it was;
//   - a symbolic link (or a chain of them): the same for the file at its end; the links stay;
//   - a FIFO or a character device (a pipe, /dev/null, a terminal): the bytes are written
//     through it, as any program writing to that name would;
//   - anything else (a folder, a block device, a socket): refused with NotRegularFile.
#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace qv {

namespace msg {
// The reason a path is refused: a folder, a disk (block device) or a socket.
inline constexpr const char* NotRegularFile = "通常のファイルではありません";
}  // namespace msg

// A write that failed or was refused; what() is the reason (the system's text for a failed
// call, NotRegularFile for a refusal). Nothing was changed.
class EOutputFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Writes Data to Path as described above. AfterPart, when given, runs when part of the data is
// written; an exception from it interrupts the write as a failing disk would.
void WriteFileAtomically(const std::string& Path, std::string_view Data,
                         const std::function<void()>& AfterPart = nullptr);

}  // namespace qv
