// The textual form of component streams, both directions.
#include <charconv>
#include <cmath>
#include <cstring>

#include "qvStreamData.h"

namespace qv {

namespace {

// Each new line of a long string starts once at least 64 UTF-16 units have been written since the
// previous break. A quoted character and a #n code both count as one unit.
constexpr std::size_t kStringPiece = 64;  // characters per line of a long string
// This gives 64 hex digits per line. Data of 32 bytes or more puts every group of 32 on its own
// line.
constexpr std::size_t kBinaryLine = 32;   // bytes per line of binary data

// --- writing ---------------------------------------------------------------------------------

// The shortest decimal form that reads back to the same value, with "E" exponents.
template <class F>
std::string ShortestText(F Value) {
  // Words are used because to_chars would give lower-case "nan" and "inf". The parser takes "NAN",
  // "INF" and, with the s or d suffix appended, "NANs", "INFd" and so on. It reads "-INF" with a
  // suffix through its number path.
  if (std::isnan(Value)) return "NAN";
  if (std::isinf(Value)) return Value < 0 ? "-INF" : "INF";
  char Buf[64];
  // Without a format argument, to_chars gives the shortest text that reads back exactly and picks
  // fixed or exponent notation. 64 characters are enough for any double or float.
  auto R = std::to_chars(Buf, Buf + sizeof Buf, Value);
  std::string S(Buf, R.ptr);
  // The exponent is rewritten without "+" and leading zeros. For example, "1e-07" becomes "1E-7"
  // and "1e+20" becomes "1E20"; an all-zero exponent becomes "E0".
  const std::size_t E = S.find('e');
  if (E == std::string::npos) return S;
  std::string Mant = S.substr(0, E), Exp = S.substr(E + 1);
  const bool Neg = Exp[0] == '-';
  std::size_t D = Exp.find_first_not_of("+-0");
  return Mant + "E" + (Neg ? "-" : "") + (D == std::string::npos ? "0" : Exp.substr(D));
}

// Appends the text of a component tree to Out. FLevel is the current depth, written as two blanks
// per level. Each property goes on its own line before the child objects, which matches the order
// the parser requires.
class TTextWriter {
 public:
  std::string Out;

  void Component(const TStreamComponent& C) {
    Indent();
    Out += "object ";
    // Without a name the header is "object TClass". The parser then takes the single identifier as
    // the class name.
    if (!C.Name.empty()) Out += C.Name + ": ";
    Out += C.ClassName + "\r\n";
    // Properties and children are written one level deeper than their "object" and "end" lines.
    ++FLevel;
    for (const TStreamProperty& P : C.Properties) Property(P);
    for (const TStreamComponent& Child : C.Children) Component(Child);
    --FLevel;
    Indent();
    Out += "end\r\n";
  }

 private:
  void Indent() { Out.append(std::size_t(FLevel) * 2, ' '); }
  // Continuation lines of a multi-line value start at the current level.
  void NewLine() {
    Out += "\r\n";
    Indent();
  }

  void Property(const TStreamProperty& P) {
    Indent();
    Out += P.Name + " = ";
    Value(P.Value);
    Out += "\r\n";
  }

  // Quotes runs of printable ASCII other than the apostrophe and writes every other UTF-16 unit as
  // a decimal #n code, so the result is always ASCII. An apostrophe becomes #39 and a surrogate
  // pair becomes two codes, which the parser joins back into one pair.
  void String(const std::u16string& W) {
    const std::size_t L = W.size();
    if (L == 0) {
      Out += "''";
      return;
    }
    // Continuation lines are indented one level deeper than the property they belong to.
    ++FLevel;
    // A string longer than one line starts on its own line after "=".
    if (L > kStringPiece) NewLine();
    std::size_t I = 0, K = 0;
    auto Plain = [&](std::size_t At) { return W[At] >= u' ' && W[At] != u'\'' && W[At] <= 127; };
    // Each pass writes one quoted run, cut off so the line stays within 64 units, or one #n code.
    // For 70 plain characters this writes a new line, 64 quoted, " +", a new line, then the last
    // 6.
    do {
      bool LineBreak = false;
      if (Plain(I)) {
        const std::size_t J = I;
        do ++I;
        while (I < L && Plain(I) && I - K < kStringPiece);
        LineBreak = I - K >= kStringPiece;
        Out += '\'';
        for (std::size_t X = J; X < I; ++X) Out += static_cast<char>(W[X]);
        Out += '\'';
      } else {
        Out += '#' + std::to_string(static_cast<unsigned>(W[I]));
        ++I;
        LineBreak = I - K >= kStringPiece;
      }
      // The check on I < L keeps a " +" from following the final piece.
      if (LineBreak && I < L) {
        Out += " +";
        NewLine();
        K = I;
      }
    } while (I < L);
    --FLevel;
  }

  // Writes two upper-case hex digits per byte. Fewer than 32 bytes stay on the brace line, so
  // three bytes give "{0A0B0C}" and no bytes give "{}". Otherwise each group starts a new line and
  // "}" follows the last digits.
  void Binary(const std::vector<std::uint8_t>& Bytes) {
    static const char Hex[] = "0123456789ABCDEF";
    Out += '{';
    ++FLevel;
    const bool MultiLine = Bytes.size() >= kBinaryLine;
    for (std::size_t I = 0; I < Bytes.size(); I += kBinaryLine) {
      if (MultiLine) NewLine();
      for (std::size_t K = I; K < I + kBinaryLine && K < Bytes.size(); ++K) {
        Out += Hex[Bytes[K] >> 4];
        Out += Hex[Bytes[K] & 15];
      }
    }
    --FLevel;
    Out += '}';
  }

  // Writes a single value at the current position. Lists and collections open a deeper level, and
  // each element or item starts on a new line.
  void Value(const TStreamValue& V) {
    switch (V.Type) {
      case vaList:
        Out += '(';
        ++FLevel;
        for (const TStreamValue& E : V.List) {
          NewLine();
          Value(E);
        }
        --FLevel;
        Out += ')';
        break;
      case vaInt8: case vaInt16: case vaInt32: case vaInt64:
        Out += std::to_string(V.Int);
        break;
      case vaExtended: Out += ExtendedToText(V.Ext); break;
      // A vaDouble is written in the same notation as a vaExtended, with no suffix, so the text
      // does not tell the two apart.
      case vaDouble: Out += ExtendedToText(ExtendedFromDouble(V.Real)); break;
      // Narrowing to float first gives the shortest text of the stored float rather than of its
      // widened double.
      case vaSingle: Out += ShortestText(static_cast<float>(V.Real)) + "s"; break;
      case vaDate: Out += ShortestText(V.Real) + "d"; break;
      // The text holds the raw count of 1/10000 units. The parser rounds the number before the "c"
      // back into Int unchanged.
      case vaCurrency: Out += std::to_string(V.Int) + "c"; break;
      case vaFalse: Out += "False"; break;
      case vaTrue: Out += "True"; break;
      case vaNil: Out += "nil"; break;
      case vaNull: Out += "Null"; break;
      case vaIdent: Out += V.Text; break;
      case vaString: case vaLString: case vaUTF8String: case vaWString:
        // All string kinds are written alike. On reading, TStreamValue::String picks the kind
        // again from the content, so the stored kind is not kept. vaWString is passed as stored,
        // which preserves its code units.
        String(V.Type == vaWString ? V.Wide : Utf8ToUtf16(V.AsString()));
        break;
      case vaBinary: Binary(V.Bytes); break;
      // Sets are written as "[a, b]", and an empty set as "[]".
      case vaSet:
        Out += '[';
        for (std::size_t I = 0; I < V.Names.size(); ++I) Out += (I ? ", " : "") + V.Names[I];
        Out += ']';
        break;
      // Each item becomes "item", its properties one level deeper, then "end". The closing ">"
      // follows the last "end" on the same line, and an empty collection is "<>".
      case vaCollection:
        Out += '<';
        ++FLevel;
        for (const auto& Item : V.Items) {
          NewLine();
          Out += "item\r\n";
          ++FLevel;
          for (const TStreamProperty& P : Item) Property(P);
          --FLevel;
          Indent();
          Out += "end";
        }
        --FLevel;
        Out += '>';
        break;
    }
  }

  int FLevel = 0;
};

// True when any byte is 0x80 or above, which covers any non-ASCII UTF-8 text.
bool NonAscii(std::string_view S) {
  for (unsigned char C : S)
    if (C >= 0x80) return true;
  return false;
}

// Declared early because lists and collections make these checks call each other.
bool ValueHasNonAsciiName(const TStreamValue& V);

bool PropsHaveNonAsciiName(const std::vector<TStreamProperty>& Props) {
  for (const TStreamProperty& P : Props)
    if (NonAscii(P.Name) || ValueHasNonAsciiName(P.Value)) return true;
  return false;
}

// Only identifiers, set names and property names count. String values never need the byte-order
// mark because they are written as ASCII with #n codes.
bool ValueHasNonAsciiName(const TStreamValue& V) {
  if (V.Type == vaIdent) return NonAscii(V.Text);
  for (const std::string& N : V.Names)
    if (NonAscii(N)) return true;
  for (const TStreamValue& E : V.List)
    if (ValueHasNonAsciiName(E)) return true;
  for (const auto& Item : V.Items)
    if (PropsHaveNonAsciiName(Item)) return true;
  return false;
}

// Names are written as raw UTF-8 bytes. This check decides whether ComponentToText puts a
// byte-order mark first.
bool HasNonAsciiName(const TStreamComponent& C) {
  if (NonAscii(C.ClassName) || NonAscii(C.Name) || PropsHaveNonAsciiName(C.Properties)) return true;
  for (const TStreamComponent& Child : C.Children)
    if (HasNonAsciiName(Child)) return true;
  return false;
}

// --- reading ---------------------------------------------------------------------------------

enum class TTok { Eof, Ident, Number, String, Symbol };

// A recursive-descent parser with one token of lookahead. FTok and FToken hold the current token
// (FWide holds its text for strings), and Next reads the following one. Depth checks nesting, and
// FValues counts objects, values, items and set names against the stream limits.
class TTextParser {
 public:
  explicit TTextParser(std::string_view Text) : FText(Text) {
    if (FText.substr(0, 3) == "\xEF\xBB\xBF") FText.remove_prefix(3);
    Next();
  }

  // The keywords "object", "inherited" and "inline" are read alike. The header is either "Name:
  // TClass" or just "TClass". Properties come first, then children at Depth + 1, up to "end".
  TStreamComponent Object(int Depth) {
    Enter(Depth);
    if (!(IsIdent("object") || IsIdent("inherited") || IsIdent("inline")))
      Fail("\"object\" is expected");
    Next();
    TStreamComponent C;
    std::string First = ExpectIdent();
    if (IsSymbol(':')) {
      Next();
      C.Name = std::move(First);
      C.ClassName = ExpectIdent();
    } else {
      C.ClassName = std::move(First);
    }
    // At the end of the text this loop cannot spin forever. Property then fails with "an
    // identifier is expected".
    while (!IsIdent("end")) {
      if (IsIdent("object") || IsIdent("inherited") || IsIdent("inline")) {
        C.Children.push_back(Object(Depth + 1));
      } else {
        // The binary form keeps all properties before the children, so a later property has
        // nowhere to go.
        if (!C.Children.empty()) Fail("a property follows a child object");
        C.Properties.push_back(Property(Depth));
      }
    }
    Next();
    return C;
  }

  void ExpectEnd() {
    if (FTok != TTok::Eof) Fail("text follows the last \"end\"");
  }

 private:
  [[noreturn]] void Fail(const std::string& What) const {
    std::size_t Line = 1;
    for (std::size_t I = 0; I < FTokStart && I < FText.size(); ++I) Line += FText[I] == '\n';
    throw EStreamError("line " + std::to_string(Line) + ": " + What);
  }

  // Every object, value and collection item passes through here, so one counter bounds the whole
  // text.
  void Enter(int Depth) {
    if (Depth > kMaxStreamDepth) Fail("the text is nested too deeply");
    if (++FValues > kMaxStreamValues) Fail("the text holds too many values");
  }

  bool IsIdent(std::string_view S) const { return FTok == TTok::Ident && FToken == S; }
  bool IsSymbol(char C) const { return FTok == TTok::Symbol && FToken.size() == 1 && FToken[0] == C; }
  void ExpectSymbol(char C) {
    if (!IsSymbol(C)) Fail(std::string("\"") + C + "\" is expected");
    Next();
  }
  std::string ExpectIdent() {
    if (FTok != TTok::Ident) Fail("an identifier is expected");
    std::string S = FToken;
    Next();
    return S;
  }

  // A dotted path such as "NodeData.Options.Tag" arrives as one identifier token, because '.' is
  // an identifier character.
  TStreamProperty Property(int Depth) {
    TStreamProperty P;
    P.Name = ExpectIdent();
    // Names longer than 255 bytes are refused.
    if (P.Name.size() > 255) Fail("a property name is too long");
    ExpectSymbol('=');
    // Values sit one level below the property that holds them.
    P.Value = Value(Depth + 1);
    return P;
  }

  TStreamValue Value(int Depth) {
    Enter(Depth);
    switch (FTok) {
      case TTok::Number: {
        TStreamValue V = NumberValue();
        Next();
        return V;
      }
      // The lexer has already joined adjacent quoted pieces and #n codes. Here only pieces joined
      // by "+", possibly across lines, are concatenated.
      case TTok::String: {
        std::u16string W = FWide;
        Next();
        while (IsSymbol('+')) {
          Next();
          if (FTok != TTok::String) Fail("a string is expected after \"+\"");
          W += FWide;
          Next();
        }
        return TStreamValue::String(Utf16ToUtf8(W));
      }
      case TTok::Ident: {
        TStreamValue V = IdentValue(FToken);
        Next();
        return V;
      }
      case TTok::Symbol:
        break;
      case TTok::Eof:
        Fail("a value is expected");
    }
    // A symbol token is always one character, so FToken[0] is the whole token.
    const char C = FToken[0];
    if (C == '[') return SetValue();
    if (C == '(') {
      Next();
      TStreamValue V = TStreamValue::Of(vaList);
      while (!IsSymbol(')')) V.List.push_back(Value(Depth + 1));
      Next();
      return V;
    }
    // Each item counts as a value one level deeper. Its properties are parsed at that depth, so
    // their values sit two levels below the collection.
    if (C == '<') {
      Next();
      TStreamValue V = TStreamValue::Of(vaCollection);
      while (!IsSymbol('>')) {
        Enter(Depth + 1);
        if (!IsIdent("item")) Fail("\"item\" is expected");
        Next();
        std::vector<TStreamProperty>& Item = V.Items.emplace_back();
        while (!IsIdent("end")) Item.push_back(Property(Depth + 1));
        Next();
      }
      Next();
      return V;
    }
    if (C == '{') return BinaryValue();
    Fail("a value is expected");
  }

  // Keywords match exactly, including case. Unsuffixed NAN and INF become vaExtended values.
  // Negative infinity never arrives here, because a sign before "INF" is read as a number token.
  TStreamValue IdentValue(const std::string& S) const {
    if (S == "False") return TStreamValue::Of(vaFalse);
    if (S == "True") return TStreamValue::Of(vaTrue);
    if (S == "nil") return TStreamValue::Of(vaNil);
    if (S == "Null") return TStreamValue::Of(vaNull);
    // The parameter is a double, so NAN and INFINITY are widened and then stored by NonFinite for
    // the requested kind.
    if (S == "NAN" || S == "INF") return NonFinite(S == "NAN" ? NAN : INFINITY, vaExtended);
    if (S == "NANs" || S == "INFs") return NonFinite(S == "NANs" ? NAN : INFINITY, vaSingle);
    if (S == "NANd" || S == "INFd") return NonFinite(S == "NANd" ? NAN : INFINITY, vaDate);
    if (S.size() > 255) Fail("an identifier is too long");
    return TStreamValue::Ident(S);
  }

  // Only vaExtended keeps its value in Ext. Single and date values keep it in Real.
  static TStreamValue NonFinite(double D, TValueType Type) {
    TStreamValue V = TStreamValue::Of(Type);
    if (Type == vaExtended) V.Ext = ExtendedFromDouble(D);
    else V.Real = D;
    return V;
  }

  // Names are separated by commas. "[a,]" fails because ExpectIdent then meets "]".
  TStreamValue SetValue() {
    Next();
    TStreamValue V = TStreamValue::Of(vaSet);
    while (!IsSymbol(']')) {
      if (!V.Names.empty()) ExpectSymbol(',');
      std::string N = ExpectIdent();
      if (N.size() > 255) Fail("an identifier is too long");
      // Each name counts toward the value limit, like any other value.
      if (++FValues > kMaxStreamValues) Fail("the text holds too many values");
      V.Names.push_back(std::move(N));
    }
    Next();
    return V;
  }

  // Scans the raw text after "{" directly, because the tokenizer would read digit groups such as
  // "0A" or "FF" as numbers or identifiers.
  TStreamValue BinaryValue() {
    // Hex digits up to "}", blanks and line ends allowed between them.
    TStreamValue V = TStreamValue::Of(vaBinary);
    // Half holds the first digit of a pair, or -1 when no digit is pending.
    int Half = -1;
    std::size_t I = FPos;
    for (; I < FText.size() && FText[I] != '}'; ++I) {
      const char C = FText[I];
      if (C == ' ' || C == '\t' || C == '\r' || C == '\n') continue;
      int D = C >= '0' && C <= '9' ? C - '0' : C >= 'A' && C <= 'F' ? C - 'A' + 10
            : C >= 'a' && C <= 'f' ? C - 'a' + 10 : -1;
      if (D < 0) Fail("a hexadecimal digit is expected");
      if (Half < 0) {
        Half = D;
      } else {
        // For example, the digits "A" and "5" give the byte 0xA5.
        V.Bytes.push_back(static_cast<std::uint8_t>(Half << 4 | D));
        Half = -1;
      }
    }
    // Running out of text before "}" is an error.
    if (I >= FText.size()) Fail("\"}\" is expected");
    if (Half >= 0) Fail("binary data has an odd number of digits");
    // Moves past "}" before reading the next token normally.
    FPos = I + 1;
    Next();
    return V;
  }

  // Strips a final s, c or d suffix, then chooses the value kind. "$" means a hex integer, plain
  // digits mean an integer sized by TStreamValue::Integer, and '.', e or E without a suffix means
  // vaExtended. The suffix s gives a single, d a date and c a rounded currency count.
  TStreamValue NumberValue() const {
    std::string_view S = FToken;
    char Suffix = 0;
    if (!S.empty() && (S.back() == 's' || S.back() == 'c' || S.back() == 'd')) {
      Suffix = S.back();
      S.remove_suffix(1);
    }
    if (S == "-INF" || S == "+INF") {
      const double D = S[0] == '-' ? -INFINITY : INFINITY;
      return NonFinite(D, Suffix == 's' ? vaSingle : Suffix == 'd' ? vaDate : vaExtended);
    }
    std::string_view Body = S;
    const bool Neg = !Body.empty() && Body[0] == '-';
    if (!Body.empty() && (Body[0] == '-' || Body[0] == '+')) Body.remove_prefix(1);
    // "-$FF" gives -255. A lone "$" is refused because it has no digits.
    if (!Body.empty() && Body[0] == '$') {  // hexadecimal integer
      std::uint64_t U = 0;
      auto R = std::from_chars(Body.data() + 1, Body.data() + Body.size(), U, 16);
      if (Suffix || R.ec != std::errc() || R.ptr != Body.data() + Body.size() || Body.size() == 1)
        Fail("bad number " + FToken);
      return TStreamValue::Integer(Neg ? -static_cast<std::int64_t>(U) : static_cast<std::int64_t>(U));
    }
    // The hex case is handled first because hex digits can contain 'E'.
    const bool IsReal = S.find_first_of(".eE") != std::string_view::npos;
    if (Suffix == 0 && !IsReal) {
      std::int64_t I = 0;
      // from_chars rejects a leading '+', so it is skipped. A value outside the int64 range fails
      // as out of range.
      auto R = std::from_chars(S.data() + (S[0] == '+'), S.data() + S.size(), I);
      if (R.ec != std::errc() || R.ptr != S.data() + S.size()) Fail("bad number " + FToken);
      return TStreamValue::Integer(I);
    }
    if (Suffix == 0) {
      TStreamValue V = TStreamValue::Of(vaExtended);
      if (!ExtendedFromText(S, V.Ext)) Fail("bad number " + FToken);
      return V;
    }
    // from_chars does not take a leading '+', so it is removed for the real conversions too.
    std::string_view F = S[0] == '+' ? S.substr(1) : S;
    if (Suffix == 's') {
      float X = 0;
      auto R = std::from_chars(F.data(), F.data() + F.size(), X);
      // Only text that is not fully consumed, or another error, fails here; a result out of range
      // does not.
      if (R.ptr != F.data() + F.size() || (R.ec != std::errc() && R.ec != std::errc::result_out_of_range))
        Fail("bad number " + FToken);
      return TStreamValue::Single(X);
    }
    double X = 0;
    auto R = std::from_chars(F.data(), F.data() + F.size(), X);
    if (R.ptr != F.data() + F.size() || (R.ec != std::errc() && R.ec != std::errc::result_out_of_range))
      Fail("bad number " + FToken);
    TStreamValue V = TStreamValue::Of(Suffix == 'd' ? vaDate : vaCurrency);
    if (Suffix == 'd') {
      V.Real = X;
    } else {
      // The magnitude must be below 9.2e18 so that llround fits in int64. The negated comparison
      // also rejects NaN.
      if (!(std::fabs(X) < 9.2e18)) Fail("bad number " + FToken);
      V.Int = static_cast<std::int64_t>(std::llround(X));
    }
    return V;
  }

  // --- tokens ---------------------------------------------------------------------------------

  static bool IdentStart(unsigned char C) {
    // Bytes from 0x80 start identifiers, so UTF-8 names are read as single identifiers.
    return (C >= 'A' && C <= 'Z') || (C >= 'a' && C <= 'z') || C == '_' || C >= 0x80;
  }
  // '.' is part of identifiers so that dotted property paths form one token.
  static bool IdentChar(unsigned char C) { return IdentStart(C) || (C >= '0' && C <= '9') || C == '.'; }
  static bool Digit(char C) { return C >= '0' && C <= '9'; }

  // Skips blanks and line ends, then records where the token starts for error lines. It reads an
  // identifier, a number, a string or a one-character symbol. A number starts with a digit or "$",
  // or with a sign followed by a digit, "$" or "INF".
  void Next() {
    while (FPos < FText.size() && (FText[FPos] == ' ' || FText[FPos] == '\t' || FText[FPos] == '\r' ||
                                   FText[FPos] == '\n'))
      ++FPos;
    FTokStart = FPos;
    FToken.clear();
    if (FPos >= FText.size()) {
      FTok = TTok::Eof;
      return;
    }
    const auto C = static_cast<unsigned char>(FText[FPos]);
    if (IdentStart(C)) {
      while (FPos < FText.size() && IdentChar(static_cast<unsigned char>(FText[FPos]))) ++FPos;
      FTok = TTok::Ident;
      FToken = FText.substr(FTokStart, FPos - FTokStart);
      return;
    }
    // The number then runs over letters and digits, so a suffix is included. It also takes '.' and
    // a sign after e or E, which makes "1.5E-3" a single token.
    if (Digit(C) || C == '$' || ((C == '-' || C == '+') && FPos + 1 < FText.size() &&
                                 (Digit(FText[FPos + 1]) || FText[FPos + 1] == '$' ||
                                  FText.substr(FPos + 1, 3) == "INF"))) {
      ++FPos;
      while (FPos < FText.size()) {
        const char D = FText[FPos];
        // FPos is past the token start here, so reading the previous character stays in range. A
        // hex token never takes a sign, because its E is a digit.
        const bool ExpSign = (D == '-' || D == '+') && (FText[FPos - 1] == 'e' || FText[FPos - 1] == 'E') &&
                             FText[FTokStart] != '$';
        if (!(std::isalnum(static_cast<unsigned char>(D)) || D == '.' || ExpSign)) break;
        ++FPos;
      }
      FTok = TTok::Number;
      FToken = FText.substr(FTokStart, FPos - FTokStart);
      if (FToken.size() > 1200) Fail("a number is too long");
      return;
    }
    if (C == '\'' || C == '#') {
      StringToken();
      return;
    }
    // Any other character, including ones the grammar never uses, becomes a symbol. The callers
    // reject it.
    FTok = TTok::Symbol;
    FToken = std::string(1, static_cast<char>(C));
    ++FPos;
  }

  // Pieces 'text' (with '' for an apostrophe) and #n / #$h character codes, adjacent.
  void StringToken() {
    // Reads adjacent pieces with no blanks between them. Quoted bytes gather in Run as UTF-8 and
    // are converted when a code follows or at the end, which keeps the pieces in order.
    FTok = TTok::String;
    FWide.clear();
    std::string Run;
    auto Flush = [&] {
      FWide += Utf8ToUtf16(Run);
      Run.clear();
    };
    // A doubled apostrophe inside quotes gives one apostrophe. A line end or the end of the text
    // inside quotes is an error.
    while (FPos < FText.size() && (FText[FPos] == '\'' || FText[FPos] == '#')) {
      if (FText[FPos] == '\'') {
        ++FPos;
        for (;;) {
          if (FPos >= FText.size() || FText[FPos] == '\r' || FText[FPos] == '\n') Fail("unterminated string");
          if (FText[FPos] == '\'') {
            if (FPos + 1 < FText.size() && FText[FPos + 1] == '\'') {
              Run += '\'';
              FPos += 2;
              continue;
            }
            ++FPos;
            break;
          }
          Run += FText[FPos++];
        }
      } else {
        ++FPos;
        // "#$" reads hex digits and "#" alone reads decimal digits only.
        const bool Hex = FPos < FText.size() && FText[FPos] == '$';
        if (Hex) ++FPos;
        std::size_t Start = FPos;
        while (FPos < FText.size() && std::isxdigit(static_cast<unsigned char>(FText[FPos])) &&
               (Hex || Digit(FText[FPos])))
          ++FPos;
        std::uint32_t Code = 0;
        auto R = std::from_chars(FText.data() + Start, FText.data() + FPos, Code, Hex ? 16 : 10);
        // The error covers three cases: no digits, a value too large for uint32, or a code above
        // U+10FFFF.
        if (Start == FPos || R.ec != std::errc() || Code > 0x10FFFF) Fail("bad character code");
        // Pending quoted text goes first so the code lands after it.
        Flush();
        // Codes above the BMP become a surrogate pair. #128512 (0x1F600) leaves 0xF600, which
        // gives 0xD83D and 0xDE00. Smaller codes, including lone surrogates, are stored as one
        // unit.
        if (Code >= 0x10000) {
          Code -= 0x10000;
          FWide += static_cast<char16_t>(0xD800 | Code >> 10);
          FWide += static_cast<char16_t>(0xDC00 | (Code & 0x3FF));
        } else {
          FWide += static_cast<char16_t>(Code);
        }
      }
    }
    Flush();
  }

  // The parser works on a view, so the text passed in must outlive it.
  std::string_view FText;
  std::size_t FPos = 0, FTokStart = 0;
  TTok FTok = TTok::Eof;
  std::string FToken;
  std::u16string FWide;
  // Shared by Enter and SetValue for the whole text.
  std::size_t FValues = 0;
};

}  // namespace

// The byte-order mark is placed before the tree is written.
std::string ComponentToText(const TStreamComponent& Component) {
  TTextWriter W;
  if (HasNonAsciiName(Component)) W.Out = "\xEF\xBB\xBF";
  W.Component(Component);
  return W.Out;
}

// Parses exactly one object at depth 0. Anything after its "end" is an error.
TStreamComponent TextToComponent(std::string_view Text) {
  TTextParser P(Text);
  TStreamComponent C = P.Object(0);
  P.ExpectEnd();
  return C;
}

}  // namespace qv
