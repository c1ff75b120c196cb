// The coefficients of the GROSS method of AGA Report No. 8 (2017):
// the temperature quadratics of the virial coefficients of nitrogen, carbon
// dioxide and the equivalent hydrocarbon, the combining-rule factors of the
// cross coefficients, and air at the reference state. The digits are those
// the standard publishes.
#ifndef TAMBRO_FLOW_AGA8_GROSS_TABLES_H_
#define TAMBRO_FLOW_AGA8_GROSS_TABLES_H_

#include <array>

namespace tambro {

// t0 + t1 T + t2 T^2, T in K.
struct TemperatureQuadratic {
  double t0, t1, t2;
  constexpr double at(double t) const { return t0 + t1 * t + t2 * t * t; }
};

// The inert virial coefficients: B in dm3/mol, C in dm6/mol2.
inline constexpr TemperatureQuadratic kGrossBN2N2 = {-0.1446, 0.00074091,
                                                     -0.00000091195};
inline constexpr TemperatureQuadratic kGrossBN2CO2 = {-0.339693, 0.00161176,
                                                      -0.00000204429};
inline constexpr TemperatureQuadratic kGrossBCO2CO2 = {-0.86834, 0.0040376,
                                                       -0.0000051657};
inline constexpr TemperatureQuadratic kGrossCN2N2N2 = {0.0078498, -0.000039895,
                                                       0.000000061187};
inline constexpr TemperatureQuadratic kGrossCN2N2CO2 = {
    0.00552066, -0.0000168609, 0.0000000157169};
inline constexpr TemperatureQuadratic kGrossCN2CO2CO2 = {
    0.00358783, 0.00000806674, -0.0000000325798};
inline constexpr TemperatureQuadratic kGrossCCO2CO2CO2 = {
    0.0020513, 0.000034888, -0.000000083703};

// The equivalent hydrocarbon's B and C as quadratics in its heating value
// H (kJ/mol): entry k is the coefficient of H^k.
inline constexpr std::array<TemperatureQuadratic, 3> kGrossHydrocarbonB = {{
    {-0.425468, 0.002865, -0.00000462073},
    {0.000877118, -0.00000556281, 0.0000000088151},
    {-0.000000824747, 0.00000000431436, -6.08319E-12},
}};
inline constexpr std::array<TemperatureQuadratic, 3> kGrossHydrocarbonC = {{
    {-0.302488, 0.00195861, -0.00000316302},
    {0.000646422, -0.00000422876, 0.00000000688157},
    {-0.000000332805, 0.0000000022316, -3.67713E-12},
}};

// Air: the molar mass (g/mol) and the second virial coefficient (dm3/mol)
// that turn a relative density into a molar mass.
inline constexpr double kGrossAirMolarMass = 28.9625;
inline constexpr TemperatureQuadratic kGrossAirB = {-0.12527, 0.000591,
                                                    -0.000000662};

// The equivalent hydrocarbon's molar mass M = G1 + G2 H.
inline constexpr double kGrossG1 = -2.709328;    // g/mol
inline constexpr double kGrossG2 = 0.021062199;  // g/kJ

// The combining rules of the cross coefficients:
// B12 = (k0 + k1 (kT - T)^2) (B11 + B22) / 2 and B13 = kCO2 sqrt(B11 B33);
// the prefactor of C112 and C122 is c0 + c1 (T - cT), that of C113 and
// C133 cCO2, that of C123 cN2CO2.
inline constexpr double kGrossBN2Factor0 = 0.72;
inline constexpr double kGrossBN2Factor1 = 0.00001875;  // 1/K^2
inline constexpr double kGrossBN2FactorT = 320;         // K
inline constexpr double kGrossBCO2Factor = -0.865;
inline constexpr double kGrossCN2Factor0 = 0.92;
inline constexpr double kGrossCN2Factor1 = 0.0013;  // 1/K
inline constexpr double kGrossCN2FactorT = 270;     // K
inline constexpr double kGrossCCO2Factor = 0.92;
inline constexpr double kGrossCN2CO2Factor = 1.1;

}  // namespace tambro

#endif  // TAMBRO_FLOW_AGA8_GROSS_TABLES_H_
