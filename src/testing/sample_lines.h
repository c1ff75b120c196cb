// Lines of a gas data file written out by hand, for the tests of its
// reader, its listing and its CSV export: the column header that line 3 of
// every file holds, and two records of March 1991 as the program stores
// them.
#ifndef TAMBRO_TESTING_SAMPLE_LINES_H_
#define TAMBRO_TESTING_SAMPLE_LINES_H_

#include <string>

namespace tambro {

inline const std::string kColumns =
    "Date          Tube     Orifice   Psia  Diff   Temp   Gravity     Mcfd";
inline const std::string kMarch7 =
    "3-7-1991     4        1.500     515    50     60   0.650       1234";
inline const std::string kMarch8 =
    "3-8-1991     2        0.750     100    10     45   0.600         88";

}  // namespace tambro

#endif  // TAMBRO_TESTING_SAMPLE_LINES_H_
