// The exit statuses of didovavuz-cli.
#pragma once

constexpr int kExitWritten = 0;
constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;
