/*
 * Sends each line to standard error, while that is on, and then to the sinks in the order they
 * were added. A capture is one such sink: it adds itself when made and removes itself by id when
 * destroyed, so the log must outlive it.
 */
#include "engine/io/Log.h"

#include <algorithm>
#include <cstdio>

namespace lg {

Log::Log() = default;

void Log::write(LogLevel level, std::string_view line) {
    if (toStderr_) {
        const char* tag = level == LogLevel::Error ? "error: " : (level == LogLevel::Warning ? "warning: " : "");
        std::fprintf(stderr, "%s%.*s\n", tag, static_cast<int>(line.size()), line.data());
    }
    // A sink must not add or remove sinks during its call: the vector would change under this
    // loop.
    for (auto& [id, sink] : sinks_) sink(level, line);
}

int Log::addSink(Sink sink) {
    sinks_.emplace_back(nextId_, std::move(sink));
    return nextId_++;
}

void Log::removeSink(int id) {
    std::erase_if(sinks_, [id](const auto& s) { return s.first == id; });
}

LogCapture::LogCapture(Log& log)
    : log_(log), id_(log.addSink([this](LogLevel, std::string_view line) { lines_.emplace_back(line); })) {}

LogCapture::~LogCapture() { log_.removeSink(id_); }

bool LogCapture::contains(std::string_view fragment) const {
    return std::any_of(lines_.begin(), lines_.end(),
                       [&](const std::string& l) { return l.find(fragment) != std::string::npos; });
}

}  // namespace lg
