// Putting a run's outputs in place as one set: the destination holds the
// old set or the new set, never a part of each, whatever fails or whoever
// holds a file open, and nothing of ours stays behind.
//
// In order:
//  1. the outputs whose target already holds the same bytes are left alone;
//     the others are staged beside their targets (unnamed where the system
//     can), and the .jra files that the new set lacks are to be removed;
//  2. every old file to be replaced or removed is held: shown replaceable and
//     kept so. When one is not (a viewer holds it open, it is read-only),
//     nothing is held and the whole check is tried again for a while; then
//     the run fails and the folder stays as it was;
//  3. the commit record is written, naming every step;
//  4. the steps, back to back: each staged file replaces its target (the old
//     content kept under an aside name), each file the set lacks is taken
//     away the same way;
//  5. the record is removed: the new set is in place. The aside names go.
// When a step of 4 fails, the steps before it are undone from the aside
// names; only when that fails too does a mix remain, and the failure says
// which files are new (the record stays, so the next run puts the old set
// back before anything else).
#pragma once

#include "engine/file_system.hpp"
#include "engine/run_failure.hpp"

#include <chrono>
#include <expected>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace oddsconv {

// One output of a run: its name in the destination and its bytes.
struct Output {
    Text name;
    std::string bytes;
};

struct PublishControl {
    // The waits between the tries of holding the old files and of taking the
    // commit record from another process; together they bound the tries
    // (about 1.5 s, long enough for a viewer to finish reading a file).
    std::vector<std::chrono::milliseconds> waits{
        std::chrono::milliseconds(10),  std::chrono::milliseconds(20),
        std::chrono::milliseconds(40),  std::chrono::milliseconds(80),
        std::chrono::milliseconds(150), std::chrono::milliseconds(200),
        std::chrono::milliseconds(250), std::chrono::milliseconds(250),
        std::chrono::milliseconds(250), std::chrono::milliseconds(250)};
    // Waits the time given; true when a stop was requested meanwhile, which
    // ends the publishing with nothing changed. Nothing: a plain sleep.
    std::function<bool(std::chrono::milliseconds)> wait;
};

struct PublishSummary {
    std::size_t written = 0;   // the outputs, those that were already in place included
    std::size_t unchanged = 0; // targets that held the same bytes already
    std::size_t removed = 0;   // .jra files that the new set lacks, removed
    // From the first rename of the commit to the last.
    std::chrono::microseconds commitWindow{0};
    // The names of the set now in place.
    std::vector<Text> names;
};

std::expected<PublishSummary, RunFailure> publishOutputs(const FileSystem& files,
                                                         const std::filesystem::path& dest,
                                                         std::span<const Output> outputs,
                                                         const PublishControl& control = {});

} // namespace oddsconv
