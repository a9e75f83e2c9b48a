#pragma once
// What the programming-station tests share: the "test.par" written for a simulated box and
// the check that a text shows neither its programming password nor its SIM PIN in clear.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/ReceiveLoopE2eSupport.h"
#include "support/ProgramProcess.h"
#include "support/SimProcess.h"

namespace e2e {

// What the tool sent, one text.
inline std::string SentToBox(const SimProcess& sim) { return SentByTool(ParseSimLog(sim.ReadLog())); }

// The write has sent its last step: the event-monitor query after the last record write.
inline bool WriteEnded(const SimProcess& sim, int timeoutMs) {
  return WaitUntil(
      [&] {
        const std::string sent = SentToBox(sim);
        const size_t last = sent.rfind("AT+CPBW=");
        return last != std::string::npos && sent.find("AT#EVMONI?", last) != std::string::npos;
      },
      timeoutMs);
}

constexpr int kStationSimSize = 250;

// The record count a PARAM1 gives: its digit at character 11, below 8 raised by 10.
inline int RecordCount(const std::string& param1) {
  const int digit = param1.size() > 10 ? param1[10] - '0' : 8;
  return digit < 8 ? digit + 10 : digit;
}

// The box's own records, 1 to its record count, with records 3, 9 and 10 changed: what the
// station writes as "test.par".
inline std::vector<std::string> StationRecords(const SimBook& sim) {
  std::vector<std::string> records;
  const int count = sim.count(kStationSimSize) ? RecordCount(sim.at(kStationSimSize).number) : 0;
  for (int n = 1; n <= count; ++n) {
    const int position = kStationSimSize - n + 1;
    records.push_back(sim.count(position) ? sim.at(position).number : std::string());
    if (n == 3) records.back() = "7***#0***#****";
    if (n == 9) records.back() = "0602999888";
    if (n == 10) records.back() = "222";
  }
  return records;
}

inline std::string ParText(const std::vector<std::string>& records) {
  std::string par;
  for (const auto& r : records) par += r + "\r\n";
  return par;
}

// The password (PARAM1 characters 6 to 9) and the PIN (PARAM2 characters 11 to 14) in
// clear: in the whole record, or with what stands before or after them in it.
inline std::vector<std::string> SecretsInClear(const SimBook& sim) {
  const std::string p1 = sim.at(kStationSimSize).number;
  const std::string p2 = sim.at(kStationSimSize - 1).number;
  return {p1.substr(0, 9), p1.substr(5), p2.substr(0, 14), p2.substr(10)};
}

inline void ExpectNoSecretInClear(const SimBook& sim, const std::string& text,
                                  const std::string& where) {
  for (const std::string& secret : SecretsInClear(sim))
    EXPECT_EQ(text.find(secret), std::string::npos) << where << " shows " << secret << ":\n" << text;
}

}  // namespace e2e
