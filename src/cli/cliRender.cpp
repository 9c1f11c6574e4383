/*
 * Implements the render and plot subcommands. render reads a document and replays its definitions
 * into a kernel. For each tree node with a record it builds the graph with a TGraphManager and
 * writes it through RenderBuilt or WriteMesh, going on after a graph fails. plot builds one
 * TNodeData from options and optional definitions, then writes a picture or mesh, saves a
 * one-graph document, or both. Both use TRenderOptions, the same size and format parsing, and
 * error texts that name the faulty field. Ctrl-C, and for render a timer, set
 * TQuvexParser::CancelRequested to stop a build.
 */
#include "cliRender.h"

#include <sys/time.h>

#include <QFileInfo>
#include <QString>
#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <thread>

#include "BGLMeshExport.h"
#include "QPGraphMgr.h"
#include "QPXYGraph.h"
#include "QPXYGridSeries.h"
#include "cliDocument.h"
#include "cliSheet.h"
#include "qvDocument.h"
#include "qvExportFileName.h"
#include "qvAnimationFrames.h"
#include "qvGLOffscreen.h"
#include "qvLimits.h"
#include "qvPlotKinds.h"
#include "qvPlotMessages.h"
#include "qvScenePicture.h"
#include "qvStreamData.h"
#include "qvStreaming.h"
#include "qvViewExporter.h"

using namespace qv;

// Case and a leading dot are ignored, so "PNG", ".png" and "png" all give Png; on failure Format
// is left as it was.
bool FormatFromName(std::string Name, TExportFormat& Format) {
  std::transform(Name.begin(), Name.end(), Name.begin(), [](unsigned char C) { return std::tolower(C); });
  if (!Name.empty() && Name[0] == '.') Name.erase(0, 1);
  static const std::pair<const char*, TExportFormat> kNames[] = {{"png", TExportFormat::Png},
                                                                 {"svg", TExportFormat::Svg},
                                                                 {"pdf", TExportFormat::Pdf},
                                                                 {"gif", TExportFormat::Gif},
                                                                 {"bmp", TExportFormat::Bmp}};
  for (const auto& [N, F] : kNames)
    if (Name == N) {
      Format = F;
      return true;
    }
  return false;
}

namespace {

// Png and any format not listed give ".png".
const char* ExtensionOf(TExportFormat F) {
  switch (F) {
    case TExportFormat::Svg: return ".svg";
    case TExportFormat::Pdf: return ".pdf";
    case TExportFormat::Gif: return ".gif";
    case TExportFormat::Bmp: return ".bmp";
    default: return ".png";
  }
}

struct TRenderOptions {
  TExportFormat Format = TExportFormat::Png;
  // ".obj", ".stl" or ".ply": 3D graphs are written as triangle meshes instead of pictures.
  std::string MeshExt;
  // ParseSize sets both or neither, so testing Width alone tells whether a size was given.
  int Width = 0, Height = 0;  // 0: the graph's own size
  int FramesPerSecond = limits::kDefaultFrameRate;  // as the playback bar starts
};

// Graphs are built at the size they are written at: curves are refined to the pixel.
void UseSize(const TRenderOptions& Options, TPlot2DSetting& Setting, TGraphManager& Manager) {
  // Without --size the manager keeps the settings it started with.
  if (Options.Width <= 0) return;
  Setting.GraphWidth = Options.Width;
  Setting.GraphHeight = Options.Height;
  Manager.SetSetting2D(&Setting);
  Manager.Reset2D();
}

// The size of a 3D picture: the one asked for, else the viewer size the record keeps, else the
// preferences' viewer size.
QSize SceneSize(const TGraphManager& Manager, const TNodeData& Record, const TRenderOptions& Options) {
  if (Options.Width > 0) return {Options.Width, Options.Height};
  // A stored viewer size outside the image limits is ignored, e.g. a record with 0 x 0 falls back
  // to the preferences.
  auto Valid = [](int Side) { return Side >= limits::kMinImageSize && Side <= limits::kMaxImageSize; };
  if (Valid(Record.ViewerWidth) && Valid(Record.ViewerHeight)) return {Record.ViewerWidth, Record.ViewerHeight};
  return {Manager.Setting3D().ViewerWidth, Manager.Setting3D().ViewerHeight};
}

// Writes the graph the manager has built for Record to Base + Ext: an animation as one looping
// GIF of all frames (or, in another format, one file per frame, Base-k + Ext), anything else as
// one file. Returns the paths.
std::vector<std::string> RenderBuilt(TGraphManager& Manager, const TNodeData& Record, const std::string& Base,
                                     const std::string& Ext, bool Animated, const TRenderOptions& Options) {
  TQPXYGraph& Graph = *Manager.QPXYGraph();
  // The graph widget is resized before export so the 2D picture has the requested size.
  if (Options.Width > 0) Graph.resize(Options.Width, Options.Height);
  TScenePicture Scene(Manager, SceneSize(Manager, Record, Options));
  const bool In3D = Manager.Shown() == TGraphManager::TDrawnIn::dn3D;
  // One exporter serves both cases: the scene picture for 3D, the graph widget itself for 2D.
  TViewExporter Exporter(In3D ? static_cast<TPaintableView&>(Scene) : Graph);
  std::vector<std::string> Written;
  // A record marked as animated but with no frames is written as a single picture.
  if (!Animated || Manager.Frames() <= 0) {
    Exporter.SaveToFile(QString::fromStdString(Base + Ext), Options.Format);
    Written.push_back(Base + Ext);
    return Written;
  }
  // GIF alone holds every frame in one file; for another format, Base "out/3-a" with three frames
  // gives out/3-a-0.png, -1 and -2.
  if (Options.Format == TExportFormat::Gif) {
    TAnimationFrames Frames(Manager, Options.FramesPerSecond);
    Exporter.SaveAnimationToFile(QString::fromStdString(Base + Ext), Frames);
    Written.push_back(Base + Ext);
  } else {
    for (int F = 0; F < Manager.Frames(); ++F) {
      Manager.SetFramePos(F);
      std::string Path = Base + "-" + std::to_string(F) + Ext;
      Exporter.SaveToFile(QString::fromStdString(Path), Options.Format);
      Written.push_back(Path);
    }
  }
  // Whichever branch ran, the manager is left on the first frame.
  Manager.SetFramePos(0);
  return Written;
}

// Writes the surfaces of the 3D graph the manager shows to Path as a triangle mesh (the frame
// shown, for an animation); 2D graphs have none.
void WriteMesh(TGraphManager& Manager, const std::string& Path) {
  // A runtime_error, caught by both commands' std::exception handlers, which print its message.
  if (Manager.Shown() != TGraphManager::TDrawnIn::dn3D)
    throw std::runtime_error("三角形メッシュ (.obj .stl .ply) に書き出せるのは3次元グラフだけです");
  SaveGraphMesh(Manager.GraphFrame(), QString::fromStdString(Path));
}

// A --format value or an output name's extension that names a mesh format: the extension.
std::string MeshExtension(const std::string& Name) {
  // Drops everything up to the last dot, so "stl", ".stl" and "a.b.stl" are treated alike; without
  // a dot rfind gives npos and npos + 1 removes nothing.
  const QString File = QStringLiteral("x.") + QString::fromStdString(Name).remove(0, Name.rfind('.') + 1);
  // The result is lower case with a dot, e.g. ".stl" for "Model.STL", or empty when it is not a
  // mesh extension.
  return IsMeshFileName(File) ? "." + QFileInfo(File).suffix().toLower().toStdString() : "";
}

// "WxH", nothing before or after it.
bool ParseSize(const std::string& Text, TRenderOptions& Options) {
  int W = 0, H = 0;
  char X = 0, Rest = 0;
  std::istringstream In(Text);
  // Extraction skips spaces, so " 640 x 480 " is accepted; a non-space character left over (In >>
  // Rest succeeds) refuses "640x480px". Options change only on success.
  if (!(In >> W >> X >> H) || (X != 'x' && X != 'X') || In >> Rest ||
      W < limits::kMinImageSize || H < limits::kMinImageSize || W > limits::kMaxImageSize || H > limits::kMaxImageSize)
    return false;
  Options.Width = W;
  Options.Height = H;
  return true;
}

// The refusals of option values, each naming the value refused.
std::string BadSize(const std::string& Text) {
  return FormatMessage("大きさは WxH (%d..%d) です: %s", {limits::kMinImageSize, limits::kMaxImageSize, Text});
}
std::string BadFormat(const std::string& Text) {
  return "出力の形式が分かりません (.png .svg .pdf .gif .bmp .obj .stl .ply): " + Text;
}

// Who a validation error's field is named for: the options of plot, or the properties of a
// document's record (as info shows them) for render.
enum class TFieldNames { Options, Record };

// The name of the field a validation error concerns.
std::string FieldName(const EQuvexError& E, TFieldNames Names) {
  // Indexed by TPlotField.
  static const char* const kOptions[] = {"", "--range の最小値", "--range の最大値", "--hrange の最小値",
                                         "--hrange の最大値", "--vrange の最小値", "--vrange の最大値",
                                         "--animate の開始値", "--animate の名前", "--animate の終了値",
                                         "--animate のフレーム数", "--slider", "--points", "--points", "--points"};
  static const char* const kRecord[] = {"", "RangeMinText", "RangeMaxText", "HorzMinText", "HorzMaxText",
                                        "VertMinText", "VertMaxText", "Options.ParamMinText",
                                        "Options.ParamNameText", "Options.ParamMaxText", "Options.ParamStepText",
                                        "Sliders", "Options.PlotPoints", "Options.PlotPoints2",
                                        "Options.PlotPoints3"};
  static_assert(std::size(kOptions) == fdPlotPoints3 + 1 && std::size(kRecord) == fdPlotPoints3 + 1,
                "a name for every field");
  // Errors without a field tag get no field name, and Describe then prints the message alone.
  if (E.Tag < fdRangeMin || E.Tag > fdPlotPoints3) return "";
  const bool Options = Names == TFieldNames::Options;
  // Tags index the two tables directly, so their order must follow TPlotField; the static_assert
  // checks only the counts.
  if (E.Tag != fdSliders) return (Options ? kOptions : kRecord)[E.Tag];
  if (!Options) {
    static const char* const kColumns[] = {"", ".NameText", ".StartValueText", ".EndValueText", ".StepValueText"};
    // Row is 1-based and the record's list 0-based: Row 2, Col 3 gives "Sliders[1].EndValueText";
    // a column outside 1..4 names the item alone.
    return "Sliders[" + std::to_string(E.Row - 1) + "]" + (E.Col >= 1 && E.Col <= 4 ? kColumns[E.Col] : "");
  }
  static const char* const kColumns[] = {"", "名前", "開始値", "終了値", "刻み"};
  // The option form keeps the 1-based Row, counting the --slider options as typed.
  return std::to_string(E.Row) + "番目の --slider" + (E.Col >= 1 && E.Col <= 4 ? std::string("の") + kColumns[E.Col] : "");
}

std::string Describe(const EQuvexError& E, TFieldNames Names) {
  std::string Field = FieldName(E, Names);
  // The message and field name can carry bytes from the input, so the joined text is made valid
  // UTF-8.
  return ValidUtf8(Field.empty() ? std::string(E.what()) : std::string(E.what()) + " (" + Field + ")");
}

// Whether the graph built shows anything: a curve or field with a defined sample, a grid with a
// finite value. A region may rightly be empty where its relation holds nowhere.
bool HasDrawableValues(TQPXYGraph& Graph) {
  for (int i = 0; i < Graph.SeriesCount(); ++i) {
    TQPXYGraphSeries* S = Graph.Series(i);
    // An inequality region counts even with no samples, as the comment above explains.
    if (dynamic_cast<TXYInequalSeries*>(S)) return true;
    if (auto* Grid = dynamic_cast<TXYGridSeries*>(S)) {
      if (Grid->HasFiniteValues()) return true;
    } else {
      // Any sample that is not a separator is a defined point; a curve of separators only counts
      // as nothing.
      for (int k = 0; k < S->DataCount(); ++k)
        if (!S->SeparatorValue(k)) return true;
    }
  }
  return false;
}

// Any word counts, even one that would be an option's value: "-o -h" shows the help.
bool WantsHelp(const std::vector<std::string>& Args) {
  return std::any_of(Args.begin(), Args.end(), [](const std::string& A) { return A == "--help" || A == "-h"; });
}

const char* const kRenderUsage =
    "使い方: quvex-cli render DOC [-o DIR] [--format png|svg|pdf|gif|bmp|obj|stl|ply] [--size WxH] [--timeout SECONDS]\n"
    "  DOC は文書 (.qvp、.qvd) かその JSON 形式 (.json) です\n"
    "  3次元グラフは画像です (SVG と PDF には画像として埋め込みます)\n"
    "  obj、stl、ply は3次元グラフの曲面を三角形メッシュとして書き出します (2次元グラフは飛ばします)\n";

// Ends a render after a number of seconds as Ctrl-C would: the build in progress stops with
// the cancellation message and no later graph starts.
class TRenderTimeout {
 public:
  explicit TRenderTimeout(double Seconds) {
    // A zero timeout leaves the timer unarmed, and the destructor then does nothing.
    if (Seconds <= 0) return;
    struct sigaction Action {};
    Action.sa_handler = OnAlarm;
    sigemptyset(&Action.sa_mask);
    sigaction(SIGALRM, &Action, &FOld);
    itimerval Timer{};
    // The seconds are split into whole seconds and microseconds: 2.5 gives 2 s and 500000 µs.
    Timer.it_value.tv_sec = static_cast<time_t>(Seconds);
    Timer.it_value.tv_usec = static_cast<suseconds_t>((Seconds - std::floor(Seconds)) * 1e6);
    // An all-zero it_value disarms the timer, so a value smaller than a microsecond is raised to 1
    // µs.
    if (Timer.it_value.tv_sec == 0 && Timer.it_value.tv_usec == 0) Timer.it_value.tv_usec = 1;
    setitimer(ITIMER_REAL, &Timer, nullptr);
    FArmed = true;
  }
  ~TRenderTimeout() {
    // Stops the timer and puts back the previous handler, so no alarm reaches OnAlarm after the
    // render.
    if (!FArmed) return;
    itimerval Off{};
    setitimer(ITIMER_REAL, &Off, nullptr);
    sigaction(SIGALRM, &FOld, nullptr);
  }
  TRenderTimeout(const TRenderTimeout&) = delete;
  TRenderTimeout& operator=(const TRenderTimeout&) = delete;
  static bool Expired() { return GExpired != 0; }

 private:
  // Runs as a signal handler, so it only stores two flags: the parser's cancel flag stops the
  // build, and GExpired tells the end message apart from Ctrl-C.
  static void OnAlarm(int) {
    TQuvexParser::CancelRequested.store(true);
    GExpired = 1;
  }
  // Static, because the signal handler can reach no instance.
  static inline volatile std::sig_atomic_t GExpired = 0;
  struct sigaction FOld {};
  bool FArmed = false;
};

// A time limit in seconds: a positive number of at most a day.
constexpr double kMaxRenderSeconds = 24 * 60 * 60;

bool ParseSeconds(const std::string& Text, double& Seconds) {
  char* End = nullptr;
  Seconds = std::strtod(Text.c_str(), &End);
  // The whole text must be a number: "1.5s" stops at 's' and is refused; "nan" fails the > 0 test
  // and "inf" the upper bound.
  return !Text.empty() && End && *End == 0 && Seconds > 0 && Seconds <= kMaxRenderSeconds;
}

std::string BadSeconds(const std::string& Text) {
  return FormatMessage("--timeout は 0 より大きく %s 以下の秒数です: %s",
                       {FormatReal(kMaxRenderSeconds), Text});
}

}  // namespace

int RunRenderCommand(const std::vector<std::string>& Args) {
  if (WantsHelp(Args)) {
    std::cout << kRenderUsage;
    return 0;
  }
  std::string DocPath, OutDir = "out";
  TRenderOptions Options;
  bool FormatGiven = false;
  double Timeout = 0;
  auto Fail = [](const std::string& Message) {
    std::cerr << Message << '\n' << kRenderUsage;
    return 2;
  };
  for (size_t i = 0; i < Args.size(); ++i) {
    const std::string& A = Args[i];
    const bool HasValue = i + 1 < Args.size();
    // These four always take a value, so a missing one is reported here instead of being read as a
    // document path.
    const bool Option = A == "-o" || A == "--format" || A == "--size" || A == "--timeout";
    if (Option && !HasValue) return Fail(A + " の値がありません");
    const std::string Value = Option ? Args[++i] : std::string();
    if (A == "-o") {
      OutDir = Value;
    } else if (A == "--format") {
      // A picture format is tried first, then a mesh extension; anything else is a usage error.
      if (FormatFromName(Value, Options.Format)) FormatGiven = true;
      else if (!MeshExtension(Value).empty()) Options.MeshExt = MeshExtension(Value);
      else return Fail(BadFormat(Value));
    } else if (A == "--size") {
      if (!ParseSize(Value, Options)) return Fail(BadSize(Value));
    } else if (A == "--timeout") {
      if (!ParseSeconds(Value, Timeout)) return Fail(BadSeconds(Value));
    } else if (A.rfind("-", 0) != 0 && DocPath.empty()) {
      DocPath = A;
    } else {
      return Fail("不明な引数です: " + A);
    }
  }
  if (DocPath.empty()) return Fail("文書がありません");
  TQuvexKernel Kernel;
  TGraphManager Manager(Kernel);
  TPlot2DSetting Sized;
  // The size applies before any graph builds, so each graph is refined at the size it is written
  // at.
  UseSize(Options, Sized, Manager);
  TQuvexDocument Doc;
  try {
    std::string Warning;
    // Each definition the document keeps is run in this kernel, so the graphs built next can use
    // it.
    Doc = ReadAnyDocument(DocPath, [&Kernel](const std::string& Definition) { return Kernel.ReplayDefinition(Definition); },
                          &Warning);
    // A warning does not stop the render; it is printed and every graph is still tried.
    if (!Warning.empty()) std::cerr << ValidUtf8(Warning) << '\n';
  } catch (const EDocumentError& E) {
    std::cerr << DocumentErrorText(E) << '\n';
    return 1;
  }
  std::error_code Ec;
  // A failure to create the folder is ignored here; it shows up when each file fails to write.
  std::filesystem::create_directories(OutDir, Ec);

  int Status = 0;
  qv::cli::TInterruptScope Interrupt;  // Ctrl-C stops the build in progress and the render
  // Made after the interrupt scope and destroyed before it, so the timer is off before Ctrl-C
  // handling ends.
  TRenderTimeout Limit(Timeout);
  // Ctrl-C or the timer sets CancelRequested, and no later node starts; files already written
  // stay.
  for (size_t i = 0; i < Doc.Tree.size() && !TQuvexParser::CancelRequested.load(); ++i) {
    TNodeData* Record = Doc.RecordOfNode(static_cast<int>(i));
    // Nodes without a record have nothing to draw.
    if (!Record) continue;
    // Room for the index before the name, and a frame number and an extension after it.
    constexpr int kMaxNameBytes = 120;
    // The node's index in front keeps names distinct when two nodes share a text; the text part is
    // cut to 120 bytes.
    const std::string Name =
        std::to_string(i) + "-" + FileNamePart(QString::fromStdString(Doc.Tree[i].Text), kMaxNameBytes).toStdString();
    try {
      std::vector<TNodeData*> Children;
      // The subtree ends at the first node at this level or above; only nodes exactly one level
      // deeper are direct children.
      for (size_t j = i + 1; j < Doc.Tree.size() && Doc.Tree[j].Level > Doc.Tree[i].Level; ++j)
        if (Doc.Tree[j].Level == Doc.Tree[i].Level + 1) Children.push_back(Doc.RecordOfNode(static_cast<int>(j)));
      const TGraphManager::TDrawnIn Drawn = Manager.BuildRecordGraph(*Record, Children);
      // Only a composite folder builds nothing: none of its children is a graph of its dimension.
      if (Drawn == TGraphManager::TDrawnIn::dnNone) throw std::runtime_error("複合グラフに描けるグラフがありません");
      if (!Options.MeshExt.empty()) {
        // In mesh mode a 2D graph is skipped without error, as the usage says.
        if (Drawn != TGraphManager::TDrawnIn::dn3D) continue;
        WriteMesh(Manager, OutDir + "/" + Name + Options.MeshExt);
        std::cout << OutDir + "/" + Name + Options.MeshExt << '\n';
        continue;
      }
      // Composite folders are never animated, whatever their options say.
      const bool Animated = !FindPlotKind(Record->PlotKind)->IsComposite() && Record->Options.Animation();
      TRenderOptions Own = Options;
      // Without --format each graph picks its own: GIF for an animation, PNG otherwise.
      if (!FormatGiven) Own.Format = Animated ? TExportFormat::Gif : TExportFormat::Png;
      for (const std::string& Path :
           RenderBuilt(Manager, *Record, OutDir + "/" + Name, ExtensionOf(Own.Format), Animated, Own))
        std::cout << Path << '\n';
    } catch (const EQuvexError& E) {
      // One failed graph is reported under its name and sets status 1, but the loop goes on to the
      // next node.
      std::cerr << Name << ": " << Describe(E, TFieldNames::Record) << '\n';
      Status = 1;
    } catch (const std::exception& E) {
      std::cerr << Name << ": " << ValidUtf8(E.what()) << '\n';
      Status = 1;
    }
  }
  // A timeout makes the status 1 even if every graph before it was written.
  if (TRenderTimeout::Expired()) {
    std::cerr << FormatMessage("時間切れです (--timeout %s 秒)", {FormatReal(Timeout)}) << '\n';
    Status = 1;
  }
  return Status;
}

// --- plot ------------------------------------------------------------------------------------------

namespace {

// The usage of plot, with the names of the kinds it draws.
std::string PlotUsage() {
  std::string Kinds;
  for (const TPlotKind& K : PlotKinds())
    if (K.HasBuilder()) Kinds += std::string(" ") + K.Keyword + "(" + std::to_string(K.Number) + ")";
  return "使い方: quvex-cli plot [--kind N|名前] EXPR [--range MIN MAX] [--hrange MIN MAX] [--vrange MIN MAX]\n"
         "         [--points N] [--slider NAME=START:END:STEP]... [--animate NAME=START:END:FRAMES]\n"
         "         [--defs FILE] [--size WxH] -o FILE [--save DOC]\n"
         "  FILE が .obj、.stl、.ply なら3次元グラフの曲面を三角形メッシュとして書き出します\n"
         "  種類:" + Kinds + "\n"
         "  3次元グラフは画像です (SVG と PDF には画像として埋め込みます)。--points は曲面の一辺の点の数です\n";
}

// A kind the command line draws: named by keyword, Japanese name or number.
const TPlotKind* DrawableKind(const std::string& Text) {
  const TPlotKind* Kind = FindPlotKind(std::string_view(Text));
  return Kind && Kind->HasBuilder() ? Kind : nullptr;
}

// Splits "NAME=A:B:C" into the name and its parts.
bool SplitAssignment(const std::string& Text, std::string& Name, std::vector<std::string>& Parts) {
  size_t Eq = Text.find('=');
  // The name must be non-empty: "=1:2:3" is refused.
  if (Eq == std::string::npos || Eq == 0) return false;
  Name = Text.substr(0, Eq);
  Parts.clear();
  std::string Rest = Text.substr(Eq + 1);
  for (size_t Start = 0;;) {
    size_t Colon = Rest.find(':', Start);
    // With npos, substr takes the rest of the text, so the last part is always added.
    Parts.push_back(Rest.substr(Start, Colon - Start));
    if (Colon == std::string::npos) break;
    Start = Colon + 1;
  }
  // Exactly three parts: "a=1:2" and "a=1:2:3:4" are refused; empty parts such as "a=::" pass and
  // are judged when the graph builds.
  return Parts.size() == 3;
}

}  // namespace

int RunPlotCommand(const std::vector<std::string>& Args) {
  if (WantsHelp(Args)) {
    std::cout << PlotUsage();
    return 0;
  }
  TNodeData D;
  TRenderOptions Options;
  std::string OutPath, SavePath, DefsPath;
  bool RangeGiven = false, HRangeGiven = false, VRangeGiven = false, PointsGiven = false;
  std::string Expr;
  const TPlotKind* Kind = FindPlotKind(0);
  auto Fail = [](const std::string& Message) {
    std::cerr << Message << '\n' << PlotUsage();
    return 2;
  };
  for (size_t i = 0; i < Args.size(); ++i) {
    const std::string& A = Args[i];
    // Need(N) is true when N more words follow; without them the option falls through to the last
    // branches and is refused.
    auto Need = [&](size_t N) { return i + N < Args.size(); };
    if (A == "--kind" && Need(1)) {
      Kind = DrawableKind(Args[++i]);
      if (!Kind) return Fail("不明なグラフの種類です: " + Args[i]);
    } else if ((A == "--range" || A == "--hrange" || A == "--vrange") && Need(2)) {
      std::string Min = Args[++i], Max = Args[++i];
      if (A == "--range") D.RangeMinText = Min, D.RangeMaxText = Max, RangeGiven = true;
      if (A == "--hrange") D.HorzMinText = Min, D.HorzMaxText = Max, HRangeGiven = true;
      if (A == "--vrange") D.VertMinText = Min, D.VertMaxText = Max, VRangeGiven = true;
    } else if (A == "--points" && Need(1)) {
      const std::string& Text = Args[++i];
      int Points = 0;
      // The whole word must be a number; its range is checked after the loop, since --kind may
      // come later.
      const auto [End, Error] = std::from_chars(Text.data(), Text.data() + Text.size(), Points);
      if (Error != std::errc() || End != Text.data() + Text.size())
        return Fail("サンプル数が正しくありません: " + Text);
      D.Options.SetPlotPoints(Points);
      PointsGiven = true;
    } else if (A == "--slider" && Need(1)) {
      std::string Name;
      std::vector<std::string> Parts;
      if (!SplitAssignment(Args[++i], Name, Parts)) return Fail("--slider は NAME=START:END:STEP の形です");
      // Refused while parsing, naming the position of the --slider that goes past the limit.
      if (D.Sliders.Count() >= limits::kMaxSliders)
        return Fail(FormatMessage(msg::TooManySliders, {limits::kMaxSliders}) + " (" +
                    std::to_string(D.Sliders.Count() + 1) + "番目の --slider)");
      TSliderItem* Item = D.Sliders.Add();
      Item->NameText = Name;
      Item->StartValueText = Parts[0];
      Item->EndValueText = Parts[1];
      Item->StepValueText = Parts[2];
    } else if (A == "--animate" && Need(1)) {
      std::string Name;
      std::vector<std::string> Parts;
      if (!SplitAssignment(Args[++i], Name, Parts)) return Fail("--animate は NAME=START:END:FRAMES の形です");
      D.Options.SetAnimation(true);
      D.Options.SetParamNameText(Name);
      D.Options.SetParamMinText(Parts[0]);
      D.Options.SetParamMaxText(Parts[1]);
      try {
        // A non-number frame count throws here and becomes a usage error.
        D.Options.SetMovieFrames(std::stoi(Parts[2]));
      } catch (const std::exception&) {
        return Fail("フレーム数が正しくありません: " + Parts[2]);
      }
    } else if (A == "--defs" && Need(1)) {
      DefsPath = Args[++i];
    } else if (A == "--size" && Need(1)) {
      if (!ParseSize(Args[++i], Options)) return Fail(BadSize(Args[i]));
    } else if (A == "-o" && Need(1)) {
      OutPath = Args[++i];
    } else if (A == "--save" && Need(1)) {
      SavePath = Args[++i];
    } else if (Expr.empty() && (A.rfind("--", 0) != 0 || A.size() == 2)) {
      Expr = A;
    } else {
      return Fail("不明な引数です: " + A);
    }
  }
  if (Expr.empty()) return Fail("式がありません");
  if (OutPath.empty() && SavePath.empty()) return Fail("-o FILE か --save DOC が必要です");
  if (!OutPath.empty()) {
    std::string Ext = std::filesystem::path(OutPath).extension().string();
    // The output extension chooses between a mesh and a picture; one of them must match.
    Options.MeshExt = MeshExtension(Ext);
    if (!FormatFromName(Ext, Options.Format) && Options.MeshExt.empty())
      return Fail(BadFormat(OutPath));
  }
  // One count for every side the kind samples: within what all of them may hold at once.
  if (PointsGiven && (D.Options.PlotPoints() < limits::kMinPlotPoints || D.Options.PlotPoints() > Kind->MaxEqualSamples()))
    return Fail(FormatMessage(msg::BadSampleCount, {limits::kMinPlotPoints, Kind->MaxEqualSamples()}) + " (--points)");
  // Kinds whose second range is rrChecked refuse --hrange.
  if (HRangeGiven && Kind->SecondRange == TRangeRole::rrChecked)
    return Fail(std::string(Kind->Keyword) + " のグラフは --hrange を使いません");
  // The save form is checked before anything builds, so a bad name costs no work.
  if (!SavePath.empty() && DocumentFormOf(SavePath) == TDocumentForm::Unknown)
    return Fail("文書の形式が分かりません (.qvp .qvd .json): " + SavePath);

  TQuvexKernel Kernel;
  TGraphManager Manager(Kernel);
  TPlot2DSetting Sized;
  UseSize(Options, Sized, Manager);
  D.PlotKind = Kind->Number;
  D.Plot3D = Kind->Is3D();
  // Ranges not given start as a new plot of the kind does.
  if (!RangeGiven) D.RangeMinText = Kind->DefaultMin, D.RangeMaxText = Kind->DefaultMax;
  if (!HRangeGiven) D.HorzMinText = Kind->DefaultMin2, D.HorzMaxText = Kind->DefaultMax2;
  if (!VRangeGiven) D.VertMinText = Kind->DefaultMin2, D.VertMaxText = Kind->DefaultMax2;
  if (!PointsGiven) D.Options.SetPlotPoints(Kind->DefaultSamples(Manager.Setting2D(), Manager.Setting3D()));
  // A surface has as many nodes along its second side, a grid in space along all three.
  if (Kind->Uses(sfPoints2)) D.Options.SetPlotPoints2(D.Options.PlotPoints());
  if (Kind->Uses(sfPoints3)) D.Options.SetPlotPoints3(D.Options.PlotPoints());
  // A vertical range asked for replaces the automatic one.
  if (VRangeGiven && Kind->AutomaticRange) D.Options.SetAutomatic(false);
  D.InputText = Expr;

  if (!DefsPath.empty()) {
    std::vector<std::string> Lines;
    std::string Error;
    // A script that cannot be read stops the command with status 1 before anything builds.
    if (!qv::cli::ReadScript(DefsPath, Lines, Error)) {
      std::cerr << Error << '\n';
      return 1;
    }
    for (const std::string& Line : Lines) {
      if (Kernel.Parser()->IsBlankSource(Line)) continue;
      try {
        // Each non-blank line runs in the kernel in order; the first error stops with status 1,
        // naming the file and the line.
        Kernel.OutputForm(Line);
      } catch (const EQuvexError& E) {
        std::cerr << ValidUtf8(DefsPath + ": " + Line + ": " + E.what()) << '\n';
        return 1;
      }
    }
  }
  // A 3D picture's context and the driver's first compilations are made while the graph builds.
  std::jthread PictureAhead;
  // Only a 3D picture needs the context; meshes and 2D graphs skip it.
  if (!OutPath.empty() && Options.MeshExt.empty() && TGraphManager::IsDrawnIn3D(D)) {
    const QSize Size = SceneSize(Manager, D, Options);
    PictureAhead = std::jthread(PrepareOffscreenPictures, Size.width(), Size.height());
  }
  qv::cli::TInterruptScope Interrupt;  // Ctrl-C stops the build with a message
  try {
    Manager.BuildNewGraph(&D);
    // A 3D surface without two defined points fails to build.
    if (!Kind->Is3D() && !HasDrawableValues(*Manager.QPXYGraph())) {
      std::cerr << "グラフに描ける点がありません (式がどの点でも定義されていません)\n";
      return 1;
    }
    if (!OutPath.empty() && !Options.MeshExt.empty()) {
      WriteMesh(Manager, OutPath);
      std::cout << OutPath << '\n';
    } else if (!OutPath.empty()) {
      std::string Ext = std::filesystem::path(OutPath).extension().string();
      // The extension is split off so frames go between: "a/b.png" gives "a/b-0.png" and so on.
      std::string Base = OutPath.substr(0, OutPath.size() - Ext.size());
      for (const std::string& Path : RenderBuilt(Manager, D, Base, Ext, D.Options.Animation(), Options))
        std::cout << Path << '\n';
    }
    if (!SavePath.empty()) {
      Manager.TerminateAnimation(&D);  // a document keeps a single frame of the graph
      Manager.CaptureGraphState(D);
      TQuvexDocument Doc;
      // The saved document holds one node at level 1, titled with the expression.
      Doc.Tree.push_back({1, Expr});
      auto Record = std::make_unique<TNodeData>();
      Record->Assign(D);
      Record->NodeIndex = 1;
      Doc.Records.push_back(std::move(Record));
      // The definitions from --defs are stored with the document, so it opens with them.
      Kernel.GetSavedDefinitionStrings(&Doc.Definitions);
      WriteDocumentAs(Doc, SavePath);
      std::cout << SavePath << '\n';
    }
  } catch (const EQuvexError& E) {
    // Field names are those of the plot options, so the error points at the option to change.
    std::cerr << Describe(E, TFieldNames::Options) << '\n';
    return 1;
  } catch (const EDocumentError& E) {
    std::cerr << DocumentErrorText(E) << '\n';
    return 1;
  } catch (const std::exception& E) {
    std::cerr << ValidUtf8(E.what()) << '\n';
    return 1;
  }
  return 0;
}
