#pragma once

struct CommandLine;

// hoplands --bot: searches a run through the level, replays it in a fresh game to be sure, prints
// one JSON line and writes the run as a script (--bot-out). Exit code 0 when the level was finished.
int runBot(const CommandLine& commandLine);
