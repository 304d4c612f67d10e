/*
 * Implements the profile subcommand, which samples one segment of a named curve law as if it were
 * the first segment of a cycle. The options are kept as text and parsed here, an empty string
 * meaning unset, so TSegmentData keeps its new-segment defaults for anything not given. The given
 * values go into the segment's parameters, the law's curve object updates from them and may
 * compute further ones, and the samples 0..N are printed as CSV or as one JSON object that also
 * holds the final parameters.
 */
#include "commands.h"
#include "data/segmentdata.h"
#include "motion/curve.h"
#include "motion/curveregistry.h"
#include "script/error.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <system_error>

namespace strovia::cli {
namespace {

// Help footer shown under the subcommand's help; it maps each option to the segment field it sets.
const char* const ProfileFooter = R"(Options and the segment parameters they set (SI units):
  --stroke M        DeltaStroke, signed stroke. Computed instead by SpeedChangeLinear
                    ((v0 + end velocity) * time / 2) and Custom.
  --time S          DeltaTime, duration. Computed instead by PointToPoint and LimitedJerk.
  --acc A           Par1, maximum acceleration (limit of PointToPoint and LimitedJerk;
                    Sine, MinimalJerk, Bestehorn and SpeedChangeLinear write their peak here).
  --dec D           Par2, maximum deceleration (as --acc).
  --vmax V          Par3, maximum velocity (as --acc).
  --jerk J          Par4 as jerk: the LimitedJerk limit (MinimalJerk writes its jerk here).
  --par4 X          Par4 as such: end velocity of SpeedChangeLinear, scale of Custom.
  --v0 V            StartVelocity; only SpeedChangeLinear starts in motion.
  --samples N       SampleCount, intervals of the segment (LimitedJerk sets its own).
  --start-stroke M  StartStroke, position at the start.
Unset values keep those of a new segment: time 0.5 s, stroke 0.01 m, 100 samples,
Par1..Par4 0. The segment is the first of a cycle: it starts at time 0. Custom has no
position table here and rests at its start position. A segment whose duration is 0
rests at its start position.
Output: one line per sample i = 0..N with time t (s), position s (m), velocity v (m/s),
acceleration a (m/s^2) and jerk j (m/s^3, defined only for Standstill, otherwise 0).)";

// Every numeric option is a string, empty when not given, so that absence can be told apart from
// zero.
struct TProfileOptions {
  std::string Law;
  std::string Stroke, Time, Acc, Dec, VMax, Jerk, V0, Par4, Samples, StartStroke;
  bool Json = false;
};

// A finite number in "." notation, whatever the locale.
std::optional<double> ParseNumber(const std::string& AName, const std::string& AText) {
  // An empty text means the option was absent and yields no value. from_chars reads 1e-3 and -0.5
  // but not a leading +; inf and nan are read but fail the finiteness test, and trailing text as
  // in 0.5s fails too.
  if (AText.empty())
    return std::nullopt;
  double Value = 0;
  const char* const End = AText.data() + AText.size();
  const auto [Ptr, Ec] = std::from_chars(AText.data(), End, Value);
  if (Ec != std::errc() || Ptr != End || !std::isfinite(Value)) {
    RaiseError("invalid number for " + AName + ": \"" + AText + "\"");
  }
  return Value;
}

// Shortest text that reads back to the same double; -0 prints as 0.
std::string FormatNumber(double AValue) {
  // Adding +0.0 turns -0.0 into +0.0 under IEEE rounding and leaves every other value unchanged.
  AValue += 0.0;
  char Buffer[32];
  const auto Result = std::to_chars(Buffer, Buffer + sizeof Buffer, AValue);
  return std::string(Buffer, Result.ptr);
}

std::string KnownLaws(const std::vector<TCurveType2>& ARegistry) {
  std::string Names;
  for (const TCurveType2& Entry : ARegistry) {
    if (!Names.empty())
      Names += ", ";
    Names += Entry.GetIdentifier();
  }
  return Names;
}

void RunProfile(const TProfileOptions& AOptions) {
  // The registry is built for each run; for an unknown law, the error lists every identifier it
  // holds.
  const std::vector<TCurveType2> Registry = CreateCurveRegistry();
  const TCurveType2* Entry = FindCurveType(Registry, AOptions.Law);
  if (Entry == nullptr) {
    RaiseError("unknown curve law \"" + AOptions.Law + "\" (known: " + KnownLaws(Registry) + ")");
  }

  TSegmentData Data;
  Data.SetCurveTypeIdentifier(Entry->GetIdentifier());
  Data.SetName(Entry->GetName());
  // Parses one option and hands the value to its setter only when the option was given; parse
  // errors name the option.
  const auto Apply = [](const std::string& AName, const std::string& AText, auto ASet) {
    if (const auto Value = ParseNumber(AName, AText))
      ASet(*Value);
  };
  Apply("--stroke", AOptions.Stroke, [&](double V) { Data.SetDeltaStroke(V); });
  // A duration of zero is allowed and gives a segment at rest; only negative times are refused.
  Apply("--time", AOptions.Time, [&](double V) {
    if (V < 0)
      RaiseError("invalid number for --time: \"" + AOptions.Time + "\" (negative)");
    Data.SetDeltaTime(V);
  });
  Apply("--acc", AOptions.Acc, [&](double V) { Data.SetPar1(V); });
  Apply("--dec", AOptions.Dec, [&](double V) { Data.SetPar2(V); });
  Apply("--vmax", AOptions.VMax, [&](double V) { Data.SetPar3(V); });
  // --jerk and --par4 both write Par4; the parser lets only one of them be given.
  Apply("--jerk", AOptions.Jerk, [&](double V) { Data.SetPar4(V); });
  Apply("--par4", AOptions.Par4, [&](double V) { Data.SetPar4(V); });
  Apply("--v0", AOptions.V0, [&](double V) { Data.SetStartVelocity(V); });
  Apply("--start-stroke", AOptions.StartStroke, [&](double V) { Data.SetStartStroke(V); });
  if (!AOptions.Samples.empty()) {
    std::int32_t Count = 0;
    const std::string& Text = AOptions.Samples;
    const char* const End = Text.data() + Text.size();
    const auto [Ptr, Ec] = std::from_chars(Text.data(), End, Count);
    // The count must be a whole number, read to its end and within 1..kMaxCycleSampleCount, so
    // 12.5, 0 or a value beyond int32 all fail.
    if (Ec != std::errc() || Ptr != End || Count < 1 || Count > kMaxCycleSampleCount) {
      RaiseError("invalid sample count for --samples: \"" + Text + "\" (a whole number from 1 to " +
                 std::to_string(kMaxCycleSampleCount) + ")");
    }
    Data.SetSampleCount(Count);
  }

  // As the first segment of a cycle: start time 0, the given start position
  // and start velocity, then the law solves the rest.
  Data.SetSegmentIndex(0);
  Data.SetStartTime(0);
  const std::unique_ptr<TCurve> Curve = Entry->CreateCurve();
  // According to the footer, the law computes some fields here, for example DeltaTime for
  // PointToPoint.
  Curve->Update(Data);

  // Read after Update, because a law may set its own count (the footer names LimitedJerk); samples
  // run 0..N inclusive, so 100 intervals give 101 rows.
  const std::int32_t N = Data.GetSampleCount();
  if (AOptions.Json) {
    // ordered_json keeps keys in insertion order, so the fields appear as listed; adding 0.0 turns
    // negative zeros into 0, as in the CSV.
    nlohmann::ordered_json Samples = nlohmann::ordered_json::array();
    for (std::int32_t I = 0; I <= N; ++I) {
      Samples.push_back({{"i", I},
                         {"t", Curve->GetTime(I, true) + 0.0},
                         {"s", Curve->GetStroke(I) + 0.0},
                         {"v", Curve->GetVelocity(I) + 0.0},
                         {"a", Curve->GetAcceleration(I) + 0.0},
                         {"j", Curve->GetJerk(I) + 0.0}});
    }
    // The summary reports the parameters after Update, so values the law computed appear next to
    // those that were given.
    const nlohmann::ordered_json Result{{"law", Entry->GetIdentifier()},
                                        {"DeltaTime", Data.GetDeltaTime()},
                                        {"DeltaStroke", Data.GetDeltaStroke()},
                                        {"EndVelocity", Data.GetEndVelocity()},
                                        {"Par1", Data.GetPar1()},
                                        {"Par2", Data.GetPar2()},
                                        {"Par3", Data.GetPar3()},
                                        {"Par4", Data.GetPar4()},
                                        {"SampleCount", N},
                                        {"JerkDefined", Curve->IsJerkDefined()},
                                        {"samples", std::move(Samples)}};
    std::cout << Result.dump() << '\n';
    return;
  }
  // The CSV is built whole and written at once, with numbers in shortest round-trip form.
  std::string Out = "i,t,s,v,a,j\n";
  for (std::int32_t I = 0; I <= N; ++I) {
    Out += std::to_string(I);
    for (const double Value : {Curve->GetTime(I, true), Curve->GetStroke(I), Curve->GetVelocity(I),
                               Curve->GetAcceleration(I), Curve->GetJerk(I)}) {
      Out += ',';
      Out += FormatNumber(Value);
    }
    Out += '\n';
  }
  std::cout << Out;
}

} // namespace

void AddProfileCommand(CLI::App& App) {
  // Shared with the callback, since CLI11 fills the strings while parsing, after this function
  // returns.
  auto Options = std::make_shared<TProfileOptions>();
  CLI::App* Command = App.add_subcommand(
      "profile", "One segment of a curve law as the first segment of a cycle, sampled");
  Command->footer(ProfileFooter);
  Command
      ->add_option("LAW", Options->Law,
                   "Curve law identifier: Standstill, Sine, PointToPoint, MinimalJerk, "
                   "LimitedJerk, Bestehorn, SpeedChangeLinear or Custom")
      ->required();
  Command->add_option("--stroke", Options->Stroke, "Stroke (m), DeltaStroke");
  Command->add_option("--time", Options->Time, "Duration (s), DeltaTime");
  Command->add_option("--acc", Options->Acc, "Maximum acceleration (m/s^2), Par1");
  Command->add_option("--dec", Options->Dec, "Maximum deceleration (m/s^2), Par2");
  Command->add_option("--vmax", Options->VMax, "Maximum velocity (m/s), Par3");
  CLI::Option* Jerk = Command->add_option("--jerk", Options->Jerk, "Jerk (m/s^3), Par4");
  Command->add_option("--par4", Options->Par4, "Par4 (end velocity m/s or scale factor)")
      ->excludes(Jerk);
  Command->add_option("--v0", Options->V0, "Start velocity (m/s)");
  Command->add_option("--samples", Options->Samples, "Sample intervals N");
  Command->add_option("--start-stroke", Options->StartStroke, "Start position (m)");
  Command->add_flag("--json", Options->Json, "One JSON object instead of CSV");
  Command->callback([Options] { RunProfile(*Options); });
}

} // namespace strovia::cli
