#pragma once

#include <CLI/CLI.hpp>

namespace strovia::cli {

// Each Add…Command registers one subcommand on the application. The callback
// it installs throws EStroviaError for user errors (exit status 1); anything
// else escaping it is an internal error (exit status 2).
// Add new subcommands here and in main.cpp.
void AddProfileCommand(CLI::App& App);
void AddNotationCommand(CLI::App& App);
void AddScriptCommand(CLI::App& App);
void AddCatalogCommand(CLI::App& App);
void AddNewCommand(CLI::App& App);
void AddConvertCommand(CLI::App& App);
void AddSelectCommand(CLI::App& App);
void AddAnalyzeCommand(CLI::App& App);
void AddExportCommand(CLI::App& App);
void AddBomCommand(CLI::App& App);
void AddUpdateCheckCommand(CLI::App& App);
void AddPlotCommand(CLI::App& App);

} // namespace strovia::cli
