// quvex-cli as its users run it: eval, run, pipes, JSON lines, definitions, exit status.
#include <gif_lib.h>
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <future>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "qvStreamData.h"

namespace {

struct TRun {
  std::string Out;
  int Status = -1;
};

// How a program is started: which one, with what added to its environment, and whether its
// standard error joins standard output.
struct TSpawn {
  std::string Program = QUVEX_CLI;
  std::vector<std::string> Env;  // NAME=VALUE
  bool MergeErrors = false;
};

// Runs a program with Args, feeding Input on standard input (a pipe, not a terminal).
TRun RunProgram(const TSpawn& How, const std::vector<std::string>& Args, const std::string& Input = "") {
  int In[2], Out[2];
  if (pipe(In) != 0 || pipe(Out) != 0) return {};
  pid_t Pid = fork();
  if (Pid == 0) {
    dup2(In[0], 0);
    dup2(Out[1], 1);
    if (How.MergeErrors) dup2(Out[1], 2);
    close(In[1]);
    close(Out[0]);
    for (const std::string& E : How.Env) putenv(const_cast<char*>(E.c_str()));
    std::vector<char*> Argv{const_cast<char*>(How.Program.c_str())};
    for (const std::string& A : Args) Argv.push_back(const_cast<char*>(A.c_str()));
    Argv.push_back(nullptr);
    execv(How.Program.c_str(), Argv.data());
    _exit(127);
  }
  close(In[0]);
  close(Out[1]);
  if (!Input.empty() && write(In[1], Input.data(), Input.size()) < 0) ADD_FAILURE() << "write";
  close(In[1]);
  TRun R;
  char Buf[4096];
  for (ssize_t N; (N = read(Out[0], Buf, sizeof Buf)) > 0;) R.Out.append(Buf, static_cast<size_t>(N));
  close(Out[0]);
  int Status = 0;
  waitpid(Pid, &Status, 0);
  R.Status = WIFEXITED(Status) ? WEXITSTATUS(Status) : -1;
  return R;
}

TRun RunCli(const std::vector<std::string>& Args, const std::string& Input = "") { return RunProgram({}, Args, Input); }

std::vector<nlohmann::json> JsonLines(const std::string& Out) {
  std::vector<nlohmann::json> Lines;
  std::istringstream S(Out);
  for (std::string L; std::getline(S, L);) Lines.push_back(nlohmann::json::parse(L));
  return Lines;
}

TEST(Cli, EvalPrintsOneLinePerInputInOneContext) {
  TRun R = RunCli({"eval", "f[x] := x^2", "f[3]", "x - y", "1/0"});
  EXPECT_EQ(R.Out, "Null\n9\nx-y\nPower が 無限大の結果を出しました\n");
  EXPECT_EQ(R.Status, 1);
  EXPECT_EQ(RunCli({"eval", "1 + 2"}).Status, 0);
}

// Positions count lines and columns from 1, the same in JSON as in text; 0 where an error has
// no position.
TEST(Cli, JsonObjectsCarryMessagesAndPositions) {
  struct TRow { const char* Input; const char* Output; const char* Error; int Row, Col; };
  const TRow Rows[] = {
      {"1 + 2", "3", nullptr, 0, 0},
      {"{1, 2, 3}", "{1 , 2 , 3}", nullptr, 0, 0},
      {"f[a,]", nullptr, "式が必要です", 1, 5},
      {"a < b <= c", nullptr, " <= を含む式は文法に違反しています。", 1, 7},
      {"a\n)", nullptr, " ) を含む式は文法に違反しています。", 2, 1},
      {"Sqrt[-1]", nullptr, "Sqrt が無効な演算を行いました", 0, 0},
      {"12345678901", "12345678901", nullptr, 0, 0},
  };
  std::vector<std::string> Args{"eval", "--json"};
  for (const TRow& Row : Rows) Args.push_back(Row.Input);
  TRun R = RunCli(Args);
  std::vector<nlohmann::json> Lines = JsonLines(R.Out);
  ASSERT_EQ(Lines.size(), std::size(Rows));
  for (size_t i = 0; i < Lines.size(); ++i) {
    const nlohmann::json& J = Lines[i];
    EXPECT_EQ(J["input"], Rows[i].Input);
    if (Rows[i].Output) EXPECT_EQ(J["output"], Rows[i].Output); else EXPECT_TRUE(J["output"].is_null());
    if (Rows[i].Error) EXPECT_EQ(J["error"], Rows[i].Error); else EXPECT_TRUE(J["error"].is_null());
    EXPECT_EQ(J["row"], Rows[i].Row) << Rows[i].Input;
    EXPECT_EQ(J["col"], Rows[i].Col) << Rows[i].Input;
  }
  EXPECT_EQ(R.Status, 1);
}

TEST(Cli, DefinitionsListingAtTheEnd) {
  TRun R = RunCli({"eval", "--defs", "a = 5", "f[x] := x^2 + 1", "b := a + 1"});
  EXPECT_EQ(R.Out, "5\nNull\nNull\na = 5\nb = a + 1\nf[x] := x^2 + 1\n");
  R = RunCli({"eval", "--json", "--defs", "a = 5"});
  std::vector<nlohmann::json> Lines = JsonLines(R.Out);
  ASSERT_EQ(Lines.size(), 2u);
  EXPECT_EQ(Lines[1]["definitions"], nlohmann::json::array({"a = 5"}));
}

TEST(Cli, ScriptsFromFilesAndPipesSkipBlankAndCommentLines) {
  std::string Path = ::testing::TempDir() + "/script.qvs";
  std::ofstream(Path) << "// a script\r\nn = 10\r\n\r\n(* note *)\r\nSum[i, {i, n}]\r\n";
  TRun File = RunCli({"run", Path});
  EXPECT_EQ(File.Out, "10\n55\n");
  EXPECT_EQ(File.Status, 0);
  TRun Pipe = RunCli({}, "n = 10\nSum[i, {i, n}]\n");
  EXPECT_EQ(Pipe.Out, "10\n55\n");
  TRun Missing = RunCli({"run", "/nonexistent/file.qvs"});
  EXPECT_EQ(Missing.Status, 2);
  EXPECT_EQ(RunCli({"frobnicate"}).Status, 2);
  EXPECT_EQ(RunCli({"eval", "--frob", "1"}).Status, 2);
  EXPECT_EQ(RunCli({"eval", "--", "--x"}).Out, "--x\n");
}

TEST(Cli, TheDemonstrationRuns) {
  TRun R = RunCli({"run", QUVEX_DATA "/demo.qvs"});
  EXPECT_EQ(R.Status, 0) << R.Out;
  EXPECT_NE(R.Out.find("x-y"), std::string::npos);
}

TEST(Cli, DocumentsConvertToJsonAndBack) {
  std::string Json = ::testing::TempDir() + "/doc.json";
  std::string Back = ::testing::TempDir() + "/doc.qvp";
  EXPECT_EQ(RunCli({"convert", QUVEX_DATA "/doc-sample.qvp", Json}).Status, 0);
  EXPECT_EQ(RunCli({"convert", Json, Back}).Status, 0);
  std::ifstream A(QUVEX_DATA "/doc-sample.qvp", std::ios::binary), B(Back, std::ios::binary);
  std::string BytesA((std::istreambuf_iterator<char>(A)), {}), BytesB((std::istreambuf_iterator<char>(B)), {});
  EXPECT_FALSE(BytesA.empty());
  EXPECT_EQ(BytesA, BytesB);
  TRun Info = RunCli({"info", QUVEX_DATA "/doc-sample.qvp"});
  EXPECT_EQ(Info.Status, 0);
  EXPECT_TRUE(nlohmann::json::accept(Info.Out));
  EXPECT_EQ(RunCli({"info", QUVEX_DATA "/demo.qvs"}).Status, 1);
}

}  // namespace

namespace {

std::string ReadFile(const std::string& Path) {
  std::ifstream In(Path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(In)), {});
}

std::vector<std::string> Lines(const std::string& Out) {
  std::vector<std::string> Result;
  std::istringstream S(Out);
  for (std::string L; std::getline(S, L);) Result.push_back(L);
  return Result;
}

TEST(CliRender, EveryTwoDimensionalGraphOfADocument) {
  std::string Dir = ::testing::TempDir() + "/render1";
  TRun R = RunCli({"render", QUVEX_DATA "/demo.qvp", "-o", Dir});
  ASSERT_EQ(R.Status, 0) << R.Out;
  std::vector<std::string> Files = Lines(R.Out);
  ASSERT_EQ(Files.size(), 14u);
  EXPECT_EQ(Files[0], Dir + "/2-減衰振動.png");
  EXPECT_EQ(Files[5], Dir + "/8-円と双曲線.png");  // the composite folder
  EXPECT_EQ(Files[13], Dir + "/16-アニメーション: 波.gif");
  for (const std::string& F : Files) EXPECT_GT(ReadFile(F).size(), 1000u) << F;

  // Rendering is deterministic: the same document gives the same bytes.
  std::string Again = ::testing::TempDir() + "/render2";
  ASSERT_EQ(RunCli({"render", QUVEX_DATA "/demo.qvp", "-o", Again}).Status, 0);
  for (const std::string& F : Files)
    EXPECT_EQ(ReadFile(F), ReadFile(Again + F.substr(Dir.size()))) << F;
}

TEST(CliRender, AnimationsBecomeLoopingGifsOfAllFrames) {
  std::string Dir = ::testing::TempDir() + "/render3";
  ASSERT_EQ(RunCli({"render", QUVEX_DATA "/demo.qvp", "-o", Dir}).Status, 0);
  int Error = 0;
  GifFileType* Gif = DGifOpenFileName((Dir + "/16-アニメーション: 波.gif").c_str(), &Error);
  ASSERT_NE(Gif, nullptr);
  ASSERT_EQ(DGifSlurp(Gif), GIF_OK);
  EXPECT_EQ(Gif->ImageCount, 20);
  EXPECT_EQ(Gif->SWidth, 400);
  EXPECT_EQ(Gif->SHeight, 300);
  bool Loops = false;
  for (int i = 0; i < Gif->SavedImages[0].ExtensionBlockCount; ++i) {
    const ExtensionBlock& B = Gif->SavedImages[0].ExtensionBlocks[i];
    if (B.Function == APPLICATION_EXT_FUNC_CODE && B.ByteCount == 11 &&
        std::string(reinterpret_cast<char*>(B.Bytes), 11) == "NETSCAPE2.0")
      Loops = true;
  }
  EXPECT_TRUE(Loops);
  DGifCloseFile(Gif, &Error);
}

TEST(CliPlot, FormatsFollowTheExtensionAndSvgIsDeterministic) {
  std::string Dir = ::testing::TempDir();
  for (const char* Ext : {".png", ".SVG", ".pdf", ".gif", ".bmp"}) {
    std::string Path = Dir + "/plot" + Ext;
    TRun R = RunCli({"plot", "Sin[x]", "-o", Path});
    EXPECT_EQ(R.Status, 0) << Ext;
    EXPECT_GT(ReadFile(Path).size(), 200u) << Ext;
  }
  EXPECT_EQ(ReadFile(Dir + "/plot.png").substr(1, 3), "PNG");
  EXPECT_EQ(ReadFile(Dir + "/plot.gif").substr(0, 6), "GIF89a");
  EXPECT_EQ(ReadFile(Dir + "/plot.bmp").substr(0, 2), "BM");
  EXPECT_EQ(ReadFile(Dir + "/plot.pdf").substr(0, 5), "%PDF-");
  std::string First = ReadFile(Dir + "/plot.SVG");
  ASSERT_EQ(RunCli({"plot", "Sin[x]", "-o", Dir + "/plot.SVG"}).Status, 0);
  EXPECT_EQ(ReadFile(Dir + "/plot.SVG"), First);
}

TEST(CliPlot, ErrorsNameTheirField) {
  std::string Out = ::testing::TempDir() + "/bad.png";
  TRun R = RunCli({"plot", "x", "--range", "5", "1", "-o", Out});
  EXPECT_EQ(R.Status, 1);
  R = RunCli({"plot", "--kind", "implicit", "x^2 + y^2 - 1", "-o", Out});
  EXPECT_EQ(R.Status, 1);
  EXPECT_EQ(RunCli({"plot", "x", "-o", ::testing::TempDir() + "/x.jpeg"}).Status, 2);
  EXPECT_EQ(RunCli({"plot", "--kind", "16", "x", "-o", Out}).Status, 2);  // a folder is no plot kind
  EXPECT_EQ(RunCli({"plot", "--kind", "11", "x", "-o", Out}).Status, 1);  // a space curve needs a triple
  EXPECT_EQ(RunCli({"plot", "x"}).Status, 2);
}

// Width and height from a PNG file's header.
std::pair<int, int> PngSize(const std::string& Bytes) {
  if (Bytes.size() < 24) return {0, 0};
  auto At = [&Bytes](size_t I) {
    return int(static_cast<unsigned char>(Bytes[I])) << 24 | int(static_cast<unsigned char>(Bytes[I + 1])) << 16 |
           int(static_cast<unsigned char>(Bytes[I + 2])) << 8 | int(static_cast<unsigned char>(Bytes[I + 3]));
  };
  return {At(16), At(20)};
}

TEST(CliFormula, PicturesByExtensionSizeAndVariant) {
  const std::string Dir = ::testing::TempDir() + "/formula";
  std::filesystem::create_directories(Dir);
  const std::string Sum = "Sum[1/k^2, {k, 1, n}] + Sqrt[x]";
  ASSERT_EQ(RunCli({"formula", Sum, "-o", Dir + "/small.png"}).Status, 0);
  ASSERT_EQ(RunCli({"formula", "--size", "34", Sum, "-o", Dir + "/large.PNG"}).Status, 0);
  const auto [W1, H1] = PngSize(ReadFile(Dir + "/small.png"));
  const auto [W2, H2] = PngSize(ReadFile(Dir + "/large.PNG"));
  EXPECT_GT(W1, 60);
  EXPECT_GT(H1, 30);
  // Twice the font gives about twice the formula (pieces round to whole pixels), inside a
  // margin of 5 pixels.
  EXPECT_NEAR(W2 - 10, 2 * (W1 - 10), 0.1 * W2);
  EXPECT_NEAR(H2 - 10, 2 * (H1 - 10), 0.1 * H2);
  ASSERT_EQ(RunCli({"formula", Sum, "-o", Dir + "/f.svg"}).Status, 0);
  EXPECT_NE(ReadFile(Dir + "/f.svg").find("<svg"), std::string::npos);
  // Only the data form's variant puts n above the sign for {i, n}.
  ASSERT_EQ(RunCli({"formula", "Sum[a, {i, n}]", "-o", Dir + "/page.png"}).Status, 0);
  ASSERT_EQ(RunCli({"formula", "--variant", "form", "Sum[a, {i, n}]", "-o", Dir + "/form.png"}).Status, 0);
  EXPECT_GT(PngSize(ReadFile(Dir + "/form.png")).second, PngSize(ReadFile(Dir + "/page.png")).second);
}

TEST(CliFormula, RefusalsAndMalformedInput) {
  const std::string Out = ::testing::TempDir() + "/formula-case.png";
  struct TCase {
    std::vector<std::string> Args;
    int Status;
  };
  const std::string Deep = std::string(3000, '(') + "x" + std::string(3000, ')');
  std::string Wide;
  for (int I = 0; I < 2000; ++I) Wide += "x+";
  const TCase Cases[] = {
      {{"x", "-o", ::testing::TempDir() + "/f.jpeg"}, 2},
      {{"x"}, 2},
      {{"-o", Out}, 2},
      {{"x", "y", "-o", Out}, 2},
      {{"--variant", "book", "x", "-o", Out}, 2},
      {{"--size", "3", "x", "-o", Out}, 2},
      {{"--size", "12px", "x", "-o", Out}, 2},
      {{"", "-o", Out}, 1},  // nothing to show
      {{"(* only a note", "-o", Out}, 1},
      {{Deep, "-o", Out}, 0},  // plain text, not a crash
      {{"Sin[x", "-o", Out}, 0},
      {{")))", "-o", Out}, 0},
      {{Wide, "-o", Out}, 1},  // wider than any picture may be
  };
  for (const TCase& C : Cases) {
    std::vector<std::string> Args{"formula"};
    Args.insert(Args.end(), C.Args.begin(), C.Args.end());
    EXPECT_EQ(RunCli(Args).Status, C.Status) << C.Args[0].substr(0, 20);
  }
  EXPECT_EQ(RunCli({"formula", "x\xff", "-o", Out}).Status, 2);  // not UTF-8
}

// The slider limit of documents holds on the command line: a seventh slider is refused with
// the slider's own message before anything is drawn, and six are drawn and saved.
TEST(CliPlot, SliderLimitIsCheckedAtInput) {
  const std::string Dir = ::testing::TempDir() + "/sliders";
  std::filesystem::create_directories(Dir);
  const char* const Names[] = {"a", "b", "c", "d", "e", "f", "g"};
  std::vector<std::string> Args{"plot", "a b c d e f g Sin[x]"};
  for (const char* Name : Names) Args.insert(Args.end(), {"--slider", std::string(Name) + "=1:2:0.5"});
  Args.insert(Args.end(), {"-o", Dir + "/seven.png", "--save", Dir + "/seven.qvp"});
  TSpawn Merged;
  Merged.MergeErrors = true;
  TRun R = RunProgram(Merged, Args);
  EXPECT_EQ(R.Status, 2);
  EXPECT_NE(R.Out.find("スライダーは6個までです (7番目の --slider)"), std::string::npos) << R.Out;
  EXPECT_FALSE(std::filesystem::exists(Dir + "/seven.png"));
  EXPECT_FALSE(std::filesystem::exists(Dir + "/seven.qvp"));

  Args = {"plot", "a b c d e f Sin[x]"};
  for (int i = 0; i < 6; ++i) Args.insert(Args.end(), {"--slider", std::string(Names[i]) + "=1:2:0.5"});
  Args.insert(Args.end(), {"-o", Dir + "/six.png", "--save", Dir + "/six.qvp"});
  ASSERT_EQ(RunCli(Args).Status, 0);
  nlohmann::json J = nlohmann::json::parse(RunCli({"info", Dir + "/six.qvp"}).Out);
  EXPECT_EQ(J["records"][0]["Sliders"].size(), 6u);
}

TEST(CliPlot, SlidersAnimationsAndSavedDocuments) {
  std::string Dir = ::testing::TempDir();
  TRun R = RunCli({"plot", "a Sin[x]", "--slider", "a=2:3:0.5", "--vrange", "-3", "3", "-o", Dir + "/slider.png"});
  EXPECT_EQ(R.Status, 0) << R.Out;
  R = RunCli({"plot", "Sin[x + s]", "--animate", "s=0:1:4", "-o", Dir + "/anim.png"});
  EXPECT_EQ(R.Status, 0);
  EXPECT_EQ(Lines(R.Out).size(), 4u);  // one file per frame in a still format
  std::string Defs = Dir + "/defs.qvs";
  std::ofstream(Defs) << "g[u] := u^2 - 1\n";
  std::string Doc = Dir + "/saved.qvp";
  R = RunCli({"plot", "g[x]", "--defs", Defs, "--save", Doc});
  ASSERT_EQ(R.Status, 0);
  TRun Info = RunCli({"info", Doc});
  nlohmann::json J = nlohmann::json::parse(Info.Out);
  EXPECT_EQ(J["definitions"], nlohmann::json::array({"g[u] := u^2-1"}));
  EXPECT_EQ(J["records"][0]["InputText"], "g[x]");
  // The saved document renders again, its definitions replayed first.
  EXPECT_EQ(RunCli({"render", Doc, "-o", Dir + "/saved"}).Status, 0);
}

// Only the drawing commands load the toolkit: the dynamic loader's own report of every file it
// maps (LD_DEBUG=files) names a Qt library exactly for them.
TEST(CliStartup, OnlyTheDrawingCommandsLoadTheToolkit) {
  const std::string Dir = ::testing::TempDir();
  std::ofstream(Dir + "/startup.qvs") << "1 + 1\n";
  const struct {
    std::vector<std::string> Args;
    std::string Input;
    bool LoadsQt;
  } kCases[] = {
      {{"eval", "1"}, "", false},
      {{"run", Dir + "/startup.qvs"}, "", false},
      {{}, "2 + 2\n", false},  // the sheet without a terminal
      {{"info", QUVEX_DATA "/demo.qvp"}, "", false},
      {{"convert", QUVEX_DATA "/demo.qvp", Dir + "/startup.json"}, "", false},
      {{"help"}, "", false},
      {{"plot", "Sin[x]", "-o", Dir + "/startup.png"}, "", true},
      {{"render", QUVEX_DATA "/demo.qvp", "-o", Dir + "/startup"}, "", true},
  };
  for (const auto& C : kCases) {
    const std::string Name = C.Args.empty() ? "(sheet)" : C.Args.front();
    TRun R = RunProgram({.Env = {"LD_DEBUG=files"}, .MergeErrors = true}, C.Args, C.Input);
    EXPECT_EQ(R.Status, 0) << Name << '\n' << R.Out;
    EXPECT_NE(R.Out.find("file=libstdc++"), std::string::npos) << Name;  // the report was seen
    EXPECT_EQ(R.Out.find("file=libQt6") != std::string::npos, C.LoadsQt) << Name;
  }
}

// A copy of the program without its graph module still evaluates; drawing fails with a message.
TEST(CliStartup, WithoutItsGraphModuleDrawingFailsCleanly) {
  namespace fs = std::filesystem;
  const fs::path Dir = fs::path(::testing::TempDir()) / "cli-alone";
  fs::create_directories(Dir);
  const fs::path Alone = Dir / "quvex-cli";
  fs::copy_file(QUVEX_CLI, Alone, fs::copy_options::overwrite_existing);
  fs::permissions(Alone, fs::perms::owner_all);
  TSpawn How;
  How.Program = Alone.string();
  How.MergeErrors = true;
  EXPECT_EQ(RunProgram(How, {"eval", "6*7"}).Out, "42\n");
  for (const char* Command : {"plot", "render"}) {
    TRun R = RunProgram(How, {Command, "Sin[x]", "-o", (Dir / "x.png").string()});
    EXPECT_EQ(R.Status, 1) << Command;
    EXPECT_NE(R.Out.find("グラフ描画モジュールを読み込めません"), std::string::npos) << R.Out;
  }
  EXPECT_FALSE(fs::exists(Dir / "x.png"));
}

// Faults found by hostile and demanding use, one row each: what is run, the exit status, a
// text the output (standard error joined) must hold, and a file that must not appear.
TEST(CliRepairs, EachFaultGivesItsMessage) {
  const std::string Dir = ::testing::TempDir() + "/repairs";
  std::filesystem::create_directories(Dir);
  const std::string Script = Dir + "/lines.qvs";
  std::ofstream(Script) << "1\n\nSin[x\nx y\n";
  const std::string NulScript = Dir + "/nul.qvs";
  std::ofstream(NulScript) << std::string("2\0003\n", 4);
  struct TCase {
    std::vector<std::string> Args;
    int Status;
    const char* Holds;
    const char* Absent;  // a file name in Dir, or null
  };
  const TCase Cases[] = {
      {{"run", Script}, 1, "Sin の引数を閉じる ] がありません (3行 6列)", nullptr},
      {{"run", Dir}, 2, "が読み取れません", nullptr},
      {{"run", NulScript}, 1, "入力に NUL 文字があります (1行 2列)", nullptr},
      {{"plot", "x", "--save", Dir + "/s.txt"}, 2, "文書の形式が分かりません", "s.txt"},
      {{"plot", "x", "-o", Dir + "/x.jpeg"}, 2, "出力の形式が分かりません", "x.jpeg"},
      {{"convert", QUVEX_DATA "/demo.qvp", Dir + "/d.txt"}, 2, "出力の形式が分かりません", "d.txt"},
      {{"plot", "x", "--range", "-10^308", "10^308", "-o", Dir + "/wide.png"}, 1,
       "設定範囲が正しくありません (--range の最大値)", "wide.png"},
      {{"plot", "1/0", "-o", Dir + "/none.png"}, 1, "グラフに描ける点がありません", "none.png"},
      {{"plot", "--kind", "density", "1/0", "-o", Dir + "/none.png"}, 1, "グラフに描ける点がありません", "none.png"},
      {{"plot", "x", "--hrange", "0", "1", "-o", Dir + "/h.png"}, 2, "--hrange", "h.png"},
      {{"plot", "--kind", "implicit", "x == y", "--hrange", "0", "1", "-o", Dir + "/h.png"}, 2, "--hrange", "h.png"},
  };
  TSpawn Merged;
  Merged.MergeErrors = true;
  for (const TCase& C : Cases) {
    TRun R = RunProgram(Merged, C.Args);
    const std::string What = C.Args[0] + " " + C.Args[1];
    EXPECT_EQ(R.Status, C.Status) << What << "\n" << R.Out;
    EXPECT_NE(R.Out.find(C.Holds), std::string::npos) << What << "\n" << R.Out;
    if (C.Absent) {
      EXPECT_FALSE(std::filesystem::exists(Dir + "/" + C.Absent)) << What;
    }
  }
  // A parametric plot reads its second range: the option is taken there.
  EXPECT_EQ(RunCli({"plot", "--kind", "parametric", "{Cos[t], Sin[t]}", "--hrange", "-2", "2", "-o", Dir + "/p.png"}).Status, 0);
}

TEST(CliRepairs, ScriptLinesArePlacedInJsonAsInText) {
  const std::string Script = ::testing::TempDir() + "/placed.qvs";
  std::ofstream(Script) << "1\n\nSin[x\nUndefinedThing + \n";
  std::vector<nlohmann::json> Lines = JsonLines(RunCli({"run", "--json", Script}).Out);
  ASSERT_EQ(Lines.size(), 3u);
  EXPECT_EQ(Lines[0]["row"], 1);
  EXPECT_EQ(Lines[1]["row"], 3);
  EXPECT_EQ(Lines[1]["col"], 6);
  EXPECT_EQ(Lines[2]["row"], 4);
}

// Malformed UTF-8 of every kind keeps the output valid JSON, with the results before it.
TEST(CliRepairs, MalformedUtf8KeepsEveryResult) {
  const char* const Bad[] = {"\xC1\x81", "\xE0\x80\x80", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xFF", "\xC3"};
  std::vector<std::string> Args{"eval", "--json", "--defs", "1 + 1"};
  for (const char* B : Bad) Args.push_back(std::string("a") + B + "b");
  Args.push_back(std::string("s = \"") + "\xED\xA0\x80" + "\"");
  TRun R = RunCli(Args);
  std::vector<nlohmann::json> Lines;
  ASSERT_NO_THROW(Lines = JsonLines(R.Out)) << R.Out;
  ASSERT_EQ(Lines.size(), Args.size() - 3 + 1);
  EXPECT_EQ(Lines[0]["output"], "2");
  for (size_t i = 1; i <= std::size(Bad); ++i) EXPECT_FALSE(Lines[i]["error"].is_null()) << i;
  // Standard input, as a script, goes the same way.
  std::string Input = "1 + 1\n";
  for (const char* B : Bad) Input += std::string("a") + B + "\n";
  std::vector<nlohmann::json> FromPipe;
  ASSERT_NO_THROW(FromPipe = JsonLines(RunCli({"run", "--json"}, Input).Out));
  EXPECT_EQ(FromPipe.size(), std::size(Bad) + 1);
}

// A damaged document's names reach messages with their bad bytes replaced.
TEST(CliRepairs, DamagedNamesAreShownAsValidText) {
  std::string Bytes = ReadFile(QUVEX_DATA "/demo.qvp");
  const size_t At = Bytes.find("InputText");
  ASSERT_NE(At, std::string::npos);
  Bytes[At] = '\xFF';
  const std::string Path = ::testing::TempDir() + "/damaged.qvp";
  std::ofstream(Path, std::ios::binary) << Bytes;
  TSpawn Merged;
  Merged.MergeErrors = true;
  const std::vector<std::vector<std::string>> Runs = {{"info", Path},
                                                      {"render", Path, "-o", ::testing::TempDir() + "/damaged"}};
  for (const std::vector<std::string>& Args : Runs) {
    TRun R = RunProgram(Merged, Args);
    EXPECT_EQ(R.Status, 1) << R.Out;
    EXPECT_NE(R.Out.find("\xEF\xBF\xBDnputText"), std::string::npos) << Args[0] << "\n" << R.Out;
    EXPECT_EQ(qv::ValidUtf8(R.Out), R.Out) << Args[0];
  }
}

TEST(CliRepairs, EverySubcommandAnswersHelp) {
  for (const char* Command : {"eval", "run", "info", "convert", "render", "plot", "formula"}) {
    TRun R = RunCli({Command, "--help"});
    EXPECT_EQ(R.Status, 0) << Command;
    EXPECT_EQ(R.Out.rfind("使い方: quvex-cli ", 0), 0u) << Command << "\n" << R.Out;
  }
  EXPECT_EQ(RunCli({"eval", "--", "--help"}).Out.find("使い方"), std::string::npos) << "after --, a word is an expression";
}

// Format names and extensions are the same in any letter case.
TEST(CliRepairs, FormatNamesInAnyCase) {
  const std::string Dir = ::testing::TempDir() + "/cases";
  TRun Lower = RunCli({"render", QUVEX_DATA "/demo.qvp", "-o", Dir + "/lower", "--format", "png"});
  TRun Upper = RunCli({"render", QUVEX_DATA "/demo.qvp", "-o", Dir + "/upper", "--format", "PNG"});
  ASSERT_EQ(Lower.Status, 0);
  ASSERT_EQ(Upper.Status, 0);
  std::vector<std::string> L = Lines(Lower.Out), U = Lines(Upper.Out);
  ASSERT_EQ(L.size(), U.size());
  for (size_t i = 0; i < L.size(); ++i)
    EXPECT_EQ(L[i].substr(L[i].rfind('/')), U[i].substr(U[i].rfind('/')));
  ASSERT_EQ(RunCli({"plot", "x", "--save", Dir + "/saved.JSON"}).Status, 0);
  EXPECT_EQ(RunCli({"info", Dir + "/saved.JSON"}).Status, 0);
}

// Someone else's document may ask for a build that never ends: --timeout ends the render
// within the time, the fractal's own loop included.
TEST(CliRepairs, RenderStopsAtItsTimeout) {
  const std::string Dir = ::testing::TempDir() + "/timeout";
  std::filesystem::create_directories(Dir);
  nlohmann::json Doc = nlohmann::json::parse(RunCli({"info", QUVEX_DATA "/demo.qvp"}).Out);
  nlohmann::json Records = nlohmann::json::array();
  for (nlohmann::json& R : Doc["records"])
    if (R["InputText"] == "Mandelbrot[x, y, 50]") {
      R["InputText"] = "Mandelbrot[x, y, 2000000000]";
      Records.push_back(R);
    }
  ASSERT_EQ(Records.size(), 1u);
  Doc["records"] = Records;
  std::ofstream(Dir + "/slow.json") << Doc.dump();
  ASSERT_EQ(RunCli({"convert", Dir + "/slow.json", Dir + "/slow.qvp"}).Status, 0);
  TSpawn Merged;
  Merged.MergeErrors = true;
  TRun R = RunProgram(Merged, {"render", Dir + "/slow.qvp", "-o", Dir + "/out", "--timeout", "0.3"});
  EXPECT_EQ(R.Status, 1);
  EXPECT_NE(R.Out.find("時間切れです (--timeout 0.3 秒)"), std::string::npos) << R.Out;
  EXPECT_EQ(RunCli({"render", Dir + "/slow.qvp", "--timeout", "0"}).Status, 2) << "a time limit is positive";
}

// Whether the process has a handler for SIGINT (the caught-signals mask of /proc/PID/status).
bool CatchesInterrupt(pid_t Pid) {
  std::ifstream Status("/proc/" + std::to_string(Pid) + "/status");
  for (std::string Line; std::getline(Status, Line);)
    if (Line.rfind("SigCgt:", 0) == 0) return (std::stoull(Line.substr(7), nullptr, 16) >> (SIGINT - 1)) & 1;
  return false;
}

// Ctrl-C reaches into a sample that would take minutes: the plot ends with the cancellation
// message and writes nothing.
TEST(CliRepairs, InterruptStopsALongFractalPlot) {
  const std::string Out = ::testing::TempDir() + "/fractal.png";
  std::filesystem::remove(Out);
  int Pipe[2];
  ASSERT_EQ(pipe(Pipe), 0);
  pid_t Pid = fork();
  if (Pid == 0) {
    dup2(Pipe[1], 1);
    dup2(Pipe[1], 2);
    close(Pipe[0]);
    execl(QUVEX_CLI, QUVEX_CLI, "plot", "--kind", "density", "Mandelbrot[x, y, 2000000000]", "--points", "5",
          "--range", "-0.1", "0.1", "--vrange", "-0.1", "0.1", "-o", Out.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  close(Pipe[1]);
  // Ctrl-C is caught once the build begins (before that it would end the program as usual):
  // wait until the process catches it, then a little into the first sample, whose point lies
  // inside the set.
  for (int Tries = 0; Tries < 600 && !CatchesInterrupt(Pid); ++Tries) usleep(50 * 1000);
  usleep(200 * 1000);
  kill(Pid, SIGINT);
  std::string Text;
  char Buf[4096];
  for (ssize_t N; (N = read(Pipe[0], Buf, sizeof Buf)) > 0;) Text.append(Buf, static_cast<size_t>(N));
  close(Pipe[0]);
  int Status = 0;
  waitpid(Pid, &Status, 0);
  ASSERT_TRUE(WIFEXITED(Status)) << "ended by the signal instead of the cancellation";
  EXPECT_EQ(WEXITSTATUS(Status), 1);
  EXPECT_NE(Text.find("キャンセルされました"), std::string::npos) << Text;
  EXPECT_FALSE(std::filesystem::exists(Out));
}

// The first line a refused command prints (its message; the usage follows for wrong usage).
std::string FirstLine(const std::string& Out) { return Out.substr(0, Out.find('\n')); }

// Values refused on the command line and graphs refused while drawn, each with its exact
// message naming the value or the field; nothing is written.
TEST(CliRefusals, EachNamesWhatIsWrong) {
  const std::string Dir = ::testing::TempDir() + "/refusals";
  std::filesystem::create_directories(Dir);
  const std::string Out = Dir + "/out.png", Mesh = Dir + "/out.stl", Doc = QUVEX_DATA "/demo3d.qvp";
  struct TCase {
    std::vector<std::string> Args;
    int Status;
    const char* Message;
  };
  const TCase Cases[] = {
      {{"render", Doc, "-o", Dir, "--format", "jpg"}, 2, "出力の形式が分かりません (.png .svg .pdf .gif .bmp .obj .stl .ply): jpg"},
      {{"render", Doc, "-o", Dir, "--timeout", "0"}, 2, "--timeout は 0 より大きく 86400 以下の秒数です: 0"},
      {{"render", Doc, "-o", Dir, "--timeout", "1e9"}, 2, "--timeout は 0 より大きく 86400 以下の秒数です: 1e9"},
      {{"render", Doc, "-o", Dir, "--size", "10x10"}, 2, "大きさは WxH (16..8192) です: 10x10"},
      {{"render", Doc, "-o", Dir, "--size", "320x240px"}, 2, "大きさは WxH (16..8192) です: 320x240px"},
      {{"render", Doc, "--format"}, 2, "--format の値がありません"},
      {{"plot", "--kind", "vector-field-3d", "{-y, x, z}", "--points", "50", "-o", Out}, 2,
       "サンプル数は 2 から 32 です (--points)"},
      {{"plot", "--kind", "implicit-surface", "x == y", "--points", "101", "-o", Mesh}, 2,
       "サンプル数は 2 から 100 です (--points)"},
      {{"plot", "--kind", "surface", "x y", "--points", "401", "-o", Out}, 2, "サンプル数は 2 から 400 です (--points)"},
      {{"plot", "x", "--points", "1001", "-o", Out}, 2, "サンプル数は 2 から 1000 です (--points)"},
      {{"plot", "x", "--points", "2.5", "-o", Out}, 2, "サンプル数が正しくありません: 2.5"},
      {{"plot", "x", "--points", "20abc", "-o", Out}, 2, "サンプル数が正しくありません: 20abc"},
      {{"plot", "x", "--points", " 20", "-o", Out}, 2, "サンプル数が正しくありません:  20"},
      {{"plot", "--kind", "surface", "x y", "--range", "0", "10^-300", "-o", Out}, 1,
       "設定範囲が正しくありません (--range の最大値)"},
      {{"plot", "--kind", "revolution", "t", "--range", "0", "10^-300", "-o", Mesh}, 1,
       "設定範囲が正しくありません (--range の最大値)"},
      {{"plot", "--kind", "space-curve", "{Cos[t], Sin[t]}", "-o", Out}, 1,
       "3D曲線のプロット: 長さ3のリスト(または、そのリスト)が必要です"},
      {{"plot", "--kind", "vector-field-3d", "{-y, x}", "-o", Out}, 1, "3Dベクターのプロット: 長さ3のリストが必要です"},
      {{"plot", "--kind", "implicit-surface", "1/0", "-o", Out}, 1, "すべての点が値を持ちません"},
      {{"plot", "--kind", "implicit-surface", "1/0 == x", "-o", Mesh}, 1, "すべての点が値を持ちません"},
  };
  TSpawn Merged;
  Merged.MergeErrors = true;
  for (const TCase& C : Cases) {
    std::string What;
    for (const std::string& A : C.Args) What += A + " ";
    const TRun R = RunProgram(Merged, C.Args);
    EXPECT_EQ(R.Status, C.Status) << What << "\n" << R.Out;
    EXPECT_EQ(FirstLine(R.Out), C.Message) << What;
    EXPECT_FALSE(std::filesystem::exists(Out)) << What;
    EXPECT_FALSE(std::filesystem::exists(Mesh)) << What;
  }
}

// "--" before the expression lets it start with a minus sign, and the options still follow it,
// as the usage shows.
TEST(CliRefusals, FormulaAfterDoubleDash) {
  const std::string Out = ::testing::TempDir() + "/minus-x.png";
  std::filesystem::remove(Out);
  const TRun R = RunCli({"formula", "--", "-x", "-o", Out});
  EXPECT_EQ(R.Status, 0) << R.Out;
  EXPECT_TRUE(std::filesystem::exists(Out));
  EXPECT_EQ(RunCli({"formula", "--", "-x", "-o"}).Status, 2) << "-o still needs its file";
}

// render reads a document in its JSON form as info and convert do: the demonstration's 3D
// document and one written by plot --save; the records' faults are named by their fields.
TEST(CliRender, JsonDocumentsRenderAsTheirDocumentFiles) {
  const std::string Dir = ::testing::TempDir() + "/json-render";
  std::filesystem::remove_all(Dir);
  std::filesystem::create_directories(Dir);
  const TRun FromJson = RunCli({"render", QUVEX_DATA "/demo3d.json", "-o", Dir + "/json"});
  const TRun FromFile = RunCli({"render", QUVEX_DATA "/demo3d.qvp", "-o", Dir + "/qvp"});
  ASSERT_EQ(FromJson.Status, 0) << FromJson.Out;
  ASSERT_EQ(FromFile.Status, 0) << FromFile.Out;
  const std::vector<std::string> Json = Lines(FromJson.Out), File = Lines(FromFile.Out);
  ASSERT_EQ(Json.size(), File.size());
  ASSERT_FALSE(Json.empty());
  for (size_t i = 0; i < Json.size(); ++i) EXPECT_EQ(ReadFile(Json[i]), ReadFile(File[i])) << Json[i];

  ASSERT_EQ(RunCli({"plot", "--kind", "surface", "x y", "--save", Dir + "/saved.json"}).Status, 0);
  const TRun Saved = RunCli({"render", Dir + "/saved.json", "-o", Dir + "/saved"});
  ASSERT_EQ(Saved.Status, 0) << Saved.Out;
  EXPECT_EQ(Saved.Out, Dir + "/saved/1-x y.png\n");

  // Faults of records: a 3D record of a kind drawn only in the plane, a grid in space with more
  // nodes per side than it may have, a composite folder without graphs.
  nlohmann::json Doc = nlohmann::json::parse(ReadFile(Dir + "/saved.json"));
  nlohmann::json Record = Doc["records"][0];
  Doc["tree"] = nlohmann::json::array({{{"level", 0}, {"text", "root"}}});
  Doc["records"] = nlohmann::json::array();
  auto Add = [&](const std::string& Text, const nlohmann::json& Changes) {
    nlohmann::json R = Record;
    R.update(Changes);
    R["NodeIndex"] = Doc["tree"].size();
    Doc["tree"].push_back({{"level", 1}, {"text", Text}});
    Doc["records"].push_back(R);
  };
  Add("plane", {{"PlotKind", 0}, {"Plot3D", true}});
  nlohmann::json Dense = Record["Options"];
  Dense["PlotPoints3"] = 500;
  Add("dense", {{"PlotKind", 13}, {"InputText", "x == y"}, {"Options", Dense}});
  Add("folder", {{"PlotKind", 15}, {"Plot3D", false}, {"InputText", "..."}});
  std::ofstream(Dir + "/faults.json") << Doc.dump();
  TSpawn Merged;
  Merged.MergeErrors = true;
  const TRun Faults = RunProgram(Merged, {"render", Dir + "/faults.json", "-o", Dir + "/faults"});
  EXPECT_EQ(Faults.Status, 1);
  EXPECT_EQ(Faults.Out, "1-plane: 描けないグラフの種類です (0)\n"
                        "2-dense: サンプル数は 2 から 100 です (Options.PlotPoints3)\n"
                        "3-folder: 複合グラフに描けるグラフがありません\n");
}

// A long node text is cut to whole characters in the file's name: 1 + 39 × 3 bytes fit within
// the name's 120, half of the fortieth kana does not (it used to be cut through).
TEST(CliRender, LongNamesKeepWholeCharacters) {
  const std::string Dir = ::testing::TempDir() + "/long-names";
  std::filesystem::remove_all(Dir);
  std::filesystem::create_directories(Dir);
  ASSERT_EQ(RunCli({"plot", "x", "--save", Dir + "/doc.json"}).Status, 0);
  std::string Kana;
  for (int i = 0; i < 60; ++i) Kana += "あ";
  nlohmann::json Doc = nlohmann::json::parse(ReadFile(Dir + "/doc.json"));
  Doc["tree"][1]["text"] = "a" + Kana;
  std::ofstream(Dir + "/long.json") << Doc.dump();
  const TRun R = RunCli({"render", Dir + "/long.json", "-o", Dir + "/out"});
  ASSERT_EQ(R.Status, 0) << R.Out;
  EXPECT_EQ(R.Out, Dir + "/out/1-a" + Kana.substr(0, 39 * 3) + ".png\n");
}

// Outputs that are not regular files: a FIFO gets the bytes and stays a FIFO, a link to a file
// stays a link while the file is replaced, a device stays a device, a folder is refused.
TEST(CliOutputs, WrittenThroughOrRefusedNeverReplaced) {
  namespace fs = std::filesystem;
  const std::string Dir = ::testing::TempDir() + "/outputs";
  fs::remove_all(Dir);
  fs::create_directories(Dir);
  const std::vector<std::string> Sphere{"plot", "--kind", "implicit-surface", "x^2 + y^2 + z^2 == 0.64"};
  auto Plot = [&](const std::string& Path) {
    std::vector<std::string> Args = Sphere;
    Args.insert(Args.end(), {"--points", "12", "-o", Path});
    TSpawn Merged;
    Merged.MergeErrors = true;
    return RunProgram(Merged, Args);
  };

  ASSERT_EQ(mkfifo((Dir + "/pipe.stl").c_str(), 0600), 0);
  auto Received = std::async(std::launch::async, [&] { return ReadFile(Dir + "/pipe.stl"); });
  const TRun ToFifo = Plot(Dir + "/pipe.stl");
  if (const int Fd = open((Dir + "/pipe.stl").c_str(), O_WRONLY | O_NONBLOCK); Fd >= 0) close(Fd);
  const std::string Bytes = Received.get();
  EXPECT_EQ(ToFifo.Status, 0) << ToFifo.Out;
  EXPECT_EQ(fs::symlink_status(Dir + "/pipe.stl").type(), fs::file_type::fifo);
  ASSERT_GT(Bytes.size(), 84u);
  EXPECT_EQ(Bytes.rfind("Quvex binary STL", 0), 0u);

  std::ofstream(Dir + "/real.stl") << "earlier";
  fs::create_symlink("real.stl", Dir + "/link.stl");
  EXPECT_EQ(Plot(Dir + "/link.stl").Status, 0);
  EXPECT_EQ(fs::symlink_status(Dir + "/link.stl").type(), fs::file_type::symlink);
  EXPECT_EQ(ReadFile(Dir + "/real.stl"), Bytes);

  if (mknod((Dir + "/null").c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0) {
    fs::create_symlink(Dir + "/null", Dir + "/f.stl");
    EXPECT_EQ(Plot(Dir + "/f.stl").Status, 0);
    EXPECT_EQ(fs::symlink_status(Dir + "/null").type(), fs::file_type::character);
  }

  fs::create_directory(Dir + "/folder.png");
  const TRun ToFolder = Plot(Dir + "/folder.png");
  EXPECT_EQ(ToFolder.Status, 1);
  EXPECT_EQ(FirstLine(ToFolder.Out), Dir + "/folder.pngに書き込めません");
  EXPECT_TRUE(fs::is_directory(Dir + "/folder.png"));
  // Documents too.
  fs::create_symlink("real.json", Dir + "/saved.json");
  std::ofstream(Dir + "/real.json") << "{}";
  ASSERT_EQ(RunCli({"plot", "x", "--save", Dir + "/saved.json"}).Status, 0);
  EXPECT_EQ(fs::symlink_status(Dir + "/saved.json").type(), fs::file_type::symlink);
  EXPECT_EQ(RunCli({"info", Dir + "/real.json"}).Status, 0);
}

}  // namespace
