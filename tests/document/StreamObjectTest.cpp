// Registered classes written and read: inheritance, nested objects, enumerations, sets,
// colours, string lists, child components created by class name, hooks and refusals.
#include <gtest/gtest.h>

#include "qvStreaming.h"

using namespace qv;

namespace {

// The names in ShapeType are listed in the enum's order, so the value shSquare (2) is written as
// the third name.
enum TShape { shNone, shRound, shSquare };
const TEnumType ShapeType{"TShape", {"shNone", "shRound", "shSquare"}};
const TEnumType StyleType{"TStyle", {"stBold", "stItalic", "stLine"}};

// TPen is registered without Component, so it streams only as a nested object, and
// CreateFromStream refuses it at the root.
struct TPen {
  std::int32_t Width = 1;
  std::int32_t Color = 0;
};

class TSeries {
 public:
  virtual ~TSeries() = default;
  std::int32_t Tag = 0;
  bool Active = true;
};

class TLine : public TSeries {
 public:
  TPen Pen;
  TShape Shape = shRound;
  std::uint32_t Style = 0;
  float Thickness = 1.5f;
  std::string Title;
};

// A registered component that is not a TSeries, used to show that the TChart child adder refuses
// it.
class TNotASeries {
 public:
  virtual ~TNotASeries() = default;
};

// ReadStarts and LoadedCalls count how often the read hooks run.
class TChart {
 public:
  std::string Name;
  double Min = 0;
  std::vector<std::string> Title;
  std::vector<std::unique_ptr<TSeries>> Series;
  int ReadStarts = 0, LoadedCalls = 0;
};

// The last argument is the stream default: a value equal to it is left out, as Tag 0 and Active
// True are in kChartText. StoreAlways writes Shape even at shRound, and Thickness has no default,
// so it appears in every line.
void Register() {
  RegisterStreamClass<TPen>("TPen")
      .Integer("Width", &TPen::Width, SetField(&TPen::Width), 1)
      .Color("Color", &TPen::Color, SetField(&TPen::Color), 0);
  RegisterStreamClass<TSeries>("TSeries")
      .Component()
      .Integer("Tag", &TSeries::Tag, SetField(&TSeries::Tag), 0)
      .Boolean("Active", &TSeries::Active, SetField(&TSeries::Active), true);
  // Inherits puts the TSeries properties before TLine's own, so Tag and Active come first. Object
  // writes Pen's fields as dotted names such as Pen.Width, and Ignored accepts Data on reading but
  // never writes it.
  RegisterStreamClass<TLine>("TLine")
      .Inherits<TSeries>()
      .Object("Pen", [](TLine& L) { return &L.Pen; })
      .Enum("Shape", &TLine::Shape, SetField(&TLine::Shape), ShapeType, StoreAlways)
      .Set("Style", &TLine::Style, SetField(&TLine::Style), StyleType, 0u)
      .Single("Thickness", &TLine::Thickness, SetField(&TLine::Thickness))
      .String("Title", &TLine::Title, SetField(&TLine::Title))
      .Ignored("Data");
  RegisterStreamClass<TNotASeries>("TNotASeries").Component();
  // Component takes the name field, which gives "Chart1" in the object line. Children supplies the
  // objects to write, and an adder that receives each child created by class name.
  RegisterStreamClass<TChart>("TChart")
      .Component(&TChart::Name, SetField(&TChart::Name))
      .Float("Min", &TChart::Min, SetField(&TChart::Min))
      .Strings("Title", &TChart::Title, SetField(&TChart::Title))
      .Children(
          [](TChart& C) {
            std::vector<TStreamObject> Kids;
            for (auto& S : C.Series) Kids.push_back(TStreamObject::From(S.get()));
            return Kids;
          },
          [](TChart& C, TStreamObject Child) {
            // As returns null when the created child is not a TSeries, and returning false makes
            // the reader throw, as in the "child that does not fit" case.
            TSeries* S = Child.As<TSeries>();
            if (!S) return false;
            // The chart takes ownership of the created child through its unique_ptr.
            C.Series.emplace_back(S);
            return true;
          })
      .OnReadStart([](TChart& C) { ++C.ReadStarts; })
      .OnLoaded([](TChart& C) {
        // OnLoaded runs after all properties and children are read, and throwing here fails the
        // whole TextToObject call, as in the "Loaded refuses" case.
        ++C.LoadedCalls;
        if (C.Min > 100) throw EStreamError("Min out of range");
      });
}

class StreamObject : public ::testing::Test {
 protected:
  void SetUp() override { Register(); }
};

// 0x0000FF is written by its colour name clRed, while 0x123456 has no name and becomes decimal
// 1193046. "グ" is the character code 0x30B0 = 12464, written outside quotes. Children without
// names are written as "object TLine".
const char* const kChartText =
    "object Chart1: TChart\r\n"
    "  Min = -2.500000000000000000\r\n"
    "  Title.Strings = (\r\n"
    "    'first'\r\n"
    "    #12464)\r\n"
    "  object TLine\r\n"
    "    Tag = 3\r\n"
    "    Pen.Width = 2\r\n"
    "    Pen.Color = clRed\r\n"
    "    Shape = shSquare\r\n"
    "    Style = [stBold, stLine]\r\n"
    "    Thickness = 1.5s\r\n"
    "  end\r\n"
    "  object TLine\r\n"
    "    Active = False\r\n"
    "    Pen.Color = 1193046\r\n"
    "    Shape = shRound\r\n"
    "    Thickness = 1.5s\r\n"
    "    Title = 'b'\r\n"
    "  end\r\n"
    "end\r\n";

TEST_F(StreamObject, WritesPropertiesInOrderWithInheritedFirstAndChildrenAfter) {
  TChart C;
  C.Name = "Chart1";
  C.Min = -2.5;
  C.Title = {"first", "グ"};
  auto A = std::make_unique<TLine>();
  A->Tag = 3;
  A->Pen.Width = 2;
  A->Pen.Color = 0x0000FF;
  A->Shape = shSquare;
  A->Style = 1 | 4;
  auto B = std::make_unique<TLine>();
  B->Active = false;
  B->Pen.Color = 0x123456;
  B->Title = "b";
  C.Series.push_back(std::move(A));
  C.Series.push_back(std::move(B));
  EXPECT_EQ(ObjectToText(C), kChartText);
}

// Reading fills the existing chart and creates a TLine for each child line. The read-start and
// loaded hooks each run once, and writing again gives the same text.
TEST_F(StreamObject, ReadsTextIntoAnExistingComponentCreatingChildrenByClassName) {
  TChart C;
  TextToObject(kChartText, C);
  EXPECT_EQ(C.Name, "Chart1");
  EXPECT_EQ(C.Min, -2.5);
  EXPECT_EQ(C.Title, (std::vector<std::string>{"first", "グ"}));
  ASSERT_EQ(C.Series.size(), 2u);
  auto* L = dynamic_cast<TLine*>(C.Series[0].get());
  ASSERT_NE(L, nullptr);
  EXPECT_EQ(L->Pen.Color, 0x0000FF);
  EXPECT_EQ(L->Shape, shSquare);
  EXPECT_EQ(L->Style, 5u);
  EXPECT_EQ(C.ReadStarts, 1);
  EXPECT_EQ(C.LoadedCalls, 1);
  EXPECT_EQ(ObjectToText(C), kChartText);
}

// Each text must throw EStreamError, and nothing in it is silently skipped; 4294967296 is 2^32,
// one past what 32 bits hold.
TEST_F(StreamObject, RefusesWhatDoesNotFit) {
  struct TCase {
    const char* What;
    const char* Text;
  } Cases[] = {
      {"unknown property", "object TChart\n  Max = 1\nend"},
      {"unknown nested property", "object TChart\n  object TLine\n    Pen.Style = 1\n  end\nend"},
      {"string for a real", "object TChart\n  Min = 'x'\nend"},
      {"unknown enumeration value", "object TChart\n  object TLine\n    Shape = shStar\n  end\nend"},
      {"unknown set element", "object TChart\n  object TLine\n    Style = [stWavy]\n  end\nend"},
      {"unknown colour", "object TChart\n  object TLine\n    Pen.Color = clPink\n  end\nend"},
      {"integer beyond int32", "object TChart\n  object TLine\n    Tag = 4294967296\n  end\nend"},
      {"unregistered class", "object TChart\n  object TBar\n  end\nend"},
      {"child that does not fit", "object TChart\n  object TNotASeries\n  end\nend"},
      {"nested object without property", "object TChart\n  object TLine\n    Pen = 1\n  end\nend"},
      {"another class at the root", "object TLine\nend"},
      {"Loaded refuses", "object TChart\n  Min = 200\nend"},
  };
  // A fresh chart for each case, so state left by an earlier failed read cannot affect the next
  // one.
  for (const auto& Case : Cases) {
    TChart C;
    EXPECT_THROW(TextToObject(Case.Text, C), EStreamError) << Case.What;
  }
}

// The binary Data value is parsed and then dropped, so the output keeps only the always-written
// Shape and Thickness.
TEST_F(StreamObject, IgnoredPropertiesAreReadAndNeverWritten) {
  TChart C;
  TextToObject("object TChart\n  object TLine\n    Data = {0102}\n  end\nend", C);
  EXPECT_EQ(ObjectToText(C), "object TChart\r\n  object TLine\r\n    Shape = shRound\r\n    Thickness = 1.5s\r\n  end\r\nend\r\n");
}

TEST_F(StreamObject, CreatesComponentsByClassName) {
  // CreateFromStream builds a new object of the root's class name, and the caller frees it through
  // its class's Destroy.
  TStreamObject Obj = CreateFromStream(TextToComponent(kChartText));
  auto* C = static_cast<TChart*>(Obj.Ptr());
  EXPECT_EQ(C->Series.size(), 2u);
  Obj.Class()->Destroy(Obj.Ptr());
  EXPECT_THROW(CreateFromStream(TextToComponent("object TPen\nend")), EStreamError);  // not a component
}

}  // namespace
