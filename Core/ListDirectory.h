// Listing the sub-folders and/or files of one folder that match a wildcard pattern.
#pragma once

#include <string>
#include <vector>

// Appends to `out` (not cleared first) the names, without the folder part, of the entries
// matching `pattern` (folder + "/*", "\\" accepted as separator; the last part may use
// "*" and "?"). Sub-folders are left out when `skipDirectories` is true, everything else
// when `skipFiles` is true. Names come sorted bytewise and names starting with "." are
// never listed. A folder that does not exist, or a pattern matching nothing, leaves `out`
// unchanged and reports nothing.
void ListDirectory(std::string pattern, std::vector<std::string>* out, bool skipDirectories, bool skipFiles);
