// The example document: `info` and `convert` round trips, and every damaged form of it ends in
// the read error, never a crash.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "cliDocument.h"
#include "qvDocument.h"
#include "qvDocumentJson.h"

using namespace qv;
namespace fs = std::filesystem;

namespace {

// The sample ships in the test data folder; tests here only read it, and every output goes to the
// scratch folder.
const std::string kSample = std::string(QUVEX_DATA_DIR) + "/doc-sample.qvp";

std::string Slurp(const std::string& Path) {
  std::ifstream In(Path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(In), {});
}

// Gives each test process its own scratch folder under the system temp folder, named by process
// id, and removes it with all its contents after each test.
class DocumentSample : public ::testing::Test {
 protected:
  void SetUp() override {
    Dir = fs::temp_directory_path() / ("quvex-sample-" + std::to_string(::getpid()));
    fs::create_directories(Dir);
  }
  void TearDown() override { fs::remove_all(Dir); }
  std::string PathOf(const std::string& Name) const { return (Dir / Name).string(); }
  fs::path Dir;
};

// Spot checks of each section: header version, tree lines, records found by node (a folder node
// has none), sheet lines and their codes, and definitions.
TEST_F(DocumentSample, ReadsWithEveryPart) {
  const TQuvexDocument D = LoadDocument(kSample);
  EXPECT_EQ(D.Version, "3.45");
  EXPECT_EQ(D.Tree.size(), 8u);
  EXPECT_EQ(D.Tree[3], (TTreeLine{2, "複合プロット"}));
  ASSERT_EQ(D.Records.size(), 6u);
  EXPECT_EQ(D.RecordOfNode(1)->Sliders.Items(0)->StepValue, 0.1);
  EXPECT_EQ(D.RecordOfNode(7)->InputText, "{Cos[t], Sin[n t]}\n{t, t^2}");
  EXPECT_EQ(D.RecordOfNode(2), nullptr);  // a plain folder
  EXPECT_EQ(D.Sheet[4].Text, "1/0 が 無限大の結果を出しました");
  EXPECT_EQ(D.Sheet[4].Data.Code, fcMessage);
  EXPECT_EQ(D.Definitions.size(), 2u);
}

// Sample to JSON to document must give back the sample's exact bytes, and converting that again
// must give the same JSON, so neither direction loses or reorders anything.
TEST_F(DocumentSample, ConvertRoundTripsAreByteIdentical) {
  ASSERT_EQ(RunConvertCommand({kSample, PathOf("s.json")}), 0);
  ASSERT_EQ(RunConvertCommand({PathOf("s.json"), PathOf("s.qvp")}), 0);
  EXPECT_EQ(Slurp(PathOf("s.qvp")), Slurp(kSample));
  ASSERT_EQ(RunConvertCommand({PathOf("s.qvp"), PathOf("t.json")}), 0);
  EXPECT_EQ(Slurp(PathOf("t.json")), Slurp(PathOf("s.json")));
  const TJson J = TJson::parse(Slurp(PathOf("s.json")));
  EXPECT_EQ(J["records"][0]["Sliders"][0]["NameText"], "a");
  EXPECT_EQ(J["records"][0]["Options"]["MaxBend"], 3.0);
  EXPECT_EQ(J["sheet"][1]["Code"], "fcOutput");
}

TEST_F(DocumentSample, ConvertRefusesBadJsonAndBadUsage) {
  struct TCase {
    const char* What;
    const char* Json;
  } Cases[] = {
      {"not JSON", "{"},
      {"unknown member", R"({"trees": []})"},
      {"unknown property", R"({"records": [{"Colour": 1}]})"},
      {"wrong kind", R"({"records": [{"PlotKind": "zero"}]})"},
      {"unknown code", R"({"sheet": [{"text": "x", "Num": 1, "Code": "fcOther"}]})"},
      {"record beyond the tree", R"({"records": [{"NodeIndex": 3}]})"},
      {"record not placed", R"({"records": [{"PlotKind": 0}]})"},
      {"bad level", R"({"tree": [{"level": 0, "text": "a"}, {"level": 2, "text": "b"}]})"},
  };
  for (const auto& C : Cases) {
    std::ofstream(PathOf("bad.json")) << C.Json;
    // Each bad JSON gives exit code 1 and leaves no output file behind, not even a partial one.
    EXPECT_EQ(RunConvertCommand({PathOf("bad.json"), PathOf("out.qvp")}), 1) << C.What;
    EXPECT_FALSE(fs::exists(PathOf("out.qvp"))) << C.What;
  }
  // A missing argument is a usage error, code 2; a file that cannot be read is code 1.
  EXPECT_EQ(RunConvertCommand({kSample}), 2);
  EXPECT_EQ(RunInfoCommand({}), 2);
  EXPECT_EQ(RunInfoCommand({PathOf("missing.qvp")}), 1);
}

TEST_F(DocumentSample, EveryTruncationIsAReadError) {
  const std::string Bytes = Slurp(kSample);
  // The tree section is text to the end of the file: a prefix that ends inside it can be a
  // valid document with fewer nodes, unless a record then points beyond the tree.
  const std::size_t TreeStart = Bytes.find("\xDE\xFF\xFF\xFF") + 4;
  // Tries every proper prefix, from empty up to one byte short. Only EStreamError may leave the
  // read; any other exception fails the test.
  for (std::size_t N = 0; N < Bytes.size(); ++N) {
    try {
      const TQuvexDocument D = ReadDocument(std::string_view(Bytes).substr(0, N));
      // A prefix that does read as a document must reach past the marker into the tree text.
      EXPECT_GE(N, TreeStart) << N;
    } catch (const EStreamError&) {
    }
  }
  // Through the file-level loader, the same failure becomes an EDocumentError whose message is the
  // path followed by the fixed Japanese suffix.
  std::ofstream(PathOf("cut.qvp"), std::ios::binary) << Bytes.substr(0, Bytes.size() / 2);
  try {
    LoadDocument(PathOf("cut.qvp"));
    FAIL();
  } catch (const EDocumentError& E) {
    EXPECT_EQ(std::string(E.what()), PathOf("cut.qvp") + "が読み取れません");
  }
}

TEST_F(DocumentSample, RandomDamageNeverCrashes) {
  const std::string Bytes = Slurp(kSample);
  std::mt19937 Rng(11);
  int Refused = 0;
  for (int Round = 0; Round < 3000; ++Round) {
    std::string Damaged = Bytes;
    // Each round flips one to four single bits at random positions; the fixed seed keeps the
    // rounds the same on every run.
    const int Flips = 1 + static_cast<int>(Rng() % 4);
    for (int F = 0; F < Flips; ++F) Damaged[Rng() % Damaged.size()] ^= static_cast<char>(1u << (Rng() % 8));
    try {
      const TQuvexDocument D = ReadDocument(Damaged);
      // what was accepted writes and reads back to itself
      const std::string Again = WriteDocument(D);
      // An accepted damaged document need not equal the sample, so the check is that writing is a
      // fixed point of read then write.
      EXPECT_EQ(WriteDocument(ReadDocument(Again)), Again);
    } catch (const EStreamError&) {
      ++Refused;
    }
  }
  // At least one round must be refused, which shows the damage does reach the reader's checks.
  EXPECT_GT(Refused, 0);
}

}  // namespace
