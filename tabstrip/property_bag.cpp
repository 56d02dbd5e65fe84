// The host's store of named design values.
#include "tabstrip/property_bag.h"

#include "support/trim.h"

#include <algorithm>
#include <cctype>

namespace zelvaro {

namespace {

std::string_view Trim(std::string_view s) {
    return TrimAny(s, " \t\r");
}

} // namespace

PropertyBag PropertyBag::FromText(std::string_view text) {
    PropertyBag bag;
    while (!text.empty()) {
        const size_t eol = text.find('\n');
        const std::string_view line = text.substr(0, eol);
        text = eol == std::string_view::npos ? std::string_view() : text.substr(eol + 1);
        const size_t eq = line.find('=');
        if (eq == std::string_view::npos) continue;
        const std::string_view name = Trim(line.substr(0, eq));
        if (name.empty()) continue;
        bag.WriteProperty(name, Trim(line.substr(eq + 1)));
    }
    return bag;
}

std::string PropertyBag::ToText() const {
    std::string text;
    for (const auto& [name, value] : entries_)
        text += name + " = " + value + "\n";
    return text;
}

void PropertyBag::WriteProperty(std::string_view name, std::string_view value) {
    for (auto& entry : entries_) {
        if (SameNameIgnoringCase(entry.first, name)) {
            entry.second = value;
            return;
        }
    }
    entries_.emplace_back(std::string(name), std::string(value));
}

void PropertyBag::WriteProperty(std::string_view name, std::string_view value,
                                std::string_view defaultValue) {
    if (value == defaultValue) {
        // A value equal to its default is not kept, so an earlier one goes.
        std::erase_if(entries_,
                      [&](const auto& entry) { return SameNameIgnoringCase(entry.first, name); });
        return;
    }
    WriteProperty(name, value);
}

std::optional<std::string> PropertyBag::ReadProperty(std::string_view name) const {
    for (const auto& entry : entries_)
        if (SameNameIgnoringCase(entry.first, name)) return entry.second;
    return std::nullopt;
}

std::string PropertyBag::ReadProperty(std::string_view name, std::string_view defaultValue) const {
    std::optional<std::string> value = ReadProperty(name);
    return value ? *value : std::string(defaultValue);
}

} // namespace zelvaro
