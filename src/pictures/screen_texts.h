#pragma once

#include <string_view>

// Every text the screens show, once. The parameter labels live in the
// parameter table and the result labels in the result table, which name them
// from here.
namespace quorvel::screenText {

// Title screen and start prompt.
// The build defines the version once, for this line and for --version.
inline constexpr std::string_view version = QUORVEL_VERSION;
inline constexpr std::string_view productLine = "QUORVEL " QUORVEL_VERSION;
inline constexpr std::string_view subtitle = "A Static Simulation of Cardiovascular Mechanics";
inline constexpr std::string_view firstCreditLine =
    "Ventricular contractility, resistance and capacitance";
inline constexpr std::string_view secondCreditLine = "and the equilibrium of the circulation";
inline constexpr std::string_view startPrompt = "Press ENTER to continue";

// Main screen frame: 15 blanks, the 35-character title, 17 blanks.
inline constexpr std::string_view titleBar =
    "               A MODEL OF CARDIOVASCULAR MECHANICS                 ";
inline constexpr std::string_view parametersHeading = "PARAMETERS";
inline constexpr std::string_view variablesHeading = "VARIABLES";
inline constexpr std::string_view contractilityHeading = "VENTRICULAR CONTRACTILITY";
inline constexpr std::string_view systemicBar = " SYSTEMIC CIRCULATION ";
inline constexpr std::string_view pulmonaryBar = "PULMONARY CIRCULATION ";
inline constexpr std::string_view cardiacOutputLabel = "CARDIAC OUTPUT";
inline constexpr std::string_view volumeLabel = "VOLUME";
inline constexpr std::string_view arterialPressureLabel = "ARTERIAL PRESSURE";
inline constexpr std::string_view venousPressureLabel = "VENOUS PRESSURE";
inline constexpr std::string_view enterHelp =
    "Enter a value and press ENTER, or * to quit the program.";
inline constexpr std::string_view keepHelp =
    "Pressing ENTER only, it will accept the previous value.";

// Values display: written after every value.
inline constexpr std::string_view blankPad = "            ";

// Failure report and start-up.
inline constexpr std::string_view errorWord = "Error";
inline constexpr std::string_view placeWord = " at pgm-ctr:";
inline constexpr std::string_view programTooBig = "Program too big to fit in memory";

}  // namespace quorvel::screenText
