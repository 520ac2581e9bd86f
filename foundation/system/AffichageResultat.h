#pragma once
// Results as text, and shown in the application's message box.
//
// A result's text is its message followed by the messages of its direct sub-results, one per
// line (CR LF). The box goes through AfficherMessage, so headless runs only log it.
#include <cstdint>
#include <string>

#include "foundation/objects/Resultat.h"

namespace korvale {

// The message; with sub-results, then two line breaks, "Détail :", a line break, and each
// direct sub-result's message after a line break.
std::string DonnerTexteResultat(IResultat* resultat);
// The message, then each direct sub-result's message after a line break.
std::string DonnerTexteResultatSimple(IResultat* resultat);
// Shows the result's text (an error box when it is an error, else information) with a single
// OK button and answers the box's answer. A cancellation with `ignorerAnnulation` shows
// nothing and answers 1. No result: nothing shown, 0.
int32_t AfficherResultat(IResultat* resultat, const std::string& titre, bool ignorerAnnulation);
int32_t AfficherResultatObjet(TObject* resultat, const std::string& titre, bool ignorerAnnulation);

}  // namespace korvale
