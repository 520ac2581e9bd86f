#pragma once
// Article verification: a list of verifiers run over the records of a table in memory.
//
// TVerificationArticle is both a table's verifier list (TNetXi::AjouterVerification) and the
// base class of every verifier (the domain units derive one per reference field). Verifier runs
// the object's own check (VerifierUneFois, with a second pass VerifierEncore after each
// correction when OV_AvecCorrection is asked), then each verifier of the list; with
// OV_ArretSurErreur the run stops at the first result. Messages are gathered into one TErreur,
// one line each. Options of genre OV_Globale (0) and OV_Partielle (1) are accepted (all four
// bits at creation); any other genre gives no check.
// Main thread only. Ownership: a list owns its verifiers.
#include <cstdint>
#include <string>

#include "foundation/objects/Verifiable.h"

namespace korvale {

class TNetXi;

class TOptionsVerificationArticle : public TOptionsVerification {
  KORVALE_CLASSE(TOptionsVerificationArticle, TOptionsVerification)
  TOptionsVerificationArticle(uint8_t genre, TOptionsVerificationEnsemble options)
      : TOptionsVerification(genre, options, false) {}
  int32_t Compteur = 0;
  bool Continuer = true;
  bool Resultat = true;
};

class TOptionsVerificationTable : public TOptionsVerificationArticle {
  KORVALE_CLASSE(TOptionsVerificationTable, TOptionsVerificationArticle)
  TOptionsVerificationTable(TNetXi* table, uint8_t genre, TOptionsVerificationEnsemble options)
      : TOptionsVerificationArticle(genre, options), Table(table) {}
  TNetXi* Table;
  std::string Texte;
};

class TVerificationArticle : public TCustomVerifiable {
  KORVALE_CLASSE(TVerificationArticle, TCustomVerifiable)
  TVerificationArticle() : TCustomVerifiable(true) {
    for (uint8_t genre : {uint8_t{0}, uint8_t{1}}) DefinirOptions(genre, 0x0F);
  }
  TResultat* Verifier(TOptionsVerification* options) override;
  // The object's own check on the current record; none here.
  virtual TResultat* VerifierUneFois(TOptionsVerificationArticle*) { return nullptr; }
  // The second pass after a correction: clears Continuer here.
  virtual TResultat* VerifierEncore(TOptionsVerificationArticle* options) {
    options->Continuer = false;
    return nullptr;
  }
};

// Appends a result's message to the accumulated error (a line break before each message after
// the first) and frees the result.
void AjouterMessageVerification(TResultat*& cumul, std::string& texte, TResultat* resultat);

}  // namespace korvale
