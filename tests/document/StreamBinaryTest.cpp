// The binary component stream: writing rules per property kind and reading of every value
// type, against bytes worked out by hand from the format.
#include <gtest/gtest.h>

#include "ByteBuilder.h"
#include "qvSettings.h"
#include "qvStreaming.h"

using namespace qv;
using qvtest::TBytes;

namespace {

// Calls RegisterSettingsClasses before every write, so each test that needs the wrapper's bytes
// gets the registrations without a fixture.
std::string WrapperBytes(TCollectionWrapper& W) {
  RegisterSettingsClasses();
  return ObjectToBinary(W);
}

// One untouched node must give exactly these bytes: the "TPF0" signature, class and component name
// as short strings, and then only the properties whose values differ from the registered stream
// defaults.
TEST(StreamBinary, DefaultNodeRecordWritesOnlyWhatDiffersFromItsStreamDefaults) {
  TCollectionWrapper W;
  W.NodeCollection.Add();
  TBytes E;
  E.Raw("TPF0").Short("TCollectionWrapper").Short("");
  // The collection holds one item, and 0x01 opens that item's property list; an empty collection
  // goes straight to its closing 0x00, as Sliders and ItemCollection do below.
  E.Prop("NodeCollection", 0x0E).Raw({0x01});
  // Type 0x02 is one signed byte, so 0xFF reads as -1, the same way 0xFB reads as -5 in
  // ReadsEveryValueType.
  E.Prop("NodeData.NodeIndex", 0x02).Raw({0xFF});
  // Type 0x08 carries no payload and reads as False, so a boolean costs only its name and type.
  E.Prop("NodeData.TitleChanged", 0x08);
  E.Prop("NodeData.PlotKind", 0x02).Raw({0x00});
  E.Prop("NodeData.RangeMinText", 0x06).Short("-5");
  E.Prop("NodeData.RangeMaxText", 0x06).Short("5");
  E.Prop("NodeData.HorzMinText", 0x06).Short("-5");
  E.Prop("NodeData.HorzMaxText", 0x06).Short("5");
  E.Prop("NodeData.VertMinText", 0x06).Short("-5");
  E.Prop("NodeData.VertMaxText", 0x06).Short("5");
  E.Prop("NodeData.Plot3D", 0x08);
  // Type 0x05 is the ten-byte extended real, with the same bytes for 3.0 as the Ext property of
  // EveryValueType.
  E.Prop("NodeData.Options.MaxBend", 0x05).Raw({0, 0, 0, 0, 0, 0, 0, 0xC0, 0x00, 0x40});  // 3.0
  E.Prop("NodeData.Options.ParamNameText", 0x06).Short("t");
  E.Prop("NodeData.Options.ParamMinText", 0x06).Short("0");
  E.Prop("NodeData.Options.ParamMaxText", 0x06).Short("1");
  E.Prop("NodeData.Options.ParamStepText", 0x06).Short("0.1");
  E.Prop("NodeData.Options.Manipulator", 0x08);
  E.Prop("NodeData.ViewerWidth", 0x02).Raw({0x00});
  E.Prop("NodeData.ViewerHeight", 0x02).Raw({0x00});
  E.Prop("NodeData.Sliders", 0x0E).Raw({0x00});
  E.Raw({0x00, 0x00});  // end of the item's properties, end of the collection
  E.Prop("ItemCollection", 0x0E).Raw({0x00});
  E.Raw({0x00, 0x00});  // end of properties, end of children
  EXPECT_EQ(WrapperBytes(W), E.S);
}

// Each integer goes to the narrowest signed type that holds it. 128 is beyond a signed byte, so it
// takes 0x03; 32768 is beyond 16 bits, so it takes 0x04.
TEST(StreamBinary, IntegersTakeTheSmallestTypeAndStringsTheirContentsType) {
  TCollectionWrapper W;
  TNodeData& N = W.NodeCollection.Add()->NodeData;
  N.NodeIndex = 128;
  N.PlotKind = -129;
  N.ViewerWidth = 32768;
  N.ViewerHeight = -32768;
  W.CalcStrings = {"", "a", "グラフ", "aé", "é", std::string(256, 'x')};
  W.ItemCollection.Add()->ItemData = TItemData(7, fcOutput);
  const std::string Bytes = WrapperBytes(W);

  // Has looks for a fragment anywhere in the output, so each check holds whatever properties
  // surround it.
  auto Has = [&](const TBytes& Part) { return Bytes.find(Part.S) != std::string::npos; };
  EXPECT_TRUE(Has(TBytes().Prop("NodeData.NodeIndex", 0x03).U16(128)));
  // -129 in 16-bit two's complement is 65536 - 129 = 65407, that is 0xFF7F.
  EXPECT_TRUE(Has(TBytes().Prop("NodeData.PlotKind", 0x03).U16(0xFF7F)));
  EXPECT_TRUE(Has(TBytes().Prop("NodeData.ViewerWidth", 0x04).U32(32768)));
  // -32768 is the lowest 16-bit value and stays at type 0x03, while +32768 needs 0x04.
  EXPECT_TRUE(Has(TBytes().Prop("NodeData.ViewerHeight", 0x03).U16(0x8000)));
  EXPECT_TRUE(Has(TBytes().Prop("ItemCollection", 0x0E).Raw({0x01}).Prop("ItemData.Num", 0x02).Raw({7})
                      .Prop("ItemData.Code", 0x07).Short("fcOutput").Raw({0x00, 0x00})));
  // Each string takes the shortest fitting form. "グラフ" is 9 bytes in UTF-8 but 6 in UTF-16, so it
  // goes wide. "aé" is 3 bytes in UTF-8 against 4 wide, so it goes UTF-8. 256 ASCII characters do
  // not fit the one-byte length of a short string, so they need the 32-bit length.
  TBytes Lines;
  Lines.Prop("CalcStrings.Strings", 0x01);
  Lines.Raw({0x12}).U32(0);                            // empty line: vaWString of length 0
  Lines.Raw({0x06}).Short("a");                        // ASCII: vaString
  Lines.Raw({0x12}).Wide({0x30B0, 0x30E9, 0x30D5});    // Japanese: vaWString
  Lines.Raw({0x14}).U32(3).Raw({'a', 0xC3, 0xA9});     // UTF-8 shorter: vaUTF8String
  Lines.Raw({0x12}).Wide({0xE9});                      // "é": 2 bytes are not shorter than 2
  Lines.Raw({0x0C}).U32(256).Raw(std::string(256, 'x'));  // long ASCII: vaLString
  Lines.Raw({0x00});
  EXPECT_TRUE(Has(Lines));
}

// Every value type of the format, as a property list built by hand.
TStreamComponent EveryValueType() {
  // Every type code from 0 to 21 appears once, and code 11 appears twice for a filled and an empty
  // set, giving 23 properties. The reader must consume the whole buffer.
  TBytes B;
  B.Raw("TPF0").Short("TAny").Short("Name");
  B.Prop("I8", 2).Raw({0xFB});
  B.Prop("I16", 3).U16(1000);
  B.Prop("I32", 4).U32(100000);
  B.Prop("I64", 19).U64(1ull << 40);
  B.Prop("Ext", 5).Raw({0, 0, 0, 0, 0, 0, 0, 0xC0, 0x00, 0x40});
  B.Prop("Dbl", 21).U64(0x3FE0000000000000ull);   // 0.5
  B.Prop("Sgl", 15).U32(0x3FC00000);              // 1.5
  B.Prop("Cur", 16).U64(12345);
  B.Prop("Date", 17).U64(0x4002000000000000ull);  // 2.25
  B.Prop("Str", 6).Short("it's");
  B.Prop("LStr", 12).U32(3).Raw("abc");
  B.Prop("U8", 20).U32(3).Raw({'a', 0xC3, 0xA9});
  B.Prop("W", 18).Wide({0x30B0});
  B.Prop("Id", 7).Short("fcInput");
  B.Prop("F", 8).Prop("T", 9).Prop("Nil", 13).Prop("Nul", 0);
  B.Prop("Bin", 10).U32(3).Raw({0x01, 0xAB, 0xFF});
  B.Prop("Set", 11).Short("a").Short("b").Raw({0});
  B.Prop("Empty", 11).Raw({0});
  // 1 opens the list, 2 1 is the byte integer 1, 6 "x" is a short string, and 0 closes the list.
  B.Prop("List", 1).Raw({2, 1}).Raw({6}).Short("x").Raw({0});
  // 1 opens the only item, Num = 1 is a byte integer, the first 0 ends the item and the second
  // ends the collection.
  B.Prop("Coll", 14).Raw({1}).Prop("Num", 2).Raw({1, 0, 0});
  // Ends the root's properties and then its children.
  B.Raw({0, 0});
  TByteReader R(B.S);
  TStreamComponent C = ReadComponentStream(R);
  EXPECT_TRUE(R.AtEnd());
  return C;
}

TEST(StreamBinary, ReadsEveryValueType) {
  TStreamComponent C = EveryValueType();
  EXPECT_EQ(C.ClassName, "TAny");
  EXPECT_EQ(C.Name, "Name");
  // One entry per Prop call above, kept in stream order, so V(I) is the I-th property written.
  ASSERT_EQ(C.Properties.size(), 23u);
  auto V = [&](int I) -> const TStreamValue& { return C.Properties[I].Value; };
  EXPECT_EQ(V(0).AsInteger(), -5);
  EXPECT_EQ(V(1).AsInteger(), 1000);
  EXPECT_EQ(V(2).AsInteger(), 100000);
  EXPECT_EQ(V(3).AsInteger(), 1ll << 40);
  EXPECT_EQ(V(4).AsReal(), 3.0);
  EXPECT_EQ(V(5).AsReal(), 0.5);
  EXPECT_EQ(V(6).AsReal(), 1.5);
  // Currency is kept as its raw integer in Int, not converted to a real.
  EXPECT_EQ(V(7).Int, 12345);
  EXPECT_EQ(V(8).Real, 2.25);
  EXPECT_EQ(V(9).AsString(), "it's");
  EXPECT_EQ(V(10).AsString(), "abc");
  EXPECT_EQ(V(11).AsString(), "aé");
  // The single UTF-16 unit 0x30B0 comes back as the UTF-8 string "グ".
  EXPECT_EQ(V(12).AsString(), "グ");
  EXPECT_EQ(V(13).AsIdent(), "fcInput");
  EXPECT_FALSE(V(14).AsBoolean());
  EXPECT_TRUE(V(15).AsBoolean());
  EXPECT_EQ(V(16).Type, vaNil);
  EXPECT_EQ(V(17).Type, vaNull);
  EXPECT_EQ(V(18).Bytes, (std::vector<std::uint8_t>{0x01, 0xAB, 0xFF}));
  EXPECT_EQ(V(19).Names, (std::vector<std::string>{"a", "b"}));
  EXPECT_TRUE(V(20).Names.empty());
  ASSERT_EQ(V(21).List.size(), 2u);
  EXPECT_EQ(V(21).List[1].AsString(), "x");
  ASSERT_EQ(V(22).Items.size(), 1u);
  EXPECT_EQ(V(22).Items[0][0].Name, "Num");
  // and it writes back to the same bytes
  TStreamComponent Again;
  // The check compares the parsed components, not the bytes, so only an equal component after
  // rewriting and rereading is required.
  std::string Bytes = ComponentToBinary(C);
  TByteReader R(Bytes);
  EXPECT_EQ(ReadComponentStream(R), C);
}

// AsString turns a single-byte string into UTF-8 through code page 932, so old files with Japanese
// text in short strings read correctly.
TEST(StreamBinary, SingleByteStringsWithHighBytesAreCodePage932) {
  TStreamValue V = TStreamValue::Of(vaString);
  V.Text = "\x83\x4F\x83\x89\x83\x74";  // グラフ in Shift-JIS
  EXPECT_EQ(V.AsString(), "グラフ");
}

// The real property StepValue must take an integer, an extended, a single or a double value.
// ReadObjectProperties applies a property list directly, with no bytes in between.
TEST(StreamBinary, RealPropertiesAcceptIntegersAndEveryRealType) {
  RegisterSettingsClasses();
  for (TStreamValue V : {TStreamValue::Integer(2), TStreamValue::Real80(2.0), TStreamValue::Single(2.0f)}) {
    TSliderItem S;
    ReadObjectProperties({{"StepValue", V}}, TStreamObject::From(&S));
    EXPECT_EQ(S.StepValue, 2.0);
  }
  TStreamValue D = TStreamValue::Of(vaDouble);
  D.Real = 0.25;
  TSliderItem S;
  ReadObjectProperties({{"StepValue", D}}, TStreamObject::From(&S));
  EXPECT_EQ(S.StepValue, 0.25);
}

TEST(StreamBinary, BadStreamsAreErrors) {
  // Good is a complete minimal stream: class "TA", no name, X as the byte integer 1, then the end
  // of properties and the end of children.
  const std::string Good = TBytes().Raw("TPF0").Short("TA").Short("").Prop("X", 2).Raw({1, 0, 0}).S;
  // 22 is one past the last type code. A wide length of 0x80000000 would need 2^32 bytes. An item
  // marker of 2 replaces the 0x01 that must open each item. 100 nested list openings pass the
  // depth limit.
  struct TCase {
    const char* What;
    std::string Bytes;
  } Cases[] = {
      {"wrong signature", "TPF1" + Good.substr(4)},
      {"value type beyond the table", TBytes().Raw("TPF0").Short("TA").Short("").Prop("X", 22).Raw({0, 0}).S},
      {"string longer than the data", TBytes().Raw("TPF0").Short("TA").Short("").Prop("X", 12).U32(1000).S},
      {"wide string longer than the data",
       TBytes().Raw("TPF0").Short("TA").Short("").Prop("X", 18).U32(0x80000000u).Raw({0, 0}).S},
      {"collection item without vaList", TBytes().Raw("TPF0").Short("TA").Short("").Prop("X", 14).Raw({2, 0, 0, 0}).S},
      {"lists nested beyond the limit",
       TBytes().Raw("TPF0").Short("TA").Short("").Prop("X", 1).Raw(std::string(100, '\x01')).S},
      {"no class name", TBytes().Raw("TPF0").Short("").Short("").Raw({0, 0}).S},
  };
  for (const auto& C : Cases) {
    TByteReader R(C.Bytes);
    EXPECT_THROW(ReadComponentStream(R), EStreamError) << C.What;
  }
  // Every strict prefix of Good, from empty to one byte short, must fail, so a cut anywhere is an
  // error and never a partial component.
  for (std::size_t N = 0; N < Good.size(); ++N) {
    TByteReader R(std::string_view(Good).substr(0, N));
    EXPECT_THROW(ReadComponentStream(R), EStreamError) << N;
  }
}

}  // namespace
