// The host's store of named design values.
#include "tabstrip/property_bag.h"

#include "support/trim.h"

#include <algorithm>
#include <cctype>

namespace zelvaro {

namespace {

constexpr std::string_view kBlanks = " \t\r";

std::string_view Trim(std::string_view s) {
    return TrimAny(s, kBlanks);
}

// A value that a plain line would not carry back unchanged (a line break,
// blanks at either end, a leading quote) is written in quotes with its
// backslashes, quotes and line breaks escaped.
bool NeedsQuotes(std::string_view value) {
    return value.find_first_of("\n\r") != std::string_view::npos ||
           (!value.empty() &&
            (kBlanks.find(value.front()) != std::string_view::npos ||
             kBlanks.find(value.back()) != std::string_view::npos || value.front() == '"'));
}

std::string Quoted(std::string_view value) {
    std::string out = "\"";
    for (char c : value) {
        if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else if (c == '\\' || c == '"')
            out += {'\\', c};
        else
            out += c;
    }
    return out + '"';
}

std::string Unquoted(std::string_view text) {
    if (text.size() < 2 || text.front() != '"' || text.back() != '"') return std::string(text);
    std::string out;
    for (size_t i = 1; i + 1 < text.size(); ++i) {
        char c = text[i];
        if (c == '\\' && i + 2 < text.size()) {
            c = text[++i];
            c = c == 'n' ? '\n' : c == 'r' ? '\r' : c;
        }
        out += c;
    }
    return out;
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
        bag.WriteProperty(name, Unquoted(Trim(line.substr(eq + 1))));
    }
    return bag;
}

std::string PropertyBag::ToText() const {
    std::string text;
    for (const auto& [name, value] : entries_)
        text += name + " = " + (NeedsQuotes(value) ? Quoted(value) : value) + "\n";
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
