#include "report/results_report.h"

#include <string>
#include <string_view>

#include "calendar/date_text.h"
#include "flow/flow_equation.h"
#include "numbers/fixed_point_text.h"
#include "report/print_job_title.h"

namespace tambro {
namespace {

// It has no line end, so the cursor stays right behind the message.
constexpr const char* kUnacceptableEntry =
    "                         You made an unacceptable entry";

// Each value of the shared core is written as "%12.6f" after its label.
constexpr int kCoreWidth = 12;
// The value 842.12 becomes "842.120000" with two spaces before it. The width is a minimum:
// -123456.5 needs 14 characters and pushes past the column instead of being cut.
constexpr int kCorePrecision = 6;

void appendCoreLine(std::string* core, std::string_view label, double value) {
  *core += label;
  appendFixed(core, value, kCoreWidth, kCorePrecision);
  *core += '\n';
}

// The data entered and the factors, the same on screen and paper: each "="
// stands in column 50 and its number fills columns 51 to 62.
std::string sharedCore(const GasMeasurement& m) {
  // The first seven lines show the reading as entered; the lines under "Results:" take their
  // values from the factors.
  const MeterReading& r = m.reading;
  const FlowFactors& f = m.factors;
  std::string core;
  appendCoreLine(
      &core, "                  1-Tube size                     =", r.tubeSize);
  appendCoreLine(&core, "                  2-Orifice size                  =",
                 r.orificeSize);
  appendCoreLine(&core, "                  3-Base pressure                 =",
                 r.basePressure);
  appendCoreLine(&core, "                  4-Temperature                   =",
                 r.flowingTemperature);
  appendCoreLine(&core, "                  5-Specific gravity              =",
                 r.specificGravity);
  appendCoreLine(&core, "                  6-Static pressure               =",
                 r.staticPressure);
  appendCoreLine(&core, "                  7-Differential                  =",
                 r.differential);
  core += "\n";
  core += "                  Results:\n\n";
  appendCoreLine(&core, "                    Orifice factor                =",
                 f.orificeFactor);
  appendCoreLine(&core, "                    Pressure factor               =",
                 f.pressureFactor);
  appendCoreLine(&core, "                    Temperature factor            =",
                 f.temperatureFactor);
  appendCoreLine(&core, "                    Gravity factor                =",
                 f.gravityFactor);
  appendCoreLine(&core, "                    Absolute pressure             =",
                 f.absolutePressure);
  appendCoreLine(&core, "                    Supercompressibility          =",
                 f.supercompressibility);
  appendCoreLine(&core, "                    Reynolds number               =",
                 f.reynoldsFactor);
  // This value is a constant and not a field of the measurement, so it is the same on every
  // report.
  appendCoreLine(&core, "                    Expansion factor              =",
                 kExpansionFactor);
  // The blank line sets the core apart from whatever the caller writes next.
  core += "\n";
  return core;
}

// Written only for a flow rate above zero, rounded to whole mcfd ("%6.0f").
std::string flowLine(const GasMeasurement& m) {
  std::string line = "                         Flow Rate        =  ";
  // 1305.6 gives "  1306" and 1234567 widens the field to seven digits. A flow of 0.4 passes the
  // callers' test and is shown as 0.
  appendFixed(&line, m.factors.flowRate, 6, 0);
  line += " mcfd";
  line += "\n";
  return line;
}

// A name is written as "%s" writes it: up to its first NUL byte.
std::string_view asWritten(const std::string& name) {
  // The view points into `name` and must not outlive it; the callers copy it into a new string at
  // once.
  return std::string_view(name.c_str());
}

}  // namespace

void writeResults(const GasMeasurement& m, ByteSink& screen) {
  const RunHeader& header = m.header;
  std::string block = "     ";
  block += asWritten(header.operatorName);
  block += "\n     ";
  block += asWritten(header.wellName);
  block += "\n     " + monthDayYear(header.date) + "\n";
  block += sharedCore(m);
  // A flow that is not above zero is no result, whatever its sign.
  block += m.factors.flowRate > 0 ? flowLine(m) : kUnacceptableEntry;
  screen.write(block);
}

void writeResultsSheet(const GasMeasurement& m, ByteSink& printer) {
  const RunHeader& header = m.header;
  std::string sheet = "\n\n\n\n\n\n      ";
  sheet += asWritten(header.operatorName);
  sheet += "\n      ";
  sheet += asWritten(header.wellName);
  sheet += "\n     " + monthDayYear(header.date) + "\n\n\n";
  sheet += "                  Data entered:\n\n";
  sheet += sharedCore(m);
  if (m.factors.flowRate > 0) sheet += flowLine(m);
  sheet += "\f";
  printer.write(sheet);
}

Status printResults(PrinterStream& printer, const GasMeasurement& m) {
  writeResultsSheet(m, printer);
  return printer.endJob(resultsJobTitle(m.header));
}

}  // namespace tambro
