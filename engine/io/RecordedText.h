#pragma once
#include <string>
#include <string_view>

#include "engine/io/FileChecksum.h"

namespace lg {

// A text file that carries the record of its own contents in its first line,
// "# record: SIZE HASH", the size and checksum of every byte after that line; the "#" lets
// readers of the text take the line as a comment. It tells a file cut short or changed since it
// was written from a whole one.
inline constexpr std::string_view kRecordLinePrefix = "# record: ";

// The line that records `body`, its line feed included: written first, then the body.
std::string recordLineOf(std::string_view body);

struct RecordCheck {
    enum class Outcome {
        Whole,     // the body is what was recorded
        NoRecord,  // the text does not begin with a record line (not written with one)
        Damaged,   // it begins like one, but the line is not a whole record
        CutShort,  // the body is shorter than recorded: a copy cut short
        Changed,   // the body's size or checksum differs otherwise
    };
    Outcome outcome = Outcome::NoRecord;
    FileChecksum recorded, found;  // when there is a record line: what it says and what the body is
    std::size_t bodyStart = 0;     // where the body begins (after the record line, when there is one)
};

// Checks a text (line feeds as written) against its record line.
RecordCheck checkRecord(std::string_view text);

}  // namespace lg
