#include "dialogue/main_driver.h"

#include <array>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string_view>

#include "dialogue/edit_menu.h"
#include "dialogue/failure_pages.h"
#include "dialogue/listing_pages.h"
#include "dialogue/measurement_entry.h"
#include "dialogue/store_page.h"
#include "dialogue/yes_key.h"
#include "flow/flow_equation.h"
#include "report/results_report.h"

namespace tambro {
namespace {

// Three block letters, 11 columns wide and 6 apart, under a 16-column
// margin: every row is 62 characters with its line end.
constexpr std::array<std::string_view, 8> kBanner = {
    "                  *******            ***            *******  \n",
    "                 **     **          ** **          **     ** \n",
    "                **                 **   **         **        \n",
    "                **                **     **         *******  \n",
    "                **   ******       *********               ** \n",
    "                **      **       **       **              ** \n",
    "                 **     **       **       **       **     ** \n",
    "                  *******        **       **        *******  \n",
};

// Written on standard error, above the results, once for each square root
// of a negative number that the computation took as 0.
constexpr std::string_view kSquareRootDomainError = "sqrt: DOMAIN error\r\n";

constexpr std::string_view kContactLine =
    "                     Daily gas flow by AGA Report No. 3\n";

// The notices are written line by line, each line but the first with its
// line end in front; an empty entry separates paragraphs.
constexpr std::array<std::string_view, 11> kWarrantyDisclaimer = {
    "TAMBRO estimates the daily flow of natural gas through an orifice",
    "meter by the factor method of AGA Report No. 3. Its results are",
    "only as good as the readings typed and the correlations used.",
    "",
    "THIS PROGRAM IS PROVIDED \"AS IS\", WITHOUT WARRANTY OF ANY KIND,",
    "EXPRESS OR IMPLIED, INCLUDING BUT NOT LIMITED TO THE WARRANTIES",
    "OF MERCHANTABILITY AND FITNESS FOR A PARTICULAR PURPOSE. THE",
    "WHOLE RISK AS TO THE QUALITY AND PERFORMANCE OF THE PROGRAM AND",
    "OF ITS RESULTS IS WITH YOU. IN NO EVENT WILL THE AUTHORS BE",
    "LIABLE FOR ANY DAMAGES ARISING OUT OF THE USE OF THIS PROGRAM",
    "OR OF ITS RESULTS, OR OUT OF THE INABILITY TO USE THEM.",
};

constexpr std::array<std::string_view, 4> kTermsOfUse = {
    "You may use and copy TAMBRO freely to measure gas at your own",
    "wells and leases. Check every result that a sale, a royalty or a",
    "report to an authority depends on against the meter run's own",
    "records before you rely on it.",
};

constexpr std::uint16_t kBannerPause = 30000;

// Writes notices from the cursor, one empty line between two of them.
void writeNotices(
    ConsoleScreen& console,
    std::initializer_list<std::span<const std::string_view>> notices) {
  bool first = true;
  for (std::span<const std::string_view> notice : notices) {
    if (!first) console.write("\n");  // the empty line between notices
    for (std::string_view line : notice) {
      if (!first) console.write("\n");
      first = false;
      if (!line.empty()) {
        console.write("          ");
        console.write(line);
      }
    }
  }
}

}  // namespace

int MainDriver::run() {
  showStartPages();
  for (;;) {
    if (askChoice()) {
      enterRunHeader();
      enterMeasurement(console_, measurement_.reading);
      if (!computeShowEdit()) return 0;
      askStore();
    } else {
      const ListingOutcome listed =
          showMonthlyListing(console_, printer_, measurement_.header);
      // The names read from the file are the run's from now on.
      measurement_.header.operatorName = listed.operatorName;
      measurement_.header.wellName = listed.wellName;
      if (!listed.printed) showPrintFailure(console_, listed.printed.failure());
    }
    // Drops the rest of any answer line, so the next name waits for a line.
    console_.flushAll();
  }
}

void MainDriver::showStartPages() {
  measurement_.header.date = clock_.today();

  console_.newPage();
  console_.write("\n\n\n\n");
  console_.write("\n\n");
  for (std::string_view row : kBanner) console_.write(row);
  console_.write("\n\n\n\n");
  console_.write(kContactLine);
  console_.write("\n");
  console_.write("\n\n\n\n");
  // The banner stays only as long as this count takes; nothing waits.
  volatile std::uint16_t pause = 0;
  while (pause < kBannerPause) pause = static_cast<std::uint16_t>(pause + 1);

  console_.newPage();
  writeNotices(console_, {kWarrantyDisclaimer});
  console_.write("\n\n");
  console_.write("     Enter any key to continue ");
  console_.waitKey();

  console_.newPage();
  console_.write("\n\n");
  console_.printCentred("TAMBRO ver. 4.0");
  console_.write("\n");
  writeNotices(console_, {kTermsOfUse, kWarrantyDisclaimer});
  console_.write("\n\n          Enter any key to continue ");
  console_.waitKey();
}

bool MainDriver::askChoice() {
  console_.newPage();
  console_.moveCursor(10, 5);
  console_.write("Do you want to view or print a gas data file (y or n) ? ");
  console_.moveCursor(11, 5);
  console_.write("This file must have been created and be available:     ");
  return !isYesKey(console_.waitKey());
}

void MainDriver::enterRunHeader() {
  console_.newPage();
  console_.write("\n\n");
  console_.write("     Enter operator name\n");
  console_.write("     or ^C to exit:       ");
  measurement_.header.operatorName = console_.readLine(kNameFieldCapacity).text;
  console_.write("\n");
  console_.write("     Enter well or lease name ");
  measurement_.header.wellName = console_.readLine(kNameFieldCapacity).text;
  console_.write("\n");
}

bool MainDriver::computeShowEdit() {
  for (;;) {
    console_.newPage();
    const FlowResult result =
        computeFlow(measurement_.reading, reynoldsConstant_);
    reynoldsConstant_ = result.reynoldsConstant;
    measurement_.factors = result.factors;
    for (unsigned n = 0; n < result.negativeRoots; ++n)
      console_.writeError(kSquareRootDomainError);
    writeResults(measurement_, console_);
    switch (editMenu(console_, printer_, measurement_)) {
      case MenuOutcome::Recompute:
        continue;
      case MenuOutcome::Finish:
        return true;
      case MenuOutcome::EndRun:
        return false;
    }
  }
}

void MainDriver::askStore() {
  console_.newPage();
  console_.moveCursor(10, 15);
  console_.write("Do you want to store data to a file (y or n)? ");
  if (!isYesKey(console_.waitKey())) return;
  // The same measurement goes to another file for as long as the user asks.
  for (;;) {
    const Result<StoreOutcome> stored =
        storeMeasurement(console_, measurement_);
    if (stored || !askStoreElsewhere(console_, stored.failure())) return;
  }
}

}  // namespace tambro
