#include "tray/tray_record.h"

#include <algorithm>

namespace zelvaro {
namespace {

class RecordWriter {
public:
    explicit RecordWriter(std::vector<uint8_t>& out) : out_(out) {}

    void Put(uint64_t value, std::size_t bytes) {
        for (std::size_t i = 0; i < bytes; ++i)
            out_.push_back(static_cast<uint8_t>(value >> (8 * i)));
    }
    // Pads with zeros to the next multiple of the given alignment.
    void Align(std::size_t alignment) {
        while (out_.size() % alignment != 0)
            out_.push_back(0);
    }

private:
    std::vector<uint8_t>& out_;
};

} // namespace

std::array<char, kTrayTipSize> TrayTipField(const std::string& text) {
    std::array<char, kTrayTipSize> field;
    field.fill(' ');
    const std::size_t length = std::min(text.size(), kTrayTipSize - 1);
    std::copy_n(text.begin(), length, field.begin());
    // The text ends at its first NUL, as the shell reads it.
    field[length] = '\0';
    return field;
}

std::vector<uint8_t> TrayRecordBytes(const TrayData& data, TrayHandleWidth width) {
    const std::size_t handle = width == TrayHandleWidth::Bits32 ? 4 : 8;
    std::vector<uint8_t> bytes;
    bytes.reserve(TrayRecordSize(width));
    RecordWriter out(bytes);
    out.Put(data.cbSize, 4);
    out.Align(handle);
    out.Put(data.hWnd, handle);
    out.Put(data.uID, 4);
    out.Put(data.uFlags, 4);
    out.Put(data.uCallbackMessage, 4);
    out.Align(handle);
    out.Put(data.hIcon, handle);
    bytes.insert(bytes.end(), data.szTip.begin(), data.szTip.end());
    return bytes;
}

} // namespace zelvaro
