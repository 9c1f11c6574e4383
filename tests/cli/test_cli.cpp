// quvex-cli as its users run it: eval, run, pipes, JSON lines, definitions, exit status.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct TRun {
  std::string Out;
  int Status = -1;
};

// Runs quvex-cli with Args, feeding Input on standard input (a pipe, not a terminal).
TRun RunCli(const std::vector<std::string>& Args, const std::string& Input = "") {
  int In[2], Out[2];
  if (pipe(In) != 0 || pipe(Out) != 0) return {};
  pid_t Pid = fork();
  if (Pid == 0) {
    dup2(In[0], 0);
    dup2(Out[1], 1);
    close(In[1]);
    close(Out[0]);
    std::vector<char*> Argv{const_cast<char*>(QUVEX_CLI)};
    for (const std::string& A : Args) Argv.push_back(const_cast<char*>(A.c_str()));
    Argv.push_back(nullptr);
    execv(QUVEX_CLI, Argv.data());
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

TEST(Cli, JsonObjectsCarryMessagesAndPositions) {
  struct TRow { const char* Input; const char* Output; const char* Error; int Row, Col; };
  const TRow Rows[] = {
      {"1 + 2", "3", nullptr, 0, 0},
      {"{1, 2, 3}", "{1 , 2 , 3}", nullptr, 0, 0},
      {"f[a,]", nullptr, "式が必要です", 0, 4},
      {"a < b <= c", nullptr, " <= を含む式は文法に違反しています。", 0, 6},
      {"a\n)", nullptr, " ) を含む式は文法に違反しています。", 1, 1},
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
  EXPECT_NO_THROW((void)nlohmann::json::parse(Info.Out));
  EXPECT_EQ(RunCli({"info", QUVEX_DATA "/demo.qvs"}).Status, 1);
}

}  // namespace
