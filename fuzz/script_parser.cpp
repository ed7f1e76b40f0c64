// Automation scripts: any text is parsed into lines or refused with "FILE:LINE: ...".
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/automation/ScriptRunner.h"
#include "platform/engine/Log.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::setStderr(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto script = engine::ScriptRunner::parse("fuzz.rvs", text, error);
    // rfind with position 0 tests only the start of the text. A refusal whose message lacks the
    // file name prefix traps, which the fuzzer records as a crash.
    if (!script && error.rfind("fuzz.rvs:", 0) != 0) __builtin_trap();
    // The parsed values are dropped; this only drives parseValue with arbitrary arguments.
    if (script)
        for (const auto& line : script->lines)
            for (const auto& arg : line.args) (void)engine::ScriptRunner::parseValue(arg, false);
    return 0;
}
