/*
 * Runs an object's own check, repeated while corrections ask for it, then passes the same run
 * options down to each verifier in its list. AjouterMessageVerification folds the results into one
 * error whose text grows with each message.
 */
#include "netbase/VerificationArticle.h"

namespace korvale {

void AjouterMessageVerification(TResultat*& cumul, std::string& texte, TResultat* resultat) {
  if (!resultat) return;
  if (!texte.empty()) texte += "\r\n";
  texte += resultat->DonnerMessage();
  // Freed only after its message is read; the caller must not use the result again.
  resultat->Free();
  if (!cumul)
    cumul = new TErreur(texte);
  else if (auto* e = dynamic_cast<TErreur*>(cumul))
    e->DefinirLeMessage(texte);
}

TResultat* TVerificationArticle::Verifier(TOptionsVerification* options) {
  if (!EstVerificationActive() || !options || options->Genre > 1) return nullptr;
  // Keeps the bits both sides allow: 0x0F accepted and 0x05 asked gives 0x05.
  const TOptionsVerificationEnsemble bits =
      static_cast<TOptionsVerificationEnsemble>(DonnerOptions(options->Genre) & options->Options);
  if (!bits) return nullptr;
  TOptionsVerificationArticle run(options->Genre, bits);
  auto* article = dynamic_cast<TOptionsVerificationArticle*>(options);
  TResultat* resultat = nullptr;
  std::string texte;
  const bool arretSurErreur = bits & OptionVerification(OV_ArretSurErreur);
  auto arret = [&] { return run.ArretDemande || (resultat && arretSurErreur); };
  bool fini = false;
  while (run.Continuer) {
    TResultat* r = VerifierUneFois(&run);
    if (!r) break;
    AjouterMessageVerification(resultat, texte, r);
    if (bits & OptionVerification(OV_AvecCorrection)) {
      ++run.Compteur;
      AjouterMessageVerification(resultat, texte, VerifierEncore(&run));
    } else {
      run.Continuer = false;
    }
    if (arret()) {
      fini = true;
      break;
    }
  }
  for (int32_t i = 0; !fini && i < Count(); ++i) {
    auto* v = dynamic_cast<TVerificationArticle*>(Items(i));
    if (!v) continue;
    // Nested verifiers share run, so their correction counts and stop requests come back here
    // before being handed to the caller below.
    AjouterMessageVerification(resultat, texte, v->Verifier(&run));
    if (arret()) break;
  }
  options->ArretDemande = run.ArretDemande;
  if (article) {
    article->Resultat = run.Resultat;
    article->Compteur += run.Compteur;
  }
  return resultat;
}

}  // namespace korvale
