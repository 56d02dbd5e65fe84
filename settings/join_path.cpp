#include "settings/join_path.h"

namespace zelvaro {

std::string JoinPath(std::string& folder, std::string& fileName, const std::string& separator) {
    // Characters are compared one to one, so a longer separator never matches
    // and an empty text is left alone.
    if (!folder.empty() && folder.substr(folder.size() - 1) == separator) folder.pop_back();
    if (!fileName.empty() && fileName.substr(0, 1) == separator) fileName.erase(0, 1);
    return folder + separator + fileName;
}

} // namespace zelvaro
