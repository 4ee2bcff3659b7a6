#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace lg {

enum class LogLevel {
    Info,
    Warning,
    Error
};

// The platform log. Lines go to every sink; the default sink writes to standard error.
class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;
    Log();
    void info(std::string_view line) { write(LogLevel::Info, line); }
    void warning(std::string_view line) { write(LogLevel::Warning, line); }
    void error(std::string_view line) { write(LogLevel::Error, line); }
    void write(LogLevel level, std::string_view line);
    int addSink(Sink sink);
    void removeSink(int id);
    void setStderr(bool on) { toStderr_ = on; }

private:
    std::vector<std::pair<int, Sink>> sinks_;
    int nextId_ = 1;
    bool toStderr_ = true;
};

// Keeps every line written while it lives; tests read what the game logged.
class LogCapture {
public:
    explicit LogCapture(Log& log);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    [[nodiscard]] const std::vector<std::string>& lines() const { return lines_; }
    [[nodiscard]] bool contains(std::string_view fragment) const;

private:
    Log& log_;
    int id_;
    std::vector<std::string> lines_;
};

}  // namespace lg
