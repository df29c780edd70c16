#pragma once
#include <string>

namespace desk {

// Whether a file may decide what code runs for this user (a module that is loaded, a registry
// that names one): a regular file owned by the user or by root that neither its group nor
// others can write. Links are followed; a missing file is not trusted.
bool trusted_file(const std::string& path);

// The message (GBK) for a file that trusted_file refused: which file, what lets others change
// it, and how the user takes that away.
std::string untrusted_file_message(const std::string& path);

}  // namespace desk
