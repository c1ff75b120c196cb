#include "report/results_report.h"

#include <string>

#include "flow/flow_equation.h"
#include "numbers/formatted_text.h"

namespace tambro {
namespace {

constexpr const char* kUnacceptableEntry =
    "                         You made an unacceptable entry";

// The data entered and the factors, the same on screen and paper: each "="
// stands in column 50 and its number fills columns 51 to 62.
std::string sharedCore(const GasMeasurement& m) {
  const MeterReading& r = m.reading;
  const FlowFactors& f = m.factors;
  std::string core;
  core += formattedText(
      "                  1-Tube size                     =%12.6f\n",
      r.tubeSize);
  core += formattedText(
      "                  2-Orifice size                  =%12.6f\n",
      r.orificeSize);
  core += formattedText(
      "                  3-Base pressure                 =%12.6f\n",
      r.basePressure);
  core += formattedText(
      "                  4-Temperature                   =%12.6f\n",
      r.flowingTemperature);
  core += formattedText(
      "                  5-Specific gravity              =%12.6f\n",
      r.specificGravity);
  core += formattedText(
      "                  6-Static pressure               =%12.6f\n",
      r.staticPressure);
  core += formattedText(
      "                  7-Differential                  =%12.6f\n\n",
      r.differential);
  core += "                  Results:\n\n";
  core += formattedText(
      "                    Orifice factor                =%12.6f\n",
      f.orificeFactor);
  core += formattedText(
      "                    Pressure factor               =%12.6f\n",
      f.pressureFactor);
  core += formattedText(
      "                    Temperature factor            =%12.6f\n",
      f.temperatureFactor);
  core += formattedText(
      "                    Gravity factor                =%12.6f\n",
      f.gravityFactor);
  core += formattedText(
      "                    Absolute pressure             =%12.6f\n",
      f.absolutePressure);
  core += formattedText(
      "                    Supercompressibility          =%12.6f\n",
      f.supercompressibility);
  core += formattedText(
      "                    Reynolds number               =%12.6f\n",
      f.reynoldsFactor);
  core += formattedText(
      "                    Expansion factor              =%12.6f\n",
      kExpansionFactor);
  core += "\n";
  return core;
}

// Month first: the seventh of March 1991 is "3-7-1991".
std::string monthDayYear(const CalendarDate& date) {
  return formattedText("%u-%u-%u", static_cast<unsigned>(date.month),
                       static_cast<unsigned>(date.day),
                       static_cast<unsigned>(date.year));
}

// Written only for a flow rate above zero, rounded to whole mcfd.
std::string flowLine(const GasMeasurement& m) {
  return formattedText("                         Flow Rate        =  %6.0f",
                       m.factors.flowRate) +
         " mcfd" + "\n";
}

}  // namespace

void showResults(ConsoleScreen& console, const GasMeasurement& m) {
  const RunHeader& header = m.header;
  console.write(formattedText("     %s", header.operatorName.c_str()));
  console.write(formattedText("\n     %s", header.wellName.c_str()));
  console.write("\n     " + monthDayYear(header.date));
  console.write("\n");
  console.write(sharedCore(m));
  // A flow that is not above zero is no result, whatever its sign.
  if (m.factors.flowRate > 0)
    console.write(flowLine(m));
  else
    console.write(kUnacceptableEntry);
}

void printResults(PrinterStream& printer, const GasMeasurement& m) {
  const RunHeader& header = m.header;
  printer.write("\n\n\n\n\n\n");
  printer.write(formattedText("      %s\n", header.operatorName.c_str()));
  printer.write(formattedText("      %s\n", header.wellName.c_str()));
  printer.write("     " + monthDayYear(header.date) + "\n\n");
  printer.write("\n");
  printer.write("                  Data entered:\n\n");
  printer.write(sharedCore(m));
  if (m.factors.flowRate > 0) printer.write(flowLine(m));
  printer.write("\f");
  printer.endJob();
}

}  // namespace tambro
