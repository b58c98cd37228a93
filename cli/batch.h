// The lines of a batch file: each one job, written as the arguments after the
// program's name, split into words as a POSIX shell splits them, without any
// shell: no variables, globs or commands, only quotes and backslashes.
#pragma once

#include <string>
#include <vector>

// Splits line into *words: blanks (spaces and tabs) between words; 'single
// quotes' keep everything up to the next single quote; "double quotes" keep
// everything but a backslash before ", \, $ or `, which keeps that character;
// outside quotes a backslash keeps the next character. A word that starts
// unquoted with # begins a comment to the end of the line. A line of only
// blanks or a comment gives no words. Returns "" or, with *words undefined,
// "unterminated single quote", "unterminated double quote" or "backslash at
// the end of the line".
std::string SplitJobLine(const std::string& line, std::vector<std::string>* words);
