/*
 * Makes and checks a first line holding the size and checksum of the bytes after it. The check
 * goes from prefix to parsed line to the body's own checksum, and stops at the first that fails.
 */
#include "engine/io/RecordedText.h"

namespace lg {

std::string recordLineOf(std::string_view body) {
    return std::string(kRecordLinePrefix) + checksumOfBytes(body).text() + "\n";
}

RecordCheck checkRecord(std::string_view text) {
    RecordCheck check;
    if (!text.starts_with(kRecordLinePrefix)) return check;
    const std::size_t end = text.find('\n');
    const auto recorded = end == std::string_view::npos
                              ? std::nullopt
                              : FileChecksum::parse(std::string(text.substr(kRecordLinePrefix.size(), end - kRecordLinePrefix.size())));
    if (!recorded) {
        check.outcome = RecordCheck::Outcome::Damaged;
        return check;
    }
    check.recorded = *recorded;
    check.bodyStart = end + 1;
    check.found = checksumOfBytes(text.substr(check.bodyStart));
    // Size only matters once the two records differ: 90 bytes found for 100 recorded is CutShort,
    // 110 is Changed.
    check.outcome = check.found == check.recorded            ? RecordCheck::Outcome::Whole
                    : check.found.size < check.recorded.size ? RecordCheck::Outcome::CutShort
                                                             : RecordCheck::Outcome::Changed;
    return check;
}

}  // namespace lg
