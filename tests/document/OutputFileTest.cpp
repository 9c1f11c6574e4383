// The writer of every output file: what a name points at decides how it is written, and nothing
// it points at is ever replaced by a file of another kind.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <iterator>
#include <string>

#include "qvOutputFile.h"

namespace qv {
namespace {

namespace fs = std::filesystem;

class OutputFile : public ::testing::Test {
 public:
  void SetUp() override {
    Dir = fs::temp_directory_path() / ("quvex-out-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(Dir);
    fs::create_directories(Dir);
  }
  void TearDown() override { fs::remove_all(Dir); }
  std::string PathOf(const std::string& Name) const { return (Dir / Name).string(); }
  std::string Read(const std::string& Name) const {
    std::ifstream In(PathOf(Name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(In), {});
  }
  void Put(const std::string& Name, const std::string& Bytes) const {
    std::ofstream(PathOf(Name), std::ios::binary) << Bytes;
  }
  // The kind of what Name itself is, not following a link.
  fs::file_type KindOf(const std::string& Name) const { return fs::symlink_status(PathOf(Name)).type(); }
  long Entries() const { return std::distance(fs::directory_iterator(Dir), fs::directory_iterator()); }

  fs::path Dir;
};

// Rows: what the output name is made to be, the name written, and what must hold afterwards:
// the kind of the name and of the file at the end of its links, and that file's bytes.
TEST_F(OutputFile, RegularFilesAndLinksToThemAreReplacedWhole) {
  struct TCase {
    const char* What;
    std::function<void(const OutputFile&)> Make;
    const char* Written;
    fs::file_type NameKind;
    const char* Final;  // the file that must hold the new bytes
  };
  const TCase Cases[] = {
      {"a new name", [](const OutputFile&) {}, "new.stl", fs::file_type::regular, "new.stl"},
      {"an earlier file", [](const OutputFile& T) { T.Put("old.stl", "earlier"); }, "old.stl", fs::file_type::regular,
       "old.stl"},
      {"a link to a file", [](const OutputFile& T) {
         T.Put("real.stl", "earlier");
         fs::create_symlink("real.stl", T.PathOf("link.stl"));
       }, "link.stl", fs::file_type::symlink, "real.stl"},
      {"a chain of links", [](const OutputFile& T) {
         T.Put("real.stl", "earlier");
         fs::create_symlink(T.PathOf("real.stl"), T.PathOf("b.stl"));
         fs::create_symlink("b.stl", T.PathOf("a.stl"));
       }, "a.stl", fs::file_type::symlink, "real.stl"},
      {"a link to a file still to be made", [](const OutputFile& T) {
         fs::create_directory(T.PathOf("sub"));
         fs::create_symlink("sub/made.stl", T.PathOf("dangling.stl"));
       }, "dangling.stl", fs::file_type::symlink, "sub/made.stl"},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.What);
    fs::remove_all(Dir);
    fs::create_directories(Dir);
    C.Make(*this);
    const long Before = Entries();
    WriteFileAtomically(PathOf(C.Written), "solid bytes");
    EXPECT_EQ(KindOf(C.Written), C.NameKind);
    EXPECT_EQ(KindOf(C.Final), fs::file_type::regular);
    EXPECT_EQ(Read(C.Final), "solid bytes");
    EXPECT_EQ(Entries(), Before + (std::string(C.What) == "a new name")) << "no temporary file left";
  }
}

TEST_F(OutputFile, AReplacedFileKeepsItsPermissions) {
  Put("kept.ply", "earlier");
  fs::permissions(PathOf("kept.ply"), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  WriteFileAtomically(PathOf("kept.ply"), "new");
  EXPECT_EQ(fs::status(PathOf("kept.ply")).permissions() & fs::perms::mask,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

// A FIFO named as the output, directly or through a link, gets the bytes and stays a FIFO.
TEST_F(OutputFile, AFifoIsWrittenThroughAndStaysAFifo) {
  ASSERT_EQ(::mkfifo(PathOf("pipe").c_str(), 0600), 0);
  fs::create_symlink("pipe", PathOf("pipe.stl"));
  for (const char* Name : {"pipe", "pipe.stl"}) {
    SCOPED_TRACE(Name);
    // The reader opens the FIFO as a consumer would and reads to its end.
    auto Received = std::async(std::launch::async, [&] { return Read("pipe"); });
    EXPECT_NO_THROW(WriteFileAtomically(PathOf(Name), "streamed bytes"));
    // A writer that never came would leave the reader waiting: one more writer, at once gone,
    // ends its read either way.
    if (const int Fd = ::open(PathOf("pipe").c_str(), O_WRONLY | O_NONBLOCK); Fd >= 0) ::close(Fd);
    EXPECT_EQ(Received.get(), "streamed bytes");
    EXPECT_EQ(KindOf("pipe"), fs::file_type::fifo);
  }
  EXPECT_EQ(KindOf("pipe.stl"), fs::file_type::symlink);
  EXPECT_EQ(Entries(), 2);
}

// A device node named through a link (as /dev/null is): written through, the node stays. The
// node is made here with the numbers of /dev/null, so a regression replaces only this copy.
TEST_F(OutputFile, ADeviceIsWrittenThroughAndStaysADevice) {
  if (::mknod(PathOf("null").c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0)
    GTEST_SKIP() << "device nodes cannot be made here";
  fs::create_symlink(PathOf("null"), PathOf("f.stl"));
  WriteFileAtomically(PathOf("f.stl"), "discarded");
  WriteFileAtomically(PathOf("null"), "discarded");
  EXPECT_EQ(KindOf("null"), fs::file_type::character);
  EXPECT_EQ(KindOf("f.stl"), fs::file_type::symlink);
  EXPECT_EQ(Entries(), 2);
}

// A folder (also through a link) is refused with the reason, and nothing changes in it or
// beside it.
TEST_F(OutputFile, AFolderIsRefusedAndKept) {
  fs::create_directory(PathOf("folder"));
  Put("folder/inside", "kept");
  fs::create_symlink("folder", PathOf("folder.png"));
  for (const char* Name : {"folder", "folder.png"}) {
    SCOPED_TRACE(Name);
    try {
      WriteFileAtomically(PathOf(Name), "bytes");
      ADD_FAILURE() << "no refusal";
    } catch (const EOutputFileError& E) {
      EXPECT_STREQ(E.what(), msg::NotRegularFile);
    }
    EXPECT_EQ(KindOf("folder"), fs::file_type::directory);
    EXPECT_EQ(Read("folder/inside"), "kept");
    EXPECT_EQ(Entries(), 2);
  }
}

TEST_F(OutputFile, ALoopOfLinksIsAnError) {
  fs::create_symlink("b", PathOf("a"));
  fs::create_symlink("a", PathOf("b"));
  EXPECT_THROW(WriteFileAtomically(PathOf("a"), "bytes"), EOutputFileError);
  EXPECT_EQ(KindOf("a"), fs::file_type::symlink);
  EXPECT_EQ(Entries(), 2);
}

}  // namespace
}  // namespace qv
