// A store of named design values kept by the host of a control. Names are
// matched without regard to letter case; values are held as text, so the
// whole store reads and writes as lines of "name = value".
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zelvaro {

class PropertyBag {
public:
    PropertyBag() = default;
    // Lines of "name = value"; blank lines and lines without "=" are skipped,
    // a later line for the same name replaces the earlier one. A value in
    // double quotes may hold \\, \" and the line breaks \n and \r; ToText
    // writes a value that way when a plain line would change it.
    static PropertyBag FromText(std::string_view text);
    std::string ToText() const;

    void WriteProperty(std::string_view name, std::string_view value);
    // Leaves the name out of the store when the value equals its default.
    void WriteProperty(std::string_view name, std::string_view value,
                       std::string_view defaultValue);
    std::optional<std::string> ReadProperty(std::string_view name) const;
    std::string ReadProperty(std::string_view name, std::string_view defaultValue) const;
    bool Contains(std::string_view name) const { return ReadProperty(name).has_value(); }
    size_t Count() const { return entries_.size(); }

private:
    std::vector<std::pair<std::string, std::string>> entries_; // in writing order
};

} // namespace zelvaro
