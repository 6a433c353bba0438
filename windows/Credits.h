#pragma once
// The About window's credits: six lines.
#include <QString>

// The lines joined by line feeds, the line break a label draws.
QString CreditsForDisplay();

// Seams for tests: the lines as the credits have always been stored,
// separated by a single carriage return (no line feed).
QString CreditsTextForTesting();
