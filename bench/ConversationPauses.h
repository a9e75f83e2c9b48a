#pragma once
// The pauses the program must make in the conversations of a family-6 box (event monitor,
// no access-point report) with ten records, as the benchmarks count them into the floors.

namespace pauses {

constexpr int kRecords = 10;  // the box's records, C
constexpr int kSimSize = 250;  // SIM positions, N

// Every "OK" that sends a queued command pauses 200 ms before and 200 ms after it.
constexpr int kQueuedSend = 400;
// The signal, operator and size replies pause 100 ms before queueing their question, the
// first record's intake 100 ms, and the "OK" that finds the SMS centre unasked 100 ms before
// asking.
constexpr int kQuestion = 100;

// Start-up: queued "AT+CSQ", "AT+COPS?", "AT+CPBR=?", the first record's read, "AT#EVMONI?"
// and the read of the other records; the questions of the signal, operator and size
// replies and the first record's intake.
constexpr int kStartUpPausesMs = 6 * kQueuedSend + 4 * kQuestion;

// The write sequence: 500 ms before each step, the end step included, and 200 ms after the
// end step. Steps: the records 1 to C, the event-monitor steps 20 to 47, the end step.
constexpr int kWriteStep = 500;
constexpr int kWriteEnd = 200;
constexpr int kWriteSteps = kRecords + (47 - 20 + 1) + 1;
// The answers to step 47 ("CONSUME5") queue the read of the records, which goes out on the
// "OK" that ends the sequence.
constexpr int kWriteSequence = kWriteSteps * kWriteStep + kWriteEnd + kQueuedSend;

// The phone-book write: 100 ms before and 200 ms after each row written, 100 ms before each
// erase and before the read-back.
constexpr int kRowWrite = 300;
constexpr int kErase = 100;
constexpr int kReadBack = 100;

}  // namespace pauses
