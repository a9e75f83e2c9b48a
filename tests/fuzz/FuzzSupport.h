#pragma once
// What every fuzz target shares: the Qt application the controls need (offscreen), the
// error boxes answered by a responder that never waits, and temporary files.
#include <cstddef>
#include <cstdint>
#include <string>

// Called once from LLVMFuzzerInitialize.
void StartFuzzApplication();

// Stops the run as a crash (libFuzzer keeps the input) when a property does not hold.
void FuzzCheck(bool holds, const char* what);

// A private folder for the files a target writes, removed at exit.
const std::string& FuzzFolder();
void WriteBytes(const std::string& path, const uint8_t* data, size_t size);
std::string ReadBytes(const std::string& path);
