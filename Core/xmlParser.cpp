// The XML dialect reader: file joining, tag/name/text reading and the element walk.
#include "Core/xmlParser.h"

#include <string_view>
#include <utility>
#include <vector>

#include "Core/Assert.h"
#include "Core/Database.h"
#include "Core/Print.h"
#include "Core/Vector4.h"
#include "Core/Xml/FindByte.h"
#include "Core/Xml/MarkWindow.h"
#include "Core/Xml/NumberText.h"
#include "Core/Xml/StreamNumberReader.h"
#include "Platform/Files/TextFileReader.h"
#include "Platform/Math/Math.h"

using namespace DirectX;

namespace {

// Picked by length first: every name of the dialect is the only one, or one of two, of its length.
// Inline at every use: it runs for every start tag, and a call would cost about as much as the
// comparisons it makes (400,000 instructions of a 1 MB level).
[[gnu::always_inline]] inline unsigned TypeOfName(std::string_view name) {
  switch (name.size()) {
    case 3: return name == "int" ? INT_TYPE : ERROR_TYPE;
    case 4: return name == "vec4" ? VEC4_TYPE : name == "char" ? CHAR_TYPE : ERROR_TYPE;
    case 5: return name == "float" ? FLOAT_TYPE : ERROR_TYPE;
    case 6: return name == "double" ? DOUBLE_TYPE : name == "string" ? STRING_TYPE : ERROR_TYPE;
    case 8: return name == "Database" ? DATABASE_TYPE : name == "xmfloat4" ? XMFLOAT4_TYPE : ERROR_TYPE;
    case 9: return name == "xmmatrix4" ? XMMATRIX4_TYPE : ERROR_TYPE;
    case 11: return name == "std::vector" ? STD_VECTOR_TYPE : ERROR_TYPE;
    default: return ERROR_TYPE;
  }
}

std::string_view TrimSpacesAndTabs(std::string_view line) {
  const std::size_t first = line.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const std::size_t last = line.find_last_not_of(" \t");
  return line.substr(first, last - first + 1);
}

// Reads one value the way formatted stream extraction does; a field that does not read is 0.
// Inline at every use, so a vector's components are read one after another with the reader's
// position kept in a register.
template <class T>
[[gnu::always_inline]] inline T ReadValue(StreamNumberReader& in) {
  T value{};
  in.Read(value);
  return value;
}

// Adds the converted value under `name`, whose key id is `id` (or Database::kInternName). False
// when a number element's text did not read whole (the value is added all the same).
bool AddTypedValueWithId(unsigned type, std::string_view name, unsigned id, std::string_view text, Database* db);

}  // namespace

void XmlParser::SetText(std::string text, std::string sourceName) {
  sText_ = std::move(text);
  uPosition_ = 0;
  sSourceName_ = std::move(sourceName);
}

void XmlParser::ReadFile(const std::string& path) {
  std::vector<std::string> lines;
  if (!ReadTextLines(path, &lines)) {
    const std::string details = "Missing File" + path;
    ReportAssertion("true", details.c_str(), __FILE__, __LINE__);
    return;
  }
  sSourceName_ = path;
  bool inComment = false;
  for (const std::string& line : lines) {
    if (line.empty()) continue;
    if (line.find("<!--") != std::string::npos) {
      inComment = true;
    } else if (!inComment) {
      sText_ += TrimSpacesAndTabs(line);
    }
    if (line.find("-->") != std::string::npos) inComment = false;
  }
}

void XmlParser::FailMalformed() {
  const std::string details = "Error Type in XML (" + sSourceName_ + ")";
  const unsigned type = ERROR_TYPE;
  HP_FAIL_IF(type == ERROR_TYPE, details.c_str());
  uPosition_ = sText_.size();  // nothing more is read from a broken text
}

namespace {

// The tag at `at`: END_TYPE for an end tag (consumed through its '>'), the element type for a
// start tag (consumed through its type name and the byte after it), ERROR_TYPE when malformed.
// The scanners take the text and position as locals of the caller's loop: kept in members, both
// would be read again after every byte the loop stores into a value.
inline unsigned ReadTag(std::string_view text, std::size_t& at) {
  const std::size_t size = text.size();
  if (at + 1 < size && text[at] == '<' && text[at + 1] == '/') {
    const std::size_t close = FindByte(text, '>', at);
    if (close == std::string_view::npos) return ERROR_TYPE;
    at = close + 1;
    return END_TYPE;
  }
  // One pass: the opening '<'s, then the type name up to its space.
  std::size_t start = at;
  while (start < size && text[start] == '<') ++start;
  if (start >= size) return ERROR_TYPE;
  const std::size_t space = FindByte(text, ' ', start);
  if (space == std::string_view::npos) return ERROR_TYPE;
  // Past the type name and one byte more, counted from the tag's first '<'.
  const std::size_t length = space - start;
  at = at + length + 2 < size ? at + length + 2 : size;
  return TypeOfName(std::string_view(text.data() + start, length));
}

// The first quoted string from `at`, consumed with the byte after its closing quote (the tag's
// '>'); false when there is none.
inline bool ReadName(std::string_view text, std::size_t& at, std::string_view& name) {
  const std::size_t open = FindByte(text, '"', at);
  const std::size_t close = open == std::string_view::npos ? open : FindByte(text, '"', open + 1);
  if (close == std::string_view::npos) return false;
  at = close + 2 < text.size() ? close + 2 : text.size();
  name = std::string_view(text.data() + open + 1, close - open - 1);
  return true;
}

// The text from `at` up to the next '<' (or the end), consumed.
inline std::string_view ReadText(std::string_view text, std::size_t& at) {
  const std::size_t from = at;
  std::size_t end = FindByte(text, '<', from);
  if (end == std::string_view::npos) end = text.size();
  at = end;
  return std::string_view(text.data() + from, end - from);
}

// What ReadElementFromMarks read of one element.
struct MarkedRead {
  unsigned uType_ = ERROR_TYPE;
  std::string_view sName_;
  std::string_view sValue_;
  bool bValueRead_ = false;  // a value element's text was read too
  bool bEndRead_ = false;    // and its end tag after it
};

// The type of a start tag whose type name starts at `p` (at least nine readable bytes), with
// the offset of the space after the name, for the names files use most; ERROR_TYPE for any other,
// which the byte-by-byte path then reads. Those names are told apart by their first letter, which
// gives the length to check; no byte of them is a space, so the space after one is the tag's first.
inline unsigned CommonTypeAt(const char* p, std::size_t& space) {
  switch (p[0]) {
    case 'D': space = 8; break;  // Database
    case 'd':                    // double
    case 's': space = 6; break;  // string
    case 'f': space = 5; break;  // float
    case 'v': space = 4; break;  // vec4
    case 'i': space = 3; break;  // int
    default: return ERROR_TYPE;
  }
  return p[space] == ' ' ? TypeOfName(std::string_view(p, space)) : ERROR_TYPE;
}

// ReadTag, then ReadName for a start tag, read from the marks of the 64 bytes from its '<' when
// they settle them (almost every element of a level); for a value element also ReadText and,
// when it follows at once, the end tag. False, with nothing consumed, when the marks do not
// settle the tag and name: the caller then reads from the same position byte by byte, which also
// reports what is malformed.
inline bool ReadElementFromMarks(std::string_view text, MarkMap& map, std::size_t& at, MarkedRead& read) {
  // Every offset the window gives, and the two bytes after it, lie inside the text.
  if (text[at] != '<' || at + MarkWindow::kSize + 2 > text.size()) return false;
  const char* const p = text.data() + at;
  MarkWindow marks(p, map.WindowAt(at));
  marks.Skip(1);  // the tag's own '<'
  if (p[1] == '/') {
    const int close = marks.Take('>');
    if (close < 0) return false;
    at += static_cast<std::size_t>(close) + 1;
    read.uType_ = END_TYPE;
    return true;
  }
  std::size_t space = 0;
  read.uType_ = CommonTypeAt(p + 1, space);
  if (read.uType_ == ERROR_TYPE) return false;
  // No mark lies in a common type name or its space, so the first quote after them is the first
  // of the window.
  const int open = marks.Take('"');
  const int close = open < 0 ? open : marks.Take('"');
  if (close < 0) return false;
  read.sName_ = std::string_view(p + open + 1, static_cast<std::size_t>(close - open - 1));
  // Past the closing quote and the tag's '>'.
  const std::size_t value = static_cast<std::size_t>(close) + 2;
  if (read.uType_ == DATABASE_TYPE) {
    at += value;
    return true;
  }
  marks.Skip(value);
  const int valueEnd = marks.Take('<');
  if (valueEnd < 0) {
    at += value;
    return true;
  }
  read.sValue_ = std::string_view(p + value, static_cast<std::size_t>(valueEnd) - value);
  read.bValueRead_ = true;
  if (p[valueEnd + 1] != '/') {
    at += static_cast<std::size_t>(valueEnd);
    return true;
  }
  const int endClose = marks.Take('>');
  if (endClose < 0) {
    at += static_cast<std::size_t>(valueEnd);
    return true;
  }
  at += static_cast<std::size_t>(endClose) + 1;
  read.bEndRead_ = true;
  return true;
}

}  // namespace

// Walks elements with an explicit stack instead of recursing, so the depth of the machine stack
// does not grow with the number of siblings. Each call of the recursive form ("parse one element
// into db, then its next sibling") is one database on the stack: an element leaves a call for
// its next sibling below the one for its content (its sub-database's children, or its own end
// tag), and an end tag or the end of the text ends the innermost call, as a return would.
void XmlParser::ParseElement(Database* db) {
  // The views point into sText_, which stays unchanged while it is parsed.
  const std::string_view text = sText_;
  std::size_t at = uPosition_;
  MarkMap map(text);
  std::vector<Database*> resume;  // calls waiting for the innermost one to end
  resume.reserve(64);
  Database* current = db;
  for (;;) {
    if (at < text.size()) {
      MarkedRead read;
      if (!ReadElementFromMarks(text, map, at, read)) {
        read.uType_ = ReadTag(text, at);
        if (read.uType_ == ERROR_TYPE || (read.uType_ != END_TYPE && !ReadName(text, at, read.sName_))) {
          FailMalformed();
          return;
        }
      }
      if (read.uType_ != END_TYPE) {
        const unsigned id = cKeyNames_.Lookup(read.sName_);
        if (read.uType_ == DATABASE_TYPE) {
          if (fnReportReplaced_ && current->GetType(id) == META_DATABASE) fnReportReplaced_(*current, read.sName_);
          resume.push_back(current);
          current = current->AddInterned<Database>(read.sName_, id).pData_;
        } else {
          if (!read.bValueRead_) read.sValue_ = ReadText(text, at);
          if (!AddTypedValueWithId(read.uType_, read.sName_, id, read.sValue_, current)) [[unlikely]]
            ReportUnreadNumberText(read.uType_, read.sName_, read.sValue_);
          // The next call in the same database consumes the element's end tag, unless it was
          // read already (that call would end at once, leaving `current` as it is).
          if (!read.bEndRead_) resume.push_back(current);
        }
        continue;
      }
    }
    if (resume.empty()) break;
    current = resume.back();
    resume.pop_back();
  }
  uPosition_ = at;
}

namespace {

bool AddTypedValueWithId(unsigned type, std::string_view name, unsigned id, std::string_view text, Database* db) {
  StreamNumberReader in(text);
  // Whether the text read whole is taken before the value is added, while the reader's position
  // is still at hand.
  bool whole = true;
  switch (type) {
    case INT_TYPE: {
      const int value = ReadValue<int>(in);
      whole = in.ReadWhole();
      db->AddInterned<int>(value, name, id);
      break;
    }
    case FLOAT_TYPE: {
      const float value = ReadValue<float>(in);
      whole = in.ReadWhole();
      db->AddInterned<float>(value, name, id);
      break;
    }
    case DOUBLE_TYPE: {
      const double value = ReadValue<double>(in);
      whole = in.ReadWhole();
      db->AddInterned<double>(value, name, id);
      break;
    }
    case STRING_TYPE: db->AddInternedFrom<std::string>(text, name, id); break;
    case VEC4_TYPE: {
      const float x = ReadValue<float>(in), y = ReadValue<float>(in), z = ReadValue<float>(in);
      whole = in.ReadWhole();
      db->AddInterned<Vector4>(Vector4(x, y, z, 0.0f), name, id);
      break;
    }
    case XMFLOAT4_TYPE: {
      XMFLOAT4 value;
      value.x = ReadValue<float>(in);
      value.y = ReadValue<float>(in);
      value.z = ReadValue<float>(in);
      value.w = ReadValue<float>(in);
      whole = in.ReadWhole();
      db->AddInterned<XMFLOAT4>(value, name, id);
      break;
    }
    case XMMATRIX4_TYPE: db->AddInterned<XMMATRIX>(XMMatrixIdentity(), name, id); break;
    case STD_VECTOR_TYPE: db->AddInterned<std::vector<XMFLOAT4X4>>(name, id); break;
    case CHAR_TYPE: {
      db->AddInterned<char>(ReadValue<char>(in), name, id);
      break;
    }
    default: break;
  }
  return whole;
}

}  // namespace

void XmlParser::ReportUnreadNumberText(unsigned type, std::string_view name, std::string_view text) const {
  if (bQuietNumberText_) return;
  Print(PrintArea::Database, "\"%s\": %s\n", sSourceName_.c_str(),
        xml_number::DescribeUnreadText(type, name, text).c_str());
}

void LoadXml(const std::string& path, Database* db) {
  XmlParser parser;
  parser.ReadFile(path);
  parser.ParseElement(db);
}
