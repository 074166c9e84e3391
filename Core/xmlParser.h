// The reader of the engine's XML dialect: element name = value type, first quoted attribute = entry
// name, text = value, "Database" elements nest.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "Core/Xml/KeyNameCache.h"

class Database;

// Element type codes, by element name.
enum XmlElementType : unsigned {
  INT_TYPE = 0,
  FLOAT_TYPE = 1,
  DOUBLE_TYPE = 2,
  STRING_TYPE = 3,
  VEC4_TYPE = 4,
  XMFLOAT4_TYPE = 5,
  XMMATRIX4_TYPE = 6,
  STD_VECTOR_TYPE = 7,
  DATABASE_TYPE = 8,
  CHAR_TYPE = 9,
  END_TYPE = 11,
  ERROR_TYPE = 12,
};

// Reads one file into a database. Made on the stack, used once.
class XmlParser {
 public:
  // Appends the file's lines (comments and indentation dropped, lines joined) to the text.
  // A file that cannot be opened fails "Missing File" + path.
  void ReadFile(const std::string& path);

  // Parses the text from the current position into `db`: one element and its following
  // siblings, "Database" elements nesting. Malformed text fails "Error Type in XML".
  void ParseElement(Database* db);

  // Replaces the text to parse (what ReadFile builds), for callers that hold it already.
  void SetText(std::string text, std::string sourceName);

  // Has ParseElement call `report` for each "Database" element that names a database its parent
  // holds already, with the parent and the name, just before the element's database replaces the
  // earlier one (as any element replaces an entry of its name). The file itself reads as before.
  using ReplacedDatabaseReport = std::function<void(const Database& parent, std::string_view name)>;
  void ReportReplacedDatabases(ReplacedDatabaseReport report) { fnReportReplaced_ = std::move(report); }

  // A number element (int, float, double, vec4, xmfloat4) whose text does not read whole as its
  // kind keeps what the reading makes of it, and gets one line naming the file, the element and
  // the text (`Database: "<file>": <vec4 name="Scale"> "1e39 1 1": field 1 does not read as a
  // float; read as 0 0 0`). This leaves those lines out, for a read whose file is read again.
  void KeepNumberTextQuiet() { bQuietNumberText_ = true; }

 private:
  // Reports the text malformed and stops reading it.
  void FailMalformed();
  // The line about a number element whose text did not read whole, unless kept quiet.
  [[gnu::cold, gnu::noinline]] void ReportUnreadNumberText(unsigned type, std::string_view name,
                                                           std::string_view text) const;

  std::string sText_;  // the joined text; consumed by moving uPosition_, never erased
  std::size_t uPosition_ = 0;
  std::string sSourceName_;                  // the file name, for error details
  KeyNameCache cKeyNames_;                   // ids of the key names met last
  ReplacedDatabaseReport fnReportReplaced_;  // empty unless a caller asked
  bool bQuietNumberText_ = false;
};

// Reads `path` and parses it into `db`.
void LoadXml(const std::string& path, Database* db);
