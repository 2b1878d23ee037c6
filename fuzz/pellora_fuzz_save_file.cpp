// Arbitrary bytes as the save file "where.bytes" under the default key. Must
// hold: no crash; a loaded store always holds "DVK"; an unreadable file is
// reported once, by name, and kept; a reload of what was saved gives the same map.
#include "fuzz/SaveFuzzSupport.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzSupport::QuietLog();
    FuzzSupport::UseDefaultSaveKey();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSupport::LoadOutcome first =
        FuzzSupport::LoadStore(std::string_view(reinterpret_cast<const char*>(data), size));
    FuzzSupport::CheckReloadGivesSameEntries(first.entries);
    return 0;
}
