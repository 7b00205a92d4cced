#pragma once
// Random version-4 GUIDs: the session identifier of each run and the RGuid of
// every new return. The bytes come from sys::Services' random source, so a
// test that installs fixed services gets fixed GUIDs.
#include <QString>
#include <cstdint>

// The platform's GUID layout: 32-bit, 16-bit, 16-bit and eight bytes.
struct TGuid {
    uint32_t D1 = 0;
    uint16_t D2 = 0;
    uint16_t D3 = 0;
    uint8_t D4[8] = {};

    bool operator==(const TGuid&) const = default;
};

namespace GuidGen {

// Sixteen random bytes with the RFC 4122 variant and version 4 set.
void CreateRandomGuid(TGuid& guid);

// The usual text form in braces, upper-case hexadecimal, 38 characters:
// "{0F8FAD5B-D9CB-469F-A165-70867728950E}".
QString GuidToString(const TGuid& guid);
// The same digits alone, 32 characters: "0F8FAD5BD9CB469FA16570867728950E".
QString GuidToDigits(const TGuid& guid);

}  // namespace GuidGen
