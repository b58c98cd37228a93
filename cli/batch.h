// The lines of a batch file: each one job, written as the arguments after the
// program's name, split into words as a POSIX shell splits them, without any
// shell: no variables, globs or commands, only quotes and backslashes.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

// The longest batch line read, in bytes without its line end.
constexpr std::size_t kMostBatchLineBytes = 65536;

// One line of a batch file as read: its number from 1, its text without the
// line end, and why it is refused ("" when it is not): "the line holds a NUL
// byte" or "the line is longer than 65536 bytes" (its text is empty then).
struct BatchLine {
  long number = 0;
  std::string text;
  std::string refusal;
};

// Reads every line of file into *lines: CR, LF and CR LF each end a line, and
// a UTF-8 byte-order mark at the start of the file is skipped. Returns false
// when a read failed (errno tells why); *lines then holds the lines before.
bool ReadBatchLines(std::FILE* file, std::vector<BatchLine>* lines);

// Splits line into *words: blanks (spaces and tabs) between words; 'single
// quotes' keep everything up to the next single quote; "double quotes" keep
// everything but a backslash before ", \, $ or `, which keeps that character;
// outside quotes a backslash keeps the next character. A word that starts
// unquoted with # begins a comment to the end of the line. A line of only
// blanks or a comment gives no words. Returns "" or, with *words undefined,
// "unterminated single quote", "unterminated double quote" or "backslash at
// the end of the line".
std::string SplitJobLine(const std::string& line, std::vector<std::string>* words);
