// The form in which a message names a file, a folder or a student: in double quotes, with
// whatever would break the message's line or its quotes escaped, so that a script that reads
// messages line by line gets each one whole, and the name can be told back byte for byte.
#pragma once

#include <string>
#include <string_view>

// name in double quotes. A backslash and a double quote get a backslash in front; tab, line
// feed and carriage return are written \t, \n and \r, any other control character (C1 ones
// included) and every byte that is no UTF-8 as \xHH.
std::string QuotedName(std::string_view name);
