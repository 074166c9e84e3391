// What the XML reader says about a number element whose text does not read whole as its kind.
#pragma once

#include <string>
#include <string_view>

// A number element keeps what formatted extraction makes of its text (a field that does not read
// is 0, and so is every field after it; what follows the last field is dropped). That is the
// file's meaning and stays so; the line only tells the author where the text and that meaning
// part, so "1e39 1 1" read as three zeros is no longer a silent surprise.
namespace xml_number {

// `<kind name="<name>"> "<text>": <what>; read as <values>`, where <what> is the first of
// `field N does not read as an int` (a float, a double), `field N is missing` and `"<rest>" after field
// N is not read`, and <values> the fields as the element stores them. Only for a number element
// whose text does not read whole; the name and text are shortened and their control bytes escaped,
// as a file may hold anything there.
std::string DescribeUnreadText(unsigned type, std::string_view name, std::string_view text);

}  // namespace xml_number
