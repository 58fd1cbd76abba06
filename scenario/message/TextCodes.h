#pragma once
// The inline codes of message text, met by the typing as the walker reports them:
// "#s" n "#" the font height, "#f(" slot ")[" face "]#" a character's face, "#b(" ch ")"
// name "#" a sound effect, "#v(" n ")" name "#" a voice, and "#p" items "#" the
// placement of up to three characters, item = "(" slot ")[" face "]" x. Numbers are signed
// decimals. The ruby over a base text is drawn here too.
#include <string>

#include "scenario/text/TextWalker.h"

class Scenario;

// Runs the code; one that names no code, or whose arguments do not read, does nothing.
void ExecTextCode(Scenario& s, const std::string& text, const TextItem& code);

// A character of the ruby text in white at its pen, 12 pixels high; at the ruby's end the
// font is 24 pixels again and, unless Ctrl skips the message, the ruby is shown at once.
void DrawRuby(Scenario& s, const std::string& text, const TextItem& item);
