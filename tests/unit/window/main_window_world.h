// A scripted world for the main window's logic: a settings store that plays
// back stored texts and records every read and write, a platform that
// answers the instance test and the quit question as told, and a real tab
// strip measured with fixed-width text.
#pragma once

#include "window/main_window.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace zelvaro::test {

using Writes = std::vector<std::pair<std::string, std::string>>;

// TimZOR(0) to TimZOR(3), in milliseconds: the accelerator every 20, the
// dwell click, the double-click channel and the auto-click every 50.
inline constexpr int32_t kTimerIntervals[4] = {20, 50, 50, 50};

// Every call of the store and of the platform, in order, as text.
using CallLog = std::vector<std::string>;

class RecordingSettings : public SettingsStore {
public:
    explicit RecordingSettings(CallLog& log) : log_(log) {}

    std::map<std::string, std::string> stored;
    Writes writes;

    std::string ReadSetting(const std::string& key, const std::string& defaultValue,
                            const std::string& section) override {
        log_.push_back("read " + section + "/" + key);
        const auto it = stored.find(key);
        return it == stored.end() || it->second.empty() ? defaultValue : it->second;
    }
    void WriteSetting(const std::string& key, const std::string& value,
                      const std::string& section) override {
        log_.push_back("write " + section + "/" + key + "=" + value);
        writes.emplace_back(key, value);
        stored[key] = value;
    }
    void BackupSettings() override { log_.push_back("backup"); }

private:
    CallLog& log_;
};

struct ShownMessage {
    std::string text;
    MessageStyle style;
    std::string title;
};

class FakeWindowPlatform : public MainWindowPlatform {
public:
    explicit FakeWindowPlatform(CallLog& log) : log_(log) {}

    bool anotherInstance = false;
    MessageAnswer answer = MessageAnswer::Yes;
    ProgramInfo info{"Zelvaro", "https://www.zelvaro.example/", 1, 5, 5};
    NumberFormat format{'.', ','};
    std::vector<ShownMessage> messages;
    std::vector<std::string> opened;
    // Runs while the message box is open, as its message loop would.
    std::function<void()> whileShown;

    bool AnotherInstanceRunning() override {
        log_.push_back("instance test");
        return anotherInstance;
    }
    MessageAnswer ShowMessage(const std::string& text, MessageStyle style,
                              const std::string& title) override {
        log_.push_back("message");
        messages.push_back({text, style, title});
        if (whileShown) whileShown();
        return answer;
    }
    void OpenWebPage(const std::string& address) override {
        log_.push_back("open " + address);
        opened.push_back(address);
    }
    ProgramInfo ReadProgramInfo() override {
        log_.push_back("version info");
        return info;
    }
    NumberFormat LocaleNumberFormat() override {
        log_.push_back("number format");
        return format;
    }
    void RequestFineTimers() override { ++fineRequests; }
    void ReleaseFineTimers() override { ++fineReleases; }

    int fineRequests = 0;
    int fineReleases = 0;

private:
    CallLog& log_;
};

class FixedWidthMeasurer : public TextMeasurer {
public:
    TextSize Measure(std::string_view text, const FontSpec&) override {
        return {105.0 * static_cast<double>(text.size()), 195.0};
    }
};

// The engine is not run by these tests; its platform only notes clicks.
class IdleEnginePlatform : public EnginePlatform {
public:
    bool GetCursorPos(Point&) override { return true; }
    void SetCursorPos(int32_t, int32_t) override {}
    void Click(ButtonAction action) override { clicks.push_back(action); }
    void Sleep(uint32_t) override {}
    bool WaitHandlingMessages(uint32_t) override { return waitGoesOn; }
    bool KeyPressed(Key) override { return false; }
    void PumpMessages() override {}

    std::vector<ButtonAction> clicks;
    // False ends the wait after a dwell click at once.
    bool waitGoesOn = true;
};

class MainWindowTest : public ::testing::Test {
protected:
    MainWindowTest() {
        for (std::size_t i = 0; i < window.TBPage.size(); ++i)
            window.TBPage[i].bringToFront = [this, i] { pagesBroughtToFront.push_back(int(i)); };
    }

    // Runs start-up and forgets what it wrote, for the handler tests.
    void Start() {
        ASSERT_TRUE(window.Load());
        settings.writes.clear();
        log.clear();
    }

    CallLog log;
    RecordingSettings settings{log};
    FakeWindowPlatform platform{log};
    FixedWidthMeasurer measurer;
    Tab tb{measurer};
    IdleEnginePlatform enginePlatform;
    MainWindow window{platform, settings, tb, enginePlatform};
    std::vector<int> pagesBroughtToFront;
};

} // namespace zelvaro::test
