// The run settings of a study: the seed, the number of replications (or "until the mean is known
// to ±2%") and the warm-up. The case page holds them as typed, the case file stores those texts,
// and both programs read them here, so that a text means the same in both.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Messages.h"

// The item of the Replications box that runs replications until the 95% half-width of the mean
// waiting time is at most 2% of the mean, and the same in the case file (plain ASCII there).
extern const char* const UntilPrecisionText;      // "until ±2%"
extern const char* const UntilPrecisionFileText;  // "until 2%"

// The texts' defaults: no seed (from the clock), one replication, no warm-up.
inline constexpr const char* DefaultReplicationsText = "1";
inline constexpr const char* DefaultWarmUpText = "0";

struct TStudySettings {
    std::optional<std::uint64_t> Seed;  // none: from the clock
    int Replications = 1;               // with Precision: the most that may be run
    double Precision = 0;               // > 0: replications until this relative half-width
    double WarmUp = 0;
};

// The most replications a precision study runs when nothing else is said.
inline constexpr int DefaultMaxReplications = 1000;

// Whether a text stands for its default, so that the case file leaves the key out.
bool IsDefaultSeedText(std::string_view Text);
bool IsDefaultReplicationsText(std::string_view Text);
bool IsDefaultWarmUpText(std::string_view Text);

// The file form of a Replications text and back: the desktop item "until ±2%" is stored as
// "until 2%"; every other text as it is.
std::string ReplicationsFileText(std::string_view BoxText);
std::string ReplicationsBoxText(std::string_view FileText);

// Reads the three texts. Returns the message that refuses them (a sentence naming the place the
// text came from, Where is "the Seed box" or "the case's Seed"), or empty when all are fine.
// Blanks around a text are fine. A seed is a whole number from 0 to 2^64 - 1, empty for the
// clock; replications a whole number from 1 to 1000000, or "until P%" ("until ±P%") with
// 0 < P < 100; the warm-up a number of at least 0 (with a point).
struct TStudyTextPlaces {
    std::string Seed = Tr("Case", "the Seed box");
    std::string Replications = Tr("Case", "the Replications box");
    std::string WarmUp = Tr("Case", "the Warm-up box");
};
std::string ReadStudySettings(std::string_view SeedText, std::string_view ReplicationsText,
                              std::string_view WarmUpText, TStudySettings& Settings,
                              const TStudyTextPlaces& Places = {});

// The refusal of a warm-up that leaves nothing to measure: one not below the run length.
std::string WarmUpRefusal(double WarmUp, double RunLength, const std::string& Where);
