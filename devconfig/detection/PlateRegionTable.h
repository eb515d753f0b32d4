#pragma once
// The plate region table behind the plate dialog's region and city combos: one record per region
// code with the region's one-character abbreviation, its name and its cities keyed by letter.
#include <QString>

// The region code: also the region's index in the table and what a plate record stores. Codes 0
// to 30 are the provinces, municipalities and autonomous regions, 31 to 41 special plate classes.
enum Province_LicensePlateLetterCode : int {
    PlateRegion_First = 0,
    PlateRegion_LastProvince = 30,
    PlateRegion_Last = 41,
};

enum {
    PlateRegionCount = PlateRegion_Last + 1,
    PlateProvinceCount = PlateRegion_LastProvince + 1,
    PlateLetterCount = 24,
};

struct LicensePlateCityCode {
    int letterIndex;           // place of the letter in the letter list
    char letter;               // ASCII
    char cityName[131];        // NUL-terminated UTF-8
};
static_assert(sizeof(LicensePlateCityCode) == 136, "LicensePlateCityCode");

struct LicensePlateLetterCode {
    int code;
    char abbreviation[16];     // NUL-terminated UTF-8
    char name[128];            // NUL-terminated UTF-8
    int cityCount;             // entries in use, in ascending letter order; the rest stay zero
    LicensePlateCityCode cities[PlateLetterCount];
};
static_assert(sizeof(LicensePlateLetterCode) == 152 + PlateLetterCount * 136, "LicensePlateLetterCode");

namespace plateregions {

// The Latin alphabet without I and O: a city's letter index is its place here.
extern const char Letters[PlateLetterCount + 1];

// The built-in source lists, as the table is built from them: the city list of each province
// with one slot per letter (an empty slot: no city at that letter), and the abbreviation and
// name of every region.
struct Sources
{
    QString cities[PlateProvinceCount][PlateLetterCount];
    QString abbreviations[PlateRegionCount];
    QString names[PlateRegionCount];

    Sources();
};

} // namespace plateregions
