/*
 * Fixed English wording that the worksheet code joins to names, numbers and cells. Many entries
 * are fragments whose leading or trailing spaces, commas and colons belong to them, since callers
 * such as settingsCell and lookAlikeWarnings add no separator of their own. A change of
 * punctuation here therefore has to be checked against the code that does the joining.
 */
#pragma once

#include <string_view>

// The texts of worksheets: the file's words, its faults, the sheet, the key
// and the check.
namespace quorvel::worksheetText {

// The file.
inline constexpr std::string_view versionWord = "quorvel-worksheet";
// With the words below, predictionCell builds a cell such as "CARDIAC OUTPUT against normal:
// down".
inline constexpr std::string_view againstWord = " against ";
inline constexpr std::string_view normalWord = "normal";
inline constexpr std::string_view previousWord = "previous";

// Its faults, each after "FILE, line N: ".
inline constexpr std::string_view moreThanHeld = ", more than a worksheet holds";
inline constexpr std::string_view notText = "not text: a worksheet is UTF-8 text";
inline constexpr std::string_view mostALineHolds = ", the most a line holds";
// The two literals join into one, so the space after "come" keeps the words apart.
inline constexpr std::string_view noVersion =
    "a worksheet begins with the line \"quorvel-worksheet 1\" (comments and blank lines may come "
    "before it)";
// The opening comma follows the version found, and the closing space leaves room for the version
// this program reads.
inline constexpr std::string_view laterVersion =
    ", which a later quorvel-table reads; this one reads version ";
// Names the five line words in full, so a new kind of line has to be added here too.
inline constexpr std::string_view unknownLine =
    "a line is a # comment or begins with title:, note:, task:, ask: or predict:";
inline constexpr std::string_view noTitle = "the worksheet has no title: line";
inline constexpr std::string_view noTask = "the worksheet has no task: line";
inline constexpr std::string_view secondTitle = "a second title: line";
inline constexpr std::string_view titleAfterTask = "the title: line comes before the first task";
inline constexpr std::string_view emptyTitle = "the title is empty";
inline constexpr std::string_view emptyNote = "the note is empty";
inline constexpr std::string_view emptyTask = "a task names its settings, such as task: CL=.5";
inline constexpr std::string_view mostTasksHeld = ", the most a worksheet holds";
inline constexpr std::string_view entryFails =
    ": the simulator stops at this entry with an error, so no row can show it";
inline constexpr std::string_view beforeAnyTask =
    " belongs to a task and comes after its task: line";
inline constexpr std::string_view secondAsk = "a second ask: line for the task";
inline constexpr std::string_view secondPrediction = "a second predict: line for the task";
// Spells out the words of normalWord and previousWord, so a change to either belongs here as well.
inline constexpr std::string_view badPrediction =
    "a prediction is RESULT against normal or RESULT against previous";
// worksheetKey takes the last key pushed for such a prediction, and the first task has none before
// it.
inline constexpr std::string_view noPreviousTask =
    "the first task has no previous task to compare with";
inline constexpr std::string_view nothingAsked =
    "the task asks for no result; an ask: line follows it";
// Thrown by answerOf when either of the two cells holds no number.
inline constexpr std::string_view failedComparison =
    "the prediction compares with a computation that fails, which has no value to compare";

// A prediction's answers.
inline constexpr std::string_view up = "up";
// Given when the task's shown number is below the one it is compared with, as 3808 is below 4828.
inline constexpr std::string_view down = "down";
// Given for equal shown numbers, even where the values behind them differ.
inline constexpr std::string_view same = "the same";

// The sheet.
inline constexpr std::string_view nameLine = "Name:";
inline constexpr std::string_view taskWord = "Task";
inline constexpr std::string_view typeThese =
    "Type these values on their rows; every other parameter at its normal value:";
// The result's name goes between this and one of the two endings below, whose leading space sets
// it off.
inline constexpr std::string_view predictFirst = "Before you type them: will ";
inline constexpr std::string_view predictAgainstNormal =
    " go up, go down or stay the same against the normal value?";
inline constexpr std::string_view predictAgainstPrevious =
    " go up, go down or stay the same against the task before?";
inline constexpr std::string_view resultHeading = "Result";
inline constexpr std::string_view valueHeading = "What the screen shows";
// One character, U+2610, but three bytes in UTF-8, so its size() is not its width.
inline constexpr std::string_view box = "\u2610";

// The key.
inline constexpr std::string_view settingsHeading = "Settings";
inline constexpr std::string_view predictionHeading = "Prediction";
// Stands between a parameter's symbol and its cell, as in "RP shows 1.09".
inline constexpr std::string_view shows = " shows ";

// The check.
inline constexpr std::string_view done = "done";
inline constexpr std::string_view notYet = "not yet";
inline constexpr std::string_view differs = "differs";
inline constexpr std::string_view keyIs = ", the key ";
// A row meets a task by its shown parameters, so it can meet the task and still hold other
// results.
inline constexpr std::string_view differsWhy =
    " (another value typed that the screen shows alike, or a number changed by hand)";
inline constexpr std::string_view right = "right";
inline constexpr std::string_view wrong = "wrong";
inline constexpr std::string_view noAnswer = "no answer";
inline constexpr std::string_view fileHeading = "File";
inline constexpr std::string_view doneHeading = "Tasks done";
inline constexpr std::string_view classRow = "Class";
// Opens a parenthesis that the next text closes; the reason goes between them.
inline constexpr std::string_view notNotebook = ": not a notebook (";
inline constexpr std::string_view skipped = "); skipped";
// Follows a task number, as in "task 3 shows the parameters of task 1; a row cannot tell the two
// apart".
inline constexpr std::string_view lookAlike = "; a row cannot tell the two apart";

}  // namespace quorvel::worksheetText
