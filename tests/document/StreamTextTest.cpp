// The textual form: formatting of every value type, long strings, escapes, the byte-order mark
// rule, and reading text back.
#include <gtest/gtest.h>

#include <cmath>

#include "ByteBuilder.h"
#include "qvStreamData.h"

using namespace qv;
using qvtest::TBytes;

namespace {

// Parses a complete binary stream into a component.
TStreamComponent ReadBytes(const std::string& Bytes) {
  TByteReader R(Bytes);
  return ReadComponentStream(R);
}

TEST(StreamText, FormatsEveryValueType) {
  TBytes B;
  B.Raw("TPF0").Short("TAny").Short("Name");
  B.Prop("I8", 2).Raw({0xFB}).Prop("I16", 3).U16(1000).Prop("I32", 4).U32(100000).Prop("I64", 19).U64(1ull << 40);
  B.Prop("Ext", 5).Raw({0, 0, 0, 0, 0, 0, 0, 0xC0, 0x00, 0x40});
  B.Prop("Dbl", 21).U64(0x3FE0000000000000ull).Prop("Sgl", 15).U32(0x3FC00000);
  B.Prop("Cur", 16).U64(12345).Prop("Date", 17).U64(0x4002000000000000ull);
  B.Prop("Str", 6).Short("it's").Prop("U8", 20).U32(3).Raw({'a', 0xC3, 0xA9}).Prop("W", 18).Wide({0x30B0});
  // A control character is written as a #code outside the quotes, so a tab splits 'a' and 'b'.
  B.Prop("Empty", 6).Short("").Prop("Ctl", 6).Short("a\tb");
  B.Prop("Id", 7).Short("fcInput").Prop("F", 8).Prop("T", 9).Prop("Nil", 13).Prop("Nul", 0);
  B.Prop("Bin", 10).U32(3).Raw({0x01, 0xAB, 0xFF});
  B.Prop("Set", 11).Short("a").Short("b").Raw({0}).Prop("NoSet", 11).Raw({0});
  B.Prop("List", 1).Raw({2, 1}).Raw({6}).Short("x").Raw({0});
  // The first item holds Num = 1 followed by its closing 0. The second item is opened and closed
  // with no properties, and the last 0 ends the collection.
  B.Prop("Coll", 14).Raw({1}).Prop("Num", 2).Raw({1, 0}).Raw({1, 0, 0});
  B.Raw({0});
  // \x05 is the length of the short string "TKind"; the child has an empty name, no properties and
  // no children.
  B.Raw("\x05TKind").Short("").Raw({0, 0});  // one child without name
  // Ends the root's children.
  B.Raw({0});
  const std::string Expected =
      "object Name: TAny\r\n"
      "  I8 = -5\r\n"
      "  I16 = 1000\r\n"
      "  I32 = 100000\r\n"
      "  I64 = 1099511627776\r\n"
      "  Ext = 3.000000000000000000\r\n"
      "  Dbl = 0.500000000000000000\r\n"
      "  Sgl = 1.5s\r\n"
      "  Cur = 12345c\r\n"
      "  Date = 2.25d\r\n"
      "  Str = 'it'#39's'\r\n"
      "  U8 = 'a'#233\r\n"
      "  W = #12464\r\n"
      "  Empty = ''\r\n"
      "  Ctl = 'a'#9'b'\r\n"
      "  Id = fcInput\r\n"
      "  F = False\r\n"
      "  T = True\r\n"
      "  Nil = nil\r\n"
      "  Nul = Null\r\n"
      "  Bin = {01ABFF}\r\n"
      "  Set = [a, b]\r\n"
      "  NoSet = []\r\n"
      "  List = (\r\n"
      "    1\r\n"
      "    'x')\r\n"
      "  Coll = <\r\n"
      "    item\r\n"
      "      Num = 1\r\n"
      "    end\r\n"
      "    item\r\n"
      "    end>\r\n"
      "  object TKind\r\n"
      "  end\r\n"
      "end\r\n";
  const TStreamComponent C = ReadBytes(B.S);
  EXPECT_EQ(ComponentToText(C), Expected);
  // Text read back gives the same text; value types follow the writing rules of their content.
  EXPECT_EQ(ComponentToText(TextToComponent(Expected)), Expected);
}

// Pieces hold at most 64 characters, joined by " +" on indented lines after an empty "S = ". For
// 70 characters that gives 64 and then 6, and the reader joins the pieces back into one string.
TEST(StreamText, LongStringsAreCutInto64CharacterPieces) {
  struct TCase {
    std::string Value;
    std::string Text;
  } Cases[] = {
      {std::string(64, 'a'), "  S = '" + std::string(64, 'a') + "'\r\n"},
      {std::string(70, 'a'), "  S = \r\n    '" + std::string(64, 'a') + "' +\r\n    'aaaaaa'\r\n"},
      // an escaped character counts as one
      {std::string(63, 'a') + "\nb", "  S = \r\n    '" + std::string(63, 'a') + "'#10 +\r\n    'b'\r\n"},
      {std::string(128, 'a'), "  S = \r\n    '" + std::string(64, 'a') + "' +\r\n    '" + std::string(64, 'a') + "'\r\n"},
  };
  for (const auto& C : Cases) {
    // The fields are the class name, the component name, the properties and the children.
    TStreamComponent Comp{"TA", "", {{"S", TStreamValue::String(C.Value)}}, {}};
    const std::string Text = ComponentToText(Comp);
    EXPECT_EQ(Text, "object TA\r\n" + C.Text + "end\r\n");
    EXPECT_EQ(TextToComponent(Text).Properties[0].Value.AsString(), C.Value);
  }
}

// 32 bytes make one line of 64 hex digits. 40 bytes therefore give one full line and 8 bytes on a
// second line, with the opening brace left on the property line.
TEST(StreamText, BinaryOf32BytesOrMoreGoesOnLinesOfItsOwn) {
  TStreamValue V = TStreamValue::Of(vaBinary);
  for (int I = 0; I < 40; ++I) V.Bytes.push_back(static_cast<std::uint8_t>(I));
  const std::string Text = ComponentToText({"TA", "", {{"B", V}}, {}});
  EXPECT_EQ(Text,
            "object TA\r\n  B = {\r\n    000102030405060708090A0B0C0D0E0F101112131415161718191A1B1C1D1E1F\r\n"
            "    2021222324252627}\r\nend\r\n");
  EXPECT_EQ(TextToComponent(Text).Properties[0].Value.Bytes, V.Bytes);
}

// A Japanese string value is written as #codes and stays ASCII, so no mark is added. A non-ASCII
// component name is written as raw UTF-8, so the text starts with the UTF-8 byte-order mark.
TEST(StreamText, ByteOrderMarkOnlyWhenANameIsBeyondAscii) {
  const TStreamComponent Plain{"TA", "", {{"S", TStreamValue::String("グラフ")}}, {}};
  // 9 is the length of "object TA", so this checks that nothing comes before it.
  EXPECT_EQ(ComponentToText(Plain).substr(0, 9), "object TA");
  const TStreamComponent Named{"TA", "グラフ", {}, {}};
  const std::string Text = ComponentToText(Named);
  EXPECT_EQ(Text, "\xEF\xBB\xBFobject グラフ: TA\r\nend\r\n");
  EXPECT_EQ(TextToComponent(Text).Name, "グラフ");
}

// Doubled quotes, "+" joins, #$41 in hex next to #66 in decimal, the hex integer $10 = 16,
// exponents, dotted names, NAN and bare LF line ends must all be read.
TEST(StreamText, ReadsTheWaysOfWritingOtherProgramsUse) {
  const TStreamComponent C = TextToComponent(
      "object A: TB\n  S = 'it''s' + #$41#66\n  N = $10\n  R = -1.5E3\n  P.Q = [x,y]\n  X = NAN\nend\n");
  EXPECT_EQ(C.Name, "A");
  EXPECT_EQ(C.Properties[0].Value.AsString(), "it'sAB");
  EXPECT_EQ(C.Properties[1].Value.AsInteger(), 16);
  EXPECT_EQ(C.Properties[2].Value.AsReal(), -1500.0);
  EXPECT_EQ(C.Properties[3].Name, "P.Q");
  EXPECT_TRUE(std::isnan(C.Properties[4].Value.AsReal()));
}

TEST(StreamText, BadTextsAreErrors) {
  for (const char* Text : {"", "object", "object TA", "object TA\n X = \nend", "object TA\n X = 'open\nend",
                           "object TA\n X = {0}\nend", "object TA\n X = {zz}\nend", "object TA\nend\nend",
                           "object TA\n X = <item>\nend", "object TA\n X = (1\nend", "object TA\n X = #\nend",
                           "object TA\n X = 1e\nend", "object TA\n X = #9999999\nend"})
    EXPECT_THROW(TextToComponent(Text), EStreamError) << Text;
  // A thousand open parentheses must end in EStreamError, since nesting is limited here as it is
  // in the binary reader.
  std::string Deep = "object TA\n X = ";
  Deep += std::string(1000, '(');
  EXPECT_THROW(TextToComponent(Deep), EStreamError);
}

}  // namespace
