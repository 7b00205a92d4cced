#pragma once
// The 1098-T's own rules over a return: a return reports payments received
// or amounts billed, never both; the reporting method and the student's
// half-time and graduate boxes go on to the next new return; what Verify
// asks of a return; and the student instructions of the client, wrapped
// into the lines the recipient copy prints.
#include "framework/entry/RecordRules.h"

#include <QStringList>
#include <optional>

class QFont;

namespace T98TRecordRules {

// Box 1 and box 2 both given: the post is refused at box 1 (the window marks both boxes).
std::optional<entry::Refusal> Check(const db::Table& row, const db::Table* client);

// Box 3, box 8 (Halftime) and box 9 (Graduate) of the return, for the next new return.
entry::Values Remembered(const db::Table& row, const db::Table* client);

// Verify's lines of the 1098-T about a return, each after its "ID # n: ":
// both payments and billed amounts, a prior year's adjustment below zero,
// and neither the half-time nor the graduate box ticked; then each amount
// below zero, in the table's order (these stand before the negative amounts).
QStringList VerifyLines(const db::Table& returns, const QString& id);

// How many instruction lines the recipient copy prints ("~INS1" to "~INS25"),
// and how many empty entries follow the wrapped ones.
inline constexpr int kPrintedInstructionLines = 25;
inline constexpr int kInstructionPadding = 30;

// The font and the width the instructions are wrapped in.
QFont InstructionFont();
inline constexpr int kInstructionWidth = 672;

// The client's instructions, trimmed, wrapped at blanks into lines no wider
// than the instruction box (a word wider than the box alone is broken where
// it must be); a line break of the text starts a new line. Then the 30 empty
// entries, so that every token finds its line.
QStringList InstructionLines(const QString& text);

}  // namespace T98TRecordRules
